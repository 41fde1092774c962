/*
 * Finds the point on a dimension's rails that lies nearest to the cursor, and measures the objects
 * that the dimension belongs to. GetSnapPoint asks the subclass for one rail of the dimension's
 * own, then turns each id from GetObjects into a rail and keeps the closest. The object methods
 * here offer nothing, so a subclass that wants rails of other dimensions overrides them together.
 */
#include "dimensions/rails/LuDimRailSnapStrategy.h"

#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/editing/LuCustBlockUtils.h"
#include "sdk/database/OdDbEntity.h"
#include "sdk/entities/dimensions/OdDbDimension.h"

#include <limits>

namespace LuDimRail {
namespace {

/// How far the cursor may lie outside the measured object's box and still count as over it.
constexpr double kBoxMargin = 1e-10;

bool isOver(const OdGeExtents3d& box, const OdGePoint3d& point)
{
    return point.x >= box.minPoint().x - kBoxMargin && point.x <= box.maxPoint().x + kBoxMargin &&
           point.y >= box.minPoint().y - kBoxMargin && point.y <= box.maxPoint().y + kBoxMargin;
}

} // namespace

SnapStrategy::SnapStrategy(const CLuDatabase* database, const OdGePlane& plane, const OdArray<OdDbObjectId>& objects)
    : m_options(database), m_plane(plane), m_objects(objects)
{}

SnapStrategy::~SnapStrategy() = default;

void SnapStrategy::AppendObject(const OdDbObjectId&) {}

const OdArray<OdDbObjectId>& SnapStrategy::GetObjects() const
{
    // The method returns a reference, so the empty list has to outlive the call.
    static const OdArray<OdDbObjectId> s_aObjectIds;
    return s_aObjectIds;
}

void SnapStrategy::ClearObjects() {}

RailPtr SnapStrategy::CreateRailFromObject(const OdDbObjectId&) const
{
    return nullptr;
}

OdGeExtents3d SnapStrategy::GetFirstObjectBox() const
{
    CLuDimBoundingBoxes* service = GetLuDimBoundingBoxes();
    CLuDocument* document = ACTIVE_DOCUMENT();
    if (!service || !document || m_objects.empty())
        return {};
    return service->GetObjectBox(document, m_objects.first());
}

bool SnapStrategy::GetSnapPoint(const OdGePoint3d& point, const OdGeVector3d& offset, OdGePoint3d& snapPoint)
{
    const OdGeExtents3d box = GetFirstObjectBox();
    // Without a service, a document or a measured object the box is invalid, and the rails are
    // then built without it.
    const bool boxMode = box.isValidExtents();
    // Dropped before the early return below, so no ray of an earlier snap stays current while the
    // cursor is over the object.
    m_currentRay.reset();
    const OdGePoint3d onRail = point - offset;
    if (boxMode && isOver(box, onRail))
        return false;

    bool anyRail = false;
    double best = std::numeric_limits<double>::max();
    // Of rails at the same distance the later wins, so another dimension's rail beats the dimension's own.
    const auto consider = [&](RailPtr rail, bool ofObject) {
        if (!rail)
            return;
        anyRail = true;
        const OdGePoint3d nearest = rail->closestPointTo(onRail);
        const double distance = nearest.distanceTo(onRail);
        if (distance > best)
            return;
        best = distance;
        snapPoint = nearest + offset;
        m_currentRay = ofObject ? std::move(rail) : nullptr;
    };
    consider(CreateNearestRail(onRail, boxMode), false);
    for (const OdDbObjectId id : GetObjects())
        consider(CreateRailFromObject(id), true);
    return anyRail;
}

OdGeExtents3d SnapStrategy::GetObjectsExtents(const OdGeMatrix3d& planeToWorld) const
{
    // One matrix is remembered, so callers that alternate between two measure the objects anew
    // each time.
    if (m_extentsCache && m_extentsCache->matrix == planeToWorld)
        return m_extentsCache->extents;

    // Each entity is measured as a copy moved into the plane's coordinates, so its box follows the
    // plane's axes and not the world's.
    const OdGeMatrix3d worldToPlane = planeToWorld.inverse();
    OdGeExtents3d all;
    for (const OdDbObjectId id : m_objects) {
        // A null id, or an object that cannot be opened, copied or measured, is passed over and
        // the others still count.
        const OdDbEntityPtr entity = id ? OdDbEntity::cast(id.openObject()) : OdDbEntityPtr();
        OdDbEntityPtr copy;
        OdGeExtents3d extents;
        if (entity && entity->getTransformedCopy(worldToPlane, copy) == eOk && copy &&
            copy->getGeomExtents(extents) == eOk)
            all.addExt(extents);
    }
    if (!m_extentsCache)
        m_extentsCache = std::make_unique<ExtentsCache>();
    *m_extentsCache = {planeToWorld, all};
    return all;
}

} // namespace LuDimRail
