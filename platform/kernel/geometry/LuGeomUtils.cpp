#include "kernel/geometry/LuGeomUtils.h"

#include "kernel/geometry/LuCurvesHelper.h"
#include "sdk/database/OdDbEntity.h"
#include "sdk/entities/OdDbViewport.h"
#include "sdk/entities/curves/OdDbLine.h"
#include "sdk/entities/curves/polylines/OdDb2dPolyline.h"
#include "sdk/entities/curves/polylines/OdDbPolyline.h"

#include <algorithm>
#include <cmath>

OdGeMatrix3d CLuGeomUtils::GetTransform(const OdDbObjectIdArray& path)
{
    OdGeMatrix3d transform;
    for (int index = 0; index + 1 < path.size(); ++index) {
        const auto container = path[index].openAs<OdDbEntity>();
        const auto member = path[index + 1].openObject();
        // An attribute belongs to its block reference and already lies in the reference's own space.
        if (!container || (member && member->ownerId() == path[index]))
            continue;
        // A model entity seen through a layout viewport lies where the viewport shows it on the sheet.
        if (const OdDbViewportPtr viewport = index == 0 ? OdDbViewport::cast(container) : nullptr)
            transform *= viewport->modelToPaper();
        else if (OdGeMatrix3d step; container->getCompoundObjectTransform(step) == eOk)
            transform *= step;
    }
    return transform;
}

OdDbPolylinePtr CLuGeomUtils::ConvertToStdPolyline(const OdDbCurvePtr& curve)
{
    if (const OdDbPolylinePtr polyline = OdDbPolyline::cast(curve))
        return polyline;
    const OdDb2dPolylinePtr source = OdDb2dPolyline::cast(curve);
    if (!source)
        return {};
    const OdDbPolylinePtr converted = OdDbPolyline::createObject();
    // The source keeps its place in the drawing; it is read through a copy that is in none.
    const OdDb2dPolylinePtr copy = source->clone();
    return converted->convertFrom(copy, false) == eOk ? converted : OdDbPolylinePtr();
}

bool CLuGeomUtils::GetSegmentAtPoint(const OdDbCurvePtr& curve, const OdGePoint3d& point, OdGeCircArc3d& arc,
                                     OdGeLineSeg3d& line, bool& isArc, bool& isLine)
{
    isArc = isLine = false;
    if (const OdDbLinePtr whole = OdDbLine::cast(curve)) {
        const OdGeLineSeg3d segment(whole->startPoint(), whole->endPoint());
        isLine = segment.isOn(point);
        if (isLine)
            line = segment;
        return isLine;
    }
    if (const OdDbArcPtr whole = OdDbArc::cast(curve)) {
        OdGeCircArc3d geometry;
        isArc = LuCurvesHelper::ConvertToGeObject(whole, geometry) && geometry.isOn(point);
        if (isArc)
            arc = geometry;
        return isArc;
    }
    const OdDbPolylinePtr polyline = ConvertToStdPolyline(curve);
    double param = 0;
    if (!polyline || polyline->getParamAtPoint(point, param) != eOk)
        return false;
    double end = 0;
    polyline->getEndParam(end);
    // The end of the last segment belongs to it.
    const int segment = std::clamp(static_cast<int>(std::floor(param)), 0, std::max(0, static_cast<int>(end) - 1));
    switch (polyline->segType(segment)) {
    case OdDbPolyline::kArc:
        polyline->getArcSegAt(segment, arc);
        isArc = true;
        return true;
    case OdDbPolyline::kLine:
        polyline->getLineSegAt(segment, line);
        isLine = true;
        return true;
    default:
        return false;
    }
}
