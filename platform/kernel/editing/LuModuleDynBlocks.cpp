/*
 * Converts between a Graph and the items of the Xrecord that also holds the block's insertion
 * grips. WriteGraph lays out the parameters and then the grips, each as a kind name followed by
 * its values, and ReadGraph rebuilds them by attaching values to the entry named last. Grips refer
 * to parameters by position, so the order of the parameters is part of the data. ReadGraph skips
 * items with other codes, and WriteGraph copies them unchanged.
 */
#include "kernel/editing/LuModuleDynBlocks.h"

#include "kernel/editing/LuDynamicBlockGrips.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/database/objects/OdDbXrecord.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/values/OdResBuf.h"
#include "sdk/entities/blocks/OdDbBlockReference.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

// The graph's items share the record with the insertion grips, whose codes they avoid.
enum Code : int {
    kParameter = OdResBuf::kDxfText,
    kGrip = OdResBuf::kDxfText + 1,
    kFirstPoint = 11,
    kSecondPoint = 12,
    kTiedPoint = 13,
    kGripLocation = 14,
    kGripParameter = OdResBuf::kDxfInt32 + 2,
};

// WriteGraph uses this list to tell which old items to drop. A new graph code must be added here
// too, or its old items would survive beside the new ones.
constexpr std::array kGraphCodes = {kParameter, kGrip,         kFirstPoint,   kSecondPoint,
                                    kTiedPoint, kGripLocation, kGripParameter};

bool isGraphCode(int code)
{
    return std::ranges::find(kGraphCodes, code) != kGraphCodes.end();
}

using ParameterKind = CLuModuleDynBlocks::ParameterKind;
using GripKind = CLuModuleDynBlocks::GripKind;

// The kinds are stored by name, so that a kind added later reads as one that is not followed.
constexpr std::pair<ParameterKind, const char*> kParameterNames[] = {
    {ParameterKind::kLinear, "LINEAR"},
    {ParameterKind::kRotation, "ROTATION"},
    {ParameterKind::kXY, "XY"},
    {ParameterKind::kConstraint, "CONSTRAINT"},
};
constexpr std::pair<GripKind, const char*> kGripNames[] = {
    {GripKind::kLinear, "LINEAR"},
    {GripKind::kRotation, "ROTATION"},
    {GripKind::kXY, "XY"},
};

template <class Kind, std::size_t N>
Kind kindNamed(const OdString& name, const std::pair<Kind, const char*> (&names)[N])
{
    for (const auto& [kind, text] : names) {
        if (name == OdString(text))
            return kind;
    }
    return Kind::kOther;
}

template <class Kind, std::size_t N>
const char* nameOf(Kind kind, const std::pair<Kind, const char*> (&names)[N])
{
    for (const auto& [each, text] : names) {
        if (each == kind)
            return text;
    }
    // This text is in neither table, so kindNamed turns it back into kOther.
    return "OTHER";
}

OdDbXrecordPtr recordOf(const OdDbBlockTableRecord& block)
{
    const OdDbDictionaryPtr extensions = OdDbDictionary::cast(block.openExtensionDictionary());
    return extensions ? OdDbXrecord::cast(extensions->getAt(CLuDynamicBlockGrips::kKey, OdDb::kForRead)) : nullptr;
}

} // namespace

// The index is checked here because ReadGraph stores it without comparing it to the parameters:
// with two of them, index 1 gives the second and index 2 gives null. The pointer goes into
// `parameters` and is valid only until that vector changes.
const CLuModuleDynBlocks::Parameter* CLuModuleDynBlocks::Graph::parameterOf(const Grip& grip) const
{
    return grip.parameter && *grip.parameter < parameters.size() ? &parameters[*grip.parameter] : nullptr;
}

bool CLuModuleDynBlocks::IsDynamicBlock(const OdDbBlockReference& reference)
{
    const OdSmartPtr<OdDbBlockTableRecord> block = reference.blockTableRecord().openAs<OdDbBlockTableRecord>();
    return block && CLuDynamicBlockGrips::IsDynamicBlock(*block);
}

std::optional<CLuModuleDynBlocks::Graph> CLuModuleDynBlocks::ReadGraph(const OdDbBlockTableRecord& block)
{
    const OdDbXrecordPtr record = recordOf(block);
    if (!record)
        return std::nullopt;

    Graph graph;
    // A point or index belongs to the parameter or grip that was named last; one before any is passed over.
    bool inGrip = false;
    for (const OdResBuf& item : OdResBufRange(record->rbChain())) {
        switch (item.restype()) {
        case kParameter:
            // A kind that is not known still takes a place, as leaving it out would shift the
            // indices that the grips hold.
            graph.parameters.emplace_back().kind = kindNamed(item.getString(), kParameterNames);
            inGrip = false;
            break;
        case kGrip:
            graph.grips.emplace_back().kind = kindNamed(item.getString(), kGripNames);
            inGrip = true;
            break;
        case kFirstPoint:
        case kSecondPoint:
        case kTiedPoint:
            if (inGrip || graph.parameters.empty())
                break;
            if (item.restype() == kFirstPoint)
                graph.parameters.back().first = item.getPoint3d();
            else if (item.restype() == kSecondPoint)
                graph.parameters.back().second = item.getPoint3d();
            else
                graph.parameters.back().tiedPoint = item.getPoint3d();
            break;
        case kGripLocation:
            if (inGrip)
                graph.grips.back().location = item.getPoint3d();
            break;
        case kGripParameter:
            // A negative index would turn into a huge unsigned one, so the grip is left without a
            // parameter.
            if (inGrip && item.getInt32() >= 0)
                graph.grips.back().parameter = static_cast<unsigned>(item.getInt32());
            break;
        default:
            break;
        }
    }
    return graph;
}

void CLuModuleDynBlocks::WriteGraph(OdDbBlockTableRecord& block, const Graph& graph)
{
    OdResBufBuilder items;
    // The old items are copied before the record is replaced, and in their order, since the
    // insertion grips are read by sequence as well.
    if (const OdDbXrecordPtr old = recordOf(block)) {
        for (const OdResBuf& item : OdResBufRange(old->rbChain())) {
            if (!isGraphCode(item.restype()))
                items.append(item.clone());
        }
    }
    for (const Parameter& parameter : graph.parameters) {
        // The name comes first because ReadGraph gives the points to the parameter named last. A
        // linear parameter with one grip is stored as LINEAR, two points, LINEAR again for the
        // grip, a location and index 0.
        items.add(kParameter, OdString(nameOf(parameter.kind, kParameterNames)));
        items.add(kFirstPoint, parameter.first).add(kSecondPoint, parameter.second);
        // A missing tied point is left out rather than stored as a default, so that it reads back
        // as missing.
        if (parameter.tiedPoint)
            items.add(kTiedPoint, *parameter.tiedPoint);
    }
    for (const Grip& grip : graph.grips) {
        items.add(kGrip, OdString(nameOf(grip.kind, kGripNames))).add(kGripLocation, grip.location);
        if (grip.parameter)
            items.add(kGripParameter, static_cast<std::int32_t>(*grip.parameter));
    }
    const OdDbXrecordPtr record = OdDbXrecord::createObject();
    record->setFromRbChain(items.first());
    const OdDbDictionaryPtr extensions = block.openExtensionDictionary(OdDb::kForWrite);
    extensions->setAt(CLuDynamicBlockGrips::kKey, record);
}
