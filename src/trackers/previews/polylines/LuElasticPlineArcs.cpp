// The previews of an arc from a tangent, an included angle, a radius or three points.

#include "trackers/previews/polylines/LuElasticPlineAngleCenterTracker.h"
#include "trackers/previews/polylines/LuElasticPlineAngleRadiusTracker.h"
#include "trackers/previews/polylines/LuElasticPlineAngleTracker.h"
#include "trackers/previews/polylines/LuElasticPlineArcBuldgeTracker.h"
#include "trackers/previews/polylines/LuElasticPlineArcRadiusTracker.h"
#include "trackers/previews/polylines/LuElasticPlineArcTracker.h"
#include "trackers/previews/polylines/LuPlineSegment.h"

// The tangent only drops its z, being in plane coordinates already, while the start comes in world
// coordinates and has to go through toVertex. Mixing the two up shows only when the working plane
// differs from the world's.
CLuElasticPlineArcTracker::CLuElasticPlineArcTracker(CLuEdInputTracker* parent, CLuDocument* document,
                                                     const CLuPlineSource& source, const OdGeVector3d& tangent,
                                                     const OdGePoint3d& start)
    : CLuElasticPlineTracker(parent, document, source), m_tangent(tangent.convert2d()), m_start(toVertex(start))
{
    addMovingVertex();
    // Until the first cursor arrives, the moving end lies on the start and the segment has no
    // length.
    setEnd(m_start);
}

void CLuElasticPlineArcTracker::setValue(const OdGePoint3d& cursor)
{
    const OdGePoint2d end = toVertex(cursor);
    setSegment(continuesStraightTo(cursor) ? LuPlineSegment{end} : LuPlineSegment::tangentTo(m_start, m_tangent, end));
    passToParent(cursor);
}

// Tells whether the segment before the moving one is straight and the cursor lies on its line, in
// which case setValue draws a line instead of working out a tangent arc. Points are compared in
// world coordinates, as the cursor is.
bool CLuElasticPlineArcTracker::continuesStraightTo(const OdGePoint3d& cursor) const
{
    if (!hasMovingVertex() || polyline()->numVerts() < 3)
        return false;
    // The last vertex is the moving one, so the last fixed segment starts two before it: with four
    // vertices, 0 to 3, it runs from 1 to 2. Fewer than three vertices leave no such segment.
    const int previous = polyline()->numVerts() - 3;
    OdGePoint3d from;
    OdGePoint3d to;
    polyline()->getPointAt(previous, from);
    polyline()->getPointAt(previous + 1, to);
    // Parallel includes the opposite direction, so a cursor on the line behind the last fixed
    // vertex gives a line too.
    return std::abs(polyline()->getBulgeAt(previous)) < OdGeContext::gTol.equalPoint() &&
           (to - cursor).isParallelTo(to - from);
}

CLuElasticPlineAngleTracker::CLuElasticPlineAngleTracker(CLuEdInputTracker* parent, CLuDocument* document,
                                                         const CLuPlineSource& source, double includedAngle)
    : CLuElasticPlineTracker(parent, document, source)
{
    addMovingVertex();
    // Set once is enough: a bulge is the tangent of a quarter of the included angle, 1 for a half
    // circle, and does not depend on the chord. setValue therefore moves only the end.
    setIncludedAngle(includedAngle);
}

void CLuElasticPlineAngleTracker::setValue(const OdGePoint3d& cursor)
{
    setEnd(toVertex(cursor));
    passToParent(cursor);
}

CLuElasticPlineAngleCenterTracker::CLuElasticPlineAngleCenterTracker(CLuEdInputTracker* parent, CLuDocument* document,
                                                                     const CLuPlineSource& source, double includedAngle,
                                                                     const OdGePoint3d& start)
    : CLuElasticPlineTracker(parent, document, source), m_start(start.convert2d()), m_includedAngle(includedAngle)
{
    addMovingVertex();
    setIncludedAngle(includedAngle);
}

void CLuElasticPlineAngleCenterTracker::setValue(const OdGePoint3d& cursor)
{
    // The cursor is the centre here, so the end has to be worked out anew each time: from start
    // (0,0) about (1,0), 180 degrees end at (2,0).
    setSegment(LuPlineSegment::aroundCenter(m_start, toVertex(cursor), m_includedAngle));
    passToParent(cursor);
}

CLuElasticPlineAngleRadiusTracker::CLuElasticPlineAngleRadiusTracker(CLuEdInputTracker* parent, CLuDocument* document,
                                                                     const CLuPlineSource& source, double includedAngle,
                                                                     const OdGePoint3d& start, double chordLength)
    : CLuElasticPlineTracker(parent, document, source), m_start(toVertex(start)), m_chordLength(chordLength)
{
    addMovingVertex();
    setIncludedAngle(includedAngle);
}

void CLuElasticPlineAngleRadiusTracker::setValue(const OdGePoint3d& cursor)
{
    // Only the cursor's direction counts. From (1,1) with the cursor at (4,5) and a chord of 10,
    // the end is (7,9). A cursor on the start gives no direction, and the end stays where it was.
    if (const OdGeVector2d direction = toVertex(cursor) - m_start; !direction.isZeroLength())
        setEnd(m_start + direction.normal() * m_chordLength);
    passToParent(cursor);
}

CLuElasticPlineArcRadiusTracker::CLuElasticPlineArcRadiusTracker(CLuEdInputTracker* parent, CLuDocument* document,
                                                                 const CLuPlineSource& source, double radius,
                                                                 const OdGePoint3d& start)
    : CLuElasticPlineTracker(parent, document, source), m_start(start.convert2d()), m_radius(radius)
{
    addMovingVertex(MovingVertex::FormerLast);
}

void CLuElasticPlineArcRadiusTracker::setValue(const OdGePoint3d& cursor)
{
    // A chord can be no longer than the diameter, so a radius of 5 reaches a cursor up to 10 from
    // the start.
    setSegment(LuPlineSegment::withRadius(m_start, m_radius, toVertex(cursor)));
    passToParent(cursor);
}

// Adds no moving vertex, unlike the other arcs here: the segment exists already, and only its
// bulge changes.
CLuElasticPlineArcBuldgeTracker::CLuElasticPlineArcBuldgeTracker(CLuEdInputTracker* parent, CLuDocument* document,
                                                                 const CLuPlineSource& source, int vertex,
                                                                 const OdGePoint3d& start, const OdGePoint3d& end)
    : CLuElasticPlineTracker(parent, document, source), m_vertex(vertex), m_start(start), m_end(end)
{}

void CLuElasticPlineArcBuldgeTracker::setValue(const OdGePoint3d& cursor)
{
    if (polyline() && m_vertex >= 0 && m_vertex < polyline()->numVerts()) {
        // A bulge takes its sign from the polyline's own normal, so the three world points are
        // brought into the polyline's plane and not the working plane. From (0,0) through (1,1) to
        // (2,0) is a clockwise half circle, bulge -1.
        const OdGePlane plane = polyline()->plane();
        if (const auto arc =
                LuPlineSegment::through(plane.paramOf(m_start), plane.paramOf(cursor), plane.paramOf(m_end)))
            polyline()->setBulgeAt(m_vertex, arc->bulge);
    }
    passToParent(cursor);
}
