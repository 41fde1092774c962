#pragma once

#include "widgets/previews/LuPreviewWidget.h"

#include <QCursor>

class QScrollBar;

/// A preview with the means for a host to scroll and zoom it. It does neither by itself.
class CLuPreviewScrollWidget : public CLuPreviewWidget {
    Q_OBJECT

public:
    /// The scroll bars stay the caller's.
    CLuPreviewScrollWidget(QScrollBar* vertical, QScrollBar* horizontal, QWidget* parent = nullptr,
                           Qt::WindowFlags flags = {});

    QScrollBar* verticalScrollBar() const { return m_vertical; }
    QScrollBar* horizontalScrollBar() const { return m_horizontal; }
    const QCursor& zoomCursor() const { return m_zoomCursor; }

private:
    QScrollBar* m_vertical;
    QScrollBar* m_horizontal;
    QCursor m_zoomCursor;
};
