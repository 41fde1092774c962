#pragma once

#include "sdk/geometry/OdGeExtents3d.h"

/// The box spanned by two opposite corners, given in any order.
class OdGeBoundBlock3d : public OdGeExtents3d {
public:
    OdGeBoundBlock3d() = default;
    OdGeBoundBlock3d(const OdGeExtents3d& extents) : OdGeExtents3d(extents) {}
    OdGeBoundBlock3d(const OdGePoint3d& corner, const OdGePoint3d& opposite) { addPoint(corner).addPoint(opposite); }
};
