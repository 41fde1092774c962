/*
 * Projects the four corners of a pixel onto a plane and hands them over together. Pixel (10, 20)
 * gives the corners (10, 20), (11, 20), (11, 21) and (10, 21).
 */
#include "kernel/views/LuPixelOnPlane.h"

#include "kernel/views/LuView.h"

bool CLuUtils::GetPixelModelSizeOnPlane(const CLuView* view, const OdGsDCPoint& pixel, const OdGePlane& plane,
                                        std::array<OdGePoint3d, 4>& corners)
{
    if (!view)
        return false;
    const QPointF corner(pixel.x, pixel.y);
    const QPointF steps[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Gathered apart, so that the caller's corners stay unchanged when a later one misses the
    // plane.
    std::array<OdGePoint3d, 4> found;
    for (int index = 0; index < 4; ++index) {
        const std::optional<OdGePoint3d> point = view->ScreenToPlane(corner + steps[index], plane);
        if (!point)
            return false;
        found[index] = *point;
    }
    corners = found;
    return true;
}
