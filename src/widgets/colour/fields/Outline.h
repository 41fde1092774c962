#pragma once

#include <QPainter>

/// A marker's rectangle, with sharp corners.
inline void drawOutline(QPainter& painter, const QRect& rectangle, const QColor& color, int width = 1)
{
    painter.setPen(QPen(color, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.drawRect(rectangle);
}
