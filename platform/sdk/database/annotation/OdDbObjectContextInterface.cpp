/*
 * Keeps the geometry of an annotative object in step with the scale that it is to show. The
 * per-object methods work on the list of context data read afresh from the object: they work out
 * which data its members match now and which they should match, and `show` then saves the
 * placement in the one and applies the other. The state lies in that data and its marks and in the
 * database's CANNOSCALE, not in this interface. A switch of the current scale sets CANNOSCALE
 * first and then passes the former name, by which objects without a mark are judged. The functions
 * for a whole drawing walk its blocks and call the same methods for each carrier.
 */
#include "sdk/database/annotation/OdDbObjectContextInterface.h"

#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/OdDbEntity.h"
#include "sdk/database/annotation/OdDbObjectContextCollection.h"
#include "sdk/database/annotation/OdDbObjectContextData.h"
#include "sdk/database/tables/OdDbBlockTable.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/tables/OdDbLayerTableRecord.h"
#include "sdk/entities/blocks/OdDbBlockReference.h"
#include "sdk/entities/dimensions/OdDbDimension.h"
#include "sdk/runtime/OdRxClass.h"

ODRX_DEFINE_MEMBERS(OdDbObjectContextInterface, OdRxObject);

namespace {

using DataList = std::vector<OdDbObjectContextDataPtr>;

// Null where the id does not open as a scale; both callers test for that.
OdDbScalePtr scaleOf(const OdDbObjectContextData& data)
{
    return data.scaleId().openAs<OdDbScale>();
}

// Case does not matter, and data whose scale cannot be opened matches no name.
bool isNamed(const OdDbObjectContextData& data, const OdString& name)
{
    const OdDbScalePtr scale = scaleOf(data);
    return scale && scale->scaleName().iCompare(name) == 0;
}

// Of several matches the one added first wins; null if there is none.
OdDbObjectContextDataPtr named(const DataList& all, const OdString& name)
{
    const auto found = std::find_if(all.begin(), all.end(), [&](const auto& data) { return isNamed(*data, name); });
    return found == all.end() ? nullptr : *found;
}

// Null only for an empty list, so a caller that has found some data may use the result untested.
// Without a flag the data added first counts as the default.
OdDbObjectContextDataPtr defaultOf(const DataList& all)
{
    if (all.empty())
        return nullptr;
    const auto flagged = std::find_if(all.begin(), all.end(), [](const auto& data) { return data->isDefault(); });
    return flagged == all.end() ? all.front() : *flagged;
}

// Empty for an object outside a database, which `wantedOf` then answers with the default scale.
OdString currentScaleName(const OdDbObject* object)
{
    const OdDbDatabase* database = object->database();
    return database ? OdString(database->get(OdVar::CANNOSCALE)) : OdString();
}

/// The data that the object is to show where `wanted` is current.
OdDbObjectContextDataPtr wantedOf(const DataList& all, const OdString& wanted)
{
    // A scale that the object does not carry falls through to the default. With data for 1:1, the
    // default, and 1:50, the name 1:100 gives 1:1.
    if (OdDbObjectContextDataPtr carried = wanted.isEmpty() ? nullptr : named(all, wanted))
        return carried;
    return defaultOf(all);
}

/// What the object is to show now. A sheet shows no annotation scale: what stands on it shows its default one.
OdDbObjectContextDataPtr wantedNowOf(const DataList& all, const OdDbObject* object)
{
    return odDbShowsAnnotationScale(*object) ? wantedOf(all, currentScaleName(object)) : defaultOf(all);
}

/// An object read from a file carries no mark: it shows what its drawing called for while the scale `lastCurrent`
/// was current.
OdDbObjectContextDataPtr shownOf(const DataList& all, const OdDbObject* object, const OdString& lastCurrent)
{
    // A mark outranks the current scale, since it tells what the members really hold. That is how
    // a change of CANNOSCALE shows up as a difference from `wantedNowOf`.
    const auto marked = std::find_if(all.begin(), all.end(), [](const auto& data) { return data->isShown(); });
    if (marked != all.end())
        return *marked;
    return odDbShowsAnnotationScale(*object) ? wantedOf(all, lastCurrent) : defaultOf(all);
}

// Suits an object whose drawing has not just changed its current scale. After a change, one
// without a mark would be taken to show the new scale already, so the former name must then go to
// the overload above.
OdDbObjectContextDataPtr shownOf(const DataList& all, const OdDbObject* object)
{
    return shownOf(all, object, currentScaleName(object));
}

// Paper units per drawing unit: 0.02 for 1:50. A scale that cannot be opened counts as 1:1.
double factorOf(const OdDbObjectContextData& data)
{
    const OdDbScalePtr scale = scaleOf(data);
    return scale ? scale->scale() : 1;
}

/// Moves the object from the scale it shows to another; both data must be open for write.
void show(OdDbObject* object, OdDbObjectContextData& shown, OdDbObjectContextData& next)
{
    // Reached for an object that has no mark yet but already shows the right scale: it gets the
    // mark, and its geometry stays.
    if (&shown == &next) {
        next.setIsShown(true);
        return;
    }
    // Must come before `applyTo`, which overwrites the placement in the object's members.
    shown.capture(object);
    // From 1:50 to 1:100 the ratio is 0.02 / 0.01 = 2: a text 125 high becomes 250, which is 2.5
    // on paper at both scales.
    next.applyTo(object, factorOf(shown) / factorOf(next));
    shown.setIsShown(false);
    next.setIsShown(true);
}

/// A dimension's data hears of its changes, to picture it at the scale it shows.
void attach(OdDbObject* object, OdDbObjectContextData& data)
{
    // Comes first, because the reactor below needs the object id that the new data gets by joining
    // the database.
    data.attachTo(object);
    if (OdDbDimension::cast(object))
        object->addPersistentReactor(data.objectId());
}

void detach(OdDbObject* object, OdDbObjectContextData& data)
{
    // The link goes before the data does, so that the object is not left notifying an erased one.
    object->removePersistentReactor(data.objectId());
    data.erase();
}

// Returns the object itself if it is open for write already, else opens it again by its id.
// `safeOpenObject` throws if that fails.
OdDbObjectPtr openedForWrite(OdDbObject* object)
{
    if (object->isWriteEnabled())
        return object;
    return object->objectId().safeOpenObject(OdDb::kForWrite, false, true);
}

/// Calls `act` with every entity of every block that can carry scales, attributes included.
void forEachCarrier(OdDbDatabase& database,
                    const std::function<void(const OdDbObjectContextInterface&, OdDbEntity*)>& act)
{
    // Goes through the blocks of layouts as well as plain definitions, so `act` also meets
    // entities on sheets and has to tell them apart itself.
    const OdDbBlockTablePtr blocks = database.getBlockTableId().safeOpenObject();
    for (const OdDbSymbolTableIteratorPtr block = blocks->newIterator(); !block->done(); block->step()) {
        const auto record = OdDbBlockTableRecord::cast(block->getRecord());
        // A record that is no block gives a null iterator, and the loop ends at once.
        for (const OdDbObjectIteratorPtr each = record ? record->newIterator() : nullptr; each && !each->done();
             each->step()) {
            const OdDbEntityPtr entity = each->entity();
            const auto reference = OdDbBlockReference::cast(entity);
            // Context data lives below the extension dictionary, so an entity without one has
            // none. A block reference is still looked at, because its attributes may carry scales
            // when it does not.
            if (!entity || (entity->extensionDictionary().isNull() && !reference))
                continue;
            if (const auto* scales = entity->queryX<OdDbObjectContextInterface>())
                act(*scales, entity);
            // Attributes belong to their reference and do not turn up among the block's own
            // entities.
            for (const OdDbObjectIteratorPtr attribute = reference ? reference->attributeIterator() : nullptr;
                 attribute && !attribute->done(); attribute->step()) {
                const OdDbEntityPtr owned = attribute->entity();
                if (const auto* scales = owned ? owned->queryX<OdDbObjectContextInterface>() : nullptr)
                    act(*scales, owned);
            }
        }
    }
}

/// Whether ANNOAUTOSCALE lets an entity on its layer get new scales: 1 leaves out layers that are off, frozen or
/// locked, 2 those off or frozen, 3 those locked, 4 none.
bool takesNewScales(const OdDbEntity& entity, int mode)
{
    // An entity whose layer cannot be opened is not held back. On a layer that is locked but
    // visible, modes 1 and 3 refuse and modes 2 and 4 accept.
    const auto layer = entity.layerId().openAs<OdDbLayerTableRecord>();
    if (!layer)
        return true;
    const bool hidden = layer->isOff() || layer->isFrozen();
    switch (mode) {
    case 1:
        return !hidden && !layer->isLocked();
    case 2:
        return !hidden;
    case 3:
        return !layer->isLocked();
    default:
        return true;
    }
}

} // namespace

