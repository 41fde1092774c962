#include "kernel/views/LuWholePixel.h"

#include <algorithm>
#include <cmath>

namespace {

/// Far beyond any screen, and far enough inside what an integer holds to be moved by a screen's width.
constexpr double kFarthest = 1e8;

int wholePixel(double coordinate)
{
    return std::isnan(coordinate) ? 0 : qRound(std::clamp(coordinate, -kFarthest, kFarthest));
}

} // namespace

QPoint CLuUtils::ToWholePixel(const QPointF& pixel)
{
    return {wholePixel(pixel.x()), wholePixel(pixel.y())};
}
