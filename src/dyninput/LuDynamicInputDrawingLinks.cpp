/*
 * Hands each question straight to the tracker it is given, so callers depend on these free
 * functions and the header's forward declarations, not on the tracker's class; answers come back
 * by return value or through the reference arguments.
 */
#include "dyninput/LuDynamicInputDrawingLinks.h"

#include "dyninput/LuDynamicInputTracker.h"

#include <QColor>
#include <QPoint>

namespace LuDynamicInputDrawingLinks {

void drawingBackground(const CLuDynamicInputTracker& tracker, QColor& color)
{
    tracker.getBackgroundColor(color);
}

bool customStretch(const CLuDynamicInputTracker& tracker)
{
    return tracker.hasCustomStretch();
}

bool promptLocation(const CLuDynamicInputTracker& tracker, QPoint& location)
{
    return tracker.getPromptLocation(location);
}

void ellipseData(const CLuDynamicInputTracker& tracker, OdGePoint3d& centre, OdGePoint3d& axisEnd, OdGeVector3d& axis)
{
    tracker.getEllipseData(centre, axisEnd, axis);
}

} // namespace LuDynamicInputDrawingLinks
