/*
 * Drives the table editor's tool bar and menus through real Qt widgets and checks what they do to
 * the table, the host's input queue and the drawing. The fixture opens an editor on a 4 x 4 table,
 * and a test normally selects cells first, because that step also refreshes which buttons and
 * entries are enabled. Some commands change the table directly, and these are checked by sizes,
 * formulas or drawing snapshots. Others hand the host a list of answers, which the test drains
 * from the document's queue and compares. Settings, ribbon state and the auto-fill word are shared
 * beyond one editor, so several tests set them back at the end.
 */
#include "controls/colour/LuQtColorComboBox.h"
#include "kernel/input/LuInputQueue.h"
#include "kernel/services/LuApplicationFrame.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/ui/LuUIManager.h"
#include "kernel/views/LuView.h"
#include "library/tables/TableFixture.h"
#include "sdk/database/tables/OdDbLayerTableRecord.h"
#include "sdk/database/variables/OdVar.h"
#include "sdk/database/variables/OdVariableOverride.h"
#include "support/kernel/DialogAnswers.h"
#include "tables/LuRibbonContextualStateTable.h"
#include "tables/LuTableEditor.h"
#include "tables/LuTableUtils.h"
#include "tables/dialogs/LuDlgTableCellFormat.h"
#include "tables/ui/LuTableEditorToolBar.h"
#include "tables/ui/LuTableEditorUIImpl.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

/// A main window with a place where the user types, as the host has.
class TypingFrame : public CLuApplicationFrame {
public:
    // The frame in place before is remembered first, so that the destructor can put it back;
    // registering this frame earlier would lose it.
    TypingFrame() : m_before(GetLuSystemServices()->GetMainFrame())
    {
        // The window is the parent and deletes the line edit with itself, so m_typing is a plain
        // pointer that nobody here deletes.
        m_typing = new QLineEdit(&m_window);
        GetLuSystemServices()->SetMainFrame(this);
    }
    // The body runs before the members are destroyed, so the services stop pointing at this frame
    // while its window still exists.
    ~TypingFrame() override { GetLuSystemServices()->SetMainFrame(m_before); }

    // The method is const, which makes m_window const in here, while the interface hands out a
    // widget that can be changed.
    QWidget* GetMainWindow() const override { return const_cast<QWidget*>(&m_window); }
    // The line edit is named as the focus widget whatever Qt thinks has the focus, so tests need
    // not show or activate the window.
    QWidget* GetFocusWidget() const override { return m_typing; }
    QLineEdit* typing() const { return m_typing; }
    bool IsHistoryShown() const override { return false; }
    void ShowHistory(bool) override {}
    int GetVisibleHistoryLines() const override { return 3; }
    void SetStatusMessage(const CLuString&) override {}
    CLuString ChooseFile(const CLuString&, const CLuString&, const CLuString&, bool) override { return {}; }

private:
    CLuApplicationFrame* m_before;
    QWidget m_window;
    QLineEdit* m_typing = nullptr;
};

/// A 4 x 4 table in the workbench, the user at work in one of its cells, with the editor's tool bar and menus.
class TableEditorUI : public TableFixture {
protected:
    TableEditorUI()
    {
        // The base class and the members are built before this body runs, so TypingFrame is
        // already the main frame when the table is added and the editor opens.
        addTable(4, 4);
        type(click(centreOf(1, 1)));
        editor = CLuTableEditTracker::GetEditor(document, {}, {}, false);
        // The pointer stays null when there is no editor or its UI is of another class. The
        // helpers below use both pointers unchecked, so they need an editor that did open.
        ui = editor ? dynamic_cast<CLuTableEditorUIImpl*>(editor->GetTableEditorUI()) : nullptr;
    }

    /// The cells that the user edits; the entries follow them.
    void select(CLuCellRange range)
    {
        // A range is top row, left column, bottom row, right column, with both ends included: {0,
        // 0, 3, 1} is rows 0 to 3 of columns 0 and 1. The cells must be set before UpdateUI(),
        // which works out the entries from them; selecting the same range again serves as a plain
        // refresh.
        editor->SetEditCells(range);
        ui->UpdateUI();
    }

    // The search goes by Qt object name through all the children of the bar and gives null for a
    // name that is not there.
    QToolButton* button(const char* name) const { return ui->toolBar()->findChild<QToolButton*>(name); }
    /// An entry of the context menu by its path of texts.
    QAction* entry(std::initializer_list<const char*> path) const
    {
        // The walk goes down one menu for each text: {"Merge", "All"} finds "Merge" at the top,
        // enters its submenu and finds "All" there. Every text but the last must therefore name an
        // entry with a submenu. A text that is not found gives null.
        QMenu* menu = ui->getContextMenu();
        QAction* found = nullptr;
        for (const char* text : path) {
            found = nullptr;
            for (QAction* action : menu->actions()) {
                // The loop does not stop at a match, so of two entries with the same text the
                // later one is taken.
                if (action->text() == text)
                    found = action;
            }
            if (!found)
                return nullptr;
            // This is null for an entry without a submenu, which does no harm at the last text
            // because the menu is not read again.
            menu = found->menu();
        }
        return found;
    }
    /// What the entries gave the host to run, as its answers.
    std::vector<std::string> queued() const
    {
        std::vector<std::string> texts;
        // Polling takes the answers out until none is left, so a second call returns only what was
        // queued since the first. A cancel carries no text to compare and is written as "^C".
        while (const std::optional<CLuAnswer> answer = document->GetInputQueue()->Poll())
            texts.push_back(answer->kind == CLuAnswer::Kind::Cancel ? "^C" : answer->text.toStdString());
        return texts;
    }

