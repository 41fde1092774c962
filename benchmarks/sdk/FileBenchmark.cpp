// Loading and saving a large drawing. Each `ratio` should be at most 1, and `bytesPerEntity` at most 700.

#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/entities/curves/OdDbArc.h"
#include "sdk/entities/curves/OdDbCircle.h"
#include "sdk/entities/curves/OdDbLine.h"
#include "sdk/entities/curves/polylines/OdDbPolyline.h"
#include "sdk/runtime/OdObjectPool.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <dxflib/dl_creationadapter.h>
#include <dxflib/dl_dxf.h>
#include <malloc.h>

#include <random>

namespace {

// Both the number of entities appended to the file and the divisor that turns a growth in memory
// into `bytesPerEntity`.
constexpr int kEntities = 100'000;

// The index picks the kind, so lines, circles, arcs and polylines of six vertices come in equal
// shares: 100,000 entities give 25,000 of each. The generator is shared by reference, so every
// call carries its sequence on.
OdDbEntityPtr randomEntity(int index, std::mt19937& random)
{
    // The lower bound of 0.01 keeps each radius above zero.
    const auto number = [&](double limit) { return std::uniform_real_distribution(0.01, limit)(random); };
    const auto point = [&] { return OdGePoint3d(number(1000), number(1000), 0); };
    switch (index % 4) {
    case 0: {
        const OdDbLinePtr line = OdDbLine::createObject();
        line->setStartPoint(point());
        line->setEndPoint(point());
        return line;
    }
    case 1: {
        const OdDbCirclePtr circle = OdDbCircle::createObject();
        circle->setCenter(point());
        circle->setRadius(number(20));
        return circle;
    }
    case 2: {
        const OdDbArcPtr arc = OdDbArc::createObject();
        arc->setCenter(point());
        arc->setRadius(number(20));
        arc->setStartAngle(number(kTwoPi));
        arc->setEndAngle(number(kTwoPi));
        return arc;
    }
    default:
        const OdDbPolylinePtr polyline = OdDbPolyline::createObject();
        for (int vertex = 0; vertex < 6; ++vertex)
            polyline->addVertexAt(vertex, point().convert2d());
        return polyline;
    }
}

// The first call builds and writes the drawing, and later calls return the same path, so both
// benchmarks read one file. The folder is declared before the path because the path's initializer
// writes into it; it lasts until the program ends, when its destructor removes it.
const QString& largeFile()
{
    static const QTemporaryDir folder;
    static const QString path = [] {
        const OdDbDatabasePtr drawing = odNew<OdDbDatabase>();
        drawing->initialize();
        const OdDbBlockTableRecordPtr space = drawing->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
        // Default-constructed, it starts from the same fixed seed, so one build writes the same
        // drawing in every run.
        std::mt19937 random;
        for (int index = 0; index < kEntities; ++index)
            space->appendOdDbEntity(randomEntity(index, random));
        drawing->writeFile(folder.filePath("large.dxf"));
        return folder.filePath("large.dxf");
    }();
    return path;
}

template <class Work>
double secondsFor(Work work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return static_cast<double>(timer.nsecsElapsed()) / 1e9;
}

/// The heap's, and the blocks of the drawing's objects, which lie outside it.
double bytesInUse()
{
    // Blocks that malloc maps on their own are counted in hblkhd and not in uordblks, so a large
    // array would be missed without it.
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd + OdObjectPool::usage().blockBytes);
}

void LoadAgainstDxflibParsing(benchmark::State& state)
{
    const QString& path = largeFile();
    double loading = 0;
    double parsing = 0;
    for (auto _ : state) {
        // Read before the drawing exists and again while it is still held, so the difference is
        // what the loaded drawing keeps.
        const double before = bytesInUse();
        const OdDbDatabasePtr drawing = odNew<OdDbDatabase>();
        const double seconds = secondsFor([&] { drawing->readFile(path); });
        state.counters["bytesPerEntity"] = (bytesInUse() - before) / kEntities;
        // Only the load is reported as the iteration's time; the parse below counts in the ratio
        // alone.
        state.SetIterationTime(seconds);
        loading += seconds;

        // Its callbacks do nothing, so the parser is timed without the cost of storing entities.
        DL_CreationAdapter ignoresAll;
        parsing += secondsFor([&] { DL_Dxf().in(path.toStdString(), &ignoresAll); });
    }
    // Sums over all iterations: 4 s of loading against 5 s of parsing gives 0.8.
    state.counters["ratio"] = loading / parsing;
    state.counters["megabytes"] = static_cast<double>(QFileInfo(path).size()) / 1e6;
}
BENCHMARK(LoadAgainstDxflibParsing)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void SaveAgainstLoad(benchmark::State& state)
{
    const QString& path = largeFile();
    double loading = 0;
    double saving = 0;
    for (auto _ : state) {
        const OdDbDatabasePtr drawing = odNew<OdDbDatabase>();
        loading += secondsFor([&] { drawing->readFile(path); });
        // Written beside the source under another name, so the next iteration loads the unchanged
        // file.
        const double seconds = secondsFor([&] { drawing->writeFile(path + ".copy"); });
        state.SetIterationTime(seconds);
        saving += seconds;
    }
    state.counters["ratio"] = saving / loading;
}
BENCHMARK(SaveAgainstLoad)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace
