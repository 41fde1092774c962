#include "dyninput/pointer/LuPointerInputLinks.h"

#include "dyninput/LuDynamicInputTracker.h"

namespace LuPointerInputLinks {

bool hasElevation(const CLuDynamicInputTracker& tracker)
{
    return tracker.hasElevation();
}

bool insideHover(const CLuDynamicInputTracker& tracker)
{
    return tracker.IsInsideHover();
}

bool keywordMenuShown(const CLuDynamicInputTracker&)
{
    return false;
}

void showKeywordList(CLuDynamicInputTracker&, bool) {}

bool isKeyword(CLuDynamicInputTracker&, const CLuString&)
{
    return false;
}

bool isSnapOverride(CLuDynamicInputTracker&, const CLuString&)
{
    return false;
}

CLuString defaultValue(const CLuDynamicInputTracker&)
{
    return {};
}

CLuString promptText(const CLuDynamicInputTracker&)
{
    return {};
}

void clearErrorPrompt(CLuDynamicInputTracker& tracker)
{
    tracker.setErrorPrompt({});
}

void saveState(CLuDynamicInputTracker&) {}

void retrieveState(CLuDynamicInputTracker&) {}

bool hoveredGripPoint(const CLuDynamicInputTracker&, OdGePoint3d&)
{
    return false;
}

void ellipse(const CLuDynamicInputTracker& tracker, OdGePoint3d& centre, OdGeVector3d& axis)
{
    OdGePoint3d axisEnd;
    tracker.getEllipseData(centre, axisEnd, axis);
}

} // namespace LuPointerInputLinks