    // Members go in reverse order, so the editor is released before this frame hands the main
    // frame back.
    TypingFrame frame;
    OdSmartPtr<CLuTableEditor> editor;
    CLuTableEditorUIImpl* ui = nullptr;
};

TEST_F(TableEditorUI, TheToolBarFollowsTheChecksOfTheEditedCells)
{
    select({0, 0, 3, 1});
    // The range covers all four rows, so removing them would leave no row, whereas columns 2 and 3
    // would remain after removing the columns.
    EXPECT_FALSE(button("tbRemoveRows")->isEnabled());
    EXPECT_TRUE(button("tbRemoveColumns")->isEnabled());
    EXPECT_TRUE(button("tbSizeColumnEqually")->isEnabled());
    EXPECT_TRUE(button("tbSizeRowEqually")->isEnabled());
    EXPECT_FALSE(button("tbUnMergeCells")->isEnabled());

    select({1, 1, 2, 2});
    EXPECT_TRUE(button("tbMergeCells")->isEnabled());
    // The list holds pointers to the live actions, so the same list shows their new state after
    // the later select().
    const QList<QAction*> merges = button("tbMergeCells")->menu()->actions();
    EXPECT_TRUE(merges[1]->isEnabled() && merges[2]->isEnabled());

    // The arguments are first and last row, then first and last column, unlike the order in
    // CLuCellRange. The block is the one selected as {1, 1, 2, 2}.
    table(OdDb::kForWrite)->mergeCells(1, 2, 1, 2);
    select({1, 1, 2, 2});
    EXPECT_TRUE(button("tbUnMergeCells")->isEnabled());
    EXPECT_FALSE(button("tbMergeCells")->isEnabled());
    // Only the button itself is disabled for a merged block; its first action stays enabled, while
    // the two directional ones follow the check.
    EXPECT_TRUE(merges[0]->isEnabled());
    EXPECT_FALSE(merges[1]->isEnabled() || merges[2]->isEnabled());
    EXPECT_TRUE(button("helpToolButton")->isEnabled());
    EXPECT_EQ(ui->toolBar()->GetHelpId(), 1215);
}

TEST_F(TableEditorUI, TheContextMenuFollowsTheChecksAndKeepsCopyAndLocking)
{
    // A content lock bars what would change the text, but copying and the locking entries must
    // stay, or the user could not unlock the cell from here.
    table(OdDb::kForWrite)->setCellState(1, 1, OdDb::kCellStateContentLocked);
    select({1, 1, 1, 1});
    for (const auto& path : {std::initializer_list<const char*>{"Edit Text"}, {"Delete Cell Content"}, {"Cut"}})
        EXPECT_FALSE(entry(path)->isEnabled()) << *path.begin();
    EXPECT_TRUE(entry({"Copy"})->isEnabled());
    EXPECT_TRUE(entry({"Locking", "Unlocked"})->isEnabled());
    EXPECT_TRUE(entry({"Properties"})->isEnabled());
    // A single cell has nothing to merge. The check shows on the submenu's own entry, and "All"
    // inside it keeps its enabled state.
    EXPECT_FALSE(entry({"Merge"})->isEnabled());
    EXPECT_TRUE(entry({"Merge", "All"})->isEnabled());

    // Paste follows the clipboard.
    QGuiApplication::clipboard()->setText("pasted");
    select({1, 1, 1, 1});
    EXPECT_TRUE(entry({"Paste"})->isEnabled());
    QGuiApplication::clipboard()->clear();
    select({1, 1, 1, 1});
    EXPECT_FALSE(entry({"Paste"})->isEnabled());

    select({2, 0, 3, 2});
    EXPECT_TRUE(entry({"Edit Text"})->isEnabled());
    EXPECT_TRUE(entry({"Merge"})->isEnabled());
    EXPECT_TRUE(entry({"Merge", "Horizontal"})->isEnabled());
}

