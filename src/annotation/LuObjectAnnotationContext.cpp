/*
 * Reads and changes the annotation scales that entities carry, working from the ids held by a
 * context. A scale name is first resolved to the scale object of the first id's drawing, and that
 * object is then added to or removed from each entity, so all ids must belong to one drawing.
 * IsAnnotative is the gate for the changes by name and for the dialog, while the lists of common
 * and used scales look only at what entities carry. Entities are opened for read and upgraded just
 * before a change.
 */
#include "annotation/LuObjectAnnotationContext.h"

#include "annotation/LuDynamicBlockDefinition.h"
#include "kernel/services/LuDbHatchPE.h"
#include "kernel/services/LuSystemServices.h"
#include "sdk/database/annotation/OdDbAnnotativeObjectPE.h"
#include "sdk/database/annotation/OdDbObjectContextInterface.h"
#include "sdk/database/annotation/OdDbObjectContextManager.h"
#include "sdk/database/annotation/OdDbScale.h"
#include "sdk/database/layouts/OdDbLayout.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/tables/OdDbTextStyleTableRecord.h"
#include "sdk/entities/OdDbViewport.h"
#include "sdk/entities/blocks/OdDbBlockReference.h"
#include "sdk/entities/data/OdDbMLeaderStyle.h"
#include "sdk/entities/dimensions/OdDbDimension.h"
#include "sdk/entities/hatch/OdDbHatch.h"
#include "sdk/entities/text/OdDbMText.h"
#include "sdk/entities/text/OdDbText.h"

#include <QCoreApplication>

#include <optional>
#include <set>

bool CLuObjectAnnotationContext::m_bXRefScales = false;

namespace {

using Context = CLuObjectAnnotationContext;
using NameSet = std::set<CLuString>;

constexpr const char* kMatchesLayoutApplication = "AcadAnnoPO";
constexpr const char* kExternalScaleMark = "_XREF";

/// Null for an object, or no object, that cannot carry scales.
const OdDbObjectContextInterface* scalesOf(const OdDbObject* object)
{
    return object ? object->queryX<OdDbObjectContextInterface>() : nullptr;
}

// The entity must support scales: the result of scalesOf is used without a test, so callers check
// it first.
NameSet scaleNamesOf(const OdDbEntity* entity)
{
    NameSet names;
    for (const OdDbAnnotationScalePtr& scale : scalesOf(entity)->contexts(entity))
        names.insert(scale->getName());
    return names;
}

OdDbAnnotationScalePtr findScale(const OdDbDatabase* database, const OdString& name)
{
    if (!database)
        return nullptr;
    return database->objectContextManager()->contextCollection(ODDB_ANNOTATIONSCALES_COLLECTION)->getContext(name);
}

/// Null when the id does not open or the entity is not annotative.
OdDbEntityPtr openAnnotative(OdDbObjectId id)
{
    const OdDbEntityPtr entity = id.openObject();
    return entity && Context::IsAnnotative(id) ? entity : nullptr;
}

bool canMatchLayout(const OdDbObject* object)
{
    return OdDbBlockTableRecord::cast(object) || OdDbTextStyleTableRecord::cast(object) || OdDbText::cast(object) ||
           OdDbMText::cast(object);
}

/// False when the entity carries the scale already, or cannot.
bool giveScale(OdDbEntity* entity, const OdDbAnnotationScale& scale)
{
    // A null entity ends here too, which lets AddScale pass on the result of openAnnotative
    // unchecked. The test for an existing scale precedes upgradeOpen, so an entity with nothing to
    // gain is neither opened for write nor marked as modified.
    const auto* scales = scalesOf(entity);
    if (!scales || scales->hasContext(entity, scale))
        return false;
    entity->upgradeOpen();
    odCheck(scales->addContext(entity, scale));
    entity->recordGraphicsModified();
    return true;
}

void noteViewportScales(const CLuDatabase& database, const OdDbLayout& layout, Context::UsedScaleMap& used)
{
    if (layout.isModel()) {
        // Model space has no viewport entry of its own here; its scale is the drawing's current
        // one, recorded under the model space block.
        if (const OdDbAnnotationScalePtr scale = database.cannoscale())
            used[scale->getName()] = database.getModelSpaceId();
        return;
    }
    for (const OdDbObjectId id : layout.getViewportArray()) {
        const auto viewport = id.openAs<OdDbViewport>();
        // Assignment lets the last viewport win: two viewports at the same scale leave one entry,
        // with the id of the second.
        if (const OdDbAnnotationScalePtr scale = viewport ? viewport->annotationScale() : nullptr)
            used[scale->getName()] = id;
    }
}

} // namespace

