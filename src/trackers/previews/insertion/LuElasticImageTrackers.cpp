/*
 * Previews an image as a closed polyline of four corners. A derived setValue ignores a cursor on
 * its reference point; otherwise it settles corner, rotation and scale, has drawRectangle rebuild
 * the outline, and passes the cursor to the parent. The scale and rotation previews read the
 * caller's insertion point afresh on each move, while the fixed one compares with the cursor it
 * last accepted. The outline starts without vertices, so until the first rebuild only the parent
 * is drawn.
 */
#include "kernel/documents/LuDocument.h"
#include "sdk/geometry/OdGeMatrix3d.h"
#include "trackers/previews/insertion/LuElasticImageFixedTracker.h"
#include "trackers/previews/insertion/LuElasticImageRotateTracker.h"
#include "trackers/previews/insertion/LuElasticImageScaleTracker.h"

CLuElasticImageTracker::CLuElasticImageTracker(CLuEdInputTracker* parent, CLuDocument* doc,
                                               const OdGePoint3d& insertionPoint, double width, double height)
    : CLuChainedPreview(parent), m_width(width), m_height(height), m_insertionPoint(&insertionPoint)
{
    m_outline->setDatabaseDefaults(doc->GetDatabase(), true);
    m_outline->setClosed(true);
}

CLuElasticImageTracker::~CLuElasticImageTracker() = default;

bool CLuElasticImageTracker::isSamePoint(const OdGePoint3d& cursor, const OdGePoint3d& point)
{
    return cursor.isEqualTo(point, OdGeContext::gTol);
}

void CLuElasticImageTracker::drawRectangle(const OdGePoint3d& corner, double rotation, double scale)
{
    // Without the reset, each move would add four more corners to the old ones.
    m_outline->reset(false, 0);
    m_outline->setClosed(true);
    const OdGePlane plane = GetWorkingPlane();
    const OdGeVector3d normal = plane.normal();
    const OdGeMatrix3d turn = OdGeMatrix3d::rotation(rotation, normal);
    // The scale goes into the lengths of the sides: an image of 4 by 3 at scale 2 gets sides of 8
    // and 6.
    const OdGeVector3d width = OdGeVector3d(plane.xAxis()).transformBy(turn) * (m_width * scale);
    const OdGeVector3d height = OdGeVector3d(plane.yAxis()).transformBy(turn) * (m_height * scale);

    // The polyline lies in the plane of its normal, so the corners are taken into that plane and keep its height.
    const OdGeMatrix3d toPlane = OdGeMatrix3d::worldToPlane(normal);
    // Inserting at index 0 stores the corners in reverse order, which leaves a closed outline the
    // same.
    for (const OdGePoint3d& point : {corner, corner + width, corner + width + height, corner + height})
        m_outline->addVertexAt(0, (toPlane * point).convert2d());
    // One elevation serves the four corners, since both sides run at right angles to the normal.
    m_outline->setElevation((toPlane * corner).z);
    m_outline->setNormal(normal);
}

bool CLuElasticImageTracker::subWorldDraw(OdGiWorldDraw* draw) const
{
    return drawWithParent(draw, {m_outline->numVerts() > 0 ? m_outline.get() : nullptr});
}

CLuElasticImageFixedTracker::CLuElasticImageFixedTracker(CLuEdInputTracker* parent, CLuDocument* doc,
                                                         const OdGePoint3d& insertionPoint, double width, double height,
                                                         double scale, double rotation)
    : CLuElasticImageTracker(parent, doc, insertionPoint, width, height), m_lastPoint(insertionPoint), m_scale(scale),
      m_rotation(rotation)
{}

void CLuElasticImageFixedTracker::setValue(const OdGePoint3d& cursor)
{
    // The last point starts as the insertion point, so nothing shows while the cursor still rests
    // there. The parent is not told of a repeated point either.
    if (isSamePoint(cursor, m_lastPoint))
        return;
    m_lastPoint = cursor;
    drawRectangle(m_lastPoint, m_rotation, m_scale);
    passToParent(cursor);
}

CLuElasticImageScaleTracker::CLuElasticImageScaleTracker(CLuEdInputTracker* parent, CLuDocument* doc,
                                                         const OdGePoint3d& insertionPoint, double width, double height,
                                                         double rotation)
    : CLuElasticImageTracker(parent, doc, insertionPoint, width, height), m_rotation(rotation)
{}

void CLuElasticImageScaleTracker::setValue(const OdGePoint3d& cursor)
{
    if (isSamePoint(cursor, insertionPoint()))
        return;
    // The distance itself is the scale: with the cursor 5 units away, an image 2 wide is drawn 10
    // wide.
    drawRectangle(insertionPoint(), m_rotation, insertionPoint().distanceTo(cursor));
    passToParent(cursor);
}

CLuElasticImageRotateTracker::CLuElasticImageRotateTracker(CLuEdInputTracker* parent, CLuDocument* doc,
                                                           const OdGePoint3d& insertionPoint, double width,
                                                           double height, double scale, bool flag, double baseAngle)
    : CLuElasticImageTracker(parent, doc, insertionPoint, width, height), m_scale(scale), m_flag(flag),
      m_baseAngle(baseAngle)
{}

void CLuElasticImageRotateTracker::setValue(const OdGePoint3d& cursor)
{
    if (isSamePoint(cursor, insertionPoint()))
        return;
    const OdGePlane plane = GetWorkingPlane();
    const OdGeVector3d direction = cursor - insertionPoint();
    // This angle has no sign and lies between 0 and pi, so the y axis decides the side. A cursor
    // straight below gives pi/2, turned into -pi/2; with a base angle of pi/4 the outline is
    // rotated by -3 pi/4.
    double angle = direction.angleTo(plane.xAxis());
    if (direction.dotProduct(plane.yAxis()) < 0)
        angle = -angle;
    drawRectangle(insertionPoint(), angle - m_baseAngle, m_scale);
    passToParent(cursor);
}
