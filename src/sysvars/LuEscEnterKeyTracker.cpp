#include "sysvars/LuEscEnterKeyTracker.h"

#include "kernel/documents/LuDocument.h"
#include "kernel/input/LuInputQueue.h"
#include "kernel/trackers/LuHitTestInfo.h"

void CLuEscEnterKeyTracker::Update(CLuTrackerContext*, CLuHitTestInfo* hit)
{
    hit->Accept();
    if (!hit->IsKeyPressed())
        return;

    CLuInputQueue* answers = hit->GetDocument()->GetInputQueue();
    const int key = hit->GetKey();
    if (key == Qt::Key_Escape)
        answers->Push(CLuAnswer::Cancel());
    else if (key == Qt::Key_Space || key == Qt::Key_Enter || key == Qt::Key_Return)
        answers->Push(CLuAnswer::Typed({}));
}
