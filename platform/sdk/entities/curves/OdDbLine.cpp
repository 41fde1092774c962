/*
 * Implements a segment held as nothing but its two end points, with normal and thickness kept by
 * the base class. The path, the pieces, the offsets and the middle grip are all worked out from
 * those points when asked for, so nothing has to be refreshed after an edit.
 */
#include "sdk/entities/curves/OdDbLine.h"

#include "sdk/database/OdDbFiler.h"
#include "sdk/entities/curves/OdDbCurvePath.h"
#include "sdk/geometry/OdGeLineSeg3d.h"
#include "sdk/graphics/OdGiWorldDraw.h"
#include "sdk/runtime/OdRxClass.h"

ODRX_DEFINE_STORED_MEMBERS(OdDbLine, OdDbCurve, "AcDbLine", "LINE");

namespace {

// The values are positions in the array that getGripPoints fills, so the two must keep the same
// order.
enum Grip { kStartGrip, kEndGrip, kMiddleGrip };

} // namespace

void OdDbLine::setStartPoint(const OdGePoint3d& point)
{
    assertWriteEnabled();
    m_start = point;
}

void OdDbLine::setEndPoint(const OdGePoint3d& point)
{
    assertWriteEnabled();
    m_end = point;
}

OdDbCurvePath OdDbLine::path() const
{
    // The range makes the parameter a distance from the start: from (0, 0, 0) to (3, 4, 0) it runs
    // from 0 to 5.
    return {std::make_shared<OdGeLineSeg3d>(m_start, m_end), {0, m_start.distanceTo(m_end)}};
}

OdDbCurvePtr OdDbLine::subCurve(double from, double to) const
{
    const OdDbLinePtr piece = createExtrudedAlike<OdDbLine>();
    getPointAtParam(from, piece->m_start);
    getPointAtParam(to, piece->m_end);
    return piece;
}

OdResult OdDbLine::getOffsetCurves(double distance, OdDbEntityPtrArray& curves) const
{
    // Points left of the line as seen from the tip of the normal. With the normal along Z and a
    // line along X, a positive distance goes towards positive Y. There is no left for a line
    // without length or one parallel to its normal.
    const OdGeVector3d left = normal().crossProduct(m_end - m_start);
    if (left.isZeroLength())
        return eDegenerateGeometry;
    const OdDbLinePtr parallel = createExtrudedAlike<OdDbLine>();
    parallel->m_start = m_start + left.normal() * distance;
    parallel->m_end = m_end + left.normal() * distance;
    curves.append(parallel);
    return eOk;
}

OdResult OdDbLine::extend(bool atStart, const OdGePoint3d& toPoint)
{
    // Coinciding ends give no direction along which to extend.
    if (m_start.isEqualTo(m_end))
        return eDegenerateGeometry;
    assertWriteEnabled();
    (atStart ? m_start : m_end) = OdGeLineSeg3d(m_start, m_end).closestPointTo(toPoint, true);
    return eOk;
}

OdResult OdDbLine::reverseCurve()
{
    assertWriteEnabled();
    // Also turns the left side round, so the same offset distance afterwards falls on the other
    // side.
    std::swap(m_start, m_end);
    return eOk;
}

OdResult OdDbLine::getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const
{
    const OdGeVector3d direction = m_end - m_start;
    plane.set(m_start, direction, normal().crossProduct(direction));
    // Many planes contain a line; the one returned is spanned by the line and its left side.
    planarity = OdDb::kLinear;
    return eOk;
}

OdResult OdDbLine::getGeomExtents(OdGeExtents3d& extents) const
{
    extents = OdGeExtents3d().addPoint(m_start).addPoint(m_end);
    extents.expandBy(extrusion());
    return eOk;
}

OdResult OdDbLine::subTransformBy(const OdGeMatrix3d& matrix)
{
    // The normal is carried along as a plain vector, so the thickness keeps its sign even under a
    // mirroring: a thickness of 2 scaled by 3 becomes 6.
    transformExtrusion(matrix, matrix * normal());
    m_start.transformBy(matrix);
    m_end.transformBy(matrix);
    return eOk;
}

OdResult OdDbLine::getGripPoints(OdGePoint3dArray& points) const
{
    points.append({m_start, m_end, m_start.midpointTo(m_end)});
    return eOk;
}

OdResult OdDbLine::moveGripPointsAt(const OdIntArray& indexes, const OdGeVector3d& offset)
{
    assertWriteEnabled();
    // Folded into both tests below so that an end picked together with the middle still moves only
    // once.
    const bool whole = indexes.contains(kMiddleGrip);
    if (whole || indexes.contains(kStartGrip))
        m_start += offset;
    if (whole || indexes.contains(kEndGrip))
        m_end += offset;
    return eOk;
}

bool OdDbLine::subWorldDraw(OdGiWorldDraw* draw) const
{
    const OdGePoint3d ends[] = {m_start, m_end};
    const OdGeVector3d up = normal();
    draw->geometry().polyline(ends, &up);
    return true;
}

void OdDbLine::describe(OdDbFiler& filer)
{
    OdDbCurve::describe(filer);
    filer.subclass("AcDbLine");
    describeThickness(filer);
    filer.field(10, m_start);
    filer.field(11, m_end);
    describeNormal(filer);
}
