/*
 * Finds where a block reference must sit for a chosen vector of its block to land on a given
 * point, by taking the scaled, turned and plane-aligned vector away from that point, and asks the
 * user for a rotation as an angle in the working plane.
 */
#include "insertion/LuInsertPlacement.h"

#include "kernel/documents/LuDocument.h"
#include "kernel/trackers/LuInputContext.h"
#include "sdk/entities/blocks/OdDbBlockReference.h"
#include "sdk/geometry/OdGeMatrix3d.h"
#include "trackers/previews/insertion/LuElasticQInsertTracker.h"

OdGeVector3d LuInsertPlacement::placedOffset(const OdGeVector3d& normal, double rotation, const OdGeScale3d& scale,
                                             const OdGeVector3d& inBlock)
{
    // The order matters: with scale (2, 1, 1) and a quarter turn, (1, 0, 0) becomes (2, 0, 0) and
    // then (0, 2, 0), while turning first would give (0, 1, 0).
    OdGeVector3d offset(inBlock.x * scale.sx, inBlock.y * scale.sy, inBlock.z * scale.sz);
    offset.rotateBy(rotation, OdGeVector3d::kZAxis);
    return offset.transformBy(OdGeMatrix3d::planeToWorld(normal));
}

OdGePoint3d LuInsertPlacement::positionFor(const OdDbBlockReference& reference, const OdGePoint3d& placement,
                                           const OdGeVector3d& baseVector, double unitFactor)
{
    return placement -
           placedOffset(reference.normal(), reference.rotation(), reference.scaleFactors() * unitFactor, baseVector);
}

int LuInsertPlacement::askRotation(CLuUserIO& io, const CLuString& prompt, double defaultRotation,
                                   const OdGePoint3d* basePoint, CLuTracker* preview, double& rotation)
{
    const OdGePlane plane = io.GetDocument()->GetInputContext()->GetInputPointManager()->GetWorkingPlane();
    const double defaultAngle = CLuElasticQInsertTracker::RotationToAngle(plane, defaultRotation);
    CLuUserIO::Trackers trackers;
    if (preview)
        trackers.push_back(preview);
    // Starts at the default, so a request that ends without setting an angle yields the default
    // rotation.
    double angle = defaultAngle;
    const int result = io.GetOrient(prompt, &defaultAngle, basePoint, &angle, nullptr, nullptr, {},
                                    basePoint != nullptr, preview ? &trackers : nullptr);
    // After a cancel the caller's rotation stays as it was.
    if (result != LuResult::kCancel)
        rotation = CLuElasticQInsertTracker::AngleToRotation(plane, angle);
    return result;
}
