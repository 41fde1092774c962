// `ratio` is the time to fillet an ellipse with a spline of 500 fit points over that for 50. Linear growth gives 10.

#include "fillet/LuFilletChamferHelper.h"
#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/entities/curves/OdDbEllipse.h"
#include "sdk/entities/curves/OdDbSpline.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

// Builds new curves on each call, because the fillet trims the spline it is given. Only the
// helper's call is timed; the check comes after the clock is read.
double secondsToFillet(benchmark::State& state, int fitPointCount)
{
    OdGePoint3dArray wave;
    // The points lie 3 apart in x, so more of them make the spline longer, not denser: the part
    // near the ellipse is much the same for 50 and for 500.
    for (int index = 0; index < fitPointCount; ++index)
        wave.append({index * 3.0, std::sin(index), 0});
    const OdDbSplinePtr spline = OdDbSpline::createObject();
    spline->setFitData(wave, 3, 0);
    const OdDbEllipsePtr ellipse = OdDbEllipse::createObject();
    ellipse->set({}, OdGeVector3d::kZAxis, {10, 0, 0}, 0.5);

    const OdDbDatabasePtr database = OdDbDatabase::createObject();
    database->initialize();
    const auto space = database->getModelSpaceId().openAs<OdDbBlockTableRecord>(OdDb::kForWrite);
    CLuFilletChamferHelper helper;
    helper.m_nTrimMode = 1;
    helper.m_dRadius = 1;
    helper.m_pDatabase = database;
    helper.m_pBlockRecord = space;

    const auto start = std::chrono::steady_clock::now();
    // The half axes are 10 and 5, so the pick point (8, 3) is on the ellipse: 0.64 + 0.36 = 1. The
    // spline starts at the centre and leaves the ellipse near x = 10; wave[5], at x = 15, picks it
    // outside.
    helper.FilletEllipseSpline(ellipse, spline, {8, 3, 0}, wave[5], true);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    // The trim takes away the spline's inner end, so its start must have left the first fit point.
    // A start that cannot be read or has not moved counts as a failure.
    if (OdGePoint3d point; spline->getStartPoint(point) != eOk || point.isEqualTo(wave.first()))
        state.SkipWithError("No fillet was made");
    return elapsed.count();
}

void ellipseWithLongSpline(benchmark::State& state)
{
    double small = std::numeric_limits<double>::max();
    double large = small;
    for ([[maybe_unused]] auto iteration : state) {
        small = std::min(small, secondsToFillet(state, 50));
        large = std::min(large, secondsToFillet(state, 500));
    }
    state.counters["ratio"] = large / small;
    state.counters["ms_large"] = large * 1e3;
}

BENCHMARK(ellipseWithLongSpline)->Iterations(3);

} // namespace
