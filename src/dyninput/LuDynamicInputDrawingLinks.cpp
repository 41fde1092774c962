#include "dyninput/LuDynamicInputDrawingLinks.h"

#include "dyninput/LuDynamicInputTracker.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/views/LuDisplayColors.h"

#include <QColor>
#include <QPoint>

namespace LuDynamicInputDrawingLinks {

void drawingBackground(const CLuDynamicInputTracker& tracker, QColor& color)
{
    const CLuDocument* document = tracker.document();
    const CLuDatabase* database = document ? document->GetDatabase() : nullptr;
    if (!database)
        return;
    const CLuDisplayColors* colors = GetLuDisplayColors();
    const QColor background =
        database->IsModelLayoutActive() ? colors->GetModelBackgroundColor() : colors->GetLayoutBackgroundColor();
    color = QColor(background.red(), background.green(), background.blue());
}

bool customStretch(const CLuDynamicInputTracker& tracker)
{
    if (tracker.GetSwitchToPointerInput() || tracker.GetSwitchToPolarInput())
        return false;
    return !const_cast<CLuDynamicInputTracker&>(tracker).getHotGripDimensions()->empty();
}

bool promptLocation(const CLuDynamicInputTracker&, QPoint&)
{
    return false;
}

void ellipseData(const CLuDynamicInputTracker&, OdGePoint3d& centre, OdGePoint3d& axisEnd, OdGeVector3d& axis)
{
    centre = axisEnd = OdGePoint3d::kOrigin;
    axis = OdGeVector3d();
}

} // namespace LuDynamicInputDrawingLinks
