/*
 * Replaces a point by its product with a matrix that the header only forward-declares.
 */
#include "sdk/geometry/OdGePoint2d.h"

#include "sdk/geometry/OdGeMatrix2d.h"

OdGePoint2d& OdGePoint2d::transformBy(const OdGeMatrix2d& matrix)
{
    return *this = matrix * *this;
}
