/*
 * Finds what part of the world a view shows by casting the corners of its screen rectangle onto a
 * plane through its target, and tests in pixels whether a point falls inside that rectangle when
 * scaled.
 */
#include "kernel/views/LuViewportExtents.h"

#include "kernel/views/LuView.h"
#include "sdk/geometry/OdGePlane.h"

bool CLuUtils::GetViewportExtents(const CLuView* view, OdGeExtents2d* eyeExtents, OdGeExtents3d& extents)
{
    if (!view)
        return false;
    const QRectF screen = view->GetScreenExtents();
    if (screen.isEmpty())
        return false;
    const OdGePlane facing(view->GetTarget(), view->GetViewDirection());
    // Corners are gathered in local boxes, so that one missing the plane halfway through leaves
    // the caller's boxes untouched.
    OdGeExtents3d world;
    OdGeExtents2d eye;
    const OdGeMatrix3d toEye = view->GetWorldToEyeTransform();
    for (const QPointF& corner : {screen.topLeft(), screen.topRight(), screen.bottomRight(), screen.bottomLeft()}) {
        const std::optional<OdGePoint3d> point = view->ScreenToPlane(corner, facing);
        if (!point)
            return false;
        world.addPoint(*point);
        eye.addPoint((toEye * *point).convert2d());
    }
    extents.addExt(world);
    if (eyeExtents)
        eyeExtents->addExt(eye);
    return true;
}

bool CLuUtils::IsPointInsideViewport(const CLuView* view, const OdGePoint3d& point, double factor)
{
    if (!view)
        return false;
    const QRectF screen = view->GetScreenExtents();
    // For a view 800 pixels wide and a factor of 1.5, half is 600 across, so pixels up to 600
    // either side of the centre pass, edges included.
    const QPointF half(screen.width() * factor / 2, screen.height() * factor / 2);
    const QRectF grown(screen.center() - half, screen.center() + half);
    const QPointF pixel = view->WorldToScreen(point);
    return pixel.x() >= grown.left() && pixel.x() <= grown.right() && pixel.y() >= grown.top() &&
           pixel.y() <= grown.bottom();
}
