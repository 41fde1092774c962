/*
 * Drives the interactive table editor by clicks, keys, shortcuts and events and checks which cells
 * it edits, what it writes into them and what it tells the rest of the application. A click makes
 * the editor, which the tests fetch from CLuTableEditTracker; SetEditCells() or a key then moves
 * its range, and typing, F2 or a double click opens a cell's text. Some of its events wait in Qt's
 * queue, so tests call processEvents() before they look for them. Tests that need a window create
 * the WindowFrame before the click, and most setup is written straight into the table, past the
 * editor.
 */
#include "TableFixture.h"

#include "kernel/core/LuEvent.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/selection/LuSelectionSet.h"
#include "notes/LuNoteContents.h"
#include "properties/LuPropertyAddionalSelectionEvent.h"
#include "sdk/database/tables/OdDbLayerTableRecord.h"
#include "sdk/database/undo/OdDbUndoHistory.h"
#include "support/kernel/WindowFrame.h"
#include "tables/LuTableEditTracker.h"
#include <QClipboard>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMimeData>
#include <QMouseEvent>

namespace {

using testing::Contains;
using testing::Not;

/// The events of the application's own kinds and the keys that reach a window, in their order.
class HeardEvents : public QObject {
public:
    // Qt drops an event filter when the filter object is destroyed, so a test can keep this on the
    // stack while the window lives on.
    explicit HeardEvents(QWidget* window) { window->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Qt's own event types lie below QEvent::User, so what is kept are the application's
        // kinds. Keys are kept apart from them, by their codes.
        if (event->type() >= QEvent::User)
            types.push_back(event->type());
        if (event->type() == QEvent::KeyPress)
            keys.push_back(static_cast<QKeyEvent*>(event)->key());
        // Lets the event go on to the window, so that listening does not change what is being
        // tested.
        return false;
    }
    std::vector<int> types;
    std::vector<int> keys;
};

class TableEditor : public TableFixture {
protected:
    /// Clicks into the cell, which the editor then edits.
    CLuTableEditor& edit(int row, int column)
    {
        type(click(centreOf(row, column)));
        editor = CLuTableEditTracker::GetEditor(document, {}, {}, false);
        EXPECT_TRUE(editor);
        return *editor;
    }

    CLuCellRange range() const
    {
        CLuCellRange cells;
        editor->GetEditCells(cells);
        return cells;
    }

