/*
 * Keeps a private lightweight copy of the source polyline and draws it together with the parent. A
 * derived tracker calls addMovingVertex once, which records the last point and appends the vertex
 * to be moved; its setValue then changes the end or the bulge through setEnd, setIncludedAngle or
 * setSegment. Those setters rely on the moving vertex being the last one of the copy. Without a
 * polyline or a vertex in it, the flag stays false and they do nothing.
 */
#include "trackers/previews/polylines/LuElasticPlineTracker.h"

#include "trackers/previews/polylines/LuPlineSegment.h"

namespace {

OdDbPolylinePtr lightweightCopyOf(OdDbEntity* entity)
{
    // A clone is edited, so the source entity keeps its own vertices while the preview changes.
    if (OdDbPolyline::cast(entity))
        return entity->clone();
    const OdDbPolylinePtr copy = OdDbPolyline::createObject();
    // A failed conversion gives null, which addMovingVertex checks for before it touches the copy.
    return copy->convertFrom(entity, false) == eOk ? copy : OdDbPolylinePtr();
}

} // namespace

CLuElasticPlineTracker::CLuElasticPlineTracker(CLuEdInputTracker* parent, CLuDocument*, const CLuPlineSource& source)
    : CLuChainedPreview(parent), m_polyline(lightweightCopyOf(source.entity)),
      m_worldToPlane(OdGeMatrix3d::worldToPlane(GetWorkingPlane().normal()))
{}

bool CLuElasticPlineTracker::subWorldDraw(OdGiWorldDraw* draw) const
{
    return drawWithParent(draw, {m_polyline.get()});
}

void CLuElasticPlineTracker::addMovingVertex(MovingVertex kind)
{
    if (!m_polyline || m_polyline->numVerts() == 0)
        return;
    const int last = m_polyline->numVerts() - 1;
    OdGePoint3d world;
    // The 3D overload yields world coordinates, so the point is taken into the plane; its z, the
    // height of the polyline, is kept for distance measurements.
    m_polyline->getPointAt(last, world);
    m_lastPoint = toPlane(world);
    double startWidth = 0;
    double endWidth = 0;
    m_polyline->getWidthsAt(last, startWidth, endWidth);

    if (kind == MovingVertex::Continuing) {
        OdGePoint2d stored;
        m_polyline->getPointAt(last, stored);
        m_polyline->addVertexAt(last + 1, stored, m_polyline->getBulgeAt(last), endWidth, endWidth);
    } else {
        // Inserting at the last index pushes the former last vertex up by one, with its own bulge
        // and widths, and leaves the straight copy in its old place. In both cases the moving
        // vertex ends up last.
        const int index = kind == MovingVertex::FormerLast ? last : last + 1;
        m_polyline->addVertexAt(index, m_lastPoint.convert2d(), 0, startWidth, endWidth);
    }
    m_hasMovingVertex = true;
}

void CLuElasticPlineTracker::setEnd(const OdGePoint2d& end)
{
    if (m_hasMovingVertex)
        m_polyline->setPointAt(m_polyline->numVerts() - 1, end);
}

void CLuElasticPlineTracker::setIncludedAngle(double angle)
{
    // The end returns to the last point, so this fixes the bulge alone; a later setEnd stretches
    // the arc without changing its angle.
    setSegment(LuPlineSegment::withAngle(m_lastPoint.convert2d(), angle));
}

void CLuElasticPlineTracker::setSegment(const LuPlineSegment& segment)
{
    setEnd(segment.end);
    // A bulge belongs to the vertex where its segment begins, one before the moving vertex. With
    // three original vertices the end is vertex 3 and the bulge goes to vertex 2.
    if (m_hasMovingVertex)
        m_polyline->setBulgeAt(m_polyline->numVerts() - 2, segment.bulge);
}
