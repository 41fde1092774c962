#include "kernel/geometry/LuIntersect.h"

#include "sdk/geometry/OdGeContext.h"

#include <QScopedValueRollback>

void LuIntersect::intersectWith(const OdDbEntity* first, const OdDbEntity* second, OdDb::Intersect mode,
                                OdGePoint3dArray& points, const OdGeTol& tol)
{
    const QScopedValueRollback<OdGeTol> widened(OdGeContext::gTol, tol);
    if (first)
        first->intersectWith(second, mode, points);
}
