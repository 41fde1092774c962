/*
 * Implements a planar polyline on top of what derived classes supply, the reading and replacing of
 * vertex sets. Shapes are worked out in two dimensions on an OdDbBulgeChain of the shown vertices
 * and brought into space through plane(), which follows from the normal and the elevation. New
 * polylines for offsets and sections go through polylineOf() and setFrom(). Edits change a copy of
 * the vertices, which counts only once replaceVertices() takes it back.
 */
#include "sdk/entities/curves/polylines/OdDbPlanarPolyline.h"

#include "sdk/database/OdDbFiler.h"
#include "sdk/entities/curves/OdDbCurveFactory.h"
#include "sdk/entities/curves/OdDbCurvePath.h"
#include "sdk/entities/curves/OdDbPlaneImage.h"
#include "sdk/entities/curves/OdDbSpline.h"
#include "sdk/entities/curves/polylines/OdDbBulgeChain.h"
#include "sdk/geometry/OdGeCircArc3d.h"
#include "sdk/geometry/OdGeLineSeg3d.h"
#include "sdk/graphics/OdGiWorldDraw.h"
#include "sdk/runtime/OdRxClass.h"

void OdDbPlanarPolyline::setElevation(double elevation)
{
    assertWriteEnabled();
    m_elevation = elevation;
}

void OdDbPlanarPolyline::setClosed(bool closed)
{
    assertWriteEnabled();
    m_closed = closed;
}

void OdDbPlanarPolyline::setPlinegen(bool plinegen)
{
    assertWriteEnabled();
    m_plinegen = plinegen;
}

OdDbBulgeChain OdDbPlanarPolyline::chain() const
{
    return {vertices(VertexSet::Shown), m_closed};
}

OdGePlane OdDbPlanarPolyline::plane() const
{
    return {OdGePoint3d::kOrigin + normal() * m_elevation, normal()};
}

void OdDbPlanarPolyline::setFrom(const OdDbPlanarPolyline& source)
{
    setFrom(source, source.chain());
}

void OdDbPlanarPolyline::setFrom(const OdDbPlanarPolyline& model, const OdDbBulgeChain& shape)
{
    setPropertiesFrom(&model);
    setNormal(model.normal());
    setThickness(model.thickness());
    m_elevation = model.m_elevation;
    m_plinegen = model.m_plinegen;
    // Closing comes from the shape and not from the model, since a section of a closed polyline is
    // open.
    m_closed = shape.isClosed();
    replaceVertices(VertexSet::All, shape.vertices());
}

OdDbCurvePtr OdDbPlanarPolyline::polylineOf(const OdDbBulgeChain& shape) const
{
    // Created through the runtime class, so the result is of the same class as this polyline.
    const OdSmartPtr<OdDbPlanarPolyline> polyline = isA()->create();
    polyline->setFrom(*this, shape);
    return polyline;
}

OdDbCurvePath OdDbPlanarPolyline::path() const
{
    const OdDbBulgeChain shape = chain();
    // One vertex makes no segment, so the path is a line of no length with the parameter range 0
    // to 0.
    if (shape.vertices().size() == 1) {
        const OdGePoint3d only = plane().evalPoint(shape.vertices().first().point);
        return {std::make_shared<OdGeLineSeg3d>(only, only), {0, 0}};
    }
    // The function holds copies of the chain and the plane, so later changes to the polyline do
    // not reach the path.
    return {shape.numSegments(), [shape, plane = plane()](int index) {
                const Vertex& start = shape.vertices()[index];
                return OdGe::bulgeSegment(plane.evalPoint(start.point), plane.evalPoint(shape.endOf(index)),
                                          start.bulge, plane.normal());
            }};
}

OdDbCurvePtr OdDbPlanarPolyline::subCurve(double from, double to) const
{
    return polylineOf(chain().between(from, to));
}

OdResult OdDbPlanarPolyline::getOffsetCurves(double distance, OdDbEntityPtrArray& curves) const
{
    const OdDbBulgeChain shape = chain();
    // The chain takes positive distances to its right, which is outside when it runs
    // counter-clockwise. A closed clockwise one gets the sign turned, so that positive means
    // outwards either way. An open one keeps right and left.
    const auto parallels = shape.offset(m_closed && shape.signedArea() < 0 ? -distance : distance);
    for (const OdDbBulgeChain& parallel : parallels)
        curves.append(polylineOf(parallel));
    return parallels.empty() ? eDegenerateGeometry : eOk;
}

OdResult OdDbPlanarPolyline::extend(bool atStart, const OdGePoint3d& toPoint)
{
    if (m_closed || isSplineFit())
        return eNotApplicable;
    // extendedTo() moves only the end of a chain, so for the start the chain is turned round,
    // extended and turned back.
    const auto extended = (atStart ? chain().reversed() : chain()).extendedTo(plane().paramOf(toPoint));
    if (!extended)
        return eDegenerateGeometry;
    replaceVertices(VertexSet::All, (atStart ? extended->reversed() : *extended).vertices());
    return eOk;
}

OdResult OdDbPlanarPolyline::reverseCurve()
{
    const OdDbBulgeChain shape(vertices(VertexSet::Editable), m_closed);
    replaceVertices(VertexSet::Editable, shape.reversed().vertices());
    return eOk;
}

OdResult OdDbPlanarPolyline::getGeomExtents(OdGeExtents3d& extents) const
{
    const OdDbBulgeChain shape = chain();
    // Widths reach beyond the centre line, which the extents of the bare curve would not cover.
    if (shape.hasWidth() && shape.numSegments() > 0)
        return OdDbEntity::getGeomExtents(extents);
    return OdDbCurve::getGeomExtents(extents);
}

