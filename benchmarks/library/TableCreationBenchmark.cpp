// Making a table of a pasted grid of 500 by 20 cells against one of 50 by 20, each cell typed from its text and the
// table laid out and drawn into its block (the ratio should be at most 15).

#include "Ratio.h"
#include "kernel/documents/LuDatabase.h"
#include "tables/LuTableUtils.h"

#include <stdexcept>

namespace {

/// Numbers, money, percentages, words and a formula in turn.
CLuTableUtils::Grid gridOf(int rows, int columns)
{
    static const char* const kTexts[] = {"12", "2.5", "$3.50", "15%", "bolt M8", "=A1*2"};
    CLuTableUtils::Grid grid(static_cast<std::size_t>(rows), std::vector<QString>(static_cast<std::size_t>(columns)));
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column)
            grid[row][column] = kTexts[(row + column) % std::size(kTexts)];
    }
    return grid;
}

void makeTable(const CLuTableUtils::Grid& grid)
{
    OdSmartPtr<CLuDatabase> drawing = CLuDatabase::Create();
    OdDbTablePtr table;
    double extraRowHeight = 1.0;
    const int rows = static_cast<int>(grid.size());
    const int columns = static_cast<int>(grid.front().size());
    CLuTableUtils::createTable(grid, columns, rows, OdGePoint3d(), 1.0, 1.0, OdGeMatrix3d(), drawing, table,
                               extraRowHeight, true);
    if (!table || !table->blockTableRecord())
        throw std::runtime_error("The table was not made.");
}

void CreatingATableOfTenTimesAsManyRows(benchmark::State& state)
{
    const CLuTableUtils::Grid large = gridOf(500, 20);
    const CLuTableUtils::Grid small = gridOf(50, 20);
    measureRatio(
        state, [&] { makeTable(large); }, [&] { makeTable(small); });
}

} // namespace

BENCHMARK(CreatingATableOfTenTimesAsManyRows)->Iterations(3)->Unit(benchmark::kMillisecond);
