/*
 * Update claims the cursor under the rule of luClaimCursor, and DrawTracker paints the big cross
 * in the input view only.
 */
#include "trackers/cursor/LuBigCrossCursor.h"

#include "kernel/documents/LuDocument.h"
#include "kernel/trackers/LuHitTestInfo.h"
#include "kernel/trackers/LuTrackerContext.h"
#include "trackers/cursor/LuCursor.h"

void luClaimCursor(const CLuTrackerContext* context, CLuHitTestInfo* hit)
{
    // The claim is withheld only when all three fail: a layout is active, the hit is outside its
    // active viewport, and this is the input view.
    if (hit->GetDocument()->GetDatabase()->IsModelLayoutActive() || hit->IsInActiveViewport() ||
        !context->IsInputView())
        hit->ClaimCursor();
}

void CLuBigCrossCursor::Update(CLuTrackerContext* context, CLuHitTestInfo* hit)
{
    luClaimCursor(context, hit);
}

void CLuBigCrossCursor::DrawTracker(CLuTrackerContext* context, const CLuHitTestInfo* hit) const
{
    if (context->IsInputView())
        CLuCursor::DrawBigCross(hit, context);
}
