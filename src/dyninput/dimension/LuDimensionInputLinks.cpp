#include "dyninput/dimension/LuDimensionInputLinks.h"

#include "dyninput/LuDynamicInputTracker.h"
#include "sdk/entities/curves/OdDbArc.h"
#include "sdk/entities/curves/polylines/OdDbPolyline.h"

namespace LuDimensionInputLinks {

bool isKeyword(CLuDynamicInputTracker&, const CLuString&)
{
    return false;
}

void retrieveState(CLuDynamicInputTracker&) {}

CLuString promptText(const CLuDynamicInputTracker&)
{
    return {};
}

void ellipse(const CLuDynamicInputTracker&, OdGePoint3d& centre, OdGePoint3d& axisEnd)
{
    centre = OdGePoint3d::kOrigin;
    axisEnd = OdGePoint3d::kOrigin;
}

void drawLine(CLuTrackerContext*, const OdGePoint3d&, const OdGePoint3d&, CLuDynamicInputBox*, int) {}

void drawLineDimension(CLuTrackerContext*, const OdGePoint3d&, const OdGePoint3d&, CLuDynamicInputBox*, int, bool,
                       const OdGePoint3d&)
{}

void drawArc(CLuTrackerContext*, const OdGePoint3d&, const OdGePoint3d&, const OdGePoint3d&, CLuDynamicInputBox*, int,
             bool)
{}

void drawArcDimension(CLuTrackerContext*, const OdGePoint3d&, const OdGePoint3d&, CLuDynamicInputBox*, int) {}

OdGePoint3d arcMiddle(const OdSmartPtr<OdDbArc>& arc)
{
    double start = 0;
    double end = 0;
    OdGePoint3d middle;
    if (arc->getStartParam(start) != eOk || arc->getEndParam(end) != eOk ||
        arc->getPointAtParam((start + end) / 2, middle) != eOk)
        arc->getStartPoint(middle);
    return middle;
}

double screenStep(const OdGePoint3d&, const OdGePoint3d&)
{
    return 0;
}

bool facesInside(const OdSmartPtr<OdDbPolyline>&, const OdGePoint3d&, const OdGePoint3d&)
{
    return false;
}

} // namespace LuDimensionInputLinks
