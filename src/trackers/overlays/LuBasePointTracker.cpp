/*
 * Draws a cross at a stored world point that is projected anew at each repaint, so the mark
 * follows the view while its size stays in pixels.
 */
#include "trackers/overlays/LuBasePointTracker.h"

#include "kernel/core/LuColor.h"
#include "kernel/input/LuOsnapPoint.h"
#include "kernel/trackers/LuTrackerContext.h"
#include "kernel/views/LuView.h"
#include "trackers/overlays/LuMarkers.h"

void CLuBasePointTracker::DrawTracker(CLuTrackerContext* context, const CLuHitTestInfo*) const
{
    if (!context || !context->IsInputView() || !context->GetPainter())
        return;
    QPainter* painter = context->GetPainter();
    painter->setPen(QPen(LuColor::unpack(context->GetTrackerColor())));
    // Only the magnitude of the size setting counts.
    luDrawDiagonalCross(painter, context->GetView()->WorldToScreenPoint(m_point),
                        std::abs(CLuOsnapPoint::GetOsnapSize()));
}
