/*
 * Picks, by the COORDS variable, which form of the cursor position goes to the main frame on an
 * update, and lets a regeneration stop while input is queued for the active document. Updates
 * outside the drawing area or without a document leave the display as it was.
 */
#include "trackers/keys/LuStatusBarTracker.h"

#include "kernel/documents/LuDocument.h"
#include "kernel/input/LuInputPointManager.h"
#include "kernel/input/LuInputQueue.h"
#include "kernel/services/LuApplicationFrame.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/trackers/LuHitTestInfo.h"
#include "kernel/trackers/LuTrackerContext.h"
#include "sdk/database/variables/OdVar.h"

void CLuStatusBarTracker::Update(CLuTrackerContext* context, CLuHitTestInfo* hit)
{
    CLuApplicationFrame* frame = GetLuSystemServices()->GetMainFrame();
    if (!frame || !context || !hit || !hit->GetEvent().inDrawingArea || !hit->GetDocument())
        return;
    const CLuInputPointManager* points = context->GetInputPointManager();
    const OdGePoint3d& cursor = points->GetCursorPoint();
    const OdGePoint3d shown = hit->GetDocument()->GetDatabase()->GetWorldToUser() * cursor;
    const bool inCommand = hit->IsCommandActive();

    switch (odGetVar(OdVar::COORDS)) {
    case kPolarFromBase:
        // With a base point the untransformed cursor goes out together with that point; without
        // one this mode shows the same as kAlways.
        if (const OdGePoint3d* base = points->GetBasePoint())
            frame->ShowCoordinates(cursor, true, base);
        else
            frame->ShowCoordinates(shown, inCommand, nullptr);
        break;
    case kAlways:
        frame->ShowCoordinates(shown, inCommand, nullptr);
        break;
    case kWhilePressed:
        if (hit->IsButtonDown(Qt::LeftButton))
            frame->ShowCoordinates(shown, inCommand, nullptr);
        break;
    // Other values of COORDS leave the shown coordinates alone.
    default:
        break;
    }
}

bool CLuStatusBarTracker::CheckRegenAbort(const CLuInputPointManager*) const
{
    // Without an active document or view, queued input asks for no abort.
    const CLuDocument* document = ACTIVE_DOCUMENT();
    return document && document->GetActiveView() && document->GetInputQueue()->GetSize() > 0;
}
