#pragma once

#include "kernel/views/LuScene.h"
#include "kernel/views/LuViewDrawInfo.h"
#include "kernel/views/LuViewManager.h"
#include "sdk/graphics/OdGiDisplayList.h"

#include <QImage>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class CLuView;
class QPainter;

/// The drawables that one tracker has handed over. Many of them are kept as a picture, so that showing them again
/// costs the same however many they are.
class CLuTrackerLayer {
public:
    void Add(const CLuView* view, OdGiDisplayList list, CLuViewDrawInfo::DrawDecoration decoration);
    /// A list that the tracker keeps for its next redraw; with the entity that the view shows as the list, if any.
    void Add(const CLuView* view, std::shared_ptr<const OdGiDisplayList> list,
             CLuViewDrawInfo::DrawDecoration decoration, OdDbObjectId entity = {});
    using Lists = std::vector<std::shared_ptr<const OdGiDisplayList>>;
    /// Lists that the tracker keeps together, drawn in their order.
    void Add(const CLuView* view, std::shared_ptr<const Lists> lists, CLuViewDrawInfo::DrawDecoration decoration);

    /// The scene of the view handed out lists stamped so, each added with its entity.
    void NoteSceneLists(const CLuView* view, const CLuScene::ListsStamp& stamp);

    bool IsEmpty() const { return m_items.empty() && m_picture.isNull(); }
    /// The key of the tracker that handed its drawables over, if it has one.
    void SetDrawingKey(std::optional<std::uint64_t> key) { m_drawingKey = key; }
    /// Whether it shows what its tracker would hand over now, with this key: the key it was recorded with, and
    /// drawables that are all the drawing's own lists, which the views' scenes would still hand out.
    bool Holds(std::uint64_t key, CLuViewManager& views) const;
    /// After a change of cameras or a redraw: it is shown as if just recorded.
    void ForgetPicture();
    /// Decides how this showing goes, and makes the picture when it is due: once before each `Paint`. A layer that
    /// is shown as a picture stays as it is.
    bool ShowsPicture(CLuViewManager& views);
    /// Its picture was shown before this showing too, as happens to what stays from one frame to the next.
    bool KeepsPicture() const { return m_pictureShowings > 1; }
    /// Whether it shows what a layer just recorded would: its picture was made of the same entities' lists, in the
    /// same order, views and decorations, and the drawing and the views have not changed since (which the caller
    /// sees to). Told by a hash of them, which the picture keeps in place of its items; a layer with a drawable of no
    /// entity never tells.
    bool ShowsTheSameAs(const CLuTrackerLayer& recorded) const;
    /// The picture, else the drawables themselves.
    void Paint(QPainter& painter, CLuViewManager& views) const;
    /// What the picture of a large highlight paints in the drawing in place of the entities that it highlights.
    const std::vector<CLuViewManager::StandIn>& GetStandIns() const { return m_standIns; }

private:
    struct Item {
        const CLuView* view;
        std::shared_ptr<const OdGiDisplayList> list;
        CLuViewDrawInfo::DrawDecoration decoration;
        std::shared_ptr<const Lists> lists;
        OdDbObjectId entity;
    };

    /// Of the items, as they stand; none while one of them is of no entity.
    std::optional<std::uint64_t> HashOfItems() const;
    /// Which of a run's entities stood in, and their set.
    struct StandingEntities {
        std::vector<bool> standsIn;
        std::shared_ptr<const CLuViewManager::EntitySet> entities;
    };
    static std::shared_ptr<const CLuViewManager::EntitySet> SetOf(const std::vector<OdDbObjectId>& entities,
                                                                  const std::vector<bool>& standsIn);
    /// Into a picture, with the stand-ins that its highlights paint; `standing` holds the sets of the picture before,
    /// a run's kept where the same entities stand in again, as after a zoom that shows all of them.
    void PaintItems(QPainter& painter, CLuViewManager& views, std::vector<CLuViewManager::StandIn>* standIns,
                    std::vector<StandingEntities>* standing = nullptr) const;

    std::vector<Item> m_items;
    /// The lists of all items.
    std::size_t m_listCount = 0;
    QImage m_picture;
    /// Of the items that the picture was made of, and their number.
    std::optional<std::uint64_t> m_pictureHash;
    std::size_t m_pictureItems = 0;
    bool m_hashed = false;
    std::vector<CLuViewManager::StandIn> m_standIns;
    std::vector<StandingEntities> m_standing;
    struct Stamp {
        const CLuView* view;
        CLuScene::ListsStamp lists;
    };
    std::vector<Stamp> m_stamps;
    std::optional<std::uint64_t> m_drawingKey;
    /// Every item is a list that a scene handed out for its entity, so that the items outlive the picture.
    bool m_onlySceneLists = true;
    bool m_shownBefore = false;
    int m_pictureShowings = 0;
};
