/*
 * Files a coordinate system under three consecutive codes and squares its axes after loading them
 * from a file.
 */
#include "sdk/database/layouts/OdDbUcs.h"

#include "sdk/database/OdDbFiler.h"
#include "sdk/geometry/OdGePlane.h"

OdDbUcs OdDbUcs::squared() const
{
    constexpr double kRounding = 1e-14;
    // Axes that are square within rounding come back bit for bit, so repeated loading cannot make
    // them drift.
    if (std::abs(xAxis.length() - 1) + std::abs(yAxis.length() - 1) + std::abs(xAxis.dotProduct(yAxis)) < kRounding)
        return *this;
    const OdGePlane plane(origin, xAxis, yAxis);
    return {origin, plane.xAxis(), plane.yAxis()};
}

void OdDbUcs::describe(OdDbFiler& filer, int code)
{
    filer.field(code, origin);
    filer.field(code + 1, xAxis);
    filer.field(code + 2, yAxis);
    if (filer.isFile() && filer.isLoading())
        *this = squared();
}
