#include "kernel/services/LuDbExtension.h"

#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/OdDbEntity.h"
#include "sdk/database/undo/OdDbUndoHistory.h"
#include "sdk/database/values/OdResBuf.h"

#include <QCoreApplication>
#include <QThread>

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>

namespace {

/// A task that a worker waits to see run on the main thread.
struct HandedTask {
    const std::function<void()>* task = nullptr;
    std::exception_ptr failure;
    bool ran = false;
};

/// The tasks that workers hand to the main thread, handed over and waited for under a lock of ours. Qt's blocking
/// connection would order the two threads as well, by a semaphore of its own, but the thread checker cannot see into
/// Qt, and would take every read of what the other thread wrote for a race.
class HandedTasks {
public:
    static HandedTasks& instance()
    {
        static HandedTasks tasks;
        return tasks;
    }

    void runOnMainThread(QCoreApplication& application, HandedTask& handed)
    {
        {
            const std::lock_guard lock(m_mutex);
            m_waiting.push_back(&handed);
        }
        QMetaObject::invokeMethod(&application, RunWaiting(), Qt::QueuedConnection);
        std::unique_lock lock(m_mutex);
        m_ran.wait(lock, [&] { return handed.ran; });
    }

private:
    /// What the main thread is asked to call. It holds nothing, so that the main thread reads nothing of it that a
    /// worker wrote. Dropped uncalled, as the application goes, it lets the workers go on without their tasks, as
    /// a blocking connection does.
    struct RunWaiting {
        RunWaiting() = default;
        RunWaiting(const RunWaiting&) = default;
        RunWaiting& operator=(const RunWaiting&) = default;
        ~RunWaiting()
        {
            if (QCoreApplication::closingDown())
                instance().letGo();
        }
        void operator()() const { instance().runWaiting(); }
    };

    /// Each waiting task in turn; a task that runs an event loop of its own may run the later ones inside it.
    void runWaiting()
    {
        while (HandedTask* next = takeNext()) {
            try {
                (*next->task)();
            } catch (...) {
                next->failure = std::current_exception();
            }
            {
                const std::lock_guard lock(m_mutex);
                next->ran = true;
            }
            m_ran.notify_all();
        }
    }

    void letGo()
    {
        {
            const std::lock_guard lock(m_mutex);
            for (HandedTask* waiting : m_waiting)
                waiting->ran = true;
            m_waiting.clear();
        }
        m_ran.notify_all();
    }

    HandedTask* takeNext()
    {
        const std::lock_guard lock(m_mutex);
        if (m_waiting.empty())
            return nullptr;
        HandedTask* next = m_waiting.front();
        m_waiting.pop_front();
        return next;
    }

    std::mutex m_mutex;
    std::condition_variable m_ran;
    std::deque<HandedTask*> m_waiting;
};

} // namespace

void CLuDbExtension::StaticExecuteInMainThread(const std::function<void()>& task)
{
    QCoreApplication* application = QCoreApplication::instance();
    if (!application || QThread::currentThread() == application->thread())
        return task();

    HandedTask handed{.task = &task};
    HandedTasks::instance().runOnMainThread(*application, handed);
    if (handed.failure)
        std::rethrow_exception(handed.failure);
}

OdStringArray CLuDbExtension::GetUndoHistory(const OdDbDatabase& database, bool redo)
{
    const OdDbUndoHistory& history = database.undoHistory();
    return redo ? history.redoNames() : history.undoNames();
}

void CLuDbExtension::MoveXDataHidden(OdDbEntity& entity, const OdGePoint3d& point, const OdGeVector3d& offset)
{
    const OdResBufPtr chain = entity.xData();
    bool moved = false;
    for (OdResBufPtr item = chain; item; item = item->next()) {
        if (item->restype() == OdResBuf::kDxfXdWorldXCoord && item->getPoint3d().isEqualTo(point)) {
            item->setPoint3d(item->getPoint3d() + offset);
            moved = true;
        }
    }
    if (moved)
        entity.setXData(chain);
}
