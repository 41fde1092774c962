/*
 * Holds the parameter range of a curve, with infinities for open ends, and offers tests, clamping
 * and interpolation on it.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

/// A range of parameters. A missing bound is infinite.
class OdGeInterval {
public:
    static constexpr double kUnbounded = std::numeric_limits<double>::infinity();

    constexpr OdGeInterval() = default;
    // Sorting the bounds lets callers pass them in either order, and std::clamp needs the lower
    // one first.
    constexpr OdGeInterval(double a, double b) : m_lower(std::min(a, b)), m_upper(std::max(a, b)) {}

    double lowerBound() const { return m_lower; }
    double upperBound() const { return m_upper; }
    double length() const { return m_upper - m_lower; }
    bool isBoundedBelow() const { return std::isfinite(m_lower); }
    bool isBoundedAbove() const { return std::isfinite(m_upper); }
    bool isBounded() const { return isBoundedBelow() && isBoundedAbove(); }
    bool operator==(const OdGeInterval&) const = default;

    bool contains(double value, double tolerance = 1e-12) const
    {
        // The tolerance is absolute, so 1 + 1e-13 counts as inside 0 to 1. Clamp such a value
        // before using it as a parameter.
        return value >= m_lower - tolerance && value <= m_upper + tolerance;
    }
    double clamp(double value) const { return std::clamp(value, m_lower, m_upper); }
    /// The value a fraction of the way through a bounded interval.
    double eval(double fraction) const { return std::lerp(m_lower, m_upper, fraction); }

private:
    double m_lower = -kUnbounded;
    double m_upper = kUnbounded;
};
