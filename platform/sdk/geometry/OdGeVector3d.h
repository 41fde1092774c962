#pragma once

#include "sdk/geometry/OdGe.h"
#include "sdk/geometry/OdGeVector2d.h"

class OdGePlane;
struct OdGeMatrix3d;

/// A direction and a length in space.
struct OdGeVector3d {
    double x = 0;
    double y = 0;
    double z = 0;

    static const OdGeVector3d kIdentity; ///< The zero vector.
    static const OdGeVector3d kXAxis;
    static const OdGeVector3d kYAxis;
    static const OdGeVector3d kZAxis;

    constexpr OdGeVector3d() = default;
    constexpr OdGeVector3d(double x, double y, double z) : x(x), y(y), z(z) {}
    constexpr explicit OdGeVector3d(const OdGeVector2d& flat) : x(flat.x), y(flat.y) {}
    OdGeVector3d& set(double newX, double newY, double newZ) { return *this = {newX, newY, newZ}; }
    OdGeVector2d convert2d() const { return {x, y}; }
    double operator[](int axis) const { return axis == 0 ? x : axis == 1 ? y : z; }
    double& operator[](int axis) { return axis == 0 ? x : axis == 1 ? y : z; }

    bool operator==(const OdGeVector3d&) const = default;
    OdGeVector3d operator-() const { return {-x, -y, -z}; }
    OdGeVector3d operator+(const OdGeVector3d& other) const { return {x + other.x, y + other.y, z + other.z}; }
    OdGeVector3d operator-(const OdGeVector3d& other) const { return {x - other.x, y - other.y, z - other.z}; }
    OdGeVector3d operator*(double factor) const { return {x * factor, y * factor, z * factor}; }
    OdGeVector3d operator/(double divisor) const { return {x / divisor, y / divisor, z / divisor}; }
    friend OdGeVector3d operator*(double factor, const OdGeVector3d& vector) { return vector * factor; }
    OdGeVector3d& operator+=(const OdGeVector3d& other) { return *this = *this + other; }
    OdGeVector3d& operator-=(const OdGeVector3d& other) { return *this = *this - other; }
    OdGeVector3d& operator*=(double factor) { return *this = *this * factor; }
    OdGeVector3d& operator/=(double divisor) { return *this = *this / divisor; }

    double dotProduct(const OdGeVector3d& other) const { return x * other.x + y * other.y + z * other.z; }
    OdGeVector3d crossProduct(const OdGeVector3d& other) const
    {
        return {y * other.z - z * other.y, z * other.x - x * other.z, x * other.y - y * other.x};
    }
    double lengthSqrd() const { return dotProduct(*this); }
    double length() const { return std::sqrt(lengthSqrd()); }
    /// In [0, pi].
    double angleTo(const OdGeVector3d& other) const;
    /// In [0, 2 pi), counter-clockwise as seen from the tip of `reference`.
    double angleTo(const OdGeVector3d& other, const OdGeVector3d& reference) const;
    /// The angle of the projection from the plane's first axis, in [0, 2 pi).
    double angleOnPlane(const OdGePlane& plane) const;

    /// The unit vector; a vector of no length stays as it is.
    OdGeVector3d normal(const OdGeTol& tol = OdGeContext::gZeroTol) const
    {
        return isZeroLength(tol) ? *this : *this / length();
    }
    OdGeVector3d& normalize(const OdGeTol& tol = OdGeContext::gZeroTol) { return *this = normal(tol); }
    OdGeVector3d& normalize(const OdGeTol& tol, OdGe::ErrorCondition& status);
    /// A unit vector at right angles: the x axis of the plane with this normal, by the arbitrary-axis rule. For a
    /// vector in the xy plane that is a quarter turn to the left.
    OdGeVector3d perpVector() const;
    /// What is left without the part along `planeNormal`.
    OdGeVector3d orthoProject(const OdGeVector3d& planeNormal) const;
    OdGeVector3d& rotateBy(double angle, const OdGeVector3d& axis);
    OdGeVector3d& transformBy(const OdGeMatrix3d& matrix);

    bool isFinite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }
    bool isZeroLength(const OdGeTol& tol = OdGeContext::gTol) const { return length() <= tol.equalVector(); }
    bool isEqualTo(const OdGeVector3d& other, const OdGeTol& tol = OdGeContext::gTol) const
    {
        return (*this - other).isZeroLength(tol);
    }
    /// A vector of no length is parallel, codirectional and perpendicular to nothing.
    bool isParallelTo(const OdGeVector3d& other, const OdGeTol& tol = OdGeContext::gTol) const;
    bool isCodirectionalTo(const OdGeVector3d& other, const OdGeTol& tol = OdGeContext::gTol) const;
    bool isPerpendicularTo(const OdGeVector3d& other, const OdGeTol& tol = OdGeContext::gTol) const;
};

inline constexpr OdGeVector3d OdGeVector3d::kIdentity{0, 0, 0};
inline constexpr OdGeVector3d OdGeVector3d::kXAxis{1, 0, 0};
inline constexpr OdGeVector3d OdGeVector3d::kYAxis{0, 1, 0};
inline constexpr OdGeVector3d OdGeVector3d::kZAxis{0, 0, 1};

using OdGeVector3dArray = OdArray<OdGeVector3d>;
