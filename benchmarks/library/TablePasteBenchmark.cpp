// Pasting a web page's table of 100 by 20 cells into a table of a drawing against one of 10 by 20: the grid read,
// made a table, each cell copied with its value and format in one transaction (the ratio should be at most 15).

#include "Ratio.h"
#include "kernel/documents/LuDatabase.h"
#include "sdk/entities/tables/OdDbTable.h"
#include "tables/LuTableCellClipboard.h"

#include <QMimeData>

#include <memory>
#include <stdexcept>

namespace {

/// Numbers, money, percentages, words and a formula in turn, as a web page's table.
std::unique_ptr<QMimeData> webTableOf(int rows, int columns)
{
    static const char* const kTexts[] = {"12", "2.5", "$3.50", "15%", "bolt M8", "=A1*2"};
    QString html = "<table>";
    for (int row = 0; row < rows; ++row) {
        html += "<tr>";
        for (int column = 0; column < columns; ++column)
            html += QString("<td>%1</td>").arg(kTexts[(row + column) % std::size(kTexts)]);
        html += "</tr>";
    }
    auto clipboard = std::make_unique<QMimeData>();
    clipboard->setHtml(html + "</table>");
    return clipboard;
}

/// A drawing with one empty table of the grid's size, into which the grid is pasted.
struct Target {
    OdSmartPtr<CLuDatabase> drawing;
    OdDbObjectId table;

    void make(int rows, int columns)
    {
        drawing = CLuDatabase::Create();
        const OdDbTablePtr made = OdDbTable::createObject();
        made->setDatabaseDefaults(drawing);
        made->setSize(rows, columns);
        table = drawing->AppendToActiveBlock(made);
    }

    void paste(const QMimeData& clipboard, int rows, int columns)
    {
        CLuTableCellClipboard::paste(drawing, table, {0, 0, 0, 0}, &clipboard);
        if (table.openAs<OdDbTable>()->textString(rows - 1, columns - 1).isEmpty())
            throw std::runtime_error("The grid was not pasted.");
    }
};

void PastingTenTimesAsManyRows(benchmark::State& state)
{
    const std::unique_ptr<QMimeData> large = webTableOf(100, 20);
    const std::unique_ptr<QMimeData> small = webTableOf(10, 20);
    Target target;
    measureRatio(
        state, [&] { target.make(100, 20); }, [&] { target.paste(*large, 100, 20); }, [&] { target.make(10, 20); },
        [&] { target.paste(*small, 10, 20); });
}

} // namespace

BENCHMARK(PastingTenTimesAsManyRows)->Iterations(3)->Unit(benchmark::kMillisecond);
