#pragma once

#include "boundary/hatch/LuHatchLoop.h"
#include "sdk/entities/hatch/OdDbHatch.h"
#include "sdk/geometry/OdGeExtents2d.h"

#include <vector>

/// Writes loop records into a hatch: it decides which are outer loops and which islands, and writes each in the form
/// its record asks for. It keeps no state.
class CLuHatchLoopUtils {
public:
    /// Result of writing one record.
    enum : int { kWritten = 0, kNotWritten = 5 };
    /// Nesting classes, which are loop-type bits.
    enum LoopClass : int { kDeeper = 0, kOuter = OdDbHatch::kExternal, kFirstIsland = OdDbHatch::kOutermost };

    /// Writes all the records into the hatch, which is open for write, and empties the list. Loops that no other
    /// contains are outer loops, the loops directly inside them the first islands, the rest deeper. Of two loops of
    /// the same extents the later one in the list is the outer. Always 0.
    int AppendLoops(OdSmartPtr<OdDbHatch> hatch, std::vector<HatchLoop>& loops);
    /// kNotWritten when the drawing refused the loop; what was appended before stays. A derived polyline record loses
    /// the source objects that no longer open.
    int AppendLoop(OdSmartPtr<OdDbHatch> hatch, HatchLoop& loop, int loopClass);

    /// Of the edges; a spline counts with its control polygon.
    OdGeExtents2d calculateExtents(OdArray<OdGeCurve2d*> curves);
    /// Of the closed polyline through the vertices. No bulges means straight segments.
    OdGeExtents2d calculateExtents(OdGePoint2dArray vertices, OdGeDoubleArray bulges);

protected:
    /// As AppendLoops, but says how many records were not written.
    int appendLoopsCountingFailures(OdDbHatch& hatch, std::vector<HatchLoop>& loops);
};
