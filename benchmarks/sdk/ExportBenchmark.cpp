// Writing a selection out into a drawing of its own and into a file, and the copy alone. Each `ratio`, of ten times
// the entities against the tenth, should be at most 15.

#include "Ratio.h"
#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/entities/curves/OdDbLine.h"
#include "sdk/entities/curves/polylines/OdDbPolyline.h"

#include <QBuffer>

namespace {

/// Half lines, half polylines of four vertices, with the ids of all of them.
struct Drawing {
    explicit Drawing(int entities) : database(odNew<OdDbDatabase>())
    {
        database->initialize();
        const OdDbBlockTableRecordPtr space = database->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
        for (int index = 0; index < entities; ++index) {
            const double x = index % 1000;
            const double y = static_cast<double>(index / 1000);
            if (index % 2 == 0) {
                const OdDbLinePtr line = OdDbLine::createObject();
                line->setStartPoint({x, y, 0});
                line->setEndPoint({x + 0.5, y + 0.5, 0});
                ids.append(space->appendOdDbEntity(line));
            } else {
                const OdDbPolylinePtr polyline = OdDbPolyline::createObject();
                for (int vertex = 0; vertex < 4; ++vertex)
                    polyline->addVertexAt(vertex, {x + 0.1 * vertex, y + 0.2 * (vertex % 2)}, 0.1 * vertex);
                ids.append(space->appendOdDbEntity(polyline));
            }
        }
    }

    OdDbDatabasePtr database;
    OdDbObjectIdArray ids;
};

void exportOf(const Drawing& drawing, OdDb::DwgVersion version)
{
    const OdDbDatabasePtr copy = drawing.database->wblock(drawing.ids, {0, 0, 0});
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    copy->writeFile(file, OdDb::kDxf, version, {}, 8);
}

void ExportOfTenTimesTheEntities(benchmark::State& state)
{
    const auto version = static_cast<OdDb::DwgVersion>(state.range(0));
    const Drawing large(100'000);
    const Drawing small(10'000);
    measureRatio(
        state, [&] { exportOf(large, version); }, [&] { exportOf(small, version); });
}
BENCHMARK(ExportOfTenTimesTheEntities)
    ->Arg(OdDb::kDwgR12)
    ->Arg(OdDb::kDwgR2018)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

/// The copy into a drawing of its own alone, which a selection's export and Save As of "select Entities" make first.
void WblockOfTenTimesTheEntities(benchmark::State& state)
{
    const Drawing large(100'000);
    const Drawing small(10'000);
    measureRatio(
        state,
        [&] {
            large.database->wblock(large.ids, {0, 0, 0});
        },
        [&] {
            small.database->wblock(small.ids, {0, 0, 0});
        });
}
BENCHMARK(WblockOfTenTimesTheEntities)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
