#pragma once

#include "sdk/geometry/OdGeTol.h"

class OdDbCurve;

/// Small edits of curve entities.
namespace LuCurves {

/// Closes a polyline whose end lies on its start within the tolerance, dropping the repeated vertex. Other curves,
/// and polylines that are closed or too short, are left as they are. True when it closed one.
bool closePolylineWithStartEqualEndpoint(OdDbCurve* curve, const OdGeTol& tol);

} // namespace LuCurves