// Each button of the tool bar and its entry in the menu are enabled by the same check of the edited cells.
TEST_F(TableEditorUI, TheToolBarAndTheMenuEnableEachCommandAsItsCheckSays)
{
    // Linked cells: rows 1 to 3 of the last column.
    for (const int row : {1, 2, 3})
        table(OdDb::kForWrite)->setCellState(row, 3, 0x10 | 4);
    const struct {
        const char* button;
        // The braced texts live as long as the array, because they initialise its elements
        // directly. A list copied out of it would not keep its texts alive.
        std::initializer_list<const char*> entry;
    } commands[] = {
        {"tbRemoveRows", {"Remove", "Rows"}},
        {"tbRemoveColumns", {"Remove", "Columns"}},
        {"tbSizeColumnEqually", {"Size", "Columns Equally"}},
        {"tbSizeRowEqually", {"Size", "Rows Equally"}},
        {"tbInsertRowAbove", {"Insert", "Row Above"}},
        {"tbInsertRowBelow", {"Insert", "Row Below"}},
        {"tbInsertColumnLeft", {"Insert", "Column Left"}},
        {"tbInsertColumnRight", {"Insert", "Column Right"}},
    };
    const struct {
        const char* what;
        CLuCellRange range;
        // Each list needs one value for every command, since both are read with the same index. In
        // "one row of three cells" only the fourth is false: evening out row heights takes more
        // than one row.
        std::vector<bool> enabled; // in the order of the commands
        // Merging across needs at least two columns and merging down at least two rows, so {0, 0,
        // 0, 2} gives true and false, and {0, 1, 3, 1} the reverse.
        bool acrossMerge;
        bool downMerge;
    } cases[] = {
        {"every row of two columns", {0, 0, 3, 1}, {false, true, true, true, true, true, true, true}, true, true},
        {"one row of three cells", {0, 0, 0, 2}, {true, true, true, false, true, true, true, true}, true, false},
        {"one column", {0, 1, 3, 1}, {false, true, false, true, true, true, true, true}, false, true},
        {"a cell inside the linked ones",
         {2, 3, 2, 3},
         {false, false, false, false, false, false, true, true},
         false,
         false},
    };
    // In the last case row 2 lies between linked rows 1 and 3, so no row may go in above or below
    // it. The linked block is one column wide, so a column may go in on either side.
    for (const auto& check : cases) {
        SCOPED_TRACE(check.what);
        select(check.range);
        for (std::size_t at = 0; at < std::size(commands); ++at) {
            EXPECT_EQ(button(commands[at].button)->isEnabled(), check.enabled[at]) << commands[at].button;
            EXPECT_EQ(entry(commands[at].entry)->isEnabled(), check.enabled[at]) << commands[at].button;
        }
        const QList<QAction*> merges = button("tbMergeCells")->menu()->actions();
        EXPECT_EQ(merges[1]->isEnabled(), check.acrossMerge);
        EXPECT_EQ(merges[2]->isEnabled(), check.downMerge);
        EXPECT_EQ(entry({"Merge", "Horizontal"})->isEnabled(), check.acrossMerge);
        EXPECT_EQ(entry({"Merge", "Vertical"})->isEnabled(), check.downMerge);
    }
}

TEST_F(TableEditorUI, EntriesThatTheHostCarriesOutRunItsCommands)
{
    select({1, 1, 1, 1});
    struct Run {
        std::initializer_list<const char*> path;
        std::vector<std::string> answers;
    };
    // Two cancels come first to end whatever command is running, and then the command that the
    // options belong to.
    const std::vector<std::string> host = {"^C", "^C", "_EDITTABLECELL"};
    // Appends the options to a copy of the common start: with({"_F", "_S"}) gives "^C", "^C",
    // "_EDITTABLECELL", "_F", "_S". "Properties" does without it, as it is expected to queue its
    // one command alone.
    const auto with = [&](std::initializer_list<const char*> options) {
        std::vector<std::string> answers = host;
        answers.insert(answers.end(), options.begin(), options.end());
        return answers;
    };
    const Run runs[] = {
        {{"Formula", "Sum"}, with({"_F", "_S"})},
        {{"Formula", "Average"}, with({"_F", "_A"})},
        {{"Formula", "Count"}, with({"_F", "_COUNT"})},
        {{"Formula", "Cell"}, with({"_F", "_CELL"})},
        {{"Formula", "Equation"}, with({"_F", "_E"})},
        {{"Locking", "Unlocked"}, with({"_C", "_U"})},
        {{"Locking", "Content Locked"}, with({"_C", "_L"})},
        {{"Locking", "Format Locked"}, with({"_O", "_L"})},
        {{"Locking", "Content and Format Locked"}, with({"_N", "_L"})},
        {{"Properties"}, {"_PROPERTIES"}},
    };
    for (const Run& run : runs) {
        entry(run.path)->trigger();
        // Reading the queue also empties it, so each entry is compared with its own answers and
        // not with those of the entry before. The message names the first and last text of the
        // path, which are the same for a path of one.
        EXPECT_EQ(queued(), run.answers) << *run.path.begin() << " " << *std::prev(run.path.end());
    }

    // The tool bar's data types, in the order of the cell data types, and its formulas.
    const char* const types[] = {"_A", "_C", "_D", "_DECIMALNUMBER", "_G", "_N", "_P", "_POINT", "_WHOLENUMBER"};
    const QList<QAction*> typeEntries = button("tbCellDatatype")->menu()->actions();
    // The size is asserted before the loop so that a shorter menu ends the test instead of being
    // indexed past its end.
    ASSERT_EQ(typeEntries.size(), 9);
    for (int type = 0; type < 9; ++type) {
        typeEntries[type]->trigger();
        // The index picks both the entry and its option: entry 2 queues "_D", "_D", "_X", "_X"
        // after the common start. The two closing options leave the command's prompts, which the
        // formula entries do not need.
        EXPECT_EQ(queued(), with({"_D", types[type], "_X", "_X"})) << type;
    }
    const char* const formulas[] = {"_S", "_A", "_COUNT", "_CELL", "_E"};
    const QList<QAction*> formulaEntries = button("tbFormula")->menu()->actions();
    ASSERT_EQ(formulaEntries.size(), 5);
    for (int formula = 0; formula < 5; ++formula) {
        formulaEntries[formula]->trigger();
        EXPECT_EQ(queued(), with({"_F", formulas[formula]})) << formula;
    }
}