bool CLuObjectAnnotationContext::IsAnnotative(OdDbObjectId id, bool* matchesLayout)
{
    const OdDbObjectPtr object = id.openObject();
    // A multileader style answers from its own settings and returns before `matchesLayout` is
    // considered, so the caller's value stays as it was.
    if (const auto style = OdDbMLeaderStyle::cast(object))
        return style->settings().annotative;
    const auto* protocol = object ? object->queryX<OdDbAnnotativeObjectPE>() : nullptr;
    if (!protocol || !protocol->annotative(object))
        return false;
    // An object without the scale interface passes on its annotative flag alone; only one that can
    // carry scales must also have a default one.
    if (const auto* scales = scalesOf(object); scales && !scales->defaultContext(object))
        return false;
    // The mere presence of data under this application name counts as the marker; its contents are
    // not examined.
    if (matchesLayout && canMatchLayout(object))
        *matchesLayout = !object->xData(kMatchesLayoutApplication).isNull();
    return true;
}

void CLuObjectAnnotationContext::GetAnnotativeObjectIds(OdDbObjectIdArray& ids) const
{
    for (const OdDbObjectId id : m_objectIds) {
        if (openAnnotative(id))
            ids.append(id);
    }
}

// Counts the entities that newly receive the scale, not their attributes. An id listed twice
// counts once, because the second pass finds the scale already there.
std::uint32_t CLuObjectAnnotationContext::AddScale(const CLuString& name)
{
    const OdDbAnnotationScalePtr scale = findScale(m_objectIds.first().database(), name);
    if (!scale)
        return 0;
    std::uint32_t count = 0;
    for (const OdDbObjectId id : m_objectIds) {
        const OdDbEntityPtr entity = openAnnotative(id);
        // An entity that already has the scale is left entirely alone, so the attributes of such a
        // block reference are not visited either.
        if (!giveScale(entity, *scale))
            continue;
        ++count;
        if (const auto dimension = OdDbDimension::cast(entity))
            odDbRecomputeAnnotativeDimBlock(*dimension);
        if (const auto reference = OdDbBlockReference::cast(entity)) {
            for (const OdDbObjectIteratorPtr each = reference->attributeIterator(); !each->done(); each->step())
                giveScale(each->entity(OdDb::kForWrite, false, true), *scale);
        }
        // The hatch is told only after the scale has been added, and only if an extension for it
        // is registered.
        if (const auto hatch = OdDbHatch::cast(entity)) {
            if (const auto* extension = hatch->queryX<CLuDbHatchPE>())
                extension->ScaleAdded(hatch);
        }
    }
    return count;
}

std::uint32_t CLuObjectAnnotationContext::RemoveScale(const CLuString& name, bool force)
{
    const OdDbAnnotationScalePtr scale = findScale(m_objectIds.first().database(), name);
    if (!scale)
        return 0;
    std::uint32_t count = 0;
    for (const OdDbObjectId id : m_objectIds) {
        const OdDbEntityPtr entity = openAnnotative(id);
        const auto* scales = scalesOf(entity);
        // With 1:1 and 1:2 carried, removing 1:2 succeeds, but removing 1:1 afterwards is skipped
        // unless `force` is set. The interface and hasContext tests must come first, since
        // scaleNamesOf relies on the interface.
        if (!scales || !scales->hasContext(entity, *scale) || (!force && scaleNamesOf(entity).size() == 1))
            continue;
        entity->upgradeOpen();
        odCheck(scales->removeContext(entity, *scale));
        entity->recordGraphicsModified();
        ++count;
    }
    return count;
}

