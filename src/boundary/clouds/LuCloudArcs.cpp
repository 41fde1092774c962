/*
 * Lays a run of equal-bulge arcs along an outline and writes them into the target polyline.
 * arcCreation checks both curves, settles the plane, then either takes over the vertices of an
 * outline that is already a recorded cloud or has cloudVertices space new ones. createCloud
 * empties the polyline and refills it; a polyline that is not yet in a drawing is appended after
 * that, and the record is attached last. The outline, the target and the settings must be set
 * beforehand, since they pass through members, as does the side of the arcs.
 */
#include "boundary/clouds/LuCloudBase.h"
#include "boundary/clouds/LuCloudLayout.h"
#include "boundary/clouds/LuCloudLinetype.h"
#include "boundary/clouds/LuCloudRecord.h"
#include "kernel/commands/LuCommandContext.h"
#include "kernel/core/LuResult.h"
#include "kernel/documents/LuDocument.h"
#include "sdk/entities/blocks/OdDbBlockReference.h"
#include "sdk/entities/curves/OdDbCircle.h"
#include "sdk/entities/curves/OdDbEllipse.h"
#include "sdk/entities/curves/OdDbSpline.h"
#include "sdk/entities/curves/polylines/OdDbPolyline.h"
#include "sdk/geometry/OdGePlane.h"

namespace {

// Bulge is the tangent of a quarter of the arc's angle, so 0.5 spans about 106 degrees. On a chord
// of 20, which radius 10 asks for, the arc rises 0.5 * 10 = 5.
constexpr double kCloudBulge = 0.5;
constexpr double kCalligraphyWidth = 0.05;

bool isCloudOutline(const OdDbCurve* curve)
{
    return OdDbEllipse::cast(curve) || OdDbPolyline::cast(curve) || OdDbCircle::cast(curve) || OdDbSpline::cast(curve);
}

// Drops z, so a point has to be in plane coordinates before it comes here.
OdGePoint2d flat(const OdGePoint3d& point)
{
    return {point.x, point.y};
}

} // namespace

// A command typed ahead in a drawing can run there while another is shown: its cloud belongs in its own drawing, inside
// that drawing's transaction and undo step.
CLuDatabase* CLuCloudBase::targetDatabase() const
{
    if (const CLuCommandContext* context = GetLuCommandContext(m_pCmdCtx); context && context->GetDocument())
        return context->GetDatabase();
    CLuDocument* document = ACTIVE_DOCUMENT();
    return document ? document->GetDatabase() : nullptr;
}

int CLuCloudBase::cloudBaseMain(bool bCommandLine)
{
    return arcCreation(bCommandLine) ? LuResult::kNormal : LuResult::kError;
}

bool CLuCloudBase::arcCreation(bool bCommandLine)
{
    m_arcIds.clear();
    const OdDbCurvePtr outline = m_pTempCurve;
    const OdDbPolylinePtr target = OdDbPolyline::cast(m_pBaseCurve);
    if (!outline || !target || !isCloudOutline(outline)) {
        printErrorMessage(bCommandLine, RTCloud::eInvalidInput);
        return false;
    }
    OdGePlane plane;
    OdDb::Planarity planarity = OdDb::kNonPlanar;
    if (outline->getPlane(plane, planarity) != eOk || planarity == OdDb::kNonPlanar) {
        printErrorMessage(bCommandLine, RTCloud::eFirstCornerElevation);
        return false;
    }
    // The cloud is laid in the target's own plane coordinates; a straight outline reports just one of many planes.
    const OdGeVector3d normal =
        target->normal().isParallelTo(plane.normal()) || planarity == OdDb::kLinear ? target->normal() : plane.normal();
    const OdGeMatrix3d toPlane = OdGeMatrix3d::worldToPlane(normal);

    std::optional<OdArray<OdGePoint2d>> vertices;
    const OdDbPolylinePtr cloud = OdDbPolyline::cast(outline);
    if (const auto record = cloud ? CLuCloudRecord::of(cloud) : std::nullopt) {
        // Flips the recorded side just when the request differs from the record: reverse false on
        // record and true in the settings gives true, while equal values leave the arcs where they
        // are. This replaces what setCloudSetting put in the flag.
        m_bInvertBulge = record->reverse != m_settings.m_bReverseArcs;
        m_bIsBulgePositive = record->direction;
        if (record->radius == m_settings.m_dRadius && !m_bRecalculate) {
            // Copied out now because createCloud empties the target, and outline and target may be
            // the same polyline. An unchanged radius thus keeps the vertices in place instead of
            // spacing new ones along the old arcs.
            vertices.emplace();
            for (int index = 0; index < cloud->numVerts(); ++index) {
                OdGePoint3d point;
                cloud->getPointAt(index, point);
                vertices->append(flat(toPlane * point));
            }
        }
    }
    if (!vertices)
        vertices = cloudVertices(bCommandLine, toPlane);
    if (!vertices)
        return false;

    OdDbPolylinePtr polyline = target;
    polyline->setConstantWidth(0);
    createCloud(*vertices, polyline);
    // A polyline that already lives in a drawing has been changed in place; appending is for new
    // ones.
    if (!polyline->isDBRO()) {
        CLuDatabase* database = targetDatabase();
        if (!database) {
            printErrorMessage(bCommandLine, RTCloud::eInvalidInput);
            return false;
        }
        database->AppendToActiveBlock(polyline);
    }
    attachXdata(polyline, m_settings);
    // Lets go of the finished cloud, so that another run needs a new setBaseCurve and cannot
    // refill this one.
    m_pBaseCurve = nullptr;
    return true;
}

