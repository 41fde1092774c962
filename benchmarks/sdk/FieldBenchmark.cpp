// Evaluating every field of a drawing. The `ratio` is the time for 10,000 fields over the time for 1,000; at most 15.

#include "Ratio.h"
#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/fields/OdDbField.h"
#include "sdk/database/objects/OdDbSummaryInfo.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/entities/curves/OdDbLine.h"
#include "sdk/entities/text/OdDbMText.h"

#include <benchmark/benchmark.h>

namespace {

/// Notes that each show a drawing property, a system variable and a formula, among as many lines.
OdDbDatabasePtr drawingWithFields(int fields)
{
    OdDbDatabasePtr database = OdDbDatabase::createObject();
    database->initialize();
    OdDbSummaryInfo summary;
    summary.title = "Plan";
    oddbPutSummaryInfo(database, summary);
    const auto space = database->getModelSpaceId().openAs<OdDbBlockTableRecord>(OdDb::kForWrite);
    for (int index = 0; index < fields / 3; ++index) {
        const OdDbMTextPtr note = OdDbMText::createObject();
        const OdDbFieldPtr text = OdDbField::createObject();
        text->setFieldCode(R"(%<\AcVar Title>%, %<\AcVar filletrad \f "%lu2">%, %<\AcExpr (2 * )" +
                               QString::number(index) + ")>%",
                           OdDbField::kTextField);
        note->setField("TEXT", text);
        space->appendOdDbEntity(note);
        space->appendOdDbEntity(OdDbLine::createObject());
    }
    return database;
}

void evaluateAllFields(benchmark::State& state)
{
    const OdDbDatabasePtr large = drawingWithFields(10'000);
    const OdDbDatabasePtr small = drawingWithFields(1'000);
    measureRatio(
        state, [&] { oddbEvaluateFields(large, OdDbField::kOnDemand); },
        [&] { oddbEvaluateFields(small, OdDbField::kOnDemand); });
}

BENCHMARK(evaluateAllFields)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace
