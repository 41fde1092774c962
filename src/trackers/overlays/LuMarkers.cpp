/*
 * Draws strokes between whole pixels, the building blocks of the point markers.
 */
#include "trackers/overlays/LuMarkers.h"

void luDrawSegment(QPainter* painter, const QPoint& from, const QPoint& to)
{
    if (from == to)
        painter->drawPoint(to);
    else
        painter->drawLine(from, to);
}

void luDrawDiagonalCross(QPainter* painter, const OdGsDCPoint& center, int halfSide)
{
    const QPoint c(center.x, center.y);
    const QPoint down(halfSide, halfSide);
    const QPoint up(halfSide, -halfSide);
    // Around (50, 50) with half side 5, this runs from (45, 45) to (55, 55), the next from (55,
    // 45) to (45, 55).
    luDrawSegment(painter, c - down, c + down);
    luDrawSegment(painter, c + up, c - up);
}