    // A reference of the test's own, which keeps the editor alive after the tracker has let go of
    // it. Tests about the end of an editor have to give it up themselves.
    OdSmartPtr<CLuTableEditor> editor;
};

// mergeCells() takes first and last row, then first and last column: the blocks are rows 0 to 1 by
// columns 1 to 2, and rows 1 to 2 by columns 3 to 4. The range in row 0 touches the first block
// and grows to row 1; there it touches the second and grows to row 2 and column 4. One pass over
// the blocks need not be enough, as growing can reach a block already looked at.
TEST_F(TableEditor, GrowsARangeOverEveryMergedBlockItTouchesAndOverTheBlocksThoseTouch)
{
    addTable(6, 6);
    {
        const OdDbTablePtr cells = table(OdDb::kForWrite);
        cells->mergeCells(0, 1, 1, 2);
        cells->mergeCells(1, 2, 3, 4);
    }
    edit(5, 5);
    editor->SetEditCells({0, 0, 0, 3});
    EXPECT_EQ(range(), (CLuCellRange{0, 0, 2, 4})) << "the first block's rows reach the second block";
    editor->SetEditCells({3, 0, 4, 5});
    EXPECT_EQ(range(), (CLuCellRange{3, 0, 4, 5})) << "a range that cuts no block stays";
}

TEST_F(TableEditor, KeepsARangeBeyondTheTableAndShowsNothingForIt)
{
    addTable(3, 3);
    edit(1, 1);
    // Row 3 does not exist in a table of three rows. The range is kept as given and not cut down
    // to the table, so users of the range have to check it against the table's size.
    editor->SetEditCells({1, 1, 3, 1});
    EXPECT_EQ(range(), (CLuCellRange{1, 1, 3, 1}));
    EXPECT_TRUE(CLuTableEditor::IsInTableEdit(document)) << "the edit of the last valid range stays";
    pressKey(Qt::Key_Tab);
    EXPECT_EQ(range(), (CLuCellRange{1, 2, 1, 2})) << "the keys go from the first cell, which the table has";

    // An empty range ends the edit of the table, but the editor itself stays and can be given
    // cells again.
    editor->SetEditCells({});
    EXPECT_FALSE(CLuTableEditor::IsInTableEdit(document));
    EXPECT_EQ(CLuTableEditor::GetActiveEditor(), editor.get()) << "it stays the editor that last had a range";
}

// The search goes row by row, so (1, 5) is the first marked cell and fixes the top left corner.
// The mark at (2, 3) stretches the range down to row 2, but not to the left, although column 3
// lies before column 5. The states in row 3 are other ones and do not count. Without a marked cell
// the result equals a default range.
TEST_F(TableEditor, FindsTheLinkedRangeFromTheFirstMarkedCell)
{
    addTable(4, 7);
    EXPECT_EQ(CLuTableEditor::getLinkedCellRange(tableId), CLuCellRange());
    {
        const OdDbTablePtr cells = table(OdDb::kForWrite);
        cells->setCellState(1, 5, 4);
        cells->setCellState(2, 3, 4);
        cells->setCellState(3, 0, 0x10);
        cells->setCellState(3, 6, OdDb::kCellStateContentLocked);
    }
    EXPECT_EQ(CLuTableEditor::getLinkedCellRange(tableId), (CLuCellRange{1, 5, 2, 5}));
}

// Row 0 and column 0 are proper results here and must not be taken for "nothing found yet". The
// marks at (0, 0) and (2, 1) span the range between them.
TEST_F(TableEditor, FindsMarkedCellsInTheFirstRowAndColumnToo)
{
    addTable(3, 3);
    {
        const OdDbTablePtr cells = table(OdDb::kForWrite);
        cells->setCellState(0, 0, 4);
        cells->setCellState(2, 1, 4);
    }
    EXPECT_EQ(CLuTableEditor::getLinkedCellRange(tableId), (CLuCellRange{0, 0, 2, 1}));
}

// The outline is five points, the last closing it on the first. Its corners come from the blocks
// of the corner cells, so it need not be a rectangle: cell (0, 1) ends at two column widths, while
// cell (1, 1) belongs to the block of rows and columns 1 to 2 and ends at three widths and three
// heights.
TEST_F(TableEditor, OutlinesARangeByTheOuterCornersOfItsBlocksInEitherFlow)
{
    addTable(3, 3, {0, 0, 0});
    table(OdDb::kForWrite)->mergeCells(1, 2, 1, 2);
    const OdGePoint3dArray down = CLuTableEditor::getCellRangeExtents(table(), {0, 0, 1, 1});
    ASSERT_EQ(down.size(), 5);
    EXPECT_TRUE(down[0].isEqualTo({0, 0, 0}));
    EXPECT_TRUE(down[1].isEqualTo({2 * kColumnWidth, 0, 0}));
    EXPECT_TRUE(down[2].isEqualTo({3 * kColumnWidth, -3 * kRowHeight, 0})) << "the block reaches the far corner";
    EXPECT_TRUE(down[4].isEqualTo(down[0]));

    table(OdDb::kForWrite)->setFlowDirection(OdDb::kBtoT);
    const OdGePoint3dArray up = CLuTableEditor::getCellRangeExtents(table(), {0, 0, 0, 0});
    ASSERT_EQ(up.size(), 5);
    EXPECT_TRUE(up[0].isEqualTo(table()->position())) << "the first row of an upward table lies at its position";
}

/// The palette shows the edited cells: it hears of the editor when it comes and when it goes, and is asked to look
/// again after each change of the cells.
TEST_F(TableEditor, TellsThePaletteWhenItComesWhenItsCellsChangeAndWhenItGoes)
{
    WindowFrame frame;
    // Listens from before the click, or the event that announces the editor would be missed.
    HeardEvents heard(frame.GetMainWindow());
    addTable(3, 3);
    edit(1, 1);
    QCoreApplication::processEvents();
    ASSERT_FALSE(heard.types.empty());
    EXPECT_EQ(heard.types.front(), CLuPropertyAddionalSelectionEvent::kAdded);
    EXPECT_THAT(heard.types, Contains(LuEvent::kRefreshProperties));

    heard.types.clear();
    editor->SetEditCells({2, 2, 2, 2});
    QCoreApplication::processEvents();
    EXPECT_THAT(heard.types, Contains(LuEvent::kRefreshProperties));

    heard.types.clear();
    editor->SetEditCells(CLuCellRange());
    // Looked for without running the event loop first: the news that the editor has nothing to
    // show arrives while the range is being set, unlike the refresh events above.
    EXPECT_THAT(heard.types, Contains(CLuPropertyAddionalSelectionEvent::kRemoved)) << "no cells, nothing to show";

    // Gives the editor cells again, so that there is something to take away when Escape ends it.
    // The events of this step are cleared, as they do not belong to the end.
    editor->SetEditCells({2, 2, 2, 2});
    heard.types.clear();
    // Gives up the test's reference, so that it does not keep the editor alive past the Escape.
    editor.release();
    pressKey(Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_THAT(heard.types, Contains(CLuPropertyAddionalSelectionEvent::kRemoved));
    EXPECT_THAT(heard.types, Contains(LuEvent::kRefreshProperties));
}

TEST_F(TableEditor, HighlightsItsOwnTableAndOffersItToThePalette)
{
    addTable(2, 2);
    edit(0, 0);
    // A path without objects and the path of another entity both have to be refused, so that the
    // editor highlights nothing but its own table.
    EXPECT_FALSE(editor->HasCustomHighlight(OdDbFullSubentPath()));
    EXPECT_TRUE(editor->HasCustomHighlight(OdDbFullSubentPath(OdDbObjectIdArray{tableId})));
    EXPECT_FALSE(editor->HasCustomHighlight(OdDbFullSubentPath(OdDbObjectIdArray{drawing.addLine({0, 0}, {1, 1})})));
    ASSERT_TRUE(editor->Entities());
    EXPECT_TRUE(editor->Entities()->IsMember(tableId));
    EXPECT_TRUE(editor->IsUpdateRequired());
}

/// Where each key takes the edit cell of a 3 x 3 table, from a cell.
TEST_F(TableEditor, MovesThroughTheTableByTheKeys)
{
    addTable(3, 3);
    // Tab and Backtab wrap at the end of a row: from (0, 2) to (1, 0), and from (1, 0) back to (0,
    // 2). At the last and the first cell of the table they stay put, as do Enter and the arrows at
    // the edge. Home and End keep the row; PageUp and PageDown keep the column and go to the first
    // and last row.
    const struct {
        Qt::Key key;
        int fromRow, fromColumn, toRow, toColumn;
    } moves[] = {
        {Qt::Key_Tab, 0, 2, 1, 0},     {Qt::Key_Tab, 2, 2, 2, 2},     {Qt::Key_Right, 1, 0, 1, 1},
        {Qt::Key_Backtab, 1, 0, 0, 2}, {Qt::Key_Backtab, 0, 0, 0, 0}, {Qt::Key_Left, 2, 1, 2, 0},
        {Qt::Key_Return, 0, 1, 1, 1},  {Qt::Key_Enter, 2, 1, 2, 1},   {Qt::Key_Home, 1, 2, 1, 0},
        {Qt::Key_End, 1, 0, 1, 2},     {Qt::Key_PageUp, 2, 1, 0, 1},  {Qt::Key_PageDown, 0, 1, 2, 1},
        {Qt::Key_Up, 0, 1, 0, 1},      {Qt::Key_Up, 2, 1, 1, 1},      {Qt::Key_Down, 2, 0, 2, 0},
        {Qt::Key_Down, 0, 0, 1, 0},    {Qt::Key_Down, 1, 0, 2, 0},
    };
    edit(0, 0);
    for (const auto& move : moves) {
        editor->SetEditCells({move.fromRow, move.fromColumn, move.fromRow, move.fromColumn});
        pressKey(move.key);
        EXPECT_EQ(range(), (CLuCellRange{move.toRow, move.toColumn, move.toRow, move.toColumn}))
            << "key " << std::hex << move.key << " from " << move.fromRow << "," << move.fromColumn;
    }
}

// Row 1 is drawn above row 0 here, so Up has to raise the row number and Down to lower it, the
// reverse of the table above.
TEST_F(TableEditor, ArrowsMoveOnTheScreenInATableThatFlowsUpwards)
{
    addTable(3, 3);
    table(OdDb::kForWrite)->setFlowDirection(OdDb::kBtoT);
    edit(0, 0);
    editor->SetEditCells({0, 0, 0, 0});
    pressKey(Qt::Key_Up);
    EXPECT_EQ(range(), (CLuCellRange{1, 0, 1, 0}));
    pressKey(Qt::Key_Down);
    EXPECT_EQ(range(), (CLuCellRange{0, 0, 0, 0}));
}

// The block covers rows and columns 1 to 2. Tab from (1, 0) meets its first cell (1, 1) and takes
// the whole block. Tab from (2, 0) meets (2, 1), which the block covers but does not start at, and
// goes on to (2, 3). Down and Enter leave the block from its last row, so both reach row 3.
TEST_F(TableEditor, WalksPastAMergedBlockUnlessItReachesItsFirstCell)
{
    addTable(4, 4);
    table(OdDb::kForWrite)->mergeCells(1, 2, 1, 2);
    edit(0, 0);
    editor->SetEditCells({1, 0, 1, 0});
    pressKey(Qt::Key_Tab);
    EXPECT_EQ(range(), (CLuCellRange{1, 1, 2, 2})) << "the block's first cell, as the whole block";
    editor->SetEditCells({2, 0, 2, 0});
    pressKey(Qt::Key_Tab);
    EXPECT_EQ(range(), (CLuCellRange{2, 3, 2, 3}));
    editor->SetEditCells({0, 1, 0, 1});
    pressKey(Qt::Key_Down);
    EXPECT_EQ(range(), (CLuCellRange{1, 1, 2, 2}));
    pressKey(Qt::Key_Down);
    EXPECT_EQ(range(), (CLuCellRange{3, 1, 3, 1})) << "Down goes on below the block";
    editor->SetEditCells({1, 1, 1, 1});
    pressKey(Qt::Key_Return);
    EXPECT_EQ(range(), (CLuCellRange{3, 1, 3, 1})) << "Enter goes on below the block";
}

TEST_F(TableEditor, TakesEveryKeyButEscape)
{
    addTable(2, 2);
    edit(0, 0);
    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_C, Qt::Key_F5, Qt::Key_Backspace}) {
        CLuHitTestInfo hit(document, {.type = CLuHitTestInfo::Type::KeyPress, .key = key});
        EXPECT_TRUE(editor->EventFilter(&hit)) << key;
        EXPECT_TRUE(hit.IsAccepted());
        EXPECT_TRUE(CLuTableEditor::GetSkipLastKeyboardInput());
    }
    // Comes after the other keys on purpose: they have left the flag set, and Escape has to clear
    // it as well as be passed on.
    CLuHitTestInfo escape(document, {.type = CLuHitTestInfo::Type::KeyPress, .key = Qt::Key_Escape});
    EXPECT_FALSE(editor->EventFilter(&escape));
    EXPECT_FALSE(CLuTableEditor::GetSkipLastKeyboardInput());
}

