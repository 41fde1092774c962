/*
 * Chooses the view for zoom and pan, and builds rectangles from points.
 */
#include "core/views/LuZoomPan.h"

#include "kernel/documents/LuDocument.h"
#include "kernel/views/LuView.h"
#include "kernel/views/LuViewManager.h"

#include <QRect>

CLuView* GetLuViewForZoomPan(CLuDocument* document)
{
    if (!document)
        return nullptr;
    CLuView* active = document->GetActiveView();
    return active->IsLocked() ? document->GetViewManager()->GetOverallView() : active;
}

void AddPointToRect(QRect& rect, const QPoint& point)
{
    // A one-point QRect has width 1, so it is not null and later points grow it: (2, 5) and then
    // (4, 1) give left 2, top 5, right 4, bottom 1.
    if (rect.isNull())
        rect = QRect(point, point);
    rect.setCoords(std::min(rect.left(), point.x()), std::max(rect.top(), point.y()), std::max(rect.right(), point.x()),
                   std::min(rect.bottom(), point.y()));
}
