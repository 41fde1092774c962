#pragma once

#include "sdk/geometry/OdGeMatrix3d.h"
#include "sdk/geometry/OdGePlane.h"

#include <optional>

/// The working plane as the dimension input measures in it: the plane's axes through the world origin. A length is
/// laid off and an angle measured in it, the angle from the plane's X axis counter-clockwise about its normal.
class CLuDimensionPlane {
public:
    explicit CLuDimensionPlane(const OdGePlane& workingPlane);

    OdGePoint3d toPlane(const OdGePoint3d& world) const { return m_worldToPlane * world; }
    OdGePoint3d toWorld(const OdGePoint3d& inPlane) const { return m_planeToWorld * inPlane; }
    /// Of the way from one world point to another, in [0, 2pi); 0 when they coincide.
    double angleOf(const OdGePoint3d& from, const OdGePoint3d& to) const;

private:
    OdGeMatrix3d m_planeToWorld;
    OdGeMatrix3d m_worldToPlane;
};

/// A value that the user has typed or locked in a box, or that the box shows.
struct CLuDimensionValue {
    double value = 0;
    bool locked = false;
};

/// Once a negative locked length has turned the lock point half a turn, the angle box shows the angle of the turned
/// point, and later computations must turn the angle back instead of the point. The dimension input keeps this for
/// the rest of the command.
struct CLuDimensionHalfTurn {
    bool flipped = false;
    /// Whether the angle box showed an angle below half a turn when it happened.
    bool belowPi = true;
};

/// What fixes the lock point. Points are world points, the angle in radians in the plane.
struct CLuDimensionLock {
    OdGePoint3d base;
    OdGePoint3d current;
    std::optional<CLuDimensionValue> length;
    std::optional<CLuDimensionValue> angle;
    /// Ortho holds the cursor on an axis: a locked angle then yields to the cursor.
    bool orthoSnap = false;
    /// What the angle box reports now.
    bool angleBelowPi = false;
};

/// The world point that the locked length and angle imply; the origin when neither is locked.
OdGePoint3d dimensionLockPoint(const CLuDimensionPlane& plane, const CLuDimensionLock& lock,
                               CLuDimensionHalfTurn& halfTurn);
