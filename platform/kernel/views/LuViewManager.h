#pragma once

#include "kernel/views/LuDisplayColors.h"
#include "kernel/views/LuSheet.h"
#include "kernel/views/LuView.h"
#include "kernel/views/LuViewDrawInfo.h"
#include "kernel/views/LuViewReactor.h"
#include "sdk/database/OdDbDatabaseReactor.h"
#include "sdk/graphics/OdGiDisplayList.h"
#include "sdk/graphics/OdGiRecorder.h"

#include <QColor>
#include <QImage>

#include <functional>
#include <memory>
#include <memory_resource>
#include <optional>
#include <span>
#include <unordered_map>
#include <unordered_set>

class CLuDeviceReactor;
class OdGiPainter;
class QPainter;

/// The drawing area of one database: the views of its current layout and the picture they make.
///
/// The model tab has one view. A sheet has its own, and a floating view for each viewport that is on. Cameras are kept
/// in the viewport objects, outside undo. A view lives as long as the manager, also while its layout is not current.
class CLuViewManager : private OdDbDatabaseReactor, private CLuViewReactor {
public:
    explicit CLuViewManager(OdDbDatabase* database);
    ~CLuViewManager() override;

    /// The model's or the sheet's view first, then the floating ones from the bottom to the top.
    std::vector<CLuView*> GetViews();
    /// The model's or the sheet's view, which fills the drawing area. Never null.
    CLuView* GetOverallView();
    /// The view of the drawing's active viewport. Never null.
    CLuView* GetActiveView();
    /// The topmost view that shows a pixel, else the overall one.
    CLuView* GetViewAt(const QPointF& pixel);
    OdDbDatabase* GetDatabase() const { return m_database.get(); }
    /// The floating viewport of the current sheet that was current last while the manager lived; null for none.
    OdDbObjectId GetLastCurrentViewport() const;

    QSize GetSize() const { return m_size; }
    /// The picture has `devicePixelRatio` image pixels for each pixel of the views.
    void SetSize(const QSize& size, double devicePixelRatio = 1);
    double GetDevicePixelRatio() const { return m_devicePixelRatio; }
    /// What entities are seen against: the model's background, or the paper of a sheet.
    QColor GetBackgroundColor() const;
    /// That of the model tab. A sheet is white.
    void SetBackgroundColor(const QColor& color);

    /// The drawing, painted again only after it, a camera or the size has changed.
    const QImage& GetDrawingImage();
    /// Called once when the last picture stops being right, in the middle of the change: only ask for a repaint there.
    void SetStaleCallback(std::function<void()> callback) { m_staleCallback = std::move(callback); }
    /// Since the picture was last right, nothing has changed but cameras (a zoom, a pan, and with a sheet's the places
    /// of its floating views), and a redraw may have been asked for: the drawing, the arrangement of views, the size
    /// and the colours are as they were.
    bool IsOnlyThePictureStale() const { return m_imageStale && m_onlyPictureStale; }
    /// Paints the drawing again.
    void Redraw();
    /// Also computes it again.
    void Regen();

    // For what is shown over the drawing. A list is complete at once and outlives what it was recorded from.

    OdGiDisplayList Record(const CLuView& view, const OdGiDrawable* drawable) const;
    /// With what the list depends on, for a caller that keeps it from one redraw to the next.
    OdGiRecorder::Recording RecordWithDependencies(const CLuView& view, const OdGiDrawable* drawable) const;
    /// Empty when the object cannot be opened.
    OdGiDisplayList Record(const CLuView& view, OdDbObjectId object) const;
    /// A nested entity in its place, or one part of it.
    OdGiDisplayList Record(const CLuView& view, const OdDbFullSubentPath& path) const;
    /// Clipped to the view's outline.
    void Paint(QPainter& painter, const CLuView& view, const OdGiDisplayList& list,
               CLuViewDrawInfo::DrawDecoration decoration = CLuViewDrawInfo::kPlain);
    /// The same for many lists in turn, each painted over the ones before.
    void Paint(QPainter& painter, const CLuView& view, std::span<const OdGiDisplayList* const> lists,
               CLuViewDrawInfo::DrawDecoration decoration);

    /// Entities in memory of their own, taken and given back at once: there may be a million of them.
    class EntitySet {
    public:
        explicit EntitySet(std::size_t count) { m_entities.reserve(count); }
        EntitySet(const EntitySet&) = delete;
        EntitySet& operator=(const EntitySet&) = delete;

        void insert(OdDbObjectId entity) { m_entities.insert(entity); }
        bool contains(OdDbObjectId entity) const { return m_entities.contains(entity); }

