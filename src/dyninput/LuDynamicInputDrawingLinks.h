#pragma once

class CLuDynamicInputTracker;
struct OdGePoint3d;
struct OdGeVector3d;
class QColor;
class QPoint;

/// What the temporary dimensions ask of the tracker, in one place.
namespace LuDynamicInputDrawingLinks {

/// The background of the drawing area, opaque.
void drawingBackground(const CLuDynamicInputTracker& tracker, QColor& color);
/// A grip with dimensions of its own is being dragged.
bool customStretch(const CLuDynamicInputTracker& tracker);
/// Where the prompt stands in the view widget; false while no prompt is shown at the cursor.
bool promptLocation(const CLuDynamicInputTracker& tracker, QPoint& location);
/// The centre, the end of the major axis and the axis direction of the ellipse that a command draws.
void ellipseData(const CLuDynamicInputTracker& tracker, OdGePoint3d& centre, OdGePoint3d& axisEnd, OdGeVector3d& axis);

} // namespace LuDynamicInputDrawingLinks
