#pragma once

#include "sdk/geometry/OdGePoint3d.h"

#include <vector>

class OdGeCurve3d;
class OdGeNurbCurve3d;

namespace OdGe {

/// The points where two curves may meet. They have still to be checked against both.
struct Meetings {
    std::vector<OdGePoint3d> points;
    /// The curves may also run along each other.
    bool mayOverlap = false;
};

/// For the whole lines and circles of two straight or circular curves. Within `reach` of touching gives one point.
Meetings closedFormMeetings(const OdGeCurve3d& first, const OdGeCurve3d& second, double reach, const OdGeTol& tol);

/// Tangencies come before crossings, which rounding may also produce beside them.
Meetings splineMeetings(const OdGeNurbCurve3d& first, const OdGeNurbCurve3d& second, double reach);

} // namespace OdGe
