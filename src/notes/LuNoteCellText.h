#pragma once

#include "sdk/geometry/OdGePoint3d.h"

#include <array>

// How the text of a table cell is put into the MText that stands in for the cell while it is edited.

/// The four corners of a cell, as the table gives them in any order of left and right, top and bottom, put in the
/// order top left, top right, bottom left, bottom right by world coordinates.
std::array<OdGePoint3d, 4> orderedCellCorners(std::array<OdGePoint3d, 4> corners);
