#pragma once

#include "sdk/geometry/OdGeMatrix3d.h"
#include "sdk/geometry/OdGePlane.h"

#include <optional>

class CLuView;

/// Where the grid of a view lies: in its coordinate system, shifted by the snap base and turned by the snap angle.
struct CLuGridSystem {
    /// None for a view without a viewport object.
    static std::optional<CLuGridSystem> Of(const CLuView& view);

    /// In world coordinates. The nodes are at whole indices.
    OdGePoint3d PointAt(const OdGePoint2d& indices) const;
    /// Not finite when an increment is zero.
    OdGePoint2d IndicesOf(const OdGePoint3d& point) const;

    /// Through node (0, 0), with unit axes.
    OdGePlane plane;
    OdGeVector2d increment;
    bool isShown = false;
    bool isBoundToLimits = true;
};
