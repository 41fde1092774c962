#pragma once

#include "kernel/views/LuPick.h"
#include "sdk/geometry/OdGeExtents3d.h"
#include "sdk/geometry/OdGeMatrix3d.h"
#include "sdk/graphics/OdGiDisplayList.h"

#include <QPolygonF>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class CLuSceneCache;
class CLuView;
class OdGiPainter;

/// The entities of one block as one viewport shows them: painted, picked and selected through a spatial index.
///
/// It follows the drawing by itself and catches up when it is next asked. What is not shown, such as an entity on a
/// layer that is off or frozen, is never found. Regions are in pixels and may lie outside the visible area.
class CLuScene {
public:
    explicit CLuScene(OdDbObjectId block, OdDbObjectId viewport = {});
    ~CLuScene();

    OdDbObjectId GetBlockId() const;
    /// Called when a change to the drawing may have changed the picture. It must not ask the scene anything.
    void SetStaleCallback(std::function<void()> callback);
    /// Forgets all that was computed.
    void Regen();

    /// Of all that is shown and finite, in the coordinates that the matrix gives; invalid when there is nothing.
    OdGeExtents3d GetExtents(const OdGeMatrix3d& worldToResult = {});
    /// In the order in which the entities were created, but for those that `leftOut` names.
    void Paint(const CLuView& view, OdGiPainter& painter, const std::function<bool(OdDbObjectId)>& leftOut = nullptr);
    /// What that paints within the reach of a painter, in its order. They last until the scene is asked again.
    std::vector<const OdGiDisplayList*> FindLists(const CLuView& view, const QRectF& reach,
                                                  const std::function<bool(OdDbObjectId)>& leftOut = nullptr);
    /// What one of the entities that the scene shows draws in the view, as it is painted; none for another.
    std::shared_ptr<const OdGiDisplayList> FindList(const CLuView& view, OdDbObjectId entity);
    /// What the lists that one call of `FindLists` for entities handed out were fitted to.
    struct ListsStamp {
        std::uint64_t revision = 0;
        unsigned projection = 0;
        /// Those of the lists that follow the zoom were recorded at deviations between these two.
        double finestDeviation = 0;
        double coarsestDeviation = 0;
        bool followZoom = false;
        bool followView = false;
        /// Some of the lists are the dots of entities smaller than a pixel, which they stay while the view looks the
        /// same way and shows no more of each than this many pixels for a unit, at most.
        bool holdsDots = false;
        unsigned orientation = 0;
        float widestDots = 0;
    };
    /// The same for many entities, each in the place of its entity, with one look at the scene for all of them and the
    /// lists they lack recorded on as many threads as pay. Each entity is named once: two threads would record one
    /// named twice at the same time.
    std::vector<std::shared_ptr<const OdGiDisplayList>>
    FindLists(const CLuView& view, std::span<const OdDbObjectId> entities, ListsStamp* stamp = nullptr);
    /// Whether the same call through the view would now hand out the very lists it did when it gave the stamp: no
    /// entity has changed, come or gone, no list has been recorded anew, and each still suits the view.
    bool StillHandsOut(const CLuView& view, const ListsStamp& stamp);

    /// The entities within a square that reaches `aperture` pixels to each side, each once. The nearest comes first,
    /// and of two equally near the one on top.
    std::vector<CLuPick> Pick(const CLuView& view, const QPointF& pixel, double aperture);
    /// The same, but once for every nested entity and every marked part.
    std::vector<CLuPick> PickParts(const CLuView& view, const QPointF& pixel, double aperture);

    // These answer in the order in which the entities were created. A polygon may cross itself; then what lies inside
    // an odd number of its turns is inside.

    OdDbObjectIdArray SelectWindow(const CLuView& view, const QRectF& window);
    OdDbObjectIdArray SelectCrossing(const CLuView& view, const QRectF& window);
    OdDbObjectIdArray SelectWindowPolygon(const CLuView& view, const QPolygonF& polygon);
    OdDbObjectIdArray SelectCrossingPolygon(const CLuView& view, const QPolygonF& polygon);
    OdDbObjectIdArray SelectFence(const CLuView& view, const QPolygonF& fence);

private:
    enum class Selection { Window, Crossing, Fence };

    OdDbObjectIdArray Select(const CLuView& view, const QPolygonF& points, Selection selection);

    std::unique_ptr<CLuSceneCache> m_cache;
};
