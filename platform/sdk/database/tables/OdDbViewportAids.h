#pragma once

#include "sdk/geometry/OdGePoint2d.h"

/// The drawing aids that each viewport has for itself: grid, snap and coordinate icon.
struct OdDbViewportAids {
    enum GridDisplay { kBeyondLimits = 1, kAdaptive = 2, kSubdivided = 4, kFollowsUcs = 8 };

    bool gridOn = false;
    OdGeVector2d gridIncrement{0.5, 0.5};
    int gridDisplay = kBeyondLimits | kAdaptive;
    int gridMajor = 5; ///< Minor lines from one major line to the next.

    bool snapOn = false;
    OdGeVector2d snapIncrement{0.5, 0.5};
    OdGePoint2d snapBase;
    double snapAngle = 0;
    bool snapIsometric = false;
    int snapIsoPair = 0; ///< 0 left, 1 top, 2 right.

    bool ucsIconVisible = true;
    bool ucsIconAtOrigin = true;
    bool ucsFollow = false;
    bool ucsPerViewport = true;
    int circleSides = 1000;

    bool operator==(const OdDbViewportAids&) const = default;
};
