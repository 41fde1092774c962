/*
 * Runs the editor's structural edits (inserting, deleting, merging, resizing, clearing) on a table
 * in a test drawing and checks what they leave in the database. A test fills the table through the
 * database, clicks into it to get its CLuTableEditor, sets a range and then calls the edits.
 * Results are read back from the table, from a second table whose formula refers to it, from the
 * name of the last undo step and from the editor's own range. Writes through
 * table(OdDb::kForWrite) go past the editor, so the checks after them also show whether it keeps
 * up.
 */
#include "TableFixture.h"
#include "kernel/documents/LuDatabase.h"
#include "sdk/database/tables/OdDbLayerTableRecord.h"
#include "sdk/database/undo/OdDbUndoHistory.h"
#include "support/kernel/DialogAnswers.h"
#include "tables/LuTableEditTracker.h"
#include "tables/LuTableEditor.h"

namespace {

/// The structure edits of the interactive editor of a table in a drawing, as the tool bar and the menus run them.
class TableEditorStructure : public TableFixture {
protected:
    /// Clicks into a cell of the table and makes the range the edited one.
    CLuTableEditor& edit(const CLuCellRange& range)
    {
        // The click has to come first, as the tracker is asked for the document's editor only
        // afterwards. The range set at the end then replaces the clicked cell, so a test may start
        // from several cells at once.
        type(click(centreOf(range.m_topRow, range.m_leftColumn)));
        editor = CLuTableEditTracker::GetEditor(document, {}, {}, false);
        EXPECT_TRUE(editor);
        editor->SetEditCells(range);
        return *editor;
    }
    OdString lastStep() const
    {
        // Asks for one name, that of the latest step, and gives an empty string when there is
        // nothing to undo.
        const OdStringArray names = database()->undoHistory().undoNames(1);
        return names.empty() ? OdString() : names[0];
    }
    OdString formula(int row, int column, OdDbObjectId of = {}) const
    {
        // A null id stands for the edited table. The text comes back without its leading equals
        // sign: "=SUM(A1:A5)" is read as "SUM(A1:A5)".
        return (of ? of : tableId).openAs<OdDbTable>()->getFormula(row, column);
    }
    /// Another table, below the edited one, whose cell A1 reads the edited table's cell.
    OdDbObjectId addReader(const QString& cell)
    {
        const OdDbTablePtr reader = OdDbTable::createObject();
        reader->setDatabaseDefaults(database());
        reader->setSize(1, 1);
        reader->setPosition(OdGePoint3d(0, -100, 0));
        // The formula names the edited table by its handle in decimal, so addTable() must have run
        // before a reader is added.
        const QString handle = QString::number(tableId.getHandle().value());
        EXPECT_TRUE(reader->setFormula(0, 0, 0, "=Table(" + handle + ")." + cell));
        return drawing.add(reader);
    }
    QString inEdited(const QString& cell) const
    {
        // The formula text expected in a reader, in the same form as addReader() writes it but
        // without the equals sign.
        return "Table(" + QString::number(tableId.getHandle().value()) + ")." + cell;
    }
    CLuCellRange range() const
    {
        // Reads the range as the editor holds it, which may differ from the one that was set: an
        // insert moves it, and merged cells widen it.
        CLuCellRange cells;
        editor->GetEditCells(cells);
        return cells;
    }

