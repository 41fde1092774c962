#include "trackers/overlays/LuRubberTrackers.h"

#include "kernel/core/LuColor.h"
#include "kernel/input/LuInputPointManager.h"
#include "kernel/trackers/LuTrackerContext.h"
#include "kernel/views/LuClip.h"
#include "kernel/views/LuView.h"
#include "trackers/overlays/LuMarkers.h"

namespace {

/// Null unless the context paints its document's active view.
QPainter* painterOfActiveView(const CLuTrackerContext* context)
{
    if (!context || !context->GetPainter() || !context->GetView()->IsActiveView())
        return nullptr;
    QPainter* painter = context->GetPainter();
    painter->setPen(QPen(LuColor::unpack(context->GetTrackerColor()), 0, Qt::SolidLine));
    return painter;
}

} // namespace

void CLuRectTracker::Update(CLuTrackerContext* context, CLuHitTestInfo*)
{
    // Where a click would give the other corner: snapped, or held by typed values.
    if (context)
        m_ptCursor = context->GetInputPointManager()->GetInputPoint();
}

void CLuRectTracker::DrawTracker(CLuTrackerContext* context, const CLuHitTestInfo*) const
{
    QPainter* painter = painterOfActiveView(context);
    if (!painter)
        return;
    const QPoint a = context->GetView()->WorldToScreenPixel(m_ptFirst);
    const QPoint b = context->GetView()->WorldToScreenPixel(m_ptCursor);
    const QPoint corners[] = {a, {a.x(), b.y()}, b, {b.x(), a.y()}, a};
    for (int index = 1; index < 5; ++index)
        luDrawSegment(painter, corners[index - 1], corners[index]);
}

void CLuPolygonTracker::Update(CLuTrackerContext* context, CLuHitTestInfo*)
{
    if (context && !m_aVertices.empty())
        m_aVertices.last() = context->GetInputPointManager()->GetCursorPoint();
}

void CLuPolygonTracker::DrawTracker(CLuTrackerContext* context, const CLuHitTestInfo*) const
{
    QPainter* painter = painterOfActiveView(context);
    if (!painter || m_aVertices.empty())
        return;
    // Each edge is cut to the view before it is rounded to whole pixels: an end held to the pixels that the view
    // counts would turn an edge toward a point far off.
    const OdGePoint3d* previous = &m_aVertices.last();
    for (const OdGePoint3d& vertex : m_aVertices) {
        if (QLineF visible; CLuClip::GetClippedLine(*previous, vertex, context->GetView(), visible))
            luDrawSegment(painter, visible.p1().toPoint(), visible.p2().toPoint());
        previous = &vertex;
    }
}
