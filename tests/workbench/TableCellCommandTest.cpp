/*
 * Checks the _EDITTABLECELL command on a 4 x 3 table while its cells are being edited: data types,
 * locks, formulas and the cases it refuses. edit() puts the table into editing and sets the cell
 * range, type() runs the command on that range, and the small readers fetch the result from the
 * table. The range has to be set first, since the command reports an error when no table is being
 * edited.
 */
#include "library/tables/TableFixture.h"
#include "sdk/database/tables/OdDbLayerTableRecord.h"
#include "tables/LuTableUtils.h"

using namespace testing;

namespace {

/// The user edits a table of 4 x 3 in the workbench, as the editor's menus and tool bar have the host do.
class TableCellCommand : public TableFixture {
protected:
    TableCellCommand() { addTable(4, 3); }

    /// A click into the first cell, and the editor then given the cells, as a drag chooses them.
    void edit(CLuCellRange range)
    {
        // The click starts the editing in the top left cell; the editor exists only after that and
        // can then be given the whole range.
        type(click(centreOf(range.m_topRow, range.m_leftColumn)));
        if (const OdSmartPtr<CLuTableEditor> editor = CLuTableEditTracker::GetEditor(document, {}, {}, false))
            editor->SetEditCells(range);
        // A fatal assertion leaves only this helper, so the test itself goes on after a failure
        // here.
        ASSERT_EQ(editedCells(), range);
    }

    /// The middle of a cell, typed.
    QString at(int row, int column) const
    {
        const TestPoint point = centreOf(row, column);
        return QString("%1,%2").arg(point.x).arg(point.y);
    }

    int state(int row, int column) const
    {
        // Other state bits are masked out, so the tests can compare with the two lock flags
        // exactly.
        return table()->cellState(row, column) & (OdDb::kCellStateContentLocked | OdDb::kCellStateFormatLocked);
    }
    double number(int row, int column) const
    {
        double value = 0;
        // On a failed read the failure is recorded and 0 is returned.
        EXPECT_TRUE(table()->value(row, column).get(value)) << row << "," << column;
        return value;
    }
    CLuTableUtils::CellDataType dataType(int row, int column) const
    {
        OdValue::DataType data{};
        OdValue::UnitType unit{};
        table()->dataType(row, column, data, unit);
        return CLuTableUtils::getCellDataTypeFrom(data, unit);
    }
};

TEST_F(TableCellCommand, GivesTheEditedCellsADataTypeAndStaysInTheTable)
{
    edit({1, 0, 2, 1});
    type("_EDITTABLECELL", "_D", "_C", "_X", "_X");
    for (const auto& [row, column] : {std::pair(1, 0), std::pair(1, 1), std::pair(2, 0), std::pair(2, 1)})
        EXPECT_EQ(dataType(row, column), CLuTableUtils::kCurrency) << row << "," << column;
    // Row 0 lies outside the range, so the type must not have spread to it.
    EXPECT_NE(dataType(0, 0), CLuTableUtils::kCurrency);
    EXPECT_EQ(editedCells(), (CLuCellRange{1, 0, 2, 1}));
}

TEST_F(TableCellCommand, LocksAndUnlocksTheEditedCells)
{
    edit({0, 0, 0, 1});
    type("_EDITTABLECELL", "_N", "_L");
    EXPECT_EQ(state(0, 0), OdDb::kCellStateContentLocked | OdDb::kCellStateFormatLocked);
    EXPECT_EQ(state(0, 1), OdDb::kCellStateContentLocked | OdDb::kCellStateFormatLocked);
    type("_EDITTABLECELL", "_O", "_L");
    // Each choice replaces the locks instead of adding to them: both flags, then format only, then
    // content only, then none.
    EXPECT_EQ(state(0, 0), OdDb::kCellStateFormatLocked);
    type("_EDITTABLECELL", "_C", "_L");
    EXPECT_EQ(state(0, 1), OdDb::kCellStateContentLocked);
    type("_EDITTABLECELL", "_C", "_U");
    EXPECT_EQ(state(0, 0), 0);
    EXPECT_EQ(state(1, 1), 0);
}

TEST_F(TableCellCommand, WritesTheSumOfPickedCellsIntoTheFirstEditedCell)
{
    {
        // The block ends the write access before the click and the command work on the table.
        const OdDbTablePtr cells = table(OdDb::kForWrite);
        cells->setValue(0, 0, 0, OdValue(2.0));
        cells->setValue(1, 0, 0, OdValue(3.0));
    }
    edit({3, 2, 3, 2});
    // Rows count from 1 and columns from A in a formula, so cells (0, 0) and (1, 0) become A1:A2
    // and the sum is 2 + 3 = 5.
    type("_EDITTABLECELL", "_F", "_S", at(0, 0), at(1, 0));
    EXPECT_EQ(table()->getFormula(3, 2), "Sum(A1:A2)");
    EXPECT_DOUBLE_EQ(number(3, 2), 5.0);

    type("_EDITTABLECELL", "_F", "_CELL", at(1, 0));
    // The new formula replaces the sum; the next one does the same and gives 2 * 3 = 6.
    EXPECT_EQ(table()->getFormula(3, 2), "A2");
    type("_EDITTABLECELL", "_F", "_E", "A1*A2");
    EXPECT_DOUBLE_EQ(number(3, 2), 6.0);
}

TEST_F(TableCellCommand, RefusesALockedCellAndALockedLayer)
{
    table(OdDb::kForWrite)->setCellState(2, 2, OdDb::kCellStateContentLocked);
    edit({2, 2, 2, 2});
    type("_EDITTABLECELL", "_F", "_E", "1+1");
    EXPECT_FALSE(table()->hasFormula(2, 2));
    EXPECT_THAT(history(), HasSubstr("Cannot edit a data locked cell."));

    // The layer is locked only once the editing has begun, so the command itself has to notice it.
    // The cell keeping its content lock shows that the unlocking was refused.
    table(OdDb::kForWrite)->layerId().openAs<OdDbLayerTableRecord>(OdDb::kForWrite)->setIsLocked(true);
    type("_EDITTABLECELL", "_C", "_U");
    EXPECT_EQ(state(2, 2), OdDb::kCellStateContentLocked);
    EXPECT_THAT(history(), HasSubstr("locked layer"));
}

TEST_F(TableCellCommand, SaysSoWithoutATableBeingEdited)
{
    // The constructor has added a table, but without edit() it is not being edited.
    type("_EDITTABLECELL", "_C", "_L");
    EXPECT_THAT(history(), HasSubstr("No table is being edited."));
}

} // namespace
