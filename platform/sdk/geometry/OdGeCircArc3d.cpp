/*
 * Builds circular arcs from angles, three points or a bulge, and answers the queries that a
 * constant radius makes simple. The reference vector becomes the first axis of the frame, so an
 * arc built from points or a bulge starts at angle 0. Setting a radius, setting three points and
 * transforming in place construct a new arc and assign it over the old one, after any check that
 * can refuse. A transformation that would spoil the circle is left to OdGeConic3d when a new curve
 * may be returned.
 */
#include "sdk/geometry/OdGeCircArc3d.h"

#include "sdk/geometry/OdGeLineSeg3d.h"
#include "sdk/geometry/OdGeMatrix3d.h"

namespace {

/// A segment with a smaller bulge counts as straight.
constexpr double kStraightBulge = 1e-10;

// Only the part of the reference vector that lies in the plane counts. One along the normal has no
// such part, and the plane's own axes are used. The second axis is normal x first, which makes
// angles run counter-clockwise about the normal.
OdGePlane frameOf(const OdGePoint3d& center, const OdGeVector3d& normal, const OdGeVector3d& refVec)
{
    const OdGePlane plane(center, normal);
    const OdGeVector3d xAxis = refVec.normal().orthoProject(plane.normal());
    return xAxis.isZeroLength() ? plane : OdGePlane(center, xAxis, plane.normal().crossProduct(xAxis));
}

} // namespace

OdGeCircArc3d::OdGeCircArc3d(const OdGePoint3d& center, const OdGeVector3d& normal, double radius)
    : OdGeConic3d({center, normal}, radius, radius, 0, kTwoPi)
{}

OdGeCircArc3d::OdGeCircArc3d(const OdGePoint3d& center, const OdGeVector3d& normal, const OdGeVector3d& refVec,
                             double radius, double startAngle, double endAngle)
    : OdGeConic3d(frameOf(center, normal, refVec), radius, radius, startAngle, endAngle)
{}

OdGeCircArc3d& OdGeCircArc3d::set(const OdGePoint3d& start, const OdGePoint3d& middle, const OdGePoint3d& end,
                                  OdGe::ErrorCondition& status)
{
    const OdGeVector3d a = middle - start, b = end - start;
    const OdGeVector3d normal = a.crossProduct(b);
    // Coinciding points are tested first, because they make the cross product vanish too and would
    // otherwise be reported as collinear.
    if (start.isEqualTo(middle) || middle.isEqualTo(end) || end.isEqualTo(start))
        status = OdGe::kZeroLength;
    else
        status = a.isParallelTo(b) || !normal.isFinite() ? OdGe::kCollinearPoints : OdGe::kOk;
    if (status != OdGe::kOk)
        return *this;

    // The circumcentre relative to the start. For (0,0), (1,1), (2,0): a = (1,1), b = (2,0), the
    // normal is (0,0,-2), and (0,-4,0) x (0,0,-2) / 8 gives (1,0,0). The arc then runs half a turn
    // about -z.
    const OdGeVector3d toCenter =
        (b * a.lengthSqrd() - a * b.lengthSqrd()).crossProduct(normal) / (2 * normal.lengthSqrd());
    return *this = {start + toCenter,  normal, -toCenter,
                    toCenter.length(), 0,      (-toCenter).angleTo(b - toCenter, normal)};
}

std::optional<OdGeCircArc3d> OdGeCircArc3d::fromBulge(const OdGePoint3d& start, const OdGePoint3d& end, double bulge,
                                                      const OdGeVector3d& normal)
{
    if (std::abs(bulge) <= kStraightBulge || start.isEqualTo(end))
        return std::nullopt;
    const OdGeVector3d chord = end - start;
    // From the middle of the chord, the centre lies off to the left by (1/bulge - bulge)/4 chord
    // lengths, or to the right when that is negative. A chord of 2 with bulge 0.5 gives the offset
    // (1, 0.75) and radius 1.25; bulge 1 puts the centre on the chord.
    const OdGeVector3d toCenter = chord / 2 + normal.normal().crossProduct(chord) * ((1 / bulge - bulge) / 4);
    // An infinite or NaN bulge passes the straightness test and is stopped here.
    if (!std::isfinite(toCenter.length()))
        return std::nullopt;
    return OdGeCircArc3d(start + toCenter, bulge > 0 ? normal : -normal, -toCenter, toCenter.length(), 0,
                         4 * std::atan(std::abs(bulge)));
}

