#pragma once

#include <cmath>
#include <numbers>

inline constexpr double kPi = std::numbers::pi;
inline constexpr double kTwoPi = 2 * kPi;
inline constexpr double kHalfPi = kPi / 2;

namespace OdGe {

inline constexpr double kDegreesPerRadian = 180 / kPi;

/// Degrees as radians. With `toDegrees`, the only road between the two: what a person types, a file holds and a
/// dialog shows goes this way, so that an angle comes back as it was given.
constexpr double toRadians(double degrees)
{
    return degrees / kDegreesPerRadian;
}

/// Radians as degrees. Neighbouring degree values can give the same radians; where one of them has no more decimal
/// places than an angle is shown with, that one is taken, so that 30 degrees made radians come back as 30, not as
/// 29.999999999999996.
inline double toDegrees(double radians)
{
    constexpr double kPlacesShown = 1e8;
    const double degrees = radians * kDegreesPerRadian;
    const double shortest = std::round(degrees * kPlacesShown) / kPlacesShown;
    return toRadians(shortest) == radians ? shortest : degrees;
}

/// The same direction in [0, 2 pi).
inline double normalizeAngle(double angle)
{
    angle = std::fmod(angle, kTwoPi);
    if (angle < 0)
        angle += kTwoPi;
    return angle < kTwoPi ? angle : 0;
}

/// The counter-clockwise turn from one direction to another, in (0, 2 pi]: equal directions give a full turn.
inline double sweepBetween(double startAngle, double endAngle)
{
    constexpr double kRounding = 1e-14;
    const double sweep = normalizeAngle(endAngle - startAngle);
    return sweep > kRounding ? sweep : kTwoPi;
}

} // namespace OdGe
