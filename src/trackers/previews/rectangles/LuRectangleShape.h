#pragma once

#include "sdk/geometry/OdGePoint3d.h"

#include <vector>

class OdGePlane;
struct RECTANG_COMMAND_DATA;

/// The geometry of rectangles, in world coordinates.
namespace LuRectangleShape {

struct Sides {
    OdGeVector3d a; ///< Along the turned y axis.
    OdGeVector3d b; ///< Along the turned x axis.
};

struct Vertex {
    OdGePoint3d point;
    double bulge = 0;
};

using Outline = std::vector<Vertex>;

/// The parts of a diagonal along the plane's axes, after these have been turned by the rotation.
Sides sidesOf(const OdGeVector3d& diagonal, const OdGePlane& plane, double rotation);
/// Fills in the sides and the corners that the record's mode derives. False, with no change, for an unknown mode.
bool completeFromPoints(RECTANG_COMMAND_DATA& data, const OdGePlane& plane);

Outline plainOutline(const OdGePoint3d& firstCorner, const OdGePoint3d& otherCorner, const Sides& sides);
/// Eight vertices where the record's chamfers, or else its fillets, fit; otherwise the four corners.
Outline outlineOf(const RECTANG_COMMAND_DATA& data, const OdGeVector3d& normal);

} // namespace LuRectangleShape
