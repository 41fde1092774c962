/*
 * Turns each question or request about the pointer input into one call on the tracker that the
 * caller passes in. Nothing is cached here, so an answer holds only for the moment of the call and
 * has to be asked for again once the tracker changes.
 */
#include "dyninput/pointer/LuPointerInputLinks.h"

#include "dyninput/LuDynamicInputTracker.h"
#include "dyninput/prompt/LuPromptInput.h"

namespace LuPointerInputLinks {

bool hasElevation(const CLuDynamicInputTracker& tracker)
{
    return tracker.hasElevation();
}

bool insideHover(const CLuDynamicInputTracker& tracker)
{
    return tracker.IsInsideHover();
}

bool keywordMenuShown(const CLuDynamicInputTracker& tracker)
{
    return tracker.isMenuVisible();
}

void showKeywordList(CLuDynamicInputTracker& tracker, bool show)
{
    tracker.showKeywordList(show);
}

bool isKeyword(CLuDynamicInputTracker& tracker, const CLuString& text)
{
    return tracker.isValidKeyword(text);
}

bool isSnapOverride(CLuDynamicInputTracker& tracker, const CLuString& text)
{
    return tracker.isValidOsnapTip(text);
}

CLuString defaultValue(const CLuDynamicInputTracker& tracker)
{
    return tracker.defaultvalue();
}

CLuString promptText(const CLuDynamicInputTracker& tracker)
{
    // The tracker may have no prompt input, so the pointer is tested before its text is read.
    const CLuPromptInput* prompt = tracker.promptInput();
    return prompt ? prompt->getPromptString() : CLuString();
}

void clearErrorPrompt(CLuDynamicInputTracker& tracker)
{
    tracker.setErrorPrompt({});
}

void saveState(CLuDynamicInputTracker& tracker)
{
    tracker.saveState();
}

void retrieveState(CLuDynamicInputTracker& tracker)
{
    tracker.retrieveState();
}

bool hoveredGripPoint(const CLuDynamicInputTracker& tracker, OdGePoint3d& point)
{
    return tracker.GetCursorPoint(point);
}

void ellipse(const CLuDynamicInputTracker& tracker, OdGePoint3d& centre, OdGeVector3d& axis)
{
    // getEllipseData also reports the end of the axis. Callers of this function get only the
    // centre and the axis vector, so that point is dropped.
    OdGePoint3d axisEnd;
    tracker.getEllipseData(centre, axisEnd, axis);
}

} // namespace LuPointerInputLinks
