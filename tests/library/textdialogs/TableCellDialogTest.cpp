/*
 * Opens the cell text dialog on a table in a test drawing, drives it with key presses, button
 * clicks or direct calls, and reads the table back to see what was stored. The fixture makes the
 * table and its style; open() loads one cell into a note and builds the dialog on that note. When
 * a key moves on to another cell, the dialog stores the text, changes its current row and column
 * and loads the new cell into the same note. Checks therefore look at the table, the note and the
 * dialog's position together.
 */
#include "controls/colour/LuQtColorComboBox.h"
#include "controls/styles/LuQtNamedStyleCombobox.h"
#include "kernel/core/LuResult.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/services/LuApplicationFrame.h"
#include "kernel/services/LuSystemServices.h"
#include "notes/LuNoteCellText.h"
#include "notes/LuNoteContents.h"
#include "notes/dialogs/LuMTextParser.h"
#include "sdk/database/fields/OdDbField.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/database/objects/OdDbTableStyle.h"
#include "sdk/database/tables/OdDbLayerTableRecord.h"
#include "sdk/database/tables/OdDbSymbolTable.h"
#include "sdk/database/tables/OdDbTextStyleTableRecord.h"
#include "sdk/database/variables/OdVar.h"
#include "support/kernel/DialogAnswers.h"
#include "support/kernel/DocumentTest.h"
#include "support/kernel/WindowFrame.h"
#include "textdialogs/notes/LuDlgMTextForTables.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

#include <gmock/gmock.h>

#include <functional>

namespace {

/// The dialog with the current cell and row count in view.
class CellDialog : public CLuDlgMTextForTables {
public:
    using CLuDlgMTextForTables::CLuDlgMTextForTables;
    std::pair<int, int> cell() const { return {m_nRow, m_nCol}; }
    // The dialog keeps a row count of its own, which has to follow the table when a row is
    // appended.
    int rows() const { return m_nRowCount; }
};

/// A table of rows x columns in a style of its own, columns 10 wide and rows 2 high, with the text "r,c" in each
/// cell, and the dialog opened on one of its cells.
class TableCellDialog : public DocumentTest {
protected:
    TableCellDialog()
    {
        // The style must be in the drawing's dictionary before tables can refer to it, since they
        // take its id and not the pointer.
        style = OdDbTableStyle::createObject();
        style->setDatabaseDefaults(database());
        styleId = database()
                      ->getDictionaryId("ACAD_TABLESTYLE", true)
                      .openAs<OdDbDictionary>(OdDb::kForWrite)
                      ->setAt("Cells", style);
    }
    ~TableCellDialog() override
    {
        // Members are destroyed after this body, so without the reset the dialog would outlive the
        // parser instance. Dropping that shared instance keeps its state from reaching the next
        // test.
        dialog.reset();
        CLuMTextParser::destroyInstance();
    }

    OdDbTablePtr addTable(int rows, int columns, bool styled = true)
    {
        const OdDbTablePtr made = OdDbTable::createObject();
        made->setDatabaseDefaults(database());
        // A null id leaves the table without a style, for the test of the plain look.
        made->setTableStyle(styled ? styleId : OdDbObjectId());
        // The size comes first, because the widths, heights and texts below need their rows and
        // columns to exist.
        made->setSize(rows, columns);
        for (int column = 0; column < columns; ++column)
            made->setColumnWidth(column, 10);
        for (int row = 0; row < rows; ++row) {
            made->setRowHeight(row, 2);
            for (int column = 0; column < columns; ++column)
                made->setTextString(row, column, 0, QString("%1,%2").arg(row).arg(column));
        }
        // The helpers reach the table through this id, so after a second addTable() they work on
        // the newer table.
        tableId = drawing.add(made);
        return made;
    }
    OdDbTablePtr table() const { return tableId.openAs<OdDbTable>(); }

    /// As the note dialog command opens it, with the table's rows and the way they run.
    CellDialog& open(int row, int column)
    {
        // The old dialog goes before the note it works on is replaced.
        dialog.reset();
        note = OdDbMText::createObject();
        note->setDatabaseDefaults(database());
        // The note must hold the cell's text before the dialog is built on it.
        CLuDlgMTextForTables::initCellText(tableId, row, column, note);
        const OdDbTablePtr cells = table();
        dialog = std::make_unique<CellDialog>(document, io(), note, tableId, styleId, row, column,
                                              LuTableCellText::rowCountAndFlow(*cells, cells->numRows()),
                                              cells->numColumns(), OdCmColor(), nullptr);
        // The reference is good until the next open(), which destroys this dialog.
        return *dialog;
    }

