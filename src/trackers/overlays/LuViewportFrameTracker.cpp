/*
 * Outlines a view while points are picked, with a pen that tells the active view from the others.
 * DrawTracker decides whether the view gets a frame and then calls DrawViewportFrame, which does
 * not repeat those checks, so a direct caller must bring a context that has a painter. The colour
 * is settled in steps, a later one overriding an earlier: tracker colour, viewport colour, theme
 * colour.
 */
#include "trackers/overlays/LuViewportFrameTracker.h"

#include "kernel/core/LuColor.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/trackers/LuTrackerContext.h"
#include "kernel/ui/LuThemeColors.h"
#include "kernel/views/LuView.h"
#include "kernel/views/LuViewManager.h"
#include "sdk/database/tables/OdDbLayerTableRecord.h"
#include "sdk/entities/OdDbViewport.h"

#include <QPainter>

namespace {

/// As 0x00BBGGRR.
unsigned packedOf(const OdCmEntityColor& color)
{
    return LuColor::pack(QColor(color.red(), color.green(), color.blue()));
}

// Empty when the colour comes from a layer that does not open; the caller then stays with the
// tracker colour.
std::optional<unsigned> colorOf(const OdDbViewport& viewport)
{
    OdCmEntityColor color = viewport.color();
    if (color.isByLayer()) {
        const auto layer = viewport.layerId().openAs<OdDbLayerTableRecord>();
        if (!layer)
            return std::nullopt;
        color = layer->color();
    }
    return packedOf(color);
}

} // namespace

void CLuViewportFrameTracker::DrawTracker(CLuTrackerContext* context, const CLuHitTestInfo*) const
{
    if (!context || !context->GetPainter() || context->GetView()->IsPaperSpaceView())
        return;
    // A view of the model that is alone in the drawing area needs no frame to tell it from others.
    if (!context->GetView()->IsFloatingView() && context->GetDocument()->GetViewManager()->GetViews().size() < 2)
        return;
    DrawViewportFrame(context);
}

void CLuViewportFrameTracker::DrawViewportFrame(CLuTrackerContext* context) const
{
    const CLuView* view = context->GetView();
    const auto viewport = view->GetViewportId().openAs<OdDbViewport>();
    // A view whose viewport does not open goes on even when inactive, and gets the thinnest pen
    // below.
    if (viewport && !view->IsActiveView())
        return;

    constexpr int kFirstDarkTheme = 2;
    unsigned color = context->GetTrackerColor();
    if (viewport) {
        // A frame in the background's colour would not show, so the tracker colour stays in that
        // case.
        if (const std::optional<unsigned> own = colorOf(*viewport); own && *own != context->GetBackgroundColor())
            color = *own;
    }
    // The dark look frames the view as it frames its own panels.
    if (CLuUtils::GetColorTheme() >= kFirstDarkTheme)
        color = LuColor::pack(CLuUtils::GetOlvaneColor(CLuUtils::UIOlvaneBackgroundColorRole));
    QPainter* painter = context->GetPainter();
    constexpr int kThin = 2;
    constexpr int kThick = 6;
    constexpr double kHighDensity = 2;
    // Width 0 is Qt's cosmetic pen, one pixel at whatever scale. An active view gets 2 at a pixel
    // ratio of 1.5 and 6 at a ratio of 2.
    const int width = !view->IsActiveView()                                   ? 0
                      : painter->device()->devicePixelRatioF() < kHighDensity ? kThin
                                                                              : kThick;
    painter->setPen(QPen(LuColor::unpack(color), width));
    // A brush left on the painter would fill the outline and cover the view.
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(view->GetOutline());
}
