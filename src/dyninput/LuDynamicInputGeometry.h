#pragma once

#include "sdk/geometry/OdGeVector3d.h"

#include <vector>

/// The arithmetic of the temporary dimensions, apart from views and documents. Angles are radians.
namespace LuDynamicInputGeometry {

/// A direction turned a quarter towards the side of negative X of a plane: counter-clockwise when it points to
/// positive Y (or along X), clockwise otherwise.
OdGeVector3d turnedToNegativeX(const OdGeVector3d& direction, const OdGeVector3d& xAxis, const OdGeVector3d& normal);

/// The counter-clockwise sweep from one angle to another, in [0, 2 pi).
double sweepBetween(double from, double to);

/// An angle arc between two rays, counter-clockwise from `start` to `end`.
struct AngleArc {
    double start = 0;
    double end = 0;

    /// The end as shown: rays less than half a degree apart are shown as one.
    double shownEnd() const;
    double shownSweep() const { return sweepBetween(start, shownEnd()); }
};

/// From the ray at `first` to the ray at `second`; the side of less than half a turn when `smallerSide` is set.
AngleArc angleArcBetween(double first, double second, bool smallerSide);

/// The angle that the label of an arc shows: the sweep, or with `smallerAngle` the part under half a turn.
double labelAngle(const AngleArc& arc, bool smallerAngle);

struct ParamRange {
    double lo = 0;
    double hi = 0;
};

/// The part of an arc's parameters that the view shows, from where the arc crosses the view's outline (in the
/// order in which the intersection found them) and whether its ends are in view.
ParamRange visibleArcRange(const ParamRange& whole, bool startInside, bool endInside,
                           const std::vector<double>& crossings);
/// The middle of a range of arc parameters, within one turn.
double middleParam(const ParamRange& range);

} // namespace LuDynamicInputGeometry
