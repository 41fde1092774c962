/*
 * Provides the geometric groundwork for filleting: tests on a curve's class, planes through
 * points, points on curves, and the writing of a plane result into a drawing entity. No function
 * keeps state between calls. ApplyChangesToDb is the one that changes the drawing, through
 * reshapeAs, which either edits the curve in place or puts a new entity under its id.
 */
#include "fillet/LuGeometry.h"

#include "sdk/entities/curves/OdDbRay.h"
#include "sdk/entities/curves/OdDbXline.h"
#include "sdk/entities/curves/polylines/OdDb2dPolyline.h"
#include "sdk/entities/curves/polylines/OdDbPolyline.h"
#include "sdk/geometry/OdGeLinearEnt2d.h"
#include "sdk/geometry/OdGePlane.h"

namespace LuGeometry {
namespace {

bool isLinear(const OdDbCurve* curve)
{
    return OdDbLine::cast(curve) || OdDbRay::cast(curve) || OdDbXline::cast(curve);
}

/// Shapes the curve if it is of the class, and otherwise a new one that then takes its place.
template <class Target, class Shape>
void reshapeAs(OdDbCurve* curve, Shape shape)
{
    if (const OdSmartPtr<Target> same = Target::cast(curve))
        return shape(*same);
    // The successor gets its properties and its shape before it takes over the id, so the id does
    // not lead to a half-made entity. Afterwards the caller's pointer is no longer the entity
    // under that id, which has to be opened again.
    const OdSmartPtr<Target> successor = Target::createObject();
    successor->setPropertiesFrom(curve);
    shape(*successor);
    curve->handOverTo(successor);
}

} // namespace

OdGePoint3d point2dTo3d(const OdGePoint2d& point, const OdGeMatrix3d& transform)
{
    return transform * OdGePoint3d(point);
}

OdGeVector3d vector2dTo3d(const OdGeVector2d& vector, const OdGeMatrix3d& transform)
{
    return transform * OdGeVector3d(vector);
}

OdGeVector3d GetLongestVec(const OdGeVector3d& a, const OdGeVector3d& b, const OdGeVector3d& c)
{
    return std::max({a, b, c}, [](const auto& u, const auto& v) { return u.lengthSqrd() < v.lengthSqrd(); });
}

double FixTolerance(const double& tolerance, const double& size)
{
    // For a size of 1e6 the product is 1e-8 and replaces a tolerance of 1e-10; for a size of 100
    // it is 1e-12 and the tolerance stands.
    constexpr double kRelativeTolerance = 1e-14;
    return std::max(tolerance, size * kRelativeTolerance);
}

bool GetPlane(const OdGePoint3d& p0, const OdGePoint3d& p1, const OdGePoint3d& p2, const OdGePoint3d& p3,
              OdGePlane& plane, OdDb::Planarity* planarity, const OdGeTol& tol)
{
    const OdGeVector3d u1 = p1 - p0;
    const OdGeVector3d u2 = p2 - p0;
    const OdGeVector3d u3 = p3 - p0;
    const OdGeVector3d longest = GetLongestVec(u1, u2, u3);
    // The longest cross product suffers least from rounding, and one remains even if two points
    // coincide: with p1 equal to p0 the first two are zero, but the third still gives the normal.
    OdGeVector3d normal = GetLongestVec(u1.crossProduct(u2), u1.crossProduct(u3), u2.crossProduct(u3));
    const bool inRow = normal.isZeroLength(tol);
    // Points in a row lie in many planes, so a perpendicular to the row serves as the normal. If
    // all four coincide there is no row either, and the Z axis is taken.
    if (inRow)
        normal = longest.isZeroLength(OdGeContext::gZeroTol) ? OdGeVector3d::kZAxis : longest.normal().perpVector();
    // Only with a unit normal are the dot products below distances that can be compared with the
    // limit.
    normal.normalize();

    const double limit = FixTolerance(tol.equalPoint(), std::max(p0.asVector().length(), longest.length()));
    const auto liesInPlane = [&](const OdGeVector3d& u) { return std::abs(normal.dotProduct(u)) <= limit; };
    const bool coplanar = liesInPlane(u1) && liesInPlane(u2) && liesInPlane(u3);
    if (coplanar)
        plane.set(p0, normal);
    if (planarity)
        *planarity = !coplanar ? OdDb::kNonPlanar : inRow ? OdDb::kLinear : OdDb::kPlanar;
    return coplanar;
}

bool GetPlane(const OdGeLinearEnt3d& line1, const OdGeLinearEnt3d& line2, OdGePlane& plane, OdDb::Planarity* planarity,
              const OdGeTol& tol)
{
    // Using points instead of crossing the two directions also finds the plane of parallel lines,
    // whose directions have a zero cross product.
    return GetPlane(line1.evalPoint(0), line1.evalPoint(1), line2.evalPoint(0), line2.evalPoint(1), plane, planarity,
                    tol);
}

std::pair<OdGePoint3d, OdGePoint3d> DefiningPoints(const OdDbCurve& curve)
{
    OdGePoint3d start;
    OdGePoint3d end;
    if (curve.getStartPoint(start) != eOk)
        curve.getPointAtParam(0, start);
    if (curve.getEndPoint(end) != eOk)
        curve.getPointAtParam(1, end);
    return {start, end};
}

OdGePoint3d SnapOnto(const OdDbCurve& curve, const OdGePoint3d& pick, const OdGeMatrix3d& worldToEye)
{
    OdGePoint3dArray snapped;
    curve.getOsnapPoints(OdDb::kOsModeNear, 0, pick, pick, worldToEye, snapped);
    if (!snapped.empty())
        return snapped.first();
    OdGePoint3d closest = pick;
    curve.getClosestPointTo(pick, closest);
    return closest;
}

bool IsBothLinear(OdDbCurvePtr a, OdDbCurvePtr b)
{
    return isLinear(a) && isLinear(b);
}

bool IsPolyline(OdDbObjectPtr object)
{
    return OdDbPolyline::cast(object) || OdDb2dPolyline::cast(object);
}

bool IsPointOnLine(OdDbLinePtr line, OdGePoint3d point)
{
    OdGePoint3d closest;
    return line->getClosestPointTo(point, closest) == eOk && closest.isEqualTo(point);
}

bool ApplyChangesToDb(const OdGeLinearEnt2d& entity, const OdGeMatrix3d& toWorld, OdDbCurve* curve)
{
    if (!curve || !curve->isDBRO())
        return false;

    const auto shapeEndless = [&](OdDbEndlessLine& line) {
        line.setBasePoint(point2dTo3d(entity.pointOnLine(), toWorld));
        line.setUnitDir(vector2dTo3d(entity.direction(), toWorld));
    };
    const auto shapeLine = [&](OdDbLine& line) {
        // A line edited in place keeps its own normal; a new one takes the normal of the plane it
        // was built in.
        if (&line != curve)
            line.setNormal(toWorld * OdGeVector3d::kZAxis);
        line.setStartPoint(point2dTo3d(entity.startPoint(), toWorld));
        line.setEndPoint(point2dTo3d(entity.endPoint(), toWorld));
    };
    // The type of the result decides the class, not that of the curve: a construction line cut at
    // one side arrives as a ray and is replaced by one.
    if (entity.type() == OdGe::kLine2d)
        reshapeAs<OdDbXline>(curve, shapeEndless);
    else if (entity.type() == OdGe::kRay2d)
        reshapeAs<OdDbRay>(curve, shapeEndless);
    else
        reshapeAs<OdDbLine>(curve, shapeLine);
    return true;
}

} // namespace LuGeometry
