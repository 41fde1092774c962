/*
 * Adds the mode, third point and centre to the rectangle record, and a guide line for the two
 * modes about a centre. Each cursor move first rebuilds the rectangle, then the guide, then
 * informs the parent. The guide depends on that order, since it may end on the cut corner of the
 * polyline just built.
 */
#include "trackers/previews/rectangles/LuElasticRectangExtendedTracker.h"

#include "sdk/geometry/OdGeCircArc3d.h"
#include "sdk/geometry/OdGeLine3d.h"
#include "sdk/geometry/OdGeLineSeg3d.h"

namespace {

// A cut replaces one corner by two vertices, so four cut corners make eight; with another count
// the guide runs to the cursor itself.
constexpr int kVerticesWithCutCorners = 8;
constexpr int kCutAtOtherCorner = 3;

/// Where the line through the two points meets the cut; the cursor if it does not.
OdGePoint3d crossingOf(const OdGeCurve3d& cut, const OdGePoint3d& from, const OdGePoint3d& cursor)
{
    // An unbounded line is used, so the cut is found whether it lies before the cursor or beyond
    // it.
    const auto crossings = cut.intersectWith(OdGeLine3d(from, cursor));
    return crossings.empty() ? cursor : crossings.front().point;
}

} // namespace

CLuElasticRectangExtendedTracker::CLuElasticRectangExtendedTracker(CLuEdInputTracker* parent, CLuDocument* document,
                                                                   const OdGePoint3d& firstCorner,
                                                                   OdGePoint3d thirdPoint, OdGePoint3d otherCorner,
                                                                   OdGePoint3d centre, double chamfer1, double chamfer2,
                                                                   double elevation, double fillet, double thickness,
                                                                   double width, double rotation, int mode)
    : CLuElasticRectangTracker(parent, document, firstCorner, otherCorner, chamfer1, chamfer2, elevation, fillet,
                               thickness, width, rotation)
{
    data().mode = mode;
    data().thirdPoint = thirdPoint;
    data().centre = centre;
}

void CLuElasticRectangExtendedTracker::setValue(const OdGePoint3d& cursor)
{
    // This must come before drawLine, which reads the segments of the rebuilt polyline.
    stretchTo(cursor);
    if (data().mode == RECTANG_COMMAND_DATA::kCenterAndCorner || data().mode == RECTANG_COMMAND_DATA::kCenterAndSide)
        drawLine(cursor, data().sideA, data().sideB);
    passToParent(cursor);
}

bool CLuElasticRectangExtendedTracker::subWorldDraw(OdGiWorldDraw* draw) const
{
    // Either one can be null: the guide until a move in a centre mode, the polyline while it has
    // fewer than four vertices.
    return drawWithParent(draw, {m_guide.get(), shownPolyline()});
}

// The two sides are not used; the line comes from the mode, the record and the polyline. In the
// side mode it joins the first and third points and does not follow the cursor.
void CLuElasticRectangExtendedTracker::drawLine(OdGePoint3d cursor, const OdGeVector3d&, const OdGeVector3d&)
{
    const bool toSide = data().mode == RECTANG_COMMAND_DATA::kCenterAndSide;
    m_guide = OdDbLine::createObject();
    m_guide->setStartPoint(toSide ? firstPoint() : data().centre);
    m_guide->setEndPoint(toSide ? data().thirdPoint : guideEndToward(cursor));
}

OdGePoint3d CLuElasticRectangExtendedTracker::guideEndToward(const OdGePoint3d& cursor)
{
    if (polyline()->numVerts() != kVerticesWithCutCorners)
        return cursor;
    if (polyline()->segType(kCutAtOtherCorner) == OdDbPolyline::kArc) {
        OdGeCircArc3d fillet;
        polyline()->getArcSegAt(kCutAtOtherCorner, fillet);
        // The crossing is sought from the fillet's own centre, though the guide starts at the
        // rectangle's. With a corner at (10, 6) and radius 2, that centre is (8, 4) and the
        // crossing about (9.41, 5.41), the middle of the arc.
        return crossingOf(fillet, fillet.center(), cursor);
    }
    OdGeLineSeg3d chamfer;
    polyline()->getLineSegAt(kCutAtOtherCorner, chamfer);
    // For a chamfer the line does start at the rectangle's centre. From (0, 0) to a cursor at (10,
    // 6), a cut between (10, 4) and (8, 6) is met at (8.75, 5.25).
    return crossingOf(chamfer, data().centre, cursor);
}
