/*
 * Closes polylines in place and makes offset curves as new entities. Closing depends on the
 * polyline's class, since one kind drops a vertex by index while the others have vertex objects to
 * open and erase. Offsetting passes the parallels through an optional explosion and then a filter
 * for tiny pieces before they reach the caller's list.
 */
#include "kernel/geometry/LuCurves.h"

#include "sdk/entities/curves/polylines/OdDb2dPolyline.h"
#include "sdk/entities/curves/polylines/OdDb3dPolyline.h"
#include "sdk/entities/curves/polylines/OdDbPolyline.h"

namespace LuCurves {
namespace {

// Counts the repeated vertex: a polyline of three vertices becomes a closed one of two, and one of
// two vertices is left open.
constexpr int kFewestToClose = 3;

// A closed curve is refused because it starts and ends at the same place anyway, and closing it
// again would cost it a real vertex.
bool endsOnStart(const OdDbCurve& curve, const OdGeTol& tol)
{
    OdGePoint3d start, end;
    return !curve.isClosed() && curve.getStartPoint(start) == eOk && curve.getEndPoint(end) == eOk &&
           start.isEqualTo(end, tol);
}

/// For the polylines whose vertices are objects of their own.
template <class Polyline>
bool closeByVertexObjects(Polyline& polyline)
{
    const auto vertices = polyline.openVertices(OdDb::kForWrite);
    if (int(vertices.size()) < kFewestToClose)
        return false;
    vertices.back()->erase();
    polyline.setClosed(true);
    return true;
}

} // namespace

bool closePolylineWithStartEqualEndpoint(OdDbCurve* curve, const OdGeTol& tol)
{
    if (!curve || !endsOnStart(*curve, tol))
        return false;
    if (auto* polyline = dynamic_cast<OdDbPolyline*>(curve)) {
        if (polyline->numVerts() < kFewestToClose)
            return false;
        // With vertices 0 to 3 and 3 lying on 0, the segment from 2 to 3 gives way to the closing
        // segment from 2 to 0. Without the removal, a segment of no length would remain between 3
        // and 0.
        polyline->removeVertexAt(polyline->numVerts() - 1);
        polyline->setClosed(true);
        return true;
    }
    if (auto* polyline = dynamic_cast<OdDb2dPolyline*>(curve))
        return closeByVertexObjects(*polyline);
    if (auto* polyline = dynamic_cast<OdDb3dPolyline*>(curve))
        return closeByVertexObjects(*polyline);
    return false;
}

} // namespace LuCurves

namespace LuCurves {
namespace {

bool isTiny(const OdDbEntity& piece)
{
    const auto* curve = dynamic_cast<const OdDbCurve*>(&piece);
    return curve && curve->length() <= OdGeContext::gTol.equalPoint();
}

/// Lines and arcs as they are; a polyline as its segments; anything that does not come apart stays whole.
void appendExploded(const OdDbEntityPtr& piece, OdDbEntityPtrArray& parts)
{
    OdDbEntityPtrArray exploded;
    if (dynamic_cast<const OdDbPlanarPolyline*>(piece.get()) || dynamic_cast<const OdDb3dPolyline*>(piece.get())) {
        // A failed or empty explosion falls through to the line that keeps the piece whole, so no
        // parallel is lost.
        if (piece->explode(exploded) == eOk && !exploded.empty()) {
            parts.append(exploded);
            return;
        }
    }
    parts.append(piece);
}

} // namespace

bool offsetCurve(const OdDbCurve* curve, double distance, int mode, OdArray<OdRxObjectPtr>& results, bool dropTiny)
{
    if (!curve)
        return false;
    OdDbEntityPtrArray parallels;
    if (curve->getOffsetCurves(distance, parallels) != eOk || parallels.empty())
        return false;

    OdDbEntityPtrArray pieces;
    for (const OdDbEntityPtr& parallel : parallels) {
        if (mode == kOffsetExploded)
            appendExploded(parallel, pieces);
        else
            pieces.append(parallel);
    }
    for (const OdDbEntityPtr& piece : pieces) {
        if (piece && !(dropTiny && isTiny(*piece)))
            results.append(piece);
    }
    // True means that parallels were found; with dropTiny the filter may still have kept back
    // every piece.
    return true;
}

} // namespace LuCurves