    QTextEdit& edit() const { return *dialog->findChild<QTextEdit*>("textEdit"); }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) const { QTest::keyClick(&edit(), key, modifiers); }
    void typeText(const QString& text) const { QTest::keyClicks(&edit(), text); }
    void caretAt(int position) const
    {
        // This cursor is separate from the one on screen; the caret moves when the cursor is
        // handed back to the text box.
        QTextCursor cursor(edit().document());
        cursor.setPosition(position);
        edit().setTextCursor(cursor);
    }
    // characterCount() includes the closing paragraph mark: for "0,0" it is 4, and the caret goes
    // to 3, behind the last character.
    void caretAtEnd() const { caretAt(edit().document()->characterCount() - 1); }
    // The raw text of the cell, with its codes and braces, so it also tells whether a cell was
    // written again.
    QString cellText(int row, int column) const { return table()->textString(row, column); }
    /// The text as the cell shows it: a note written back is in braces.
    QString shownText(int row, int column) const { return withoutGroupBraces(cellText(row, column)); }

    OdDbTableStylePtr style;
    OdDbObjectId styleId;
    OdDbObjectId tableId;
    OdDbMTextPtr note;
    std::unique_ptr<CellDialog> dialog;
};

TEST_F(TableCellDialog, LoadsACellsValueFormulaWidthAndHeightIntoTheNote)
{
    const OdDbTablePtr cells = addTable(3, 4);
    cells->upgradeOpen();
    cells->setColumnWidth(1, 20);
    cells->setColumnWidth(2, 30);
    // Row 1 becomes one cell over columns 0 to 2, which are 10 + 20 + 30 = 60 wide together.
    cells->mergeCells(1, 1, 0, 2);
    cells->setMargin(1, 0, OdDb::kCellMarginLeft, 0.5);
    // An empty group and "{==}" both load as no text, while the escaped braces in the next cell
    // are characters to show and must be kept.
    cells->setTextString(0, 0, 0, "{}");
    cells->setTextString(0, 1, 0, "\\{x\\}");
    cells->setTextString(0, 2, 0, "{==}");
    cells->setTextString(0, 3, 0, "=A2+1");
    cells->setTextHeight(2, 0, 0, 0.7);
    cells->downgradeOpen();

    const auto loaded = [&](int row, int column) {
        const OdDbMTextPtr mtext = OdDbMText::createObject();
        // The loader is static, so the note can be checked without a dialog.
        CLuDlgMTextForTables::initCellText(tableId, row, column, mtext);
        return mtext;
    };
    EXPECT_EQ(loaded(0, 0)->contents(), "");
    EXPECT_EQ(loaded(0, 1)->contents(), "\\{x\\}");
    EXPECT_EQ(loaded(0, 2)->contents(), "");
    // A lone one begins a formula that the user typed onto the chosen cell.
    cells->upgradeOpen();
    cells->setTextString(0, 2, 0, "=");
    cells->downgradeOpen();
    EXPECT_EQ(loaded(0, 2)->contents(), "=");
    EXPECT_EQ(loaded(0, 3)->contents(), "=A2+1");
    // The block's 60 less 1.0, which is twice the left margin of 0.5.
    EXPECT_DOUBLE_EQ(loaded(1, 0)->width(), 59.0);
    EXPECT_DOUBLE_EQ(loaded(2, 0)->textHeight(), 0.7);
    // Cell alignment and note attachment are separate enumerations with matching numbers, hence
    // the cast.
    EXPECT_EQ(loaded(2, 0)->attachment(), static_cast<OdDbMText::AttachmentPoint>(table()->alignment(2, 0)));
    EXPECT_EQ(loaded(2, 0)->layerId(), table()->layerId());
}

TEST_F(TableCellDialog, ShowsTheTextStyleOfEachCellItLoads)
{
    const OdDbTextStyleTableRecordPtr wide = OdDbTextStyleTableRecord::createObject();
    wide->setName("Wide");
    const OdDbObjectId wideId = database()->getTextStyleTableId().openAs<OdDbSymbolTable>(OdDb::kForWrite)->add(wide);
    addTable(2, 2)->setTextStyle(0, 1, wideId);
    CellDialog& cells = open(0, 0);
    auto* styles = cells.findChild<CLuQtTextStyleCombobox*>("textStylecomboBox");
    ASSERT_TRUE(styles);
    // The first cell must show another style, or the check after Tab would prove nothing.
    EXPECT_NE(styles->getTextStyleTableRecord()->objectId(), wideId);
    press(Qt::Key_Tab);
    ASSERT_TRUE(styles->getTextStyleTableRecord());
    EXPECT_EQ(styles->getTextStyleTableRecord()->objectId(), wideId);
    // The dialog loads the next cell into the note it was given, so the note changes along with
    // the box.
    EXPECT_EQ(note->textStyle(), wideId);
}