// The right button is the editor's, for its menu, which a fill drag holds back; the middle one pans the view.
TEST_F(TableEditor, TakesTheRightButtonWithNoMenuDuringAFillAndLeavesTheMiddleOneToTheView)
{
    addTable(2, 2);
    edit(0, 0);
    editor->setIsSequenceDragging(true);
    const QPointF onCell = pixelOf(centreOf(0, 0));
    for (const CLuHitTestInfo::Type type : {CLuHitTestInfo::Type::Press, CLuHitTestInfo::Type::Release}) {
        CLuHitTestInfo right(document,
                             {.type = type, .pixel = onCell, .inDrawingArea = true, .button = Qt::RightButton});
        // The release is sent too, so that neither half of the click reaches the view while the
        // fill goes on.
        EXPECT_TRUE(editor->EventFilter(&right));
    }
    CLuHitTestInfo middle(document, {.type = CLuHitTestInfo::Type::Press,
                                     .pixel = onCell,
                                     .inDrawingArea = true,
                                     .button = Qt::MiddleButton,
                                     .buttons = Qt::MiddleButton});
    EXPECT_FALSE(editor->EventFilter(&middle));
    editor->setIsSequenceDragging(false);
}

TEST_F(TableEditor, TakesADoubleClickOffEveryCellAndChangesNothing)
{
    addTable(2, 2);
    edit(0, 0);
    // Below the table, where the view would otherwise take the double click for its own.
    CLuHitTestInfo hit(document, {.type = CLuHitTestInfo::Type::DoubleClick,
                                  .pixel = pixelOf(TestPoint(5, -3 * kRowHeight)),
                                  .inDrawingArea = true,
                                  .button = Qt::LeftButton,
                                  .buttons = Qt::LeftButton});
    EXPECT_TRUE(editor->EventFilter(&hit));
    EXPECT_EQ(range(), (CLuCellRange{0, 0, 0, 0}));
}