// Scales come in the order in which they were added. Data whose scale no longer resolves is left
// out, so the result can be shorter than the list of data.
std::vector<OdDbAnnotationScalePtr> OdDbObjectContextInterface::contexts(const OdDbObject* object) const
{
    std::vector<OdDbAnnotationScalePtr> scales;
    for (const OdDbObjectContextDataPtr& data : OdDbObjectContextData::allOf(object)) {
        if (OdDbAnnotationScalePtr scale = OdDbAnnotationScale::of(data->scaleId()))
            scales.push_back(std::move(scale));
    }
    return scales;
}

OdDbAnnotationScalePtr OdDbObjectContextInterface::defaultContext(const OdDbObject* object) const
{
    const OdDbObjectContextDataPtr data = defaultOf(OdDbObjectContextData::allOf(object));
    return data ? OdDbAnnotationScale::of(data->scaleId()) : nullptr;
}

// Compares by name, not by id, so a scale object taken from another drawing can be asked about
// too.
bool OdDbObjectContextInterface::hasContext(const OdDbObject* object, const OdDbAnnotationScale& scale) const
{
    return named(OdDbObjectContextData::allOf(object), scale.getName());
}

// Tells what the members hold, which can differ from CANNOSCALE, as when the object does not carry
// the current scale.
OdDbAnnotationScalePtr OdDbObjectContextInterface::shownContext(const OdDbObject* object) const
{
    const OdDbObjectContextDataPtr data = shownOf(OdDbObjectContextData::allOf(object), object);
    return data ? OdDbAnnotationScale::of(data->scaleId()) : nullptr;
}

