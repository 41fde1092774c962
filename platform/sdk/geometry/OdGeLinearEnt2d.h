/*
 * Gives planar straight curves their point, direction and parallel test by asking the 3D
 * counterpart, whose type lifted() narrows to OdGeLinearEnt3d for these calls.
 */
#pragma once

#include "sdk/geometry/OdGeCurve2d.h"
#include "sdk/geometry/OdGeLinearEnt3d.h"

/// What lines, rays and segments in the plane share.
class OdGeLinearEnt2d : public OdGeCurve2d {
public:
    const OdGeLinearEnt3d& lifted() const override = 0;

    OdGePoint2d pointOnLine() const { return lifted().pointOnLine().convert2d(); }
    OdGeVector2d direction() const { return lifted().direction().convert2d(); }
    bool isParallelTo(const OdGeLinearEnt2d& other, const OdGeTol& tol = OdGeContext::gTol) const
    {
        return lifted().isParallelTo(other.lifted(), tol);
    }
};
