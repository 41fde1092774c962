#include "sdk/geometry/OdGeVector2d.h"

#include "sdk/geometry/OdGeMatrix2d.h"

OdGeVector2d& OdGeVector2d::transformBy(const OdGeMatrix2d& matrix)
{
    return *this = matrix * *this;
}

bool OdGeVector2d::isParallelTo(const OdGeVector2d& other, const OdGeTol& tol) const
{
    return !isZeroLength(tol) && !other.isZeroLength(tol) &&
           std::abs(normal().crossProduct(other.normal())) <= tol.equalVector();
}

bool OdGeVector2d::isCodirectionalTo(const OdGeVector2d& other, const OdGeTol& tol) const
{
    return isParallelTo(other, tol) && dotProduct(other) > 0;
}

bool OdGeVector2d::isPerpendicularTo(const OdGeVector2d& other, const OdGeTol& tol) const
{
    return isParallelTo(other.perpVector(), tol);
}
