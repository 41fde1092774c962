/*
 * Passes each request that the cursor makes on to the dynamic input tracker and returns its
 * answer. The object keeps no state of its own besides the reference to the tracker, so answers
 * follow the tracker's state at the time of the call.
 */
#include "dyninput/LuDynamicInputCursor.h"

#include "dyninput/LuDynamicInputTracker.h"

// The tracker is bound by reference, not owned, and must outlive this object.
CLuDynamicInputCursor::CLuDynamicInputCursor(const CLuDocument* document, CLuDynamicInputTracker& tracker)
    : CLuToolTipTaker(document), CLuCursorLock(document), CLuCursorPrompt(document), m_tracker(tracker)
{}

CLuDynamicInputCursor::~CLuDynamicInputCursor() = default;

bool CLuDynamicInputCursor::processTooltip(const CLuString& text, bool force)
{
    return m_tracker.processTooltip(text, force);
}

bool CLuDynamicInputCursor::isLockedStrictly()
{
    return m_tracker.isLockedStrictly();
}

void CLuDynamicInputCursor::GetLockedPoint(OdGePoint3d& point)
{
    m_tracker.GetLockedPoint(point);
}

bool CLuDynamicInputCursor::isControlOpenedForEditing()
{
    return m_tracker.isControlOpenedForEditing();
}

bool CLuDynamicInputCursor::getPromptString(CLuString& out) const
{
    return m_tracker.getPromptString(out);
}

void CLuDynamicInputCursor::updatePrompt(CLuString text)
{
    // The text is this method's own copy, so it can be moved on.
    m_tracker.updatePrompt(std::move(text));
}

void CLuDynamicInputCursor::setHideTrackerWithInCommand(bool hide)
{
    m_tracker.setHideTrackerWithInCommand(hide);
}

void CLuDynamicInputCursor::setControlsVisibility(bool visible)
{
    m_tracker.setControlsVisibility(visible);
}

void CLuDynamicInputCursor::Update(CLuTrackerContext* context, CLuHitTestInfo* hit)
{
    m_tracker.Update(context, hit);
}
