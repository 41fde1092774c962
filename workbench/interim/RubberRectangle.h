/*
 * Draws a plain rectangle from the base point to the cursor while a corner is being asked for. It
 * keeps no state: both corners are read from the input point manager at each draw, and nothing is
 * drawn outside the input view or while either point is missing.
 */
#pragma once

#include "kernel/core/LuColor.h"
#include "kernel/input/LuInputPointManager.h"
#include "kernel/trackers/LuTracker.h"
#include "kernel/trackers/LuTrackerContext.h"
#include "kernel/views/LuView.h"

#include <QPainter>

namespace workbench {

/// The rectangle of a corner request.
class RubberRectangle : public CLuTracker {
public:
    void DrawTracker(CLuTrackerContext* context, const CLuHitTestInfo*) const override
    {
        const CLuInputPointManager& points = *context->GetInputPointManager();
        if (!context->IsInputView() || !points.HasCursorPoint() || !points.GetBasePoint())
            return;
        const CLuView& view = *context->GetView();
        context->GetPainter()->setPen(LuColor::unpack(context->GetTrackerColor()));
        context->GetPainter()->drawRect(
            QRectF(view.WorldToScreen(*points.GetBasePoint()), view.WorldToScreen(points.GetInputPoint())));
    }
};

} // namespace workbench
