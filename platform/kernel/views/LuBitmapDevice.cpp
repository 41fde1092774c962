/*
 * Renders the block of the chosen layout to an image fitted to the asked size, then copies it into
 * a picture as large as the output rectangle. Output, background and layout are read in Render, so
 * they must be set before it.
 */
#include "kernel/views/LuBitmapDevice.h"

#include "sdk/database/OdDbObject.h"
#include "sdk/database/layouts/OdDbLayout.h"
#include "sdk/graphics/OdGiOffscreen.h"

#include <QPainter>

std::unique_ptr<CLuBitmapDevice> CLuBitmapDevice::Create()
{
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<CLuBitmapDevice>(new CLuBitmapDevice);
}

void CLuBitmapDevice::Render(bool transparent, double width, double height)
{
    const OdDbLayoutPtr layout = m_layout.safeOpenObject();
    const OdDbObjectPtr block = layout->getBlockTableRecordId().safeOpenObject();
    const QColor background = QColor::fromRgba(m_background);
    QColor paper = background;
    // Only the alpha changes; the colour channels keep those of the background.
    if (transparent)
        paper.setAlpha(0);
    const QImage drawn =
        OdGi::renderToFit(m_layout.database(), {block.get()}, QSize(qRound(width), qRound(height)), paper);

    // What the drawn image does not cover keeps the paper colour, and what reaches beyond the
    // output size is cut off.
    m_image = QImage(m_output.size(), QImage::Format_ARGB32);
    m_image.fill(paper);
    QPainter painter(&m_image);
    painter.drawImage(QPoint(0, 0), drawn);
}
