/*
 * Collects two world points during a drag and, on release, fits the view to the box they span.
 * StartAction sets both points, ViewAction moves the second, and Draw outlines them while the drag
 * runs. The release makes Done true, and it stays so until Activate clears it.
 */
#include "trackers/navigation/LuStateZoomWindow.h"

#include "kernel/core/LuColor.h"
#include "kernel/input/LuInputPointManager.h"
#include "kernel/trackers/LuHitTestInfo.h"
#include "kernel/trackers/LuTrackerContext.h"
#include "kernel/views/LuView.h"
#include "sdk/database/layouts/OdAbstractViewPE.h"
#include "sdk/geometry/OdGeBoundBlock3d.h"
#include "trackers/LuDrawLines.h"

#include <QCursor>

void CLuStateZoomWindow::Activate()
{
    SetViewCursor(Qt::ArrowCursor);
    m_bFinished = false;
}

void CLuStateZoomWindow::Deactivate()
{
    m_bStarted = false;
    SetViewCursor(Qt::BlankCursor);
}

void CLuStateZoomWindow::StartAction(CLuTrackerContext* context, CLuHitTestInfo* hit)
{
    if (!hit->WasPressed(Qt::LeftButton))
        return;
    // Both corners begin at the press, so a Draw before the first move gets an empty rectangle and
    // not a corner of an earlier drag.
    m_ptFirst = m_ptSecond = context->GetInputPointManager()->GetCursorPoint();
    m_bStarted = true;
}

void CLuStateZoomWindow::ViewAction(CLuTrackerContext* context, CLuHitTestInfo* hit)
{
    const bool released = !(hit->IsButtonDown(Qt::LeftButton) && !hit->WasReleased(Qt::LeftButton));
    if (!released && !hit->HasCursorMoved())
        return;
    m_ptSecond = context->GetInputPointManager()->GetCursorPoint();
    if (!released)
        return;

    OdGeBoundBlock3d window(m_ptFirst, m_ptSecond);
    {
        const CLuViewChange change(*m_pView);
        // The corners were gathered in world coordinates, while the fit is asked for in eye
        // coordinates.
        window.transformBy(m_pView->GetWorldToEyeTransform());
        if (const auto* protocol = m_pView->queryX<OdAbstractViewPE>())
            protocol->zoomExtents(m_pView, &window, 1.0);
    }
    m_bFinished = true;
    m_bStarted = false;
}

void CLuStateZoomWindow::Draw(CLuTrackerContext* context) const
{
    if (!m_bStarted || !context->IsInputView() || !context->GetPainter())
        return;
    const CLuView& view = *context->GetView();
    // The corners are projected afresh at each draw. Pixels (10, 20) and (50, 80) give the outline
    // (10, 20), (10, 80), (50, 80), (50, 20).
    const QPoint first = view.WorldToScreenPixel(m_ptFirst);
    const QPoint second = view.WorldToScreenPixel(m_ptSecond);
    const QPoint corners[] = {first, {first.x(), second.y()}, second, {second.x(), first.y()}};
    const QLine sides[] = {
        {corners[0], corners[1]}, {corners[1], corners[2]}, {corners[2], corners[3]}, {corners[3], corners[0]}};
    QPainter& painter = *context->GetPainter();
    painter.setPen(QPen(LuColor::unpack(context->GetTrackerColor()), 1, Qt::SolidLine));
    luDrawLines(&painter, sides, 4);
}
