#pragma once

#include "sdk/database/OdDbEntity.h"

namespace LuIntersect {

/// Appends the points where two entities meet within a tolerance, ordered along the first.
void intersectWith(const OdDbEntity* first, const OdDbEntity* second, OdDb::Intersect mode, OdGePoint3dArray& points,
                   const OdGeTol& tol);

} // namespace LuIntersect
