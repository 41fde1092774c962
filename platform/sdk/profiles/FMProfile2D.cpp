/*
 * Answers questions about a region by combining the answers of its contours. Area and the removal
 * of holes rely on the sign of each contour's area, while containment counts parity alone and so
 * does not depend on direction.
 */
#include "sdk/profiles/FMProfile2D.h"

namespace FacetModeler {

bool Profile2D::isValidRegion(const OdGeTol& tol) const
{
    if (m_contours.empty())
        return false;
    // An area is a length squared, so the length tolerance is squared to match: 1e-10 gives 1e-20.
    const double smallest = tol.equalPoint() * tol.equalPoint();
    return std::all_of(m_contours.begin(), m_contours.end(), [&](const Contour2D& contour) {
        return contour.isClosed() && contour.numSegments() >= 2 && std::abs(contour.signedArea()) > smallest;
    });
}

void Profile2D::getWithoutHoles(Profile2D& result) const
{
    // The result must be another profile, because it is emptied before the contours here are read.
    result.clear();
    for (const Contour2D& contour : m_contours)
        if (contour.signedArea() > 0)
            result.push_back(contour);
}

bool Profile2D::contains(const OdGePoint2d& point, bool* onBorder, const OdGeTol& tol) const
{
    bool inside = false;
    for (const Contour2D& contour : m_contours) {
        bool border = false;
        const bool within = contour.contains(point, &border, tol);
        if (border) {
            if (onBorder)
                *onBorder = true;
            return true;
        }
        // A point in a hole flips twice and ends outside; on an island within that hole it flips a
        // third time.
        inside ^= within;
    }
    if (onBorder)
        *onBorder = false;
    return inside;
}

Result Profile2D::getSingleContour(Contour2D& result, const OdGeTol& /*tol*/) const
{
    if (m_contours.size() != 1)
        return erFail;
    result = m_contours.front();
    return erOk;
}

Result Profile2D::getGeomExtens(OdGeExtents2d& extents) const
{
    extents = {};
    for (const Contour2D& contour : m_contours) {
        OdGeExtents2d box;
        if (contour.getGeomExtens(box) == erOk)
            extents.addExt(box);
    }
    return extents.isValidExtents() ? erOk : erEmpty;
}

double Profile2D::signedArea() const
{
    double area = 0;
    for (const Contour2D& contour : m_contours)
        area += contour.signedArea();
    // A 4 by 4 outer square (16) with a clockwise 1 by 1 hole (-1) gives 15.
    return area;
}

} // namespace FacetModeler