// A cell without a text style of its own, nor one of its row, takes the data rows' one; where the style names none,
// the first row takes the title's and the second the header's; with none at all the note keeps its own.
TEST_F(TableCellDialog, LoadsACellWithoutATextStyleInTheStyleOfItsRow)
{
    const auto named = [&](const char* name) {
        const OdDbTextStyleTableRecordPtr record = OdDbTextStyleTableRecord::createObject();
        record->setName(name);
        return database()->getTextStyleTableId().openAs<OdDbSymbolTable>(OdDb::kForWrite)->add(record);
    };
    const OdDbObjectId title = named("Title");
    const OdDbObjectId header = named("Header");
    const OdDbObjectId own = named("Own");
    const auto rowStyle = [&](OdDb::RowType row, OdDbObjectId textStyle) {
        // Works on a copy and puts it back, so the other settings of that row type stay as they
        // were.
        OdDbTableStyle::CellStyle cell = style->cellStyle(row);
        cell.textStyle = textStyle;
        style->setCellStyle(row, cell);
    };
    style->upgradeOpen();
    // With a text style here, the data rows' one would be taken and the title and header would not
    // be reached.
    rowStyle(OdDb::kDataRow, {});
    rowStyle(OdDb::kTitleRow, title);
    rowStyle(OdDb::kHeaderRow, header);
    style->downgradeOpen();
    // Every row a data row, so that the title's and the header's styles come only from the rule.
    const OdDbTablePtr cells = addTable(3, 1);
    cells->upgradeOpen();
    // Column -1 stands for the whole row.
    for (int row = 0; row < 3; ++row)
        cells->setCellStyle(row, -1, OdDbTableStyle::cellStyleName(OdDb::kDataRow));
    cells->downgradeOpen();
    const auto loaded = [&](int row) {
        const OdDbMTextPtr mtext = OdDbMText::createObject();
        // Set before loading, so getting it back for row 2 shows that the loader left the note's
        // style alone.
        mtext->setTextStyle(own);
        CLuDlgMTextForTables::initCellText(tableId, row, 0, mtext);
        return mtext->textStyle();
    };
    ASSERT_FALSE(table()->textStyle(0, 0).isValid()) << "the cells have no text style of their own";
    EXPECT_EQ(loaded(0), title);
    EXPECT_EQ(loaded(1), header);
    EXPECT_EQ(loaded(2), own);
}

TEST_F(TableCellDialog, TabInTheLastCellAppendsARowAsHighAsTheLast)
{
    // Differs from the height of 2 that addTable() gives, so a new row of 3.5 can only have copied
    // the last one.
    addTable(3, 2)->setRowHeight(2, 3.5);
    CellDialog& cells = open(2, 1);
    caretAtEnd();
    typeText("!");
    press(Qt::Key_Tab);
    EXPECT_EQ(shownText(2, 1), "2,1!");
    EXPECT_EQ(table()->numRows(), 4);
    EXPECT_DOUBLE_EQ(table()->rowHeight(3), 3.5);
    EXPECT_EQ(cells.cell(), std::pair(3, 0));
    EXPECT_EQ(cells.rows(), 4);
    EXPECT_EQ(edit().toPlainText(), "");
}

TEST_F(TableCellDialog, MovesBetweenCellsByTheirKeysAndSkipsMergedBlocks)
{
    struct Case {
        const char* name;
        std::pair<int, int> from;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::pair<int, int> to;
    };
    // A target inside the block turns into the block's first cell: Left from (2, 2) reaches (2, 1)
    // and so (1, 0). Leaving the block goes on from its last row: Tab leads to (2, 2), not (1, 2),
    // and Down leads to (3, 0).
    const Case cases[] = {
        {"Tab to the next column", {0, 0}, Qt::Key_Tab, {}, {0, 1}},
        {"Tab at a row's end", {0, 3}, Qt::Key_Tab, {}, {1, 0}},
        {"Tab out of a merged block", {1, 0}, Qt::Key_Tab, {}, {2, 2}},
        {"Shift+Tab at a row's start", {2, 0}, Qt::Key_Backtab, Qt::ShiftModifier, {1, 3}},
        {"Left into a merged block", {2, 2}, Qt::Key_Left, {}, {1, 0}},
        {"Left at a row's start", {3, 0}, Qt::Key_Left, {}, {2, 3}},
        {"Return down a column", {0, 1}, Qt::Key_Return, {}, {1, 0}},
        {"Up into a merged block", {3, 1}, Qt::Key_Up, {}, {1, 0}},
        {"Down out of a merged block", {1, 0}, Qt::Key_Down, {}, {3, 0}},
        {"Right at the end of the text", {0, 0}, Qt::Key_Right, {}, {0, 1}},
    };
    const OdDbTablePtr cells = addTable(4, 4);
    cells->upgradeOpen();
    // The block covers rows 1 and 2 and columns 0 and 1, and goes by its top left cell, (1, 0).
    cells->mergeCells(1, 2, 0, 1);
    cells->downgradeOpen();
    for (const Case& row : cases) {
        CellDialog& shown = open(row.from.first, row.from.second);
        // Left leaves a cell from the start of its text and Right from the end; elsewhere they
        // just move the caret.
        if (row.key == Qt::Key_Left)
            caretAt(0);
        else
            caretAtEnd();
        press(row.key, row.modifiers);
        EXPECT_EQ(shown.cell(), row.to) << row.name;
        // Nothing is typed here, so the cells keep their plain "r,c"; the note may hold the same
        // text in braces, which are dropped before comparing.
        EXPECT_EQ(QString(note->contents()).remove('{').remove('}'), cellText(row.to.first, row.to.second)) << row.name;
    }
}

