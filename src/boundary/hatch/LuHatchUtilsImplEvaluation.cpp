// Writing edited boundary entities back into the loops of their hatch.

#include "boundary/LuHatchEngine.h"
#include "boundary/hatch/LuHatchUtilsImpl.h"
#include "kernel/geometry/LuCurvesHelper.h"
#include "sdk/entities/curves/OdDbCircle.h"
#include "sdk/entities/curves/OdDbEllipse.h"
#include "sdk/entities/curves/OdDbSpline.h"
#include "sdk/geometry/OdGeCircArc2d.h"
#include "sdk/geometry/OdGeEllipArc2d.h"
#include "sdk/geometry/OdGeEllipArc3d.h"
#include "sdk/geometry/OdGeLineSeg2d.h"
#include "sdk/geometry/OdGeNurbCurve2d.h"

namespace {

// Only drops z, so the point must already be in the plane's coordinates, that is, after
// worldToPlane.
OdGePoint2d flat(const OdGePoint3d& point)
{
    return point.convert2d();
}

OdGeVector2d flat(const OdGeVector3d& vector)
{
    return vector.convert2d();
}

/// Owns the edges that one rebuild makes; the records and the hatch only see or copy them.
class MadeEdges {
public:
    MadeEdges() = default;
    // Not copyable, because two owners of the same pointers would delete each edge twice.
    MadeEdges(const MadeEdges&) = delete;
    MadeEdges& operator=(const MadeEdges&) = delete;
    ~MadeEdges()
    {
        for (OdGeCurve2d* edge : m_edges)
            delete edge;
    }

    // Takes the pointers over without changing the records, so a record may be handed in only
    // once. Polyline records have no edges here and add nothing.
    void takeFrom(const std::vector<HatchLoop>& records)
    {
        for (const HatchLoop& record : records)
            m_edges.insert(m_edges.end(), record.edges.begin(), record.edges.end());
    }

private:
    std::vector<OdGeCurve2d*> m_edges;
};

// The type may come from a former polyline loop, so the polyline bit is cleared: the writer must
// take this record by its edges. It is the counterpart of addPolylineLoop, which sets the bit.
HatchLoop edgeRecord(OdArray<OdGeCurve2d*> edges, int type)
{
    HatchLoop record;
    record.edges = std::move(edges);
    record.loopType = type & ~OdDbHatch::kPolyline;
    return record;
}

} // namespace

// Reads the loops the hatch has now, so evaluateObject must have all its records typed before it
// removes them. With 3 loops, index 2 gives the type of the last one, while 3 and -1 give the
// default.
int CLuHatchUtilsImpl::getLoopType(OdDbObjectId hatch, int index, int defaultType)
{
    const OdDbHatchPtr read = hatch.safeOpenObject();
    return index >= 0 && index < read->numLoops() ? read->loopTypeAt(index) : defaultType;
}

void CLuHatchUtilsImpl::getCircularArcEdges(OdDbEntityPtr entity, OdGeVector3d normal, OdArray<OdGeCurve2d*>& edges)
{
    OdGeCircArc3d arc;
    if (!LuCurvesHelper::ConvertToGeObject(OdDbCircle::cast(entity).get(), arc))
        return;
    arc.transformBy(OdGeMatrix3d::worldToPlane(normal));
    // A flat arc has no normal, so its direction has to go into a flag. A circle facing against
    // the hatch's normal has the normal (0, 0, -1) after the transformation; the product is -1 and
    // the edge runs clockwise.
    const bool clockwise = arc.normal().dotProduct(OdGeVector3d::kZAxis) < 0.0;
    edges.append(new OdGeCircArc2d(flat(arc.center()), arc.radius(), arc.startAng(), arc.endAng(), flat(arc.refVec()),
                                   clockwise));
}

void CLuHatchUtilsImpl::getEllipticalArcEdges(OdDbEntityPtr entity, OdGeVector3d normal, OdArray<OdGeCurve2d*>& edges)
{
    OdGeEllipArc3d arc;
    if (!LuCurvesHelper::ConvertToGeObject(OdDbEllipse::cast(entity).get(), arc))
        return;
    arc.transformBy(OdGeMatrix3d::worldToPlane(normal));
    // No direction flag is needed, as the minor axis carries it: with major axis (1, 0) and minor
    // axis (0, -1), growing angles run clockwise.
    edges.append(new OdGeEllipArc2d(flat(arc.center()), flat(arc.majorAxis()), flat(arc.minorAxis()), arc.majorRadius(),
                                    arc.minorRadius(), arc.startAng(), arc.endAng()));
}

