/*
 * Turns the loops of a hatch into free-standing boundary entities and serves them from a cache.
 * getBoundaryLoops answers from m_primary when it can and otherwise has createBoundaryLoops build
 * the entities loop by loop: a polyline loop gives one circle or polyline, an edge loop a list of
 * segments. Edge segments are worked out flat at z = 0 and turned into the hatch's plane last. For
 * a kept primary build, m_owners notes the hatch and edge loop behind an entity, and
 * evaluateObject later groups edited entities by those rows.
 */
#include "boundary/hatch/LuHatchUtilsImpl.h"

#include "boundary/LuHatchEngine.h"
#include "kernel/documents/LuDocument.h"
#include "sdk/database/tables/OdDbLayerTableRecord.h"
#include "sdk/entities/curves/OdDbCircle.h"

namespace {

constexpr double kHalfTurnBulgeTolerance = 1e-10;

// An id that opens nothing gives a null pointer, while an object of another class makes the smart
// pointer's constructor throw. OdDbHatch::cast gives null in that case instead.
OdDbEntityPtr openEntity(OdDbObjectId id, OdDb::OpenMode mode = OdDb::kForRead)
{
    return OdDbEntityPtr(id.openObject(mode));
}

/// A polyline loop of two half turns is a circle.
bool isCircle(const OdGePoint2dArray& vertices, const OdGeDoubleArray& bulges)
{
    // Both signs count, because the sign of a bulge only tells the direction of the turn.
    // 1.00000000005 passes, 1.000001 does not.
    const auto isHalfTurn = [](double bulge) {
        return std::abs(bulge - 1) <= kHalfTurnBulgeTolerance || std::abs(bulge + 1) <= kHalfTurnBulgeTolerance;
    };
    return vertices.size() == 2 && std::ranges::all_of(bulges, isHalfTurn);
}

// The points must lie a full diameter apart: (0, 0) and (4, 0) give centre (2, 0) and radius 2.
// The circle keeps its default normal, so callers build it in plane coordinates and turn it into
// the hatch's plane afterwards.
OdDbCirclePtr circleThrough(const OdGePoint3d& first, const OdGePoint3d& opposite)
{
    const OdDbCirclePtr circle = OdDbCircle::createObject();
    circle->setCenter(first + (opposite - first) / 2.0);
    circle->setRadius(0.5 * first.distanceTo(opposite));
    return circle;
}

OdDbEntityPtr entityOfPolylineLoop(const OdDbHatch& hatch, int loop)
{
    OdGePoint2dArray vertices;
    OdGeDoubleArray bulges;
    hatch.getLoopAt(loop, vertices, bulges);
    if (isCircle(vertices, bulges)) {
        const OdDbCirclePtr circle = circleThrough(OdGePoint3d(vertices[0]), OdGePoint3d(vertices[1]));
        circle->transformBy(OdGeMatrix3d::planeToWorld(hatch.normal()));
        return circle;
    }
    const OdDbPolylinePtr polyline = OdDbPolyline::createObject();
    // The bulge list may be shorter than the vertex list: with 4 vertices and 2 bulges, the
    // segments from vertices 2 and 3 are straight.
    for (int index = 0; index < vertices.size(); ++index)
        polyline->addVertexAt(index, vertices[index], index < bulges.size() ? bulges[index] : 0.0);
    polyline->setClosed(true);
    polyline->setNormal(hatch.normal());
    polyline->setElevation(hatch.elevation());
    return polyline;
}

/// Segments of an edge loop, in the hatch's plane coordinates at z = 0.
OdArray<OdRxObjectPtr> segmentsOfEdgeLoop(const OdDbHatch& hatch, int loop)
{
    OdDbHatch::EdgeArray edges;
    hatch.getLoopAt(loop, edges);
    const OdGeVector3d& normal = OdGeVector3d::kZAxis;
    OdArray<OdRxObjectPtr> segments;
    if (edges.size() < 2 || CLuHatchEngine::checkLoopCanBeJoinedAsClosedPolyline(edges, normal, segments))
        segments.clear();
    else if (CLuHatchEngine::createOpenLoopPolyline(edges, normal, segments) && !segments.empty())
        return segments;
    // Drops whatever the joining attempts left behind, so that the edges converted one by one do
    // not appear twice.
    segments.clear();
    // An edge of a kind that has no entity ends the loop; what came before it is still shown.
    CLuHatchEngine::EdgesToDbSegments(edges, normal, segments);
    return segments;
}

/// A full circle comes as a closed polyline of two half turns that ends where it began.
OdDbEntityPtr circleOrSelf(OdDbEntityPtr entity)
{
    const OdDbPolylinePtr polyline = OdDbPolyline::cast(entity);
    if (!polyline || polyline->numVerts() != 3 || !polyline->isClosed())
        return entity;
    // For example (0, 0), (4, 0), (0, 0) becomes the circle round (2, 0) with radius 2. The third
    // vertex only repeats the first and is not used further.
    OdGePoint3d first, opposite, last;
    polyline->getPointAt(0, first);
    polyline->getPointAt(1, opposite);
    polyline->getPointAt(2, last);
    if (!first.isEqualTo(last))
        return entity;
    return circleThrough(first, opposite);
}

OdCmColor colorOfBoundary(const OdDbHatch& hatch)
{
    // A colour by layer is resolved to the layer's own colour here, so the caller gets one that no
    // longer depends on the hatch's layer. Other colours pass through as they are.
    const OdCmColor color = hatch.color();
    if (!color.isByLayer())
        return color;
    return OdDbLayerTableRecordPtr(hatch.layerId().safeOpenObject())->color();
}

} // namespace

