/*
 * Checks edits to a table's structure: inserting, deleting, sizing, merging and clearing rows,
 * columns and cells. Insertions and deletions return the range that should stay selected, or an
 * empty result when the edit is refused. They also rewrite formulas that refer to moved or deleted
 * cells, in the edited table and in other tables of the drawing, and report those other tables
 * through a list that the caller passes in. The tests number or label cells first, so that the
 * texts left afterwards show which cells moved.
 */
#include "support/kernel/DocumentTest.h"
#include "support/sdk/TestTable.h"
#include "tables/LuTableStructure.h"

#include <gmock/gmock.h>

namespace {

using Structure = CLuTableStructure;
using testing::ElementsAre;

/// Tables in the model space of the document's drawing, the first row a title.
class TableStructure : public DocumentTest {
protected:
    OdDbTablePtr table(int rows, int columns)
    {
        const OdDbTablePtr made = Figures::table(database(), rows, columns);
        drawing.add(made);
        return made;
    }
    // Formulas in other tables name this one as Table(number), where the number is its handle
    // written in decimal.
    static QString handleOf(const OdDbTablePtr& table)
    {
        return QString::number(table->objectId().getHandle().value());
    }
    // An inserted cell has no content to read at index 0, so the count is checked first and an
    // empty text stands for it.
    static OdString text(const OdDbTablePtr& table, int row, int column)
    {
        return table->numContents(row, column) ? table->value(row, column, 0).format() : OdString();
    }
    /// The first column's texts, top down.
    static std::vector<OdString> firstColumn(const OdDbTablePtr& table)
    {
        std::vector<OdString> texts;
        for (int row = 0; row < table->numRows(); ++row)
            texts.push_back(text(table, row, 0));
        return texts;
    }
    // Row index 0 reads "1", so after an edit each text tells the row's old place.
    static OdDbTablePtr numbered(OdDbTablePtr table)
    {
        for (int row = 0; row < table->numRows(); ++row)
            table->setValue(row, 0, 0, OdValue(OdString(QString::number(row + 1))));
        return table;
    }

