#pragma once

#include "sdk/geometry/OdGePoint2d.h"

#include <vector>

// Tests of a freehand cloud's chain of points, in its plane.

/// Whether all the points lie on one straight line (or on one point).
bool cloudChainInARow(const std::vector<OdGePoint2d>& points);
/// Whether the chain, closed from its last point back to its first, crosses or touches itself anywhere but at the
/// vertices that its sides share.
bool cloudChainCrossesItself(const std::vector<OdGePoint2d>& points);
