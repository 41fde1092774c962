/*
 * Provides the plane vector arithmetic on which the point types build. Most operations return a
 * new vector, and the compound ones assign such a result back. Two tolerances are in play: normal
 * and normalize default to gZeroTol, the comparisons to gTol, so a vector may count as zero in a
 * comparison and still be given unit length.
 */
#pragma once

#include "sdk/geometry/OdGeConstants.h"
#include "sdk/geometry/OdGeContext.h"
#include "sdk/runtime/OdArray.h"

#include <cmath>

/// A direction and a length in the plane.
struct OdGeVector2d {
    double x = 0;
    double y = 0;

    static const OdGeVector2d kIdentity; ///< The zero vector.
    static const OdGeVector2d kXAxis;
    static const OdGeVector2d kYAxis;

    constexpr OdGeVector2d() = default;
    constexpr OdGeVector2d(double x, double y) : x(x), y(y) {}
    // The angle is in radians, counter-clockwise from the x axis; a negative length points the
    // opposite way.
    static OdGeVector2d polar(double angle, double length = 1)
    {
        return {length * std::cos(angle), length * std::sin(angle)};
    }
    OdGeVector2d& set(double newX, double newY) { return *this = {newX, newY}; }

    // Exact on both components; isEqualTo is the test that allows for rounding.
    bool operator==(const OdGeVector2d&) const = default;
    OdGeVector2d operator-() const { return {-x, -y}; }
    OdGeVector2d operator+(const OdGeVector2d& other) const { return {x + other.x, y + other.y}; }
    OdGeVector2d operator-(const OdGeVector2d& other) const { return {x - other.x, y - other.y}; }
    OdGeVector2d operator*(double factor) const { return {x * factor, y * factor}; }
    // Nothing guards against a zero divisor, so callers such as normal test the length first.
    OdGeVector2d operator/(double divisor) const { return {x / divisor, y / divisor}; }
    friend OdGeVector2d operator*(double factor, const OdGeVector2d& vector) { return vector * factor; }
    OdGeVector2d& operator+=(const OdGeVector2d& other) { return *this = *this + other; }
    OdGeVector2d& operator-=(const OdGeVector2d& other) { return *this = *this - other; }
    OdGeVector2d& operator*=(double factor) { return *this = *this * factor; }
    OdGeVector2d& operator/=(double divisor) { return *this = *this / divisor; }

    double dotProduct(const OdGeVector2d& other) const { return x * other.x + y * other.y; }
    /// Positive when the other vector points to the left of this one.
    double crossProduct(const OdGeVector2d& other) const { return x * other.y - y * other.x; }
    // Saves the square root, but overflows or underflows sooner than the length itself would.
    double lengthSqrd() const { return dotProduct(*this); }
    double length() const { return std::sqrt(lengthSqrd()); }
    /// From the x axis, in [0, 2 pi).
    double angle() const { return OdGe::normalizeAngle(std::atan2(y, x)); }
    /// In [0, pi].
    double angleTo(const OdGeVector2d& other) const
    {
        // Needs no unit vectors and stays accurate near 0 and pi, where an arc cosine loses
        // digits. The absolute value makes the order of the two vectors irrelevant: (1,0) and
        // (0,-1) give atan2(1, 0), a quarter turn.
        return std::atan2(std::abs(crossProduct(other)), dotProduct(other));
    }

    /// The unit vector; a vector of no length stays as it is.
    OdGeVector2d normal(const OdGeTol& tol = OdGeContext::gZeroTol) const
    {
        // The test comes before the division, which for a zero vector would give NaN.
        return isZeroLength(tol) ? *this : *this / length();
    }
    OdGeVector2d& normalize(const OdGeTol& tol = OdGeContext::gZeroTol) { return *this = normal(tol); }
    /// A quarter turn to the left.
    OdGeVector2d perpVector() const { return {-y, x}; }
    // The right side is complete before the assignment, so both terms use the old x and y. (1,0)
    // by a quarter turn becomes (0,1).
    OdGeVector2d& rotateBy(double angle) { return *this = *this * std::cos(angle) + perpVector() * std::sin(angle); }

    bool isZeroLength(const OdGeTol& tol = OdGeContext::gTol) const { return length() <= tol.equalVector(); }
    bool isEqualTo(const OdGeVector2d& other, const OdGeTol& tol = OdGeContext::gTol) const
    {
        // Measures the length of the difference against the vector tolerance, where points use the
        // point tolerance.
        return (*this - other).isZeroLength(tol);
    }
    /// A vector of no length is parallel, codirectional and perpendicular to nothing.
    bool isParallelTo(const OdGeVector2d& other, const OdGeTol& tol = OdGeContext::gTol) const;
    bool isCodirectionalTo(const OdGeVector2d& other, const OdGeTol& tol = OdGeContext::gTol) const;
};

// Defined after the struct, since a constexpr object needs its complete type.
inline constexpr OdGeVector2d OdGeVector2d::kIdentity{0, 0};
inline constexpr OdGeVector2d OdGeVector2d::kXAxis{1, 0};
inline constexpr OdGeVector2d OdGeVector2d::kYAxis{0, 1};

using OdGeVector2dArray = OdArray<OdGeVector2d>;
