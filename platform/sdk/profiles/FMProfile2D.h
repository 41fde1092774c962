#pragma once

#include "sdk/profiles/FMContour2D.h"

namespace FacetModeler {

/// A region given by its contours: an outer contour counter-clockwise, its holes clockwise. A point is inside when it
/// is inside an odd number of contours.
class Profile2D {
public:
    using iterator = std::vector<Contour2D>::iterator;
    using const_iterator = std::vector<Contour2D>::const_iterator;

    Profile2D() = default;

    bool empty() const { return m_contours.empty(); }
    unsigned size() const { return static_cast<unsigned>(m_contours.size()); }
    Contour2D& operator[](unsigned index) { return m_contours.at(index); }
    const Contour2D& operator[](unsigned index) const { return m_contours.at(index); }
    iterator begin() { return m_contours.begin(); }
    iterator end() { return m_contours.end(); }
    const_iterator begin() const { return m_contours.begin(); }
    const_iterator end() const { return m_contours.end(); }
    template <class Iterator>
    void insert(const_iterator where, Iterator first, Iterator last)
    {
        m_contours.insert(where, first, last);
    }
    void push_back(const Contour2D& contour) { m_contours.push_back(contour); }
    void clear() { m_contours.clear(); }

    /// Not empty, and every contour closed and enclosing some area.
    bool isValidRegion(const OdGeTol& tol = FMGeGbl::gTol) const;
    /// The counter-clockwise contours.
    void getWithoutHoles(Profile2D& result) const;
    bool contains(const OdGePoint2d& point, bool* onBorder = nullptr, const OdGeTol& tol = FMGeGbl::gTol) const;
    /// erOk when the profile is one contour, which is then given; erFail when it has holes or several parts.
    Result getSingleContour(Contour2D& result, const OdGeTol& tol = FMGeGbl::gTol) const;
    Result getGeomExtens(OdGeExtents2d& extents) const;
    double signedArea() const;

private:
    std::vector<Contour2D> m_contours;
};

} // namespace FacetModeler
