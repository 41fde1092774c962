/*
 * Builds planes from points or directions and measures points and other planes against them. The
 * set overloads that take axes or three points lead to the one that takes a normal, which makes it
 * a unit vector and derives an x axis from it. The y axis is not stored but computed from the
 * other two, so those must stay unit and at right angles.
 */
#include "sdk/geometry/OdGePlane.h"

#include "sdk/geometry/OdGeMatrix3d.h"
#include "sdk/geometry/OdGeRounding.h"

std::optional<OdGePlane> OdGePlane::through(const OdGePoint3dArray& points, const OdGeTol& tol)
{
    if (points.empty())
        return std::nullopt;
    const OdGePoint3d origin = points.first();
    const auto farthest = [&](auto measure) { return std::ranges::max(points, {}, measure); };
    const OdGeVector3d along = (farthest([&](const OdGePoint3d& p) { return p.distanceTo(origin); }) - origin).normal();
    const OdGePoint3d aside = farthest([&](const OdGePoint3d& p) { return along.crossProduct(p - origin).length(); });

    // As along is a unit vector, this length is the distance of aside from the line. Near zero the
    // points form a row and fix no normal; for a single point along is zero and the z axis itself
    // remains.
    OdGeVector3d normal = along.crossProduct(aside - origin);
    if (normal.length() <= OdGe::toleranceAt(tol, origin, aside))
        normal =
            along.isParallelTo(OdGeVector3d::kZAxis) ? along.perpVector() : OdGeVector3d::kZAxis.orthoProject(along);
    const OdGePlane plane(origin, normal.z < 0 ? -normal : normal);
    // Three points at most fixed the normal, so the rest still have to be tested.
    if (!std::ranges::all_of(points, [&](const OdGePoint3d& p) { return plane.isOn(p, tol); }))
        return std::nullopt;
    return plane;
}

OdGePlane& OdGePlane::set(const OdGePoint3d& origin, const OdGeVector3d& normal)
{
    m_origin = origin;
    // A squared length that is zero, subnormal, infinite or NaN cannot be divided by reliably, so
    // the z axis stands in.
    m_normal = std::isnormal(normal.lengthSqrd()) ? normal / normal.length() : OdGeVector3d::kZAxis;
    m_xAxis = m_normal.perpVector();
    return *this;
}

OdGePlane& OdGePlane::set(const OdGePoint3d& origin, const OdGeVector3d& uAxis, const OdGeVector3d& vAxis)
{
    constexpr double kCollinear = 1e-14;
    const OdGeVector3d u = uAxis.normal();
    if (!u.isFinite() || u.isZeroLength())
        return set(origin, vAxis.crossProduct(vAxis.perpVector()));
    // Taking out the part along u removes the rounding error that grows as the axes near
    // collinear. uAxis (2,0,0) with vAxis (1,1,0) gives the normal (0,0,1) and the y axis (0,1,0).
    const OdGeVector3d normal = u.crossProduct(vAxis.normal());
    set(origin, normal.length() > kCollinear ? normal.orthoProject(u) : u.crossProduct(u.perpVector()));
    // Has to follow set, which overwrites the x axis with an arbitrary one.
    m_xAxis = u;
    return *this;
}

OdGePlane& OdGePlane::set(const OdGePoint3d& uPoint, const OdGePoint3d& origin, const OdGePoint3d& vPoint)
{
    return set(origin, uPoint - origin, vPoint - origin);
}

void OdGePlane::getCoordSystem(OdGePoint3d& origin, OdGeVector3d& uAxis, OdGeVector3d& vAxis) const
{
    origin = m_origin;
    uAxis = m_xAxis;
    vAxis = yAxis();
}

OdGePoint2d OdGePlane::paramOf(const OdGePoint3d& point) const
{
    return {(point - m_origin).dotProduct(m_xAxis), (point - m_origin).dotProduct(yAxis())};
}

bool OdGePlane::project(const OdGePoint3d& point, const OdGeVector3d& direction, OdGePoint3d& projected,
                        const OdGeTol& tol) const
{
    const OdGeVector3d unit = direction.normal();
    const double approach = unit.dotProduct(m_normal);
    if (std::abs(approach) <= tol.equalVector())
        return false;
    // Dividing by the cosine turns height into distance along the direction, whichever way it
    // points: from (0,0,2) along (1,0,1) the xy plane is met at (-2,0,0).
    projected = point - unit * (signedDistanceTo(point) / approach);
    return true;
}

bool OdGePlane::isOn(const OdGePoint3d& point, const OdGeTol& tol) const
{
    return std::abs(signedDistanceTo(point)) <= OdGe::toleranceAt(tol, point, m_origin);
}

bool OdGePlane::isParallelTo(const OdGePlane& other, const OdGeTol& tol) const
{
    return m_normal.isParallelTo(other.m_normal, tol);
}

bool OdGePlane::isCoplanarTo(const OdGePlane& other, const OdGeTol& tol) const
{
    return isParallelTo(other, tol) && isOn(other.m_origin, tol);
}
