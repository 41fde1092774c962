/*
 * Measures arcs for the fillet code: bulges, angles from a base, tangents that lead out of an arc,
 * and distances along it. Both getTangent overloads share one rule for the direction, as the
 * second only prepares a database arc for the first.
 */
#include "fillet/LuGeometry.h"
#include "kernel/geometry/LuCurvesHelper.h"

namespace LuGeometry {
namespace {

bool isInFirstHalf(double distance, const OdDbArc& arc)
{
    // The exact middle falls to the second half, whatever the rounding.
    constexpr double kMargin = 1e-10;
    return distance - arc.length() / 2 < -kMargin;
}

} // namespace

double calcBulge(double angle, const OdGePoint3d& start, const OdGePoint3d& end)
{
    if (start.isEqualTo(end))
        return std::tan((angle < 0 ? angle + kTwoPi : angle) / 4);
    // Between distinct points an angle within one turn is made clockwise: a positive one changes
    // sign, and one below minus a half turn becomes the rest of the turn. So -270 degrees becomes
    // -90, with a bulge of -0.414.
    const double clockwise = angle > 0 ? -angle : angle < -kPi ? -kTwoPi - angle : angle;
    return std::tan(clockwise / 4);
}

void normalize(double base, double& a, double& b)
{
    for (double* angle : {&a, &b}) {
        *angle -= base;
        // An angle at or above the base keeps its full difference, even beyond one turn.
        if (*angle < 0)
            *angle = OdGe::normalizeAngle(*angle);
    }
}

OdResult getTangent(OdDbArcPtr arc, const OdGePoint3d& point, OdGeVector3d& tangent)
{
    double distance = 0;
    OdResult result = arc->getFirstDeriv(point, tangent);
    if (result == eOk)
        result = arc->getDistAtPoint(point, distance);
    // The derivative runs from start to end, so in the first half it is turned round to point out
    // over the start.
    if (result == eOk && isInFirstHalf(distance, *arc))
        tangent = -tangent;
    return result;
}

OdResult getTangent(const OdGeCircArc3d& arc, const OdGePoint3d& point, const OdGePoint3d& reference,
                    OdGeVector3d& tangent)
{
    OdDbArcPtr entity;
    OdDbCirclePtr circle;
    const OdGeTol tolerance = LuCurvesHelper::NormalizeGeometricTolerance(OdGeContext::gTol, arc.getGeomExtents());
    if (LuCurvesHelper::ConvertToDbObject(arc, entity, circle, tolerance) != LuCurvesHelper::kArc)
        return eNotApplicable;

    // The copy is stretched to a point beyond it, at the end in whose half the reference lies; the
    // given arc stays unchanged.
    if (double param = 0; entity->getParamAtPoint(point, param) != eOk) {
        double distance = 0;
        OdResult result = entity->getDistAtPoint(reference, distance);
        if (result == eOk)
            result = entity->extend(isInFirstHalf(distance, *entity), point);
        if (result != eOk)
            return result;
    }
    return getTangent(entity, point, tangent);
}

double getDist(OdDbArcPtr arc, const OdGePoint3d& p1, const OdGePoint3d& p2)
{
    const OdGeCircArc3d geometry = arc->geometry();
    const double to = geometry.closestParamTo(p2) - geometry.startAng();
    // With a sweep of 90 degrees, p2 at the start and p1 at 270 degrees, the ways are 270 and 90
    // degrees. For a radius of 2 the result is then 3.14.
    const double from = (geometry.startPoint() - geometry.center()).angleTo(p1 - geometry.center(), geometry.normal());
    // A point beyond the arc is reached over whichever end is the shorter way.
    const double angle = from <= geometry.sweep() ? std::abs(from - to) : std::min(from - to, kTwoPi - from + to);
    return angle * geometry.radius();
}

} // namespace LuGeometry