TEST_F(TableEditorUI, TheToolBarsButtonsAndTheMenuRunTheEditorsCommandsOnTheEditedCells)
{
    // A failed assertion leaves only the lambda, not the test. The button is then not clicked, and
    // the check of the table after the call fails as well.
    const auto clicks = [&](const char* name) {
        ASSERT_TRUE(button(name)->isEnabled()) << name;
        button(name)->click();
    };
    // The cells are selected again before each command, because the one before has changed the
    // rows or columns and the enabled states must be worked out anew.
    select({1, 1, 1, 1});
    clicks("tbInsertRowAbove");
    EXPECT_EQ(table()->numRows(), 5);
    select({1, 1, 1, 1});
    clicks("tbInsertColumnRight");
    EXPECT_EQ(table()->numColumns(), 5);
    select({1, 1, 1, 1});
    clicks("tbRemoveRows");
    EXPECT_EQ(table()->numRows(), 4);
    select({1, 1, 1, 1});
    clicks("tbRemoveColumns");
    EXPECT_EQ(table()->numColumns(), 4);
    select({1, 1, 1, 1});
    entry({"Insert", "Row Below"})->trigger();
    EXPECT_EQ(table()->numRows(), 5);
    // Row 4 exists only because the insert before made five rows; removing it brings the table
    // back to 4 x 4 for the steps below.
    select({4, 1, 4, 1});
    entry({"Remove", "Rows"})->trigger();
    EXPECT_EQ(table()->numRows(), 4);

    {
        // The block ends the write access before the command is clicked, so that the command can
        // open the table itself.
        const OdDbTablePtr cells = table(OdDb::kForWrite);
        cells->setColumnWidth(0, 30);
        cells->setRowHeight(0, 6);
    }
    select({0, 0, 1, 1});
    clicks("tbSizeColumnEqually");
    EXPECT_DOUBLE_EQ(table()->columnWidth(0), table()->columnWidth(1));
    select({0, 0, 1, 1});
    clicks("tbSizeRowEqually");
    EXPECT_DOUBLE_EQ(table()->rowHeight(0), table()->rowHeight(1));

    select({2, 2, 3, 3});
    // The first action is triggered directly, because a click on this button opens its menu and
    // merges nothing.
    button("tbMergeCells")->menu()->actions()[0]->trigger();
    OdCellRange block;
    ASSERT_TRUE(table()->isMergedCell(2, 2, &block));
    EXPECT_EQ(std::tuple(block.topRow, block.leftColumn, block.bottomRow, block.rightColumn), std::tuple(2, 2, 3, 3))
        << "all the cells in one block";
    select({2, 2, 3, 3});
    clicks("tbUnMergeCells");
    EXPECT_FALSE(table()->isMergedCell(2, 2));

    table(OdDb::kForWrite)->setTextString(0, 0, 0, "gone");
    select({0, 0, 0, 0});
    entry({"Delete Cell Content"})->trigger();
    EXPECT_TRUE(table()->textString(0, 0).isEmpty());
}

TEST_F(TableEditorUI, TheDataTypeMenuChecksTheTypeThatTheCellsShare)
{
    {
        const OdDbTablePtr cells = table(OdDb::kForWrite);
        // A menu type is not stored as such: it is translated into a data type and a unit type,
        // and the cell needs both to be recognised as currency.
        OdValue::DataType data{};
        OdValue::UnitType unit{};
        CLuTableUtils::getDataAndUnitTypeFrom(CLuTableUtils::kCurrency, data, unit);
        // Only columns 1 and 2 get the currency type. Column 3 stays as it was, so a selection
        // reaching it has no shared type and nothing may be checked.
        for (const int column : {1, 2}) {
            cells->setValue(1, column, 0, OdValue(12.5));
            cells->setDataType(1, column, 0, data, unit);
        }
    }
    QMenu* types = button("tbCellDatatype")->menu();
    const auto checked = [&] {
        std::vector<int> found;
        for (int index = 0; index < types->actions().size(); ++index) {
            if (types->actions()[index]->isChecked())
                found.push_back(index);
        }
        return found;
    };
    select({1, 1, 1, 2});
    // The menu is never opened here, so the slot that brings its check marks up to date is called
    // by hand.
    ui->toolBar()->slot_UpdateDatatypeMenu();
    EXPECT_THAT(checked(), ElementsAre(CLuTableUtils::kCurrency));
    select({1, 1, 1, 3});
    ui->toolBar()->slot_UpdateDatatypeMenu();
    EXPECT_TRUE(checked().empty());
}

