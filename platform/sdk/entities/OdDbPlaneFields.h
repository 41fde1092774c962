#pragma once

#include "sdk/database/OdDbFiler.h"
#include "sdk/geometry/OdGeMatrix3d.h"

/// The groups that planar entities share.
namespace OdDbPlaneFields {

/// A direction as a unit vector. A damaged one from a file becomes the fallback.
inline OdGeVector3d unitOr(const OdGeVector3d& vector, const OdGeVector3d& fallback)
{
    return std::isfinite(vector.length()) && !vector.isZeroLength() ? vector.normal() : fallback;
}

inline void describeNormal(OdDbFiler& filer, OdGeVector3d& normal)
{
    filer.optional(210, normal, OdGeVector3d::kZAxis);
    if (filer.isFile() && filer.isLoading())
        normal = unitOr(normal, OdGeVector3d::kZAxis);
}

/// A world point that a file holds in the plane system of the normal, which must therefore be loaded first.
inline bool describePlanePoint(OdDbFiler& filer, int code, OdGePoint3d& point, const OdGeVector3d& normal)
{
    if (normal == OdGeVector3d::kZAxis)
        return filer.field(code, point);
    return filer.converted(
        code, point, [&](const OdGePoint3d& world) { return OdGeMatrix3d::worldToPlane(normal) * world; },
        [&](const OdGePoint3d& stored) { return OdGeMatrix3d::planeToWorld(normal) * stored; });
}

} // namespace OdDbPlaneFields
