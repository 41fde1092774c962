#pragma once

#include "sdk/geometry/OdGeMatrix3d.h"

#include <optional>

/// The normal of a plane's image, on the same side of it also after a mirroring. None when the matrix distorts shapes
/// that lie in the plane.
inline std::optional<OdGeVector3d> transformedNormal(const OdGeMatrix3d& matrix, const OdGeVector3d& normal)
{
    const OdGeMatrix3d plane = matrix * OdGeMatrix3d::planeToWorld(normal);
    const OdGeVector3d x = plane.getCsXAxis();
    const OdGeVector3d y = plane.getCsYAxis();
    if (!x.isPerpendicularTo(y) || std::abs(x.length() - y.length()) > OdGeContext::gTol.equalVector() * x.length())
        return std::nullopt;
    return x.crossProduct(matrix.det() < 0 ? -y : y).normal();
}
