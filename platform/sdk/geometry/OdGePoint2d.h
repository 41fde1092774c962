/*
 * Holds a plane position and keeps it apart from a displacement: subtracting two points gives a
 * vector, and adding a vector to a point gives a point. The compound operators and rotateBy assign
 * a newly computed value to the whole point.
 */
#pragma once

#include "sdk/geometry/OdGeVector2d.h"

struct OdGeMatrix2d;

/// A position in the plane.
struct OdGePoint2d {
    double x = 0;
    double y = 0;

    static const OdGePoint2d kOrigin;

    constexpr OdGePoint2d() = default;
    constexpr OdGePoint2d(double x, double y) : x(x), y(y) {}
    OdGePoint2d& set(double newX, double newY) { return *this = {newX, newY}; }
    OdGeVector2d asVector() const { return {x, y}; }

    // Exact, unlike isEqualTo, which accepts a distance up to and including the point tolerance.
    bool operator==(const OdGePoint2d&) const = default;
    OdGePoint2d operator+(const OdGeVector2d& step) const { return {x + step.x, y + step.y}; }
    OdGePoint2d operator-(const OdGeVector2d& step) const { return {x - step.x, y - step.y}; }
    OdGeVector2d operator-(const OdGePoint2d& other) const { return {x - other.x, y - other.y}; }
    OdGePoint2d operator*(double factor) const { return {x * factor, y * factor}; }
    OdGePoint2d operator/(double divisor) const { return {x / divisor, y / divisor}; }
    OdGePoint2d& operator+=(const OdGeVector2d& step) { return *this = *this + step; }
    OdGePoint2d& operator-=(const OdGeVector2d& step) { return *this = *this - step; }

    double distanceTo(const OdGePoint2d& other) const { return (*this - other).length(); }
    OdGePoint2d midpointTo(const OdGePoint2d& other) const { return {(x + other.x) / 2, (y + other.y) / 2}; }
    bool isEqualTo(const OdGePoint2d& other, const OdGeTol& tol = OdGeContext::gTol) const
    {
        return distanceTo(other) <= tol.equalPoint();
    }

    // Turns counter-clockwise for a positive angle: (2,1) about (1,1) by a quarter turn becomes
    // (1,2).
    OdGePoint2d& rotateBy(double angle, const OdGePoint2d& center = kOrigin)
    {
        return *this = center + (*this - center).rotateBy(angle);
    }
    OdGePoint2d& transformBy(const OdGeMatrix2d& matrix);
};

// Defined out here because the struct is incomplete, and so cannot hold a constexpr of itself,
// until its closing brace.
inline constexpr OdGePoint2d OdGePoint2d::kOrigin{0, 0};

using OdGePoint2dArray = OdArray<OdGePoint2d>;