// Whichever key leaves a cell, what was typed into it is in the cell.
TEST_F(TableCellDialog, EachKeyThatLeavesACellStoresWhatWasTypedThere)
{
    addTable(3, 3);
    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Return, Qt::Key_Up, Qt::Key_Down, Qt::Key_Right, Qt::Key_Left}) {
        CellDialog& shown = open(1, 1);
        caretAtEnd();
        typeText("x");
        // The caret stands behind the typed letter, where Left would stay in the text.
        if (key == Qt::Key_Left)
            caretAt(0);
        press(key);
        EXPECT_NE(shown.cell(), std::pair(1, 1)) << std::hex << key;
        EXPECT_EQ(shownText(1, 1), "1,1x") << std::hex << key;
        // The same table serves the whole loop, so the cell gets its first text back for the next
        // key.
        tableId.openAs<OdDbTable>(OdDb::kForWrite)->setTextString(1, 1, 0, "1,1");
    }
}

// A block that reaches the last row has no row below it: Down there keeps the block and what the note holds.
TEST_F(TableCellDialog, DownInABlockThatReachesTheLastRowStaysInIt)
{
    const OdDbTablePtr cells = addTable(3, 2);
    cells->upgradeOpen();
    // Rows 1 and 2 of a table of three; the row below the block would be 3, which does not exist.
    cells->mergeCells(1, 2, 0, 0);
    cells->downgradeOpen();
    CellDialog& shown = open(1, 0);
    caretAtEnd();
    press(Qt::Key_Down);
    EXPECT_EQ(shown.cell(), std::pair(1, 0));
    // The flag is for leaving the table at its end, as Return does in the last row; a Down that
    // goes nowhere must not set it.
    EXPECT_FALSE(shown.m_bPastLastRow);
    EXPECT_EQ(shownText(1, 0), "1,0");
}

TEST_F(TableCellDialog, KeysAtTheTablesEdgesMoveTheCaretOrEndTheDialog)
{
    addTable(3, 2);
    CellDialog& first = open(0, 0);
    caretAt(0);
    press(Qt::Key_Left);
    EXPECT_EQ(first.cell(), std::pair(0, 0));
    press(Qt::Key_Up);
    EXPECT_EQ(first.cell(), std::pair(0, 0));
    // Lands in front of "0,0", since neither key before it moved the caret.
    typeText("a");
    // There is no cell before the first, so Shift+Tab stores the text and ends the dialog as
    // accepted.
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(first.result(), QDialog::Accepted);
    EXPECT_EQ(shownText(0, 0), "a0,0");

    CellDialog& last = open(2, 1);
    caretAtEnd();
    typeText("b");
    press(Qt::Key_Right);
    EXPECT_EQ(last.cell(), std::pair(2, 1));
    // Right in the last cell is the caret's own: nothing is stored, the caret stays where it was.
    EXPECT_EQ(shownText(2, 1), "2,1");
    // "2,1b" has four characters, so 4 is still the end of the text.
    EXPECT_EQ(edit().textCursor().position(), 4);
    press(Qt::Key_Down);
    EXPECT_EQ(last.cell(), std::pair(2, 1));
    // Unlike Down, Return in the last row ends the dialog, and the flag tells that it went past
    // the table.
    press(Qt::Key_Return);
    EXPECT_EQ(last.result(), QDialog::Accepted);
    EXPECT_TRUE(last.m_bPastLastRow);

    // Right leaves only a text of one paragraph.
    CellDialog& twoLines = open(1, 0);
    caretAtEnd();
    press(Qt::Key_Return, Qt::NoModifier);
    EXPECT_EQ(twoLines.cell(), std::pair(2, 0));
    note->upgradeOpen();
    CellDialog& paragraphs = open(1, 0);
    edit().setPlainText("one\ntwo");
    caretAtEnd();
    press(Qt::Key_Right);
    EXPECT_EQ(paragraphs.cell(), std::pair(1, 0));
    // Position 4 is the start of "two", behind three letters and the paragraph break. Left leaves
    // the cell from there, to the last cell of the row above.
    caretAt(4);
    press(Qt::Key_Left);
    EXPECT_EQ(paragraphs.cell(), std::pair(0, 1));
}

