/*
 * Receives the polylines and arcs that a drawable emits, carries them into plane coordinates
 * through toPlane, and hands them to processGeometry as a single segment or as a contour. Arcs
 * that are not circular or not parallel to the plane go to the base class instead, to be broken up
 * there.
 */
#include "sdk/profiles/AECGeHarvesterOverall.h"

namespace AECGe {

using namespace FacetModeler;

HarvesterOverall::HarvesterOverall(OdDbDatabase* database, const OdGeMatrix3d& plane)
    : OdGiBaseVectorizer(database), m_planeToWorld(plane), m_worldToPlane(plane.inverse())
{}

void HarvesterOverall::setDeviation(const std::array<double, 5>& deviations)
{
    m_deviations = deviations;
    OdGiBaseVectorizer::setDeviation(deviations[0]);
}

std::optional<OdGePoint2d> HarvesterOverall::toPlane(const OdGePoint3d& point) const
{
    const OdGePoint3d inPlane = m_worldToPlane * point;
    if (!m_projectOnPlane && std::abs(inPlane.z) > m_tol.equalPoint())
        return std::nullopt;
    return inPlane.convert2d();
}

void HarvesterOverall::polylineProc(Points points, OdGsMarker)
{
    Contour2D chain;
    for (const OdGePoint3d& point : points) {
        const auto flat = toPlane(point);
        // With projection switched off, one point off the plane drops the whole polyline, not just
        // that point.
        if (!flat)
            return;
        // Skipping repeated points avoids segments without length. A line upright on the plane
        // shrinks to one point here and is dropped below.
        if (chain.isEmpty() || !chain.getPointAt(chain.numVerts() - 1).isEqualTo(*flat, m_tol))
            chain.appendVertex(*flat);
    }
    if (chain.numVerts() < 2)
        return;
    if (chain.numVerts() == 2) {
        Segment2D segment(chain.getPointAt(0), chain.getPointAt(1));
        processGeometry(segment);
        return;
    }
    if (chain.getPointAt(0).isEqualTo(chain.getPointAt(chain.numVerts() - 1), m_tol)) {
        chain.deleteCoincident(m_tol);
        chain.setClosed(true);
    }
    processGeometry(chain);
}

void HarvesterOverall::arcProc(const OdGiArc& arc)
{
    const OdGeVector3d u = m_worldToPlane * arc.u;
    const OdGeVector3d v = m_worldToPlane * arc.v;
    const double radius = u.length();
    const bool flat = std::abs(u.z) <= m_tol.equalVector() * radius && std::abs(v.z) <= m_tol.equalVector() * radius;
    // A true circle needs axes of equal length at right angles to each other.
    const bool circular = radius > m_tol.equalPoint() && std::abs(v.length() - radius) <= m_tol.equalPoint() &&
                          std::abs(u.dotProduct(v)) <= m_tol.equalVector() * radius * radius;
    const auto center = toPlane(arc.center);
    if (!flat || !circular || !center) {
        OdGiGeometrySimplifier::arcProc(arc);
        return;
    }
    // Seen from above the plane, an arc whose v lies clockwise from u runs clockwise.
    const double turn = u.convert2d().crossProduct(v.convert2d()) > 0 ? 1 : -1;
    // The small allowance keeps rounding from adding a piece. A full circle gives 2 pieces of half
    // a turn with bulge tan(pi/4) = 1; a sweep of 1.5 pi gives 2 pieces of 0.75 pi.
    const int halves = std::max(1, static_cast<int>(std::ceil(arc.sweep / kPi - 1e-12)));
    const double step = arc.sweep / halves;
    const double bulge = std::tan(step / 4) * turn;
    auto pointAt = [&](double angle) { return *toPlane(arc.pointAt(angle)); };
    Contour2D contour(arc.isClosed());
    for (int half = 0; half < halves; ++half)
        contour.appendVertex(pointAt(arc.start + half * step), bulge);
    // A closed contour returns to its first vertex by itself.
    if (!arc.isClosed())
        contour.appendVertex(pointAt(arc.start + arc.sweep));
    if (contour.numSegments() == 1) {
        Segment2D segment = contour.segmentAt(0);
        processGeometry(segment);
        return;
    }
    processGeometry(contour);
}

} // namespace AECGe
