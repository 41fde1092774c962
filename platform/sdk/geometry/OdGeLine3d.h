/*
 * Adds to the shared straight-line code a unit step and a range without bounds.
 */
#pragma once

#include "sdk/geometry/OdGeLinearEnt3d.h"

/// An unbounded line. Its parameter is the distance from its point.
class OdGeLine3d final : public OdGeLinearEnt3d {
public:
    OdGeLine3d() : OdGeLine3d({}, OdGeVector3d::kXAxis) {}
    // The unit step makes the parameter a distance: direction (3, 4, 0) is kept as (0.6, 0.8, 0).
    OdGeLine3d(const OdGePoint3d& point, const OdGeVector3d& direction) : OdGeLinearEnt3d(point, direction.normal()) {}
    OdGeLine3d(const OdGePoint3d& point, const OdGePoint3d& through) : OdGeLine3d(point, through - point) {}

    OdGe::EntityId type() const override { return OdGe::kLine3d; }
    OdGeCurve3dPtr copy() const override { return std::make_unique<OdGeLine3d>(*this); }
    OdGeInterval interval() const override { return {}; }
};
