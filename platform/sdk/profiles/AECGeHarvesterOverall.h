#pragma once

#include "sdk/graphics/OdGiBaseVectorizer.h"
#include "sdk/profiles/FMProfile2D.h"

#include <array>

/// Geometry for architecture-style boundary work on top of the flat profiles.
namespace AECGe {

/// A vectorizer that gathers what drawables emit as flat geometry in one plane, for finding boundaries.
///
/// Everything is taken into the plane's coordinates and its height dropped. Lines stay lines; circles and circular
/// arcs that lie parallel to the plane stay true arcs, as bulged segments of at most half a turn; ellipses, splines
/// and the rest arrive as chords within the deviation. A concrete class decides where the pieces go. Endless lines
/// are left to a subclass, which knows how far to draw them.
class HarvesterOverall : public OdGiBaseVectorizer {
public:
    /// The matrix takes plane coordinates to the world.
    HarvesterOverall(OdDbDatabase* database, const OdGeMatrix3d& plane);

    const OdGeMatrix3d& planeMatrix() const { return m_planeToWorld; }
    void setTol(const OdGeTol& tol) { m_tol = tol; }
    const OdGeTol& tol() const { return m_tol; }
    /// One for each of the five kinds of deviation; curves are flattened within the first.
    void setDeviation(const std::array<double, 5>& deviations);
    /// Whether geometry off the plane is laid onto it; without, it is left out.
    void setIsProjectOnUCS(bool project) { m_projectOnPlane = project; }

    virtual void processGeometry(FacetModeler::Segment2D& segment) const = 0;
    /// An open chain, or a closed loop when the drawable emitted one.
    virtual void processGeometry(FacetModeler::Contour2D& contour) const = 0;
    virtual void processGeometry(FacetModeler::Profile2D& profile) const = 0;

    void polylineProc(Points points, OdGsMarker firstMarker) override;
    void arcProc(const OdGiArc& arc) override;

protected:
    /// In plane coordinates, or none when it lies off the plane and may not be laid onto it.
    std::optional<OdGePoint2d> toPlane(const OdGePoint3d& point) const;

private:
    OdGeMatrix3d m_planeToWorld;
    OdGeMatrix3d m_worldToPlane;
    OdGeTol m_tol;
    std::array<double, 5> m_deviations{};
    bool m_projectOnPlane = true;
};

} // namespace AECGe