TEST_F(TableCellDialog, SwapsUpAndDownInATableWhoseRowsRunUpwards)
{
    // By the style, and by the table itself in a style whose rows run down.
    const std::function<void(OdDbTable&)> upwardsBy[] = {
        [&](OdDbTable&) { style->setFlowDirection(OdDb::kBtoT); },
        [](OdDbTable& made) { made.setFlowDirection(OdDb::kBtoT); },
    };
    for (const auto& makeUpwards : upwardsBy) {
        // Set back on each pass, so that the style turned by the first way does not decide the
        // second.
        style->setFlowDirection(OdDb::kTtoB);
        makeUpwards(*addTable(3, 2));
        CellDialog& upwards = open(1, 0);
        // Up now raises the row index, from 1 to 2, and the two Downs lower it to 0.
        press(Qt::Key_Up);
        EXPECT_EQ(upwards.cell(), std::pair(2, 0));
        press(Qt::Key_Down);
        press(Qt::Key_Down);
        EXPECT_EQ(upwards.cell(), std::pair(0, 0));
    }
}

TEST_F(TableCellDialog, TheStoreCodeAlwaysEndsAndEachLoadedCellHasItsOwnUndo)
{
    addTable(3, 2);
    CellDialog& cells = open(0, 0);
    EXPECT_EQ(cells.GetHelpId(), 1254);
    EXPECT_EQ(cells.getCursorLine(edit().textCursor(), edit().document()), 1);
    // A cursor of another document matches no paragraph of the edited one, which has a single
    // paragraph, so the count ends at 2.
    QTextDocument elsewhere("other");
    EXPECT_EQ(cells.getCursorLine(QTextCursor(&elsewhere), edit().document()), 2) << "one past the paragraphs";
    for (const char* list : {"btnNumberedList", "btnLowercaseAlphaList", "btnUppercaseAlphaList"})
        EXPECT_FALSE(cells.findChild<QToolButton*>(list)->isEnabled()) << list;
    caretAtEnd();
    typeText("x");
    press(Qt::Key_Tab);
    EXPECT_FALSE(edit().document()->isUndoAvailable());
    EXPECT_FALSE(edit().document()->isModified()) << "loading a cell is no change to store";
    typeText("y");
    // Takes back the "y" and no more: the loading of the cell is not a step that can be undone.
    edit().undo();
    EXPECT_EQ(edit().toPlainText(), "0,1");

    // Not a key but a code passed in its place, which stores the current cell and ends the dialog
    // wherever the caret stands.
    EXPECT_TRUE(cells.modifyTableFromKey(CLuDlgMTextForTables::kStoreAndFinish));
    EXPECT_EQ(cells.result(), QDialog::Accepted);
    EXPECT_EQ(shownText(0, 0), "0,0x");
}

TEST_F(TableCellDialog, OkStoresTheCurrentCellAndCancelLeavesIt)
{
    addTable(3, 2);
    CellDialog& cells = open(1, 1);
    caretAtEnd();
    typeText("!");
    cells.findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Ok)->click();
    EXPECT_EQ(cells.result(), QDialog::Accepted);
    EXPECT_EQ(shownText(1, 1), "1,1!");

    CellDialog& cancelled = open(1, 0);
    caretAtEnd();
    typeText("?");
    cancelled.findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Cancel)->click();
    EXPECT_EQ(cancelled.result(), QDialog::Rejected);
    // Compared with the raw text: a cell that had been written back could also have gained braces.
    EXPECT_EQ(cellText(1, 0), "1,0");
}

TEST_F(TableCellDialog, StaysInTheCellWhenTheUserRefusesToCutATooLongText)
{
    addTable(3, 2);
    CellDialog& cells = open(0, 0);
    DialogAnswers answers;
    // Chosen before the key press, because the message comes up while the key is being handled.
    answers.press(QMessageBox::Cancel);
    caretAtEnd();
    // With the three characters of "0,0" this makes 32010.
    edit().textCursor().insertText(QString(32007, 'x'));
    press(Qt::Key_Tab);
    EXPECT_EQ(cells.cell(), std::pair(0, 0));
    EXPECT_EQ(cellText(0, 0), "0,0");
    EXPECT_EQ(edit().toPlainText().size(), 32010);
    // Once the user agrees, the cut text goes in and the next cell comes.
    answers.press(QMessageBox::Ok);
    press(Qt::Key_Tab);
    EXPECT_EQ(cells.cell(), std::pair(0, 1));
    // Cut from 32010 to 31999 characters, counted without the braces around the stored text.
    EXPECT_EQ(shownText(0, 0).size(), 31999);
}