bool CLuObjectAnnotationContext::RemoveAllContext(OdDbEntityPtr entity)
{
    const auto* protocol = entity ? entity->queryX<OdDbAnnotativeObjectPE>() : nullptr;
    if (!protocol)
        return false;
    entity->upgradeOpen();
    entity->recordGraphicsModified();

    // The current scale goes last, so that the entity keeps the look it has now.
    const Context context(entity->objectId());
    // Both the list and the current name are read before any removal, because GetCurrentScale
    // depends on the scales that the entity still carries.
    std::vector<CLuString> used;
    context.GetAllUsedScales(used);
    const CLuString current = context.GetCurrentScale();
    const auto* scales = scalesOf(entity);
    if (scales) {
        // If 1:1, 1:2 and 1:4 are carried and 1:2 is current, this loop removes 1:1 and 1:4. The
        // default-scale lookup at the end then finds 1:2 and removes it once the annotative
        // property is off.
        for (const CLuString& name : used) {
            const OdDbAnnotationScalePtr scale = findScale(entity->database(), name);
            if (scale && name.compare(current) != 0)
                scales->removeContext(entity, *scale);
        }
    }

    const auto reference = OdDbBlockReference::cast(entity);
    if (!reference) {
        protocol->setAnnotative(entity, false);
    } else {
        // The property is switched off on the block, not on the reference. For an unnamed copy
        // that means the definition with parameters, so the change reaches beyond the entity
        // passed in.
        const OdDbObjectId dynamic = dynamicDefinitionOf(*reference);
        const OdDbObjectPtr block = (dynamic ? dynamic : reference->blockTableRecord()).safeOpenObject(OdDb::kForWrite);
        if (const auto* blockProtocol = block->queryX<OdDbAnnotativeObjectPE>())
            blockProtocol->setAnnotative(block, false);
    }
    if (scales) {
        if (const OdDbAnnotationScalePtr last = scales->defaultContext(entity))
            scales->removeContext(entity, *last);
    }
    return true;
}

namespace {

// A static inside the function is created on first use, so a dialog can register itself during
// program start-up whatever the order in which other statics are built.
Context::AddRemoveScalesDialog& addRemoveDialog()
{
    static Context::AddRemoveScalesDialog show;
    return show;
}

} // namespace

void CLuObjectAnnotationContext::SetAddRemoveScalesDialog(AddRemoveScalesDialog show)
{
    addRemoveDialog() = std::move(show);
}

bool CLuObjectAnnotationContext::ShowAddRemoveUI()
{
    OdDbObjectIdArray annotative;
    GetAnnotativeObjectIds(annotative);
    if (annotative.empty())
        return false;
    // Tested after the search for annotative entities, so the message appears only when there was
    // something to edit.
    if (!addRemoveDialog()) {
        GetLuSystemServices()->WriteMessage(
            "\n" + QCoreApplication::translate("CLuObjectAnnotationContext",
                                               "The dialog that edits the scales of objects is not available."));
        return false;
    }
    addRemoveDialog()(annotative, static_cast<CLuDatabase*>(annotative.first().database()));
    return true;
}

void CLuObjectAnnotationContext::GetScales(std::vector<CLuString>& names, ScaleFilter filter) const
{
    switch (filter) {
    case kAvailable: {
        OdArray<OdDbAnnotationScalePtr> scales;
        return GetAvailableScales(names, scales);
    }
    case kCommon:
        return GetCommonScales(names);
    case kAllUsed:
        return GetAllUsedScales(names);
    }
}

