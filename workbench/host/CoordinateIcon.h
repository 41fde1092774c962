#pragma once

#include <QColor>

class CLuView;
class QPainter;
struct OdDbUcs;

namespace workbench {

/// The three axes, at their origin when the viewport asks for that and there is room, else in the view's corner.
void paintTripod(QPainter& painter, const CLuView& view, const OdDbUcs& ucs, const QColor& color);
/// A set square in the view's corner.
void paintPaperIcon(QPainter& painter, const CLuView& view, const QColor& color);

} // namespace workbench
