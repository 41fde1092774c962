/*
 * Snaps a point to a ray from the centre of a circular dimension. Init has to succeed first, as it
 * stores the centre that CreateNearestRail measures from; the plane supplies the zero direction
 * and the sense of rotation.
 */
#include "dimensions/rails/LuDimRailAngularSnapStrategy.h"

#include "sdk/entities/dimensions/OdDbDiametricDimension.h"
#include "sdk/entities/dimensions/OdDbRadialDimension.h"
#include "sdk/geometry/OdGeRay3d.h"

namespace LuDimRail {

AngularSnapStrategy::AngularSnapStrategy(const CLuDatabase* database, const OdGePlane& plane)
    : SnapStrategy(database, plane, {})
{}

bool AngularSnapStrategy::Init(OdSmartPtr<OdDbDimension> dimension)
{
    ClearObjects();
    if (const OdDbRadialDimensionPtr radial = OdDbRadialDimension::cast(dimension)) {
        m_center = radial->center();
        return true;
    }
    if (const OdDbDiametricDimensionPtr diametric = OdDbDiametricDimension::cast(dimension)) {
        // The two chord points lie opposite each other on the circle, so their midpoint is the
        // centre.
        m_center = diametric->chordPoint().midpointTo(diametric->farChordPoint());
        return true;
    }
    return false;
}

RailPtr AngularSnapStrategy::CreateNearestRail(const OdGePoint3d& point, bool) const
{
    const OdGeVector3d toPoint = point - m_center;
    // At the centre itself there is no direction to snap.
    if (toPoint.isZeroLength())
        return nullptr;
    const OdGeVector3d xAxis = GetPlane().xAxis();
    const OdGeVector3d normal = GetPlane().normal();
    OdGeVector3d along = xAxis;
    // Angle and rotation use the same normal, so they turn the same way. With 45-degree steps, a
    // point at 50 degrees gets the ray at 45.
    along.rotateBy(GetOptions().GetNearestAngle(xAxis.angleTo(toPoint, normal)), normal);
    return std::make_unique<OdGeRay3d>(m_center, along);
}

} // namespace LuDimRail
