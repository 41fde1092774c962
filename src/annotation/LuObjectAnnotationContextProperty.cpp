// Making objects, styles and blocks annotative or not.

#include "annotation/LuDynamicBlockDefinition.h"
#include "annotation/LuObjectAnnotationContext.h"
#include "files/LuCIPAnnotationDataRecord.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/editing/LuModuleDynBlocks.h"
#include "kernel/services/LuCIP.h"
#include "kernel/services/LuSystemServices.h"
#include "sdk/database/annotation/OdDbAnnotativeObjectPE.h"
#include "sdk/database/annotation/OdDbObjectContextInterface.h"
#include "sdk/database/tables/OdDbBlockTable.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/tables/OdDbDimStyleTable.h"
#include "sdk/database/tables/OdDbDimStyleTableRecord.h"
#include "sdk/database/tables/OdDbRegAppTable.h"
#include "sdk/database/tables/OdDbRegAppTableRecord.h"
#include "sdk/database/tables/OdDbTextStyleTableRecord.h"
#include "sdk/entities/blocks/OdDbBlockReference.h"
#include "sdk/entities/data/OdDbMLeader.h"
#include "sdk/entities/data/OdDbMLeaderStyle.h"
#include "sdk/entities/dimensions/OdDbDimension.h"
#include "sdk/entities/dimensions/OdDbFcf.h"
#include "sdk/entities/dimensions/OdDbLeader.h"
#include "sdk/entities/text/OdDbMText.h"
#include "sdk/entities/text/OdDbText.h"

