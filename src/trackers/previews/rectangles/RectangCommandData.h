#pragma once

#include "sdk/geometry/OdGePoint3d.h"

/// The settings and the picked points of a rectangle, in world coordinates.
/// Its corners are `firstCorner`, `firstCorner + sideA`, `otherCorner` and `firstCorner + sideB`.
struct RECTANG_COMMAND_DATA {
    /// Which points the rectangle is made from. All use `otherCorner`.
    enum Mode : int {
        kTwoCorners = 0,      ///< With `firstCorner`, turned by `rotation`.
        kCenterAndCorner = 1, ///< With `centre`.
        kFirstSide = 2,       ///< From `firstCorner` to `thirdPoint`; `otherCorner` gives the extent.
        kCenterAndSide = 3,   ///< With `centre`, and `thirdPoint` in the middle of a side.
        kParallelogram = 4,   ///< With `firstCorner` and `thirdPoint`. Its corners are never cut.
    };

    double chamfer1 = 0;  ///< Along the side that leaves a corner.
    double chamfer2 = 0;  ///< Along the side that arrives at it.
    double elevation = 0; ///< Zero stands for that of the first vertex.
    double fillet = 0;
    double thickness = 0;
    double lineWidth = 0;
    double area = 100;
    double length = 10;
    double width = 10;
    double rotation = 0;
    OdGePoint3d firstCorner{};
    OdGePoint3d thirdPoint{};
    OdGePoint3d otherCorner{};
    OdGePoint3d centre{};
    OdGeVector3d sideA{};
    OdGeVector3d sideB{};
    int mode = kTwoCorners;
    /// Otherwise the sides are taken as they stand.
    bool computeFromPoints = true;
};
