#include "kernel/geometry/LuCurves.h"

#include "sdk/entities/curves/polylines/OdDb2dPolyline.h"
#include "sdk/entities/curves/polylines/OdDb3dPolyline.h"
#include "sdk/entities/curves/polylines/OdDbPolyline.h"

namespace LuCurves {
namespace {

constexpr int kFewestToClose = 3;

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
