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
    m_items.push_back({view, std::make_shared<const OdGiDisplayList>(std::move(list)), decoration, {}, {}});
    ++m_listCount;
    m_onlySceneLists = false;
}

void CLuTrackerLayer::Add(const CLuView* view, std::shared_ptr<const OdGiDisplayList> list,
                          CLuViewDrawInfo::DrawDecoration decoration, OdDbObjectId entity)
{
    if (!list)
        return;
    m_items.push_back({view, std::move(list), decoration, {}, entity});
    ++m_listCount;
    m_onlySceneLists = m_onlySceneLists && !entity.isNull();
}

void CLuTrackerLayer::Add(const CLuView* view, std::shared_ptr<const Lists> lists,
                          CLuViewDrawInfo::DrawDecoration decoration)
{
    if (!lists || lists->empty())
        return;
    m_listCount += lists->size();
    m_items.push_back({view, {}, decoration, std::move(lists), {}});
    m_onlySceneLists = false;
}

void CLuTrackerLayer::NoteSceneLists(const CLuView* view, const CLuScene::ListsStamp& stamp)
{
    m_stamps.push_back({view, stamp});
}

bool CLuTrackerLayer::Holds(std::uint64_t key, CLuViewManager& views) const
{
    if (m_drawingKey != key || !m_onlySceneLists || m_items.empty())
        return false;
    const std::vector<CLuView*> shown = views.GetViews();
    return std::ranges::all_of(m_stamps, [&](const Stamp& stamp) {
        // The scene is the view's own, which lives as long as the manager.
        return std::ranges::find(shown, stamp.view) != shown.end() &&
               stamp.view->GetScene().StillHandsOut(*stamp.view, stamp.lists);
    });
}

void CLuTrackerLayer::ForgetPicture()
{
    m_picture = {};
    m_standIns.clear();
    m_shownBefore = false;
    m_pictureShowings = 0;
}

bool CLuTrackerLayer::ShowsPicture(CLuViewManager& views)
{
    // A preview is shown only once, so a picture of it would be wasted, unless it is large.
    const bool shownBefore = std::exchange(m_shownBefore, true);
    if (m_picture.isNull() && (m_listCount <= kFewItems || (!shownBefore && m_listCount < kManyItems)))
        return false;

    if (m_picture.isNull()) {
        // Of the drawing's size, which may be painted only after the stand-ins are known.
        const double ratio = views.GetDevicePixelRatio();
        m_picture = QImage(views.GetSize() * ratio, QImage::Format_ARGB32_Premultiplied);
        m_picture.setDevicePixelRatio(ratio);
        m_picture.fill(Qt::transparent);
        QPainter picturePainter(&m_picture);
        PaintItems(picturePainter, views, &m_standIns, &m_standing);
        // The items stay as they were recorded, kept or not.
        if (!std::exchange(m_hashed, true)) {
            m_pictureHash = HashOfItems();
            m_pictureItems = m_items.size();
        }
        // A keyed tracker's lists of the drawing are kept for a change of camera, which paints them again; others go.
        if (!m_onlySceneLists || !m_drawingKey) {
            m_items = {};
            m_listCount = 0;
        }
    }
    ++m_pictureShowings;
    return true;
}

bool CLuTrackerLayer::ShowsTheSameAs(const CLuTrackerLayer& recorded) const
{
    return !m_picture.isNull() && recorded.m_picture.isNull() && m_pictureHash &&
           m_pictureItems == recorded.m_items.size() && m_pictureHash == recorded.HashOfItems();
}

std::optional<std::uint64_t> CLuTrackerLayer::HashOfItems() const
{
    std::uint64_t hash = 0;
    const auto mix = [&hash](std::uint64_t value) {
        // The finaliser of splitmix64, over the hash so far and the value.
        std::uint64_t z = hash ^ (value + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2));
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        hash = z ^ (z >> 31);
    };
    for (const Item& item : m_items) {
        // A list of no entity may be new at the address of one let go, with other contents. An entity's list is the
        // drawing's own, or recorded of the entity for the view: the same while neither changes.
        if (item.entity.isNull())
            return std::nullopt;
        mix(reinterpret_cast<std::uintptr_t>(item.view));
        mix(reinterpret_cast<std::uintptr_t>(item.list.get()));
        mix(static_cast<std::uint64_t>(item.decoration));
        mix(reinterpret_cast<std::uintptr_t>(item.entity.slot()));
    }
    return hash;
}

void CLuTrackerLayer::Paint(QPainter& painter, CLuViewManager& views) const
{
    if (m_picture.isNull())
        PaintItems(painter, views, nullptr);
    else
        painter.drawImage(QPoint(), m_picture);
}

std::shared_ptr<const CLuViewManager::EntitySet> CLuTrackerLayer::SetOf(const std::vector<OdDbObjectId>& entities,
                                                                        const std::vector<bool>& standsIn)
{
    auto set =
        std::make_shared<CLuViewManager::EntitySet>(static_cast<std::size_t>(std::ranges::count(standsIn, true)));
    for (std::size_t index = 0; index < entities.size(); ++index) {
        if (standsIn[index])
            set->insert(entities[index]);
    }
    return set;
}

void CLuTrackerLayer::PaintItems(QPainter& painter, CLuViewManager& views,
                                 std::vector<CLuViewManager::StandIn>* standIns,
                                 std::vector<StandingEntities>* standing) const
{
    std::size_t runs = 0;
    // A run of items for one view and one decoration shares a painter.
    std::vector<const OdGiDisplayList*> run;
    std::vector<OdDbObjectId> entities;
    std::vector<bool> mayStandIn;
    for (auto first = m_items.begin(); first != m_items.end();) {
        const auto end = std::find_if(first, m_items.end(), [&](const Item& item) {
            return item.view != first->view || item.decoration != first->decoration;
        });
        run.clear();
        entities.clear();
        for (auto item = first; item != end; ++item) {
            if (item->lists) {
                std::ranges::transform(*item->lists, std::back_inserter(run),
                                       &std::shared_ptr<const OdGiDisplayList>::get);
                entities.resize(run.size());
            } else {
                run.push_back(item->list.get());
                entities.push_back(item->entity);
            }
        }
        const bool mayPaintStandIns =
            standIns && first->decoration == CLuViewDrawInfo::kHighlighted && views.TakesStandIns(*first->view);
        if (mayPaintStandIns) {
            // An entity that something else stands in for is not to be seen plain.
            mayStandIn.assign(entities.size(), false);
            for (std::size_t index = 0; index < entities.size(); ++index)
                mayStandIn[index] = !entities[index].isNull() && !views.IsLeftOut(entities[index]);
            QImage beneath;
            const std::vector<bool> standsIn =
                views.PaintHighlightOverStandIns(painter, *first->view, run, mayStandIn, beneath);
            if (!beneath.isNull()) {
                const std::size_t at = runs++;
                if (standing && (standing->size() <= at || (*standing)[at].standsIn != standsIn)) {
                    standing->resize(std::max(standing->size(), at + 1));
                    (*standing)[at] = {standsIn, SetOf(entities, standsIn)};
                }
                standIns->push_back(
                    {first->view, standing ? (*standing)[at].entities : SetOf(entities, standsIn), std::move(beneath)});
            }
        } else {
            views.Paint(painter, *first->view, run, first->decoration);
        }
        first = end;
    }
}
