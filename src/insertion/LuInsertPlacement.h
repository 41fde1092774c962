#pragma once

#include "kernel/input/LuUserIO.h"
#include "sdk/geometry/OdGeScale3d.h"
#include "sdk/geometry/OdGeVector3d.h"

class CLuTracker;
class OdDbBlockReference;

/// The geometry that the placement steps of an insertion share, and the request for a block's rotation.
namespace LuInsertPlacement {

/// Where a vector of the block lies, seen from the position of a reference of that normal, rotation and scale.
OdGeVector3d placedOffset(const OdGeVector3d& normal, double rotation, const OdGeScale3d& scale,
                          const OdGeVector3d& inBlock);
/// The position at which the reference, with the unit factor applied, has the block's `baseVector` on `placement`.
OdGePoint3d positionFor(const OdDbBlockReference& reference, const OdGePoint3d& placement,
                        const OdGeVector3d& baseVector, double unitFactor);

/// Asks a direction in the working plane, with `defaultRotation` offered, and gives it as the rotation of a
/// reference whose normal is the plane's. The prompt gets the default shown.
int askRotation(CLuUserIO& io, const CLuString& prompt, double defaultRotation, const OdGePoint3d* basePoint,
                CLuTracker* preview, double& rotation);

} // namespace LuInsertPlacement
