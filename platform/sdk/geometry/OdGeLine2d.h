/*
 * Builds a planar line from a point and a direction, or from two points, by lifting them into an
 * OdGeLine3d, which does the geometry.
 */
#pragma once

#include "sdk/geometry/OdGeLine3d.h"
#include "sdk/geometry/OdGeLinearEnt2d.h"

/// An unbounded line in the plane.
class OdGeLine2d final : public OdGeLifted<OdGeLine2d, OdGeLine3d, OdGe::kLine2d, OdGeLinearEnt2d> {
public:
    using OdGeLifted::OdGeLifted;
    OdGeLine2d(const OdGePoint2d& point, const OdGeVector2d& direction)
        : OdGeLifted(OdGeLine3d(OdGePoint3d(point), OdGeVector3d(direction)))
    {}
    OdGeLine2d(const OdGePoint2d& point, const OdGePoint2d& through) : OdGeLine2d(point, through - point) {}
};
