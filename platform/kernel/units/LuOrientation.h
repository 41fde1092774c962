#pragma once

#include "sdk/geometry/OdGeConstants.h"

namespace CLuUtils {

/// A direction from the x axis as it is counted from a base angle in the given sense, in [0, 2 pi).
inline double getOrientationOf(double direction, bool clockwise, double baseAngle)
{
    return OdGe::normalizeAngle(clockwise ? baseAngle - direction : direction - baseAngle);
}

} // namespace CLuUtils
