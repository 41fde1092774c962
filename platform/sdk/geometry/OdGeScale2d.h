#pragma once

/// Scale factors along the two axes of a plane.
struct OdGeScale2d {
    double sx = 1;
    double sy = 1;
};
