/*
 * Hands the caller's multileader to the context for plain drawing, so the object must stay alive
 * as long as the tracker may draw.
 */
#include "trackers/overlays/LuMLeaderTracker.h"

#include "kernel/trackers/LuTrackerContext.h"
#include "kernel/views/LuView.h"
#include "sdk/entities/data/OdDbMLeader.h"

void CLuMLeaderTracker::DrawRQTracker(CLuTrackerContext* context, const CLuHitTestInfo*) const
{
    if (m_pLeader && context && context->GetView()->IsActiveView())
        context->DrawObject(m_pLeader, CLuViewDrawInfo::kPlain);
}
