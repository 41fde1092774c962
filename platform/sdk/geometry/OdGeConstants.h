#pragma once

#include <cmath>
#include <numbers>

inline constexpr double kPi = std::numbers::pi;
inline constexpr double kTwoPi = 2 * kPi;
inline constexpr double kHalfPi = kPi / 2;

namespace OdGe {

constexpr double toRadians(double degrees)
{
    return degrees / 180 * kPi;
}

constexpr double toDegrees(double radians)
{
    return radians / kPi * 180;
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