TEST_F(TableCellDialog, RefusesToStoreIntoATableOnALockedLayerAndKeepsTheText)
{
    addTable(3, 2);
    CellDialog& cells = open(0, 0);
    // Locked after the dialog has opened, so loading is not affected and the refusal comes from
    // the store.
    table()->layerId().openAs<OdDbLayerTableRecord>(OdDb::kForWrite)->setIsLocked(true);
    DialogAnswers answers;
    answers.press(QMessageBox::Ok);
    caretAtEnd();
    typeText("z");
    // Called directly to see the result: false means that nothing was stored and the dialog stays
    // on the cell.
    EXPECT_FALSE(cells.modifyTableFromKey(Qt::Key_Tab));
    EXPECT_EQ(cells.cell(), std::pair(0, 0));
    EXPECT_EQ(cellText(0, 0), "0,0");
    EXPECT_EQ(edit().toPlainText(), "0,0z");
}

// A text shown smaller than it is goes back to its own size for storing; a refused store shows it smaller again, so
// that the next store gives the cell the text's own height.
TEST_F(TableCellDialog, AHugeTextRefusedByALockedLayerIsStoredAtItsOwnHeightLater)
{
    const OdDbTablePtr cells = addTable(3, 2);
    // The code in the text asks for a height of 40, while the cell's own height is 1.
    cells->setTextString(0, 0, 0, "{\\H40;x}");
    cells->setTextHeight(0, 0, 1.0);
    open(0, 0);
    const OdDbObjectId layer = table()->layerId();
    layer.openAs<OdDbLayerTableRecord>(OdDb::kForWrite)->setIsLocked(true);
    DialogAnswers answers;
    answers.press(QMessageBox::Ok);
    caretAtEnd();
    typeText("y");
    press(Qt::Key_Tab);
    EXPECT_EQ(dialog->cell(), std::pair(0, 0));
    layer.openAs<OdDbLayerTableRecord>(OdDb::kForWrite)->setIsLocked(false);
    press(Qt::Key_Tab);
    EXPECT_EQ(dialog->cell(), std::pair(0, 1));
    EXPECT_EQ(shownText(0, 0), "xy");
    // The height that the code gave to the whole text has become the cell's height, and the stored
    // text no longer carries the code.
    EXPECT_DOUBLE_EQ(table()->textHeight(0, 0), 40.0);
}

TEST_F(TableCellDialog, GivesTheTextABackgroundWhereItsColourWouldHardlyShow)
{
    addTable(1, 1);
    CellDialog& cells = open(0, 0);
    auto* colour = cells.findChild<CLuQtColorComboBox*>("colorComboBox");
    // Returns the background after the check: the given one if the text stands out from it,
    // otherwise its inverse.
    const auto groundFor = [&](const OdCmColor& text, const QColor& ground) {
        edit().setTextBackgroundColor(ground);
        colour->setColor(text);
        cells.keepTextVisible();
        return edit().textBackgroundColor();
    };
    const auto trueColour = [](int red, int green, int blue) {
        OdCmColor colour;
        colour.setRGB(red, green, blue);
        return colour;
    };
    const QColor black(0, 0, 0);
    // Each channel is just 20 away from black, so the ground turns to the inverse of black, 255 in
    // each channel.
    EXPECT_EQ(groundFor(trueColour(20, 20, 20), black), QColor(255, 255, 255));
    EXPECT_EQ(groundFor(trueColour(60, 0, 0), black), black);
    // 49 apart in each is too near; 50 apart in one is far enough.
    EXPECT_EQ(groundFor(trueColour(49, 49, 49), black), QColor(255, 255, 255));
    EXPECT_EQ(groundFor(trueColour(0, 50, 0), black), black);
    EXPECT_EQ(groundFor(OdCmColor::fromIndex(250), black), black);
    // The channels differ by 30, 10 and 40, all below 50. The new ground is the inverse of the old
    // one: 255 - 200 = 55, 255 - 220 = 35 and 255 - 240 = 15.
    EXPECT_EQ(groundFor(trueColour(230, 210, 200), QColor(200, 220, 240)), QColor(55, 35, 15));
}

