/*
 * Collects, slot by slot, what each point of a dimension is tied to, and turns that into an
 * association object in the drawing. A slot is filled either from a fresh snap or entity point, or
 * with a copy of a reference that an existing dimension already holds; setting one clears the
 * other. Nothing reaches the database until attachTo, which replaces the old association, stores
 * the new one in the dimension's extension dictionary and registers it as a reactor. Slots must
 * therefore be recorded, or kept, before attachTo is called.
 */
#include "workbench/commands/DimensionAssociations.h"

#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/geometry/LuGeomUtils.h"
#include "kernel/trackers/LuInputContext.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/entities/dimensions/OdDbDimAssoc.h"

namespace workbench {
namespace {

/// DIMASSOC: the dimension is tied to the geometry it measures.
constexpr int kAssociative = 2;

OdDbDimAssocPtr associationOf(OdDbObjectId dimension, OdDb::OpenMode mode)
{
    // The association lives in the dimension's extension dictionary. A dimension that does not
    // open, has no dictionary or has no entry there gives null, which callers take as not
    // associated.
    const OdDbObjectPtr measuring = dimension.openObject();
    const OdDbDictionaryPtr dictionary =
        measuring ? OdDbDictionary::cast(measuring->openExtensionDictionary()) : OdDbDictionaryPtr();
    return dictionary ? OdDbDimAssoc::cast(dictionary->getAt(OdDbDimAssoc::kDictionaryKey, mode)) : OdDbDimAssocPtr();
}

/// A reference of its own, so that two associations never change one another's.
OdDbOsnapPointRefPtr copyOf(const OdDbOsnapPointRef& reference)
{
    const OdDbOsnapPointRefPtr copy = OdDbOsnapPointRef::createObject();
    copy->setOsnapType(reference.osnapType());
    copy->mainEntity() = reference.mainEntity();
    copy->intersectEntity() = reference.intersectEntity();
    copy->setNearPointParam(reference.nearPointParam());
    copy->setPoint(reference.point());
    // A reference may itself depend on the point it was drawn from, so the copy follows that chain
    // to its end.
    if (const OdDbOsnapPointRefPtr drawnFrom = reference.lastPointRef())
        copy->setLastPointRef(copyOf(*drawnFrom));
    return copy;
}

CLuDimensionCalculator::CAssocEntityInfo entityOf(const OdDbFullSubentPath& path)
{
    CLuDimensionCalculator::CAssocEntityInfo entity;
    entity.objectIds() = path.objectIds();
    entity.subentId() = path.subentId();
    // Takes the transform from the whole path, since geometry inside a block reference has
    // coordinates of its own.
    entity.m_transform = CLuGeomUtils::GetTransform(path.objectIds());
    return entity;
}

} // namespace

void DimensionAssociations::recordSnap(int slot, const OdGePoint3d& point, const OdGePoint3d* from)
{
    const CLuInputPointManager* points = m_document->GetInputContext()->GetInputPointManager();
    const CLuOsnapPoint* snap = points->GetOsnapPoint();
    // Cleared before the snap is examined, so that a point that is not snapped unties the slot
    // instead of falling back on its former reference.
    m_kept[slot] = nullptr;
    // A point that came from elsewhere than the snap, such as a typed one, ties the dimension to nothing.
    if (!snap || snap->GetMode() == 0 || !snap->GetPoint().isEqualTo(point) ||
        snap->GetEntityPath().objectIds().empty()) {
        m_points[slot].reset();
        return;
    }
    CLuDimensionCalculator::CAssocPointInfo info;
    info.m_mainEntity = entityOf(snap->GetEntityPath());
    // An intersection lies on two entities, and both are needed to find it again.
    if (snap->GetMode() == OdDb::kOsModeIntersec)
        info.m_intersectEntity = entityOf(snap->GetOtherPath());
    info.m_osnapMode = snap->GetMode();
    info.m_point = point;
    // Where a perpendicular or tangent point falls depends on the point it was drawn from, so that
    // point is stored with it. For other modes `from` is ignored.
    if (from && (snap->GetMode() == OdDb::kOsModePerp || snap->GetMode() == OdDb::kOsModeTan)) {
        info.m_lastPoint = *from;
        info.m_lastPointKind = CLuDimensionCalculator::CAssocPointInfo::kHasLastPoint;
    }
    m_points[slot] = info;
}

void DimensionAssociations::recordPoint(int slot, OdDb::OsnapMode mode, OdDbObjectId entity, const OdGePoint3d& point)
{
    CLuDimensionCalculator::CAssocPointInfo info;
    info.m_mainEntity.objectIds().append(entity);
    info.m_osnapMode = mode;
    info.m_point = point;
    m_points[slot] = info;
    m_kept[slot] = nullptr;
}

void DimensionAssociations::keepTiesOf(OdDbObjectId dimension)
{
    for (int slot = 0; slot < OdDbDimAssoc::kPointCount; ++slot)
        keepTie(slot, dimension, slot);
}

void DimensionAssociations::keepTie(int slot, OdDbObjectId dimension, int fromSlot)
{
    const OdDbDimAssocPtr association = associationOf(dimension, OdDb::kForRead);
    const OdDbOsnapPointRefPtr kept = association ? association->pointRef(fromSlot) : nullptr;
    // The slot is overwritten even when the other dimension has no tie there; it then ends up
    // empty.
    m_points[slot].reset();
    m_kept[slot] = kept ? copyOf(*kept) : nullptr;
}

OdDbObjectId DimensionAssociations::attachTo(OdDbObjectId dimension) const
{
    CLuDatabase* database = m_document->GetDatabase();
    // Returns before anything is touched, so an existing association stays as it is.
    if (static_cast<int>(database->get(OdVar::DIMASSOC)) != kAssociative)
        return {};

    const OdDbDimAssocPtr association = OdDbDimAssoc::createObject();
    bool tied = false;
    for (int slot = 0; slot < OdDbDimAssoc::kPointCount; ++slot) {
        OdDbOsnapPointRefPtr reference = OdDbOsnapPointRef::createObject();
        const auto& point = m_points[slot];
        // A recorded point must still have a valid parent and yield a reference. If either fails,
        // the slot stays empty, because the kept reference is used only where no point was
        // recorded.
        if (point && CLuDimensionCalculator::IsParentValid(OdDbXrefFullSubentPath(point->m_mainEntity.objectIds())) &&
            CLuDimensionCalculator::fillPointRef(reference, *point, nullptr))
            association->setPointRef(slot, reference);
        else if (!point && m_kept[slot])
            association->setPointRef(slot, m_kept[slot]);
        tied = tied || association->pointRef(slot) != nullptr;
    }

    // The old association lets go of its geometry and goes.
    if (const OdDbDimAssocPtr old = associationOf(dimension, OdDb::kForWrite)) {
        for (int slot = 0; slot < OdDbDimAssoc::kPointCount; ++slot) {
            if (old->pointRef(slot))
                CLuDimensionCalculator::RemoveSnapPointRef(slot, old);
        }
        // Letting go of the references may already have erased the association, so it is checked
        // before being erased here.
        if (!old->isErased())
            old->erase();
    }
    // With no slot tied, the old association is gone and the new one is dropped without having
    // entered the database.
    if (!tied)
        return {};

    const OdDbObjectPtr measuring = dimension.safeOpenObject(OdDb::kForWrite);
    // Has to come before the reactors are added: the association gets its object id by being
    // stored in the dictionary.
    OdDbDictionaryPtr(measuring->openExtensionDictionary(OdDb::kForWrite))
        ->setAt(OdDbDimAssoc::kDictionaryKey, association);
    association->setDimObjId(dimension);
    // The dimension and its geometry both notify the association, so a change to either can reach
    // it.
    measuring->addPersistentReactor(association->objectId());
    OdDbObjectIdArray geometry;
    association->getDimAssocGeomIds(geometry);
    for (const OdDbObjectId id : geometry) {
        // Geometry on a locked layer still tells its dimensions when it changes.
        if (const OdDbObjectPtr measured = id.openObject(OdDb::kForWrite, false, true))
            measured->addPersistentReactor(association->objectId());
    }
    return association->objectId();
}

} // namespace workbench