void CLuObjectAnnotationContext::GetAvailableScales(std::vector<CLuString>& names,
                                                    OdArray<OdDbAnnotationScalePtr>& scales) const
{
    const OdDbDatabasePtr database = m_objectIds.first().database();
    if (!database)
        return;
    // Filled only when the first marked scale turns up, so a drawing without such scales never
    // pays for a walk through its layouts.
    UsedScaleMap used;
    for (const auto& [key, entry] :
         OdDbDictionaryPtr(database->getScaleListDictionaryId().safeOpenObject())->entries()) {
        const OdDbAnnotationScalePtr scale = OdDbAnnotationScale::of(entry.id());
        if (!scale)
            continue;
        // A scale named "1:50_XREF" is listed only if model space or a viewport is set to it,
        // unless m_bXRefScales admits all of them.
        if (!m_bXRefScales && scale->getName().contains(kExternalScaleMark)) {
            GetScalesUsedinVPCurrentScale(database, used);
            if (!used.contains(scale->getName()))
                continue;
        }
        // Names and scales are appended together, so equal positions match if both lists had the
        // same length on entry.
        names.push_back(scale->getName());
        scales.append(scale);
    }
}

void CLuObjectAnnotationContext::GetCommonScales(std::vector<CLuString>& names) const
{
    // An unset value means that no entity has been seen yet, which an empty set could not tell
    // apart from having nothing in common.
    std::optional<NameSet> common;
    for (const OdDbObjectId id : m_objectIds) {
        const OdDbEntityPtr entity = id.openObject();
        // An entity that cannot carry scales is passed over and does not empty the result.
        if (!scalesOf(entity))
            continue;
        NameSet carried = scaleNamesOf(entity);
        // With {1:1, 1:2, 1:5} so far and {1:2, 1:5} on the next entity, {1:2, 1:5} remains. A
        // following entity with only 1:1 empties the set, and the return below leaves `names`
        // untouched.
        if (common)
            std::erase_if(carried, [&](const CLuString& name) { return !common->contains(name); });
        if (carried.empty())
            return;
        common = std::move(carried);
    }
    if (common)
        names.insert(names.end(), common->begin(), common->end());
}

void CLuObjectAnnotationContext::GetAllUsedScales(std::vector<CLuString>& names) const
{
    NameSet used;
    for (const OdDbObjectId id : m_objectIds) {
        if (const OdDbEntityPtr entity = id.openObject(); scalesOf(entity))
            used.merge(scaleNamesOf(entity));
    }
    names.insert(names.end(), used.begin(), used.end());
}

CLuString CLuObjectAnnotationContext::GetCurrentScale() const
{
    const OdDbObjectId id = m_objectIds.first();
    if (!IsAnnotative(id))
        return {};
    const OdDbObjectPtr object = id.safeOpenObject();
    OdDbAnnotationScalePtr scale = id.database()->cannoscale();
    // With the drawing at 1:50 and an object that carries 1:10 and 1:20, 1:10 being its default,
    // the answer is 1:10. IsAnnotative has already made sure that an object with the scale
    // interface has a default. An object without that interface, such as a text style, gets the
    // drawing's scale.
    if (const auto* scales = scalesOf(object); scales && !(scale && scales->hasContext(object, *scale)))
        scale = scales->defaultContext(object);
    return scale ? scale->getName() : OdString();
}

void CLuObjectAnnotationContext::GetScalesUsedinVPCurrentScale(CLuDatabasePtr database, UsedScaleMap& used)
{
    // Lets GetAvailableScales call this for every marked scale without walking the layouts again
    // once an entry exists. A caller that wants fresh results must pass an empty map.
    if (!used.empty())
        return;
    for (const auto& [name, entry] : OdDbDictionaryPtr(database->getLayoutDictionaryId().safeOpenObject())->entries()) {
        if (const auto layout = OdDbLayout::cast(entry.open()))
            noteViewportScales(*database, *layout, used);
    }
}

OdDbAnnotationScalePtr CLuObjectAnnotationContext::GetByName(CLuDatabasePtr database, CLuString name)
{
    return findScale(database, name);
}
