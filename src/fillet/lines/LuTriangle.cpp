/*
 * Tests a point against a triangle by the signs of the areas it spans with the edges.
 */
#include "fillet/lines/LuTriangle.h"

#include <algorithm>

double sign(OdGePoint2d p1, OdGePoint2d p2, OdGePoint2d p3)
{
    return (p1 - p3).crossProduct(p2 - p3);
}

bool PointInTriangle(OdGePoint2d point, OdGePoint2d a, OdGePoint2d b, OdGePoint2d c)
{
    const auto [least, most] = std::minmax({sign(point, a, b), sign(point, b, c), sign(point, c, a)});
    // Either sign will do, so the triangle may run either way round.
    return least >= 0 || most <= 0;
}
