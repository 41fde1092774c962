#pragma once

#include "sdk/geometry/OdGePoint2d.h"

#include <optional>

class OdDbBulgeChain;
class OdGeLinearEnt2d;

namespace LuLines {

/// Where a line, prolonged if need be, meets a straight segment of a polyline.
struct PolylineCrossing {
    OdGePoint2d point;
    int segment = 0;
    /// The pick lies beyond the crossing, in the polyline's direction.
    bool pickAfter = false;
};

/// The crossing that is nearest, along the polyline, to the pick at a parameter. The straight end segments of an open
/// polyline are prolonged; the closing segment of a closed one does not count. At a vertex the segment on the pick's
/// side is preferred.
std::optional<PolylineCrossing> nearestCrossing(const OdDbBulgeChain& polyline, const OdGeLinearEnt2d& line,
                                                double pickParam);

} // namespace LuLines