TEST_F(TableEditorUI, TheAutoFillMenuChecksOneEntryFromTheOptionWord)
{
    QMenu* options = ui->getSequenceOptionContextMenu();
    ASSERT_TRUE(options);
    // The menu pointer is captured by reference, so after it is pointed at another editor's menu
    // below, the same lambda reads that one. Two checked entries would give a joined text such as
    // "A|B" and fail the comparison.
    const auto checkedText = [&] {
        QStringList texts;
        for (const QAction* action : options->actions()) {
            if (action->isChecked())
                texts << action->text();
        }
        return texts.join('|').toStdString();
    };
    EXPECT_EQ(checkedText(), "Fill Series");

    options->actions()[2]->trigger();
    EXPECT_EQ(CLuTableEditor::getCellSequenceOptionType(), 6);
    EXPECT_EQ(checkedText(), "Copy Cells");
    options->actions()[4]->trigger();
    EXPECT_EQ(CLuTableEditor::getCellSequenceOptionType(), 4);
    EXPECT_EQ(checkedText(), "Fill Formatting only");

    // A menu made for another word: series without formatting wins over copying; nothing else is formatting only.
    CLuTableEditor::setCellSequenceOptionType(3);
    // The option word belongs to the class and not to one editor, so a new editor builds its menu
    // from the value just set.
    OdSmartPtr<CLuTableEditor> other = CLuTableEditor::createObject(tableId, {0, 0, 0, 0}, true);
    options = other->GetTableEditorUI()->getSequenceOptionContextMenu();
    EXPECT_EQ(checkedText(), "Fill Series Without Formatting");
    // The word outlives this test's editors, so it is moved off 3 for whatever runs next.
    CLuTableEditor::setCellSequenceOptionType(5);
}

TEST_F(TableEditorUI, TheToolBarFirstShowsWhereAskedThenWhereTheUserLeftIt)
{
    // With the setting 0 an editor shows no tool bar.
    odSetVar(OdVar::TABLETOOLBAR, std::int16_t(0));
    // A new editor is needed because the test is about the first time a bar is shown, and the
    // fixture's editor may already have placed its own.
    OdSmartPtr<CLuTableEditor> fresh = CLuTableEditor::createObject(tableId, {0, 0, 0, 0}, true);
    auto* freshUi = dynamic_cast<CLuTableEditorUIImpl*>(fresh->GetTableEditorUI());
    CLuTableEditorToolBar* bar = freshUi->toolBar();
    freshUi->showToolBar(true, {300, 120});
    EXPECT_FALSE(bar->isVisible());

    odSetVar(OdVar::TABLETOOLBAR, std::int16_t(2));
    // The refused request above must not count as the first showing: the bar still goes to the
    // place asked for now.
    freshUi->showToolBar(true, {300, 120});
    ASSERT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->pos(), QPoint(300, 120));
    bar->move(500, 400);
    freshUi->showToolBar(false, {});
    EXPECT_FALSE(bar->isVisible());
    // The place asked for is ignored this time, since the bar was moved by hand and keeps that
    // place through being hidden.
    freshUi->showToolBar(true, {10, 10});
    EXPECT_EQ(bar->pos(), QPoint(500, 400));
}

TEST_F(TableEditorUI, TheToolBarFloatsAboveTheTopLeftCornerOfTheTable)
{
    // No headers above the table, and the floating bar whatever the ribbon shows.
    const OdVariableOverride headers(OdVar::TABLEINDICATOR, std::int16_t(0));
    const OdVariableOverride bar(OdVar::TABLETOOLBAR, std::int16_t(2));
    // Room above the table for the bar.
    zoomTo({-100, -100}, {100, 100});
    QWidget view;
    view.resize(1280, 800);
    document->SetViewWidget(&view);
    // Creating the editor is expected to show and place the bar by itself, so the zoom and the
    // view widget have to be set before this.
    const OdSmartPtr<CLuTableEditor> fresh = CLuTableEditor::createObject(tableId, {2, 2, 2, 2}, true);
    auto* const freshUi = dynamic_cast<CLuTableEditorUIImpl*>(fresh->GetTableEditorUI());
    ASSERT_TRUE(freshUi);
    ASSERT_TRUE(freshUi->toolBar()->isVisible());
    const QPointF corner = document->GetActiveView()->WorldToScreen(table()->position());
    // Screen y grows downwards and the bar goes 70 pixels above the corner, so a corner at y 200
    // puts it at 130. With less room than that the expected place would lie outside the view.
    ASSERT_GT(corner.y(), 70);
    // The bar's position is in screen coordinates and the corner is in those of the view, hence
    // the mapping.
    EXPECT_EQ(freshUi->toolBar()->pos(), view.mapToGlobal(QPoint(int(corner.x()), int(corner.y()) - 70)));
    // The view is a local widget, so the document has to let go of it before it is destroyed.
    document->SetViewWidget(nullptr);
}