// F5 and Insert carry no text, and Delete carries a control character. The last two do carry a
// printable "a", but with Control or Alt held it is a command and not typing.
TEST_F(TableEditor, KeysWithoutPrintableTextLeaveTheCellAsItWas)
{
    addTable(2, 2);
    table(OdDb::kForWrite)->setTextString(0, 0, 0, "kept");
    edit(0, 0);
    pressKey(Qt::Key_F5);
    pressKey(Qt::Key_Insert);
    pressKey(Qt::Key_Delete, "\x7f");
    pressKey(Qt::Key_A, "a", Qt::ControlModifier);
    pressKey(Qt::Key_A, "a", Qt::AltModifier);
    EXPECT_EQ(table()->textString(0, 0), "kept");
}

TEST_F(TableEditor, TypingIntoACellIsOneUndoStepThatACancelledEditTakesBack)
{
    addTable(2, 2);
    table(OdDb::kForWrite)->setTextString(1, 0, 0, "before");
    edit(1, 0);
    // The whole edit runs inside this call: the letter opens the cell, and the edit has ended by
    // the time the call returns. The checks below therefore see the cell, the mode and the saved
    // copy after the cancelling.
    pressKey(Qt::Key_A, "a");
    // Nothing is typed into the note editor, so its edit ends cancelled.
    EXPECT_EQ(table()->textString(1, 0), "before");
    EXPECT_FALSE(editor->IsContentEditMode());
    EXPECT_FALSE(editor->getSavedTableBeforeCellEdit()) << "the copy goes once the edit is over";
}

