/*
 * Opens single cells of a real table in the note editor, sends keys to it and checks which cell
 * the edit goes on to and what the table then holds. open() stores the cell's text and position in
 * the table, and gives the editor an MText that only names the table, row and column. A key's
 * effect shows in four places: the editor's own cell, the record on the table, the host's counts
 * of continued and closed edits, and the table itself. The host and the table last for the whole
 * test, so counts and texts from earlier steps are still there in later ones.
 */
#include "ContentsTestSupport.h"

#include "notes/LuNoteContents.h"
#include "notes/LuNoteEditorAxes.h"
#include "sdk/database/values/OdResBuf.h"
#include "sdk/entities/tables/OdDbTable.h"
#include "sdk/entities/text/OdDbMText.h"
#include "support/kernel/WindowFrame.h"

#include <QKeyEvent>

#include <gmock/gmock.h>

using namespace testing;

namespace {

/// A table of 3 rows by 4 columns in the drawing, one cell of it open in the note editor as the host opens it, and
/// the table's record of the cell being edited.
class TableCellKeysTest : public NoteContentsTest {
protected:
    TableCellKeysTest()
    {
        const OdDbTablePtr table = OdDbTable::createObject();
        table->setDatabaseDefaults(database());
        table->setSize(3, 4);
        for (int column = 0; column < 4; ++column)
            table->setColumnWidth(column, 10);
        for (int row = 0; row < 3; ++row)
            table->setRowHeight(row, 3);
        m_table = drawing.add(table);
        // Brought down from writing to reading once it is in the drawing. From here on the table
        // is reached through its id, by table().
        table->downgradeOpen();
    }

    // Opens the table anew at each call, and the pointer returned keeps it open. Used as a
    // temporary, it is let go at the end of the statement, so the change is finished before the
    // editor looks at the table.
    OdDbTablePtr table(OdDb::OpenMode mode = OdDb::kForRead) const { return m_table.openAs<OdDbTable>(mode); }

    /// Opens the cell, its text the given paragraphs, the caret at the start.
    CLuNoteEditorPtr open(int row, int column, const QString& contents = "ab", bool record = true)
    {
        // The application name has to be registered in the drawing before an object there can
        // carry extended data under it.
        database()->newRegApp("PE_TBL");
        if (record) {
            // Recursive is written as 0 at every opening, so a 1 that a test finds later was put
            // there by the key it pressed.
            table(OdDb::kForWrite)
                ->setXData(OdResBufBuilder()
                               .add(OdResBuf::kDxfRegAppName, OdString("PE_TBL"))
                               .add(OdResBuf::kDxfXdAsciiString, OdString("CurrentRow"))
                               .add(OdResBuf::kDxfXdInteger32, row)
                               .add(OdResBuf::kDxfXdAsciiString, OdString("CurrentCol"))
                               .add(OdResBuf::kDxfXdInteger32, column)
                               .add(OdResBuf::kDxfXdAsciiString, OdString("Recursive"))
                               .add(OdResBuf::kDxfXdInteger32, 0)
                               .first());
        }
        table(OdDb::kForWrite)->setTextString(row, column, 0, contents);
        // This entity is given no text. The editor has to follow the handle, row and column below
        // to the table, which is why the cell's text is stored first.
        const OdDbMTextPtr mtext = odNew<OdDbMText>();
        mtext->setTextHeight(2.5);
        mtext->setXData(OdResBufBuilder()
                            .add(OdResBuf::kDxfRegAppName, OdString("PE_TABLEXDATA"))
                            .add(OdResBuf::kDxfXdAsciiString, OdString("TableHandle"))
                            .add(OdResBuf::kDxfXdAsciiString, m_table.getHandle().ascii())
                            .add(OdResBuf::kDxfXdAsciiString, OdString("CurrentRow"))
                            .add(OdResBuf::kDxfXdInteger32, row)
                            .add(OdResBuf::kDxfXdAsciiString, OdString("CurrentCol"))
                            .add(OdResBuf::kDxfXdInteger32, column)
                            .first());
        // Kept by the fixture so that the entity outlives this call while the editor works on it;
        // the next open() replaces it.
        m_held = mtext;
        const CLuPlaneAxes plane = workingPlaneOf(database());
        CLuNoteEditorPtr editor = CLuNoteEditor::createObject();
        editor->setNormal(plane.normal(), plane.x, plane.y);
        editor->initialize(&host, m_held, CLuNoteEditor::kTableCell);
        editor->createEditor(m_held);
        // The flag is up for the parse alone and down again before a test sends its first key.
        editor->m_modes.reading = true;
        editor->parseTextString();
        editor->m_modes.reading = false;
        // Done after the parse has filled the lines and before the caret is placed on one of them.
        editor->recalculateLines();
        editor->setMarkerPosition(0, 0, true, false, false);
        return editor;
    }