TEST_F(TableEditorUI, TheRibbonsTableTabStandsInForTheToolBarUnlessTheSettingSaysAlways)
{
    CLuUIManager* manager = GetLuSystemServices()->GetUIManager();
    manager->SetRibbonShown(true);
    manager->SetRibbonTabs("MAIN", QStringList{QString("ID_HomeTab"), QString("id_tabletab")});
    OdSmartPtr<CLuTableEditor> withRibbon = CLuTableEditor::createObject(tableId, {0, 0, 0, 0}, true);
    auto* ribbonUi = dynamic_cast<CLuTableEditorUIImpl*>(withRibbon->GetTableEditorUI());

    // With 2 the bar gives way to the table tab on the ribbon, though the same value shows it when
    // there is no such tab. With 1 it is shown in spite of the tab.
    odSetVar(OdVar::TABLETOOLBAR, std::int16_t(2));
    ribbonUi->showToolBar(true, {300, 120});
    EXPECT_FALSE(ribbonUi->toolBar()->isVisible());
    odSetVar(OdVar::TABLETOOLBAR, std::int16_t(1));
    ribbonUi->showToolBar(true, {300, 120});
    EXPECT_TRUE(ribbonUi->toolBar()->isVisible());

    // The manager comes from the system services and is shared, so the ribbon is hidden and its
    // tabs are cleared for later tests.
    manager->SetRibbonShown(false);
    manager->SetRibbonTabs("MAIN", {});
}

TEST_F(TableEditorUI, KeysAndShortcutsTypedAtTheToolBarReachTheApplication)
{
    int shortcutRuns = 0;
    // The shortcut belongs to the main window and not to the bar, so it can run only if the bar
    // passes the key sequence on.
    auto* shortcut = new QShortcut(QKeySequence("Ctrl+J"), frame.GetMainWindow());
    QObject::connect(shortcut, &QShortcut::activated, [&] { ++shortcutRuns; });
    OdSmartPtr<CLuTableEditor> fresh = CLuTableEditor::createObject(tableId, {0, 0, 0, 0}, true);
    CLuTableEditorToolBar* bar = dynamic_cast<CLuTableEditorUIImpl*>(fresh->GetTableEditorUI())->toolBar();

    QKeyEvent letter(QEvent::KeyPress, Qt::Key_L, Qt::NoModifier, "l");
    // The key goes straight to the bar, yet the text must arrive in the line edit that the frame
    // names as its focus widget.
    QApplication::sendEvent(bar, &letter);
    EXPECT_EQ(frame.typing()->text(), "l");

    QShortcutEvent pressed(QKeySequence("Ctrl+J"), 0);
    QApplication::sendEvent(bar, &pressed);
    EXPECT_EQ(shortcutRuns, 1);
}

// Columns go in beside linked cells only at the outer side of their block, not between its columns.
TEST_F(TableEditorUI, InsertingAColumnBesideLinkedCellsIsOfferedOnlyAtTheBlocksOuterSide)
{
    for (const int column : {2, 3})
        table(OdDb::kForWrite)->setCellState(1, column, 0x10 | 4);
    // The linked block is columns 2 and 3 of row 1. Left of column 2 is outside it and allowed;
    // right of column 2 would split the block and is refused. Column 3 mirrors this.
    const struct {
        CLuCellRange range;
        bool left;
        bool right;
    } cases[] = {{{1, 2, 1, 2}, true, false}, {{1, 3, 1, 3}, false, true}};
    for (const auto& [range, left, right] : cases) {
        SCOPED_TRACE(range.m_leftColumn);
        select(range);
        EXPECT_EQ(button("tbInsertColumnLeft")->isEnabled(), left);
        EXPECT_EQ(entry({"Insert", "Column Left"})->isEnabled(), left);
        EXPECT_EQ(button("tbInsertColumnRight")->isEnabled(), right);
        EXPECT_EQ(entry({"Insert", "Column Right"})->isEnabled(), right);
    }
}

// The face of the merge button opens its menu, as its arrow does.
TEST_F(TableEditorUI, TheMergeButtonsFaceOpensItsMenu)
{
    select({2, 2, 3, 3});
    QWidget* shown = nullptr;
    // The timer is set before the click because an open menu keeps click() from returning. It
    // fires inside the menu's own event loop, notes the popup and closes it, which lets the test
    // go on. If no popup comes up, the pointer stays null and the comparison fails.
    QTimer::singleShot(0, [&] {
        shown = QApplication::activePopupWidget();
        if (shown)
            shown->close();
    });
    button("tbMergeCells")->click();
    EXPECT_EQ(shown, button("tbMergeCells")->menu());
}

