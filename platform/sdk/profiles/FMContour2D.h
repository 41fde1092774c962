#pragma once

#include "sdk/profiles/FMSegment2D.h"

#include <vector>

namespace FacetModeler {

/// A point where two contours meet; a parameter is the index of the segment plus the fraction along it.
struct Intersection {
    OdGePoint2d point;
    double param1 = 0;
    double param2 = 0;
};

/// A chain of vertices, each with the bulge and the metadata of the segment that starts at it. A closed contour has a
/// segment from its last vertex back to its first.
class Contour2D {
public:
    Contour2D() = default;
    explicit Contour2D(bool closed) : m_closed(closed) {}

    unsigned numVerts() const { return static_cast<unsigned>(m_vertices.size()); }
    unsigned numSegments() const;
    bool isEmpty() const { return m_vertices.empty(); }
    bool isClosed() const { return m_closed; }
    void setClosed(bool closed = true) { m_closed = closed; }
    void clear() { m_vertices.clear(); }

    void appendVertex(const OdGePoint2d& point, double bulge = 0, Metadata metadata = 0);
    /// Refused with erNotConnected when it does not start where the contour ends.
    Result appendSegment(const Segment2D& segment, const OdGeTol& tol = FMGeGbl::gTol);

    /// The index must be below `numVerts()`.
    const OdGePoint2d& getPointAt(unsigned vertex) const { return m_vertices.at(vertex).point; }
    double getBulgeAt(unsigned vertex) const { return m_vertices.at(vertex).bulge; }
    Metadata metadataAt(unsigned vertex) const { return m_vertices.at(vertex).metadata; }
    void setPointAt(unsigned vertex, const OdGePoint2d& point) { m_vertices.at(vertex).point = point; }
    void setBulgeAt(unsigned vertex, double bulge) { m_vertices.at(vertex).bulge = bulge; }
    /// Keeps the bits outside the mask; with a mask of -1 every vertex gets the value.
    void setAllMetadata(Metadata metadata, Metadata mask = -1);
    /// Any of the outputs may be null. The metadata goes to `metadata`; nothing is flagged, so `flags` gets 0.
    Result getVertexAt(unsigned vertex, OdGePoint2d* point, double* bulge = nullptr, long* metadata = nullptr,
                       unsigned* flags = nullptr) const;
    /// Segment i runs from vertex i to the next one and carries the metadata of vertex i.
    Result getSegmentAt(unsigned segment, Segment2D& result) const;
    Segment2D segmentAt(unsigned segment) const;

    Result getGeomExtens(OdGeExtents2d& extents) const;
    /// Positive when the contour turns counter-clockwise; arcs count with their true area.
    double signedArea() const;
    Contour2D& reverse();
    /// Removes vertices that lie on the one before, and a last one on the first of a closed contour.
    Contour2D& deleteCoincident(const OdGeTol& tol = FMGeGbl::gTol);

    /// How many times the contour winds round the point, counter-clockwise counting up; meaningless on the contour.
    int windingNumber(const OdGePoint2d& point) const;
    /// Inside a closed contour, the border included, which `onBorder` tells apart.
    bool contains(const OdGePoint2d& point, bool* onBorder = nullptr, const OdGeTol& tol = FMGeGbl::gTol) const;
    /// With the parameter of the nearest point on it.
    bool isOn(const OdGePoint2d& point, double* param = nullptr, const OdGeTol& tol = FMGeGbl::gTol) const;
    OdGePoint2d pointAt(double param) const;
    /// Gives the number of points found.
    int intersect(const Contour2D& other, std::vector<Intersection>& result, const OdGeTol& tol = FMGeGbl::gTol) const;
    /// Whether two segments meet elsewhere than where one follows the other.
    bool isSelfIntersecting(const OdGeTol& tol = FMGeGbl::gTol) const;

private:
    struct Vertex {
        OdGePoint2d point;
        double bulge = 0;
        Metadata metadata = 0;
    };

    std::vector<Vertex> m_vertices;
    bool m_closed = false;
};

} // namespace FacetModeler
