#pragma once

#include <QPoint>
#include <QPointF>

namespace CLuUtils {

/// The whole pixel nearest a point of a view's screen. A point very far off, as a corner of a view zoomed so far in
/// that it lies millions of screens away, is held to a distance that no screen reaches: it still tells on which side
/// of the screen it lies, and it can be computed with. A point that is no number at all becomes the origin.
QPoint ToWholePixel(const QPointF& pixel);

} // namespace CLuUtils
