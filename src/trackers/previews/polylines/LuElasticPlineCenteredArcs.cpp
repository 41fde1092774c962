// The previews of an arc about a given centre.

#include "trackers/previews/polylines/LuElasticPlineCenterAngleTracker.h"
#include "trackers/previews/polylines/LuElasticPlineCenterLengthTracker.h"
#include "trackers/previews/polylines/LuElasticPlineCenterTracker.h"
#include "trackers/previews/polylines/LuElasticPlineEndAngleTracker.h"
#include "trackers/previews/polylines/LuPlineSegment.h"

// Both points are in plane coordinates already, so they only drop their z; the cursor, in world
// coordinates, goes through toVertex.
CLuElasticPlineEndAngleTracker::CLuElasticPlineEndAngleTracker(CLuEdInputTracker* parent, CLuDocument* document,
                                                               const CLuPlineSource& source, const OdGePoint3d& start,
                                                               const OdGePoint3d& center)
    : CLuElasticPlineTracker(parent, document, source), m_start(start.convert2d()), m_center(center.convert2d())
{
    addMovingVertex();
}

void CLuElasticPlineEndAngleTracker::setValue(const OdGePoint3d& cursor)
{
    const LuPlineSegment arc = LuPlineSegment::aroundCenterToward(m_start, m_center, toVertex(cursor));
    setSegment(arc);
    // A vertex's bulge shapes the segment that starts there, so this one bends the closing segment
    // of a closed polyline like the arc itself. The check ensures that the last vertex is the
    // moving one, not one already placed.
    if (hasMovingVertex())
        polyline()->setBulgeAt(polyline()->numVerts() - 1, arc.bulge);
    passToParent(cursor);
}

// The vector points from the start to the centre, so the start is found by going back along it:
// centre (5,5) and vector (2,0) give (3,5).
CLuElasticPlineCenterTracker::CLuElasticPlineCenterTracker(CLuEdInputTracker* parent, CLuDocument* document,
                                                           const CLuPlineSource& source, const OdGePoint3d& center,
                                                           const OdGeVector3d& startToCenter)
    : CLuElasticPlineTracker(parent, document, source), m_start((center - startToCenter).convert2d()),
      m_center(center.convert2d())
{
    addMovingVertex();
}

void CLuElasticPlineCenterTracker::setValue(const OdGePoint3d& cursor)
{
    // The cursor's distance from the centre has no effect. About (0,0) from (1,0), a cursor at
    // (0,7) ends the arc at (0,1), a quarter circle.
    setSegment(LuPlineSegment::aroundCenterToward(m_start, m_center, toVertex(cursor)));
    passToParent(cursor);
}

CLuElasticPlineCenterAngleTracker::CLuElasticPlineCenterAngleTracker(CLuEdInputTracker* parent, CLuDocument* document,
                                                                     const CLuPlineSource& source,
                                                                     const OdGePoint3d& center,
                                                                     const OdGeVector3d& startToCenter)
    : CLuElasticPlineCenterAngleTracker(parent, document, source, center, startToCenter, MovingVertex::Straight)
{}

// Lets a derived class choose the kind of moving vertex, which has to be settled during
// construction.
CLuElasticPlineCenterAngleTracker::CLuElasticPlineCenterAngleTracker(CLuEdInputTracker* parent, CLuDocument* document,
                                                                     const CLuPlineSource& source,
                                                                     const OdGePoint3d& center,
                                                                     const OdGeVector3d& startToCenter,
                                                                     MovingVertex kind)
    : CLuElasticPlineTracker(parent, document, source), m_start((center - startToCenter).convert2d()),
      m_center(center.convert2d())
{
    addMovingVertex(kind);
}

void CLuElasticPlineCenterAngleTracker::setValue(const OdGePoint3d& cursor)
{
    // The angle counts from this axis and not from the start, so the end need not lie towards the
    // cursor. With the cursor straight up from the centre (0,0), the arc makes a quarter turn:
    // from (2,0) to (0,2), but from (0,2) to (-2,0).
    const OdGeVector2d xAxis = toPlane(GetWorkingPlane().xAxis()).convert2d();
    setSegment(
        LuPlineSegment::aroundCenter(m_start, m_center, LuPlineSegment::turn(xAxis, toVertex(cursor) - m_center)));
    passToParent(cursor);
}

// Differs from its base only in the kind of moving vertex. setValue is inherited, so the cursor
// still sets an angle and its distance from the centre is not read as a chord length.
CLuElasticPlineCenterLengthTracker::CLuElasticPlineCenterLengthTracker(CLuEdInputTracker* parent, CLuDocument* document,
                                                                       const CLuPlineSource& source,
                                                                       const OdGePoint3d& center,
                                                                       const OdGeVector3d& startToCenter)
    : CLuElasticPlineCenterAngleTracker(parent, document, source, center, startToCenter, MovingVertex::FormerLast)
{}