TEST_F(TableEditor, ACancelledEditBringsBackAFormulaAndAnEmptiedCell)
{
    addTable(2, 2);
    {
        const OdDbTablePtr cells = table(OdDb::kForWrite);
        cells->setTextString(0, 0, 0, "2");
        cells->setTextString(0, 1, 0, "3");
        cells->setFormula(1, 0, 0, "=A1+B1");
    }
    edit(1, 0);
    // Typing over a formula replaces it, so the cancelled edit has to bring back the formula
    // itself and not just the text of its result.
    pressKey(Qt::Key_7, "7");
    ASSERT_TRUE(table()->hasFormula(1, 0));
    EXPECT_EQ(table()->getFormula(1, 0), "A1+B1");

    table(OdDb::kForWrite)->setTextString(0, 0, 0, "text");
    editor->SetEditCells({0, 0, 0, 0});
    // -5002 is what a cancelled edit returns here. A locked cell gives the same number in a test
    // further down, so it does not tell the two apart.
    ASSERT_EQ(editor->openCellForEditing(false), -5002);
    EXPECT_EQ(table()->textString(0, 0), "text");
}

TEST_F(TableEditor, ACancelledEditBringsBackACellThatItEmptied)
{
    addTable(2, 2);
    table(OdDb::kForWrite)->setTextString(0, 1, 0, "kept");
    edit(0, 1);
    // As the note editor leaves a cell whose text the user removed before cancelling.
    editor->SaveTableBeforeCellEdit();
    // The copy has to be taken before the cell is emptied, as the cancelled edit restores from it.
    // Emptying first would save the empty cell.
    table(OdDb::kForWrite)->setTextString(0, 1, 0, "");
    ASSERT_EQ(editor->openCellForEditing(false), -5002);
    EXPECT_EQ(table()->textString(0, 1), "kept");

    // A number comes back as the number it was, in its own format.
    {
        // Value, type and format are set apart from each other, so each can be lost on its own.
        // The text "12.500" shows that the format came back with the number.
        const OdDbTablePtr cells = table(OdDb::kForWrite);
        cells->setValue(1, 1, 0, OdValue(12.5));
        cells->setDataType(1, 1, 0, OdValue::kDouble, OdValue::kUnitless);
        cells->setDataFormat(1, 1, 0, "%lu2%pr3");
    }
    editor->SetEditCells({1, 1, 1, 1});
    editor->SaveTableBeforeCellEdit();
    table(OdDb::kForWrite)->setTextString(1, 1, 0, "");
    ASSERT_EQ(editor->openCellForEditing(false), -5002);
    OdValue::DataType type = OdValue::kUnknown;
    OdValue::UnitType unit = OdValue::kUnitless;
    table()->dataType(1, 1, 0, type, unit);
    EXPECT_EQ(type, OdValue::kDouble);
    EXPECT_EQ(table()->textString(1, 1), "12.500");

    // A length keeps its unit, also where the edit made the cell hold text.
    table(OdDb::kForWrite)->setDataType(1, 1, 0, OdValue::kDouble, OdValue::kDistance);
    editor->SaveTableBeforeCellEdit();
    table(OdDb::kForWrite)->setTextString(1, 1, 0, "");
    table(OdDb::kForWrite)->setDataType(1, 1, 0, OdValue::kString, OdValue::kUnitless);
    ASSERT_EQ(editor->openCellForEditing(false), -5002);
    table()->dataType(1, 1, 0, type, unit);
    EXPECT_EQ(type, OdValue::kDouble);
    EXPECT_EQ(unit, OdValue::kDistance);
}

