#pragma once

#include "sdk/profiles/FMProfile2D.h"

#include <functional>
#include <memory>

class OdGiSpatialIndex;

/// Geometry for architecture-style boundary work on top of the flat profiles.
namespace AECGe {

/// Finds the region around a point among lines and arcs that were given to it in any order and of any quality:
/// crossing, overshooting, meeting at T-junctions or tangentially, lying on each other, or a little apart.
///
/// It keeps the pieces in a spatial index and, when asked, traces outward from the point along the pieces that it
/// meets, cutting only those where they cross their neighbours; the rest of the drawing is not looked at. Arcs stay
/// arcs, and every piece of the result carries the metadata of the piece it was cut from. It may be asked again after
/// more pieces were added. One thread at a time.
class Profile2DBoundary {
public:
    explicit Profile2DBoundary(const OdGeTol& tol = FacetModeler::FMGeGbl::gTol);
    ~Profile2DBoundary();
    Profile2DBoundary(const Profile2DBoundary&) = delete;
    Profile2DBoundary& operator=(const Profile2DBoundary&) = delete;

    /// Points closer than the point tolerance are one point.
    void setTol(const OdGeTol& tol) { m_tol = tol; }
    const OdGeTol& tol() const { return m_tol; }

    /// A piece shorter than the tolerance is dropped.
    void addGeometry(const FacetModeler::Segment2D& segment);
    /// Each segment of it; an open contour has no closing segment.
    void addGeometry(const FacetModeler::Contour2D& contour);
    void addGeometry(const FacetModeler::Profile2D& profile);
    unsigned numSegments() const { return static_cast<unsigned>(m_segments.size()); }

    /// The region around the point: its outer contour, counter-clockwise, and unless `ignoreIslands`, one clockwise
    /// contour round each island in it. Ends of pieces that lie loose within `gapTolerance` of another piece are
    /// joined to it. erOpenArea when the point is not enclosed. The two flags are kept for callers and not read.
    FacetModeler::Result getBoundary(const OdGePoint2d& point, double gapTolerance, bool ignoreIslands,
                                     FacetModeler::Profile2D& result, bool = true, bool = false) const;
    /// The same, giving erCancelled soon after the callback, which may be empty, answers true.
    FacetModeler::Result getBoundaryAbortable(const OdGePoint2d& point, double gapTolerance, bool ignoreIslands,
                                              FacetModeler::Profile2D& result, bool, bool,
                                              std::function<bool()> isCancelled) const;
    /// The outline round all that touches the leftmost piece, counter-clockwise; erOpenArea when it encloses nothing.
    FacetModeler::Result getOuterBoundary(FacetModeler::Profile2D& result) const;

private:
    class Search;

    OdGeTol m_tol;
    std::vector<FacetModeler::Segment2D> m_segments;
    /// Of the segments, which the index finds by them.
    std::vector<OdGeExtents2d> m_boxes;
    std::unique_ptr<OdGiSpatialIndex> m_index;
    OdGeExtents2d m_extents;
};

} // namespace AECGe
