/*
 * Turns key state into flags that the owner of the tracker can read; the escape and space flags
 * stay raised, while the shift flag follows the key.
 */
#include "trackers/keys/LuEscapeTracker.h"

#include "kernel/trackers/LuHitTestInfo.h"

void CLuEscapeTracker::Update(CLuTrackerContext*, CLuHitTestInfo* hit)
{
    m_bEagerNow = false;
    if (!hit->IsEscapePressed())
        return;
    // An eager tracker only marks the press for this event and leaves OnEscapePressed to DoAction.
    if (m_bEager)
        m_bEagerNow = true;
    else
        OnEscapePressed(hit);
}

bool CLuEscapeTracker::DoAction(CLuTrackerContext*, CLuHitTestInfo* hit)
{
    if (!hit->IsEscapePressed())
        return false;
    return OnEscapePressed(hit);
}

bool CLuEscapeTracker::OnEscapePressed(const CLuHitTestInfo*)
{
    m_bEscapePressed = true;
    return true;
}

void CLuSpaceTracker::Update(CLuTrackerContext*, CLuHitTestInfo* hit)
{
    if (hit->IsKeyPressed() && hit->GetKey() == Qt::Key_Space)
        m_bEscapePressed = true;
}

void CLuShiftTracker::Update(CLuTrackerContext*, CLuHitTestInfo* hit)
{
    m_bShiftDown = hit->IsShiftKeyDown();
}
