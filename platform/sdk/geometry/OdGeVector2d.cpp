/*
 * Tests the directions of two vectors on their unit forms, so the tolerance bounds the sine of the
 * angle whatever their lengths.
 */
#include "sdk/geometry/OdGeVector2d.h"

bool OdGeVector2d::isParallelTo(const OdGeVector2d& other, const OdGeTol& tol) const
{
    return !isZeroLength(tol) && !other.isZeroLength(tol) &&
           std::abs(normal().crossProduct(other.normal())) <= tol.equalVector();
}

bool OdGeVector2d::isCodirectionalTo(const OdGeVector2d& other, const OdGeTol& tol) const
{
    return isParallelTo(other, tol) && dotProduct(other) > 0;
}
