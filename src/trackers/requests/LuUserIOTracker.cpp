/*
 * Hands the current input point to a command's preview object on each update and draws that object
 * while previews are enabled, both only once the context has a cursor point. The drawing helpers
 * are static and use no tracker state, so other trackers can call them; the deferred snap tracker
 * paints its marker through DrawTrackIcon. That function maps a marker number to one of four basic
 * shapes and adds dots for the deferred or extended form.
 */
#include "trackers/requests/LuUserIOTracker.h"

#include "kernel/core/LuColor.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/input/LuInputPointManager.h"
#include "kernel/trackers/LuEdInputTracker.h"
#include "kernel/trackers/LuTrackerContext.h"
#include "kernel/views/LuView.h"
#include "trackers/LuDrawLines.h"

int CLuUserIOTracker::GetTrackIconSize() const
{
    return CLuOsnapPoint::GetOsnapSize();
}

void CLuUserIOTracker::Update(CLuTrackerContext* context, CLuHitTestInfo*)
{
    // The input point already obeys ortho, except where a snap overrules it.
    if (context && m_userTracker && context->GetInputPointManager()->HasCursorPoint())
        m_userTracker->setValue(context->GetInputPointManager()->GetInputPoint());
}

void CLuUserIOTracker::DrawRQTracker(CLuTrackerContext* context, const CLuHitTestInfo* hit) const
{
    if (context && m_userTracker && m_userTracker->IsPreviewEnabled() &&
        context->GetInputPointManager()->HasCursorPoint())
        DrawDrawables(context, hit, m_userTracker);
}

void CLuUserIOTracker::DrawDrawables(CLuTrackerContext* context, const CLuHitTestInfo*, CLuEdInputTracker* userTracker)
{
    if (!context || !userTracker)
        return;
    // Outside the input view the preview is drawn only if it asks for all viewports and neither
    // this view nor the active one shows paper space.
    const bool bothShowModel =
        !context->GetView()->IsPaperSpaceView() && !context->GetDocument()->GetActiveView()->IsPaperSpaceView();
    if (context->IsInputView() || (bothShowModel && userTracker->IsDrawInAllViewports()))
        context->DrawObject(userTracker->drawable());
}

void CLuUserIOTracker::DrawTrackIcon(int type, int size, CLuTrackerContext* context, const OdGePoint3d& point)
{
    if (type < kTangent || type > kExtendedVisualIntersection)
        return;
    QPainter* painter = context->GetPainter();
    painter->setPen(LuColor::unpack(CLuOsnapPoint::GetOsnapColor()));
    const OdGsDCPoint pixel = context->GetView()->WorldToScreenPoint(point);
    // Odd numbers are the dotted forms: 5 becomes kind 4 with deferred set, so it gets the plain
    // intersection cross plus three dots.
    const bool deferred = type % 2 != 0;
    const int kind = deferred ? type - 1 : type;

    // Intersection marks take the configured snap size for their shape instead of the size
    // argument.
    const int half = kind >= kIntersection ? CLuOsnapPoint::GetOsnapSize() : size;
    const QRectF box(pixel.x - half, pixel.y - half, 2 * half, 2 * half);
    const auto stroke = [&](const QVector<QPointF>& points) { luDrawPolyline(painter, points); };
    if (kind == kTangent) {
        painter->drawEllipse(box);
        stroke({box.topLeft(), box.topRight()});
    } else if (kind == kPerpendicular) {
        stroke({box.topLeft(), box.bottomLeft(), box.bottomRight()});
        stroke({{box.left(), box.center().y()}, box.center(), {box.center().x(), box.bottom()}});
    } else {
        stroke({box.topLeft(), box.bottomRight()});
        stroke({box.topRight(), box.bottomLeft()});
    }
    if (kind == kVisualIntersection)
        luDrawPolyline(painter, box);

    constexpr int kDotSize = 3;
    for (int dot = 1; deferred && dot <= 3; ++dot)
        painter->drawEllipse(pixel.x + size + dot * (kDotSize + 1), pixel.y + size, kDotSize, kDotSize);
}
