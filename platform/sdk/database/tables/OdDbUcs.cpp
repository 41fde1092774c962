/*
 * Squares a coordinate system's axes, files them and turns a base system towards the six sides.
 */
#include "sdk/database/tables/OdDbUcs.h"

#include "sdk/database/OdDbEnums.h"
#include "sdk/database/OdDbFiler.h"
#include "sdk/geometry/OdGePlane.h"

OdDbUcs OdDbUcs::squared() const
{
    // Axes whose errors in length and angle add up to less than this come back bit for bit, so
    // squaring again does not make them drift.
    constexpr double kRounding = 1e-14;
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
    // A file may hold rounded axes, while copies in memory stay exactly as they were.
    if (filer.isFile() && filer.isLoading())
        *this = squared();
}

OdDbUcs OdDbUcs::orthographic(int view, const OdDbUcs& base, const OdGePoint3d& origin)
{
    // The axes in the terms of the base system: X, then Y.
    struct Axes {
        OdGeVector3d x;
        OdGeVector3d y;
    };
    static const Axes kViews[] = {
        {{1, 0, 0}, {0, 1, 0}},  // top
        {{1, 0, 0}, {0, -1, 0}}, // bottom
        {{1, 0, 0}, {0, 0, 1}},  // front
        {{-1, 0, 0}, {0, 0, 1}}, // back
        {{0, -1, 0}, {0, 0, 1}}, // left
        {{0, 1, 0}, {0, 0, 1}},  // right
    };
    if (view < OdDb::kTopView || view > OdDb::kRightView)
        return {origin, base.xAxis, base.yAxis};
    // The rows must follow the numbering of the views from kTopView on.
    const Axes& axes = kViews[view - OdDb::kTopView];
    const OdGeVector3d z = base.zAxis();
    // For the front view, x stays the base's x and y becomes the base's z, so the new z axis is
    // the base's y reversed.
    const auto inBase = [&](const OdGeVector3d& v) { return base.xAxis * v.x + base.yAxis * v.y + z * v.z; };
    return {origin, inBase(axes.x), inBase(axes.y)};
}
