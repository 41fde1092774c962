/*
 * Keeps the full pixmap in `m_source` and scales each shown copy from it, so that repeated
 * resizing does not add up losses.
 */
#include "widgets/previews/LuAutoResizePixmapLabel.h"

void CLuAutoResizePixmapLabel::SetPixmap(const QPixmap& pixmap)
{
    m_source = pixmap;
    setPixmap(scaledPixmap());
    setMaximumHeight(m_source.isNull() ? QWIDGETSIZE_MAX : m_source.height());
}

QPixmap CLuAutoResizePixmapLabel::scaledPixmap() const
{
    if (m_source.isNull())
        return {};
    // Scaled in device pixels: at a ratio of 2, a label 100 wide allows 200 pixels.
    QPixmap scaled = m_source.scaled(size() * devicePixelRatio(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    scaled.setDevicePixelRatio(devicePixelRatio());
    return scaled;
}

int CLuAutoResizePixmapLabel::heightForWidth(int width) const
{
    // The 64-bit product cannot overflow.
    return m_source.isNull() ? height() : static_cast<int>(qint64(width) * m_source.height() / m_source.width());
}

void CLuAutoResizePixmapLabel::resizeEvent(QResizeEvent*)
{
    if (!m_source.isNull())
        setPixmap(scaledPixmap());
}
