/*
 * Grows, transforms and compares boxes along the axes. Containment and disjointness both rest on
 * isBelow, which compares two corners on all three axes at once. An invalid box is not moved or
 * transformed, and it gives no overlap.
 */
#include "sdk/geometry/OdGeExtents3d.h"

#include "sdk/geometry/OdGeMatrix3d.h"

namespace {

// True when no coordinate of low exceeds that of high by more than the point tolerance.
bool isBelow(const OdGePoint3d& low, const OdGePoint3d& high, const OdGeTol& tol)
{
    const OdGeVector3d excess = low - high;
    return std::max({excess.x, excess.y, excess.z}) <= tol.equalPoint();
}

} // namespace

void OdGeExtents3d::expandBy(const OdGeVector3d& step)
{
    if (isValidExtents())
        addExt({m_min + step, m_max + step});
}

void OdGeExtents3d::transformBy(const OdGeMatrix3d& matrix)
{
    // Without this check, the corners of an empty box would be added as real points and make it
    // valid.
    if (!isValidExtents())
        return;
    // All eight corners are needed, since a rotation can make any of them an extreme. The result
    // may be larger than the box round the turned contents.
    OdGeExtents3d image;
    for (double x : {m_min.x, m_max.x}) {
        for (double y : {m_min.y, m_max.y}) {
            for (double z : {m_min.z, m_max.z})
                image.addPoint(matrix * OdGePoint3d(x, y, z));
        }
    }
    *this = image;
}

bool OdGeExtents3d::contains(const OdGePoint3d& point, const OdGeTol& tol) const
{
    return isBelow(m_min, point, tol) && isBelow(point, m_max, tol);
}

bool OdGeExtents3d::contains(const OdGeExtents3d& other, const OdGeTol& tol) const
{
    return contains(other.m_min, tol) && contains(other.m_max, tol);
}

bool OdGeExtents3d::isDisjoint(const OdGeExtents3d& other, const OdGeTol& tol) const
{
    return !isBelow(m_min, other.m_max, tol) || !isBelow(other.m_min, m_max, tol);
}

OdGe::IntersectionStatus OdGeExtents3d::intersectWith(const OdGeExtents3d& other, OdGeExtents3d* common) const
{
    constexpr OdGeTol kExact(0);
    if (!isValidExtents() || !other.isValidExtents())
        return OdGe::kIntersectUnknown;
    if (isDisjoint(other, kExact))
        return OdGe::kIntersectNot;

    OdGeExtents3d overlap;
    for (int axis = 0; axis < 3; ++axis) {
        overlap.m_min[axis] = std::max(m_min[axis], other.m_min[axis]);
        overlap.m_max[axis] = std::min(m_max[axis], other.m_max[axis]);
    }
    // Equal boxes report kIntersectOpIn, because that test comes first. Boxes that only touch give
    // a flat overlap, which still counts as meeting.
    const auto status = overlap == other   ? OdGe::kIntersectOpIn
                        : overlap == *this ? OdGe::kIntersectOpOut
                                           : OdGe::kIntersectOk;
    if (common)
        *common = overlap;
    return status;
}
