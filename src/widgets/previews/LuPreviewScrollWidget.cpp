/*
 * Stores the host's scroll bars and a zoom cursor, and has mouse moves reported even with no
 * button pressed.
 */
#include "widgets/previews/LuPreviewScrollWidget.h"

CLuPreviewScrollWidget::CLuPreviewScrollWidget(QScrollBar* vertical, QScrollBar* horizontal, QWidget* parent,
                                               Qt::WindowFlags flags)
    : CLuPreviewWidget(parent, flags), m_vertical(vertical), m_horizontal(horizontal),
      m_zoomCursor(QPixmap(":/images/dzoom.png"))
{
    setMouseTracking(true);
}