    // Filled by the insertions and deletions with the other tables whose formulas they changed.
    std::vector<OdDbTablePtr> readers;
};

// As many rows are inserted as the range has. Rows 1 and 2 with two new rows above them become
// rows 3 and 4, while new rows after the range leave it in place.
TEST_F(TableStructure, InsertsRowsOnTheSideTheUserChoseAndKeepsTheRangeOnItsCells)
{
    const struct {
        CLuCellRange range;
        bool above;
        bool upwards;
        CLuCellRange kept;
        std::vector<OdString> texts;
    } cases[] = {
        {{1, 0, 2, 1}, true, false, {3, 0, 4, 1}, {"1", "", "", "2", "3", "4"}},
        {{1, 0, 2, 1}, false, false, {1, 0, 2, 1}, {"1", "2", "3", "", "", "4"}},
        {{3, 0, 3, 0}, false, false, {3, 0, 3, 0}, {"1", "2", "3", "4", ""}},
        {{0, 0, 0, 0}, true, false, {1, 0, 1, 0}, {"", "1", "2", "3", "4"}},
        // Rows that run upwards: "above" is after the range.
        {{1, 0, 1, 0}, true, true, {1, 0, 1, 0}, {"1", "2", "", "3", "4"}},
        {{1, 0, 1, 0}, false, true, {2, 0, 2, 0}, {"1", "", "2", "3", "4"}},
    };
    for (const auto& [range, above, upwards, kept, texts] : cases) {
        const OdDbTablePtr cells = numbered(table(4, 2));
        if (upwards)
            cells->setFlowDirection(OdDb::kBtoT);
        EXPECT_EQ(Structure::insertRows(*cells, range, above, readers), kept);
        EXPECT_EQ(firstColumn(cells), texts);
    }
}

// The block covers three rows and two columns but counts as one cell, so a single row is added
// above it and it moves from rows 1 to 3 down to 2 to 4.
TEST_F(TableStructure, InsertsOneRowOrColumnForAMergedBlock)
{
    const OdDbTablePtr cells = table(5, 4);
    cells->mergeCells(1, 3, 1, 2);
    EXPECT_EQ(Structure::insertRows(*cells, {1, 1, 3, 2}, true, readers), (CLuCellRange{2, 1, 4, 2}));
    EXPECT_EQ(cells->numRows(), 6);
    EXPECT_EQ(Structure::insertColumns(*cells, {2, 1, 4, 2}, false, readers), (CLuCellRange{2, 1, 4, 2}));
    EXPECT_EQ(cells->numColumns(), 5);
    // A range of three rows that is no one block inserts three.
    EXPECT_EQ(Structure::insertRows(*cells, {0, 0, 2, 0}, false, readers), (CLuCellRange{0, 0, 2, 0}));
    EXPECT_EQ(cells->numRows(), 9);
}

TEST_F(TableStructure, MakesFormulasHereAndInReadingTablesFollowInsertedAndDeletedRows)
{
    const OdDbTablePtr cells = table(8, 2);
    for (int row = 0; row < 5; ++row)
        cells->setValue(row, 1, 0, OdValue(double(row + 1)));
    ASSERT_TRUE(cells->setFormula(7, 1, 0, "=SUM(B1:B5)"));
    const OdDbTablePtr reader = table(1, 2);
    ASSERT_TRUE(reader->setFormula(0, 0, 0, "=Table(" + handleOf(cells) + ").B4*2"));
    ASSERT_TRUE(reader->setFormula(0, 1, 0, "=Table(" + handleOf(cells) + ").B1"));

    // Two rows go in before row index 2, so B4 becomes B6 while B1 stays. The summed range starts
    // above the insertion and ends below it, so it stretches from B5 to B7, and its own cell moves
    // from row 7 to row 9.
    EXPECT_TRUE(Structure::insertRows(*cells, {2, 0, 3, 0}, true, readers));
    EXPECT_EQ(cells->getFormula(9, 1), "SUM(B1:B7)");
    EXPECT_EQ(reader->getFormula(0, 0), "Table(" + handleOf(cells) + ").B6*2");
    EXPECT_EQ(reader->getFormula(0, 1), "Table(" + handleOf(cells) + ").B1");
    ASSERT_EQ(readers.size(), 1u);

    // A range that loses some of its cells shrinks, but a reference to a single deleted cell
    // becomes an error. The list still holds the reading table once after this second edit.
    EXPECT_TRUE(Structure::deleteRows(*cells, {0, 0, 1, 0}, readers));
    EXPECT_EQ(cells->getFormula(7, 1), "SUM(B1:B5)");
    EXPECT_EQ(reader->getFormula(0, 1), "#ERR");
    EXPECT_EQ(readers.size(), 1u);
    cells->evaluateFormulas();
    // The deleted rows held 1 and 2, which leaves 3 + 4 + 5 = 12. The two rows inserted before are
    // empty and add nothing.
    EXPECT_EQ(cells->value(7, 1, 0), OdValue(12.0));
}

// Deleting column B moves the formula from column index 3 to 2, turns its B2 into an error and
// makes C1 into B1.
TEST_F(TableStructure, DeletesColumnsAndTurnsReferencesToThemIntoErrors)
{
    const OdDbTablePtr cells = table(2, 4);
    ASSERT_TRUE(cells->setFormula(1, 3, 0, "=B2*2+C1"));
    EXPECT_EQ(Structure::deleteColumns(*cells, {0, 1, 0, 1}, readers), (CLuCellRange{0, 1, 0, 1}));
    EXPECT_EQ(cells->getFormula(1, 2), "#ERR*2+B1");
    EXPECT_EQ(cells->textString(1, 2), "#ERR");
    // Deleting every column is refused, and the table keeps all three.
    EXPECT_FALSE(Structure::deleteColumns(*cells, {0, 0, 1, 2}, readers));
    EXPECT_EQ(cells->numColumns(), 3);
}

// The range stays where it was as long as rows move up into it, and is cut at the new last row.
// Deleting the last two of ten rows leaves nothing to move up, so the range falls back to row 7
// and keeps its columns.
TEST_F(TableStructure, KeepsTheRangeOfDeletedRowsOnTheRowsThatMovedUpOrOnTheLast)
{
    const struct {
        CLuCellRange range;
        CLuCellRange kept;
        const char* first;
    } cases[] = {
        {{2, 0, 3, 0}, {2, 0, 3, 0}, "5"},
        {{8, 0, 9, 1}, {7, 0, 7, 1}, "8"},
        {{5, 0, 8, 0}, {5, 0, 5, 0}, "10"},
        // Fewer rows follow than were deleted, by one: the range keeps its top and ends on the new last row.
        {{6, 0, 8, 0}, {6, 0, 6, 0}, "10"},
        // As many follow as were deleted: the range stays on them.
        {{4, 0, 6, 0}, {4, 0, 6, 0}, "8"},
    };
    for (const auto& [range, kept, first] : cases) {
        const OdDbTablePtr cells = numbered(table(10, 2));
        EXPECT_EQ(Structure::deleteRows(*cells, range, readers), kept);
        EXPECT_EQ(text(cells, kept.m_topRow, 0), first);
    }
    // Both deletions are refused whole: one would leave no rows, and the other reaches past the
    // last row and is not cut down to fit.
    const OdDbTablePtr cells = table(3, 2);
    EXPECT_FALSE(Structure::deleteRows(*cells, {0, 0, 2, 0}, readers));
    EXPECT_FALSE(Structure::deleteRows(*cells, {2, 0, 3, 0}, readers));
    EXPECT_EQ(cells->numRows(), 3);
}

TEST_F(TableStructure, KeepsTheTitleMergedOverColumnsInsertedAtItsEdges)
{
    // Two columns left of the first: the title's text moves to the new first column and spans them all.
    const OdDbTablePtr titled = table(3, 3);
    // The widening checked here is for title rows, so the test first makes sure that row 0 has
    // that style.
    ASSERT_EQ(titled->cellStyle(0, -1), "_TITLE");
    titled->mergeCells(0, 0, 0, 2);
    titled->setValue(0, 0, 0, OdValue(OdString("Title")));
    // The range covers two columns, so two are inserted and it moves from columns 0 and 1 to 2 and
    // 3. The title block grows from three columns to five.
    EXPECT_EQ(Structure::insertColumns(*titled, {1, 0, 1, 1}, true, readers), (CLuCellRange{1, 2, 1, 3}));
    EXPECT_THAT(titled->mergedRanges(), ElementsAre(OdCellRange{0, 0, 0, 4}));
    EXPECT_EQ(text(titled, 0, 0), "Title");
    // The text's former cell, now at column 2, is emptied, so the title is not held twice.
    EXPECT_EQ(titled->numContents(0, 2), 0);

    // Blocks A1:B1 and C1:D1, a column right of D: only the block next to it grows.
    const OdDbTablePtr two = table(2, 4);
    two->mergeCells(0, 0, 0, 1);
    two->mergeCells(0, 0, 2, 3);
    // The new column gets index 4, touching only the second block, which grows from columns 2 to 3
    // to columns 2 to 4.
    EXPECT_TRUE(Structure::insertColumns(*two, {1, 3, 1, 3}, false, readers));
    EXPECT_THAT(two->mergedRanges(), testing::UnorderedElementsAre(OdCellRange{0, 0, 0, 1}, OdCellRange{0, 2, 0, 4}));
    // Right of A: the first block grows, the other moves.
    EXPECT_TRUE(Structure::insertColumns(*two, {1, 0, 1, 0}, false, readers));
    EXPECT_THAT(two->mergedRanges(), testing::UnorderedElementsAre(OdCellRange{0, 0, 0, 2}, OdCellRange{0, 3, 0, 5}));

    // A block of a data row is left as the table moves it.
    const OdDbTablePtr data = table(3, 3);
    // The column inserted next lands right at this block's edge, where a title block would have
    // grown.
    data->mergeCells(2, 2, 0, 1);
    EXPECT_TRUE(Structure::insertColumns(*data, {1, 1, 1, 1}, false, readers));
    EXPECT_THAT(data->mergedRanges(), ElementsAre(OdCellRange{2, 0, 2, 1}));
}

// Columns 10, 20 and 60 wide become 30 each, which keeps their total of 90. Rows 5, 8 and 6 high
// all become 8, so none of them shrinks. The fourth row and column lie outside the range and keep
// their sizes.
TEST_F(TableStructure, SizesColumnsToTheirAverageAndRowsToTheHighest)
{
    const OdDbTablePtr cells = table(4, 4);
    const double widths[] = {10, 20, 60, 7};
    const double heights[] = {5, 8, 6, 9};
    for (int index = 0; index < 4; ++index) {
        cells->setColumnWidth(index, widths[index]);
        cells->setRowHeight(index, heights[index]);
    }
    Structure::sizeColumnsEqually(*cells, {0, 0, 2, 2});
    Structure::sizeRowsEqually(*cells, {0, 0, 2, 2});
    for (int index = 0; index < 3; ++index) {
        EXPECT_DOUBLE_EQ(cells->columnWidth(index), 30);
        EXPECT_DOUBLE_EQ(cells->rowHeight(index), 8);
    }
    EXPECT_DOUBLE_EQ(cells->columnWidth(3), 7);
    EXPECT_DOUBLE_EQ(cells->rowHeight(3), 9);
}

// Each cell holds its own row and column as text, so what remains names the first cell of each new
// block. The texts of the other cells in a block are removed.
TEST_F(TableStructure, MergesByRowsColumnsOrAllKeepingTheFirstCellOfEachBlock)
{
    using Style = Structure::MergeStyle;
    const struct {
        Style style;
        std::vector<OdCellRange> blocks;
        std::vector<OdString> kept;
    } cases[] = {
        {Style::kRows, {{1, 0, 1, 1}, {2, 0, 2, 1}, {3, 0, 3, 1}}, {"1,0", "2,0", "3,0"}},
        {Style::kColumns, {{1, 0, 3, 0}, {1, 1, 3, 1}}, {"1,0", "1,1"}},
        {Style::kAll, {{1, 0, 3, 1}}, {"1,0"}},
    };
    for (const auto& [style, blocks, kept] : cases) {
        const OdDbTablePtr cells = table(4, 3);
        for (int row = 0; row < 4; ++row) {
            for (int column = 0; column < 3; ++column)
                cells->setValue(row, column, 0, OdValue(OdString(QStringLiteral("%1,%2").arg(row).arg(column))));
        }
        // This older block lies across the new ones. It has to be dissolved first, or merging by
        // rows could not give rows 2 and 3 a block each.
        cells->mergeCells(2, 3, 0, 1);
        Structure::mergeCells(*cells, {1, 0, 3, 1}, style);
        EXPECT_EQ(cells->mergedRanges(), blocks);
        std::vector<OdString> left;
        for (int row = 1; row < 4; ++row) {
            for (int column = 0; column < 2; ++column) {
                if (cells->numContents(row, column))
                    left.push_back(text(cells, row, column));
            }
        }
        EXPECT_EQ(left, kept);
        // Column 2 is outside the merged range and keeps its text.
        EXPECT_EQ(text(cells, 1, 2), "1,2");
    }
}

// A content lock protects both the content and the format of a cell, while a format lock protects
// the format alone, so the third cell loses its value but keeps its background.
TEST_F(TableStructure, ClearsOnlyUnlockedCellsAndTheirFormatOnlyWhenAsked)
{
    const OdDbTablePtr cells = table(1, 3);
    for (int column = 0; column < 3; ++column) {
        cells->setValue(0, column, 0, OdValue(1.0));
        cells->setBackgroundColor(0, column, OdCmColor::fromIndex(1));
    }
    cells->setCellState(0, 1, OdDb::kCellStateContentLocked);
    cells->setCellState(0, 2, OdDb::kCellStateFormatLocked);
    Structure::deleteContents(*cells, {0, 0, 0, 2}, false);
    EXPECT_EQ(cells->numContents(0, 0), 0);
    EXPECT_EQ(cells->numContents(0, 1), 1);
    EXPECT_EQ(cells->numContents(0, 2), 0);
    EXPECT_FALSE(cells->isBackgroundColorNone(0, 0));

    // The second pass asks for the format too. Only the unlocked cell loses its background, and
    // the content lock itself survives.
    Structure::deleteContents(*cells, {0, 0, 0, 2}, true);
    EXPECT_TRUE(cells->isBackgroundColorNone(0, 0));
    EXPECT_FALSE(cells->isBackgroundColorNone(0, 1));
    EXPECT_FALSE(cells->isBackgroundColorNone(0, 2));
    EXPECT_EQ(cells->cellState(0, 1), OdDb::kCellStateContentLocked);
}

} // namespace