TEST_F(TableEditor, F2OpensTheCellAndSaysWhyALockedOneStaysShut)
{
    // Frame and listener come before the click, so that an Escape sent to the focus widget is
    // heard.
    WindowFrame frame;
    HeardEvents heard(frame.GetFocusWidget());
    addTable(2, 2);
    table(OdDb::kForWrite)->setCellState(1, 1, 1);
    EXPECT_FALSE(CLuTableEditor::ProcessShortcuts(QKeySequence(Qt::Key_F2))) << "no table is edited";
    edit(1, 1);
    // True means that the shortcut was handled, not that the cell was opened: the locked cell
    // stays shut, and the reason goes to the command history.
    EXPECT_TRUE(CLuTableEditor::ProcessShortcuts(QKeySequence(Qt::Key_F2)));
    EXPECT_THAT(history(), testing::HasSubstr("Cannot edit a data locked cell."));
    // Gives a waiting Escape the chance to arrive. Without this the check for its absence would
    // pass even if one had been posted.
    QCoreApplication::processEvents();
    EXPECT_THAT(heard.keys, Not(Contains(Qt::Key_Escape))) << "the cell that stays shut leaves the table edited";
    EXPECT_FALSE(CLuTableEditor::ProcessShortcuts(QKeySequence(Qt::Key_F7)));

    editor->SetEditCells({0, 1, 0, 1});
    // F2 is handed to type() as a step, so that the text after it goes into the note editor that
    // the key opens.
    const UserStep f2 = [] { EXPECT_TRUE(CLuTableEditor::ProcessShortcuts(QKeySequence(Qt::Key_F2))); };
    type(f2, "Typed", "");
    QCoreApplication::processEvents();
    EXPECT_EQ(withoutGroupBraces(QString(table()->textString(0, 1))), "Typed");
    EXPECT_THAT(heard.keys, Contains(Qt::Key_Escape)) << "the text accepted ends the table's edit";
}

