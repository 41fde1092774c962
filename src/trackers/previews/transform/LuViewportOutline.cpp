#include "trackers/previews/transform/LuViewportOutline.h"

#include "sdk/entities/OdDbViewport.h"
#include "sdk/entities/curves/polylines/OdDbPolyline.h"

OdDbEntityPtr viewportRectangle(const OdDbViewport& viewport)
{
    const OdGePoint3d centre = viewport.centerPoint();
    const double halfWidth = viewport.width() / 2;
    const double halfHeight = viewport.height() / 2;
    const OdDbPolylinePtr outline = OdDbPolyline::createObject();
    const OdGePoint2d corners[] = {{centre.x - halfWidth, centre.y + halfHeight},
                                   {centre.x + halfWidth, centre.y + halfHeight},
                                   {centre.x + halfWidth, centre.y - halfHeight},
                                   {centre.x - halfWidth, centre.y - halfHeight}};
    for (const OdGePoint2d& corner : corners)
        outline->addVertexAt(outline->numVerts(), corner, 0, -1, -1);
    outline->setClosed(true);
    return outline;
}
