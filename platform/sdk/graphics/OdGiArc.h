#pragma once

#include "sdk/geometry/OdGeExtents3d.h"
#include "sdk/geometry/OdGeMatrix3d.h"

#include <vector>

/// The points `center + u cos t + v sin t`. Circles and ellipses keep this form under every model transformation.
struct OdGiArc {
    OdGePoint3d center;
    OdGeVector3d u;
    OdGeVector3d v;
    double start = 0;
    /// Not negative.
    double sweep = kTwoPi;

    OdGePoint3d pointAt(double angle) const { return center + (u * std::cos(angle) + v * std::sin(angle)); }
    OdGiArc transformedBy(const OdGeMatrix3d& matrix) const
    {
        return {matrix * center, matrix * u, matrix * v, start, sweep};
    }
    bool isClosed() const;
    OdGeExtents3d extents() const;
    /// Points at equal angles, both ends included, whose chords keep within the deviation.
    std::vector<OdGePoint3d> flattened(double deviation) const;
};
