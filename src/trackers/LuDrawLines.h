#pragma once

#include <QPainter>

/// Draws lines or edges; one whose ends coincide is drawn as a point, which a painter would leave out.
template <class Line>
void luDrawLines(QPainter* painter, const Line* lines, int count)
{
    for (const Line* line = lines; line != lines + count; ++line) {
        if (line->p1() == line->p2())
            painter->drawPoint(line->p1());
        else
            painter->drawLine(*line);
    }
}

inline void luDrawPolyline(QPainter* painter, const QPolygonF& points)
{
    for (int index = 1; index < points.size(); ++index) {
        const QLineF line(points[index - 1], points[index]);
        luDrawLines(painter, &line, 1);
    }
}