namespace {

using Context = CLuObjectAnnotationContext;

constexpr const char* kMarkerApplication = "AcadAnnoPO";

/// The kinds that carry the marker of keeping their orientation on the sheet.
bool carriesMarker(const OdDbObject* object)
{
    return OdDbBlockTableRecord::cast(object) || OdDbTextStyleTableRecord::cast(object) || OdDbText::cast(object) ||
           OdDbMText::cast(object);
}

// Multileaders are left out: UpdateDimensionsOverrides accepts them as well, but does not convert
// their sizes.
bool isDimensionLike(const OdDbObject* object)
{
    return OdDbDimension::cast(object) || OdDbLeader::cast(object) || OdDbFcf::cast(object);
}

/// Counts, in the usage records of the active document, an object that is to become annotative; styles are counted
/// apart.
void countAnnotativeObject(const OdDbObject& object)
{
    CLuCIP* usage = GetLuCIP();
    if (!usage || OdDbTextStyleTableRecord::cast(&object) || OdDbDimStyleTableRecord::cast(&object) ||
        OdDbMLeaderStyle::cast(&object))
        return;
    if (const CLuDocument* document = GetLuSystemServices()->GetDocuments()->GetActiveDocument())
        CLuCIPAnnotationDataRecord::getInstance()->IncreamentAnnotativeObjectCount(usage->GetDocumentKey(document));
}

// Extended data can be attached only under an application name that the drawing has registered.
// The table is opened for reading and upgraded just when the name is missing, so a repeated call
// changes nothing.
void registerMarkerApplication(OdDbDatabase& database)
{
    const OdDbRegAppTablePtr table = database.getRegAppTableId().safeOpenObject();
    if (table->has(kMarkerApplication))
        return;
    const OdDbRegAppTableRecordPtr record = OdDbRegAppTableRecord::createObject();
    record->setName(kMarkerApplication);
    table->upgradeOpen();
    table->add(record);
    table->downgradeOpen();
}

void writeMarker(OdDbObject& object, bool annotative, bool marker)
{
    if (!marker) {
        // Extended data that consists of the application name alone removes what was stored under
        // that name, so nothing has to be registered first.
        object.setXData(OdResBuf::newRb(OdResBuf::kDxfRegAppName, kMarkerApplication));
        return;
    }
    // Asking for the marker on an object that is not to be annotative leaves its extended data as
    // it is.
    if (!annotative)
        return;
    if (object.database())
        registerMarkerApplication(*object.database());
    object.setXData(
        OdResBufBuilder().add(OdResBuf::kDxfRegAppName, kMarkerApplication).add(OdResBuf::kDxfXdInteger16, 1).first());
}

/// Whether a block serves as an arrowhead of the drawing, of a dimension style or of a dimension that a style lists.
bool isArrowhead(const OdDbBlockTableRecord& block)
{
    const OdDbDatabase* database = block.database();
    if (!database)
        return false;
    const OdDbObjectId id = block.objectId();
    // The cheap test of the drawing's own variables comes first. A block that is no arrowhead
    // costs the full search below, through each dimension style and each of its reactors.
    for (const OdDbObjectId arrow : {database->get(OdVar::DIMBLK), database->get(OdVar::DIMBLK1),
                                     database->get(OdVar::DIMBLK2), database->get(OdVar::DIMLDRBLK)}) {
        if (arrow == id)
            return true;
    }
    const OdDbDimStyleTablePtr styles = database->getDimStyleTableId().safeOpenObject();
    for (const OdDbSymbolTableIteratorPtr each = styles->newIterator(); !each->done(); each->step()) {
        const auto style = OdDbDimStyleTableRecord::cast(each->getRecord());
        if (!style)
            continue;
        if (style->dimblk() == id || style->dimblk1() == id || style->dimblk2() == id || style->dimldrblk() == id)
            return true;
        // Dimensions and leaders are reactors of the style they use, which is how an arrowhead
        // overridden on a single object is found without searching the whole drawing.
        for (const OdDbObjectId reactor : style->getPersistentReactors()) {
            const OdDbObjectPtr user = reactor.openObject();
            if (const auto dimension = OdDbDimension::cast(user);
                dimension && (dimension->dimblk() == id || dimension->dimblk1() == id || dimension->dimblk2() == id))
                return true;
            if (const auto leader = OdDbLeader::cast(user); leader && leader->dimldrblk() == id)
                return true;
        }
    }
    return false;
}

/// Sizes in the drawing's units become sizes on paper that look the same at the current scale.
void convertToPaper(OdDbEntity& entity, double currentFactor)
{
    auto& styled = dynamic_cast<OdDbDimStyledEntity&>(entity);
    // A DIMSCALE of 0 fits the sizes to a layout; taken at face value it would make every size 0.
    const double own = styled.dimscale() > 0 ? styled.dimscale() : 1;
    // At 1:50 the current factor is 0.02. A text of 125 with a DIMSCALE of 1 becomes 125 * 1 *
    // 0.02 = 2.5 on paper, and one of 2.5 with a DIMSCALE of 50 stays 2.5, because 50 * 0.02 = 1.
    const double factor = own * currentFactor;
    if (auto* frame = dynamic_cast<OdDbFcf*>(&entity)) {
        frame->setDimtxt(frame->dimtxt() * factor);
    } else {
        styled.setDimasz(styled.dimasz() * factor);
        if (OdDbDimension::cast(&entity)) {
            styled.setDimcen(styled.dimcen() * factor);
            styled.setDimexe(styled.dimexe() * factor);
            styled.setDimexo(styled.dimexo() * factor);
            styled.setDimgap(styled.dimgap() * factor);
        }
        styled.setDimtxt(styled.dimtxt() * factor);
    }
    // A DIMSCALE of 0 leaves the scaling to the annotation scale. The old value is already part of
    // the converted sizes, so keeping it would apply it twice.
    styled.setDimscale(0);
}

// The paper sizes stay as they are and DIMSCALE takes over the scale: leaving 1:50 sets it to 1 /
// 0.02 = 50, so a text of 2.5 is still drawn at 125. The factor must not be 0.
void convertToDrawing(OdDbEntity& entity, double shownFactor)
{
    auto& styled = dynamic_cast<OdDbDimStyledEntity&>(entity);
    styled.setDimscale(1 / shownFactor);
    if (OdDbDimension::cast(&entity)) {
        // The dimension gets fixed fit settings of its own here, whatever it had before.
        styled.setDimatfit(3);
        styled.setDimsoxd(false);
        styled.setDimtix(false);
        styled.setDimtmove(0);
        styled.setDimtofl(false);
    }
}

// Changing the parameters of a dynamic block makes a reference point to an anonymous copy of the
// definition, and such a reference is not among those of the block itself. The copies are
// therefore searched for in the block table.
OdDbObjectIdArray referencesOf(const OdDbBlockTableRecord& block)
{
    OdDbObjectIdArray ids;
    block.getBlockReferenceIds(ids, true);
    if (!CLuModuleDynBlocks::ReadGraph(block) || !block.database())
        return ids;
    const OdDbBlockTablePtr blocks = block.database()->getBlockTableId().safeOpenObject();
    for (const OdDbSymbolTableIteratorPtr each = blocks->newIterator(); !each->done(); each->step()) {
        const auto copy = OdDbBlockTableRecord::cast(each->getRecord());
        if (copy && representsDefinition(*copy, block.objectId())) {
            OdDbObjectIdArray more;
            copy->getBlockReferenceIds(more, true);
            ids.append(more);
        }
    }
    return ids;
}

} // namespace

// Each kind takes its own route: dimension-like objects go through UpdateDimensionsOverrides,
// block definitions through MakeBlockRecordAnnotative so that their references follow, other
// entities lose the property through RemoveAllContext, and the rest is a flag that the protocol
// sets. Except for dimension-like objects, false is also the answer for an object that is already
// in the wanted state.
bool CLuObjectAnnotationContext::SetAnnotative(OdDbObjectId id, bool annotative, bool marker)
{
    const OdDbObjectPtr object = id.openObject();
    if (!object)
        return false;
    if (annotative)
        countAnnotativeObject(*object);
    object->upgradeOpen();
    object->assertWriteEnabled();
    if (const auto entity = OdDbEntity::cast(object))
        entity->recordGraphicsModified();

    const auto* protocol = object->queryX<OdDbAnnotativeObjectPE>();
    if (!protocol) {
        // A multileader style that has no protocol keeps the flag in its settings. They are
        // copied, changed and set back as a whole, and only when the flag differs; the result is
        // false either way.
        if (const auto style = OdDbMLeaderStyle::cast(object); style && style->settings().annotative != annotative) {
            OdDbMLeaderStyle::Settings settings = style->settings();
            settings.annotative = annotative;
            style->setSettings(settings);
        }
        return false;
    }
    if (isDimensionLike(object))
        return UpdateDimensionsOverrides(id, annotative);

    bool result = false;
    const bool isBlock = OdDbBlockTableRecord::cast(object);
    const bool now = protocol->annotative(object);
    if (now && !annotative) {
        if (isBlock)
            result = MakeBlockRecordAnnotative(id, false);
        else if (const auto entity = OdDbEntity::cast(object))
            result = RemoveAllContext(entity);
        else {
            protocol->setAnnotative(object, false);
            result = true;
        }
    } else if (!now && annotative && IsObjectCanBeAnnotative(object)) {
        if (isBlock) {
            result = MakeBlockRecordAnnotative(id, true);
        } else {
            protocol->setAnnotative(object, true);
            result = true;
        }
    }
    // Written even when the state has not changed, so a call can switch the marker alone on a text
    // that is already annotative; the result does not tell.
    if (carriesMarker(object))
        writeMarker(*object, annotative, marker);
    return result;
}

bool CLuObjectAnnotationContext::SetAnnotativeByStyle(OdDbObjectId id)
{
    const OdDbObjectPtr object = id.openObject(OdDb::kForWrite);
    const auto* protocol = object ? object->queryX<OdDbAnnotativeObjectPE>() : nullptr;
    bool changed = false;
    if (protocol && IsObjectCanBeAnnotative(object)) {
        object->assertWriteEnabled();
        if (const auto entity = OdDbEntity::cast(object))
            entity->recordGraphicsModified();
        changed = protocol->setFromStyle(object);
    }
    // An object that follows an annotative style is counted each time, whether or not the style changed it.
    if (object && IsAnnotative(id))
        countAnnotativeObject(*object);
    return changed;
}

