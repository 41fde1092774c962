/*
 * Keeps a rectangle as two corners and leaves growing, containment and overlap to OdGeExtents3d.
 * Each such call lifts the rectangle with box(), runs the 3D method and, where the result is a
 * box, drops z again. The rules on tolerance and invalid boxes are therefore those of the 3D
 * class.
 */
#pragma once

#include "sdk/geometry/OdGeExtents3d.h"

/// A rectangle along the axes. It starts invalid, with its minimum above its maximum, and grows by what is added.
class OdGeExtents2d {
public:
    OdGeExtents2d() = default;
    OdGeExtents2d(const OdGePoint2d& min, const OdGePoint2d& max) : m_min(min), m_max(max) {}
    /// The box as seen from above.
    explicit OdGeExtents2d(const OdGeExtents3d& box)
        : OdGeExtents2d(box.minPoint().convert2d(), box.maxPoint().convert2d())
    {}
    // The corners are stored as given, not sorted, so a minimum above its maximum makes the
    // rectangle invalid.
    void set(const OdGePoint2d& min, const OdGePoint2d& max) { *this = {min, max}; }

    const OdGePoint2d& minPoint() const { return m_min; }
    const OdGePoint2d& maxPoint() const { return m_max; }
    OdGePoint2d center() const { return m_min.midpointTo(m_max); }
    OdGeVector2d diagonal() const { return m_max - m_min; }
    bool isValidExtents() const { return m_min.x <= m_max.x && m_min.y <= m_max.y; }
    bool operator==(const OdGeExtents2d&) const = default;

    OdGeExtents2d& addPoint(const OdGePoint2d& point)
    {
        return *this = OdGeExtents2d(box().addPoint(OdGePoint3d(point)));
    }
    OdGeExtents2d& addExt(const OdGeExtents2d& other) { return *this = OdGeExtents2d(box().addExt(other.box())); }

    bool contains(const OdGePoint2d& point, const OdGeTol& tol = OdGeContext::gTol) const
    {
        return box().contains(OdGePoint3d(point), tol);
    }
    bool contains(const OdGeExtents2d& other, const OdGeTol& tol = OdGeContext::gTol) const
    {
        return box().contains(other.box(), tol);
    }
    bool isDisjoint(const OdGeExtents2d& other, const OdGeTol& tol = OdGeContext::gTol) const
    {
        return box().isDisjoint(other.box(), tol);
    }
    OdGe::IntersectionStatus intersectWith(const OdGeExtents2d& other, OdGeExtents2d* common = nullptr) const
    {
        OdGeExtents3d overlap;
        const auto status = box().intersectWith(other.box(), &overlap);
        // The overlap stays invalid unless the two rectangles meet, so in that case the caller's
        // rectangle is left as it was.
        if (common && overlap.isValidExtents())
            *common = OdGeExtents2d(overlap);
        return status;
    }

private:
    // Both corners are lifted the same way and the box is flat, so x and y alone decide whether it
    // is valid.
    OdGeExtents3d box() const { return {OdGePoint3d(m_min), OdGePoint3d(m_max)}; }

    // With the minimum at 1e20 and the maximum at -1e20, the first point added replaces both:
    // adding (3, 5) to a new rectangle makes each corner (3, 5).
    OdGePoint2d m_min{OdGeExtents3d::kInvalidBound, OdGeExtents3d::kInvalidBound};
    OdGePoint2d m_max{-OdGeExtents3d::kInvalidBound, -OdGeExtents3d::kInvalidBound};
};
