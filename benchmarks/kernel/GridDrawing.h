#pragma once

#include "sdk/database/OdDbDatabase.h"

/// The side of the square that each entity of a grid drawing has to itself.
inline constexpr double kGridCell = 10;

/// Fills model space with lines, circles, arcs and six-vertex polylines in a square grid from the origin. The cell
/// alone decides its entity, so a small drawing is exactly a corner of a large one.
void fillWithGrid(OdDbDatabase& database, int cellsOnSide);
