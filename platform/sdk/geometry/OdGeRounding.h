#pragma once

#include "sdk/geometry/OdGePoint3d.h"

#include <algorithm>
#include <limits>

namespace OdGe {

/// The relative error that a short computation leaves in a coordinate.
inline constexpr double kRoundingError = 32 * std::numeric_limits<double>::epsilon();

/// The point tolerance, widened where the given points are so far out that rounding alone exceeds it.
inline double toleranceAt(const OdGeTol& tol, const std::same_as<OdGePoint3d> auto&... points)
{
    return std::max({tol.equalPoint(), kRoundingError * points.asVector().length()...});
}

} // namespace OdGe
