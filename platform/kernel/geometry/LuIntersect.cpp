#include "kernel/geometry/LuIntersect.h"

#include "sdk/database/edges/OdDbEdges.h"

void LuIntersect::intersectWith(const OdDbEntity* first, const OdDbEntity* second, OdDb::Intersect mode,
                                OdGePoint3dArray& points, const OdGeTol& tol)
{
    // The tolerance goes with the call: the thread's own is left alone, for whatever else runs on it meanwhile.
    if (first && second)
        points.append(OdDbEdges::intersections(first->edges(), second->edges(), mode, tol));
}
