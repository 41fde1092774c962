#pragma once

#include "sdk/geometry/OdGePoint3d.h"

#include <algorithm>

/// A box along the axes. It starts invalid, with its minimum above its maximum, and grows by what is added.
class OdGeExtents3d {
public:
    static constexpr double kInvalidBound = 1e20;

    OdGeExtents3d() = default;
    OdGeExtents3d(const OdGePoint3d& min, const OdGePoint3d& max) : m_min(min), m_max(max) {}
    void set(const OdGePoint3d& min, const OdGePoint3d& max) { *this = {min, max}; }

    const OdGePoint3d& minPoint() const { return m_min; }
    const OdGePoint3d& maxPoint() const { return m_max; }
    OdGePoint3d center() const { return m_min.midpointTo(m_max); }
    OdGeVector3d diagonal() const { return m_max - m_min; }
    bool isValidExtents() const { return m_min.x <= m_max.x && m_min.y <= m_max.y && m_min.z <= m_max.z; }
    bool operator==(const OdGeExtents3d&) const = default;

    OdGeExtents3d& addPoint(const OdGePoint3d& point)
    {
        m_min = {std::min(m_min.x, point.x), std::min(m_min.y, point.y), std::min(m_min.z, point.z)};
        m_max = {std::max(m_max.x, point.x), std::max(m_max.y, point.y), std::max(m_max.z, point.z)};
        return *this;
    }
    OdGeExtents3d& addExt(const OdGeExtents3d& other)
    {
        return other.isValidExtents() ? addPoint(other.m_min).addPoint(other.m_max) : *this;
    }
    /// Grows by the space that the box sweeps when moved.
    void expandBy(const OdGeVector3d& step);
    /// Becomes the box round the transformed corners.
    void transformBy(const OdGeMatrix3d& matrix);

    bool contains(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const;
    bool contains(const OdGeExtents3d& other, const OdGeTol& tol = OdGeContext::gTol) const;
    bool isDisjoint(const OdGeExtents3d& other, const OdGeTol& tol = OdGeContext::gTol) const;
    OdGe::IntersectionStatus intersectWith(const OdGeExtents3d& other, OdGeExtents3d* common = nullptr) const;

private:
    OdGePoint3d m_min{kInvalidBound, kInvalidBound, kInvalidBound};
    OdGePoint3d m_max{-kInvalidBound, -kInvalidBound, -kInvalidBound};
};