// Adding a scale that the object has already succeeds without a change. The two error results also
// come before anything is touched.
OdResult OdDbObjectContextInterface::addContext(OdDbObject* object, const OdDbAnnotationScale& scale) const
{
    if (hasContext(object, scale))
        return eOk;
    if (!object->database())
        return eNoDatabase;
    // Looked up by name in the object's own drawing, so that the id stored below belongs to that
    // drawing whatever `scale` came from.
    const OdDbAnnotationScalePtr listed = OdDbObjectContextCollection(*object->database()).getContext(scale.getName());
    if (!listed)
        return eKeyNotFound;

    object->assertWriteEnabled();
    // Read before the new data is attached, so this list holds the earlier scales alone.
    const DataList before = OdDbObjectContextData::allOf(object, OdDb::kForWrite);
    const OdDbObjectContextDataPtr data = OdDbObjectContextData::createFor(object);
    data->setScaleId(listed->uniqueIdentifier());
    // The first scale is taken to be the one that the object has been drawn at: it becomes default
    // and shown, and no size changes, even if another scale is current.
    if (before.empty()) {
        data->setIsDefault(true);
        data->setIsShown(true);
        attach(object, *data);
        return eOk;
    }
    // The new scale starts where the shown one stands now, and with its sizes.
    const OdDbObjectContextDataPtr shown = shownOf(before, object);
    shown->capture(object);
    // Marked before the new scale joins: an object read from a file carries no mark, and the shown scale would then be
    // taken for the new one where it is the current scale, whose sizes would never be applied.
    shown->setIsShown(true);
    attach(object, *data);
    // If an object showing 1:50 gets 1:100 while that is current, this moves it there and doubles
    // its sizes. If the object is to go on showing 1:50, its geometry stays as it is.
    showCurrentScale(object);
    return eOk;
}

