#pragma once

#include "sdk/geometry/OdGeMatrix3d.h"
#include "sdk/geometry/OdGePoint2d.h"

class OdDbHatch;

/// Operations on the loops of hatches. A loop that was found from a picked point is derived, and the hatch keeps one
/// seed point for each of those, in their order.
class CLuHatchEngine {
public:
    /// -1 for a loop that is not derived.
    static int LoopToSeedIndex(OdDbHatch* hatch, unsigned int loopIndex);
    /// Moves the seed point of an external derived loop, unless other loops share it.
    static void TransformSingleHatchLoop(OdDbHatch* hatch, unsigned int loopIndex, const OdGeMatrix3d& transform);
};

/// How many of the hatch's seed points lie at the point.
int seedPointCount(OdDbHatch* hatch, OdGePoint2d point);
