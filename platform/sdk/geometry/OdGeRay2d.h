/*
 * Represents a plane ray by a space ray at z = 0, which the constructors build and hand to the
 * OdGeLifted base.
 */
#pragma once

#include "sdk/geometry/OdGeLinearEnt2d.h"
#include "sdk/geometry/OdGeRay3d.h"

/// Half a line in the plane.
class OdGeRay2d final : public OdGeLifted<OdGeRay2d, OdGeRay3d, OdGe::kRay2d, OdGeLinearEnt2d> {
public:
    using OdGeLifted::OdGeLifted;
    OdGeRay2d(const OdGePoint2d& origin, const OdGeVector2d& direction)
        : OdGeLifted(OdGeRay3d(OdGePoint3d(origin), OdGeVector3d(direction)))
    {}
    // The second point sets the direction alone, not an end.
    OdGeRay2d(const OdGePoint2d& origin, const OdGePoint2d& through) : OdGeRay2d(origin, through - origin) {}
};
