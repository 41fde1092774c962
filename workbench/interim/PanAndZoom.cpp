// Panning and zooming with the mouse.

#include "kernel/trackers/LuTracker.h"
#include "kernel/trackers/LuTrackerContext.h"
#include "kernel/views/LuViewManager.h"
#include "workbench/host/Feature.h"
#include "workbench/host/InstalledTracker.h"

namespace workbench {
namespace {

class PanAndZoom : public CLuTracker {
public:
    void Update(CLuTrackerContext* context, CLuHitTestInfo* hit) override
    {
        constexpr double kZoomPerNotch = 1.25;

        if (!hit->IsMouseEvent())
            return;
        CLuViewManager& views = *context->GetDocument()->GetViewManager();
        // Over a locked view, the overall view moves instead.
        CLuView& view = *(context->GetView()->IsLocked() ? views.GetOverallView() : context->GetView());
        const CLuHitTestInfo::Event& event = hit->GetEvent();
        // The position is stored at every mouse event, even those that move nothing. Otherwise a
        // drag would start with a jump from the last place that was recorded.
        const QPointF before = std::exchange(m_pixel, event.pixel);

        if (event.type == CLuHitTestInfo::Type::Wheel) {
            // The factor is a power of the wheel value: 2 gives 1.5625, and -1 gives 0.8, so
            // opposite turns cancel out.
            view.ZoomAt(std::pow(kZoomPerNotch, event.wheel), event.pixel);
        } else if (event.type == CLuHitTestInfo::Type::DoubleClick && event.button == Qt::MiddleButton) {
            view.ZoomExtents();
        } else if (hit->HasCursorMoved() && hit->IsButtonDown(Qt::MiddleButton)) {
            const double pixelSize = view.GetPixelSize(view.GetTarget());
            // Pixel y grows downwards, so its difference is reversed. A drag from (100, 100) to
            // (110, 95) gives (-10, -5) pixels, scaled to drawing units at the target.
            view.Dolly(OdGeVector3d(before.x() - event.pixel.x(), event.pixel.y() - before.y(), 0) * pixelSize);
        } else {
            return;
        }
        // Reached only when the view was changed, as the same pixel now lies over another point.
        context->GetInputPointManager()->Refresh();
    }

private:
    QPointF m_pixel;
};

const Feature panAndZoom({.order = Feature::kNavigation, .attach = [](CLuDocument& document) -> Feature::Held {
                              return std::make_shared<InstalledTracker<PanAndZoom>>(document);
                          }});

} // namespace
} // namespace workbench