// Removing the last scale leaves the members with the geometry that they have.
OdResult OdDbObjectContextInterface::removeContext(OdDbObject* object, const OdDbAnnotationScale& scale) const
{
    const DataList all = OdDbObjectContextData::allOf(object, OdDb::kForWrite);
    const OdDbObjectContextDataPtr data = named(all, scale.getName());
    if (!data)
        return eKeyNotFound;
    object->assertWriteEnabled();

    DataList rest;
    std::copy_if(all.begin(), all.end(), std::back_inserter(rest), [&](const auto& each) { return each != data; });
    // The flag passes to the data added first among the rest, the same that `defaultOf` would fall
    // back on.
    if (!rest.empty() && data->isDefault() &&
        !std::any_of(rest.begin(), rest.end(), [](const auto& each) { return each->isDefault(); }))
        rest.front()->setIsDefault(true);
    // Asks the full list, since the data being removed may be the one that the members match. If
    // another is shown, the geometry is not touched.
    if (!rest.empty() && shownOf(all, object) == data) {
        const OdDbObjectContextDataPtr next = wantedNowOf(rest, object);
        // A sheet keeps the look it has.
        if (odDbShowsAnnotationScale(*object))
            show(object, *data, *next);
        else
            next->setIsShown(true);
    }
    // Comes last, because `show` still writes to this data and reads its scale's factor.
    detach(object, *data);
    return eOk;
}

// The object keeps the geometry of the scale that it shows and simply stops being tied to any.
void OdDbObjectContextInterface::removeAllContexts(OdDbObject* object) const
{
    const DataList all = OdDbObjectContextData::allOf(object, OdDb::kForWrite);
    if (all.empty())
        return;
    object->assertWriteEnabled();
    // Settled before the first removal, while marks and default can still be read from the whole
    // list.
    const OdDbObjectContextDataPtr shown = shownOf(all, object);
    for (const OdDbObjectContextDataPtr& data : all) {
        if (data != shown)
            detach(object, *data);
    }
    // Left until the end, so that while any data remains, the one matching the members is among
    // it.
    detach(object, *shown);
}

// Names the current scale as the last one too, so an object without a mark counts as showing the
// right scale already: it is marked but not resized.
bool OdDbObjectContextInterface::showCurrentScale(OdDbObject* object) const
{
    return showCurrentScale(object, currentScaleName(object));
}

// True only if the object went over to another scale; merely setting the mark gives false. For an
// unmarked object with 1:50 and 1:100, `lastCurrent` 1:50 and CANNOSCALE 1:100 give a move from
// the first to the second.
bool OdDbObjectContextInterface::showCurrentScale(OdDbObject* object, const OdString& lastCurrent) const
{
    const DataList all = OdDbObjectContextData::allOf(object);
    if (all.empty())
        return false;
    const OdDbObjectContextDataPtr shown = shownOf(all, object, lastCurrent);
    const OdDbObjectContextDataPtr wanted = wantedNowOf(all, object);
    // Leaves before anything is opened for write, so an object that is up to date is not modified.
    if (shown == wanted && shown->isShown())
        return false;

    // All three are opened before `show` changes anything: if one cannot be opened, the exception
    // leaves the geometry as it was.
    const OdDbObjectPtr writable = openedForWrite(object);
    const OdDbObjectPtr shownForWrite = shown->objectId().safeOpenObject(OdDb::kForWrite);
    const OdDbObjectPtr wantedForWrite = wanted->objectId().safeOpenObject(OdDb::kForWrite);
    show(writable, *OdDbObjectContextData::cast(shownForWrite), *OdDbObjectContextData::cast(wantedForWrite));
    return shown != wanted;
}

// Null means that the object lacks the scale or shows it already. Otherwise the caller gets a copy
// that is not added to a database here, while the object and its marks stay as they are.
OdDbObjectPtr OdDbObjectContextInterface::copyShowing(const OdDbObject* object, const OdString& scale) const
{
    const DataList all = OdDbObjectContextData::allOf(object);
    const OdDbObjectContextDataPtr wanted = named(all, scale);
    const OdDbObjectContextDataPtr shown = wanted ? shownOf(all, object) : nullptr;
    if (!wanted || wanted == shown)
        return nullptr;
    const OdDbObjectPtr copy = OdDbObject::cast(object->clone());
    // The placement comes from the wanted data, but the sizes are the copied ones times the ratio,
    // so the factor must be that of the scale shown now.
    wanted->applyTo(copy, factorOf(*shown) / factorOf(*wanted));
    return copy;
}

