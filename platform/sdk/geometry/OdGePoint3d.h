/*
 * Holds a position in space, with the same split between points and vectors as in the plane.
 * Distances and rotations are worked out on the vector between two points, and projection needs
 * the full plane type, so it is defined elsewhere.
 */
#pragma once

#include "sdk/geometry/OdGePoint2d.h"
#include "sdk/geometry/OdGeVector3d.h"

/// A position in space.
struct OdGePoint3d {
    double x = 0;
    double y = 0;
    double z = 0;

    static const OdGePoint3d kOrigin;

    constexpr OdGePoint3d() = default;
    constexpr OdGePoint3d(double x, double y, double z) : x(x), y(y), z(z) {}
    // Explicit, so that a plane point never turns into a space point unnoticed; z is the height at
    // which it is placed.
    constexpr explicit OdGePoint3d(const OdGePoint2d& flat, double z = 0) : x(flat.x), y(flat.y), z(z) {}
    OdGePoint3d& set(double newX, double newY, double newZ) { return *this = {newX, newY, newZ}; }
    OdGeVector3d asVector() const { return {x, y, z}; }
    // Drops z without projecting along anything else; OdGePlane::paramOf gives coordinates in a
    // tilted plane.
    OdGePoint2d convert2d() const { return {x, y}; }
    // Any index other than 0 or 1 gives z, with no range check.
    double operator[](int axis) const { return axis == 0 ? x : axis == 1 ? y : z; }
    double& operator[](int axis) { return axis == 0 ? x : axis == 1 ? y : z; }

    // Exact on each coordinate, so a point with a NaN differs even from itself.
    bool operator==(const OdGePoint3d&) const = default;
    OdGePoint3d operator+(const OdGeVector3d& step) const { return {x + step.x, y + step.y, z + step.z}; }
    OdGePoint3d operator-(const OdGeVector3d& step) const { return {x - step.x, y - step.y, z - step.z}; }
    OdGeVector3d operator-(const OdGePoint3d& other) const { return {x - other.x, y - other.y, z - other.z}; }
    OdGePoint3d operator*(double factor) const { return {x * factor, y * factor, z * factor}; }
    OdGePoint3d operator/(double divisor) const { return {x / divisor, y / divisor, z / divisor}; }
    OdGePoint3d& operator+=(const OdGeVector3d& step) { return *this = *this + step; }
    OdGePoint3d& operator-=(const OdGeVector3d& step) { return *this = *this - step; }

    double distanceTo(const OdGePoint3d& other) const { return (*this - other).length(); }
    // Adds before halving: (1,2,3) and (3,2,1) give (4,4,4) / 2 = (2,2,2).
    OdGePoint3d midpointTo(const OdGePoint3d& other) const { return (*this + other.asVector()) / 2; }
    bool isFinite() const { return asVector().isFinite(); }
    bool isEqualTo(const OdGePoint3d& other, const OdGeTol& tol = OdGeContext::gTol) const
    {
        return distanceTo(other) <= tol.equalPoint();
    }

    OdGePoint3d orthoProject(const OdGePlane& plane) const;
    /// Along a direction; straight onto the plane when that direction never reaches it.
    OdGePoint3d project(const OdGePlane& plane, const OdGeVector3d& direction) const;
    // The axis passes through center and need not be of unit length. An axis of no length turns
    // nothing.
    OdGePoint3d& rotateBy(double angle, const OdGeVector3d& axis, const OdGePoint3d& center = kOrigin)
    {
        return *this = center + (*this - center).rotateBy(angle, axis);
    }
    OdGePoint3d& transformBy(const OdGeMatrix3d& matrix);
};

inline constexpr OdGePoint3d OdGePoint3d::kOrigin{0, 0, 0};

using OdGePoint3dArray = OdArray<OdGePoint3d>;
