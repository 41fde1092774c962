/*
 * Latches a flag at the first matching key press, and nothing here lowers it again.
 */
#include "trackers/keys/LuEnterTracker.h"

#include "kernel/trackers/LuHitTestInfo.h"

void CLuEnterTracker::Update(CLuTrackerContext*, CLuHitTestInfo* hit)
{
    const int key = hit->GetKey();
    if (hit->IsKeyPressed() && (key == Qt::Key_Space || key == Qt::Key_Enter || key == Qt::Key_Return))
        m_bEnterPressed = true;
}
