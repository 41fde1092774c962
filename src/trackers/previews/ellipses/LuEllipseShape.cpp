/*
 * Computes ellipses as plain values for the previews to show. The functions that build them do not
 * reject a degenerate result; isValid does that afterwards.
 */
#include "trackers/previews/ellipses/LuEllipseShape.h"

#include "sdk/geometry/OdGePlane.h"

#include <array>
#include <cmath>
#include <numbers>

LuEllipseShape LuEllipseShape::fromAxes(const OdGePoint3d& center, const OdGeVector3d& axis, double radius,
                                        double otherRadius, const OdGeVector3d& normal)
{
    if (radius > otherRadius)
        return {center, axis, otherRadius / radius};
    // The major axis now stands at right angles to the given one: lengths 2 and 4 give a half-axis
    // of 4 and a ratio of 0.5. Two zero lengths give ratio 0 instead of a division by zero.
    return {center, axis.crossProduct(normal).normal() * otherRadius, otherRadius > 0 ? radius / otherRadius : 0};
}

LuEllipseShape LuEllipseShape::turnedCircle(const OdGePoint3d& center, const OdGeVector3d& majorAxis, double angle)
{
    return {center, majorAxis, std::abs(std::cos(angle))};
}

LuEllipseShape LuEllipseShape::isometricCircle(const OdGePoint3d& center, const OdGeVector3d& direction, double radius)
{
    using namespace std::numbers;
    // A radius of 10 gives half-axes of about 12.25 and 7.07.
    return {center, direction * (radius * sqrt3 / sqrt2), inv_sqrt3};
}

std::optional<OdGeVector3d> LuEllipseShape::isometricDirection(int face, const OdGePlane& plane)
{
    constexpr double kSine60 = std::numbers::sqrt3 / 2;
    constexpr std::array<OdGeVector2d, 3> kDirections{{{0.5, -kSine60}, {-1, 0}, {-0.5, -kSine60}}};
    if (face < 0 || face >= std::ssize(kDirections))
        return std::nullopt;
    return plane.xAxis() * kDirections[face].x + plane.yAxis() * kDirections[face].y;
}

bool LuEllipseShape::isValid(const OdGeVector3d& normal) const
{
    constexpr double kFlattest = 1e-10;
    // The cross product vanishes for a major axis without length and for one along the normal.
    return ratio > kFlattest && ratio <= 1 && !normal.crossProduct(majorAxis).isZeroLength();
}

double LuEllipseShape::angleOf(const OdGePoint3d& point, const OdGePlane& plane) const
{
    // A point at 30 degrees with the axis at 90 gives -60, normalized to 300.
    return OdGe::normalizeAngle((point - center).angleOnPlane(plane) - majorAxis.angleOnPlane(plane));
}
