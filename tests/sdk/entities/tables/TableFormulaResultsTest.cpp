// A table keeps what each formula gave until a cell that it reads changes. These tests hold the kept results to what
// a copy of the table, which has kept nothing, gives.

#include "sdk/database/fields/OdFieldExpression.h"
#include "sdk/entities/tables/OdDbTable.h"
#include "sdk/entities/tables/OdDbTableFormulas.h"
#include "support/sdk/TestDrawing.h"

#include <algorithm>
#include <functional>
#include <numeric>
#include <random>

#include <gmock/gmock.h>

namespace {

std::vector<OdString> shown(const OdDbTable& table)
{
    std::vector<OdString> texts;
    for (int row = 0; row < table.numRows(); ++row) {
        for (int column = 0; column < table.numColumns(); ++column)
            texts.push_back(table.textString(row, column));
    }
    return texts;
}

OdDbTablePtr copyOf(const OdDbTable& table)
{
    return OdDbTable::cast(table.clone());
}

/// Formulas that read each other down column A and across a range in column B.
OdDbTablePtr chainedTable()
{
    const OdDbTablePtr table = OdDbTable::createObject();
    table->setSize(4, 2);
    EXPECT_TRUE(table->setFormula(0, 0, 0, "=A2+1"));
    EXPECT_TRUE(table->setFormula(1, 0, 0, "=A3*2"));
    EXPECT_TRUE(table->setFormula(2, 0, 0, "=A4+B1"));
    table->setValue(3, 0, 0, OdValue(5));
    table->setValue(0, 1, 0, OdValue(1));
    EXPECT_TRUE(table->setFormula(1, 1, 0, "=Sum(A2:A4)+B3"));
    table->setValue(2, 1, 0, OdValue(2));
    EXPECT_TRUE(table->setFormula(3, 1, 0, "=B2-A1"));
    return table;
}

TEST(TableFormulaResults, FollowEveryChangeOfACellThatTheFormulaReadsDirectlyOrThroughOthers)
{
    const struct {
        const char* change;
        std::function<void(OdDbTable&)> make;
    } changes[] = {
        {"a value read through two formulas", [](OdDbTable& table) { table.setValue(3, 0, 0, OdValue(7)); }},
        {"a formula that another reads", [](OdDbTable& table) { table.setFormula(2, 0, 0, "=A4*3"); }},
        {"a value beside the chain", [](OdDbTable& table) { table.setValue(0, 1, 0, OdValue(-4)); }},
        {"a read cell emptied", [](OdDbTable& table) { table.deleteContent(3, 0); }},
        {"a value in a summed range", [](OdDbTable& table) { table.setValue(2, 1, 0, OdValue(10)); }},
        {"a text where a number was", [](OdDbTable& table) { table.setTextString(3, 0, 0, "many"); }},
        {"a formula that reaches itself", [](OdDbTable& table) { table.setFormula(3, 0, 0, "=A1"); }},
        {"a row inserted above", [](OdDbTable& table) { table.insertRows(0, 2, 1); }},
        {"a row deleted", [](OdDbTable& table) { table.deleteRows(3, 1); }},
        {"the table made smaller", [](OdDbTable& table) { table.setSize(3, 2); }},
        {"the table's own copy of another",
         [](OdDbTable& table) {
             const OdDbTablePtr other = chainedTable();
             other->setValue(3, 0, 0, OdValue(100));
             table.copyFrom(other.get());
         }},
    };
    for (const auto& [change, make] : changes) {
        SCOPED_TRACE(change);
        const OdDbTablePtr table = chainedTable();
        const std::vector<OdString> before = shown(*table);
        ASSERT_EQ(before, shown(*copyOf(*table)));
        make(*table);
        const std::vector<OdString> after = shown(*table);
        EXPECT_NE(after, before);
        EXPECT_EQ(after, shown(*copyOf(*table)));
    }
}

TEST(TableFormulaResults, OfAnotherTableAreReadAnewAfterItChanges)
{
    TestDrawing drawing;
    const OdDbObjectId source = drawing.add(chainedTable());
    const OdDbTablePtr reader = OdDbTable::createObject();
    reader->setSize(1, 2);
    const QString other = QString::number(source.getHandle().value());
    ASSERT_TRUE(reader->setFormula(0, 0, 0, "=Table(" + other + ").A1*10"));
    ASSERT_TRUE(reader->setFormula(0, 1, 0, "=A1+1"));
    const OdDbObjectId id = drawing.add(reader);
    EXPECT_EQ(id.openAs<OdDbTable>()->textString(0, 1), "131.0000");
    source.openAs<OdDbTable>(OdDb::kForWrite)->setValue(3, 0, 0, OdValue(0));
    EXPECT_EQ(id.openAs<OdDbTable>()->textString(0, 1), "31.0000");
}

TEST(TableFormulaResults, SpareAFormulaReadByManyFromBeingWorkedOutAgainForEachOfThem)
{
    // Each cell of column A reads the one below it twice: worked out anew for every reading, the formulas near the
    // foot of the column would be worked out some 2^62 times and the table would never be shown.
    constexpr int kRows = 64;
    const OdDbTablePtr table = OdDbTable::createObject();
    table->setSize(kRows, 1);
    table->setValue(kRows - 1, 0, 0, OdValue(1));
    for (int row = kRows - 2; row >= 0; --row)
        ASSERT_TRUE(table->setFormula(row, 0, 0, QStringLiteral("=(A%1+A%1)/2").arg(row + 2)));
    EXPECT_EQ(table->textString(0, 0), "1.0000");
    table->setValue(kRows - 1, 0, 0, OdValue(3));
    EXPECT_EQ(table->textString(0, 0), "3.0000");
    EXPECT_EQ(shown(*table), shown(*copyOf(*table)));
}

/// The rows of the long table: longer than the bound of a chain of formulas, which is 256.
constexpr int kLongRows = 300;
/// Two cells of column C that read each other.
constexpr int kLoopRow = 100;
constexpr int kLongColumns = 6;
/// Column E's chain, above a formula that fails for a reason of its own after reading 200 formulas deep.
constexpr int kChainRows = 60;

/// Column A reads down to its last row, column B up to its first, and column C reads both on its row; two of C's
/// cells read each other instead. Column D has failures with two reasons each. Column E reads up a chain to a formula
/// that reads a long chain of column A and then a text.
OdDbTablePtr longTable()
{
    const OdDbTablePtr table = OdDbTable::createObject();
    table->setSize(kLongRows, kLongColumns);
    for (int row = 0; row + 1 < kLongRows; ++row)
        EXPECT_TRUE(table->setFormula(row, 0, 0, QStringLiteral("=A%1+1").arg(row + 2)));
    table->setValue(kLongRows - 1, 0, 0, OdValue(1));
    table->setValue(0, 1, 0, OdValue(0));
    for (int row = 1; row < kLongRows; ++row)
        EXPECT_TRUE(table->setFormula(row, 1, 0, QStringLiteral("=B%1+1").arg(row)));
    for (int row = 0; row < kLongRows; ++row)
        EXPECT_TRUE(table->setFormula(row, 2, 0, QStringLiteral("=A%1+B%1").arg(row + 1)));
    EXPECT_TRUE(table->setFormula(kLoopRow, 2, 0, QStringLiteral("=C%1").arg(kLoopRow + 2)));
    EXPECT_TRUE(table->setFormula(kLoopRow + 1, 2, 0, QStringLiteral("=C%1").arg(kLoopRow + 1)));
    EXPECT_TRUE(table->setFormula(0, 3, 0, "=A1+D1"));
    EXPECT_TRUE(table->setFormula(1, 3, 0, "=D1+D2"));
    EXPECT_TRUE(table->setFormula(2, 3, 0, "=D3+A1"));
    EXPECT_TRUE(table->setFormula(0, 4, 0, "=A100+F1"));
    for (int row = 1; row < kChainRows; ++row)
        EXPECT_TRUE(table->setFormula(row, 4, 0, QStringLiteral("=E%1").arg(row)));
    table->setTextString(0, 5, 0, "x");
    return table;
}

/// What each cell of the long table shows, worked out by hand: a formula at the top of a chain of 256 formulas
/// works, one of 257 fails; read from column C, a chain is one formula longer.
std::vector<OdString> longTableShows()
{
    const auto number = [](int value) { return OdString(QStringLiteral("%1.0000").arg(value)); };
    std::vector<OdString> shows;
    for (int row = 0; row < kLongRows; ++row) {
        const int belowA = kLongRows - 1 - row;
        shows.push_back(row + 1 == kLongRows ? OdString("1")
                        : belowA > 256       ? OdString("#ERR")
                                             : number(kLongRows - row));
        shows.push_back(row == 0 ? OdString("0") : row > 256 ? OdString("#ERR") : number(row));
        const bool fits = belowA + 1 <= 256 && row + 1 <= 256 && row != kLoopRow && row != kLoopRow + 1;
        shows.push_back(fits ? number(kLongRows) : OdString("#ERR"));
        shows.push_back(row < 3 ? OdString("#ERR") : OdString());
        shows.push_back(row < kChainRows ? OdString("#ERR") : OdString());
        shows.push_back(row == 0 ? OdString("x") : OdString());
    }
    return shows;
}

TEST(TableFormulaResults, GiveWhatEachFormulaGivesAloneWhateverWasReadBefore)
{
    // What one reading keeps serves the next only where it is what working that formula out gives: near the bound of
    // a chain and on a loop, a kept result must not make a cell succeed or fail where alone it would not.
    const std::vector<OdString> expected = longTableShows();
    std::vector<int> cells(expected.size());
    std::iota(cells.begin(), cells.end(), 0);
    std::vector<int> upwards = cells;
    std::reverse(upwards.begin(), upwards.end());
    std::vector<int> shuffled = cells;
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(7));
    std::vector<int> byColumns = cells;
    std::stable_sort(byColumns.begin(), byColumns.end(),
                     [](int one, int other) { return one % kLongColumns > other % kLongColumns; });
    for (const auto& [order, sequence] : {std::pair("downwards", cells), std::pair("upwards", upwards),
                                          std::pair("in no order", shuffled), std::pair("from the right", byColumns)}) {
        SCOPED_TRACE(order);
        const OdDbTablePtr table = longTable();
        std::vector<OdString> read(expected.size());
        for (const int cell : sequence)
            read[cell] = table->textString(cell / kLongColumns, cell % kLongColumns);
        EXPECT_EQ(read, expected);
        EXPECT_EQ(shown(*table), expected);
    }
}

