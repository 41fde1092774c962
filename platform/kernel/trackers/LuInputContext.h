#pragma once

#include "kernel/input/LuInputContextReactor.h"
#include "kernel/input/LuInputPointManager.h"
#include "kernel/trackers/LuHitTestInfo.h"
#include "sdk/runtime/OdReactorList.h"

#include <QImage>
#include <QObject>

#include <memory>
#include <span>
#include <unordered_map>

class CLuTracker;
class CLuTrackerLayer;
class QCloseEvent;
class QKeyEvent;
class QMouseEvent;
class QPainter;
class QWheelEvent;

/// The tracker cycle of a document, and the painting of its drawing area.
///
/// Each event moves the input point, updates every tracker, and then lets an eager one act; what none has used up
/// becomes an answer. The cycle is re-entrant, and trackers may add and remove trackers inside it.
class CLuInputContext : public QObject {
    Q_OBJECT

public:
    explicit CLuInputContext(CLuDocument* document);
    ~CLuInputContext() override;

    CLuInputPointManager* GetInputPointManager() { return &m_points; }
    /// That of the latest event.
    const CLuHitTestInfo* GetHitTestInfo() const { return &m_latest; }

    /// Trackers update and draw in the order in which they were added, after those of the waiting request.
    void AddTracker(CLuTracker* tracker);
    void RemoveTracker(CLuTracker* tracker);
    /// Its drawables are recorded again at the next repaint.
    void RedrawTracker(const CLuTracker* tracker);

    /// A left press answers with the input point, a right press with Enter.
    void ProcessMouseEvent(const QMouseEvent& event);
    void ProcessWheelEvent(const QWheelEvent& event);
    void ProcessLeave();
    /// Escape cancels. Returns false for a key that is left for the command line.
    bool ProcessKeyEvent(const QKeyEvent& event);
    /// Hands the key or left press that ended an edit in place to the command that ran the edit, as the user's next
    /// answer: Escape cancels, Return and Enter are Enter, a press is a click at the input point of that pixel of the
    /// drawing area. Returns false for any other key or button, which means nothing to a command.
    bool HandOn(const QKeyEvent& event);
    bool HandOn(const QMouseEvent& event, const QPointF& pixel);
    /// A window of the edit that the user closed cancels, as Escape does.
    void HandOn(const QCloseEvent& event);
    /// Updates the trackers with a LuEvent.
    void ProcessMessage(int message);
    /// Updates the trackers after the waiting request has changed.
    void ProcessNewPrompt();
    /// A request has ended, and its trackers may be gone.
    void ForgetRequestDrawables();
    void NotifyMainSelectionSetChanged();

    /// The drawing, then the trackers' drawables, then their overlays.
    void Paint(QPainter& painter);

    void AddReactor(CLuInputContextReactor* reactor) { m_reactors.add(reactor); }
    void RemoveReactor(CLuInputContextReactor* reactor) { m_reactors.remove(reactor); }
    OdReactorList<CLuInputContextReactor>& GetReactors() { return m_reactors; }

signals:
    void repaintNeeded();
    void inputPointChanged();

private:
    /// An event of the given type with the mouse as it last was.
    CLuHitTestInfo::Event EventOf(CLuHitTestInfo::Type type) const;
    /// Returns whether a tracker used the event up.
    bool Dispatch(const CLuHitTestInfo::Event& event);
    std::vector<CLuTracker*> GetAllTrackers() const;
    template <class Visit>
    void ForEachTracker(Visit visit);
    std::shared_ptr<CLuTrackerLayer> LayerOf(const CLuTracker* tracker);
    /// A layer that shows what the tracker of this key would hand over now; null for none.
    std::shared_ptr<CLuTrackerLayer> TakeLayerThatHolds(const CLuTracker* tracker, std::optional<std::uint64_t> key);
    /// The drawing with the pictures laid over it in their order.
    void PaintBackdrop(QPainter& painter, std::span<const std::shared_ptr<CLuTrackerLayer>> pictures);

    /// The drawing with the pictures of the first layers over it, as the last frame showed them.
    struct Backdrop {
        bool Shows(const QImage& drawing, std::span<const std::shared_ptr<CLuTrackerLayer>> pictures) const;

        QImage image;
        qint64 drawingKey = 0;
        std::vector<std::weak_ptr<const CLuTrackerLayer>> pictures;
    };

    CLuDocument* m_document;
    CLuInputPointManager m_points;
    CLuHitTestInfo m_latest;
    std::vector<CLuTracker*> m_trackers;
    std::unordered_map<const CLuTracker*, std::shared_ptr<CLuTrackerLayer>> m_layers;
    /// The layers that trackers asked to redraw, until they are recorded anew: a recording that shows the same takes
    /// the old layer back, with its picture. They go with the others when the drawing or a view changes.
    std::unordered_map<const CLuTracker*, std::shared_ptr<CLuTrackerLayer>> m_redrawn;
    /// The layers as they were when a change of cameras alone, or a redraw, made them stale, until the next repaint: a
    /// tracker with a drawing key takes its layer back while the key and the lists still hold.
    std::unordered_map<const CLuTracker*, std::shared_ptr<CLuTrackerLayer>> m_stalePictures;
    Backdrop m_backdrop;
    OdReactorList<CLuInputContextReactor> m_reactors;
};
