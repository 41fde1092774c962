/*
 * Reads a viewport's snap, grid and UCS settings into a plane plus two increments, which the
 * conversions then use to map grid indices to world points and back.
 */
#include "kernel/input/LuGridSystem.h"

#include "kernel/views/LuView.h"
#include "sdk/database/OdDbObject.h"
#include "sdk/database/layouts/OdDbAbstractViewportData.h"
#include "sdk/database/tables/OdDbViewHolder.h"

std::optional<CLuGridSystem> CLuGridSystem::Of(const CLuView& view)
{
    const OdDbObjectPtr viewport = view.GetViewportId().openObject();
    const auto data = viewport ? viewport->queryX<OdDbAbstractViewportData>() : nullptr;
    if (!data)
        return std::nullopt;

    const OdDbViewportAids aids = data->aids(viewport);
    const OdDbUcs ucs = data->ucs(viewport);
    // Turning x about the UCS normal and taking y as normal cross x keeps the axes perpendicular
    // and right-handed at any snap angle.
    const OdGeVector3d xAxis = OdGeVector3d(ucs.xAxis).rotateBy(aids.snapAngle, ucs.zAxis());
    const OdGePoint3d base(aids.snapBase.x, aids.snapBase.y,
                           dynamic_cast<const OdDbViewHolder&>(*viewport).elevation());
    return CLuGridSystem{{ucs.toWorld() * base, xAxis, ucs.zAxis().crossProduct(xAxis)},
                         aids.gridIncrement,
                         aids.gridOn,
                         data->isGridBoundToLimits(viewport)};
}

OdGePoint3d CLuGridSystem::PointAt(const OdGePoint2d& indices) const
{
    // With increments (10, 5), indices (2, 3) are plane parameters (20, 15).
    return plane.evalPoint({indices.x * increment.x, indices.y * increment.y});
}

OdGePoint2d CLuGridSystem::IndicesOf(const OdGePoint3d& point) const
{
    const OdGePoint2d inPlane = plane.paramOf(point);
    return {inPlane.x / increment.x, inPlane.y / increment.y};
}
