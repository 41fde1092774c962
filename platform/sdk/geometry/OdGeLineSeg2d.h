/*
 * Wraps an OdGeLineSeg3d built from two planar end points. Setting new ends builds a fresh segment
 * and replaces the old one, and the midpoint is found in 3D and flattened.
 */
#pragma once

#include "sdk/geometry/OdGeLineSeg3d.h"
#include "sdk/geometry/OdGeLinearEnt2d.h"

/// A straight segment in the plane. Its parameter runs from 0 to 1.
class OdGeLineSeg2d final : public OdGeLifted<OdGeLineSeg2d, OdGeLineSeg3d, OdGe::kLineSeg2d, OdGeLinearEnt2d> {
public:
    using OdGeLifted::OdGeLifted;
    OdGeLineSeg2d(const OdGePoint2d& start, const OdGePoint2d& end)
        : OdGeLifted(OdGeLineSeg3d(OdGePoint3d(start), OdGePoint3d(end)))
    {}
    OdGeLineSeg2d& set(const OdGePoint2d& start, const OdGePoint2d& end) { return *this = {start, end}; }

    OdGePoint2d midPoint() const { return lifted().midPoint().convert2d(); }
};
