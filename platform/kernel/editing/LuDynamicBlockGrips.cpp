/*
 * Stores a block's insertion grips as typed items in one Xrecord of its extension dictionary and
 * reads them back. The record is shared with items of other codes, so Write carries those over and
 * replaces the grip items alone. The presence of the record, not of grips, is what makes Read
 * return a value.
 */
#include "kernel/editing/LuDynamicBlockGrips.h"

#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/database/objects/OdDbXrecord.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/values/OdResBuf.h"

namespace {

enum Code : int {
    kLocation = 10,
    kWeight = OdResBuf::kDxfInt32,
    kCandidate = OdResBuf::kDxfBool,
    kEnabled = OdResBuf::kDxfBool + 1,
};

// Write drops the old items with these codes and adds new ones. A grip code left out of this test
// would be copied and then added again at each Write.
bool isGripCode(int code)
{
    return code == kLocation || code == kWeight || code == kCandidate || code == kEnabled;
}

} // namespace

std::optional<std::vector<CLuDynamicBlockGrips::Grip>> CLuDynamicBlockGrips::Read(const OdDbBlockTableRecord& block)
{
    const OdDbDictionaryPtr extensions = OdDbDictionary::cast(block.openExtensionDictionary());
    const OdDbXrecordPtr record = extensions ? OdDbXrecord::cast(extensions->getAt(kKey, OdDb::kForRead)) : nullptr;
    if (!record)
        return std::nullopt;

    std::vector<Grip> grips;
    for (const OdResBuf& item : OdResBufRange(record->rbChain())) {
        // A location starts a new grip and the items after it fill that grip, so Write must put
        // the location first.
        if (item.restype() == kLocation)
            grips.push_back({item.getPoint3d()});
        else if (grips.empty())
            continue;
        else if (item.restype() == kWeight)
            grips.back().weight = static_cast<unsigned>(item.getInt32());
        else if (item.restype() == kCandidate)
            grips.back().isCandidate = item.getBool();
        else if (item.restype() == kEnabled)
            grips.back().isEnabled = item.getBool();
    }
    return grips;
}

void CLuDynamicBlockGrips::Write(OdDbBlockTableRecord& block, const std::vector<Grip>& grips)
{
    OdResBufBuilder items;
    // The record also holds the block's parameters, which stay.
    const OdDbDictionaryPtr old = OdDbDictionary::cast(block.openExtensionDictionary());
    if (const OdDbXrecordPtr record = old ? OdDbXrecord::cast(old->getAt(kKey, OdDb::kForRead)) : nullptr) {
        for (const OdResBuf& item : OdResBufRange(record->rbChain())) {
            if (!isGripCode(item.restype()))
                items.append(item.clone());
        }
    }
    for (const Grip& grip : grips) {
        // A weight above the signed range comes back intact: 3000000000 is stored as -1294967296
        // and Read casts it back.
        items.add(kLocation, grip.location).add(kWeight, static_cast<std::int32_t>(grip.weight));
        items.add(kCandidate, grip.isCandidate).add(kEnabled, grip.isEnabled);
    }
    const OdDbXrecordPtr record = OdDbXrecord::createObject();
    record->setFromRbChain(items.first());
    const OdDbDictionaryPtr extensions = block.openExtensionDictionary(OdDb::kForWrite);
    extensions->setAt(kKey, record);
}
