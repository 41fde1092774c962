#include "kernel/trackers/LuTrackerLayer.h"

#include "kernel/views/LuViewManager.h"

#include <QPainter>

namespace {

/// Up to this many, painting the drawables is quicker than blending a picture of the whole drawing area.
constexpr std::size_t kFewItems = 100;

} // namespace

void CLuTrackerLayer::Add(const CLuView* view, OdGiDisplayList list, CLuViewDrawInfo::DrawDecoration decoration)
{
    m_items.push_back({view, std::move(list), decoration});
}

void CLuTrackerLayer::Paint(QPainter& painter, CLuViewManager& views)
{
    // A preview is shown only once, so a picture of it would be wasted.
    if (!std::exchange(m_shownBefore, true) || (m_picture.isNull() && m_items.size() <= kFewItems))
        return PaintItems(painter, views);

    if (m_picture.isNull()) {
        const QImage& drawing = views.GetDrawingImage();
        m_picture = QImage(drawing.size(), QImage::Format_ARGB32_Premultiplied);
        m_picture.setDevicePixelRatio(drawing.devicePixelRatio());
        m_picture.fill(Qt::transparent);
        QPainter picturePainter(&m_picture);
        PaintItems(picturePainter, views);
        m_items = {};
    }
    painter.drawImage(QPoint(), m_picture);
}

void CLuTrackerLayer::PaintItems(QPainter& painter, CLuViewManager& views) const
{
    for (const Item& item : m_items)
        views.Paint(painter, *item.view, item.list, item.decoration);
}
