#pragma once

#include "sdk/database/OdDbEntity.h"
#include "sdk/geometry/OdGeTol.h"

class OdDbCurve;

/// Small edits of curve entities.
namespace LuCurves {

/// Closes a polyline whose end lies on its start within the tolerance, dropping the repeated vertex. Other curves,
/// and polylines that are closed or too short, are left as they are. True when it closed one.
bool closePolylineWithStartEqualEndpoint(OdDbCurve* curve, const OdGeTol& tol);

/// How the parallel curves come back from `offsetCurve`.
enum OffsetMode : int {
    kOffsetAsCurve = 0, ///< Each as one entity of the kind the curve's own offset gives.
    kOffsetExploded = 1 ///< Taken apart into lines and arcs where they can be; ellipses and splines stay whole.
};

/// Appends to `results` the curves parallel to `curve` at `distance`, with the curve's own sign (see
/// `OdDbCurve::getOffsetCurves`), in no database. `dropTiny` leaves out pieces shorter than the point tolerance.
/// False, with nothing appended, for no curve or one that has no parallel at that distance.
bool offsetCurve(const OdDbCurve* curve, double distance, int mode, OdArray<OdRxObjectPtr>& results, bool dropTiny);

} // namespace LuCurves