    /// Whether the editor took the key.
    static bool press(CLuNoteEditor& editor, int key, Qt::KeyboardModifiers modifiers = {})
    {
        // The event is handed straight to the editor without passing through Qt's event queue, so
        // no widget or focus is involved.
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        return editor.keyPressEvent(&event);
    }

    /// CurrentRow, CurrentCol and Recursive as the table's record holds them.
    std::vector<int> record() const
    {
        // Keeps the 32-bit integers alone, in the order in which open() writes them, and skips the
        // names between them. Cell (0, 1) gone on to from (0, 0) gives 0, 1, 1. The result is
        // empty when the table has no record.
        std::vector<int> values;
        const OdResBufPtr chain = table()->xData("PE_TBL");
        for (OdResBufPtr item = chain ? chain->next() : nullptr; item; item = item->next()) {
            if (item->restype() == OdResBuf::kDxfXdInteger32)
                values.push_back(item->getInt32());
        }
        return values;
    }

    // Read from the editor, not from the table's record, so that a test can check that the two
    // agree.
    static std::pair<int, int> cellOf(const CLuNoteEditor& editor) { return {editor.m_cell.row, editor.m_cell.column}; }

    OdDbObjectId m_table;
    OdDbEntityPtr m_held;
};

TEST_F(TableCellKeysTest, TabAndShiftTabGoOnToTheNeighbouringCellsInReadingOrder)
{
    // Reading order wraps at the ends of a row: Tab in (0, 3) goes to (1, 0), and Shift+Tab in (1,
    // 0) goes back to (0, 3).
    const struct {
        int row, column, key;
        std::pair<int, int> target;
    } rows[] = {
        {0, 0, Qt::Key_Tab, {0, 1}},     {0, 3, Qt::Key_Tab, {1, 0}},     {1, 2, Qt::Key_Tab, {1, 3}},
        {1, 0, Qt::Key_Backtab, {0, 3}}, {2, 2, Qt::Key_Backtab, {2, 1}},
    };
    for (const auto& row : rows) {
        const CLuNoteEditorPtr editor = open(row.row, row.column);
        // The host counts on through all the rows of this loop, so each one is compared with the
        // count just before its own key.
        const int recurs = host.recurs;
        press(*editor, row.key);
        EXPECT_EQ(host.recurs, recurs + 1) << row.row << "," << row.column << " " << row.key;
        EXPECT_EQ(cellOf(*editor), row.target) << row.row << "," << row.column << " " << row.key;
        EXPECT_THAT(record(), ElementsAre(row.target.first, row.target.second, 1));
        EXPECT_EQ(linesOf(*editor), std::vector<std::string>{"ab"}) << "Tab types nothing into a cell";
    }
}

TEST_F(TableCellKeysTest, ShiftTabInTheFirstCellChangesNothing)
{
    const CLuNoteEditorPtr editor = open(0, 0);
    press(*editor, Qt::Key_Backtab);
    EXPECT_EQ(host.recurs, 0);
    EXPECT_EQ(host.closes, 0);
    EXPECT_THAT(record(), ElementsAre(0, 0, 0));
}

TEST_F(TableCellKeysTest, MergedCellsAreSteppedOverAndNamedByTheirFirstCell)
{
    // Columns 0-1 of row 0 are one cell; rows 1-2 of column 3 another.
    table(OdDb::kForWrite)->mergeCells(0, 0, 0, 1);
    // The arguments are first row, last row, first column and last column, so this joins (1, 3)
    // and (2, 3).
    table(OdDb::kForWrite)->mergeCells(1, 2, 3, 3);
    const CLuNoteEditorPtr fromMerged = open(0, 0);
    press(*fromMerged, Qt::Key_Tab);
    // The neighbour (0, 1) is part of the cell being left, so Tab passes over it.
    EXPECT_EQ(cellOf(*fromMerged), std::pair(0, 2));

    const CLuNoteEditorPtr intoMerged = open(0, 2);
    press(*intoMerged, Qt::Key_Backtab);
    // Column 1 is the direct neighbour on the left, but the merged cell goes by its first column,
    // 0.
    EXPECT_EQ(cellOf(*intoMerged), std::pair(0, 0));

    // Row 2's column 3 belongs to the range above, which Tab does not enter again from below its first row.
    const CLuNoteEditorPtr pastBelow = open(2, 2);
    press(*pastBelow, Qt::Key_Tab);
    EXPECT_EQ(cellOf(*pastBelow), std::pair(3, 0)) << "on to a new row";
}

TEST_F(TableCellKeysTest, TabFromTheLastCellAppendsARowToGoOnIn)
{
    const CLuNoteEditorPtr editor = open(2, 3);
    press(*editor, Qt::Key_Tab);
    EXPECT_EQ(host.recurs, 1);
    // The three rows are numbered 0 to 2, so row 3 is the one just appended, and the edit goes on
    // in its first column.
    EXPECT_THAT(record(), ElementsAre(3, 0, 1));
    EXPECT_EQ(table()->numRows(), 4);
    EXPECT_EQ(table()->textString(2, 3), "ab") << "the cell left keeps its text";
}

TEST_F(TableCellKeysTest, ACellPastTheLastRowThatTheHostWasToAddIsClosedWithNothingStored)
{
    // The host marks that it goes on in the new row itself; a row it never added leaves the editor past the table.
    const WindowFrame frame;
    // With this property on the main window the editor moves to row 3 without appending it, unlike
    // in the test above.
    frame.GetMainWindow()->setProperty("continueModification", true);
    const CLuNoteEditorPtr editor = open(2, 3);
    press(*editor, Qt::Key_Tab);
    // Asserted along with the row count, because the rest means something only while the editor
    // stands at row 3 of a table whose last row is 2.
    ASSERT_EQ(cellOf(*editor), std::pair(3, 0));
    ASSERT_EQ(table()->numRows(), 3);

    // Building the text has no cell to write to here. It must return without throwing, add no row
    // and leave the cell that was left behind alone.
    EXPECT_NO_THROW(editor->buildTextString());
    EXPECT_EQ(table()->numRows(), 3);
    EXPECT_EQ(table()->textString(2, 3), "ab");
}

TEST_F(TableCellKeysTest, TheTextTypedIntoACellOfTheFirstOrLastRowIsStored)
{
    // Rows 0 and 2 are the two ends of the valid range, where a bounds check that is off by one
    // would lose the text.
    for (const int row : {0, 2}) {
        const CLuNoteEditorPtr editor = open(row, 1, "ab");
        editor->insert({"x"});
        written(*editor);
        // The caret stands at the start after open(), so the x comes before "ab". Braces that
        // group the stored text are left out of the comparison.
        EXPECT_EQ(withoutGroupBraces(table()->textString(row, 1)), "xab") << row;
    }
}

TEST_F(TableCellKeysTest, ReturnOnTheFirstOrLastLineChangesTheRowAndInTheMiddleMakesAParagraph)
{
    // "ab" is a single line, first and last at once, so Return leaves the cell straight away.
    const CLuNoteEditorPtr down = open(0, 1);
    press(*down, Qt::Key_Return);
    EXPECT_EQ(cellOf(*down), std::pair(1, 1));
    EXPECT_EQ(host.recurs, 1);

    const CLuNoteEditorPtr up = open(1, 1);
    press(*up, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(cellOf(*up), std::pair(0, 1));

    // Shift+Return in row 0 has nowhere to go and changes nothing.
    const CLuNoteEditorPtr top = open(0, 2);
    press(*top, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(cellOf(*top), std::pair(0, 2));
    EXPECT_EQ(linesOf(*top), std::vector<std::string>{"ab"});

    // Return in the last row commits and ends the edit.
    const CLuNoteEditorPtr last = open(2, 0);
    // Earlier keys in this test have already gone on to other cells, so the count is taken here to
    // show that closing adds nothing to it.
    const int recurs = host.recurs;
    press(*last, Qt::Key_Return);
    EXPECT_EQ(host.closes, 1);
    EXPECT_EQ(host.recurs, recurs);

    const CLuNoteEditorPtr middle = open(1, 0, "a\\Pb\\Pc");
    middle->setMarkerPosition(1, 1, true, false, false);
    press(*middle, Qt::Key_Return);
    EXPECT_EQ(cellOf(*middle), std::pair(1, 0));
    EXPECT_EQ(middle->lineCount(), 4) << "a new paragraph inside the cell";

    // In a cell of several lines, the first and the last line go on to the row below too.
    for (const int line : {0, 2}) {
        const CLuNoteEditorPtr edge = open(1, 0, "a\\Pb\\Pc");
        edge->setMarkerPosition(line, 1, true, false, false);
        EXPECT_TRUE(press(*edge, Qt::Key_Return)) << "the key is the editor's: " << line;
        EXPECT_EQ(cellOf(*edge), std::pair(2, 0)) << line;
        EXPECT_EQ(edge->lineCount(), 3) << line;
    }

    // Alt+Return makes a paragraph inside the cell on any line, and the cell stays.
    const CLuNoteEditorPtr paragraph = open(0, 1);
    // The caret stands between the two letters, so the new paragraph divides them into "a" and
    // "b".
    paragraph->setMarkerPosition(0, 1, true, false, false);
    const int recursBefore = host.recurs;
    press(*paragraph, Qt::Key_Return, Qt::AltModifier);
    EXPECT_EQ(cellOf(*paragraph), std::pair(0, 1));
    EXPECT_EQ(host.recurs, recursBefore);
    EXPECT_EQ(linesOf(*paragraph), (std::vector<std::string>{"a", "b"}));
}

TEST_F(TableCellKeysTest, ArrowsLeaveTheCellOnlyAtTheEdgeOfItsText)
{
    const CLuNoteEditorPtr editor = open(1, 1);
    press(*editor, Qt::Key_Right);
    EXPECT_EQ(cellOf(*editor), std::pair(1, 1)) << "the caret moves first";
    EXPECT_EQ(editor->m_cursor.glyph(), 1);
    // "ab" has the caret positions 0, 1 and 2. The first Right went to 1, this one goes to 2, and
    // the next finds no text left and moves on to (1, 2).
    press(*editor, Qt::Key_Right);
    press(*editor, Qt::Key_Right);
    EXPECT_EQ(cellOf(*editor), std::pair(1, 2));

    // The first three keys lead to a neighbouring cell. The last three point out of the table,
    // below row 2, left of column 0 and above row 0, so the cell stays the same.
    const struct {
        int row, column, key;
        std::pair<int, int> target;
    } rows[] = {
        {1, 1, Qt::Key_Left, {1, 0}}, {1, 1, Qt::Key_Up, {0, 1}},   {1, 1, Qt::Key_Down, {2, 1}},
        {2, 1, Qt::Key_Down, {2, 1}}, {0, 0, Qt::Key_Left, {0, 0}}, {0, 2, Qt::Key_Up, {0, 2}},
    };
    for (const auto& row : rows) {
        const CLuNoteEditorPtr cell = open(row.row, row.column);
        press(*cell, row.key);
        EXPECT_EQ(cellOf(*cell), row.target) << row.row << "," << row.column << " " << row.key;
    }

    // The last cell keeps Right; no new row is made by an arrow.
    const CLuNoteEditorPtr last = open(2, 3);
    // Puts the caret behind the b, so that Right has no room left in the text and the table's edge
    // alone decides.
    last->setMarkerPosition(0, 2, true, false, false);
    const int recurs = host.recurs;
    press(*last, Qt::Key_Right);
    EXPECT_EQ(host.recurs, recurs);
    EXPECT_EQ(table()->numRows(), 3);

    // With a selection, Left only collapses it.
    const CLuNoteEditorPtr selected = open(1, 1);
    // The caret is at the start of the text, where Left without a selection would go on to (1, 0),
    // as in the list above. Staying in (1, 1) is therefore the work of the selection.
    selected->SetSel(0, 0, 2, 0);
    selected->setMarkerPosition(0, 0, true, false, false);
    press(*selected, Qt::Key_Left);
    EXPECT_EQ(cellOf(*selected), std::pair(1, 1));
}

TEST_F(TableCellKeysTest, ACellOfATableWithoutARecordStillGoesOn)
{
    // Without the record on the table, the row and column are still to be had from the MText that
    // open() makes.
    const CLuNoteEditorPtr editor = open(0, 0, "ab", false);
    press(*editor, Qt::Key_Tab);
    EXPECT_EQ(host.recurs, 1);
    EXPECT_EQ(cellOf(*editor), std::pair(0, 1));
    // Going on must not create a record where there was none.
    EXPECT_EQ(table()->xData("PE_TBL"), nullptr);
}

TEST_F(TableCellKeysTest, ACellThatHoldsNoEditableTextIsSteppedOver)
{
    // Locks the content of the very next cell, so that Tab has to look one further, to (0, 2).
    table(OdDb::kForWrite)->setCellState(0, 1, OdDb::kCellStateContentLocked);
    const CLuNoteEditorPtr editor = open(0, 0);
    press(*editor, Qt::Key_Tab);
    EXPECT_EQ(cellOf(*editor), std::pair(0, 2));
}

} // namespace

namespace {

TEST_F(TableCellKeysTest, AcceptingACellUnchangedKeepsItsTextFormulaAndLook)
{
    // Each cell text, and what the cell holds once its note is accepted: the note's group braces aside, the same.
    const struct {
        QString contents;
        QString formula;
    } rows[] = {
        {"ab", {}},
        {"x=y", {}},
        {"50%", {}},
        {"12.50", {}},
        {"a\\Pb", {}},
        {"\\{x\\}", {}},
        {"{\\C1;red\\C5; x}", {}},
        {"{\\fArial|b1|i0|c0|p34;Bold}", {}},
        {"=A1+1", "A1+1"},
    };
    for (const auto& row : rows) {
        {
            // The block ends the life of this pointer, so the table is no longer held for writing
            // when open() reaches for it.
            const OdDbTablePtr cells = table(OdDb::kForWrite);
            // Colour, height and alignment are set on the cell, outside its text, so storing the
            // text again must not reset them or write the note's own values, such as its height of
            // 2.5, over them.
            cells->setContentColor(1, 1, OdCmColor::fromIndex(5));
            cells->setTextHeight(1, 1, 0.7);
            cells->setAlignment(1, 1, OdDb::kMiddleCenter);
        }
        const CLuNoteEditorPtr editor = open(1, 1, row.contents);
        // Taken after open() has stored the contents and before the editor writes them back. For
        // "=A1+1" this is the value shown, not the expression.
        const OdString shown = table()->textString(1, 1);
        written(*editor);
        const OdDbTablePtr cells = table();
        EXPECT_EQ(cells->hasFormula(1, 1), !row.formula.isEmpty()) << row.contents.toStdString();
        if (row.formula.isEmpty()) {
            // Both sides lose their group braces, since some of the contents above bring braces of
            // their own.
            EXPECT_EQ(withoutGroupBraces(cells->textString(1, 1)), withoutGroupBraces(row.contents))
                << row.contents.toStdString();
        } else {
            EXPECT_EQ(QString(cells->getFormula(1, 1)), row.formula);
            EXPECT_EQ(cells->textString(1, 1), shown) << "the formula shows the same value";
        }
        EXPECT_DOUBLE_EQ(cells->textHeight(1, 1), 0.7) << row.contents.toStdString();
        EXPECT_EQ(cells->alignment(1, 1), OdDb::kMiddleCenter) << row.contents.toStdString();
        EXPECT_EQ(cells->contentColor(1, 1), OdCmColor::fromIndex(5)) << row.contents.toStdString();
    }
}

} // namespace

namespace {

TEST_F(TableCellKeysTest, AFormulaWithADisplayFormatOpensAsItsExpressionAndKeepsTheFormat)
{
    const struct {
        QString formula;
        QString opened;
    } rows[] = {
        {"=A1+1 \\f \"%lu2%pr3\"", "=A1+1"},
        {"=Evaluate(A1+1) \\f \"%lu2%pr2\"", "=Evaluate(A1+1)"},
    };
    for (const auto& row : rows) {
        // The formulas refer to A1, which is cell (0, 0), so it gets a number for them to work
        // with.
        table(OdDb::kForWrite)->setTextString(0, 0, 0, "4");
        const CLuNoteEditorPtr editor = open(1, 1, row.formula);
        const OdString shown = table()->textString(1, 1);
        // The display format is read from the cell before the edit, because the editor shows the
        // expression alone and the format could get lost when that is stored.
        const OdString format = table()->dataFormat(1, 1, 0);
        EXPECT_EQ(linesOf(*editor), std::vector<std::string>{row.opened.toStdString()});
        written(*editor);
        const OdDbTablePtr cells = table();
        ASSERT_TRUE(cells->hasFormula(1, 1));
        // The stored formula may still carry its format after " \f ", so only the part before it
        // is compared. mid(1) takes the equals sign off "=A1+1", leaving "A1+1".
        EXPECT_EQ(QString(cells->getFormula(1, 1)).split(" \\f ").first(), row.opened.mid(1));
        EXPECT_EQ(cells->dataFormat(1, 1, 0), format);
        EXPECT_EQ(cells->textString(1, 1), shown) << row.formula.toStdString();
    }
}

TEST_F(TableCellKeysTest, AMergedRangeOfTheFirstRowWithoutEditableTextEndsTheStep)
{
    // Joins columns 1 and 2 of row 0. The lock on the first cell of the range, set next, then
    // counts for the whole range.
    table(OdDb::kForWrite)->mergeCells(0, 0, 1, 2);
    table(OdDb::kForWrite)->setCellState(0, 1, OdDb::kCellStateContentLocked);
    const CLuNoteEditorPtr editor = open(0, 0);
    press(*editor, Qt::Key_Tab);
    // Unlike a single locked cell in row 0, which Tab passes over, this range stops the step: the
    // edit neither goes on to column 3 nor leaves (0, 0).
    EXPECT_EQ(host.recurs, 0);
    EXPECT_EQ(cellOf(*editor), std::pair(0, 0));

    // Further down such a range is stepped over.
    table(OdDb::kForWrite)->unmergeCells(0, 0, 1, 2);
    table(OdDb::kForWrite)->mergeCells(1, 1, 1, 2);
    // Clears the lock from the first part, so that the range in row 1 is the only one without
    // editable text.
    table(OdDb::kForWrite)->setCellState(0, 1, 0);
    table(OdDb::kForWrite)->setCellState(1, 1, OdDb::kCellStateContentLocked);
    const CLuNoteEditorPtr lower = open(1, 0);
    press(*lower, Qt::Key_Tab);
    // Columns 1 and 2 are passed over together, which makes column 3 the next cell.
    EXPECT_EQ(cellOf(*lower), std::pair(1, 3));
}

} // namespace
