/*
 * Pans by holding on to one world point: the press stores the point under the cursor, and a move
 * shifts the view by the distance between that point and the one now under the cursor. The drag
 * runs from StartAction until ViewAction sees the release, with m_bStarted marking the time
 * between. In a one-shot state that release makes Done true, so the cursor is then left as it is.
 */
#include "trackers/navigation/LuStatePan.h"

#include "kernel/trackers/LuHitTestInfo.h"
#include "kernel/views/LuView.h"
#include "sdk/geometry/OdGePlane.h"
#include "trackers/navigation/LuPanZoomTracker.h"

namespace {

/// A drag ends when the button that held it goes up, or when no button is held any more.
bool isReleased(const CLuHitTestInfo& hit)
{
    if (hit.IsButtonDown(Qt::LeftButton) || hit.IsButtonDown(Qt::MiddleButton))
        return hit.WasReleased(Qt::LeftButton) || hit.WasReleased(Qt::MiddleButton);
    return true;
}

} // namespace

CLuStatePan::CLuStatePan(bool oneShot, CLuView* view, CLuDocument* document) : CLuPanZoomState(oneShot, view, document)
{}

void CLuStatePan::Activate()
{
    m_nLastX = m_nLastY = kNoPixel;
    SetViewCursor(m_bOneShot ? *CLuPanZoomTracker::GetActivePanCursor() : *CLuPanZoomTracker::GetInactivePanCursor());
}

void CLuStatePan::Deactivate()
{
    m_bStarted = false;
    SetViewCursor(Qt::BlankCursor);
}

void CLuStatePan::StartAction(CLuTrackerContext*, CLuHitTestInfo* hit)
{
    if (!hit->IsButtonDown(Qt::MiddleButton) && !hit->IsButtonDown(Qt::LeftButton))
        return;
    m_ptStart = CalculateNormalPoint(m_pView, hit);
    SetViewCursor(*CLuPanZoomTracker::GetActivePanCursor());
    m_bStarted = true;
}

void CLuStatePan::ViewAction(CLuTrackerContext*, CLuHitTestInfo* hit)
{
    // A release ends the drag even when the cursor has not moved, so it is tested first.
    const bool released = isReleased(*hit);
    if (!released && !hit->HasCursorMoved())
        return;

    const QPoint pixel = hit->GetDevicePoint().toPoint();
    const int step = std::max(std::abs(pixel.x() - m_nLastX), std::abs(pixel.y() - m_nLastY));
    m_nLastX = pixel.x();
    m_nLastY = pixel.y();
    if (step > 0 && !released) {
        const CLuViewChange change(*m_pView);
        // After the shift the stored point lies under the cursor again, so it serves for the whole
        // drag. If the cursor has pulled 5 units to the right, the view goes 5 units to the left;
        // Dolly gets the vector in eye coordinates.
        OdGeVector3d grabbed = CalculateNormalPoint(m_pView, hit) - m_ptStart;
        m_pView->Dolly(-grabbed.transformBy(m_pView->GetWorldToEyeTransform()));
    }
    if (released) {
        m_bStarted = false;
        if (!m_bOneShot)
            SetViewCursor(*CLuPanZoomTracker::GetInactivePanCursor());
    }
}

OdGePoint3d CLuStatePan::CalculateNormalPoint(const CLuView* view, const CLuHitTestInfo* hit) const
{
    const OdGePoint3d origin =
        view->IsPerspective() ? view->GetEyeToWorldTransform() * OdGePoint3d::kOrigin : view->GetPosition();
    const OdGeVector3d up = view->GetUpVector();
    const OdGePlane plane(origin, view->GetViewDirection().crossProduct(up), up);
    return view->ScreenToPlane(hit->GetDevicePoint(), plane).value_or(OdGePoint3d::kOrigin);
}
