// `ratio` is the time to fillet every corner of 10,000 vertices over that for 1,000. It should stay below 15.

#include "fillet/LuFilletChamferHelper.h"
#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/entities/curves/polylines/OdDb2dPolyline.h"
#include "sdk/entities/curves/polylines/OdDbPolyline.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

// Each call fills a new database, because the fillet changes the polyline and a second run on it
// would start from rounded corners. The clock starts after the set-up, so only the undo record,
// the opening of the entity and the fillet are timed.
template <class Polyline>
double secondsToFillet(int vertexCount)
{
    const OdDbPolylinePtr zigzag = OdDbPolyline::createObject();
    // The vertices run (0, 0), (10, 10), (20, 0): right-angled corners with sides about 14.1 long.
    // An arc of radius 1 takes 1 unit from each side it touches, so every corner has room.
    for (int index = 0; index < vertexCount; ++index)
        zigzag->addVertexAt(index, {index * 10.0, index % 2 * 10.0});

    const OdDbDatabasePtr database = OdDbDatabase::createObject();
    database->initialize();
    const auto space = database->getModelSpaceId().openAs<OdDbBlockTableRecord>(OdDb::kForWrite);
    const OdDbObjectId id = space->appendOdDbEntity(Polyline::createObject());
    // Filled through its id, the entity takes the same zigzag whichever polyline class the
    // template names.
    id.openAs<Polyline>(OdDb::kForWrite)->setFrom(*zigzag);

    CLuFilletChamferHelper helper;
    helper.m_nTrimMode = 1;
    helper.m_dRadius = 1;
    helper.m_pDatabase = database;
    helper.m_pBlockRecord = space;
    const auto start = std::chrono::steady_clock::now();
    database->startUndoRecord();
    helper.PolylineMode(CLuFilletChamferHelper::kFillet, id.openAs<OdDbCurve>(OdDb::kForWrite));
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

template <class Polyline>
void wholePolylineFillet(benchmark::State& state)
{
    double small = std::numeric_limits<double>::max();
    double large = small;
    for ([[maybe_unused]] auto iteration : state) {
        // The fastest run of each size counts, which drops runs slowed by other work on the
        // machine.
        small = std::min(small, secondsToFillet<Polyline>(1000));
        large = std::min(large, secondsToFillet<Polyline>(10000));
    }
    state.counters["ratio"] = large / small;
    state.counters["ms_large"] = large * 1e3;
}

BENCHMARK_TEMPLATE(wholePolylineFillet, OdDbPolyline)->Iterations(10);
BENCHMARK_TEMPLATE(wholePolylineFillet, OdDb2dPolyline)->Iterations(10);

} // namespace
