#include "sdk/runtime/OdParallel.h"

#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <exception>
#include <latch>
#include <vector>

namespace {

/// Released by each thread that hands work to the pool, and acquired by the work before it reads anything. Qt's pool
/// orders the two already, by locks of its own; this states the order where the thread checker sees it too, as it
/// cannot see into Qt. It is a global, so that the work finds it without reading what the caller wrote.
std::atomic<std::uint64_t> g_handedToPool = 0;

/// The work as the pool's thread takes it: the pool copies the pointer alone, the rest is read after the acquire.
struct HandedWork {
    std::function<void()> work;

    void run()
    {
        g_handedToPool.load(std::memory_order_acquire);
        work();
    }
};

} // namespace

bool odTryStartOnPool(std::function<void()> work)
{
    auto* handed = new HandedWork{std::move(work)};
    g_handedToPool.fetch_add(1, std::memory_order_release);
    if (QThreadPool::globalInstance()->tryStart([handed] {
            handed->run();
            delete handed;
        }))
        return true;
    delete handed;
    return false;
}

void odForEachPart(std::size_t count, std::size_t leastPart,
                   const std::function<void(std::size_t begin, std::size_t end)>& work)
{
    QThreadPool* pool = QThreadPool::globalInstance();
    const std::size_t threads =
        std::clamp<std::size_t>(count / std::max<std::size_t>(leastPart, 1), 1, std::max(pool->maxThreadCount(), 1));
    if (threads == 1) {
        work(0, count);
        return;
    }

    std::vector<std::exception_ptr> failures(threads);
    const auto runPart = [&](std::size_t part) {
        try {
            work(count * part / threads, count * (part + 1) / threads);
        } catch (...) {
            failures[part] = std::current_exception();
        }
    };
    std::latch done(static_cast<std::ptrdiff_t>(threads - 1));
    std::vector<std::size_t> leftOver;
    for (std::size_t part = 1; part < threads; ++part) {
        // A pool that is busy, or a call from one of its own threads, must not wait for itself.
        if (!odTryStartOnPool([&, part] {
                runPart(part);
                done.count_down();
            })) {
            leftOver.push_back(part);
        }
    }
    runPart(0);
    for (const std::size_t part : leftOver) {
        runPart(part);
        done.count_down();
    }
    done.wait();
    for (const std::exception_ptr& failure : failures) {
        if (failure)
            std::rethrow_exception(failure);
    }
}