std::optional<OdArray<OdGePoint2d>> CLuCloudBase::cloudVertices(bool bCommandLine, const OdGeMatrix3d& toPlane)
{
    double startParam = 0;
    double endParam = 0;
    double start = 0;
    double end = 0;
    if (m_pTempCurve->getStartParam(startParam) != eOk || m_pTempCurve->getEndParam(endParam) != eOk ||
        m_pTempCurve->getDistAtParam(startParam, start) != eOk || m_pTempCurve->getDistAtParam(endParam, end) != eOk) {
        printErrorMessage(bCommandLine, RTCloud::eInvalidInput);
        return std::nullopt;
    }
    // Holds either the distances or the reason for refusing. The curve may not start at distance
    // zero, hence the start is passed beside the length.
    const auto distances = cloudDistances(start, end - start, m_settings.m_dRadius, m_dSpacingReduction);
    if (const RTCloud* refusal = std::get_if<RTCloud>(&distances)) {
        printErrorMessage(bCommandLine, *refusal);
        return std::nullopt;
    }

    // An ellipse is measured as itself but sampled as the polyline that follows it.
    OdDbCurvePtr sampled = m_pTempCurve;
    if (OdDbEllipse::cast(m_pTempCurve)) {
        OdDbPolylinePtr flattened;
        if (ExplodeSplineOrEllipse(m_pTempCurve, flattened) != 0)
            return std::nullopt;
        sampled = flattened;
    }
    OdArray<OdGePoint2d> vertices;
    // A distance that yields no point is skipped, so there can be fewer vertices than distances.
    for (const auto& point : pointsAtDistances(*sampled, std::get<std::vector<double>>(distances)))
        if (point)
            vertices.append(flat(toPlane * *point));
    return vertices;
}

void CLuCloudBase::createCloud(OdArray<OdGePoint2d>& points, OdDbPolylinePtr& polyline)
{
    // Read before the reset and put back at the end, so that the cloud keeps the target's closed
    // state and linetype generation.
    const bool closed = polyline->isClosed();
    const bool plinegen = polyline->hasPlinegen();
    polyline->reset(false, 0);
    isStyleCalligraphy();
    // The inversion is folded into the member: true with inversion on becomes false, which gives
    // bulge -0.5. A second call in a row would turn the arcs back.
    m_bIsBulgePositive = m_bIsBulgePositive != m_bInvertBulge;
    const double bulge = m_bIsBulgePositive ? kCloudBulge : -kCloudBulge;
    const double endWidth = m_bIsCalligraphy ? kCalligraphyWidth : OdDbPolyline::kUnsetWidth;
    for (const OdGePoint2d& point : points)
        polyline->addVertexAt(polyline->numVerts(), point, bulge, OdDbPolyline::kUnsetWidth, endWidth);

    if (!m_settings.m_layerId.isNull())
        polyline->setLayer(m_settings.m_layerId, true);
    polyline->setColor(m_settings.m_color);
    polyline->setLineWeight(static_cast<OdDb::LineWeight>(m_settings.m_nLineWeight));
    // A new polyline belongs to no drawing yet, so its linetype is prepared in the one it will
    // join.
    OdDbDatabase* database = polyline->isDBRO() ? polyline->database() : targetDatabase();
    if (database) {
        CLuCloudLinetype::prepare(*database, m_settings);
        // Read after prepare, since that works on the same settings. An id from another drawing or
        // of an erased record is passed over, and the polyline keeps the linetype it has.
        const OdDbObjectId linetype = m_settings.m_linetypeId;
        if (!linetype.isNull() && linetype.database() == database && !linetype.isErased())
            polyline->setLinetype(linetype);
    }
    polyline->setClosed(closed);
    polyline->setPlinegen(plinegen);
}

int CLuCloudBase::iBulgeCounter(OdArray<OdGePoint3d> points, OdGeVector3d normal)
{
    const int last = static_cast<int>(points.size()) - 1;
    if (last < 1)
        return 0;
    int counter = 0;
    // For the counterclockwise square (0,0), (1,0), (1,1), (0,1) about +Z, the loop adds 1 at
    // index 2 and 1 at index 1, and the step after it adds 1 at index 0, giving 3. The same square
    // about -Z gives -3.
    for (int i = last; i >= 2; --i) {
        const OdGeVector3d toNext = points[i] - points[i - 1];
        const OdGeVector3d toPrevious = points[i - 2] - points[i - 1];
        counter += toPrevious.crossProduct(toNext).isCodirectionalTo(normal) ? -1 : 1;
    }
    const OdGeVector3d toPrevious = points[last] - points[0];
    const OdGeVector3d toNext = points[1] - points[0];
    counter += toNext.crossProduct(toPrevious).isCodirectionalTo(normal) ? 1 : -1;
    return counter;
}

bool CLuCloudBase::isBulgePositive(OdGeVector3d normal, OdGeVector3d a, OdGeVector3d b)
{
    // With a along +X and b along +Y the product lies along +Z, so a +Z normal gives false and a
    // -Z normal true. The member m_bIsBulgePositive is neither read nor set.
    return !a.crossProduct(b).isCodirectionalTo(normal);
}