TEST_F(TableEditorUI, TheCustomisationGivesTheButtonsTheirTips)
{
    CLuUIManager* manager = GetLuSystemServices()->GetUIManager();
    // The names do not pair up word for word: the command with VERTICAL in its name belongs to the
    // button that evens out columns.
    const struct {
        const char* command;
        const char* button;
    } customised[] = {
        {"ID_TABLEROWINSABOVE", "tbInsertRowAbove"},
        {"ID_TABLEROWINSBELOW", "tbInsertRowBelow"},
        {"ID_TABLEROWREMOVE", "tbRemoveRows"},
        {"ID_TABLECOLUMNINSLEFT", "tbInsertColumnLeft"},
        {"ID_TABLECOLUMNINSRIGHT", "tbInsertColumnRight"},
        {"ID_TABLECOLUMNREMOVE", "tbRemoveColumns"},
        {"ID_TABLEVERTICALEQUALLY", "tbSizeColumnEqually"},
        {"ID_TABLEUNMERGE", "tbUnMergeCells"},
        {"ID_TABLECELLFORMAT", "tbCellformat"},
    };
    // The name bound here hides the fixture's button() inside the loop, which is why the loops
    // below look buttons up through findChild().
    for (const auto& [command, button] : customised) {
        auto item = std::make_unique<CLuUIItemDefinition>(manager->NewItemId(), nullptr);
        item->SetText(command);
        item->SetToolTip(QString("The tip of %1").arg(command));
        manager->AddCustomizationItem("MAIN", command, std::move(item));
    }
    // The editor is created after the items are registered, so that its bar finds them when it
    // sets its tips.
    OdSmartPtr<CLuTableEditor> fresh = CLuTableEditor::createObject(tableId, {0, 0, 0, 0}, true);
    CLuTableEditorToolBar* bar = dynamic_cast<CLuTableEditorUIImpl*>(fresh->GetTableEditorUI())->toolBar();
    for (const auto& [command, button] : customised)
        EXPECT_EQ(bar->findChild<QToolButton*>(button)->toolTip(), QString("The tip of %1").arg(command)) << button;
    // Without an item the form's own tip stays, trailing blank and all.
    EXPECT_EQ(bar->findChild<QToolButton*>("tbSizeRowEqually")->toolTip(), "Size rows equally ");
    for (const auto& [command, button] : customised)
        manager->AddCustomizationItem("MAIN", command, nullptr);
}

} // namespace

namespace {

TEST_F(TableEditorUI, AFormulaFollowsItsCellsThroughTheMenusInsertsAndRemovesAndEachUndoesInOneStep)
{
    {
        const OdDbTablePtr cells = table(OdDb::kForWrite);
        cells->setTextString(2, 0, 0, "2");
        cells->setTextString(2, 1, 0, "3");
        // Cell names count rows from 1 and columns from A, so A3 and B3 are columns 0 and 1 of row
        // 2, the two cells just filled.
        ASSERT_TRUE(CLuTableUtils::SetFormula(cells, 2, 2, "=A3+B3", nullptr));
    }
    // A cell without a formula gives an empty text, so a formula that ended up in another cell
    // fails as a plain mismatch.
    const auto formula = [&](int row, int column) {
        return table()->hasFormula(row, column) ? QString(table()->getFormula(row, column)) : QString();
    };
    // Holds the states that undo must return to, oldest first, each taken before the next command.
    std::vector<DrawingSnapshot> steps{drawing.snapshot()};

    select({2, 0, 2, 0});
    entry({"Insert", "Row Above"})->trigger();
    // The new row pushes row 2 down to row 3, so the formula is found one row lower and both
    // references go from 3 to 4.
    EXPECT_EQ(formula(3, 2), "A4+B4");
    steps.push_back(drawing.snapshot());

    select({3, 0, 3, 0});
    entry({"Insert", "Column Left"})->trigger();
    // A column added at the far left shifts everything right: A4 and B4 become B4 and C4, and the
    // formula moves to column 3.
    EXPECT_EQ(formula(3, 3), "B4+C4");
    EXPECT_EQ(QString(table()->textString(3, 1)), "2") << "the inputs moved with the formula";
    steps.push_back(drawing.snapshot());

    // The column that held the first input goes; its reference cannot point anywhere else.
    select({3, 1, 3, 1});
    entry({"Remove", "Columns"})->trigger();
    // Column 1 is B, so B4 is lost and becomes an error mark, while C4 slides left to B4 along
    // with the formula.
    EXPECT_EQ(formula(3, 2), "#ERR+B4");
    EXPECT_EQ(QString(table()->textString(3, 1)), "3");
    // Kept apart from the steps, because this is the state that the redos must reach and not one
    // that an undo returns to.
    const DrawingSnapshot removed = drawing.snapshot();

    // Read from the newest back: the first undo must give the state before the removal and the
    // third the one before any insert. One "_U" for each proves that moving the formula is no undo
    // step of its own.
    for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
        type("_U");
        EXPECT_EQ(drawing.snapshot(), *step) << "undo " << (step - steps.rbegin()) + 1;
    }
    EXPECT_EQ(formula(2, 2), "A3+B3");
    for (int redo = 0; redo < 3; ++redo)
        type("_REDO");
    EXPECT_EQ(drawing.snapshot(), removed);
}