OdGeCircArc3d& OdGeCircArc3d::setRadius(double radius)
{
    return *this = {center(), normal(), refVec(), radius, startAng(), endAng()};
}

double OdGeCircArc3d::bulge(const OdGeVector3d& planeNormal) const
{
    // A half circle gives tan(45 degrees) = 1. The value grows without bound as the sweep nears a
    // full turn.
    return std::tan(sweep() / 4) * (normal().dotProduct(planeNormal) < 0 ? -1 : 1);
}

double OdGeCircArc3d::closestParamTo(const OdGePoint3d& point, bool extend) const
{
    const OdGeVector2d spoke = frame().paramOf(point).asVector();
    // On the axis every point of the circle is equally near, so the start is as good as any other.
    // The negated test also catches NaN.
    if (!(spoke.length() > 0))
        return startAng();
    const double param = paramOfAngle(std::atan2(spoke.y, spoke.x));
    return extend ? param : interval().clamp(param);
}

OdGeDoubleArray OdGeCircArc3d::perpendicularParams(const OdGePoint3d& from) const
{
    const OdGeVector2d spoke = frame().paramOf(from).asVector();
    // The nearest point of the circle and the one opposite. From the centre every point would
    // qualify, so none is listed.
    return spoke.isZeroLength() ? OdGeDoubleArray{} : paramsOnArc({spoke.angle(), spoke.angle() + kPi});
}

double OdGeCircArc3d::advance(double from, double length) const
{
    return from + length / radius();
}

bool OdGeCircArc3d::staysCircular(const OdGeMatrix3d& matrix) const
{
    const OdGeVector3d u = matrix * frame().xAxis(), v = matrix * frame().yAxis();
    // Perpendicular images of equal length keep the circle round. The length difference is
    // measured against the length itself, so the size of the scaling doesn't matter.
    return u.normal().isPerpendicularTo(v.normal()) &&
           std::abs(u.length() - v.length()) <= OdGeContext::gTol.equalVector() * u.length();
}

OdGeCircArc3d& OdGeCircArc3d::transformBy(const OdGeMatrix3d& matrix)
{
    if (!staysCircular(matrix))
        throw OdError(eCannotScaleNonUniformly);
    // The normal comes from the images of both axes, not from the image of the old normal. That is
    // what lets the angles stay valid under a mirror.
    const OdGeVector3d u = matrix * frame().xAxis(), v = matrix * frame().yAxis();
    return *this = {matrix * center(), u.crossProduct(v), u, radius() * u.length(), startAng(), endAng()};
}

OdGeCurve3dPtr OdGeCircArc3d::transformed(const OdGeMatrix3d& matrix) const
{
    return staysCircular(matrix) ? OdGeCurve3d::transformed(matrix) : OdGeConic3d::transformed(matrix);
}

std::vector<OdGeCurve3dPtr> OdGeCircArc3d::offset(double distance, const OdGeVector3d& normal) const
{
    std::vector<OdGeCurve3dPtr> curves;
    // Radius 5 and distance 2 give 7 when the normals agree and 3 when they oppose. A circle that
    // shrinks to nothing yields an empty list.
    const double newRadius = radius() + (frame().normal().dotProduct(normal) < 0 ? -distance : distance);
    if (newRadius > OdGeContext::gTol.equalPoint())
        curves.push_back(OdGeCircArc3d(*this).setRadius(newRadius).copy());
    return curves;
}

OdGeCurve3dPtr OdGe::bulgeSegment(const OdGePoint3d& start, const OdGePoint3d& end, double bulge,
                                  const OdGeVector3d& normal)
{
    if (const auto arc = OdGeCircArc3d::fromBulge(start, end, bulge, normal))
        return arc->copy();
    return std::make_unique<OdGeLineSeg3d>(start, end);
}
