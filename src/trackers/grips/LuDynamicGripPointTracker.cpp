/*
 * Draws by registering itself with the document's grip set as its dynamic layer and letting that
 * set draw the grips; the destructor withdraws the registration, so that the set keeps no dangling
 * pointer.
 */
#include "trackers/grips/LuDynamicGripPointTracker.h"

#include "kernel/trackers/LuTrackerContext.h"
#include "trackers/grips/LuGripPointSetEx.h"

void CLuDynamicGripPointTracker::DrawRQTracker(CLuTrackerContext* context, const CLuHitTestInfo*) const
{
    m_document = context->GetDocument();
    if (const CLuGripPointSetEx* grips = CLuGripPointSetEx::GetInstance(m_document)) {
        grips->SetDynamicLayer(this);
        grips->DrawGrips(context, false);
    }
}

CLuDynamicGripPointTracker::~CLuDynamicGripPointTracker()
{
    if (const CLuGripPointSetEx* grips = CLuGripPointSetEx::GetInstance(m_document))
        grips->SetDynamicLayer(nullptr);
}
