// Opening a large drawing as the program does: reading it and painting it the first time.

#include "kernel/MixedDrawing.h"
#include "kernel/Yardsticks.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/views/LuView.h"
#include "kernel/views/LuViewManager.h"
#include "sdk/database/tables/OdDbViewportTableRecord.h"
#include "sdk/runtime/OdObjectPool.h"

#include <QFileInfo>
#include <QThreadPool>

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstring>
#include <ctime>
#include <fstream>
#include <optional>

namespace {

/// What the process holds in memory now, or with "VmHWM:" the most it has held since `resetPeak`.
double residentBytes(const char* field = "VmRSS:")
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(field))
            return std::stod(line.substr(std::strlen(field))) * 1024;
    }
    return 0;
}

/// Also gives back to the system what the heap holds free, which would otherwise be counted as held before.
void resetPeak()
{
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
}

/// What the process holds: in use on the heap, in the objects' pool, and resident in all, which also counts what the
/// heap keeps free.
struct Held {
    double heap = 0;
    double pool = 0;
    double resident = 0;

    static Held now()
    {
        const struct mallinfo2 heap = mallinfo2();
        return {.heap = static_cast<double>(heap.uordblks + heap.hblkhd),
                .pool = static_cast<double>(OdObjectPool::usage().blockBytes),
                .resident = residentBytes()};
    }
};

struct Opened {
    double seconds = 0;
    /// With the drawing open and painted, asked outside the time taken: asking the heap walks its free blocks.
    Held held;
    double closingSeconds = 0;
};

/// Reading the file and painting the view that it was saved with, or all of the drawing, as the workbench does. The
/// drawing is closed after the time is taken, and that is timed apart.
Opened open(const QString& path)
{
    CLuDatabasePtr database;
    std::optional<CLuViewManager> views;
    Opened opened;
    opened.seconds = bestSecondsOf(1, [&] {
        database = CLuDatabase::LoadFile(path, nullptr, {});
        views.emplace(database.get());
        views->SetSize(kWorkbenchViewSize);
        if (const auto saved = database->activeViewportId().openAs<OdDbViewportTableRecord>();
            !saved || saved->isMadeForFile())
            views->GetActiveView()->ZoomExtents();
        benchmark::DoNotOptimize(views->GetDrawingImage().constBits());
    });
    opened.held = Held::now();
    opened.closingSeconds = bestSecondsOf(1, [&] {
        views.reset();
        database = nullptr;
    });
    return opened;
}

/// Targets: a ratio to the tokenizer of at most 6, one to dxflib's parse of at most 0.6, and a peak of at most 600
/// bytes an entity.
void OpenAgainstTokenizerAndDxflib(benchmark::State& state)
{
    const auto entities = static_cast<int>(state.range(0));
    const QString& path = mixedDrawingFile(entities);
    double opening = std::numeric_limits<double>::infinity();
    double tokenizing = opening;
    double parsing = opening;
    for (auto _ : state) {
        resetPeak();
        const Held before = Held::now();
        const Opened opened = open(path);
        state.counters["peakBytesPerEntity"] = (residentBytes("VmHWM:") - before.resident) / entities;
        // What the open drawing holds, where the peak goes.
        state.counters["heldBytesPerEntity"] = (opened.held.resident - before.resident) / entities;
        state.counters["heldHeapBytesPerEntity"] = (opened.held.heap - before.heap) / entities;
        state.counters["heldPoolBytesPerEntity"] = (opened.held.pool - before.pool) / entities;
        state.counters["closingSeconds"] = opened.closingSeconds;
        state.SetIterationTime(opened.seconds);
        opening = std::min(opening, opened.seconds);

        tokenizing = std::min(tokenizing, bestSecondsOf(1, [&] { benchmark::DoNotOptimize(tokenize(path)); }));
        parsing = std::min(parsing, secondsOfDxflibParse(path));
    }
    state.counters["toTokenizer"] = opening / tokenizing;
    state.counters["toDxflib"] = opening / parsing;
    state.counters["megabytes"] = static_cast<double>(QFileInfo(path).size()) / 1e6;
}
BENCHMARK(OpenAgainstTokenizerAndDxflib)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

/// The processor time that the calling thread has taken.
double threadSeconds()
{
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) * 1e-9;
}

/// Reading the file alone, with Qt's pool at all its threads and at one, against the tokenizer. The processor time of
/// the reading thread shows its own share of the work, which depends less on how busy the machine is.
void ReadAgainstTokenizer(benchmark::State& state)
{
    const QString& path = mixedDrawingFile(static_cast<int>(state.range(0)));
    QThreadPool& pool = *QThreadPool::globalInstance();
    const int threads = pool.maxThreadCount();
    struct Times {
        double seconds = std::numeric_limits<double>::infinity();
        double threadSeconds = std::numeric_limits<double>::infinity();
    };
    const auto read = [&](int threadsToUse, Times& best) {
        pool.setMaxThreadCount(threadsToUse);
        OdDbDatabasePtr database = odNew<OdDbDatabase>();
        const double before = threadSeconds();
        best.seconds = std::min(best.seconds, bestSecondsOf(1, [&] { database->readFile(path); }));
        best.threadSeconds = std::min(best.threadSeconds, threadSeconds() - before);
        pool.setMaxThreadCount(threads);
    };
    Times onMany;
    Times onOne;
    double tokenizing = std::numeric_limits<double>::infinity();
    for (auto _ : state) {
        read(threads, onMany);
        read(1, onOne);
        tokenizing = std::min(tokenizing, bestSecondsOf(1, [&] { benchmark::DoNotOptimize(tokenize(path)); }));
        state.SetIterationTime(onMany.seconds);
    }
    state.counters["toTokenizer"] = onMany.seconds / tokenizing;
    state.counters["oneThreadToTokenizer"] = onOne.seconds / tokenizing;
    state.counters["toOneThread"] = onMany.seconds / onOne.seconds;
    state.counters["readingThreadToOneThread"] = onMany.threadSeconds / onOne.threadSeconds;
}
BENCHMARK(ReadAgainstTokenizer)->Arg(100'000)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