TEST_F(TableEditorUI, CellFormatFromTheMenuColoursTheBordersInOneUndoStep)
{
    select({1, 1, 2, 2});
    const DrawingSnapshot before = drawing.snapshot();
    // The answer is set up before the entry is triggered, because the dialog is operated while the
    // trigger is still running.
    dialogs.operate<CLuDlgTableCellFormat>([](CLuDlgTableCellFormat& dialog) {
        dialog.findChild<CLuQtColorComboBox*>("tbCellColorComboBox")->setColor(OdCmColor::fromIndex(1));
        dialog.findChild<QToolButton*>("tb_OutsideBorder")->click();
        dialog.accept();
    });
    entry({"Cell Format..."})->trigger();
    EXPECT_EQ(table()->gridColor(1, 1, OdDb::kTopMask), OdCmColor::fromIndex(1));
    // The block is rows 1 and 2, so the top edge of row 3 is its lower outside border. The bottom
    // edge of cell (1, 1) lies inside the block and must keep its colour.
    EXPECT_EQ(table()->gridColor(3, 2, OdDb::kTopMask), OdCmColor::fromIndex(1));
    EXPECT_NE(table()->gridColor(1, 1, OdDb::kBottomMask), OdCmColor::fromIndex(1));

    type("_U");
    EXPECT_EQ(drawing.snapshot(), before);

    // The tool bar's button opens the same dialog.
    select({1, 1, 2, 2});
    dialogs.operate<CLuDlgTableCellFormat>([](CLuDlgTableCellFormat& dialog) {
        dialog.findChild<CLuQtColorComboBox*>("tbCellColorComboBox")->setColor(OdCmColor::fromIndex(3));
        dialog.findChild<QToolButton*>("tb_OutsideBorder")->click();
        dialog.accept();
    });
    button("tbCellformat")->click();
    EXPECT_EQ(table()->gridColor(1, 1, OdDb::kTopMask), OdCmColor::fromIndex(3));
}

TEST_F(TableEditorUI, CellFormatLeavesATableOnALockedLayerAlone)
{
    table(OdDb::kForWrite)->layerId().openAs<OdDbLayerTableRecord>(OdDb::kForWrite)->setIsLocked(true);
    int dialogsShown = 0;
    // A dialog that did open would be counted and rejected at once, so the test fails by the count
    // and does not wait for input.
    const CLuModalResponder counting([&](QDialog& dialog) {
        ++dialogsShown;
        dialog.reject();
    });
    const DrawingSnapshot before = drawing.snapshot();
    // The command is called on the editor itself, so the result rests on its own check of the
    // layer and not on a disabled menu entry.
    editor->invokeCellFormatDlg();
    EXPECT_EQ(dialogsShown, 0);
    EXPECT_EQ(drawing.snapshot(), before);
}

} // namespace

namespace {

TEST_F(TableEditorUI, AStructureCommandThatFailsHalfWayLeavesTheTablesAsTheyWereAndSaysSo)
{
    // Another table reads this one, and lies on a locked layer, so its formula cannot follow a new row.
    OdDbTablePtr reader = OdDbTable::createObject();
    reader->setDatabaseDefaults(database());
    reader->setSize(1, 1);
    reader->setPosition(OdGePoint3d(0, 50, 0));
    reader->setLayer(drawing.addLayer("Locked"));
    drawing.add(reader);
    // The reference names the other table by its handle, so this formula depends on A3 of the
    // edited table and would have to become A4 after a row is added above.
    const QString formula = QString("=Table(%1).A3+1").arg(tableId.getHandle().value());
    ASSERT_TRUE(CLuTableUtils::SetFormula(reader, 0, 0, formula, nullptr));
    // The layer is locked only after the formula is written, since the table still had to be
    // changed up to here.
    reader->layerId().openAs<OdDbLayerTableRecord>(OdDb::kForWrite)->setIsLocked(true);
    // Lets go of the table so that the command meets it closed, with the locked layer as the only
    // obstacle.
    reader = nullptr;
    {
        const OdDbTablePtr cells = table(OdDb::kForWrite);
        cells->setTextString(0, 0, 0, "kept");
        // A formula inside the edited table refers to the same cell, which shows whether the
        // command also takes back changes to its own table.
        ASSERT_TRUE(CLuTableUtils::SetFormula(cells, 3, 3, "=A3", nullptr));
    }
    const DrawingSnapshot before = drawing.snapshot();

    select({0, 0, 0, 0});
    ui->slot_InsertRowAbove();
    // The snapshot covers the whole drawing, so neither table may keep a part of the change: there
    // are still 4 rows and the formula still reads A3, not A4.
    EXPECT_EQ(drawing.snapshot(), before);
    EXPECT_EQ(table()->numRows(), 4);
    EXPECT_EQ(table()->getFormula(3, 3), "A3");
    EXPECT_THAT(dialogs.messages().join("|").toStdString(), testing::HasSubstr("left as it was"));
}

} // namespace
