#include "kernel/core/LuEvent.h"
#include "kernel/core/LuResult.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/input/LuInputQueue.h"
#include "kernel/input/LuUserIO.h"
#include "kernel/input/LuWaitingRequest.h"
#include "kernel/trackers/LuEditTracker.h"
#include "sdk/database/values/OdResBuf.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr int kEnded = 5100;
/// How often an edit whose input has ended looks whether the requests made inside it have ended.
constexpr int kRetryMs = 20;

/// Hands the application's events to an edit tracker while its request is the innermost one, and keeps the one
/// result that the tracker gives.
class EditSession : public QObject {
public:
    EditSession(CLuUserIO& io, const CLuRequest& request, CLuEditTracker& tracker, QEventLoop& loop)
        : m_io(io), m_request(request), m_tracker(tracker), m_loop(loop)
    {
        QCoreApplication::instance()->installEventFilter(this);
        CLuInputQueue* queue = io.GetDocument()->GetInputQueue();
        // Input that has ended before the edit began leaves nothing to edit.
        if (queue->HasEnded())
            Take(true, nullptr);
        m_endWhenInnermost.setInterval(kRetryMs);
        connect(&m_endWhenInnermost, &QTimer::timeout, this, &EditSession::EndOnceInnermost);
        connect(queue, &CLuInputQueue::changed, this, &EditSession::FollowQueue);
        TellOfQueuedLine();
    }
    ~EditSession() override
    {
        QCoreApplication::instance()->removeEventFilter(this);
        for (auto& [receiver, key] : m_typedAhead) {
            if (receiver)
                QCoreApplication::postEvent(receiver, key.release());
        }
    }

    bool IsOver() const { return m_result != nullptr; }
    int GetResult() const { return m_result ? m_result->restype() : LuResult::kCancel; }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // While another drawing is the active one, what the user types and clicks is for that drawing, even when a
        // request of it waits inside this edit's loop.
        if (m_io.GetRequest() != &m_request || ACTIVE_DOCUMENT() != m_io.GetDocument() ||
            !IsFirstDelivery(watched, event))
            return false;
        // A menu or list that pops up over the edit, as a table's context menu over the cell being edited, has its
        // keys and clicks, also once the edit is over; the tracker hears of what its entries did when it is polled.
        if (IsInputEvent(*event) && LiesInPopup(watched)) {
            SchedulePoll();
            return false;
        }
        // The event before may have ended the edit in a slot, after it was filtered: then this one, typed on at once
        // and handed over in the same batch, belongs to the request that follows, not to the edit that has ended.
        Poll();
        // A window that the ending edit shows, as the message that a note's columns were dropped, has its keys: they
        // are not typed ahead for the request that follows.
        if (IsOver())
            return LiesInModalWindow(watched) ? false : KeepTypedAhead(watched, *event);
        bool handled = false;
        OdResBufPtr result;
        const bool usedUp = m_tracker.eventFilter(watched, event, &handled, result);
        Take(handled, result);
        SchedulePoll();
        return usedUp;
    }

