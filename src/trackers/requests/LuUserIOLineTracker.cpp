#include "trackers/requests/LuUserIOLineTracker.h"

#include "kernel/core/LuColor.h"
#include "kernel/input/LuInputPointManager.h"
#include "kernel/trackers/LuTrackerContext.h"
#include "kernel/views/LuClip.h"
#include "trackers/LuDrawLines.h"

void CLuUserIOLineTracker::DrawTracker(CLuTrackerContext* context, const CLuHitTestInfo*) const
{
    if (!context || m_noLine || !context->IsInputView())
        return;
    const CLuInputPointManager* points = context->GetInputPointManager();
    QLineF band;
    if (!points->HasCursorPoint() || !points->GetBasePoint() ||
        !CLuClip::GetClippedLine(*points->GetBasePoint(), points->GetInputPoint(), context->GetView(), band))
        return;
    context->GetPainter()->setRenderHint(QPainter::Antialiasing);
    context->GetPainter()->setPen(
        QPen(LuColor::unpack(context->GetTrackerColor()), 1, m_dashed ? Qt::DashLine : Qt::SolidLine));
    luDrawLines(context->GetPainter(), &band, 1);
}