TEST_F(TableCellDialog, StoresAFormulaTextOrAnEmptiedCellWithTheCellsStyle)
{
    addTable(2, 2);
    CellDialog& cells = open(1, 1);
    // addTableText() writes into the table it is handed, at the given row and column, whatever
    // cell the dialog is on.
    OdSmartPtr<OdDbTable> writable = OdDbTable::cast(tableId.openObject(OdDb::kForWrite));
    note->upgradeOpen();

    note->setContents("=A1+1");
    cells.addTableText(writable, note, 1, 1);
    EXPECT_TRUE(table()->hasFormula(1, 1, 0));
    // The equals sign marks the text as a formula and is not part of what the cell keeps.
    EXPECT_EQ(table()->getFormula(1, 1, 0), "A1+1");

    // Without the table editor, the text goes in as it stands, codes and braces included.
    note->setContents("{\\C1;red}");
    cells.addTableText(writable, note, 0, 1);
    EXPECT_EQ(cellText(0, 1), "{\\C1;red}");

    // An emptied formula keeps the note's height, not the style's.
    note->setTextHeight(0.9);
    note->setContents("");
    cells.addTableText(writable, note, 1, 1);
    EXPECT_FALSE(table()->hasFormula(1, 1, 0));
    EXPECT_DOUBLE_EQ(table()->textHeight(1, 1), 0.9);

    // The note still has the height 0.9, but this cell held no formula, so it takes the look of
    // its row in the style.
    cells.addTableText(writable, note, 0, 0);
    // An emptied cell has no content left at all, rather than an empty text.
    EXPECT_EQ(table()->numContents(0, 0), 0);
    // Row 0 is the title row.
    const OdDbTableStyle::CellStyle& title = style->cellStyle(table()->rowType(0));
    EXPECT_EQ(table()->rowType(0), OdDb::kTitleRow);
    EXPECT_EQ(table()->textStyle(0, 0), title.textStyle);
    EXPECT_DOUBLE_EQ(table()->textHeight(0, 0), title.textHeight);
    EXPECT_EQ(int(table()->alignment(0, 0)), title.alignment);
}

// A formula field that the field dialog put into a cell, as all of its text, is the cell's formula from then on: it
// follows the cells it reads, as the table's own formulas do. Among other text, a field leaves the text it showed.
TEST_F(TableCellDialog, AFormulaFieldThatIsACellsWholeTextBecomesItsFormulaAndFollowsItsCells)
{
    addTable(3, 2);
    {
        // The block closes this write access before the table is opened again below.
        const OdDbTablePtr cells = tableId.openAs<OdDbTable>(OdDb::kForWrite);
        cells->setValue(1, 0, 0, OdValue(2.0));
        cells->setValue(2, 0, 0, OdValue(3.0));
    }
    const QString handle = QString::number(tableId.getHandle().value());
    // References count rows from 1 and the table's methods from 0, so A2:A3 are the cells (1, 0)
    // and (2, 0) filled above.
    const QString sum = R"(\AcExpr (Table(%<\_ObjId )" + handle + R"(>%).Evaluate(Sum(A2:A3))) \f "%lu2")";
    const auto withField = [&](const QString& text) {
        const OdDbFieldPtr child = OdDbField::createObject();
        EXPECT_EQ(child->setFieldCode(sum), eOk);
        // The text names a child field by its place in this list; index 0 is the sum.
        const OdDbFieldArray children{child};
        const OdDbFieldPtr whole = OdDbField::createObject();
        whole->setFieldCode(text, OdDbField::kTextField, &children);
        // Evaluated first, since the note's contents are taken from the evaluated text. The field
        // itself goes along in the note, which is how the formula can be found when storing.
        whole->evaluate(OdDbField::kOnDemand, database());
        note->upgradeOpen();
        note->setField("TEXT", whole);
        note->setContents(QString(whole->getFieldCode(OdDbField::kEvaluatedText)));
    };
    CellDialog& cells = open(1, 1);
    OdSmartPtr<OdDbTable> writable = OdDbTable::cast(tableId.openObject(OdDb::kForWrite));

    // The braces around the field do not count as other text, so the field is still the whole of
    // it.
    withField("{%<\\_FldIdx 0>%}");
    cells.addTableText(writable, note, 1, 1);
    ASSERT_TRUE(table()->hasFormula(1, 1, 0));
    EXPECT_EQ(cellText(1, 1), "5.0000") << "in the format of the field";
    // The sum goes from 2 + 3 = 5 to 2 + 7 = 9 without another store.
    writable->setValue(2, 0, 0, OdValue(7.0));
    EXPECT_EQ(cellText(1, 1), "9.0000") << "the cell follows the cells its formula reads";

    withField("Total %<\\_FldIdx 0>%");
    cells.addTableText(writable, note, 2, 1);
    EXPECT_FALSE(table()->hasFormula(2, 1, 0));
    EXPECT_EQ(shownText(2, 1), "Total 9.0000");
}

TEST_F(TableCellDialog, GivesAnEmptiedCellOfAStylelessTableThePlainLook)
{
    addTable(2, 2, false);
    CellDialog& cells = open(0, 0);
    OdSmartPtr<OdDbTable> writable = OdDbTable::cast(tableId.openObject(OdDb::kForWrite));
    note->upgradeOpen();
    note->setContents("");
    // There is no style to take a look from, so the cell gets fixed values and the drawing's
    // standard text style.
    cells.addTableText(writable, note, 0, 0);
    EXPECT_EQ(table()->textStyle(0, 0), database()->getTextStyleStandardId());
    EXPECT_DOUBLE_EQ(table()->textHeight(0, 0), 0.18);
    EXPECT_EQ(table()->alignment(0, 0), OdDb::kTopCenter);
    EXPECT_TRUE(table()->contentColor(0, 0).isByLayer());
}

