/*
 * Paints hue across and saturation down, and reports where the user puts the marker. Presses and
 * drags meet in `dragTo`, which emits pixels; the owner turns these into degrees and percent with
 * `hueAt` and `saturationAt`. In the other direction `markHueAndSaturation` places the marker and
 * emits nothing.
 */
#include "widgets/colour/fields/LuQtColorPickerHSLColorField.h"

#include "widgets/colour/fields/Outline.h"

#include <QMouseEvent>

namespace {

/// Red, yellow, green, cyan, blue, magenta and red again, with no channel below `low`.
QGradientStops hueCircle(int low)
{
    // The two limits always add up to 255: a `low` of 0 gives pure hues, and 127 gives 127 and
    // 128, almost grey.
    const int high = 255 - low;
    return {{0, {high, low, low}},      {0.1667, {high, high, low}}, {0.3372, {low, high, low}},
            {0.502, {low, high, high}}, {0.6686, {low, low, high}},  {0.8313, {high, low, high}},
            {1, {high, low, low}}};
}

} // namespace

void CLuQtColorPickerHSLColorField::when_positiwhen_changed(int x, int y)
{
    m_marker = {x < 0 ? m_marker.x() : x, y < 0 ? m_marker.y() : y};
    update();
}

void CLuQtColorPickerHSLColorField::markHueAndSaturation(double hue, double saturation)
{
    // Saturation grows upwards: in a field 200 high, 100 percent lies at 0, 25 percent at 150 and
    // 0 percent at 200.
    when_positiwhen_changed(qRound(width() * hue / 360), qRound(height() - saturation * height() / 100));
}

void CLuQtColorPickerHSLColorField::dragTo(const QPoint& point)
{
    m_marker = point;
    update();
    emit positiwhen_changed(point.x(), point.y());
}

void CLuQtColorPickerHSLColorField::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        dragTo(event->pos());
}

void CLuQtColorPickerHSLColorField::mouseMoveEvent(QMouseEvent* event)
{
    // One pixel beyond the edges, where the hue reaches 360 and the saturation 0.
    if (event->buttons() == Qt::LeftButton && rect().adjusted(0, 0, 1, 1).contains(event->pos()))
        dragTo(event->pos());
}

void CLuQtColorPickerHSLColorField::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit release_button();
}

void CLuQtColorPickerHSLColorField::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QLinearGradient gradient(0, 0, width(), 0);
    // A linear gradient varies in one direction only, so each row gets its own stops. The factor
    // 128 keeps `low` at 127 or less, below `high`.
    for (int y = 0; y < height(); ++y) {
        gradient.setStops(hueCircle(y * 128 / height()));
        painter.fillRect(0, y, width(), 1, gradient);
    }
    drawOutline(painter, QRect(-2, -2, 3, 3).translated(m_marker), Qt::white);
    drawOutline(painter, QRect(-3, -3, 5, 5).translated(m_marker), Qt::black);
}
