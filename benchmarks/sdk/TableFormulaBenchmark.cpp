// A column of formulas, each reading the row below it, set from the bottom up as a user fills a running total, and then
// every cell's text read, as laying the table out does. The `ratio` is the time for 2,000 rows over the time for 200:
// about 10 when each formula is worked out once, far more when each one set or shown works its chain out again.

#include "Ratio.h"
#include "sdk/entities/tables/OdDbTable.h"

#include <benchmark/benchmark.h>

namespace {

void fillAndShowColumn(int rows)
{
    const OdDbTablePtr table = OdDbTable::createObject();
    table->setSize(rows, 1);
    table->setValue(rows - 1, 0, 0, OdValue(1));
    for (int row = rows - 2; row >= 0; --row)
        table->setFormula(row, 0, 0, QStringLiteral("=A%1+1").arg(row + 2));
    for (int row = 0; row < rows; ++row)
        benchmark::DoNotOptimize(table->textString(row, 0));
}

void columnOfFormulasSetFromTheBottom(benchmark::State& state)
{
    measureRatio(
        state, [] { fillAndShowColumn(2'000); }, [] { fillAndShowColumn(200); });
}

BENCHMARK(columnOfFormulasSetFromTheBottom)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