void CLuHatchUtilsImpl::getNurbEdges(OdDbEntityPtr entity, OdGeVector3d normal, OdArray<OdGeCurve2d*>& edges)
{
    constexpr double kKnotTolerance = 1e-9;
    const OdDbSplinePtr spline = OdDbSpline::cast(entity);
    OdGeNurbCurve3d curve;
    if (!LuCurvesHelper::ConvertToGeObject(spline.get(), curve))
        return;
    curve.transformBy(OdGeMatrix3d::worldToPlane(normal));

    int degree = 0;
    bool rational = false;
    bool periodic = false;
    OdGeKnotVector knots(kKnotTolerance);
    OdGePoint3dArray controlPoints;
    OdGeDoubleArray weights;
    curve.getDefinitionData(degree, rational, periodic, knots, controlPoints, weights);
    // Knots and weights do not depend on the coordinates, so flattening the control points is
    // enough to flatten the curve.
    OdGePoint2dArray flatPoints;
    flatPoints.reserve(controlPoints.size());
    for (const OdGePoint3d& point : controlPoints)
        flatPoints.append(flat(point));

    auto edge = std::make_unique<OdGeNurbCurve2d>();
    // When the definition is refused, the unique pointer frees the edge. The list gets only
    // finished edges, which MadeEdges deletes later.
    if (edge->set(degree, knots, flatPoints, weights, periodic) != eOk)
        return;
    if (spline->isClosed())
        edge->makeClosed();
    edges.append(edge.release());
}

// Takes no normal, unlike its siblings: the segments are read in the polyline's own plane
// coordinates, which agree with those of the hatch when both have the same normal.
void CLuHatchUtilsImpl::getPolylineEdges(OdDbEntityPtr entity, OdArray<OdGeCurve2d*>& edges)
{
    const OdDbPolylinePtr polyline = OdDbPolyline::cast(entity);
    OdGeExtents3d box;
    // The box itself is not used; a polyline without extents simply yields no edges.
    if (!polyline || !LuCurvesHelper::GetDbObjectExtents(polyline, box))
        return;
    // The closing segment counts only for a closed polyline: 4 vertices give 4 segments when
    // closed and 3 when open. An empty open one gives -1, and the loop does not run.
    const int segments = polyline->isClosed() ? polyline->numVerts() : polyline->numVerts() - 1;
    for (int index = 0; index < segments; ++index) {
        switch (polyline->segType(index)) {
        case OdDbPolyline::kLine: {
            auto line = std::make_unique<OdGeLineSeg2d>(OdGePoint2d(), OdGePoint2d());
            polyline->getLineSegAt(index, *line);
            edges.append(line.release());
            break;
        }
        case OdDbPolyline::kArc: {
            auto arc = std::make_unique<OdGeCircArc2d>();
            polyline->getArcSegAt(index, *arc);
            edges.append(arc.release());
            break;
        }
        // Segments without length, such as those between repeated vertices, make no edge.
        default:
            break;
        }
    }
}

void CLuHatchUtilsImpl::addPolylineLoop(OdDbEntityPtr entity, std::vector<HatchLoop>& records, int type)
{
    HatchLoop record;
    record.polyline = entity;
    // The type may be that of an edge loop, but the record is a polyline, which the writer needs to know.
    record.loopType = type | OdDbHatch::kPolyline;
    records.push_back(record);
}

// Circles and closed polylines become polyline records; ellipses, splines and open polylines
// become edge records. Other kinds add no record. Where a former loop type is looked up, the
// entity's position in the list serves as the loop index.
void CLuHatchUtilsImpl::addHatchLoops(OdDbObjectId hatchId, OdDbEntityPtr entity, int position,
                                      std::vector<HatchLoop>& records)
{
    constexpr int kExternalEdges = OdDbHatch::kExternal;
    constexpr int kPolylineLoop = OdDbHatch::kPolyline;
    const OdGeVector3d normal = OdDbHatchPtr(hatchId.safeOpenObject())->normal();
    OdArray<OdGeCurve2d*> edges;

    if (const OdDbCirclePtr circle = OdDbCircle::cast(entity)) {
        const OdGePoint3d center = OdGeMatrix3d::worldToPlane(normal) * circle->center();
        const double radius = circle->radius();
        const OdDbPolylinePtr polyline = OdDbPolyline::createObject();
        // A bulge of 1 is a half turn, and the vertices lie a diameter apart: centre (5, 3) and
        // radius 2 give (3, 3) and (7, 3). isCircle recognises this form when the loop is read
        // back.
        polyline->addVertexAt(0, {center.x - radius, center.y}, 1.0);
        polyline->addVertexAt(1, {center.x + radius, center.y}, 1.0);
        polyline->setNormal(normal);
        addPolylineLoop(polyline, records, kPolylineLoop);
    } else if (OdDbEllipse::cast(entity)) {
        getEllipticalArcEdges(entity, normal, edges);
        records.push_back(edgeRecord(edges, getLoopType(hatchId, position, kExternalEdges)));
    } else if (OdDbSpline::cast(entity)) {
        getNurbEdges(entity, normal, edges);
        records.push_back(edgeRecord(edges, getLoopType(hatchId, position, kExternalEdges)));
    } else if (const OdDbPolylinePtr polyline = OdDbPolyline::cast(entity)) {
        if (polyline->isClosed()) {
            addPolylineLoop(entity, records, getLoopType(hatchId, position, kPolylineLoop));
        } else {
            getPolylineEdges(entity, edges);
            records.push_back(edgeRecord(edges, kExternalEdges));
        }
    }
}

