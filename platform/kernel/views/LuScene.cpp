/*
 * Answers what a view shows of one block: lists to paint, picks near a pixel, and selections by
 * window, polygon or fence. The cache holds the entries, and each of these queries makes a Look at
 * it for the given view, through which it finds entries and gets their display lists. Picking
 * measures the lists against the pixel, while the selection methods all end in Select, which tries
 * an entry's box before its list.
 */
#include "kernel/views/LuScene.h"

#include "kernel/views/LuSceneCache.h"
#include "kernel/views/LuScreenRegion.h"
#include "kernel/views/LuView.h"
#include "sdk/graphics/OdGiPainter.h"

#include <unordered_set>

namespace {

/// Pixels that differ by less are the same but for rounding.
constexpr double kRounding = 1e-6;

/// What lies exactly on the border belongs to the window.
QPolygonF cornersOf(const QRectF& window)
{
    // Normalizing comes first, since widening a rectangle of negative width would shrink it. A
    // window dragged from x 20 to 10 then spans 9.999999 to 20.000001.
    const QRectF box = window.normalized().adjusted(-kRounding, -kRounding, kRounding, kRounding);
    return QPolygonF({box.topLeft(), box.topRight(), box.bottomRight(), box.bottomLeft()});
}

} // namespace

CLuScene::CLuScene(OdDbObjectId block, OdDbObjectId viewport)
    : m_cache(std::make_unique<CLuSceneCache>(block, viewport))
{}

// Defined here, where CLuSceneCache is a complete type, as deleting it requires.
CLuScene::~CLuScene() = default;

OdDbObjectId CLuScene::GetBlockId() const
{
    return m_cache->GetBlockId();
}

void CLuScene::SetStaleCallback(std::function<void()> callback)
{
    m_cache->SetStaleCallback(std::move(callback));
}

void CLuScene::Regen()
{
    m_cache->InvalidateAll();
}

OdGeExtents3d CLuScene::GetExtents(const OdGeMatrix3d& worldToResult)
{
    return m_cache->GetExtents(worldToResult);
}

void CLuScene::Paint(const CLuView& view, OdGiPainter& painter, const std::function<bool(OdDbObjectId)>& leftOut)
{
    for (const OdGiDisplayList* list : FindLists(view, painter.reach(), leftOut))
        painter.paint(*list);
}

std::vector<const OdGiDisplayList*> CLuScene::FindLists(const CLuView& view, const QRectF& reach,
                                                        const std::function<bool(OdDbObjectId)>& leftOut)
{
    CLuSceneCache::Look look(*m_cache, view);
    std::vector<CLuSceneCache::Entry*> entries = look.FindEntries(reach);
    // Entries left out are dropped before Prepare, so no list is prepared for them.
    if (leftOut)
        std::erase_if(entries, [&](const CLuSceneCache::Entry* entry) { return leftOut(entry->id); });
    return look.Prepare(entries);
}

std::shared_ptr<const OdGiDisplayList> CLuScene::FindList(const CLuView& view, OdDbObjectId entity)
{
    CLuSceneCache::Look look(*m_cache, view);
    CLuSceneCache::Entry* entry = look.FindEntry(entity);
    return entry ? look.GetWholeList(*entry) : nullptr;
}

std::vector<std::shared_ptr<const OdGiDisplayList>>
CLuScene::FindLists(const CLuView& view, std::span<const OdDbObjectId> entities, ListsStamp* stamp)
{
    CLuSceneCache::Look look(*m_cache, view);
    std::vector<CLuSceneCache::Entry*> entries;
    entries.reserve(entities.size());
    std::ranges::transform(entities, std::back_inserter(entries),
                           [&](OdDbObjectId entity) { return look.FindEntry(entity); });
    // Prepare gets only the entries that were found, while `entries` keeps its nulls so that each
    // result stays at its entity's index. For A, an unknown id and B, `shown` holds A and B, and
    // the lists are A's, null and B's.
    std::vector<CLuSceneCache::Entry*> shown;
    std::ranges::copy_if(entries, std::back_inserter(shown), [](const CLuSceneCache::Entry* entry) { return entry; });
    look.Prepare(shown);
    std::vector<std::shared_ptr<const OdGiDisplayList>> lists;
    lists.reserve(entries.size());
    for (CLuSceneCache::Entry* entry : entries)
        lists.push_back(entry ? look.GetSharedList(*entry) : nullptr);
    // The stamp covers the found entities alone; StillHandsOut takes it later, with a view, to ask
    // whether the lists still hold.
    if (stamp)
        *stamp = look.StampOf(shown);
    return lists;
}

