/*
 * Holds three scale factors that default to 1, so a default object changes nothing. Comparison is
 * either exact or by tolerance.
 */
#pragma once

#include "sdk/geometry/OdGeContext.h"

#include <cmath>

/// A factor for each axis.
struct OdGeScale3d {
    double sx = 1;
    double sy = 1;
    double sz = 1;

    static const OdGeScale3d kIdentity;

    constexpr OdGeScale3d() = default;
    constexpr explicit OdGeScale3d(double factor) : sx(factor), sy(factor), sz(factor) {}
    constexpr OdGeScale3d(double sx, double sy, double sz) : sx(sx), sy(sy), sz(sz) {}

    // Any index other than 0 or 1 gives sz, with no range check.
    double operator[](int axis) const { return axis == 0 ? sx : axis == 1 ? sy : sz; }
    double& operator[](int axis) { return axis == 0 ? sx : axis == 1 ? sy : sz; }
    bool operator==(const OdGeScale3d&) const = default;
    OdGeScale3d operator*(double factor) const { return {sx * factor, sy * factor, sz * factor}; }

    bool isEqualTo(const OdGeScale3d& other, const OdGeTol& tol = OdGeContext::gTol) const
    {
        // The three differences count together as one length, so each may be within the tolerance
        // while the whole is not.
        return std::hypot(sx - other.sx, sy - other.sy, sz - other.sz) <= tol.equalVector();
    }
};

inline constexpr OdGeScale3d OdGeScale3d::kIdentity{1, 1, 1};