    OdSmartPtr<CLuTableEditor> editor;
};

// The range covers rows 2 and 3, so two rows go in above row 2. The sum moves from row 7 to row 9
// and its range grows from A1:A5 to A1:A7, but it stays 15, as the new cells are empty. The
// reader's A4 becomes A6, which still holds 4, and the range moves down with its cells to rows 4
// and 5.
TEST_F(TableEditorStructure, InsertingRowsMovesFormulasHereAndElsewhereAndOneUndoTakesItAllBack)
{
    addTable(8, 2);
    {
        // The block lets the pointer go at its end, so the table is no longer held open for
        // writing when the editor comes to change it.
        const OdDbTablePtr cells = table(OdDb::kForWrite);
        for (int row = 0; row < 5; ++row)
            cells->setValue(row, 0, 0, OdValue(double(row + 1)));
        ASSERT_TRUE(cells->setFormula(7, 0, 0, "=SUM(A1:A5)"));
    }
    const OdDbObjectId reader = addReader("A4");
    // Parts the setup from the edit. Without this record the single undo below could take back the
    // filled cells and the reader as well as the inserted rows.
    database()->startUndoRecord("BEFORE");
    edit({2, 1, 3, 1});

    ASSERT_TRUE(editor->InsertRows(true));
    EXPECT_EQ(lastStep(), "INSERT ROWS");
    EXPECT_EQ(table()->numRows(), 10);
    EXPECT_EQ(formula(9, 0), "SUM(A1:A7)");
    double sum = 0;
    EXPECT_TRUE(table()->value(9, 0, 0).get(sum));
    EXPECT_EQ(sum, 15);
    EXPECT_EQ(formula(0, 0, reader), inEdited("A6"));
    EXPECT_EQ(reader.openAs<OdDbTable>()->value(0, 0, 0), OdValue(4.0)) << "worked out again, as files keep it";
    EXPECT_EQ(range(), (CLuCellRange{4, 1, 5, 1}));

    database()->undo();
    EXPECT_EQ(table()->numRows(), 8);
    EXPECT_EQ(formula(7, 0), "SUM(A1:A5)");
    EXPECT_EQ(formula(0, 0, reader), inEdited("A4"));
}

// Rows 0 and 1 go first: the sum moves from row 7 to row 5 and reads A1:A3, and the reader's B3
// becomes B1. B2 lay in row 1, so its formula loses the cell there and keeps the rest as "#ERR*2".
// Deleting column B then moves that formula from column 2 to column 1 and takes away the reader's
// cell too.
TEST_F(TableEditorStructure, DeletingRowsAndColumnsShrinksRangesAndMarksLostCells)
{
    addTable(8, 3);
    {
        const OdDbTablePtr cells = table(OdDb::kForWrite);
        for (int row = 0; row < 5; ++row)
            cells->setValue(row, 0, 0, OdValue(double(row + 1)));
        ASSERT_TRUE(cells->setFormula(7, 0, 0, "=SUM(A1:A5)"));
        ASSERT_TRUE(cells->setFormula(7, 2, 0, "=B2*2"));
        // The sum is 15 from here on, so the 12 expected after the deletion has to come from
        // working the formula out again.
        cells->evaluateFormulas();
    }
    const OdDbObjectId reader = addReader("B3");
    edit({0, 0, 1, 0});
    ASSERT_TRUE(editor->DeleteRows());
    EXPECT_EQ(lastStep(), "DELETE ROWS");
    EXPECT_EQ(formula(5, 0), "SUM(A1:A3)");
    double sum = 0;
    EXPECT_TRUE(table()->value(5, 0, 0).get(sum));
    EXPECT_DOUBLE_EQ(sum, 3 + 4 + 5) << "the sum of the rows that are left";
    EXPECT_EQ(formula(0, 0, reader), inEdited("B1"));

    editor->SetEditCells({0, 1, 0, 1});
    ASSERT_TRUE(editor->DeleteColumns());
    EXPECT_EQ(lastStep(), "DELETE COLUMNS");
    EXPECT_EQ(formula(5, 1), "#ERR*2");
    EXPECT_EQ(formula(0, 0, reader), "#ERR");
    EXPECT_EQ(table()->textString(5, 1), "#ERR");

    // A table keeps a row and a column.
    editor->SetEditCells({0, 0, 5, 0});
    // The range covers all six rows that are left, and the next one both columns. Such a request
    // is refused as a whole; it does not delete all but one.
    EXPECT_FALSE(editor->DeleteRows());
    editor->SetEditCells({0, 0, 0, 1});
    EXPECT_FALSE(editor->DeleteColumns());
    EXPECT_EQ(std::pair(table()->numRows(), table()->numColumns()), std::pair(6, 2));
}

// The new row takes the kind of the edited row above it. Title, header, data, data becomes title,
// title, header, data, data, so the header is found by its kind and not by its being row 1.
TEST_F(TableEditorStructure, ARowInsertedBelowTheTitleIsATitleRowAndTheHeaderStaysAHeader)
{
    addTable(4, 2);
    edit({0, 0, 0, 1});
    ASSERT_TRUE(editor->InsertRows(false));
    std::vector<OdDb::RowType> kinds;
    for (int row = 0; row < table()->numRows(); ++row)
        kinds.push_back(table()->rowType(row));
    EXPECT_THAT(kinds, testing::ElementsAre(OdDb::kTitleRow, OdDb::kTitleRow, OdDb::kHeaderRow, OdDb::kDataRow,
                                            OdDb::kDataRow));

    database()->undo();
    EXPECT_EQ(table()->numRows(), 4);
    EXPECT_EQ(table()->rowType(1), OdDb::kHeaderRow);
}

// Two columns are edited, so two go in before column 0 and the table has five. The title block
// starts at that very column, yet it widens to columns 0 to 4 where it could have moved right, and
// its text stays in the first cell. The edited range does move, from columns 0 and 1 to 2 and 3.
TEST_F(TableEditorStructure, InsertsColumnsLeftOfTheFirstUnderATitleThatThenSpansThemAll)
{
    addTable(3, 3);
    {
        const OdDbTablePtr cells = table(OdDb::kForWrite);
        cells->mergeCells(0, 0, 0, 2);
        cells->setTextString(0, 0, 0, "Parts");
    }
    edit({1, 0, 1, 1});
    ASSERT_TRUE(editor->InsertColumns(true));
    EXPECT_EQ(lastStep(), "INSERT COLUMNS");
    EXPECT_THAT(table()->mergedRanges(), testing::ElementsAre(OdCellRange{0, 0, 0, 4}));
    EXPECT_EQ(table()->textString(0, 0), "Parts");
    EXPECT_EQ(range(), (CLuCellRange{1, 2, 1, 3}));
}

TEST_F(TableEditorStructure, TheHeadersFollowEveryRowAndColumnThatComesGoesOrIsResized)
{
    addTable(3, 2);
    edit({1, 0, 1, 0});
    // columnCells() holds one entry ahead of the first column, hence the one taken off here and
    // the one added in width(). The pair of -1 fits no table, so a missing border fails the
    // comparison too.
    const auto headers = [&] {
        const CLuTableBorder* border = editor->GetTableBorder();
        EXPECT_TRUE(border);
        return border ? std::pair(int(border->rowCells().size()), int(border->columnCells().size()) - 1)
                      : std::pair(-1, -1);
    };
    // Corners 0 and 1 of the outline span a column's width; height() below takes corners 1 and 2
    // for a row.
    const auto width = [&](int column) {
        const CLuTableBorderCell::Outline& rect = editor->GetTableBorder()->columnCells()[column + 1]->rect();
        return rect[0].distanceTo(rect[1]);
    };
    ASSERT_EQ(headers(), std::pair(3, 2));

    ASSERT_TRUE(editor->InsertRows(false));
    EXPECT_EQ(headers(), std::pair(4, 2)) << "a row below";
    ASSERT_TRUE(editor->InsertColumns(true));
    EXPECT_EQ(headers(), std::pair(4, 3)) << "a column left";
    ASSERT_TRUE(editor->DeleteRows());
    EXPECT_EQ(headers(), std::pair(3, 3)) << "the row deleted";
    ASSERT_TRUE(editor->DeleteColumns());
    EXPECT_EQ(headers(), std::pair(3, 2)) << "the column deleted";

    // The width is written past the editor. The headers have to show three to one before the equal
    // sizing is tried, or the check after it would prove nothing.
    table(OdDb::kForWrite)->setColumnWidth(0, 3 * table()->columnWidth(1));
    editor->SetEditCells({1, 0, 1, 1});
    ASSERT_NEAR(width(0), 3 * width(1), 1e-9);
    editor->ColumnSizeEqually();
    EXPECT_NEAR(width(0), width(1), 1e-9) << "columns sized equally";
    EXPECT_NEAR(width(0), table()->columnWidth(0), 1e-9);

    const auto height = [&](int row) {
        const CLuTableBorderCell::Outline& rect = editor->GetTableBorder()->rowCells()[row]->rect();
        return rect[1].distanceTo(rect[2]);
    };
    // The same for rows: row 2 is made three times as high as row 1, and both lie in the range set
    // next.
    table(OdDb::kForWrite)->setRowHeight(2, 3 * table()->rowHeight(1));
    editor->SetEditCells({1, 0, 2, 0});
    ASSERT_NEAR(height(2), 3 * height(1), 1e-9);
    editor->RowSizeEqually();
    EXPECT_NEAR(height(1), height(2), 1e-9) << "rows sized equally";
    EXPECT_NEAR(height(1), table()->rowHeight(1), 1e-9);
}

TEST_F(TableEditorStructure, ATableOnALockedLayerIsLeftAloneWithoutAStep)
{
    addTable(3, 3);
    const OdDbObjectId layer = drawing.addLayer("Locked");
    table(OdDb::kForWrite)->setLayer(layer);
    // Click, layer change and undo record all come before the lock, so the refusals below are due
    // to the lock alone.
    edit({1, 1, 1, 1});
    database()->startUndoRecord("BEFORE");
    layer.openAs<OdDbLayerTableRecord>(OdDb::kForWrite)->setIsLocked(true);
    EXPECT_FALSE(editor->InsertRows(true));
    EXPECT_FALSE(editor->InsertColumns(false));
    EXPECT_FALSE(editor->DeleteRows());
    EXPECT_FALSE(editor->MergeCells(CLuTableEditor::kMergeAll));
    // For these two no result is checked. That they did nothing shows in the table's size and in
    // the last step, which is still "BEFORE".
    editor->ColumnSizeEqually();
    editor->DeleteAllContents(false);
    EXPECT_EQ(std::pair(table()->numRows(), table()->numColumns()), std::pair(3, 3));
    EXPECT_EQ(lastStep(), "BEFORE");
}

TEST_F(TableEditorStructure, AnErasedTableIsNoLongerChanged)
{
    addTable(3, 3);
    edit({1, 1, 1, 1});
    // The editor outlives the table here. Its edits have to notice the erased table and refuse,
    // though the range they hold was valid.
    table(OdDb::kForWrite)->erase();
    EXPECT_FALSE(editor->InsertRows(true));
    EXPECT_FALSE(editor->DeleteColumns());
    EXPECT_FALSE(editor->UnmergeCells(false));
}

// A row inserted above row 0 would turn the reader's A3 into A4, but the reader lies on a locked
// layer and cannot be written. The insert is then taken back in the edited table as well, as a
// formula left at A3 would read the wrong cell.
TEST_F(TableEditorStructure, TakesBackTheWholeEditWhenAReadingTableCannotFollow)
{
    addTable(4, 2);
    const OdDbObjectId reader = addReader("A3");
    const OdDbObjectId layer = drawing.addLayer("Locked");
    reader.openAs<OdDbTable>(OdDb::kForWrite)->setLayer(layer);
    layer.openAs<OdDbLayerTableRecord>(OdDb::kForWrite)->setIsLocked(true);
    edit({0, 0, 0, 0});

    // Has to exist before the edit, as it catches the message that the refused insert shows.
    DialogAnswers answers;
    EXPECT_FALSE(editor->InsertRows(true));
    ASSERT_EQ(answers.messages().size(), 1);
    EXPECT_TRUE(answers.messages()[0].startsWith("The table was left as it was"));
    EXPECT_EQ(table()->numRows(), 4);
    EXPECT_EQ(formula(0, 0, reader), inEdited("A3"));
    // Had the insert been kept, the range would have moved down to row 1.
    EXPECT_EQ(range(), (CLuCellRange{0, 0, 0, 0}));
}

TEST_F(TableEditorStructure, MergesAfterAskingWhenACellHoldsSomethingAndSizesCells)
{
    addTable(3, 3);
    // The text lies in the block's last column and not in its first cell (1, 0), so merging would
    // lose it. That is what brings up the question.
    table(OdDb::kForWrite)->setTextString(1, 1, 0, "kept");
    edit({1, 0, 2, 1});
    {
        DialogAnswers answers;
        answers.press(QMessageBox::No);
        EXPECT_FALSE(editor->MergeCells(CLuTableEditor::kMergeAll));
        EXPECT_TRUE(table()->mergedRanges().empty());
        ASSERT_EQ(answers.messages().size(), 1);
        EXPECT_EQ(answers.messages()[0],
                  "Only the content of first cell will be retained when cells are merged.\nDo you want to continue?");
    }
    {
        DialogAnswers answers;
        answers.press(QMessageBox::Yes);
        // Merges across each row on its own: rows 1 and 2 give two blocks of two cells, where
        // kMergeAll would give one block of four.
        EXPECT_TRUE(editor->MergeCells(CLuTableEditor::kMergeHorizontal));
    }
    EXPECT_EQ(lastStep(), "MERGE CELLS");
    EXPECT_EQ(table()->mergedRanges(), (std::vector<OdCellRange>{{1, 0, 1, 1}, {2, 0, 2, 1}}));
    EXPECT_EQ(table()->numContents(1, 1), 0);

    ASSERT_TRUE(editor->UnmergeCells(false));
    EXPECT_EQ(lastStep(), "UNMERGE CELLS");
    EXPECT_TRUE(table()->mergedRanges().empty());
    // Empty cells merge without a question; a single cell does not merge, and the user is told why.
    {
        DialogAnswers answers;
        editor->SetEditCells({0, 1, 0, 2});
        EXPECT_TRUE(editor->MergeCells(CLuTableEditor::kMergeAll));
        EXPECT_TRUE(answers.messages().empty());
        editor->SetEditCells({2, 2, 2, 2});
        EXPECT_FALSE(editor->MergeCells(CLuTableEditor::kMergeAll));
        EXPECT_THAT(answers.messages(), testing::ElementsAre("Select two or more cells to merge."));
    }
    // A range that a change from elsewhere left reaching past the table is not unmerged.
    editor->SetEditCells({0, 1, 5, 5});
    EXPECT_FALSE(editor->UnmergeCells(false));
    EXPECT_EQ(table()->mergedRanges(), (std::vector<OdCellRange>{{0, 1, 0, 2}}));

    {
        const OdDbTablePtr cells = table(OdDb::kForWrite);
        // The numbers are first row, last row, first column, last column, so this is the whole
        // table. CLuCellRange takes them in another order: top row, left column, bottom row, right
        // column.
        cells->unmergeCells(0, 2, 0, 2);
        // The widths add up to 90, which is shared out as 30 for each of the three columns.
        const double widths[] = {10, 20, 60};
        for (int column = 0; column < 3; ++column)
            cells->setColumnWidth(column, widths[column]);
    }
    editor->SetEditCells({1, 0, 1, 2});
    editor->ColumnSizeEqually();
    EXPECT_EQ(lastStep(), "RESIZE COLUMNS");
    for (int column = 0; column < 3; ++column)
        EXPECT_DOUBLE_EQ(table()->columnWidth(column), 30);
    // The range is a single row, which has nothing to be evened out with, but the call still makes
    // a step of its own.
    editor->RowSizeEqually();
    EXPECT_EQ(lastStep(), "RESIZE ROWS");
}

// "All" of the merge menu is always offered: where the cells cannot be merged, it says why, and nothing changes.
TEST_F(TableEditorStructure, AMergeThatCannotBeSaysWhyAndChangesNothing)
{
    addTable(3, 3);
    // Prepares two of the refusals: row 0 is one block already, and the locked cell (2, 2) is the
    // last cell of the third range. The first range needs no setup, as it is a single cell.
    table(OdDb::kForWrite)->mergeCells(0, 0, 0, 2);
    table(OdDb::kForWrite)->setCellState(2, 2, OdDb::kCellStateContentLocked);
    struct Case {
        CLuCellRange cells;
        const char* message;
    };
    const Case cases[] = {
        {{1, 1, 1, 1}, "Select two or more cells to merge."},
        {{0, 0, 0, 2}, "The selected cells are merged already."},
        {{1, 1, 2, 2}, "Locked cells cannot be merged."},
    };
    edit({1, 0, 1, 0});
    for (const Case& refused : cases) {
        SCOPED_TRACE(refused.message);
        // A new one for each case, so that its list holds the message of this case and nothing
        // from the one before.
        DialogAnswers answers;
        editor->SetEditCells(refused.cells);
        EXPECT_FALSE(editor->MergeCells(CLuTableEditor::kMergeAll));
        EXPECT_THAT(answers.messages(), testing::ElementsAre(refused.message));
        EXPECT_EQ(table()->mergedRanges(), (std::vector<OdCellRange>{{0, 0, 0, 2}}));
    }
}

TEST_F(TableEditorStructure, ClearsTheEditedCellsButThoseWhoseContentIsLocked)
{
    addTable(2, 2);
    {
        const OdDbTablePtr cells = table(OdDb::kForWrite);
        cells->setTextString(0, 0, 0, "a");
        cells->setTextString(0, 1, 0, "b");
        cells->setCellState(0, 1, OdDb::kCellStateContentLocked);
        cells->setBackgroundColor(0, 0, OdCmColor::fromIndex(1));
    }
    edit({0, 0, 0, 1});
    // Without the flag the contents go and the format stays, so the background is still there.
    // With it, below, the background goes too, although the cell is empty by then. The locked cell
    // is passed over without stopping the rest.
    editor->DeleteAllContents(false);
    EXPECT_EQ(lastStep(), "DELETE CONTENTS");
    EXPECT_EQ(table()->numContents(0, 0), 0);
    EXPECT_EQ(table()->textString(0, 1), "b");
    EXPECT_FALSE(table()->isBackgroundColorNone(0, 0));
    editor->DeleteAllContents(true);
    EXPECT_TRUE(table()->isBackgroundColorNone(0, 0));
}

} // namespace
