#pragma once

#include "kernel/selection/LuSelectionSetReactor.h"
#include "kernel/trackers/LuTracker.h"
#include "sdk/database/OdDbDatabaseReactor.h"
#include "sdk/database/OdDbDimData.h"
#include "sdk/database/values/OdCmColor.h"
#include "trackers/grips/LuGripPointEx.h"
#include "trackers/grips/LuGripScreenIndex.h"

#include <QPointF>

#include <map>
#include <memory>
#include <set>

class CLuDocument;
class CLuModeGripPointHandler;
class CLuQtDelayedEvent;
class CLuSelectionSet;
class CLuView;
struct OdGsDCPoint;

/// The grips of everything selected in one document: the grips of each selected entity, and one grip at the centre of
/// each selected group. They are built anew when the selection or a selected object changes.
///
/// The set is a persistent tracker of its document: it finds the grips under the cursor, lets them hover after a
/// while, makes clicked grips hot and starts the grip edit "._SNAPGRIP" at them. It draws every grip warm; the
/// CLuDynamicGripPointTracker draws those that are not, above them. The host makes one per document, binds it with
/// `SetDocument`, and unbinds it with `SetDocument(nullptr)` before it goes; everyone else finds it with `GetInstance`.
class CLuGripPointSetEx : public CLuTracker,
                          private OdStaticRxObject<CLuSelectionSetReactor>,
                          private OdStaticRxObject<OdDbDatabaseReactor> {
public:
    using DrawType = OdDbGripOperations::DrawType;

    struct EntityData {
        CLuGripPointExArray grips;
        /// What the entity's CLuGripPointsPE answers, else 1.
        int gripPointsValue = 1;
        /// No grip is known to be other than warm.
        bool allWarm = true;
    };
    using EntityMap = std::map<OdDbObjectId, EntityData>;
    using GroupMap = std::map<OdDbObjectId, std::pair<CLuGripPointExPtr, std::set<OdDbObjectId>>>;

    CLuGripPointSetEx();
    ~CLuGripPointSetEx() override;

    // Its document

    void SetDocument(CLuDocument* document);
    static CLuGripPointSetEx* GetInstance(const CLuDocument* document);
    CLuDocument* GetDocument() const { return m_document; }
    /// The document's main selection set; null when there is none.
    static CLuSelectionSet* GetGripSelectionSet(CLuDocument* document);
    void AttachReactors();
    void DetachReactors();

    // Settings, from the system variables

    void UpdateVariables();
    int GetGripSize() const { return m_gripSize; }
    int GetGripObjLimit() const { return m_objectLimit; }
    int GetGroupDisplayMode() const { return m_groupDisplayMode; }
    OdCmEntityColor GetGripColor(DrawType status) const;
    OdCmEntityColor GetGripBorderColor(DrawType) const { return m_borderColor; }
    /// Where a dragged grip that is drawn at its drag position starts and is now.
    const OdGePoint3d& GetDragStartPoint() const { return m_dragStart; }
    const OdGePoint3d& GetDragCurrentPoint() const { return m_dragCurrent; }

    /// Grips work while no command runs, and in the grip commands and the main selection.
    bool IsEnabled() const;

    // Building and removal

    void UpdateAllGrips(bool force);
    void UpdateEntityGrips(const OdDbObjectId& id);
    /// Gives the selected groups their grips, and takes the ids that they cover out of `ids`.
    void UpdateGroupGrips(CLuSelectionSet* selection, OdDbObjectIdArray& ids);
    bool IsGripLimitExceeded(CLuSelectionSet* selection) const;
    /// Marks the grips that share a point with another.
    void UpdateInvisibleGrips();
    void RemoveEntityGrips(const OdDbObjectId& id, bool notify);
    void RemoveGroupGrips(const OdDbObjectId& member, bool notify);
    /// Tells the grip data of each that its grip operation ends.
    static void EndGrips(const CLuGripPointExArray& grips);
    /// Builds the grips if they are out of date. False without a document.
    bool UpdateGrips();

    // Statuses, and the entities whose grips are dragged

    void OnGripStatusChanged(OdDbObjectId entity, DrawType status);
    void UpdateActiveEntities(const OdDbObjectId& id);
    void ClearActiveEntities();
    /// The dragged grips: those of entities first, then those of groups.
    CLuGripPointExArray GetActiveGrips() const;

    // Queries

    CLuGripPointExArray FindByStatus(DrawType status) const;
    CLuGripPointExArray GetGripsOfEntity(const OdDbObjectId& id) const;
    /// The grip nearest to the point on the screen of the active view; with `makeCurrent` it becomes the one under
    /// the cursor.
    CLuGripPointExPtr GetGripByPoint(const OdGePoint3d& point, bool makeCurrent);
    const EntityMap& GetEntities() const { return m_entities; }
    const GroupMap& GetGroups() const { return m_groups; }
    const CLuGripPointExArray& GetCurrentGrips() const { return m_current; }
    /// What the hover-dimension callbacks of the hovered grips have made.
    const OdDbDimDataPtrArray& GetHoverDimensions() const { return m_hoverDimensions; }

    /// Moves the dragged grips of an object, on the object or on a working copy of it, or the whole entity when it
    /// belongs to a dragged group. eNullObjectPointer without an entity, eNotApplicable when the object has no grips
    /// here.
    OdResult MoveGripPointsAt(OdSmartPtr<OdDbEntity> entity, const OdDbObjectId& id, const OdGeVector3d& offset);

    // The tracker

    void Update(CLuTrackerContext* context, CLuHitTestInfo* hit) override;
    void DrawTracker(CLuTrackerContext*, const CLuHitTestInfo*) const override {}
    void DrawRQTracker(CLuTrackerContext* context, const CLuHitTestInfo* hit) const override;
    bool IsEager() const override;
    bool DoAction(CLuTrackerContext* context, CLuHitTestInfo* hit) override;
    void OnMainSelectionSetChanged() override;

    // Hover and click

    CLuGripPointExPtr FindClosestGrip(const OdGsDCPoint& pixel, const CLuView* view) const;
    /// The same at a position between pixels, or farther off than whole pixels count.
    CLuGripPointExPtr FindClosestGrip(const QPointF& pixel, const CLuView* view) const;
    /// The grips at the screen position of the nearest, when the cursor is on it; of those stacked in depth, with
    /// `frontOnly`, the nearest to the eye.
    CLuGripPointExArray FindGripsAt(const OdGsDCPoint& pixel, const CLuView* view, const OdGePoint3d& cursorPoint,
                                    bool frontOnly) const;
    bool StartHover(const CLuGripPointExArray& grips, bool now, bool startMenu);
    /// Whether the grips are those that hover now.
    bool CheckHover(const CLuGripPointExArray& grips) const;
    bool EndHover();
    void ToggleHot(const CLuGripPointExArray& grips);
    void DoClick(const CLuGripPointExArray& grips);
    bool DoClickBegin(CLuGripPointExArray& grips, OdGePoint3d& basePoint);
    void DoClickEnd(CLuGripPointExArray& grips, bool clearActive);
    void UpdateSelectionSetForActiveEntities(CLuSelectionSet* selection);
    bool HandleMappedRtClk(CLuGripPointExArray& hot, int x, int y);
    bool IsGripEditKeywordDisabled(CLuGripPointExArray* grips) const;
    static bool CheckActiveGripEntityType(const CLuDocument* document, const OdRxClass* type);
    static unsigned NextEntityIdx(const CLuGripPointExArray& grips, unsigned index);

    // Drawing

    virtual void DrawGrips(CLuTrackerContext* context, bool all) const;
    virtual bool DrawGripForCache(CLuTrackerContext* context, const CLuGripPointExPtr& grip, bool all,
                                  bool modelSpace) const;
    virtual void DrawGripWithBorder(CLuTrackerContext* context, const CLuGripPointExPtr& grip) const;

    /// The tracker that draws the grips that are not warm, which is asked to draw anew when a status changes.
    void SetDynamicLayer(const CLuTracker* tracker) const { m_dynamicLayer = tracker; }

    CLuModeGripPointHandler* GetModeHandler() const { return m_modeHandler.get(); }
    CLuQtDelayedEvent* GetDelayedHoverEvent() const { return m_hoverEvent.get(); }

private:
    /// Notes a press at the pixel, and tells whether it follows the last press that took no grip closely enough in
    /// time and place to make a double click with it.
    bool IsSecondPressOfADoubleClick(const QPointF& pixel);
    void OnObjectModified(const CLuSelectionSet*, OdDbObjectId id) override;
    void objectModified(const OdDbDatabase*, const OdDbObject* object) override;
    void objectErased(const OdDbDatabase*, const OdDbObject* object, bool erased) override;
    void goodbye(const OdDbDatabase*) override;

    /// A selected object has changed: its grips go, and come back at the next rebuild.
    void ForgetObject(const OdDbObjectId& id);
    /// Grips of entities first, then of groups.
    template <class Visit>
    void ForEachGrip(Visit visit) const;
    /// Asks for the warm layer, and the other, to be drawn anew.
    void RequestRedraw() const;
    void RequestDynamicRedraw() const;
    /// The grip size in world units and the view direction, for asking an entity for its grip data.
    void GetViewValues(double& unitSize, OdGeVector3d& direction) const;
    void SetStatus(const CLuGripPointExPtr& grip, DrawType status) { grip->setStatus(status); }
    /// The grips near a pixel of the view, from the screen index.
    std::vector<const CLuGripScreenIndex::Entry*> GripsNear(const CLuView& view, const QPointF& pixel) const;

    EntityMap m_entities;
    /// The entities whose all-warm mark is clear, for the layer of grips that are not warm.
    std::set<OdDbObjectId> m_notAllWarm;
    GroupMap m_groups;
    EntityMap m_activeEntities;
    GroupMap m_activeGroups;
    CLuDocument* m_document = nullptr;
    OdDbDatabase* m_attachedDatabase = nullptr;
    bool m_reactorsAttached = false;
    bool m_upToDate = false;
    bool m_inGripMenu = false;
    bool m_clickPending = false;
    /// The last press in the view that took no grip, and when it came (0 for none): a second press soon after at the
    /// same place is a double click's.
    QPointF m_lastPressPixel;
    std::int64_t m_lastPressTime = 0;
    CLuGripPointExArray m_current;
    OdGePoint3d m_dragStart;
    OdGePoint3d m_dragCurrent;
    OdDbObjectId m_lastChangedEntity;
    mutable bool m_enabledWhenLastDrawn = false;
    int m_gripSize = 5;
    int m_objectLimit = 100;
    OdCmEntityColor m_gripColor{0, 0, 255};
    OdCmEntityColor m_hoverColor{0, 255, 0};
    OdCmEntityColor m_hotColor{255, 0, 0};
    OdCmEntityColor m_borderColor{127, 127, 127};
    int m_groupDisplayMode = 2;
    std::unique_ptr<CLuQtDelayedEvent> m_hoverEvent;
    std::unique_ptr<CLuModeGripPointHandler> m_modeHandler;
    OdDbDimDataPtrArray m_hoverDimensions;
    mutable const CLuTracker* m_dynamicLayer = nullptr;
    /// Where the grips are on the screen of the view that the cursor last moved in.
    mutable CLuGripScreenIndex m_screen;
    /// While the warm layer is drawn, its grips change status only for a moment.
    mutable bool m_drawing = false;
};

template <class Visit>
void CLuGripPointSetEx::ForEachGrip(Visit visit) const
{
    for (const auto& [id, data] : m_entities) {
        for (const CLuGripPointExPtr& grip : data.grips)
            visit(grip);
    }
    for (const auto& [id, entry] : m_groups)
        visit(entry.first);
}
