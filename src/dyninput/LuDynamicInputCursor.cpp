#include "dyninput/LuDynamicInputCursor.h"

#include "dyninput/LuDynamicInputTracker.h"

CLuDynamicInputCursor::CLuDynamicInputCursor(const CLuDocument* document, CLuDynamicInputTracker& tracker)
    : CLuToolTipTaker(document), CLuCursorLock(document), m_tracker(tracker)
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