void CLuHatchUtilsImpl::entitiesOfLoop(const OdDbHatch& hatch, int loop, OdDbEntityPtrArray& entities) const
{
    if (hatch.loopTypeAt(loop) & OdDbHatch::kPolyline) {
        entities.append(entityOfPolylineLoop(hatch, loop));
        return;
    }
    const OdGeMatrix3d toWorld = OdGeMatrix3d::planeToWorld(hatch.normal());
    for (const OdRxObjectPtr& segment : segmentsOfEdgeLoop(hatch, loop)) {
        const OdDbEntityPtr entity = OdDbEntity::cast(segment);
        if (!entity)
            continue;
        // The circle test comes before the transformation, because circleThrough builds its circle
        // in the flat plane.
        const OdDbEntityPtr shown = circleOrSelf(entity);
        shown->transformBy(toWorld);
        entities.append(shown);
    }
}

void CLuHatchUtilsImpl::createBoundaryLoops(OdDbEntityPtr entity, bool keep, bool secondary, OdDbEntityPtrArray& loops)
{
    const OdDbHatchPtr hatch = OdDbHatch::cast(entity);
    if (!hatch)
        return;
    OdDbDatabase* database = hatch->database();
    const OdDbObjectId id = hatch->objectId();
    // Rows from an earlier build go first, so that entities since replaced no longer count as
    // pieces of this hatch. A secondary build leaves the rows alone.
    const bool ownsRows = keep && !secondary;
    if (ownsRows)
        std::erase_if(m_owners, [id](const auto& row) { return row.second.first == id; });

    const OdCmColor color = colorOfBoundary(*hatch);
    for (int loop = 0; loop < hatch->numLoops(); ++loop) {
        const bool isEdgeLoop = !(hatch->loopTypeAt(loop) & OdDbHatch::kPolyline);
        OdDbEntityPtrArray entities;
        entitiesOfLoop(*hatch, loop, entities);
        for (const OdDbEntityPtr& boundary : entities) {
            boundary->setColor(color, true);
            boundary->setDatabaseDefaults(database, false);
            loops.append(boundary);
            if (ownsRows && isEdgeLoop)
                m_owners[boundary] = {id, loop};
        }
    }
    // The whole list is stored, including what it held on entry, so a caller that keeps the result
    // starts with an empty one.
    if (keep)
        (secondary ? m_secondary : m_primary)[id] = loops;
}

void CLuHatchUtilsImpl::removeObject(OdDbObjectId id)
{
    const OdDbObjectPtr object = id.openObject();
    if (const OdDbHatchPtr hatch = OdDbHatch::cast(object); hatch && !hatch->associative())
        m_primary.erase(id);
}

bool CLuHatchUtilsImpl::getBoundaryLoops(OdDbObjectId id, bool secondary, OdDbEntityPtrArray& loops)
{
    const OdDbEntityPtr entity = openEntity(id);
    // Without an active drawing there is none to tell apart from others, and the hatch is served as one of another.
    const CLuDocument* active = ACTIVE_DOCUMENT();
    const bool elsewhere = entity && (!active || entity->database() != active->GetDatabase());

    // Only a primary request for a hatch of the active drawing reaches m_primary. A cached entry
    // replaces the caller's list, whereas a new build appends to it.
    if (!elsewhere && !secondary) {
        if (const auto cached = m_primary.find(id); cached != m_primary.end()) {
            loops = cached->second;
            return false;
        }
        createBoundaryLoops(entity, true, false, loops);
        return true;
    }

    secondaryLoops(entity, id, loops);
    return false;
}
