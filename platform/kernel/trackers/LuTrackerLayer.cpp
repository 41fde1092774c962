#include "kernel/trackers/LuTrackerLayer.h"

#include "kernel/views/LuViewManager.h"

#include <QPainter>

#include <algorithm>

namespace {

/// Up to this many, painting the drawables is quicker than blending a picture of the whole drawing area.
constexpr std::size_t kFewItems = 100;
/// From this many on, the blend costs little beside painting them, so even a first look goes through the picture.
constexpr std::size_t kManyItems = 1000;

} // namespace

void CLuTrackerLayer::Add(const CLuView* view, OdGiDisplayList list, CLuViewDrawInfo::DrawDecoration decoration)
{
    m_items.push_back({view, std::make_shared<const OdGiDisplayList>(std::move(list)), decoration, {}});
    ++m_listCount;
}

void CLuTrackerLayer::Add(const CLuView* view, std::shared_ptr<const OdGiDisplayList> list,
                          CLuViewDrawInfo::DrawDecoration decoration)
{
    if (!list)
        return;
    m_items.push_back({view, std::move(list), decoration, {}});
    ++m_listCount;
}

void CLuTrackerLayer::Add(const CLuView* view, std::shared_ptr<const Lists> lists,
                          CLuViewDrawInfo::DrawDecoration decoration)
{
    if (!lists || lists->empty())
        return;
    m_listCount += lists->size();
    m_items.push_back({view, {}, decoration, std::move(lists)});
}

bool CLuTrackerLayer::ShowsPicture(CLuViewManager& views)
{
    // A preview is shown only once, so a picture of it would be wasted, unless it is large.
    const bool shownBefore = std::exchange(m_shownBefore, true);
    if (m_picture.isNull() && (m_listCount <= kFewItems || (!shownBefore && m_listCount < kManyItems)))
        return false;

    if (m_picture.isNull()) {
        const QImage& drawing = views.GetDrawingImage();
        m_picture = QImage(drawing.size(), QImage::Format_ARGB32_Premultiplied);
        m_picture.setDevicePixelRatio(drawing.devicePixelRatio());
        m_picture.fill(Qt::transparent);
        QPainter picturePainter(&m_picture);
        PaintItems(picturePainter, views);
        m_items = {};
        m_listCount = 0;
    }
    ++m_pictureShowings;
    return true;
}

void CLuTrackerLayer::Paint(QPainter& painter, CLuViewManager& views) const
{
    if (m_picture.isNull())
        PaintItems(painter, views);
    else
        painter.drawImage(QPoint(), m_picture);
}

void CLuTrackerLayer::PaintItems(QPainter& painter, CLuViewManager& views) const
{
    // A run of items for one view and one decoration shares a painter.
    std::vector<const OdGiDisplayList*> run;
    for (auto first = m_items.begin(); first != m_items.end();) {
        const auto end = std::find_if(first, m_items.end(), [&](const Item& item) {
            return item.view != first->view || item.decoration != first->decoration;
        });
        run.clear();
        for (auto item = first; item != end; ++item) {
            if (item->lists)
                std::ranges::transform(*item->lists, std::back_inserter(run),
                                       &std::shared_ptr<const OdGiDisplayList>::get);
            else
                run.push_back(item->list.get());
        }
        views.Paint(painter, *first->view, run, first->decoration);
        first = end;
    }
}
