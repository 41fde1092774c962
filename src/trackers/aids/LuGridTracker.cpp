/*
 * Lays dots over the part of a view's grid that can be seen. DrawGrid first asks IsGridTooDense,
 * which compares the projected grid step with a least distance. Only if that passes does dotsOf
 * find the range of node indices in view, drop the nodes outside the limits where the grid is
 * bound to them, and turn the rest into pixels.
 */
#include "trackers/aids/LuGridTracker.h"

#include "core/prompts/LuColorPrompt.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/input/LuGridSystem.h"
#include "kernel/services/LuApplicationFrame.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/trackers/LuTrackerContext.h"
#include "kernel/views/LuView.h"

#include <QCoreApplication>
#include <QPainter>

namespace {

constexpr double kLeastPixelsApart = 10;
// Bounds the work and memory of one repaint: 262144 nodes, counted before the limits drop any.
constexpr double kMostNodes = 512 * 512;

void showStatus(const CLuString& message)
{
    if (CLuApplicationFrame* frame = GetLuSystemServices()->GetMainFrame())
        frame->SetStatusMessage(message);
}

// All four corners are needed, since on a rotated grid two opposite ones do not bound the indices.
// A corner for which ScreenToPlane gives no point falls back to its plain world position.
OdGeExtents2d indicesInView(const CLuGridSystem& grid, const CLuView& view)
{
    const QRectF& screen = view.GetScreenExtents();
    OdGeExtents2d box;
    for (const QPointF& corner : {screen.topLeft(), screen.topRight(), screen.bottomLeft(), screen.bottomRight()})
        box.addPoint(grid.IndicesOf(view.ScreenToPlane(corner, grid.plane).value_or(view.ScreenToWorld(corner))));
    return box;
}

/// The limits are in the user's coordinates, and hold the nodes that lie on them.
auto limitsTest(const CLuDatabase& database, const CLuView& view)
{
    const bool onPaper = view.IsPaperSpaceView();
    // Widens the limits on every side, so that rounding in the transform does not drop a node
    // lying on them.
    const OdGeVector2d slack(OdGeContext::gTol.equalPoint(), OdGeContext::gTol.equalPoint());
    const OdGePoint2d min = database.get(onPaper ? OdVar::PLIMMIN : OdVar::LIMMIN) - slack;
    const OdGePoint2d max = database.get(onPaper ? OdVar::PLIMMAX : OdVar::LIMMAX) + slack;
    return [min, max, toUser = database.GetWorldToUser()](const OdGePoint3d& node) {
        const OdGePoint3d point = toUser * node;
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    };
}

/// Empty when there would be too many.
QPolygon dotsOf(const CLuGridSystem& grid, const CLuView& view, const CLuDatabase& database)
{
    const OdGeExtents2d box = indicesInView(grid, view);
    // Indices from 2.3 to 6.8 give first = 2 and count = 5.8, so the loops below run over columns
    // 0 to 4, which are nodes 2 to 6.
    const OdGePoint2d first(std::floor(box.minPoint().x), std::floor(box.minPoint().y));
    const OdGeVector2d count = box.maxPoint() - first + OdGeVector2d(1, 1);
    // Written as a negation so that a NaN count also ends here, before the cast to int and the
    // reservation.
    if (!(count.x >= 1 && count.y >= 1 && count.x * count.y <= kMostNodes))
        return {};

    const auto isWithinLimits = limitsTest(database, view);
    QPolygon dots;
    dots.reserve(static_cast<int>(count.x * count.y));
    for (int row = 0; row + 1 <= count.y; ++row) {
        for (int column = 0; column + 1 <= count.x; ++column) {
            const OdGePoint3d node = grid.PointAt(first + OdGeVector2d(column, row));
            if (!grid.isBoundToLimits || isWithinLimits(node))
                dots << view.WorldToScreenPixel(node);
        }
    }
    return dots;
}

} // namespace

bool CLuGridTracker::IsGridTooDense(const CLuView* view)
{
    const auto grid = CLuGridSystem::Of(*view);
    if (!grid)
        return false;
    // The step runs diagonally from node (0, 0) to (1, 1). It is too dense only if short both
    // ways: 8 by 9 pixels is, 8 by 12 is not.
    const QPointF step = view->WorldToScreen(grid->PointAt({1, 1})) - view->WorldToScreen(grid->PointAt({0, 0}));
    return std::abs(step.x()) < kLeastPixelsApart && std::abs(step.y()) < kLeastPixelsApart;
}

void CLuGridTracker::DrawGrid(CLuTrackerContext* context, const CLuHitTestInfo*) const
{
    const CLuView& view = *context->GetView();
    const auto grid = CLuGridSystem::Of(view);
    if (!grid || !grid->isShown)
        return;

    const bool tooDense = IsGridTooDense(&view);
    // Only the active view speaks, or each repaint would have another view take the message back.
    if (view.IsActiveView())
        showStatus(tooDense ? QCoreApplication::translate("CLuGridTracker", "Grid too dense to display") : "");
    if (tooDense)
        return;

    QPainter* painter = context->GetPainter();
    // The index range of a rotated grid holds nodes beyond the view, which the clip cuts off.
    painter->setClipPath(view.GetOutline());
    painter->setPen(QPen(QColor(toQRgb(context->GetTrackerColor())), 0));
    painter->drawPoints(dotsOf(*grid, view, *context->GetDocument()->GetDatabase()));
}
