/*
 * Represents a ray as a linear entity with a unit direction and an interval that starts at 0.
 */
#pragma once

#include "sdk/geometry/OdGeLinearEnt3d.h"

/// Half a line. Its parameter is the distance from its origin.
class OdGeRay3d final : public OdGeLinearEnt3d {
public:
    OdGeRay3d() : OdGeRay3d({}, OdGeVector3d::kXAxis) {}
    // The unit length makes parameters distances: from the origin through (3,4,0) the direction is
    // (0.6,0.8,0), and that point has parameter 5.
    OdGeRay3d(const OdGePoint3d& origin, const OdGeVector3d& direction) : OdGeLinearEnt3d(origin, direction.normal()) {}
    OdGeRay3d(const OdGePoint3d& origin, const OdGePoint3d& through) : OdGeRay3d(origin, through - origin) {}

    OdGe::EntityId type() const override { return OdGe::kRay3d; }
    OdGeCurve3dPtr copy() const override { return std::make_unique<OdGeRay3d>(*this); }
    OdGeInterval interval() const override { return {0, OdGeInterval::kUnbounded}; }
};
