/*
 * Turns a locked length, a locked angle or both into a world point. Points are first taken into
 * the plane's axes, where the angle is laid off about Z, and the result is taken back to world.
 * The half-turn state passed in by the caller links successive calls with a negative length, so
 * the same object must be handed in each time.
 */
#include "dyninput/dimension/LuDimensionLockPoint.h"

#include "sdk/geometry/OdGeConstants.h"
#include <cmath>

namespace {

OdGePoint3d alongAngle(const OdGePoint3d& base, double distance, double angle)
{
    return {base.x + distance * std::cos(angle), base.y + distance * std::sin(angle), base.z};
}

} // namespace

CLuDimensionPlane::CLuDimensionPlane(const OdGePlane& workingPlane)
{
    OdGePoint3d origin;
    OdGeVector3d xAxis;
    OdGeVector3d yAxis;
    workingPlane.getCoordSystem(origin, xAxis, yAxis);
    // The origin read from the plane goes unused; with perpendicular unit axes this is a pure
    // rotation, so lengths agree in both systems.
    m_planeToWorld.setCoordSystem(OdGePoint3d::kOrigin, xAxis, yAxis, xAxis.crossProduct(yAxis));
    m_worldToPlane = m_planeToWorld.inverse();
}

double CLuDimensionPlane::angleOf(const OdGePoint3d& from, const OdGePoint3d& to) const
{
    const OdGeVector3d way = toPlane(to) - toPlane(from);
    // Height is dropped, so a way straight along the normal also yields 0.
    const OdGeVector3d flat(way.x, way.y, 0);
    if (flat.isZeroLength())
        return 0;
    return OdGeVector3d::kXAxis.angleTo(flat, OdGeVector3d::kZAxis);
}

OdGePoint3d dimensionLockPoint(const CLuDimensionPlane& plane, const CLuDimensionLock& lock,
                               CLuDimensionHalfTurn& halfTurn)
{
    const OdGePoint3d base = plane.toPlane(lock.base);
    const OdGePoint3d current = plane.toPlane(lock.current);
    const OdGePoint3d followingCursor = base + (current - base);
    const bool lengthLocked = lock.length && lock.length->locked;
    const bool angleLocked = lock.angle && lock.angle->locked;

    OdGePoint3d point = OdGePoint3d::kOrigin;
    if (lengthLocked && angleLocked) {
        const double length = lock.length->value;
        double angle = lock.angle->value;
        if (length >= 0) {
            point = lock.orthoSnap ? followingCursor : alongAngle(base, length, angle);
        } else {
            // After the turn a value of 150 degrees, for instance, is read as 210.
            if (halfTurn.belowPi && halfTurn.flipped)
                angle = 2 * kPi - angle;
            point = lock.orthoSnap ? followingCursor : alongAngle(base, -length, angle);
            if (!halfTurn.flipped) {
                point.rotateBy(kPi, OdGeVector3d::kZAxis, base);
                halfTurn.flipped = true;
                halfTurn.belowPi = lock.angleBelowPi;
            }
        }
    } else if (lengthLocked) {
        const OdGeVector3d direction = (current - base).normal(OdGeContext::gTol);
        point = base + direction * lock.length->value;
    } else if (angleLocked) {
        // The cursor gives only the distance: 3 across and 4 up from the base with angle 0 puts
        // the point 5 along X.
        point = lock.orthoSnap ? followingCursor : alongAngle(base, current.distanceTo(base), lock.angle->value);
    }
    return plane.toWorld(point);
}