TEST_F(TableCellDialog, OpeningACellAndStoringItUnchangedChangesNothingTheTableShows)
{
    // A colour that belongs to the cell alone, which storing could easily replace with the
    // style's.
    addTable(2, 2)->setContentColor(1, 0, OdCmColor::fromIndex(1));
    // The table's block is made anew, under another name, with the same lines and notes in it.
    const auto shown = [&] {
        QStringList lines = drawing.snapshot().lines();
        // Handles and block names change when the block is made anew, so they are masked, and
        // sorting removes differences in order.
        lines.replaceInStrings(QRegularExpression("#[0-9A-F]+"), "#");
        lines.replaceInStrings(QRegularExpression(R"("\*T\d+")"), "*T");
        lines.sort();
        return lines;
    };
    const QStringList before = shown();
    CellDialog& cells = open(1, 0);
    EXPECT_TRUE(cells.modifyTableFromKey(CLuDlgMTextForTables::kStoreAndFinish));
    EXPECT_EQ(shown(), before);
    EXPECT_EQ(table()->contentColor(1, 0), OdCmColor::fromIndex(1));
}

TEST_F(TableCellDialog, ClearsTheContinuationMarkEveryTimeItStores)
{
    addTable(2, 2);
    // Gives the services a main window, on which the mark is kept as a property.
    const WindowFrame frame;
    QWidget* window = GetLuSystemServices()->GetMainWindow();
    ASSERT_TRUE(window);
    window->setProperty("continueModification", true);
    CellDialog& cells = open(0, 0);
    cells.modifyTableFromKey(Qt::Key_Tab);
    EXPECT_FALSE(window->property("continueModification").toBool());
    // The frame is a local and goes at the end of this test, before the fixture's members, so the
    // dialog has to go first.
    dialog.reset();
}

TEST_F(TableCellDialog, TheNoteEditorsHandOverStoresTheCellAndAppendsARow)
{
    addTable(2, 2);
    note = OdDbMText::createObject();
    note->setDatabaseDefaults(database());
    LuTableCellText::fillFromCell(tableId, 1, 1, note);
    note->setContents("last");
    // Stores without a dialog. The last argument asks to go on to the next cell, and from the last
    // cell of a 2 x 2 table that means a new row.
    LuTableCellText::storeIntoCell(document, note, tableId, styleId, 1, 1, 2, 2, OdCmColor(), true);
    EXPECT_EQ(cellText(1, 1), "last");
    EXPECT_EQ(table()->numRows(), 3);
    // The note now holds the cell that comes next, the first one of the new row.
    EXPECT_EQ(note->contents(), cellText(2, 0));

    note->setContents("past");
    // Row 3 lies outside a table whose rows are 0 to 2, so the call must leave the table as it is.
    LuTableCellText::storeIntoCell(document, note, tableId, styleId, 3, 0, 3, 2, OdCmColor(), false);
    EXPECT_EQ(table()->numRows(), 3);
}

} // namespace

TEST_F(TableCellDialog, WalkingOverANumberCellKeepsItsValueAndType)
{
    const OdDbTablePtr cells = addTable(2, 2);
    cells->upgradeOpen();
    cells->setValue(0, 1, 0, OdValue(12.345));
    cells->setDataType(0, 1, 0, OdValue::kDouble, OdValue::kUnitless);
    cells->setDataFormat(0, 1, 0, "%lu2%pr2");
    cells->downgradeOpen();
    // The shown text is rounded and differs from the value 12.345, so storing the text back would
    // lose the third decimal.
    ASSERT_EQ(cellText(0, 1), "12.35");

    CellDialog& walked = open(0, 0);
    // Tab stores the first cell and loads the number cell, without changing the latter.
    walked.modifyTableFromKey(Qt::Key_Tab);
    ASSERT_EQ(walked.cell(), std::make_pair(0, 1));
    // Typed and taken back: the text is the cell's as it was.
    open(0, 1);
    caretAtEnd();
    typeText("x");
    press(Qt::Key_Backspace);
    press(Qt::Key_Tab);
    EXPECT_EQ(table()->value(0, 1, 0).dataType(), OdValue::kDouble);
    double number = 0;
    EXPECT_TRUE(table()->value(0, 1, 0).get(number));
    // The full value, not the 12.35 on show: the text was the same as when loaded, so the cell was
    // not rewritten from it.
    EXPECT_DOUBLE_EQ(number, 12.345);
}
