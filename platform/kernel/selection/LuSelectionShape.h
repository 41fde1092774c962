#pragma once

/// The ways of selecting by a shape.
enum class LuSelectionShape { Box, Window, Crossing, WindowPolygon, CrossingPolygon, Fence };