OdResult OdDbPlanarPolyline::getPlane(OdGePlane& own, OdDb::Planarity& planarity) const
{
    own = plane();
    planarity = OdDb::kPlanar;
    return eOk;
}

OdResult OdDbPlanarPolyline::subTransformBy(const OdGeMatrix3d& matrix)
{
    // Refusing before anything changes leaves the polyline whole. Uneven scaling turns arcs into
    // ellipses, which a bulge cannot express, while straight segments survive it.
    const auto image = OdDbPlaneImage::of(matrix, normal());
    if (!image || (!image->uniform && chain().hasBulges()))
        return eCannotScaleNonUniformly;

    // The old plane has to be taken before transformExtrusion() changes the normal, and the new
    // one after the elevation is set, because the vertices are read through the one and written
    // through the other.
    const OdGePlane before = plane();
    transformExtrusion(matrix, image->normal);
    // With normal z and elevation 5, a move by 2 along z takes the plane's point to (0, 0, 7) and
    // the elevation to 7.
    m_elevation = (matrix * before.pointOnPlane()).asVector().dotProduct(normal());
    const OdGePlane after = plane();
    Vertices moved = vertices(VertexSet::All);
    for (Vertex& vertex : moved) {
        vertex.point = after.paramOf(matrix * before.evalPoint(vertex.point));
        // Mirroring swaps clockwise and counter-clockwise. The test for 0 avoids a negative zero.
        vertex.bulge = image->mirrored && vertex.bulge != 0 ? -vertex.bulge : vertex.bulge;
        vertex.startWidth *= image->scale;
        vertex.endWidth *= image->scale;
    }
    replaceVertices(VertexSet::All, moved);
    return eOk;
}

OdResult OdDbPlanarPolyline::getTransformedCopy(const OdGeMatrix3d& matrix, OdDbEntityPtr& copy) const
{
    OdResult result = OdDbCurve::getTransformedCopy(matrix, copy);
    // Only the refusal of uneven scaling is answered with a spline; success and other failures are
    // passed on.
    if (result != eCannotScaleNonUniformly)
        return result;
    OdDbSplinePtr spline;
    result = getSpline(spline);
    return result == eOk ? spline->getTransformedCopy(matrix, copy) : result;
}

/// An arc keeps the polyline's normal, and so runs backwards where the polyline bends clockwise.
OdDbEntityPtr OdDbPlanarPolyline::segmentEntity(const OdGeCurve3d& segment) const
{
    // The curve may be reversed below, so this works on a copy and leaves the caller's segment
    // alone.
    const OdGeCurve3dPtr curve = segment.copy();
    if (const auto* arc = dynamic_cast<OdGeCircArc3d*>(curve.get()); arc && arc->normal().dotProduct(normal()) < 0)
        curve->reverseParam();
    const OdSmartPtr<OdDbExtrudedCurve> entity = oddbCreateCurve(*curve, this);
    // An arc has a normal in its own geometry, but a line has none and needs the polyline's for
    // its thickness.
    if (curve->type() == OdGe::kLineSeg3d)
        entity->setNormal(normal());
    entity->setThickness(thickness());
    return entity;
}

OdResult OdDbPlanarPolyline::explode(OdDbEntityPtrArray& parts) const
{
    const std::vector<Edge> segments = edges();
    for (const Edge& segment : segments)
        parts.append(segmentEntity(*segment.curve));
    return segments.empty() ? eDegenerateGeometry : eOk;
}

OdDbEntityPtr OdDbPlanarPolyline::subentPtr(const OdDbFullSubentPath& subent) const
{
    const auto segment = segmentNamed(subent);
    return segment ? segmentEntity(*segment) : nullptr;
}

OdResult OdDbPlanarPolyline::getGripPoints(OdGePoint3dArray& points) const
{
    const OdGePlane own = plane();
    const Vertices editable = vertices(VertexSet::Editable);
    // The order here gives the indexes that moveGripPointsAt() expects.
    for (const Vertex& vertex : editable)
        points.append(own.evalPoint(vertex.point));
    return eOk;
}

OdResult OdDbPlanarPolyline::moveGripPointsAt(const OdIntArray& indexes, const OdGeVector3d& offset)
{
    // The part of the offset along the normal is lost, so the vertices stay in their plane: with
    // normal z, (3, 4, 5) moves them by (3, 4). The plane goes through the origin so that the
    // elevation plays no part.
    const OdGeVector2d step = OdGePlane({}, normal()).paramOf(OdGePoint3d::kOrigin + offset).asVector();
    Vertices moved = vertices(VertexSet::Editable);
    for (const int index : indexes)
        moved[index].point += step;
    replaceVertices(VertexSet::Editable, moved);
    return eOk;
}

bool OdDbPlanarPolyline::subWorldDraw(OdGiWorldDraw* draw) const
{
    const Vertices shown = vertices(VertexSet::Shown);
    draw->geometry().pline({{shown.begin(), shown.end()}, normal(), m_elevation, m_closed, m_plinegen});
    return true;
}

void OdDbPlanarPolyline::describeFlags(OdDbFiler& filer, int& otherFlags)
{
    constexpr int kClosedFlag = 1;
    constexpr int kPlinegenFlag = 128;
    // A closed polyline with 8 in otherFlags and no plinegen files 9. Loading 133 sets both
    // members and gives 4 back in otherFlags. When saving, otherFlags must hold neither 1 nor 128,
    // or they would be filed as set.
    int flags = otherFlags | (m_closed ? kClosedFlag : 0) | (m_plinegen ? kPlinegenFlag : 0);
    filer.field(70, flags);
    if (!filer.isLoading())
        return;
    m_closed = flags & kClosedFlag;
    m_plinegen = flags & kPlinegenFlag;
    otherFlags = flags & ~(kClosedFlag | kPlinegenFlag);
}