// An aligned or fitted text is stretched between two points, so its look does not follow from a
// paper height alone. A block that serves as an arrowhead is refused too, as its size comes from
// the dimension that draws it.
bool CLuObjectAnnotationContext::IsObjectCanBeAnnotative(OdSmartPtr<OdDbObject> object)
{
    if (const auto text = OdDbText::cast(object))
        return text->horizontalMode() != OdDb::kTextAlign && text->horizontalMode() != OdDb::kTextFit;
    const auto block = OdDbBlockTableRecord::cast(object);
    return !block || !isArrowhead(*block);
}

bool CLuObjectAnnotationContext::UpdateDimensionsOverrides(OdDbObjectId id, bool annotative)
{
    const OdDbEntityPtr entity = id.openObject();
    if (!entity || !(isDimensionLike(entity) || OdDbMLeader::cast(entity)))
        return false;
    // The old state and the scale shown have to be read before the flag is changed: afterwards the
    // scale that the entity was shown at can no longer be asked for.
    const bool was = IsAnnotative(id);
    const double currentFactor = entity->database()->get(OdVar::CANNOSCALEVALUE);
    double shownFactor = 1;
    if (was && !annotative) {
        const CLuString current = Context(id).GetCurrentScale();
        if (const OdDbAnnotationScalePtr scale = GetByName(static_cast<CLuDatabase*>(entity->database()), current))
            shownFactor = scale->getScale();
    }
    const auto* protocol = entity->queryX<OdDbAnnotativeObjectPE>();
    if (!protocol)
        return false;

    entity->upgradeOpen();
    entity->assertWriteEnabled();
    bool result = true;
    if (annotative && IsObjectCanBeAnnotative(entity))
        protocol->setAnnotative(entity, true);
    else if (annotative)
        result = false;
    else
        protocol->setAnnotative(entity, false);

    // Sizes are converted only when the state goes from one to the other. Converting to paper
    // twice at 1:50 would take a text of 125 to 2.5 and then to 0.05.
    if (isDimensionLike(entity)) {
        if (!was && annotative)
            convertToPaper(*entity, currentFactor);
        else if (was && !annotative)
            convertToDrawing(*entity, shownFactor);
    }
    return result;
}

// Turning the property on marks the definition, then each reference, and gives each the current
// scale. Turning it off leaves the references to RemoveAllContext; the definition's flag is
// cleared directly here only when it has no references. A definition already in the wanted state
// gives false.
bool CLuObjectAnnotationContext::MakeBlockRecordAnnotative(OdDbObjectId id, bool annotative)
{
    const auto block = OdDbBlockTableRecord::cast(id.openObject());
    const auto* protocol = block ? block->queryX<OdDbAnnotativeObjectPE>() : nullptr;
    if (!protocol)
        return false;
    block->upgradeOpen();
    const OdDbObjectIdArray references = referencesOf(*block);
    const bool now = protocol->annotative(block);

    if (!now && annotative) {
        protocol->setAnnotative(block, true);
        const CLuString current = block->database()->get(OdVar::CANNOSCALE);
        for (const OdDbObjectId reference : references) {
            // The last argument opens references on locked layers as well, which would otherwise
            // stay behind their definition.
            const auto entity = OdDbEntity::cast(reference.openObject(OdDb::kForWrite, false, true));
            if (!entity)
                continue;
            entity->assertWriteEnabled();
            if (const auto* scales = entity->queryX<OdDbAnnotativeObjectPE>())
                scales->setAnnotative(entity, true);
            Context(reference).AddScale(current);
            entity->recordGraphicsModified();
        }
        return true;
    }
    if (now && !annotative) {
        if (references.empty()) {
            protocol->setAnnotative(block, false);
            return true;
        }
        bool result = false;
        for (const OdDbObjectId reference : references) {
            if (const OdDbEntityPtr entity = reference.openObject(OdDb::kForWrite, false, true))
                result = RemoveAllContext(entity);
        }
        return result;
    }
    return false;
}
