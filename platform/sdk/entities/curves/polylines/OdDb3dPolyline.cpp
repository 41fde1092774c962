/*
 * Joins vertex objects in space by straight segments, and for a smoothed polyline tells the
 * editable vertices from the shown ones that are fitted to them. Edits such as reversing or moving
 * grips change the editable vertices and then call refit, which brings the curve back in line.
 * Parameters count corners: 1.5 is halfway along the second segment. Planar work is borrowed, with
 * the plane coming from a NURBS polygon and offsets from a flat bulge chain.
 */
#include "sdk/entities/curves/polylines/OdDb3dPolyline.h"

#include "sdk/entities/curves/OdDbCurveFactory.h"
#include "sdk/entities/curves/OdDbCurvePath.h"
#include "sdk/entities/curves/polylines/OdDbBulgeChain.h"
#include "sdk/geometry/OdGeLineSeg3d.h"
#include "sdk/graphics/OdGiWorldDraw.h"
#include "sdk/runtime/OdRxClass.h"

ODRX_DEFINE_STORED_MEMBERS(OdDb3dPolyline, OdDbCurve, "AcDb3dPolyline", "POLYLINE");

using namespace OdDbPolylineRecord;

void OdDb3dPolyline::setPolyType(OdDb::Poly3dType type)
{
    assertWriteEnabled();
    m_type = type;
}

void OdDb3dPolyline::setClosed(bool closed)
{
    assertWriteEnabled();
    m_closed = closed;
}

void OdDb3dPolyline::appendPoint(const OdGePoint3d& point)
{
    const VertexPtr vertex = OdDb3dPolylineVertex::createObject();
    vertex->setPosition(point);
    appendVertex(vertex);
}

// Has to follow every move of the editable vertices; a simple polyline has nothing to fit.
void OdDb3dPolyline::refit()
{
    if (m_type != OdDb::k3dSimplePoly)
        refitSpline(m_type == OdDb::k3dQuadSplinePoly ? 2 : 3, m_closed);
}

OdDbCurvePath OdDb3dPolyline::path() const
{
    const OdGePoint3dArray corners = points();
    if (corners.empty())
        return {};
    // A lone corner still gives a path, made of one segment without length.
    if (corners.size() == 1)
        return {std::make_shared<OdGeLineSeg3d>(corners.first(), corners.first()), {0, 0}};
    // Four corners make 3 segments when open and 4 when closed, the last running from corner 3 to
    // (3 + 1) % 4 = 0. The corners are captured by value, so the path does not depend on this
    // call's local array.
    return {corners.size() - (m_closed ? 0 : 1), [corners](int index) {
                return std::make_unique<OdGeLineSeg3d>(corners[index], corners[(index + 1) % corners.size()]);
            }};
}

OdDbCurvePtr OdDb3dPolyline::subCurve(double from, double to) const
{
    constexpr double kSameParam = 1e-10;
    const OdDbCurvePath segments = path();
    const OdDb3dPolylinePtr piece = createAlike<OdDb3dPolyline>();
    const auto append = [&](double param) {
        const OdDbCurvePath::Stretch segment = segments[segments.indexAt(param)];
        piece->appendPoint(segment.curve->evalPoint(segment.toCurve(param)));
    };
    append(from);
    // Adds the corners strictly between the ends. From 0.5 to 2 the points are at 0.5, 1 and 2.
    // The tolerance keeps an end that is a hair off a corner from giving that corner twice.
    for (int corner = static_cast<int>(from + kSameParam) + 1; corner < to - kSameParam; ++corner)
        append(corner);
    append(to);
    return piece;
}

OdResult OdDb3dPolyline::getOffsetCurves(double distance, OdDbEntityPtrArray& curves) const
{
    OdGePlane plane;
    OdDb::Planarity planarity = OdDb::kNonPlanar;
    // Corners that lie on one line pass, since they still have a plane.
    if (getPlane(plane, planarity) != eOk || planarity == OdDb::kNonPlanar)
        return eNotApplicable;

    OdDbBulgeChain::Vertices flat;
    for (const OdGePoint3d& corner : points())
        flat.append({plane.paramOf(corner)});
    const OdDbBulgeChain shape(flat, m_closed);
    // A closed outline that runs clockwise has a negative area and gets the opposite sign, so its
    // direction does not decide the side: with area -6, a distance of 2 goes in as -2. An open one
    // keeps the sign.
    const auto parallels = shape.offset(m_closed && shape.signedArea() < 0 ? -distance : distance);
    for (const OdDbBulgeChain& parallel : parallels) {
        const OdDb3dPolylinePtr polyline = createAlike<OdDb3dPolyline>();
        polyline->setClosed(parallel.isClosed());
        for (const OdDbBulgeChain::Vertex& vertex : parallel.vertices())
            polyline->appendPoint(plane.evalPoint(vertex.point));
        curves.append(polyline);
    }
    return parallels.empty() ? eDegenerateGeometry : eOk;
}

