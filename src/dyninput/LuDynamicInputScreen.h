#pragma once

#include "sdk/geometry/OdGePlane.h"

#include <QPoint>
#include <QRect>

#include <optional>

class CLuDocument;
class CLuView;
class QWidget;

/// What the temporary dimensions of dynamic input need of the active document: its working plane and the widget
/// positions of its active view.
namespace LuDynamicInputScreen {

/// The coordinate system of the working plane of the active document's input; the world's without a document.
struct Frame {
    OdGePoint3d origin;
    OdGeVector3d xAxis = OdGeVector3d::kXAxis;
    OdGeVector3d yAxis = OdGeVector3d::kYAxis;

    OdGeVector3d normal() const { return xAxis.crossProduct(yAxis); }
    OdGePlane plane() const { return {origin, xAxis, yAxis}; }
};
Frame workingFrame();

/// Null without an active document or view.
CLuView* activeView();
/// The position in the document's view widget, to the nearest pixel; one far outside is kept within reach.
QPoint toWidget(const CLuView& view, const OdGePoint3d& point);
/// The world point under a position of the view widget, on the working plane where the eye sees it.
OdGePoint3d toWorld(const CLuView& view, const QPoint& position);
/// The mouse, in the active document's view widget; the global position without one.
QPoint cursorInViewWidget();
/// The part of a view widget that its view shows, to whole pixels: a viewport of a sheet zoomed far in reaches millions
/// of pixels past the widget. The whole widget without a view, or where the view shows none of it.
QRect shownPart(const CLuView* view, const QWidget& widget);

} // namespace LuDynamicInputScreen
