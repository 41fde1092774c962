#pragma once

#include "sdk/graphics/OdGsDCPoint.h"

#include <QPainter>

/// The two diagonals of the square of the given half side around a pixel; with no size, the pixel.
void luDrawDiagonalCross(QPainter* painter, const OdGsDCPoint& center, int halfSide);
/// A segment between whole pixels; one whose ends coincide is its second end.
void luDrawSegment(QPainter* painter, const QPoint& from, const QPoint& to);