TEST(TableFormulaResults, LeaveAFormulaFieldTheReasonItMeetsFirst)
{
    // A field that reads a cell says why it fails: the reason that working the cell out meets first, whatever the
    // table kept from other readings.
    TestDrawing drawing;
    const auto reasonFor = [&](OdDbObjectId table, const char* cell) {
        return OdDbTableFormulas::evaluateInDrawing(
                   QStringLiteral("Table(%1).%2").arg(table.getHandle().value()).arg(cell), drawing.database())
            .error;
    };
    const QString tooMany = "The formula reads a chain of too many other formulas.";
    const QString itself = "The formula refers to its own cell.";
    const QString noNumber = "\"F1\" holds no number.";
    const std::vector<std::pair<const char*, QString>> reasons = {
        {"A1", tooMany},  {"A43", tooMany},  {"A44", ""},      {"B257", ""},     {"B258", tooMany}, {"C44", tooMany},
        {"C45", ""},      {"C101", itself},  {"C102", itself}, {"D1", tooMany},  {"D2", tooMany},   {"D3", itself},
        {"E1", noNumber}, {"E56", noNumber}, {"E57", tooMany}, {"E60", tooMany},
    };
    for (const bool afterReadingAll : {false, true}) {
        const OdDbObjectId id = drawing.add(longTable());
        // Held open, the table makes no block that would read its cells in an order of its own; the text set again
        // makes column E be worked out anew. Read from the top, each chain's failing end is kept before the formulas
        // above it.
        const OdDbTablePtr held = id.openAs<OdDbTable>(OdDb::kForWrite);
        held->setTextString(0, 5, 0, "x");
        for (int row = 0; afterReadingAll && row < kLongRows; ++row) {
            for (int column = 0; column < kLongColumns; ++column)
                held->textString(row, column);
        }
        for (const auto& [cell, reason] : reasons) {
            SCOPED_TRACE(std::string(cell) + (afterReadingAll ? " after every cell was read" : ""));
            EXPECT_EQ(reasonFor(id, cell), reason);
        }
    }
}

} // namespace