bool CLuScene::StillHandsOut(const CLuView& view, const ListsStamp& stamp)
{
    return CLuSceneCache::Look(*m_cache, view).StillHandsOut(stamp);
}

std::vector<CLuPick> CLuScene::PickParts(const CLuView& view, const QPointF& pixel, double aperture)
{
    CLuSceneCache::Look look(*m_cache, view);
    std::vector<CLuPick> picks;
    // The square only gathers candidates: pixel (100, 50) with aperture 5 looks from 95 to 105
    // across and 45 to 55 down. Pick then measures the drawn shapes themselves.
    const QRectF square = QRectF(pixel, pixel).adjusted(-aperture, -aperture, aperture, aperture);
    for (CLuSceneCache::Entry* entry : look.FindEntries(square)) {
        std::ranges::move(CLuScreenRegion::Pick(*look.GetWholeList(*entry), view.GetProjection(), pixel, aperture),
                          std::back_inserter(picks));
    }
    // Reversed before the stable sort, so that among equally near picks those found later come
    // first.
    std::ranges::reverse(picks);
    // Distances are compared in whole steps of kRounding, so 2.0000001 and 2.0000003 both become
    // 2000000 and count as equal. Comparing them raw would let rounding noise decide the order.
    std::ranges::stable_sort(picks, {}, [](const CLuPick& pick) { return std::round(pick.distance / kRounding); });
    return picks;
}

std::vector<CLuPick> CLuScene::Pick(const CLuView& view, const QPointF& pixel, double aperture)
{
    std::vector<CLuPick> picks;
    std::unordered_set<OdDbObjectId> entities;
    for (CLuPick& pick : PickParts(view, pixel, aperture)) {
        // PickParts sorts the nearest first, so the pick kept for an entity is its nearest. The
        // entity is the outermost of the path, so parts nested in one block reference count as
        // one.
        if (entities.insert(pick.GetEntityId()).second)
            picks.push_back(std::move(pick));
    }
    return picks;
}

OdDbObjectIdArray CLuScene::SelectWindow(const CLuView& view, const QRectF& window)
{
    return Select(view, cornersOf(window), Selection::Window);
}

OdDbObjectIdArray CLuScene::SelectCrossing(const CLuView& view, const QRectF& window)
{
    return Select(view, cornersOf(window), Selection::Crossing);
}

OdDbObjectIdArray CLuScene::SelectWindowPolygon(const CLuView& view, const QPolygonF& polygon)
{
    return Select(view, polygon, Selection::Window);
}

OdDbObjectIdArray CLuScene::SelectCrossingPolygon(const CLuView& view, const QPolygonF& polygon)
{
    return Select(view, polygon, Selection::Crossing);
}

OdDbObjectIdArray CLuScene::SelectFence(const CLuView& view, const QPolygonF& fence)
{
    return Select(view, fence, Selection::Fence);
}

OdDbObjectIdArray CLuScene::Select(const CLuView& view, const QPolygonF& points, Selection selection)
{
    using Side = CLuScreenRegion::Side;
    // A single point makes neither an area nor a fence line, so nothing is selected.
    if (points.size() < 2)
        return {};

    // The last argument is false for a fence alone. That is what sets it apart from a crossing,
    // since both are judged by Touches below.
    const CLuScreenRegion region(view.GetProjection(), points, selection != Selection::Fence);
    CLuSceneCache::Look look(*m_cache, view);
    // An endless entry skips the box test and is judged by its list. Otherwise a box wholly inside
    // selects the entry, one outside rejects it, and only an unknown side needs the list.
    const auto isSelected = [&](CLuSceneCache::Entry& entry) {
        // The box settles most cases, and spares recording entities that are far outside the view.
        if (const Side side = entry.isEndless ? Side::Unknown : region.GetSideOf(entry.box.extents());
            side != Side::Unknown)
            return side == Side::Inside;
        const std::shared_ptr<const OdGiDisplayList> list = look.GetWholeList(entry);
        return selection == Selection::Window ? region.Encloses(*list) : region.Touches(*list);
    };

    OdDbObjectIdArray ids;
    // The region's bounds only narrow the search; an entry near a slanted polygon may be found
    // here and still be refused by isSelected.
    for (CLuSceneCache::Entry* entry : look.FindEntries(region.GetBounds())) {
        if (isSelected(*entry))
            ids.append(entry->id);
    }
    return ids;
}
