#include "dyninput/pointer/LuPointerInputLinks.h"

#include "dyninput/LuDynamicInputTracker.h"

namespace LuPointerInputLinks {

namespace {

constexpr double kNoElevation = 1e-10;

} // namespace

bool hasElevation(const CLuDynamicInputTracker& tracker)
{
    return std::abs(tracker.systemVariables().elevation) > kNoElevation;
}

bool insideHover(const CLuDynamicInputTracker&)
{
    return false;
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

void clearErrorPrompt(CLuDynamicInputTracker&) {}

void saveState(CLuDynamicInputTracker&) {}

void retrieveState(CLuDynamicInputTracker&) {}

bool hoveredGripPoint(const CLuDynamicInputTracker&, OdGePoint3d&)
{
    return false;
}

void ellipse(const CLuDynamicInputTracker&, OdGePoint3d& centre, OdGeVector3d& axis)
{
    centre = OdGePoint3d::kOrigin;
    axis = OdGeVector3d();
}

} // namespace LuPointerInputLinks