// The Escape that ends the table's edit after a cell's text is accepted leaves nothing behind on the window that it
// went to, however many cells are edited.
TEST_F(TableEditor, TheEscapeAfterAnAcceptedTextLeavesNothingBehind)
{
    WindowFrame frame;
    addTable(2, 2);
    QWidget* const keys = frame.GetFocusWidget();
    // The edit's tool bar is a window of its own that the key widget holds; what else it holds is not shown.
    const auto unseen = [keys] {
        // Counts the children that are not widgets, such as a helper object left behind by an
        // edit. The number is compared with the one from before the first edit, so what the widget
        // holds anyway does not matter.
        return std::ranges::count_if(keys->children(), [](const QObject* child) { return !child->isWidgetType(); });
    };
    const auto held = unseen();
    for (int column = 0; column < 2; ++column) {
        edit(0, column);
        const UserStep f2 = [] { EXPECT_TRUE(CLuTableEditor::ProcessShortcuts(QKeySequence(Qt::Key_F2))); };
        type(f2, "Typed", "");
        QCoreApplication::processEvents();
        // processEvents() alone does not delete objects given to deleteLater() when no event loop
        // is running, so their deletion is asked for by its event type. Otherwise objects already
        // on their way out would be counted as left behind.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_EQ(unseen(), held);
}

// While the Escape that ends the edit waits, what else reaches the key widget is the widget's as before.
TEST_F(TableEditor, AKeyThatReachesTheKeyWidgetBeforeTheEscapeThatEndsTheEditIsItsOwn)
{
    WindowFrame frame;
    addTable(2, 2);
    edit(0, 0);
    QWidget* const keys = frame.GetFocusWidget();
    const HeardEvents heard(keys);
    // The Escape is posted here and not delivered yet. It goes out with processEvents() below.
    editor->Close();
    // Shift alone, which the table takes and does nothing with.
    QKeyEvent shift(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier);
    // sendEvent() delivers at once, so Shift overtakes the waiting Escape. The order of the two
    // keys shows that neither was swallowed or sent twice.
    QCoreApplication::sendEvent(keys, &shift);
    QCoreApplication::processEvents();
    EXPECT_EQ(heard.keys, (std::vector<int>{Qt::Key_Shift, Qt::Key_Escape}));
}

// An edit that has ended otherwise before its Escape arrives hears nothing more of it: the Escape is dropped, as it
// would cancel what came next.
TEST_F(TableEditor, TheEscapeOfAnEditThatHasEndedMeanwhileIsDropped)
{
    WindowFrame frame;
    addTable(2, 2);
    edit(0, 0);
    const HeardEvents heard(frame.GetFocusWidget());
    editor->Close();
    // Tracker and test both let go of the editor before the queue is run, so nothing is left for
    // the waiting Escape to end.
    EXPECT_TRUE(CLuTableEditTracker::RemoveEditor(document, tableId));
    editor = nullptr;
    QCoreApplication::processEvents();
    EXPECT_THAT(heard.keys, Not(Contains(Qt::Key_Escape)));
}

TEST_F(TableEditor, CopiesTheEditedCellsByTheShortcutAndByTheKey)
{
    addTable(2, 2);
    table(OdDb::kForWrite)->setTextString(0, 0, 0, "copied");
    edit(0, 0);
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Emptied before each way of copying, so that the format found afterwards must come from that
    // copy.
    clipboard->clear();
    EXPECT_TRUE(CLuTableEditor::ProcessShortcuts(QKeySequence(QKeySequence::Copy)));
    EXPECT_TRUE(clipboard->mimeData()->hasFormat("LU_TABLE_EDITOR"));

    clipboard->clear();
    // Control+C arrives with a control character as its text. The check of the cell below shows
    // that it is not typed into it.
    pressKey(Qt::Key_C, "\x03", Qt::ControlModifier);
    EXPECT_TRUE(clipboard->mimeData()->hasFormat("LU_TABLE_EDITOR"));
    EXPECT_EQ(table()->textString(0, 0), "copied");
    clipboard->clear();
}

TEST_F(TableEditor, DeleteEmptiesTheEditedCellsButLockedOnes)
{
    addTable(2, 2);
    {
        const OdDbTablePtr cells = table(OdDb::kForWrite);
        cells->setTextString(0, 0, 0, "gone");
        cells->setTextString(0, 1, 0, "locked");
        cells->setCellState(0, 1, 1);
    }
    edit(0, 0);
    editor->SetEditCells({0, 0, 0, 1});
    // As a shortcut, Delete empties the range. The locked cell is passed over, and the call still
    // reports the key as handled.
    EXPECT_TRUE(CLuTableEditor::ProcessShortcuts(QKeySequence(Qt::Key_Delete)));
    EXPECT_EQ(table()->textString(0, 0), "");
    EXPECT_EQ(table()->textString(0, 1), "locked");
}

TEST_F(TableEditor, ADoubleClickOpensTheCellsTextInTheNoteEditor)
{
    addTable(3, 2);
    const TestPoint cell = centreOf(2, 1);
    // A step that runs after the click has been taken, so the pixel is worked out from the view as
    // it is then.
    const UserStep doubleClick = [&] {
        const QPointF pixel = pixelOf(cell);
        document->GetInputContext()->ProcessMouseEvent(
            QMouseEvent(QEvent::MouseButtonDblClick, pixel, Qt::LeftButton, Qt::LeftButton, {}));
    };
    type(click(cell), doubleClick, "Hello", "");
    EXPECT_EQ(table()->textString(2, 1), "Hello");
    // This test does not go through edit(), so the member is not set and the editor is fetched
    // from the tracker.
    EXPECT_FALSE(CLuTableEditTracker::GetEditor(document, {}, {}, false)->getSavedTableBeforeCellEdit());
}

// The editor is removed after "Hello" has been typed but before the note is closed. The text must
// still reach the cell, so finishing an edit may not rely on the editor being there.
TEST_F(TableEditor, AnEditorGivenUpWhileItsCellIsTypedFinishesTheEdit)
{
    addTable(3, 2);
    const TestPoint cell = centreOf(2, 1);
    const UserStep doubleClick = [&] {
        document->GetInputContext()->ProcessMouseEvent(
            QMouseEvent(QEvent::MouseButtonDblClick, pixelOf(cell), Qt::LeftButton, Qt::LeftButton, {}));
    };
    // As a command run from the cell's note editor may do, or a drawing made inactive meanwhile.
    const UserStep giveUp = [&] { EXPECT_TRUE(CLuTableEditTracker::RemoveEditor(document, tableId)); };
    type(click(cell), doubleClick, "Hello", giveUp, "");
    // Without an editor the text goes in as the note wrote it, in its braces.
    EXPECT_EQ(withoutGroupBraces(QString(table()->textString(2, 1))), "Hello");
    EXPECT_FALSE(CLuTableEditor::IsInTableEdit(document));
}

TEST_F(TableEditor, WorksTheHeadersOutAgainOnlyWhenTheTableChanges)
{
    addTable(3, 3);
    edit(0, 0);
    pressKey(Qt::Key_Down);
    // The row is added at the end and past the editor. Headers kept from the three rows would miss
    // it, so the editor has to notice the change of the table.
    table(OdDb::kForWrite)->insertRows(3, kRowHeight, 1);
    // The new row has a header as soon as the table has the row.
    CLuTableEditor::TableHitTestInfo hit;
    // Just left of the table's edge, at the height of the new row's middle, where its header lies.
    const TestPoint beside(-0.001, centreOf(3, 0).y);
    ASSERT_EQ(editor->HitTest(beside, hit), CLuTableEditor::kHitRowHeader);
    EXPECT_EQ(hit.m_row, 3);
}

// The fill takes its source from the current range, which the key has moved to (0, 1), and repeats
// it over columns 2 and 3. The drag direction has to be set first, as no mouse drag has set it.
TEST_F(TableEditor, AFillAfterTheKeysRepeatsTheCellTheyReached)
{
    addTable(1, 4);
    {
        const OdDbTablePtr cells = table(OdDb::kForWrite);
        cells->setTextString(0, 0, 0, "first");
        cells->setTextString(0, 1, 0, "reached");
    }
    edit(0, 0);
    pressKey(Qt::Key_Right);
    editor->SetDragDirection(CLuTableEditor::kDragRight);
    ASSERT_TRUE(editor->populateCellSequence({0, 2, 0, 3}));
    EXPECT_EQ(table()->textString(0, 2), "reached") << "not the cell first clicked";
    EXPECT_EQ(table()->textString(0, 3), "reached");
}

TEST_F(TableEditor, TypingChangesNothingInALockedCellOrOnALockedLayer)
{
    addTable(2, 2);
    table(OdDb::kForWrite)->setTextString(0, 0, 0, "kept");
    table(OdDb::kForWrite)->setCellState(0, 0, 1);
    edit(0, 0);
    pressKey(Qt::Key_A, "a");
    EXPECT_EQ(table()->textString(0, 0), "kept");

    // Unlocks the cell again, so that the second try can fail because of the layer alone.
    table(OdDb::kForWrite)->setCellState(0, 0, 0);
    const OdDbObjectId layer = drawing.addLayer("locked");
    table(OdDb::kForWrite)->setLayer(layer);
    // Locked last, as the table still has to be opened for writing to be put on the layer.
    layer.openAs<OdDbLayerTableRecord>(OdDb::kForWrite)->setIsLocked(true);
    EXPECT_TRUE(editor->IsOnLockedLayer());
    pressKey(Qt::Key_A, "a");
    EXPECT_EQ(table()->textString(0, 0), "kept");
    EXPECT_FALSE(editor->SetContentEditMode());
}

TEST_F(TableEditor, SaysWhyALockedCellCannotBeEdited)
{
    addTable(2, 2);
    table(OdDb::kForWrite)->setCellState(0, 1, 1);
    edit(0, 1);
    // A refusal leaves its reason in the command history. Opening the cell is tried as well, since
    // it must refuse by itself and not count on this call having come first.
    EXPECT_FALSE(editor->SetContentEditMode());
    EXPECT_THAT(history(), testing::HasSubstr("Cannot edit a data locked cell."));
    EXPECT_EQ(editor->openCellForEditing(false), -5002);

    editor->SetEditCells({0, 0, 0, 0});
    EXPECT_TRUE(editor->SetContentEditMode());
    EXPECT_TRUE(editor->IsContentEditMode());
}

TEST_F(TableEditor, HasNoTextToEditInABlockCell)
{
    addTable(2, 2);
    // The cell is neither locked nor on a locked layer, so its type alone is what keeps the text
    // edit from starting.
    table(OdDb::kForWrite)->setCellType(1, 1, OdDb::kBlockCell);
    edit(1, 1);
    EXPECT_FALSE(editor->SetContentEditMode());
    EXPECT_FALSE(editor->IsContentEditMode());
}

} // namespace
