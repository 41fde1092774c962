#pragma once

#include "sdk/entities/curves/polylines/OdDbPolyline.h"
#include "sdk/geometry/OdGeLineSeg2d.h"
#include "sdk/geometry/OdGePlane.h"

#include <list>

namespace LuLines {
struct Corner;
}

/// The vertices of a lightweight or 2D polyline, in its plane system, to be edited apart from the drawing.
/// The polyline changes only in `commit`, which takes one pass however many edits there were.
class CLuWorkingPolyline {
public:
    struct Vertex : OdDbPlanarPolyline::Vertex {
        static constexpr int kNew = -1;
        /// Its index in the polyline.
        int origin = kNew;
    };
    using Vertices = std::list<Vertex>;
    /// A vertex, and the segment that starts at it.
    using Place = Vertices::iterator;

    /// Throws OdError_NotThatKindOfClass for any other curve.
    explicit CLuWorkingPolyline(OdDbCurvePtr polyline);

    OdDbPlanarPolyline* entity() const { return m_polyline; }
    const OdGePlane& plane() const { return m_plane; }
    bool isClosed() const { return m_polyline->isClosed(); }
    Vertices& vertices() { return m_vertices; }
    int numVertices() const { return static_cast<int>(m_vertices.size()); }
    int numSegments() const { return numVertices() < 2 ? 0 : numVertices() - (isClosed() ? 0 : 1); }

    Place at(int index) { return std::next(m_vertices.begin(), index); }
    /// These two go round from one end to the other, also on an open polyline.
    Place after(Place place);
    Place before(Place place);

    /// kPoint at the last vertex of an open polyline.
    OdDbPolyline::SegType kind(Place segment);
    bool isLine(Place segment) { return kind(segment) == OdDbPolyline::kLine; }
    OdGeLineSeg2d chord(Place segment) { return {segment->point, after(segment)->point}; }

    /// The parameter of the unedited polyline nearest to a world point.
    double paramAt(const OdGePoint3d& point) const;
    /// The segment there; at a vertex, the one that starts at it.
    int indexAt(const OdGePoint3d& point) const;

    /// Leads one straight segment into a later one by a corner, which replaces the segment between them, if any.
    void putCorner(Place incoming, Place outgoing, const LuLines::Corner& corner);

    /// Does nothing if the vertices are as they were. The vertex objects of a 2D polyline keep their identity.
    void commit();

private:
    bool isChanged() const;

    OdSmartPtr<OdDbPlanarPolyline> m_polyline;
    OdGePlane m_plane;
    OdDbPlanarPolyline::Vertices m_original;
    Vertices m_vertices;
};
