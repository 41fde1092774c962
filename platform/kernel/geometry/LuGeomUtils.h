#pragma once

#include "sdk/database/OdDbFullSubentPath.h"
#include "sdk/geometry/OdGeMatrix3d.h"

/// Questions about entities that reach beyond one of them.
namespace CLuGeomUtils {

/// From the coordinates of a path's last entity to those in which its first lies.
OdGeMatrix3d GetTransform(const OdDbObjectIdArray& path);

} // namespace CLuGeomUtils
