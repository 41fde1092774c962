#pragma once

#include "sdk/geometry/OdGeDoubleArray.h"
#include "sdk/geometry/OdGePoint2d.h"

#include <optional>
#include <vector>

/// A family of parallel lines as it lies in the plane of a hatch, already scaled and turned.
struct OdHatchPatternLine {
    double angle = 0;
    OdGePoint2d basePoint;
    /// From the base point of one line to that of the next.
    OdGeVector2d offset;
    /// Positive for a dash, negative for a gap, zero for a dot. Without any the lines are continuous.
    OdGeDoubleArray dashes;

    void transformBy(const OdGeMatrix2d& matrix);
};

using OdHatchPattern = OdArray<OdHatchPatternLine>;

struct OdHatchStroke {
    OdGePoint2d from;
    OdGePoint2d to;
};

/// What lies of a pattern inside an odd number of the polygons. Nothing when that would be absurdly many strokes.
std::optional<std::vector<OdHatchStroke>> odClipHatchPattern(const OdHatchPattern& pattern,
                                                             const std::vector<OdGePoint2dArray>& polygons);
