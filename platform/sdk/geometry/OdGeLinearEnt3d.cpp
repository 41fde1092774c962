/*
 * Implements what straight curves share, working from an origin and a step that spans parameters 0
 * to 1. The virtual interval() tells a line, a ray and a segment apart, so most methods solve for
 * the endless line first and then clamp or reject by that range. Pieces cut off by subCurve are
 * new objects of whichever kind fits their bounds.
 */
#include "sdk/geometry/OdGeLinearEnt3d.h"

#include "sdk/geometry/OdGeLine3d.h"
#include "sdk/geometry/OdGeLineSeg3d.h"
#include "sdk/geometry/OdGeMatrix3d.h"
#include "sdk/geometry/OdGeNurbCurve3d.h"
#include "sdk/geometry/OdGeRay3d.h"
#include "sdk/geometry/OdGeRounding.h"

bool OdGeLinearEnt3d::isParallelTo(const OdGeLinearEnt3d& other, const OdGeTol& tol) const
{
    return direction().isParallelTo(other.direction(), tol);
}

std::optional<OdGePoint3d> OdGeLinearEnt3d::intersectWith(const OdGePlane& plane, const OdGeTol& tol) const
{
    OdGePoint3d point;
    // The projection knows only the origin and the step, so isOn must then reject points beyond
    // the ends.
    if (!plane.project(m_origin, m_step, point, tol) || !isOn(point, OdGe::toleranceAt(tol, m_origin)))
        return std::nullopt;
    return point;
}

double OdGeLinearEnt3d::closestParamTo(const OdGePoint3d& point, bool extend) const
{
    // A step whose squared length is zero, subnormal or not finite gives parameter 0. With origin
    // 0, step (4, 0, 0) and point (6, 3, 0) the result is 24 / 16 = 1.5, which a segment clamps to
    // 1 unless extend is set.
    const double param =
        std::isnormal(m_step.lengthSqrd()) ? (point - m_origin).dotProduct(m_step) / m_step.lengthSqrd() : 0;
    return extend ? param : interval().clamp(param);
}

OdGeDoubleArray OdGeLinearEnt3d::perpendicularParams(const OdGePoint3d& from) const
{
    const double param = closestParamTo(from, true);
    // The foot is sought on the endless line, so one past an end gives an empty array instead of
    // that end. Clamping removes the small excess that contains() allows.
    return interval().contains(param) ? OdGeDoubleArray{interval().clamp(param)} : OdGeDoubleArray{};
}

double OdGeLinearEnt3d::lengthBetween(double from, double to) const
{
    // A zero step is handled apart, since an infinite parameter range times 0 would be NaN. The
    // result is negative when to is below from.
    return m_step == OdGeVector3d::kIdentity ? 0 : (to - from) * m_step.length();
}

double OdGeLinearEnt3d::advance(double from, double length) const
{
    return from + length / m_step.length();
}

OdGeExtents3d OdGeLinearEnt3d::getGeomExtents() const
{
    // An unbounded curve gives an invalid box, which adds nothing when merged into another.
    return interval().isBounded() ? OdGeExtents3d().addPoint(m_origin).addPoint(endPoint()) : OdGeExtents3d();
}

std::optional<OdGePlane> OdGeLinearEnt3d::plane(const OdGeTol& tol) const
{
    return OdGePlane::through({m_origin, m_origin + m_step}, tol);
}

OdGeCurve3d& OdGeLinearEnt3d::reverseParam()
{
    m_step = -m_step;
    return *this;
}

OdGeCurve3d& OdGeLinearEnt3d::transformBy(const OdGeMatrix3d& matrix)
{
    m_origin = matrix * m_origin;
    // The unit step keeps the parameter a distance even after scaling.
    m_step = (matrix * m_step).normal();
    return *this;
}

OdGeCurve3dPtr OdGeLinearEnt3d::subCurve(double from, double to) const
{
    // The interval sorts its bounds, so swapped parameters give the same piece in the same
    // direction.
    const OdGeInterval part(from, to);
    if (part.isBounded())
        return std::make_unique<OdGeLineSeg3d>(evalPoint(part.lowerBound()), evalPoint(part.upperBound()));
    if (part.isBoundedBelow())
        return std::make_unique<OdGeRay3d>(evalPoint(part.lowerBound()), m_step);
    if (part.isBoundedAbove())
        return std::make_unique<OdGeRay3d>(evalPoint(part.upperBound()), -m_step);
    return std::make_unique<OdGeLine3d>(m_origin, m_step);
}

OdGeNurbCurve3d OdGeLinearEnt3d::toNurbs() const
{
    return {1, OdGeKnotVector(), {startPoint(), endPoint()}};
}

std::vector<OdGeCurve3dPtr> OdGeLinearEnt3d::offset(double distance, const OdGeVector3d& normal) const
{
    std::vector<OdGeCurve3dPtr> curves;
    // With direction (1, 0, 0) and normal (0, 0, 1), a distance of 2 moves the curve by (0, -2,
    // 0), and a negative distance moves it the other way. A normal along the curve gives no side,
    // so the list stays empty.
    const OdGeVector3d right = direction().crossProduct(normal.normal());
    if (!right.isZeroLength())
        curves.push_back(transformed(OdGeMatrix3d::translation(right.normal() * distance)));
    return curves;
}
