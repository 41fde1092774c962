#pragma once

#include "kernel/trackers/LuTracker.h"
#include "kernel/views/LuViewportSnapShot.h"

#include <QObject>

#include <memory>

class CLuDocument;
class CLuPanZoomState;
class CLuView;
class QCursor;

/// Pans or zooms the view in real time while the mouse is dragged, with a context menu to switch between the two, to
/// zoom by window, back to where it began or to the whole drawing, to leave, or to orbit instead. A middle-button drag
/// pans whatever the state. A temporary tracker cancels the running request after its first drag.
///
/// The tracker works in one drawing: it moves that drawing's view and shows its cursors there. The constructor given a
/// document works in that one, null meaning none; the other works in the drawing active when the tracker is made. A
/// command passes the drawing it runs in, which may be behind the active one: the active drawing may close meanwhile,
/// and its view with it. Without a document the tracker has no state and ignores every event. The tracker owns its
/// state.
class CLuPanZoomTracker : public QObject, public CLuTracker {
    Q_OBJECT

public:
    enum _TrackerType : int { ePan = 0, eZoom = 1, eZoomWindow = 2 };

    /// A type outside the three leaves the tracker without a state, and it then ignores every event.
    CLuPanZoomTracker(_TrackerType type, bool temporary);
    CLuPanZoomTracker(_TrackerType type, bool temporary, CLuDocument* document);
    ~CLuPanZoomTracker() override;

    /// A one-shot state returns to the tracker's own type after its drag, and does not become it.
    void SetActiveType(_TrackerType type, bool oneShot);
    _TrackerType GetType() const { return m_eType; }

    void Update(CLuTrackerContext* context, CLuHitTestInfo* hit) override;
    void DrawTracker(CLuTrackerContext* context, const CLuHitTestInfo* hit) const override;
    bool IsEager() const override;
    /// A picture being built gives way to answers that wait for the drawing.
    bool CheckRegenAbort(const CLuInputPointManager* points) const override;
    bool DoAction(CLuTrackerContext*, CLuHitTestInfo*) override { return true; }

    /// None while a note is edited in the tracker's drawing: the right button is the note editor's there.
    void DisplayContextMenu();

    /// Ends the drag of the newest tracker, if one runs.
    static void EnsurePanFinished();

    static QCursor* GetActivePanCursor();
    static QCursor* GetInactivePanCursor();
    static QCursor* GetDZoomCursor();

public slots:
    void OnExit();
    void OnPan();
    void OnZoom();
    void OnOrbit();
    void OnZoomExtents();
    void OnZoomOriginal();
    void OnZoomWindow();

private:
    /// The state's drag has ended: a fresh state of the tracker's type, or the end of a temporary tracker.
    void FinishDrag();
    /// The old state goes before the new one is built, so that what it switched is back first.
    void Replace(_TrackerType type, bool oneShot);

    std::unique_ptr<CLuPanZoomState> m_pState;
    _TrackerType m_eType;
    CLuDocument* m_pDocument = nullptr;
    CLuView* m_pView = nullptr;
    bool m_bTemporary;
    CLuViewportSnapShot m_snapshot;
};

/// The newest tracker, for `EnsurePanFinished`; null when there is none.
extern CLuPanZoomTracker* g_pCurrentTracker;
