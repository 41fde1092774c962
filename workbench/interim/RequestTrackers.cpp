// The rubber band, the preview and the selection frame.

#include "kernel/core/LuColor.h"
#include "kernel/input/LuInputPointManager.h"
#include "kernel/input/LuRequest.h"
#include "kernel/input/LuUserIO.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/trackers/LuEdInputTracker.h"
#include "kernel/trackers/LuHitTestInfo.h"
#include "kernel/trackers/LuRequestTrackers.h"
#include "kernel/trackers/LuTracker.h"
#include "kernel/trackers/LuTrackerContext.h"
#include "kernel/views/LuView.h"
#include "workbench/host/Feature.h"

#include <QPainter>

namespace workbench {
namespace {

// Preview and SelectionFrame both ask this before they use the cursor. It holds only in the view
// that takes the input and once a cursor point is known, so the other views show nothing that
// follows the mouse.
bool followsCursor(const CLuTrackerContext& context)
{
    return context.IsInputView() && context.GetInputPointManager()->HasCursorPoint();
}

class Preview : public CLuTracker {
public:
    explicit Preview(const CLuRequest& request) : m_request(request) {}

    void Update(CLuTrackerContext* context, CLuHitTestInfo*) override
    {
        // The preview is optional in a request. When there is one it gets the input point here, so
        // that DrawRQTracker draws the object as it stands for the latest cursor position.
        if (m_request.preview && followsCursor(*context))
            m_request.preview->setValue(context->GetInputPointManager()->GetInputPoint());
    }

    void DrawRQTracker(CLuTrackerContext* context, const CLuHitTestInfo*) const override
    {
        if (m_request.preview && m_request.preview->IsPreviewEnabled() && followsCursor(*context))
            context->DrawObject(m_request.preview->drawable());
    }

    void DrawTracker(CLuTrackerContext* context, const CLuHitTestInfo*) const override
    {
        // A rubber band needs a point to start from, so a request without a base point draws none
        // even if it asks for one.
        if (!m_request.rubberBand || !m_request.basePoint || !followsCursor(*context))
            return;
        const QPointF from = context->GetView()->WorldToScreen(*m_request.basePoint);
        const QPointF to = context->GetView()->WorldToScreen(context->GetInputPointManager()->GetInputPoint());
        const bool dashed = m_request.flags & CLuUserIO::kDashedRubberBand;
        QPainter& painter = *context->GetPainter();
        painter.setRenderHint(QPainter::Antialiasing);
        // A pen of width 0 is cosmetic in Qt: it stays one pixel wide whatever the painter's
        // scale.
        painter.setPen(QPen(LuColor::unpack(context->GetTrackerColor()), 0, dashed ? Qt::DashLine : Qt::SolidLine));
        if (m_request.kind == CLuRequest::Kind::Corner)
            painter.drawRect(QRectF(from, to));
        else
            painter.drawLine(from, to);
    }

private:
    // Held by reference, so the request must outlive this tracker.
    const CLuRequest& m_request;
};

class SelectionFrame : public CLuTracker {
public:
    SelectionFrame(LuSelectionShape shape, OdGePoint3dArray points) : m_shape(shape), m_points(std::move(points)) {}

    void DrawTracker(CLuTrackerContext* context, const CLuHitTestInfo* hit) const override
    {
        using Shape = LuSelectionShape;
        constexpr QRgb kWindowFill = qRgba(40, 120, 255, 60);
        constexpr QRgb kCrossingFill = qRgba(40, 220, 90, 60);

        if (!followsCursor(*context))
            return;
        QPolygonF outline;
        for (const OdGePoint3d& point : m_points)
            outline << context->GetView()->WorldToScreen(point);
        // The cursor becomes the last vertex after the points already picked, so the shape closes
        // or ends at the mouse.
        outline << hit->GetDevicePoint();

        // A box takes its kind from its direction on the screen. With the first corner at x 100, a
        // cursor at 300 makes it a window with a solid edge, and a cursor at 40 a crossing with a
        // dashed one.
        const bool window = m_shape == Shape::Window || m_shape == Shape::WindowPolygon ||
                            (m_shape == Shape::Box && outline[0].x() <= outline[1].x());
        QPainter& painter = *context->GetPainter();
        painter.setPen(QPen(LuColor::unpack(context->GetTrackerColor()), 0, window ? Qt::SolidLine : Qt::DashLine));
        painter.setBrush(QColor::fromRgba(window ? kWindowFill : kCrossingFill));
        // A fence stays an open line, which the brush does not fill; polygons are closed back to
        // their first point, and the other shapes are the rectangle around their points.
        if (m_shape == Shape::Fence)
            painter.drawPolyline(outline);
        else if (m_shape == Shape::WindowPolygon || m_shape == Shape::CrossingPolygon)
            painter.drawPolygon(outline);
        else
            painter.drawRect(outline.boundingRect());
    }

private:
    LuSelectionShape m_shape;
    OdGePoint3dArray m_points;
};

class RequestTrackers : public CLuRequestTrackers {
public:
    // The services hold a plain pointer to this object, so the destructor must take it back before
    // the object is gone.
    RequestTrackers() { GetLuSystemServices()->SetRequestTrackers(this); }
    ~RequestTrackers() override { GetLuSystemServices()->SetRequestTrackers(nullptr); }

    std::unique_ptr<CLuTracker> CreatePreviewTracker(const CLuRequest& request) override
    {
        return std::make_unique<Preview>(request);
    }

    std::unique_ptr<CLuTracker> CreateSelectionFrame(CLuSelectionSet*, const OdResBuf*, LuSelectionShape shape,
                                                     const OdGePoint3dArray& points, bool) override
    {
        return std::make_unique<SelectionFrame>(shape, points);
    }
};

// The shared pointer returned here owns the factory, which stays registered for as long as it is
// held.
const Feature requestTrackers({.start = []() -> Feature::Held { return std::make_shared<RequestTrackers>(); }});

} // namespace
} // namespace workbench
