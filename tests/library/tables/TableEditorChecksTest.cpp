#include "TableFixture.h"
#include "kernel/documents/LuDocument.h"
#include "tables/LuTableEditor.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QUrl>

namespace {

using TableEditorChecks = TableFixture;

/// A merged block: first and last row, first and last column.
struct Block {
    int top, bottom, left, right;
};

TEST_F(TableEditorChecks, TellsHowARangeMayBeMerged)
{
    const struct {
        const char* what;
        std::vector<Block> blocks;
        CLuCellRange range;
        int merge;
        bool unmerge;
    } cases[] = {
        {"four cells", {}, {0, 0, 1, 1}, 3, false},
        {"one block already", {{0, 1, 0, 1}}, {0, 0, 1, 1}, 0, true},
        {"two rows each merged across", {{0, 0, 0, 1}, {1, 1, 0, 1}}, {0, 0, 1, 1}, 2, true},
        {"two columns each merged down", {{0, 1, 0, 0}, {0, 1, 1, 1}}, {0, 0, 1, 1}, 1, true},
        {"a row of three", {}, {2, 0, 2, 2}, 1, false},
        {"a column of three", {}, {0, 2, 2, 2}, 2, false},
        {"a cell in a larger block", {{1, 2, 1, 2}}, {1, 1, 1, 1}, 1, true},
        {"a single cell", {}, {3, 3, 3, 3}, 0, false},
        {"beyond the table", {}, {3, 3, 4, 3}, 0, false},
    };
    for (const auto& check : cases) {
        addTable(4, 4);
        for (const Block& block : check.blocks)
            table(OdDb::kForWrite)->mergeCells(block.top, block.bottom, block.left, block.right);
        EXPECT_EQ(CLuTableEditor::CanMerge(tableId, check.range), check.merge) << check.what;
        EXPECT_EQ(CLuTableEditor::CanUnMerge(tableId, check.range), check.unmerge) << check.what;
    }
}

TEST_F(TableEditorChecks, NeitherMergesNorUnmergesLockedContent)
{
    addTable(3, 3);
    table(OdDb::kForWrite)->mergeCells(0, 0, 0, 1);
    table(OdDb::kForWrite)->setCellState(1, 1, 1);
    EXPECT_EQ(CLuTableEditor::CanMerge(tableId, {0, 0, 1, 1}), 0);
    EXPECT_FALSE(CLuTableEditor::CanUnMerge(tableId, {0, 0, 1, 1}));
    EXPECT_EQ(CLuTableEditor::CanMerge(OdDbObjectId(), {0, 0, 1, 1}), 1) << "no table: the Part's answer";
}

TEST_F(TableEditorChecks, KeepsARowAndAColumnAndTheLinkedCellsWhole)
{
    addTable(4, 4);
    EXPECT_TRUE(CLuTableEditor::CanDeleteRows(tableId, {1, 0, 2, 3}));
    EXPECT_FALSE(CLuTableEditor::CanDeleteRows(tableId, {0, 0, 3, 0})) << "every row";
    EXPECT_FALSE(CLuTableEditor::CanDeleteColumns(tableId, {0, 0, 0, 3})) << "every column";
    EXPECT_TRUE(CLuTableEditor::CanDeleteRows(OdDbObjectId(), {0, 0, 0, 0}));

    // Linked cells: rows 1 to 3 of column 1, their range found from the cells marked by bit 4.
    for (const int row : {1, 2, 3})
        table(OdDb::kForWrite)->setCellState(row, 1, 0x10 | 4);
    EXPECT_FALSE(CLuTableEditor::CanDeleteRows(tableId, {2, 1, 2, 1}));
    EXPECT_FALSE(CLuTableEditor::CanDeleteColumns(tableId, {2, 1, 2, 1}));
    EXPECT_TRUE(CLuTableEditor::CanDeleteColumns(tableId, {2, 2, 2, 2})) << "a cell that is not linked";
    EXPECT_FALSE(CLuTableEditor::CanInsertAbove(tableId, {2, 1, 2, 1})) << "inside the linked cells";
    EXPECT_TRUE(CLuTableEditor::CanInsertAbove(tableId, {1, 1, 1, 1})) << "at their first row";
    EXPECT_TRUE(CLuTableEditor::CanInsertBelow(tableId, {3, 1, 3, 1}));
    EXPECT_TRUE(CLuTableEditor::CanInsertLeft(tableId, {2, 1, 2, 1}));
    EXPECT_TRUE(CLuTableEditor::CanInsertAbove(tableId, {2, 2, 2, 2})) << "a cell that is not linked";
}

TEST_F(TableEditorChecks, SizesRowsAndColumnsEquallyFromTwoOfThem)
{
    EXPECT_TRUE(CLuTableEditor::CanRowSizeEqually({}, {2, -1, 3, -1})) << "only the rows count";
    EXPECT_FALSE(CLuTableEditor::CanRowSizeEqually({}, {2, 0, 2, 4}));
    EXPECT_TRUE(CLuTableEditor::CanColumnSizeEqually({}, {0, 0, 0, 1}));
    EXPECT_FALSE(CLuTableEditor::CanColumnSizeEqually({}, {0, 1, 3, 1}));
}

TEST_F(TableEditorChecks, ASingleCellOrOneBlockTakesAFormula)
{
    addTable(3, 3);
    table(OdDb::kForWrite)->mergeCells(1, 2, 1, 2);
    table(OdDb::kForWrite)->setCellState(0, 0, 1);
    EXPECT_TRUE(CLuTableEditor::CanSetFormula(tableId, {0, 0, 0, 0}, false)) << "the content is not asked about";
    EXPECT_FALSE(CLuTableEditor::CanSetFormula(tableId, {0, 0, 0, 0}, true));
    EXPECT_TRUE(CLuTableEditor::CanSetFormula(tableId, {1, 1, 2, 2}, true));
    EXPECT_FALSE(CLuTableEditor::CanSetFormula(tableId, {0, 1, 0, 2}, false));
    EXPECT_FALSE(CLuTableEditor::CanEditContent(tableId, {0, 0, 0, 0}));
    EXPECT_TRUE(CLuTableEditor::CanEditFormat(tableId, {0, 0, 0, 0}));
    EXPECT_FALSE(CLuTableEditor::CanSetFormula(tableId, CLuCellRange(), false)) << "no cell at all";
}

TEST_F(TableEditorChecks, GivesADataTypeOnlyToCellsFreeOfLocksAndFormulas)
{
    addTable(3, 3);
    table(OdDb::kForWrite)->setTextString(0, 0, 0, "plain");
    table(OdDb::kForWrite)->setFormula(0, 1, 0, "=1+1");
    table(OdDb::kForWrite)->setCellState(1, 0, OdDb::kCellStateContentLocked);
    table(OdDb::kForWrite)->setCellState(1, 1, OdDb::kCellStateFormatLocked);
    const struct {
        const char* what;
        CLuCellRange range;
        bool editable;
    } cases[] = {
        {"a cell with a text", {0, 0, 0, 0}, true},
        {"an empty cell", {2, 2, 2, 2}, true},
        {"a formula", {0, 1, 0, 1}, false},
        {"locked content", {1, 0, 1, 0}, false},
        {"a locked format", {1, 1, 1, 1}, false},
        {"only locks and a formula", {0, 1, 1, 1}, false},
        {"one free cell among them", {0, 0, 1, 1}, true},
        {"no cell", CLuCellRange(), false},
    };
    for (const auto& check : cases)
        EXPECT_EQ(CLuTableEditor::CanEditDatatype(tableId, check.range), check.editable) << check.what;
    EXPECT_FALSE(CLuTableEditor::CanEditDatatype(OdDbObjectId(), {0, 0, 0, 0})) << "no table";
}

TEST_F(TableEditorChecks, PastesItsOwnCopyOrPlainText)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    const auto offer = [&](bool ownFormat, bool urls, const QString& text) {
        auto* data = new QMimeData;
        if (ownFormat)
            data->setData("LU_TABLE_EDITOR", QByteArray(8, '\0'));
        if (urls)
            data->setUrls({QUrl::fromLocalFile("/tmp/copied.dxf")});
        if (!text.isEmpty())
            data->setText(text);
        clipboard->setMimeData(data);
        return CLuTableEditor::CanPaste();
    };
    EXPECT_TRUE(offer(true, true, {}));
    EXPECT_FALSE(offer(true, false, {})) << "the format without its drawing";
    EXPECT_TRUE(offer(false, false, "a\tb"));
    EXPECT_FALSE(offer(false, true, "file")) << "another program's files";
    clipboard->clear();
    EXPECT_FALSE(CLuTableEditor::CanPaste());
}

