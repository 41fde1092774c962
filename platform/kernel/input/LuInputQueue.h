#pragma once

#include "kernel/input/LuAnswer.h"

#include <QObject>

#include <deque>
#include <functional>
#include <optional>

/// The one queue of answers from which a document's commands and requests read.
class CLuInputQueue : public QObject {
    Q_OBJECT

public:
    /// Stands in for the user: called whenever an answer is wanted and none is queued. It does one thing, such as
    /// pushing a line or sending a mouse event, and returns false when it has nothing left to do.
    using Driver = std::function<bool()>;

    void Push(const CLuAnswer& answer);
    void Push(const std::vector<CLuAnswer>& answers);
    /// Ahead of what is queued, in their order.
    void PushFront(const std::vector<CLuAnswer>& answers);
    /// Drops the next answers, as many as there are.
    void Drop(int count);
    int GetSize() const { return static_cast<int>(m_answers.size()); }
    /// How many answers have been taken since the queue was made.
    long long GetTakenCount() const { return m_taken; }

    /// None when neither the queue nor the driver has one.
    std::optional<CLuAnswer> Poll();
    /// Waits for the user in a nested event loop. None when input has ended or the driver has run out.
    std::optional<CLuAnswer> Wait();
    /// Waits in a nested event loop, as for an answer, until `isOver` says so. It is asked first, then whenever an
    /// answer comes or input ends, and at each `Wake`. While a wait begun inside this one goes on, the answers are
    /// that wait's and `isOver` is not asked; it is asked again once that wait is over. Nothing is taken from the
    /// queue here. False when the application is quitting.
    bool WaitUntil(const std::function<bool()>& isOver);
    /// Has `WaitUntil` ask again; from any thread.
    void Wake();
    bool IsWaiting() const { return m_waits > 0; }
    /// Takes every Escape from the queue and leaves the other answers in their order. Whether there was one.
    bool TakeCancels();

    /// With a driver, nothing waits for the user.
    void SetDriver(Driver driver) { m_driver = std::move(driver); }
    bool HasDriver() const { return m_driver != nullptr; }

    /// Drops what is queued and makes every request fail until `Resume`.
    void End();
    void Resume() { m_ended = false; }
    bool HasEnded() const { return m_ended; }

signals:
    /// An answer was queued, or input has ended.
    void changed();
    /// `Wake` was called.
    void woken();

private:
    /// Counts one wait under way in `m_waits` for as long as it lives, however the wait ends.
    class CountedWait {
    public:
        explicit CountedWait(CLuInputQueue& queue);
        ~CountedWait();
        CountedWait(const CountedWait&) = delete;
        CountedWait& operator=(const CountedWait&) = delete;

    private:
        CLuInputQueue& m_queue;
    };

    std::deque<CLuAnswer> m_answers;
    Driver m_driver;
    bool m_ended = false;
    int m_waits = 0;
    long long m_taken = 0;
};
