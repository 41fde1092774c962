// Reading and saving a table of another program that keeps its rows' kinds and cells' contents in an object beside
// the record. Each `ratio` is the time for 10,000 rows over the time for 1,000; at most 15.

#include "Ratio.h"
#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/entities/tables/OdDbTable.h"
#include "support/sdk/ForeignTable.h"

#include <QBuffer>

#include <benchmark/benchmark.h>

namespace {

/// A title, a header, then data rows of two cells, one of which holds its text only in the content object.
QByteArray foreignTable(int rows)
{
    ForeignTable table{.rows = {{1, {{"Title", "Title"}, {"", ""}}}, {2, {{"Name", "Name"}, {"Size", "Size"}}}}};
    for (int row = 2; row < rows; ++row) {
        const QByteArray name = "part " + QByteArray::number(row);
        table.rows.push_back({3, {{name, name}, {"", QByteArray::number(row * 2)}}});
    }
    return table.file();
}

OdDbDatabasePtr opened(const QByteArray& file)
{
    OdDbDatabasePtr database = OdDbDatabase::createObject();
    database->readFile(file, "theirs.dxf", {});
    return database;
}

void saveEdited(OdDbDatabase& database)
{
    for (const OdDbOwned& entity : database.getModelSpaceId().openAs<OdDbBlockTableRecord>()->entities()) {
        if (const auto table = entity.id().openAs<OdDbTable>(OdDb::kForWrite))
            table->setTextString(1, 1, 0, "Weight");
    }
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    database.writeFile(file, OdDb::kDxf, OdDb::kDwgR2018);
}

void readForeignTable(benchmark::State& state)
{
    const QByteArray large = foreignTable(10'000);
    const QByteArray small = foreignTable(1'000);
    measureRatio(
        state, [&] { opened(large); }, [&] { opened(small); });
}

void saveEditedForeignTable(benchmark::State& state)
{
    const OdDbDatabasePtr large = opened(foreignTable(10'000));
    const OdDbDatabasePtr small = opened(foreignTable(1'000));
    measureRatio(
        state, [&] { saveEdited(*large); }, [&] { saveEdited(*small); });
}

BENCHMARK(readForeignTable)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(saveEditedForeignTable)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
