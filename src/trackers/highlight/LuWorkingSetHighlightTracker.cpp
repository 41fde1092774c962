/*
 * Repaints the members of the reference edit's working set in plain form, looking the set up anew
 * at each draw. Nothing is cached, so a finished edit simply draws nothing the next time.
 */
#include "trackers/highlight/LuWorkingSetHighlightTracker.h"

#include "kernel/core/LuEvent.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/selection/LuSelectionSet.h"
#include "kernel/trackers/LuHitTestInfo.h"
#include "kernel/trackers/LuInputContext.h"
#include "kernel/trackers/LuTrackerContext.h"
#include "kernel/views/LuView.h"
#include "trackers/highlight/LuWorkingSet.h"

// Only the update message leads to a redraw request; other events pass without effect.
void CLuWorkingSetHighlightTracker::Update(CLuTrackerContext*, CLuHitTestInfo* hit)
{
    if (hit->HasMessage() && hit->GetMessage() == LuEvent::kUpdateTrackers)
        m_document->GetInputContext()->RedrawTracker(this);
}

void CLuWorkingSetHighlightTracker::DrawRQTracker(CLuTrackerContext* context, const CLuHitTestInfo*) const
{
    if (const CLuSelectionSet* set = luWorkingSetOf(context->GetDocument()))
        DrawSelectionSet(set, context);
}

void CLuWorkingSetHighlightTracker::DrawSelectionSet(const CLuSelectionSet* set, CLuTrackerContext* context) const
{
    const bool paperView = context->GetView()->IsPaperSpaceView();
    for (const OdDbObjectId id : set->GetIds()) {
        const OdDbObjectPtr object = id.openObject();
        // The two tests must differ: a model-space member passes in a model view, and a member
        // with another owner passes in a paper view.
        if (object && (object->ownerId() == id.database()->getModelSpaceId()) != paperView)
            context->DrawObject(id, CLuViewDrawInfo::kPlain);
    }
}
