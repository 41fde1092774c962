// The previews that leave the bulge of the next segment alone.

#include "trackers/previews/polylines/LuElasticPlineConstantIndependentTracker.h"
#include "trackers/previews/polylines/LuElasticPlineConstantTracker.h"
#include "trackers/previews/polylines/LuElasticPlineLengthTracker.h"
#include "trackers/previews/polylines/LuElasticPlinePreviewTracker.h"

CLuElasticPlineConstantTracker::CLuElasticPlineConstantTracker(CLuEdInputTracker* parent, CLuDocument* document,
                                                               const CLuPlineSource& source)
    : CLuElasticPlineTracker(parent, document, source)
{
    // The previewed segment starts at the old last vertex and keeps that vertex's bulge and
    // widths. The copies given to the new vertex shape only the closing segment of a closed
    // polyline.
    addMovingVertex(MovingVertex::Continuing);
}

void CLuElasticPlineConstantTracker::setValue(const OdGePoint3d& cursor)
{
    // Only the end point moves, so the bulge stays the same however far the cursor goes, and the
    // arc keeps its included angle.
    setEnd(toVertex(cursor));
    passToParent(cursor);
}

CLuElasticPlineConstantIndependentTracker::CLuElasticPlineConstantIndependentTracker(CLuEdInputTracker* parent,
                                                                                     CLuDocument* document,
                                                                                     OdDbObjectPtr polyline)
    : CLuElasticPlineConstantTracker(parent, document, polyline)
{}

// The direction is made a unit vector here because setValue multiplies it by a distance; any other
// length would scale the segment.
CLuElasticPlineLengthTracker::CLuElasticPlineLengthTracker(CLuEdInputTracker* parent, CLuDocument* document,
                                                           const CLuPlineSource& source, const OdGeVector3d& direction)
    : CLuElasticPlineTracker(parent, document, source), m_direction(direction.normal(OdGeContext::gTol).convert2d())
{
    addMovingVertex();
}

void CLuElasticPlineLengthTracker::setValue(const OdGePoint3d& cursor)
{
    // The length is the full distance to the cursor, not its projection on the direction, so the
    // segment never runs backwards. From (0, 0) along (1, 0), a cursor at (-3, 4) gives the end
    // (5, 0). A difference in height above the plane counts towards the length too.
    setEnd(lastPoint().convert2d() + m_direction * lastPoint().distanceTo(toPlane(cursor)));
    passToParent(cursor);
}

void CLuElasticPlinePreviewTracker::setValue(const OdGePoint3d& cursor)
{
    passToParent(cursor);
}