// What a size on paper is multiplied by to get the size in the drawing: 50 for an object showing
// 1:50, so that 2.5 becomes 125. An object without scales gets 1.
double OdDbObjectContextInterface::sizeFactorOf(const OdDbObject* object)
{
    // On a sheet, where paper units are the drawing's, sizes are those on paper.
    const DataList all = OdDbObjectContextData::allOf(object);
    const OdDbObjectContextDataPtr shown =
        all.empty() || !odDbShowsAnnotationScale(*object) ? nullptr : shownOf(all, object);
    return shown ? 1 / factorOf(*shown) : 1;
}

bool odDbShowsAnnotationScale(const OdDbObject& object)
{
    // An attribute stands where its reference does.
    const auto blockOf = [](const OdDbObject* each) {
        return each && each->isKindOf(OdDbBlockTableRecord::desc()) ? static_cast<const OdDbBlockTableRecord*>(each)
                                                                    : nullptr;
    };
    OdDbObjectPtr owner;
    const OdDbObject* holder = &object;
    // Two steps up are enough: an entity's owner is its block, and an attribute reaches it through
    // its reference. `owner` keeps the object open that `holder` points to.
    for (int depth = 0; holder && !blockOf(holder) && depth < 2; ++depth) {
        owner = holder->ownerId().openObject();
        holder = owner.get();
    }
    const OdDbBlockTableRecord* block = blockOf(holder);
    const OdDbDatabase* database = block ? block->database() : nullptr;
    // False only for a layout's block other than model space. Plain block definitions, and objects
    // for which no block or database is found, count as showing the annotation scale.
    return !block || !block->isLayout() || !database || block->objectId() == database->getModelSpaceId();
}

// CANNOSCALE must hold the new scale by now, with `lastCurrent` naming the one before it.
void odDbShowCurrentAnnotationScale(OdDbDatabase& database, const OdString& lastCurrent)
{
    forEachCarrier(database, [&](const OdDbObjectContextInterface& scales, OdDbEntity* entity) {
        scales.showCurrentScale(entity, lastCurrent);
    });
}

void odDbAddScaleToCarriersOf(OdDbDatabase& database, const OdString& carried, const OdDbAnnotationScale& scale,
                              int mode)
{
    // Nothing happens if the drawing does not list the scale `carried`, or for a mode of 0 or
    // less, which `takesNewScales` would let through.
    const OdDbAnnotationScalePtr old = OdDbObjectContextCollection(database).getContext(carried);
    if (!old || mode <= 0)
        return;
    forEachCarrier(database, [&](const OdDbObjectContextInterface& scales, OdDbEntity* entity) {
        if (!scales.hasContext(entity, *old) || scales.hasContext(entity, scale) || !takesNewScales(*entity, mode))
            return;
        // The walk hands out entities for reading, and `addContext` needs one open for write.
        const OdDbObjectPtr writable = entity->objectId().safeOpenObject(OdDb::kForWrite, false, true);
        scales.addContext(writable, scale);
    });
}

OdResult odDbRecomputeAnnotativeDimBlock(OdDbDimension& dimension)
{
    // The picture engine sizes by DIMSCALE, which an annotative dimension keeps at 0.
    struct Sized {
        OdDbDimension& dimension;
        // Runs on every way out, an exception from the recompute included, so that the dimension
        // does not keep the temporary scale.
        ~Sized() { dimension.setAnnotationPictureScale(0); }
    } sized{dimension};
    // For a dimension showing 1:50 the picture is built with 50; on a sheet, or without scales,
    // with 1.
    dimension.setAnnotationPictureScale(OdDbObjectContextInterface::sizeFactorOf(&dimension));
    return dimension.recomputeDimBlock(true);
}