private:
    static bool IsInputEvent(const QEvent& event)
    {
        switch (event.type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
            return true;
        default:
            return false;
        }
    }

    static bool LiesIn(const QObject* watched, const QWidget* window)
    {
        for (const QObject* object = watched; window && object; object = object->parent()) {
            if (object == window)
                return true;
        }
        return false;
    }
    static bool LiesInPopup(const QObject* watched) { return LiesIn(watched, QApplication::activePopupWidget()); }
    static bool LiesInModalWindow(const QObject* watched) { return LiesIn(watched, QApplication::activeModalWidget()); }

    /// What a slot does with an event, it does after the event has been filtered.
    void SchedulePoll()
    {
        if (IsOver() || m_pollPending)
            return;
        m_pollPending = true;
        QTimer::singleShot(0, this, [this] {
            m_pollPending = false;
            Poll();
        });
    }

    /// Qt hands an input event to the window and then to its widget, and an unused one to the widget's parents; the
    /// tracker sees it once.
    bool IsFirstDelivery(QObject* watched, QEvent* event)
    {
        if (watched->isWindowType())
            return false;
        if (event == m_lastEvent && event->type() == m_lastType && m_lastReceiver) {
            for (QObject* below = m_lastReceiver; below; below = below->parent()) {
                if (below->parent() == watched)
                    return false;
            }
        }
        m_lastEvent = event;
        m_lastType = event->type();
        m_lastReceiver = watched;
        return true;
    }

    /// The window system hands over the keys typed so far at once, so some may come after the key that ended the
    /// edit and before its loop returns: they are held and given again to the request that follows, as a person
    /// typing on into the next table cell expects.
    bool KeepTypedAhead(QObject* watched, const QEvent& event)
    {
        if (event.type() != QEvent::KeyPress && event.type() != QEvent::KeyRelease)
            return false;
        const auto& key = static_cast<const QKeyEvent&>(event);
        m_typedAhead.emplace_back(watched, std::make_unique<QKeyEvent>(key.type(), key.key(), key.modifiers(),
                                                                       key.nativeScanCode(), key.nativeVirtualKey(),
                                                                       key.nativeModifiers(), key.text(),
                                                                       key.isAutoRepeat(), key.count()));
        return true;
    }

    void Poll()
    {
        if (IsOver() || m_io.GetRequest() != &m_request)
            return;
        bool handled = false;
        OdResBufPtr result;
        if (m_tracker.isInputUpdated(&handled, result))
            Take(handled, result);
    }

    void Take(bool handled, const OdResBufPtr& result)
    {
        if (!handled || IsOver())
            return;
        m_result = result ? result : OdResBuf::newRb(LuResult::kCancel);
        m_loop.exit(kEnded);
    }

    void FollowQueue()
    {
        if (m_io.GetDocument()->GetInputQueue()->HasEnded())
            EndOnceInnermost();
        else
            TellOfQueuedLine();
    }

    /// Input has ended: another command was chosen, or the drawing was left or closed. The edit ends, and what was
    /// typed is kept as Enter would keep it; an edit that cannot take it now, such as one with a composition of the
    /// input method still open, ends as cancelled. Inside a request that the edit made itself, as a pick for a field,
    /// or in a window that it opened, as the field dialog that the pick returns to, it ends once control is back in its
    /// own loop: what the window gives then joins the text that is kept.
    void EndOnceInnermost()
    {
        if (IsOver())
            return m_endWhenInnermost.stop();
        if (m_io.GetRequest() != &m_request || QThread::currentThread()->loopLevel() > m_ownLoopLevel)
            return m_endWhenInnermost.start();
        m_endWhenInnermost.stop();
        QEvent commit(static_cast<QEvent::Type>(LuEvent::kCommitEdit));
        bool handled = false;
        OdResBufPtr result;
        m_tracker.eventFilter(this, &commit, &handled, result);
        Take(handled, result);
        Take(true, nullptr);
    }

    /// Posted, so that the tracker hears it as an event of its own and not inside the call that queued the line.
    void TellOfQueuedLine()
    {
        if (m_io.GetDocument()->GetInputQueue()->GetSize() > 0 && !IsOver())
            QCoreApplication::postEvent(this, new QEvent(static_cast<QEvent::Type>(LuEvent::kCommandLineToken)));
    }

    CLuUserIO& m_io;
    const CLuRequest& m_request;
    CLuEditTracker& m_tracker;
    QEventLoop& m_loop;
    OdResBufPtr m_result;
    bool m_pollPending = false;
    QTimer m_endWhenInnermost;
    /// The depth of the edit's own event loop, which `GetEdit` begins once this object is made; a deeper loop is one
    /// begun inside it.
    const int m_ownLoopLevel = QThread::currentThread()->loopLevel() + 1;
    const QEvent* m_lastEvent = nullptr;
    QEvent::Type m_lastType = QEvent::None;
    QPointer<QObject> m_lastReceiver;
    std::vector<std::pair<QPointer<QObject>, std::unique_ptr<QKeyEvent>>> m_typedAhead;
};

} // namespace

int CLuUserIO::GetEdit(const CLuString& prompt, CLuEditTracker* tracker, Trackers* trackers)
{
    Trackers shown = trackers ? *trackers : Trackers{};
    shown.push_back(tracker);
    CLuWaitingRequest request(*this, {.kind = CLuRequest::Kind::Edit, .trackers = &shown});
    request.SetPrompt(prompt);

    QEventLoop loop;
    EditSession session(*this, request.Get(), *tracker, loop);
    m_document->GetInputContext()->ProcessNewPrompt();
    // Any other code means that the application is quitting.
    while (!session.IsOver() && loop.exec() == kEnded) {
    }
    return session.GetResult();
}

bool CLuUserIO::IsInputBusy() const
{
    return std::ranges::any_of(
        m_waiting, [](const CLuWaitingRequest* waiting) { return waiting->Get().kind != CLuRequest::Kind::Edit; });
}
