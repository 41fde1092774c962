#pragma once

#include "sdk/entities/blocks/OdDbBlockReference.h"
#include "sdk/entities/curves/OdDbCircle.h"
#include "sdk/entities/curves/polylines/OdDbPolyline.h"

/// Entities in no database, for a test to add to its drawing.
namespace Figures {

inline OdDbCirclePtr circle(const OdGePoint2d& center, double radius)
{
    const OdDbCirclePtr made = OdDbCircle::createObject();
    made->setCenter(OdGePoint3d(center));
    made->setRadius(radius);
    return made;
}

inline OdDbPolylinePtr polyline(const std::vector<OdGePoint2d>& points, double width = 0)
{
    const OdDbPolylinePtr made = OdDbPolyline::createObject();
    for (const OdGePoint2d& point : points)
        made->addVertexAt(made->numVerts(), point, 0, width, width);
    return made;
}

inline OdDbBlockReferencePtr reference(OdDbObjectId block, const OdGePoint2d& position = {}, double scale = 1)
{
    const OdDbBlockReferencePtr made = OdDbBlockReference::createObject();
    made->setBlockTableRecord(block);
    made->setPosition(OdGePoint3d(position));
    made->setScaleFactors(OdGeScale3d(scale, scale, scale));
    return made;
}

} // namespace Figures

/// An object open for write until the end of the statement: `edit<OdDbLine>(id)->setEndPoint(point)`.
template <class T = OdDbEntity>
OdSmartPtr<T> edit(OdDbObjectId id)
{
    return id.safeOpenObject(OdDb::kForWrite);
}
