#pragma once

#include "sdk/geometry/OdGeExtents3d.h"

#include <array>
#include <cmath>
#include <limits>

/// An entry's box in single precision, each side rounded outward so that it holds the box it was made from: what it
/// settles (what a view may show, a window encloses or a search finds) stays settled the same, in half the room.
/// Whether it kept every side exactly is told too, for those who need the exact box back.
class CLuSceneBox {
public:
    CLuSceneBox() = default;
    explicit CLuSceneBox(const OdGeExtents3d& box)
    {
        if (!box.isValidExtents())
            return;
        const OdGePoint3d& min = box.minPoint();
        const OdGePoint3d& max = box.maxPoint();
        m_min = {below(min.x), below(min.y), below(min.z)};
        m_max = {above(max.x), above(max.y), above(max.z)};
    }

    bool isValidExtents() const { return m_min[0] <= m_max[0] && m_min[1] <= m_max[1] && m_min[2] <= m_max[2]; }
    /// As a box of doubles; an invalid one is the default.
    OdGeExtents3d extents() const
    {
        if (!isValidExtents())
            return {};
        return {{m_min[0], m_min[1], m_min[2]}, {m_max[0], m_max[1], m_max[2]}};
    }
    /// Whether it lies on a side of `other`, a box that holds it, across (in x or y) or in depth (z).
    bool touchesSideAcross(const OdGeExtents3d& other) const
    {
        return m_min[0] == other.minPoint().x || m_min[1] == other.minPoint().y || m_max[0] == other.maxPoint().x ||
               m_max[1] == other.maxPoint().y;
    }
    bool touchesSideInDepth(const OdGeExtents3d& other) const
    {
        return m_min[2] == other.minPoint().z || m_max[2] == other.maxPoint().z;
    }
    /// Whether the sides across, or in depth, are those of `box`: most are, such as the level 0 of a flat drawing.
    static bool isExactAcross(const OdGeExtents3d& box) { return isExact(box, 0, 2); }
    static bool isExactInDepth(const OdGeExtents3d& box) { return isExact(box, 2, 3); }

private:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    static constexpr float kLargest = std::numeric_limits<float>::max();

    static bool isExact(const OdGeExtents3d& box, int fromAxis, int toAxis)
    {
        if (!box.isValidExtents())
            return true;
        const OdGeExtents3d kept = CLuSceneBox(box).extents();
        for (int axis = fromAxis; axis < toAxis; ++axis) {
            if (kept.minPoint()[axis] != box.minPoint()[axis] || kept.maxPoint()[axis] != box.maxPoint()[axis])
                return false;
        }
        return true;
    }
    static float below(double value)
    {
        if (value > kLargest)
            return kLargest;
        if (!(value >= -kLargest))
            return -kInfinity;
        const auto rounded = static_cast<float>(value);
        return rounded > value ? std::nextafter(rounded, -kInfinity) : rounded;
    }
    static float above(double value)
    {
        if (value < -kLargest)
            return -kLargest;
        if (!(value <= kLargest))
            return kInfinity;
        const auto rounded = static_cast<float>(value);
        return rounded < value ? std::nextafter(rounded, kInfinity) : rounded;
    }

    std::array<float, 3> m_min{kInfinity, kInfinity, kInfinity};
    std::array<float, 3> m_max{-kInfinity, -kInfinity, -kInfinity};
};
