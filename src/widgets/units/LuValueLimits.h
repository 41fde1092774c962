/*
 * Tests a number against two flags and a range that includes its ends; by default every finite
 * number passes.
 */
#pragma once

#include <limits>

/// The values that a unit widget accepts.
struct LuValueLimits {
    bool disallowNegative = false;
    bool disallowZero = false;
    double minimum = std::numeric_limits<double>::lowest();
    double maximum = std::numeric_limits<double>::max();

    bool allow(double value) const
    {
        // NaN is refused, since it fails the comparisons with both ends.
        return !(disallowNegative && value < 0) && !(disallowZero && value == 0) && value >= minimum &&
               value <= maximum;
    }
};