// Works in two stages: first all entities are turned into records while the hatch is still
// unchanged, then its loops are exchanged. Entities are matched to m_owners by pointer, so they
// must be the very objects createBoundaryLoops made, and the pieces of one edge loop must stand
// next to each other in the list.
void CLuHatchUtilsImpl::evaluateObject(OdDbObjectId id, OdDbEntityPtrArray loops)
{
    const OdDbHatchPtr hatch = OdDbHatch::cast(id.openObject(OdDb::kForWrite));
    if (!hatch)
        return;
    const OdGeVector3d normal = hatch->normal();

    std::vector<HatchLoop> records;
    OdArray<OdGeCurve2d*> gathered;
    int previousLoop = -1;
    // The record takes over the edge pointers, and the list is emptied so that the next loop
    // starts afresh.
    const auto closeGathered = [&](int loop) {
        records.push_back(edgeRecord(gathered, getLoopType(id, loop, OdDbHatch::kExternal)));
        gathered = {};
    };

    for (int position = 0; position < loops.size(); ++position) {
        const OdDbEntityPtr& entity = loops[position];
        const auto owner = m_owners.find(entity);
        // A row that belongs to another hatch counts as no row, since its loop number means
        // nothing here.
        if (owner == m_owners.end() || owner->second.first != id) {
            if (!gathered.empty())
                closeGathered(previousLoop);
            addHatchLoops(id, entity, position, records);
            continue;
        }
        const int loop = owner->second.second;
        // The first owned entity has no predecessor and is compared with itself, so it closes
        // nothing. For pieces of loops 0, 0, 2, the third closes the first two as one record typed
        // like loop 0, and loop 2 is closed after the end of the list.
        const int previous = previousLoop < 0 ? loop : previousLoop;
        previousLoop = loop;
        if (loop != previous && !gathered.empty())
            closeGathered(previous);
        if (OdDbCircle::cast(entity))
            getCircularArcEdges(entity, normal, gathered);
        else if (OdDbEllipse::cast(entity))
            getEllipticalArcEdges(entity, normal, gathered);
        else if (OdDbSpline::cast(entity))
            getNurbEdges(entity, normal, gathered);
        else if (OdDbPolyline::cast(entity))
            getPolylineEdges(entity, gathered);
    }
    if (!gathered.empty())
        closeGathered(previousLoop);

    // Ownership is taken before the records are written, because writing empties their list. The
    // edges live until this method returns, on its early exits too.
    MadeEdges made;
    made.takeFrom(records);
    if (records.empty())
        return;

    // The loops go back as they were when the drawing refuses one of the new ones.
    const OdDbHatchPtr former = hatch->clone();
    OdDbObjectIdArray sources;
    hatch->getAssocObjIds(sources);
    CLuHatchEngine::RemoveAssociativity(sources, id);
    // Backwards, because removing a loop moves the later ones down: of 3 loops, 2, 1 and 0 are
    // removed in turn.
    for (int loop = hatch->numLoops() - 1; loop >= 0; --loop)
        hatch->removeLoopAt(loop);
    while (hatch->numSeedPoints() > 0)
        hatch->removeSeedPointAt(0);
    // One refused loop is enough to undo the whole exchange, so the hatch never ends up with a
    // mixture of old and new loops.
    if (appendLoopsCountingFailures(*hatch, records) > 0) {
        hatch->copyFrom(former);
        return;
    }
    // The former seed points are gone by now, so an associative hatch that got none from the new
    // loops receives one at the origin.
    if (hatch->associative() && hatch->numSeedPoints() == 0)
        hatch->appendSeedPoint(OdGePoint2d::kOrigin);
}
