/*
 * Fills the whole widget with the last colour given, repainting on each change.
 */
#include "widgets/colour/fields/LuQtColorPickerColorField.h"

#include <QPainter>

void CLuQtColorPickerColorField::when_color_changed(QColor color)
{
    m_color = color;
    update();
}

void CLuQtColorPickerColorField::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), m_color);
}
