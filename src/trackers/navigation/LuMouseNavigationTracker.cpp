/*
 * Turns mouse events into zooming and panning of the document's view. A pan lives in m_pPan from
 * the middle press until its state reports that it is no longer started, and meanwhile it receives
 * the mouse events ahead of the wheel and double-click branches. Handled events are accepted and
 * refresh the input point; others pass through untouched.
 */
#include "trackers/navigation/LuMouseNavigationTracker.h"

#include "core/views/LuZoomPan.h"
#include "kernel/input/LuInputPointManager.h"
#include "kernel/trackers/LuHitTestInfo.h"
#include "kernel/trackers/LuTrackerContext.h"
#include "kernel/views/LuView.h"
#include "trackers/navigation/LuStatePan.h"

CLuMouseNavigationTracker::CLuMouseNavigationTracker() : CLuTracker("CLuMouseNavigationTracker") {}

CLuMouseNavigationTracker::~CLuMouseNavigationTracker()
{
    // A pan may still be running when the tracker goes, and its activation must be undone.
    if (m_pPan)
        m_pPan->Deactivate();
}

void CLuMouseNavigationTracker::Update(CLuTrackerContext* context, CLuHitTestInfo* hit)
{
    if (!hit->IsMouseEvent() || !context->GetDocument())
        return;
    CLuView& view = *GetLuViewForZoomPan(context->GetDocument());
    const CLuHitTestInfo::Event& event = hit->GetEvent();

    if (m_pPan) {
        // The hand shows instead of the cross-hair.
        hit->ClaimCursor();
        m_pPan->ViewAction(context, hit);
        if (!m_pPan->IsStarted()) {
            m_pPan->Deactivate();
            m_pPan.reset();
        }
    } else if (event.type == CLuHitTestInfo::Type::Wheel && event.wheel != 0) {
        const CLuViewChange change(view);
        // Two notches forward magnify by 1.25 * 1.25 = 1.5625, and one notch back by 1 / 1.25 =
        // 0.8.
        view.ZoomAt(std::pow(kZoomPerNotch, event.wheel), event.pixel);
    } else if (event.type == CLuHitTestInfo::Type::DoubleClick && event.button == Qt::MiddleButton) {
        view.ZoomExtents();
    } else if (hit->WasPressed(Qt::MiddleButton) && !hit->IsCursorCaptured()) {
        m_pPan = std::make_unique<CLuStatePan>(true, &view, context->GetDocument());
        m_pPan->Activate();
        m_pPan->StartAction(context, hit);
    } else {
        return;
    }
    hit->Accept();
    context->GetInputPointManager()->Refresh();
}
