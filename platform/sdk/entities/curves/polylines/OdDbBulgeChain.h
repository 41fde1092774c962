#pragma once

#include "sdk/geometry/OdGeCurve3d.h"
#include "sdk/graphics/OdGiGeometry.h"

/// The shape of a polyline in its own plane, as a value. Its parameter is the segment's index plus a fraction.
class OdDbBulgeChain {
public:
    using Vertex = OdGiPolyline::Vertex;
    using Vertices = OdArray<Vertex>;

    OdDbBulgeChain(Vertices vertices, bool closed) : m_vertices(std::move(vertices)), m_closed(closed) {}

    const Vertices& vertices() const { return m_vertices; }
    bool isClosed() const { return m_closed; }
    bool hasBulges() const;
    bool hasWidth() const;

    int numSegments() const { return m_vertices.size() < 2 ? 0 : m_vertices.size() - (m_closed ? 0 : 1); }
    const OdGePoint2d& endOf(int segment) const { return m_vertices[(segment + 1) % m_vertices.size()].point; }
    /// A line segment or an arc in the xy plane.
    OdGeCurve3dPtr segment(int index) const;
    /// Positive when the chain, closed if need be, runs counter-clockwise.
    double signedArea() const;

    OdDbBulgeChain reversed() const;
    /// The open chain between two parameters, the first one smaller.
    OdDbBulgeChain between(double from, double to) const;
    /// With its end moved along the last segment, prolonged or cut. Nothing when that segment would vanish.
    std::optional<OdDbBulgeChain> extendedTo(const OdGePoint2d& point) const;
    /// The parallels to the right, or to the left for a negative distance. Corners stay sharp, and whatever would come
    /// nearer to the chain than the distance is left out.
    std::vector<OdDbBulgeChain> offset(double distance) const;

private:
    Vertices m_vertices;
    bool m_closed;
};
