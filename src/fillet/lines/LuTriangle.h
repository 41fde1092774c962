#pragma once

#include "sdk/geometry/OdGePoint2d.h"

/// Twice the area of a triangle; negative when it runs clockwise.
double sign(OdGePoint2d p1, OdGePoint2d p2, OdGePoint2d p3);
/// A point on an edge is inside.
bool PointInTriangle(OdGePoint2d point, OdGePoint2d a, OdGePoint2d b, OdGePoint2d c);