OdResult OdDb3dPolyline::extend(bool atStart, const OdGePoint3d& toPoint)
{
    // A closed polyline has no end to move, and the shown vertices of a smoothed one follow from
    // others.
    if (m_closed || m_type != OdDb::k3dSimplePoly)
        return eNotApplicable;
    const std::vector<Edge> segments = edges();
    if (segments.empty())
        return eDegenerateGeometry;

    assertWriteEnabled();
    const std::vector<VertexPtr> vertices = openShownVertices(OdDb::kForWrite);
    // The new end is the point of the end segment's own curve closest to toPoint, so a toPoint off
    // to one side does not turn the segment. Segment and vertex must be taken from the same end.
    const Edge& segment = atStart ? segments.front() : segments.back();
    (atStart ? vertices.front() : vertices.back())->setPosition(segment.curve->closestPointTo(toPoint, true));
    return eOk;
}

OdResult OdDb3dPolyline::reverseCurve()
{
    assertWriteEnabled();
    const std::vector<VertexPtr> vertices = openEditableVertices(OdDb::kForWrite);
    // Positions change places while the objects keep their order. They are copied first, because
    // writing A, B, C back as C, B, A would otherwise read values already overwritten.
    const OdGePoint3dArray before = positionsOf(vertices);
    for (int index = 0; index < before.size(); ++index)
        vertices[index]->setPosition(before[before.size() - 1 - index]);
    refit();
    return eOk;
}

OdResult OdDb3dPolyline::getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const
{
    OdGeNurbCurve3d polygon;
    // A NURBS curve of degree 1 through the corners answers for plane and line. The closing
    // segment is left out, as it joins corners already counted.
    if (polygon.set(1, OdGeKnotVector(), points()) != eOk)
        return eDegenerateGeometry;
    const auto own = polygon.plane();
    planarity = !own ? OdDb::kNonPlanar : polygon.isLinear() ? OdDb::kLinear : OdDb::kPlanar;
    // Corners in no common plane leave the caller's plane untouched and still give eOk;
    // getOffsetCurves therefore checks planarity too.
    plane = own.value_or(plane);
    return eOk;
}

OdResult OdDb3dPolyline::subTransformBy(const OdGeMatrix3d& matrix)
{
    transformVertices(matrix);
    return eOk;
}

OdResult OdDb3dPolyline::explode(OdDbEntityPtrArray& parts) const
{
    const std::vector<Edge> segments = edges();
    for (const Edge& segment : segments)
        parts.append(oddbCreateCurve(*segment.curve, this));
    return segments.empty() ? eDegenerateGeometry : eOk;
}

OdDbEntityPtr OdDb3dPolyline::subentPtr(const OdDbFullSubentPath& subent) const
{
    const auto segment = segmentNamed(subent);
    return segment ? oddbCreateCurve(*segment, this) : nullptr;
}

OdResult OdDb3dPolyline::getGripPoints(OdGePoint3dArray& grips) const
{
    // The editable vertices, not the fitted ones, in the order that the indexes of
    // moveGripPointsAt refer to.
    grips.append(positionsOf(openEditableVertices()));
    return eOk;
}

OdResult OdDb3dPolyline::moveGripPointsAt(const OdIntArray& indexes, const OdGeVector3d& offset)
{
    moveVertices(openEditableVertices(OdDb::kForWrite), indexes, offset);
    refit();
    return eOk;
}

bool OdDb3dPolyline::subWorldDraw(OdGiWorldDraw* draw) const
{
    OdGePoint3dArray corners = points();
    // The points are drawn as an open run, so a closed polyline repeats its first corner: 3
    // corners go out as 4 points.
    if (m_closed && !corners.empty())
        corners.append(corners.first());
    draw->geometry().polyline({corners.begin(), corners.end()}, nullptr, 1);
    return true;
}

void OdDb3dPolyline::describe(OdDbFiler& filer)
{
    describeHead("AcDb3dPolyline", filer);
    const bool smoothed = m_type != OdDb::k3dSimplePoly;
    // Composed for writing; loading overwrites both values, and the end of the method turns them
    // back into m_closed and m_type.
    int flags = k3dPolyline | (m_closed ? kClosed : 0) | (smoothed ? kSplineFit : 0);
    int smoothing = !smoothed ? kNotSmoothed : m_type == OdDb::k3dQuadSplinePoly ? kQuadratic : kCubic;
    filer.field(70, flags);
    filer.optional(75, smoothing, kNotSmoothed);
    describeVertices(filer);

    if (!filer.isLoading())
        return;
    m_closed = flags & kClosed;
    m_type = OdDb::k3dSimplePoly;
    // Without the spline bit the smoothing is ignored and the polyline stays simple; with it,
    // anything but quadratic becomes cubic.
    if (flags & kSplineFit)
        m_type = smoothing == kQuadratic ? OdDb::k3dQuadSplinePoly : OdDb::k3dCubicSplinePoly;
}