    private:
        std::pmr::monotonic_buffer_resource m_memory;
        std::pmr::unordered_set<OdDbObjectId> m_entities{&m_memory};
    };
    /// A plain picture of entities of a view that the drawing shows in place of painting them, beneath what else
    /// it shows, such as the highlight that painted it.
    struct StandIn {
        const CLuView* view = nullptr;
        std::shared_ptr<const EntitySet> entities;
        QImage picture;
    };
    /// Whether a highlight of lists in the view may paint stand-ins: the view fills the drawing area uncut.
    bool TakesStandIns(const CLuView& view);
    /// Paints the lists highlighted, as a large highlight of entities that the drawing may leave out: of those that
    /// `mayStandIn` marks, it paints plain into `beneath` the ones that can be, and returns which they are.
    std::vector<bool> PaintHighlightOverStandIns(QPainter& painter, const CLuView& view,
                                                 std::span<const OdGiDisplayList* const> lists,
                                                 const std::vector<bool>& mayStandIn, QImage& beneath);
    /// How many such highlights painted stand-ins, and how many of those shared the work out over several threads;
    /// both paths paint the same pixels, so only these tell a test which one ran.
    struct StandInPaints {
        std::size_t all = 0;
        std::size_t onThreads = 0;
    };
    StandInPaints CountStandInPaints() const { return m_standInPaints; }
    /// Shown until the next call, or until the drawing, a camera or the size changes.
    void SetStandIns(std::vector<StandIn> standIns);

    /// While a `CLuEntityLeftOut` for it lasts.
    bool IsLeftOut(OdDbObjectId entity) const { return m_leftOut.contains(entity); }

    void AddReactor(CLuDeviceReactor* reactor) { m_reactors.add(reactor); }
    void RemoveReactor(CLuDeviceReactor* reactor) { m_reactors.remove(reactor); }
    OdReactorList<CLuDeviceReactor>& GetReactors() { return m_reactors; }

private:
    friend class CLuEntityLeftOut;

    struct Slot {
        CLuViewPtr view;
        /// What the viewport object held when the two last agreed.
        std::optional<OdGiCamera> camera;
        /// Undo has put an old camera into the viewport object.
        bool mustWrite = false;
    };

    void objectAppended(const OdDbDatabase*, const OdDbObject* object) override { Notice(object); }
    void objectModified(const OdDbDatabase*, const OdDbObject* object) override { Notice(object); }
    void objectErased(const OdDbDatabase*, const OdDbObject* object, bool) override { Notice(object); }
    void objectUnAppended(const OdDbDatabase*, const OdDbObject* object) override { Notice(object); }
    void objectReAppended(const OdDbDatabase*, const OdDbObject* object) override { Notice(object); }
    void headerSysVarChanged(const OdDbDatabase*, const OdString& name) override;
    void OnWorldToEyeChanged(const CLuView* view) override;

    void Notice(const OdDbObject* object);
    /// `pictureOnly` where nothing but a camera changed, or the picture is only to be painted again.
    void MarkStale(bool pictureOnly = false);
    void Arrange();
    void PlaceFloatingViews();
    CLuView* ViewOf(OdDbObjectId block, OdDbObjectId viewport);
    void ReadCamera(Slot& slot);
    void WriteCamera(Slot& slot);
    std::optional<CLuSheet> GetSheet() const;
    void ClipTo(QPainter& painter, const CLuView& view) const;
    double GetLineweightScale();
    void PaintSheet(QPainter& painter, const CLuSheet& sheet);
    void PaintScene(QPainter& painter, const CLuView& view);
    void PaintCurrentFrame(QPainter& painter);
    /// A highlight whose stand-ins crowd the view, their plain painting shared out over several threads; none where
    /// that does not pay or they do not crowd it, and nothing is painted then.
    std::optional<std::vector<bool>> PaintCrowdedHighlightOnThreads(OdGiPainter& listPainter, QPainter& painter,
                                                                    const CLuView& view,
                                                                    std::span<const OdGiDisplayList* const> lists,
                                                                    const std::vector<bool>& mayStandIn,
                                                                    QImage& beneath);

    OdSmartPtr<OdDbDatabase> m_database;
    OdReactorRegistration<OdDbDatabaseReactor> m_registration;
    /// By viewport, or by block for a layout that has none.
    std::unordered_map<OdDbObjectId, Slot> m_slots;
    /// By sheet.
    std::unordered_map<OdDbObjectId, OdDbObjectId> m_lastCurrentViewports;
    std::vector<CLuView*> m_views;
    OdDbObjectId m_layout;
    QSize m_size{1280, 800};
    double m_devicePixelRatio = 1;
    QColor m_background = GetLuDisplayColors()->GetModelBackgroundColor();
    QImage m_image;
    /// How many scopes leave each entity out.
    std::unordered_map<OdDbObjectId, int> m_leftOut;
    std::vector<StandIn> m_standIns;
    StandInPaints m_standInPaints;
    bool m_standInsChanged = false;
    bool m_imageStale = true;
    bool m_onlyPictureStale = false;
    bool m_arrangementStale = true;
    bool m_synchronizing = false;
    std::function<void()> m_staleCallback;
    OdReactorList<CLuDeviceReactor> m_reactors;
};
