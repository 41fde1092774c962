#pragma once

#include "sdk/entities/curves/polylines/OdDbPolyline.h"
#include "sdk/geometry/OdGeCurve2d.h"

/// One loop to be written into a hatch, as a polyline, as edges or as the objects it runs along. A copy shares the
/// polyline and the arrays. The record never owns its edges: whoever made them deletes them, and the hatch gets copies.
struct HatchLoop {
    /// For a loop with the polyline type bit.
    OdDbPolylinePtr polyline;
    /// The objects a loop runs along or is derived from, and those an associative hatch follows.
    OdDbObjectIdArray objectIds;
    /// Goes into the hatch with a polyline loop and with a derived loop.
    OdGePoint2d seedPoint;
    /// The hatch's loop-type bits.
    int loopType = 0;
    OdArray<OdGeCurve2d*> edges;
    /// Unread here; producers may use it.
    int index = -1;
};
