/*
 * Paints a gradient bar and turns mouse positions along its axis into marker positions in pixels.
 * A press or a drag goes through `dragTo`, which stores the position, repaints and emits it. The
 * slot for the marker takes a percentage instead and emits nothing, so an owner can place the
 * marker without being called back.
 */
#include "widgets/colour/fields/LuQtColorPickerGradientColorField.h"

#include "widgets/colour/fields/Outline.h"

#include <QMouseEvent>

CLuQtColorPickerGradientColorField::CLuQtColorPickerGradientColorField(bool vertical, QWidget* parent)
    : QFrame(parent), m_vertical(vertical)
{
    setFrameShape(StyledPanel);
    setFrameShadow(Raised);
}

void CLuQtColorPickerGradientColorField::setMode(bool vertical)
{
    m_vertical = vertical;
    update();
}

void CLuQtColorPickerGradientColorField::when_color_changed(QColor color)
{
    m_middle = color;
    update();
}

void CLuQtColorPickerGradientColorField::when_color_changed_S(QColor color)
{
    m_start = color;
    update();
}

void CLuQtColorPickerGradientColorField::when_color_changed_E(QColor color)
{
    m_end = color;
    update();
}

void CLuQtColorPickerGradientColorField::when_positiwhen_changed(int percent)
{
    // The result is kept in pixels, so a bar 150 high puts 33 percent at 49. After a resize the
    // owner has to set the percentage again.
    m_position = percent * length() / 100;
    update();
}

void CLuQtColorPickerGradientColorField::dragTo(int position)
{
    m_position = position;
    update();
    emit positiwhen_changed(position);
}

void CLuQtColorPickerGradientColorField::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        dragTo(along(event->pos()));
}

void CLuQtColorPickerGradientColorField::mouseMoveEvent(QMouseEvent* event)
{
    // A held button keeps sending moves from outside the bar; these are dropped and the marker
    // stays. The length itself is allowed, so that a drag can reach the full 100 percent.
    const int position = along(event->pos());
    if (event->buttons() == Qt::LeftButton && position >= 0 && position <= length())
        dragTo(position);
}

void CLuQtColorPickerGradientColorField::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit release_button();
}

void CLuQtColorPickerGradientColorField::paintEvent(QPaintEvent*)
{
    QLinearGradient gradient(QPointF(), m_vertical ? QPointF(0, height()) : QPointF(width(), 0));
    // The middle colour sits at half the height, which matches a lightness of 50 between white and
    // black.
    gradient.setStops(m_vertical ? QGradientStops{{0, Qt::white}, {0.5, m_middle}, {1, Qt::black}}
                                 : QGradientStops{{0, m_start}, {1, m_end}});
    QPainter painter(this);
    painter.fillRect(rect(), gradient);
    if (m_vertical) {
        drawOutline(painter, {1, m_position - 2, width() - 3, 7}, Qt::white);
        drawOutline(painter, {0, m_position - 3, width(), 10}, Qt::black);
    } else {
        drawOutline(painter, {m_position - 2, 1, 7, height() - 4}, Qt::white);
        drawOutline(painter, {m_position - 3, 0, 10, height() - 1}, Qt::black);
    }
}
