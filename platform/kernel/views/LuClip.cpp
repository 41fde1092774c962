#include "kernel/views/LuClip.h"

#include "kernel/views/LuView.h"
#include "sdk/graphics/OdGiClipping.h"

bool CLuClip::GetClippedLine(const OdGePoint3d& from, const OdGePoint3d& to, const CLuView* view, QLineF& visible)
{
    const auto part = view ? view->GetProjection().clip(from, to, view->GetScreenExtents()) : std::nullopt;
    if (part)
        visible = part->pixels;
    return part.has_value();
}

bool CLuClip::GetClippedLine(const QPointF& from, const QPointF& to, const CLuView* view, QLineF& visible)
{
    const auto part = view ? OdGi::clipped(QLineF(from, to), view->GetScreenExtents()) : std::nullopt;
    if (part)
        visible = *part;
    return part.has_value();
}
