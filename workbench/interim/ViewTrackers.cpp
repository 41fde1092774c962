// The grid, and panning and zooming with the mouse.

#include "kernel/trackers/LuTracker.h"
#include "kernel/trackers/LuTrackerContext.h"
#include "kernel/views/LuViewManager.h"
#include "workbench/host/Feature.h"
#include "workbench/host/InstalledTracker.h"

#include <QPainter>

namespace workbench {
namespace {

class Grid : public CLuTracker {
public:
    void DrawTracker(CLuTrackerContext* context, const CLuHitTestInfo*) const override
    {
        constexpr double kLeastPixelsApart = 12;
        constexpr int kCoarsening = 5;
        constexpr int kDotsEachWay = 80;

        const CLuDatabase& database = *context->GetDocument()->GetDatabase();
        // The step is in the units of the working plane and may differ between the two axes.
        OdGePoint2d step = database.get(OdVar::GRIDUNIT);
        // A step of 0 must be turned away here, because multiplying it would never end the loop
        // below.
        if (!context->IsInputView() || !database.get(OdVar::GRIDMODE) || step.x <= 0 || step.y <= 0)
            return;

        const CLuView& view = *context->GetView();
        // Widens a grid that would be too dense on the screen. With a step of 10 and a pixel size
        // of 4 the least distance is 48, so one pass gives 50. Both axes grow by the same factor,
        // which keeps their ratio.
        while (std::min(step.x, step.y) < kLeastPixelsApart * view.GetPixelSize(view.GetTarget()))
            step = {step.x * kCoarsening, step.y * kCoarsening};
        const OdGePlane plane = database.GetWorkingPlane();
        const OdGePoint2d middle = plane.paramOf(view.ScreenToWorld(view.GetScreenExtents().center()));
        // The index of the grid point nearest the middle of the view. Counting from it in whole
        // steps keeps the dots on multiples of the step while the view is panned.
        const OdGePoint2d nearest(std::round(middle.x / step.x), std::round(middle.y / step.y));

        QPolygonF dots;
        // The count is fixed at 161 by 161 dots around the middle, however far the view is zoomed
        // out.
        for (int column = -kDotsEachWay; column <= kDotsEachWay; ++column) {
            for (int row = -kDotsEachWay; row <= kDotsEachWay; ++row)
                dots << view.WorldToScreen(
                    plane.evalPoint({(nearest.x + column) * step.x, (nearest.y + row) * step.y}));
        }
        context->GetPainter()->setClipPath(view.GetOutline());
        context->GetPainter()->setPen(QPen(Qt::gray, 0));
        context->GetPainter()->drawPoints(dots);
    }
};

class PanAndZoom : public CLuTracker {
public:
    void Update(CLuTrackerContext* context, CLuHitTestInfo* hit) override
    {
        constexpr double kZoomPerNotch = 1.25;

        if (!hit->IsMouseEvent())
            return;
        CLuViewManager& views = *context->GetDocument()->GetViewManager();
        // In a locked view the mouse moves the overall view instead.
        CLuView& view = *(context->GetView()->IsLocked() ? views.GetOverallView() : context->GetView());
        const CLuHitTestInfo::Event& event = hit->GetEvent();
        // The last pixel is replaced before the event is sorted, even for events that do nothing,
        // so that a drag starts from where the mouse was and not from an older place.
        const QPointF before = std::exchange(m_pixel, event.pixel);

        if (event.type == CLuHitTestInfo::Type::Wheel) {
            // The factor is a power of the notches: two forward give 1.5625, one back gives 0.8.
            view.ZoomAt(std::pow(kZoomPerNotch, event.wheel), event.pixel);
        } else if (event.type == CLuHitTestInfo::Type::DoubleClick && event.button == Qt::MiddleButton) {
            view.ZoomExtents();
        } else if (hit->HasCursorMoved() && hit->IsButtonDown(Qt::MiddleButton)) {
            const double pixelSize = view.GetPixelSize(view.GetTarget());
            // The view moves against the drag, so the drawing follows the mouse. Going 10 pixels
            // right and 5 up gives (-10, -5) times the pixel size; y is turned round because
            // pixels count downwards.
            view.Dolly(OdGeVector3d(before.x() - event.pixel.x(), event.pixel.y() - before.y(), 0) * pixelSize);
        } else {
            return;
        }
        // Reached only when the view has been changed, after which the same pixel lies over
        // another point of the drawing.
        context->GetInputPointManager()->Refresh();
    }

private:
    QPointF m_pixel;
};

template <class Tracker>
Feature::Held install(CLuDocument& document)
{
    return std::make_shared<InstalledTracker<Tracker>>(document);
}

const Feature panAndZoom({.order = Feature::kNavigation, .attach = install<PanAndZoom>});
const Feature grid({.order = Feature::kOverlays, .attach = install<Grid>});

} // namespace
} // namespace workbench
