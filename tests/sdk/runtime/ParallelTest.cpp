/*
 * Puts the global thread pool into a known state and checks how odTryStartOnPool and odForEachPart
 * behave in it. BusyPool occupies the pool's threads for as long as it lives, so a test creates it
 * before the call that has to do without a free thread. The pool is shared by the whole process,
 * so its thread limit is put back afterwards.
 */
#include "sdk/runtime/OdParallel.h"

#include <QThreadPool>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <future>
#include <numeric>
#include <optional>
#include <thread>
#include <vector>

namespace {

/// Holds every thread of the pool, and gives them back as it goes.
class BusyPool {
public:
    explicit BusyPool(int threads) : m_threads(QThreadPool::globalInstance()->maxThreadCount())
    {
        // A thread that has just run earlier work counts as busy until it has gone back to the pool.
        QThreadPool::globalInstance()->waitForDone();
        QThreadPool::globalInstance()->setMaxThreadCount(threads);
        int held = 0;
        for (int thread = 0; thread < threads; ++thread) {
            const bool started = odTryStartOnPool([this, released = m_released] {
                ++m_started;
                released.wait();
            });
            EXPECT_TRUE(started) << "thread " << thread;
            held += started ? 1 : 0;
        }
        // Waits until the jobs run, not merely until they are accepted. Counting held instead of
        // threads keeps a refused start from spinning here for ever.
        while (m_started < held)
            std::this_thread::yield();
    }
    BusyPool(const BusyPool&) = delete;
    BusyPool& operator=(const BusyPool&) = delete;
    ~BusyPool()
    {
        // The order matters: the held jobs must be woken before waitForDone can return, and must
        // end before the members they use are destroyed.
        m_release.set_value();
        QThreadPool::globalInstance()->waitForDone();
        QThreadPool::globalInstance()->setMaxThreadCount(m_threads);
    }

private:
    const int m_threads;
    std::atomic<int> m_started = 0;
    std::promise<void> m_release;
    // Initialised from m_release, so it must be declared after it. Each job waits on its own copy.
    std::shared_future<void> m_released = m_release.get_future().share();
};

} // namespace

TEST(PoolWork, SeesWhatItsCallerWroteAndIsRefusedUnstartedWhereNoThreadIsFree)
{
    std::vector<int> written(1000);
    std::iota(written.begin(), written.end(), 0);
    std::promise<int> sum;
    std::future<int> summed = sum.get_future();
    ASSERT_TRUE(odTryStartOnPool([&] { sum.set_value(std::accumulate(written.begin(), written.end(), 0)); }));
    EXPECT_EQ(summed.get(), 999 * 1000 / 2);

    const BusyPool busy(1);
    bool ran = false;
    EXPECT_FALSE(odTryStartOnPool([&] { ran = true; }));
    // Gives up after 10 ms, since the held job cannot end before busy is destroyed.
    QThreadPool::globalInstance()->waitForDone(10);
    EXPECT_FALSE(ran);
}

TEST(PoolWork, SharedOutCoversEveryItemOnceAlsoWhereThePoolHasNoThreadFreeOrTheJobIsSmall)
{
    const int threads = QThreadPool::globalInstance()->maxThreadCount();
    const struct {
        const char* name;
        std::size_t items;
        bool poolIsBusy;
    } rows[] = {
        {"with a free pool", 4000, false},
        {"with a busy pool", 4000, true},
        {"a job too small to share", 50, false},
    };
    for (const auto& row : rows) {
        std::optional<BusyPool> busy;
        if (row.poolIsBusy)
            busy.emplace(2);
        else
            QThreadPool::globalInstance()->setMaxThreadCount(4);
        std::vector<std::atomic<int>> visits(row.items);
        // With a busy pool the held threads are released when busy goes out of scope, after this
        // call, so it has to finish without them.
        odForEachPart(visits.size(), 100, [&](std::size_t begin, std::size_t end) {
            for (std::size_t index = begin; index < end; ++index)
                ++visits[index];
        });
        EXPECT_TRUE(std::ranges::all_of(visits, [](const std::atomic<int>& count) { return count == 1; })) << row.name;
    }
    QThreadPool::globalInstance()->setMaxThreadCount(threads);
}
