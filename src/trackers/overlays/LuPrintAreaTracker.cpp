/*
 * Shades what lies outside a print window and can move the document's view to that window.
 * Construction settles the view, takes the snapshot if asked and then joins the document's input
 * context; destruction puts the view back first and then leaves the context, so the document has
 * to outlive the tracker. The corners are kept in display coordinates and turned into world points
 * at each use, so the move and the shading both follow the active view.
 */
#include "trackers/overlays/LuPrintAreaTracker.h"

#include "core/views/LuZoomPan.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/trackers/LuInputContext.h"
#include "kernel/trackers/LuTrackerContext.h"
#include "kernel/views/LuView.h"
#include "kernel/views/LuViewManager.h"

#include <QPainter>

#include <algorithm>

namespace {

/// A zoom by one changes no field, but lets the view fit its camera to the pixels it has now.
void settle(CLuView* view)
{
    if (!view)
        return;
    const CLuViewChange change(*view);
    view->Zoom(1.0);
}

/// The drawing area, in which the view widget shows the document.
QSize frameOf(const CLuDocument& document)
{
    // The view manager's size is only the fallback for a document without a widget.
    if (const QWidget* widget = document.GetViewWidget())
        return widget->size();
    return document.GetViewManager()->GetSize();
}

} // namespace

CLuPrintAreaTracker::CLuPrintAreaTracker(CLuDocument* document, bool saveView)
    : m_bSaveView(saveView), m_pDocument(document)
{
    CLuView* view = GetLuViewForZoomPan(document);
    settle(view);
    // Taken after the view has settled, so the snapshot holds a field that fits the current
    // pixels.
    if (saveView)
        m_snapshot.InitializeFromView(view);
    if (CLuInputContext* input = GetPointManager())
        input->AddTracker(this);
}

CLuPrintAreaTracker::~CLuPrintAreaTracker()
{
    if (m_bSaveView)
        RestoreScreenPosition();
    if (CLuInputContext* input = GetPointManager())
        input->RemoveTracker(this);
}

CLuInputContext* CLuPrintAreaTracker::GetPointManager() const
{
    return m_pDocument ? m_pDocument->GetInputContext() : nullptr;
}

// The move happens within this call, so setMoveToWindow and setZoom must come before it to have an
// effect on it.
void CLuPrintAreaTracker::setWindowData(OdGePoint3d min, OdGePoint3d max)
{
    m_ptWindowMin = min;
    m_ptWindowMax = max;
    MoveScreenPostion();
}

std::pair<OdGePoint3d, OdGePoint3d> CLuPrintAreaTracker::WorldCorners() const
{
    const CLuView* view = m_pDocument ? m_pDocument->GetActiveView() : nullptr;
    // Without a view the corners pass through unchanged.
    const OdGeMatrix3d toWorld = view ? CLuView::WorldToView(view->GetViewportId()).inverse() : OdGeMatrix3d::kIdentity;
    return {toWorld * m_ptWindowMin, toWorld * m_ptWindowMax};
}

void CLuPrintAreaTracker::MoveScreenPostion()
{
    CLuView* view = m_pDocument ? m_pDocument->GetActiveView() : nullptr;
    if (!m_bMoveToWindow || !view)
        return;
    const CLuViewChange change(*view);
    const auto [min, max] = WorldCorners();
    view->ZoomWindow(min, max);
    constexpr double kRoomAround = 0.5;
    // The order counts: a window 100 wide that has just filled the view's width is shown in a
    // width of 200 after the zoom by 0.5.
    if (m_bZoom)
        view->Zoom(kRoomAround);
}

void CLuPrintAreaTracker::FixViewArea() const
{
    settle(GetLuViewForZoomPan(m_pDocument));
}

// Replaces the snapshot from construction, so a later restore, also the one on destruction,
// returns to this state.
void CLuPrintAreaTracker::SaveScreenPosition()
{
    m_snapshot.InitializeFromView(GetLuViewForZoomPan(m_pDocument));
}

void CLuPrintAreaTracker::RestoreScreenPosition()
{
    CLuView* view = GetLuViewForZoomPan(m_pDocument);
    if (!view)
        return;
    const CLuViewChange change(*view);
    m_snapshot.ApplyToView(view);
}

void CLuPrintAreaTracker::DrawTracker(CLuTrackerContext* context, const CLuHitTestInfo*) const
{
    const CLuView* view = m_pDocument ? m_pDocument->GetActiveView() : nullptr;
    if (!context || !context->GetPainter() || !view || context->GetView() != view || !view->IsActiveView())
        return;
    const auto [min, max] = WorldCorners();
    const QPoint first = view->WorldToScreenPixel(min);
    const QPoint second = view->WorldToScreenPixel(max);
    // The window's top left and bottom right corners on the screen, whichever way the view turns the world.
    const QPoint a(std::min(first.x(), second.x()), std::min(first.y(), second.y()));
    const QPoint b(std::max(first.x(), second.x()), std::max(first.y(), second.y()));
    const QSize frame = frameOf(*m_pDocument);
    const int w = frame.width();
    const int h = frame.height();

    // Four pieces, each from one edge of the drawing area to the window's edge on that side.
    QPainterPath outside;
    // Neighbouring pieces share their slanted edges, which cancel out under this rule. What stays
    // filled is the part in exactly one of drawing area and window, so the window stays clear even
    // when it sticks out of the area and pieces overlap.
    outside.setFillRule(Qt::OddEvenFill);
    const auto add = [&outside](std::initializer_list<QPoint> corners) {
        outside.addPolygon(QPolygonF(QPolygon(corners)));
        outside.closeSubpath();
    };
    // In an area of 800 by 600 with a window from (200, 150) to (600, 450), the left piece has the
    // corners (0, 600), (0, 0), (200, 150) and (200, 450).
    add({{0, h}, {0, 0}, {a.x(), a.y()}, {a.x(), b.y()}});
    add({{0, 0}, {w, 0}, {b.x(), a.y()}, {a.x(), a.y()}});
    add({{w, 0}, {w, h}, {b.x(), b.y()}, {b.x(), a.y()}});
    add({{w, h}, {0, h}, {a.x(), b.y()}, {b.x(), b.y()}});

    constexpr int kModelGrey = 182;
    constexpr int kModelAlpha = 127;
    constexpr int kSheetAlpha = 75;
    const QColor shade =
        m_bModelSpace ? QColor(kModelGrey, kModelGrey, kModelGrey, kModelAlpha) : QColor(0, 0, 0, kSheetAlpha);
    QPainter* painter = context->GetPainter();
    painter->save();
    // An outline would show the seams between the pieces as slanted lines.
    painter->setPen(Qt::NoPen);
    painter->setBrush(shade);
    painter->drawPath(outside);
    painter->restore();
}
