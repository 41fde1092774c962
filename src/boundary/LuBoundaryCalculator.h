#pragma once

#include "boundary/LuBoundaryData.h"
#include "boundary/LuProfile2dContainer.h"
#include "sdk/geometry/OdGeExtents3d.h"
#include "sdk/geometry/OdGeMatrix3d.h"
#include "sdk/geometry/OdGePoint3d.h"
#include "sdk/runtime/OdResult.h"

#include <functional>
#include <map>
#include <memory>

class CLuDatabase;
class CLuView;
class OdDbCurve;
class OdDbSpline;
class OdGeCurve2d;
namespace AECGe {
class Profile2DBoundary;
}

/// Finds closed boundaries: round a point that the user picked in a view, or formed by given objects. The objects
/// are drawn into flat pieces in the plane of the search, the boundary builder finds the loops, and they come back
/// in a `CLuBoundaryData`. A calculator lives for one search and may run on a worker thread. What it takes of the view
/// is read on the main thread, which paints the view, and its one question to the user is shown there: while a worker
/// searches, the main thread must go on handling its events, or the search waits for it.
class CLuBoundaryCalculator {
public:
    using ExtentsMap = std::map<OdDbObjectId, std::pair<OdResult, OdGeExtents3d>>;

    CLuBoundaryCalculator() = default;
    virtual ~CLuBoundaryCalculator() = default;

    /// Kept for callers; the searches do not read them.
    void setProcessFlags(int flags) { m_processFlags = flags; }
    int getProcessFlags() const { return m_processFlags; }
    /// 1 tessellates coarsely, 2 with a fixed fine tolerance.
    void SetTolleranceMode(int mode) { m_toleranceMode = mode; }
    /// Leaves the mode as the caller set it.
    void GetTolleranceMode(int& /*mode*/) const {}
    void ShowWarnings(bool show) { m_showWarnings = show; }

    /// Whether to go on with that many objects: asks in a message box on the main thread above `HPOBJWARNING`.
    bool WarningDialog(unsigned int count);
    /// The same on the command line, above a thousand; offered to the host.
    bool WarningPrompt(unsigned int count);

    /// The boundary round a world point in the view, in its coordinate system when `useUcsPlane`. 1 when found.
    int FindContour(CLuBoundaryData& data, const CLuView* view, const OdGePoint3d& pickPoint, bool useUcsPlane,
                    bool detectIslands, double gapTolerance, std::function<bool()> isCancelled);
    /// The boundary round a world point among the given objects, in the plane of the matrix; the view, which may be
    /// null, sets the fineness. 1 when a boundary was found or a text island was added.
    int FindContour(CLuBoundaryData& data, CLuDatabase* database, const CLuView* view,
                    const OdArray<OdDbObjectId>& objects, const OdGePoint3d& pickPoint, const OdGeMatrix3d& plane,
                    bool detectIslands, double gapTolerance, std::function<bool()> isCancelled);

    /// The distinct sources of all vertices of the profile, in id order.
    static void GetObjectsOfBoundary(const FacetModeler::Profile2D& profile, OdArray<OdDbObjectId>& ids);
    /// Fills the record from the outline of all that the builder holds.
    bool FindOuterContour(CLuBoundaryData& data, AECGe::Profile2DBoundary& builder, const OdGeMatrix3d& plane,
                          double tolerance);

    /// Harvests the objects, closest first, and tries the boundary whenever one may close it. False when declined
    /// or cancelled; whether a boundary was found, `status` tells.
    bool TesselateEntitiesAndGetBoundary(AECGe::Profile2DBoundary& builder, CLuProfile2dContainer& textProfiles,
                                         CLuDatabase* database, const OdArray<OdDbObjectId>& objects,
                                         const OdGeMatrix3d& plane, double deviation, OdGePoint3d& point,
                                         const ExtentsMap& extentsMap, double gapTolerance, bool ignoreIslands,
                                         FacetModeler::Profile2D& profile, FacetModeler::Result& status,
                                         std::function<bool()> isCancelled);
    bool TesselateEntities(AECGe::Profile2DBoundary& builder, CLuProfile2dContainer& textProfiles,
                           CLuDatabase* database, const OdArray<OdDbObjectId>& objects, const OdGeMatrix3d& plane,
                           double deviation, std::function<bool()> isCancelled);
    /// Appends the text boxes that lie inside or cross the boundary; gives their number, 0 when cancelled.
    static int ChooseTextBoundaries(const FacetModeler::Profile2D& boundary,
                                    const FacetModeler::Profile2D& textProfiles, FacetModeler::Profile2D& chosen,
                                    std::function<bool()> isCancelled);

    /// Turns each contour into a loop; those from `nonTextCount` on are text boxes.
    void ProfileToBoundary(CLuBoundaryData& data, const FacetModeler::Profile2D& profile,
                           const OdGeMatrix3d& worldToPlane, int nonTextCount, double tolerance);
    /// The exact edges of one loop, from its segments and their source curves. False when a segment is neither a
    /// line nor an arc.
    bool CreateEdgeArray(CLuBoundaryData& data, int loop, const OdGeMatrix3d& worldToPlane, double tolerance);
    /// Closes small gaps between neighbouring edges by extending both to where they meet.
    static bool CorrectEdgeArray(OdArray<OdGeCurve2d*>& edges, double gapTolerance, double largestExtension);
    /// Moves the end, or with `atEnd` false the start, of the edge to the point.
    static bool ExtendEdgeTo(OdGeCurve2d*& edge, const OdGePoint2d& point, bool atEnd, const OdGeTol& tol);

private:
    int m_processFlags = 1;
    int m_toleranceMode = 0;
    bool m_showWarnings = true;
};

/// The spline seen from above, with its own knots and weights; null where it has no curve.
std::unique_ptr<OdGeCurve2d> flatSpline(const OdDbSpline& spline);

/// The distance in the XY plane from the point to the rectangle, negative inside.
double luGetDistPointToRect(const OdGePoint3d& point, const OdGeExtents3d& extents);

/// Tests of a curve's ends, mapped by a matrix, against points of a flat loop.
class CurveOrientation {
public:
    static bool IsEqualStartPoint(OdDbCurve* curve, const OdGePoint2d& point, const OdGeMatrix3d& matrix, double tol);
    static bool IsEqualEndPoint(OdDbCurve* curve, const OdGePoint2d& point, const OdGeMatrix3d& matrix, double tol);
    /// The curve ends at `start` and starts at `end`: it runs against the loop.
    static bool IsReverseDirection(OdDbCurve* curve, const OdGePoint2d& start, const OdGePoint2d& end,
                                   const OdGeMatrix3d& matrix, double tol);
};
