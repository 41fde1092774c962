/*
 * Turns the axes of a coordinate system into screen directions and draws them as labelled lines,
 * or draws a plain triangle for paper. The tripod is first measured around a zero origin, labels
 * included; only then is its place chosen and the painter moved there. Both functions leave their
 * clip, pen and render hint set on the painter.
 */
#include "workbench/host/CoordinateIcon.h"

#include "kernel/views/LuView.h"
#include "sdk/database/OdDbObject.h"
#include "sdk/database/layouts/OdDbAbstractViewportData.h"

#include <QPainter>

namespace workbench {
namespace {

// In pixels
constexpr double kAxisLength = 44;
constexpr double kLabelSize = 16;
constexpr double kCornerInset = 18;

/// An axis that the view foreshortens below this share of its length is left out.
constexpr double kShortestShown = 0.05;

struct Axis {
    const char* label;
    /// On the screen; of length 1 when not foreshortened.
    QPointF direction;

    double share() const { return std::hypot(direction.x(), direction.y()); }
    QPointF tip() const { return direction * kAxisLength; }
    QRectF labelBox() const
    {
        QRectF box(0, 0, kLabelSize, kLabelSize);
        // Centred 8 pixels beyond the tip: a full-length X axis ends at 44 and its box spans 44 to
        // 60. Dividing by the share needs an axis that is not seen end on.
        box.moveCenter(tip() + direction / share() * (kLabelSize / 2));
        return box;
    }
};

std::vector<Axis> axesOnScreen(const CLuView& view, const OdDbUcs& ucs)
{
    std::vector<Axis> axes;
    for (const auto& [label, direction] : {std::pair{"X", ucs.xAxis}, {"Y", ucs.yAxis}, {"Z", ucs.zAxis()}}) {
        const OdGeVector3d seen = view.GetWorldToEyeTransform() * direction;
        // Screen y grows downwards, hence the sign. In a plan view Z is seen as (0, 0, 1), has
        // share 0 and is dropped, which also keeps labelBox() from dividing by zero.
        if (const Axis axis{label, {seen.x, -seen.y}}; axis.share() > kShortestShown)
            axes.push_back(axis);
    }
    return axes;
}

bool wantsIconAtOrigin(const CLuView& view)
{
    const OdDbObjectPtr viewport = view.GetViewportId().openObject();
    const auto data = viewport ? viewport->queryX<OdDbAbstractViewportData>() : nullptr;
    return data && data->aids(viewport).ucsIconAtOrigin;
}

QPointF cornerOf(const CLuView& view)
{
    return view.GetScreenExtents().bottomLeft() + QPointF(kCornerInset, -kCornerInset);
}

void prepare(QPainter& painter, const CLuView& view, const QColor& color)
{
    painter.setClipPath(view.GetOutline());
    painter.setRenderHint(QPainter::Antialiasing);
    // Width 0 is a cosmetic pen, one pixel wide under any transformation.
    painter.setPen(QPen(color, 0));
}

} // namespace

void paintTripod(QPainter& painter, const CLuView& view, const OdDbUcs& ucs, const QColor& color)
{
    const std::vector<Axis> axes = axesOnScreen(view, ucs);
    // Starts at the origin itself, so that it counts towards the room needed even when few axes
    // are shown.
    QRectF bounds(0, 0, 1, 1);
    for (const Axis& axis : axes)
        bounds |= axis.labelBox();
    const QPointF origin = view.WorldToScreen(ucs.origin);
    const bool atOrigin = wantsIconAtOrigin(view) && view.GetScreenExtents().contains(bounds.translated(origin));

    prepare(painter, view, color);
    // In the corner, the bounds are aligned rather than the origin. With X right and Y up their
    // bottom left is (-8, 8), so the origin lands 8 pixels right of and above the inset corner.
    painter.translate(atOrigin ? origin : cornerOf(view) - bounds.bottomLeft());
    for (const Axis& axis : axes) {
        painter.drawLine(QPointF(), axis.tip());
        painter.drawText(axis.labelBox(), Qt::AlignCenter, axis.label);
    }
}

void paintPaperIcon(QPainter& painter, const CLuView& view, const QColor& color)
{
    const QPointF corner = cornerOf(view);
    prepare(painter, view, color);
    painter.drawPolygon(QPolygonF({corner, corner + QPointF(kAxisLength, 0), corner - QPointF(0, kAxisLength)}));
}

} // namespace workbench