TEST_F(TableEditorChecks, KnowsWhetherTheEditedCellsHoldAnything)
{
    addTable(3, 3);
    table(OdDb::kForWrite)->setTextString(2, 2, 0, "x");
    table(OdDb::kForWrite)->setFormula(0, 2, 0, "=1+1");
    const OdSmartPtr<CLuTableEditor> editor = CLuTableEditTracker::GetEditor(document, tableId, {0, 0, 1, 1}, false);
    ASSERT_TRUE(editor);
    EXPECT_FALSE(editor->HasContentInTable());
    editor->SetEditCells({1, 1, 2, 2});
    EXPECT_TRUE(editor->HasContentInTable()) << "a text";
    editor->SetEditCells({0, 2, 0, 2});
    EXPECT_TRUE(editor->HasContentInTable()) << "a formula";
}

TEST_F(TableEditorChecks, FindsTheCellsUnderPointsOnTheTableOnly)
{
    addTable(4, 3);
    CLuCellRange range{9, 9, 9, 9};
    EXPECT_FALSE(CLuTableEditor::SelectCellsByRect(document, centreOf(3, 2), centreOf(1, 0), table(), range));
    EXPECT_EQ(range, (CLuCellRange{1, 0, 3, 2}));

    range = {9, 9, 9, 9};
    CLuTableEditor::SelectCellsByRect(document, centreOf(0, 0), {-1, 1, 0}, table(), range);
    EXPECT_EQ(range, (CLuCellRange{9, 9, 9, 9})) << "a point beside the table names no cell";
}

} // namespace
