/*
 * Turns the various ways of giving an arc into an end point and a bulge, the tangent of a quarter
 * of the included angle. The constructions about a centre or with a radius work out an included
 * angle and end in withAngle, while tangentTo and through find the bulge themselves. A bulge of 0
 * is a straight line, a positive one runs counter-clockwise.
 */
#include "trackers/previews/polylines/LuPlineSegment.h"

#include "sdk/geometry/OdGeCircArc3d.h"

#include <algorithm>
#include <cmath>

LuPlineSegment LuPlineSegment::withAngle(const OdGePoint2d& end, double includedAngle)
{
    // A half circle, with the angle pi, gives tan(pi / 4) = 1.
    return {end, std::tan(includedAngle / 4)};
}

LuPlineSegment LuPlineSegment::tangentTo(const OdGePoint2d& start, const OdGeVector2d& tangent, const OdGePoint2d& end)
{
    constexpr double kStraightBehind = 1e-10;
    // The chord turns away from the tangent by half the included angle.
    const double quarterAngle = turn(tangent, end - start) / 2;
    // The tangent has its pole at pi / 2, where the end lies straight behind, hence the test. With
    // the tangent (1, 0), an end at (0, 1) from the origin turns pi / 2 and gives the bulge 1; an
    // end at (0, -1) turns 3 pi / 2 and gives -1, a clockwise half circle.
    return {end, std::abs(std::cos(quarterAngle)) <= kStraightBehind ? 0 : std::tan(quarterAngle)};
}

LuPlineSegment LuPlineSegment::aroundCenter(const OdGePoint2d& start, const OdGePoint2d& center, double includedAngle)
{
    return withAngle(center + (start - center).rotateBy(includedAngle), includedAngle);
}

LuPlineSegment LuPlineSegment::aroundCenterToward(const OdGePoint2d& start, const OdGePoint2d& center,
                                                  const OdGePoint2d& toward)
{
    return aroundCenter(start, center, turn(start - center, toward - center));
}

LuPlineSegment LuPlineSegment::withRadius(const OdGePoint2d& start, double radius, const OdGePoint2d& end)
{
    const double halfChord = start.distanceTo(end) / 2;
    if (radius <= 0 || halfChord > radius + OdGeContext::gTol.equalPoint())
        return {end};
    // Half the chord is the radius times the sine of half the angle: radius 5 and chord 6 give 2
    // asin(0.6), a bulge of 1/3. The tolerance above lets the ratio slightly exceed 1, where asin
    // would yield NaN, so it is capped.
    return withAngle(end, 2 * std::asin(std::min(halfChord / radius, 1.0)));
}

std::optional<LuPlineSegment> LuPlineSegment::through(const OdGePoint2d& start, const OdGePoint2d& onArc,
                                                      const OdGePoint2d& end)
{
    OdGeCircArc3d arc;
    OdGe::ErrorCondition status = OdGe::kOk;
    arc.set(OdGePoint3d(start), OdGePoint3d(onArc), OdGePoint3d(end), status);
    if (status != OdGe::kOk)
        return std::nullopt;
    return LuPlineSegment{end, arc.bulge()};
}

double LuPlineSegment::turn(const OdGeVector2d& from, const OdGeVector2d& to)
{
    // The z axis as reference fixes the sense, so a quarter turn clockwise comes out as 3 pi / 2,
    // not as a negative angle.
    return OdGeVector3d(from).angleTo(OdGeVector3d(to), OdGeVector3d::kZAxis);
}

OdGeVector2d LuPlineSegment::endTangent(const OdGePoint2d& start) const
{
    // The arrival direction is the chord turned by half the included angle. From (0, 0) to (2, 0)
    // with bulge 1 the chord turns by pi / 2, giving (0, 1).
    return (end - start).normal().rotateBy(2 * std::atan(bulge));
}
