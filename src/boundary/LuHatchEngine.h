#pragma once

#include "sdk/database/OdDbObjectId.h"
#include "sdk/geometry/OdGeCurve2d.h"
#include "sdk/geometry/OdGeMatrix3d.h"
#include "sdk/geometry/OdGePoint2d.h"
#include "sdk/runtime/OdRxObject.h"

#include <functional>

class CLuBoundaryData;
class CLuDocument;
class CLuView;
class OdGePlane;
class OdDbCurve;
class OdDbEntity;
class OdDbHatch;

namespace FacetModeler {
class Contour2D;
class Profile2D;
} // namespace FacetModeler

/// Operations on the loops of hatches. A loop that was found from a picked point is derived, and the hatch keeps one
/// seed point for each of those, in their order.
class CLuHatchEngine {
public:
    /// The boundary round a world point in the document's active view, or with objects, the boundary among them in
    /// the view's coordinate system. The matrix is not read. True when a boundary was found.
    static bool CalculateBoundaryData(CLuDocument* document, OdGePoint3d pickPoint, OdArray<OdDbObjectId> objectIds,
                                      OdGeMatrix3d matrix, bool detectIslands, double gapTolerance,
                                      CLuBoundaryData& data, std::function<bool()> isCancelled, int toleranceMode,
                                      bool showWarnings);

    // The kinds of a loop, which a loop may combine. The index must be below the hatch's number of loops.

    static bool isExternalLoop(OdDbHatch* hatch, unsigned int loopIndex);
    static bool isPolylineLoop(OdDbHatch* hatch, unsigned int loopIndex);
    static bool isDerivedLoop(OdDbHatch* hatch, unsigned int loopIndex);
    static bool isTextboxLoop(OdDbHatch* hatch, unsigned int loopIndex);
    static bool isOutermostLoop(OdDbHatch* hatch, unsigned int loopIndex);

    /// The size in the drawing of one pixel of the view at the point, as seen on the plane: the mean of its sides.
    /// False, with `size` unchanged, when the view looks along the plane.
    static bool GetPixelSize(const CLuView* view, const OdGePlane& plane, const OdGePoint3d& point, double& size);

    /// Lets the hatch's watcher bring the loops along these objects up to date. Nothing for a null hatch.
    static void evaluateByWatcher(OdDbHatch* hatch, OdArray<OdDbObjectId>& ids);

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

    // Hatch geometry as contours and profiles, and regions from curves.

    /// Appends the edges, joining those given out of order or reversed; one full circle goes in as two halves, and
    /// ellipses and splines as sample points. False at an edge of another kind; the edges stay the caller's.
    static bool createContourFromEdges(OdArray<OdGeCurve2d*>& edges, FacetModeler::Contour2D& contour);
    /// One contour for each loop of each hatch, in order; ids that are no hatches are passed over.
    static bool createProfileFromHatches(const OdArray<OdDbObjectId>& hatchIds, FacetModeler::Profile2D& profile);
    /// One array of edges for each lightweight polyline and circle in a block reference, at any depth, in the
    /// coordinates of their planes. The edges are new, and the caller's to delete.
    static void createEdgesArraysForBlkRef(const OdDbEntity* entity, OdArray<OdArray<OdGeCurve2d*>>& edgeArrays);
    /// Appends the regions that the curves enclose, trying again with a looser point tolerance where the preference
    /// allows, and then the fallback curve alone unless `noFallback`. Gives the last attempt's result.
    static OdResult createRegionsFromCurves(const OdArray<OdRxObjectPtr>& curves,
                                            const OdSmartPtr<OdDbCurve>& fallbackCurve, OdArray<OdRxObjectPtr>& regions,
                                            bool noFallback);

    /// Takes the hatch off the persistent reactors of the objects.
    static void RemoveAssociativity(OdDbObjectIdArray& ids, OdDbObjectId hatch);
};

/// How many seed points of the hatch lie at the point, within 1e-10; 0 for a null hatch.
int seedPointCount(OdDbHatch* hatch, OdGePoint2d point);
