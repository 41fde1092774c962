/*
 * Paints a small red disc with a white rim near the cursor. DrawTracker first tests the painter,
 * then the recording state or the preference, then the viewport, and only after that projects the
 * cursor to the screen.
 */
#include "trackers/overlays/LuActionRecorderTracker.h"

#include "kernel/documents/LuActionRecorder.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/input/LuInputPointManager.h"
#include "kernel/services/LuPreferences.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/trackers/LuHitTestInfo.h"
#include "kernel/trackers/LuTrackerContext.h"
#include "kernel/views/LuView.h"

#include <QPainter>

int CLuActionRecorderTracker::GetActionRecorderIndicator()
{
    return GetLuSystemServices()->GetPreferences()->ReadInt("ActionRecorder", "Indicator", 0);
}

void CLuActionRecorderTracker::DrawTracker(CLuTrackerContext* context, const CLuHitTestInfo* hit) const
{
    if (!context || !context->GetPainter())
        return;
    // A running recording shows the disc whatever the preference says.
    if (!context->GetDocument()->GetActionRecorder()->IsRecording() && GetActionRecorderIndicator() == 0)
        return;
    if (!hit->IsInActiveViewport() || !context->IsInputView())
        return;
    // A disc of ten pixels, fifteen to the right of and above the cursor.
    const QPointF cursor = context->GetView()->WorldToScreen(context->GetInputPointManager()->GetCursorPoint());
    QPainter* painter = context->GetPainter();
    painter->save();
    painter->setBrush(QColor(Qt::red));
    painter->setPen(QColor(Qt::white));
    // Screen y grows downwards: a cursor at (100, 100) gives a box from (110, 80) to (120, 90),
    // centred on (115, 85).
    painter->drawEllipse(QRectF(cursor.x() + 10, cursor.y() - 20, 10, 10));
    painter->restore();
}
