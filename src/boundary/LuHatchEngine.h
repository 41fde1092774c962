#pragma once

#include "sdk/database/OdDbObjectId.h"
#include "sdk/geometry/OdGeCurve2d.h"
#include "sdk/geometry/OdGeMatrix3d.h"
#include "sdk/geometry/OdGePoint2d.h"
#include "sdk/runtime/OdRxObject.h"

class OdDbHatch;

/// Operations on the loops of hatches. A loop that was found from a picked point is derived, and the hatch keeps one
/// seed point for each of those, in their order.
class CLuHatchEngine {
public:
    /// -1 for a loop that is not derived.
    static int LoopToSeedIndex(OdDbHatch* hatch, unsigned int loopIndex);
    /// Moves the seed point of an external derived loop, unless other loops share it.
    static void TransformSingleHatchLoop(OdDbHatch* hatch, unsigned int loopIndex, const OdGeMatrix3d& transform);

    // Drawing entities for the edges of one loop, in no database. Polylines take the edges' coordinates as those of
    // the normal's plane, ellipses and splines as world coordinates with z = 0. The segments are appended to.

    /// One closed polyline when the edges are lines and circular arcs that follow each other round the loop.
    static bool checkLoopCanBeJoinedAsClosedPolyline(const OdArray<OdGeCurve2d*>& edges, const OdGeVector3d& normal,
                                                     OdArray<OdRxObjectPtr>& segments);
    /// That closed polyline, or else one entity for each edge. False at the first edge of a kind it cannot draw.
    static bool EdgesToDbSegments(const OdArray<OdGeCurve2d*>& edges, const OdGeVector3d& normal,
                                  OdArray<OdRxObjectPtr>& segments);
    /// One polyline for each run of touching lines and arcs, and a spline for each spline between them. False for
    /// fewer than two edges and at an edge of another kind, such as an elliptical arc.
    static bool createOpenLoopPolyline(const OdArray<OdGeCurve2d*>& edges, const OdGeVector3d& normal,
                                       OdArray<OdRxObjectPtr>& segments);

    /// Takes the hatch off the persistent reactors of the objects.
    static void RemoveAssociativity(OdDbObjectIdArray& ids, OdDbObjectId hatch);
};

/// How many of the hatch's seed points lie at the point.
int seedPointCount(OdDbHatch* hatch, OdGePoint2d point);
