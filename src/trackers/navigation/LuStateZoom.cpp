/*
 * Turns each vertical move of the drag into one zoom factor and applies it at once, measuring from
 * the pixel of the previous move, so the factors of a drag multiply.
 */
#include "trackers/navigation/LuStateZoom.h"

#include "kernel/trackers/LuHitTestInfo.h"
#include "kernel/trackers/LuTrackerContext.h"
#include "kernel/views/LuView.h"
#include "trackers/navigation/LuPanZoomTracker.h"

void CLuStateZoom::Activate()
{
    SetViewCursor(*CLuPanZoomTracker::GetDZoomCursor());
}

void CLuStateZoom::Deactivate()
{
    m_bStarted = false;
    SetViewCursor(Qt::BlankCursor);
}

void CLuStateZoom::StartAction(CLuTrackerContext*, CLuHitTestInfo* hit)
{
    if (!hit->WasPressed(Qt::LeftButton))
        return;
    const QPoint pixel = hit->GetDevicePoint().toPoint();
    m_nLastX = pixel.x();
    m_nLastY = pixel.y();
    m_bStarted = true;
}

void CLuStateZoom::ViewAction(CLuTrackerContext* context, CLuHitTestInfo* hit)
{
    if (!hit->IsButtonDown(Qt::LeftButton) || hit->WasReleased(Qt::LeftButton)) {
        m_bStarted = false;
        return;
    }
    if (!hit->HasCursorMoved())
        return;

    const QPoint pixel = hit->GetDevicePoint().toPoint();
    // Pixel rows count downwards, hence last minus current. With a reference length of 400, one
    // move of 400 pixels up gives 1 + 1 = 2, and the same move down gives 1 / (1 + 1) = 0.5, which
    // undoes it.
    const double rise = (m_nLastY - pixel.y()) / context->GetZoomReferenceLength();
    const double factor = rise > 0 ? 1 + rise : 1 / (1 + std::abs(rise));
    {
        const CLuViewChange change(*m_pView);
        m_pView->Zoom(factor);
    }
    m_nLastX = pixel.x();
    m_nLastY = pixel.y();
}
