/*
 * Builds the tool bar and two menus of a table editor and turns their entries into work on the
 * table. Entries and tool bar signals end in the same slots; a slot either calls the editor,
 * mostly through guardedChange, or sends a command macro to the host. In the other direction,
 * updateMenu reads the current table selection and enables entries from the editor's static
 * checks. createUI has to run first, since the menu pointers are null until then and the slots for
 * the auto-fill choices use theirs untested.
 */
#include "tables/ui/LuTableEditorUIImpl.h"

#include "kernel/core/LuResult.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/ui/LuMenu.h"
#include "kernel/ui/LuMessageBox.h"
#include "kernel/ui/LuUIManager.h"
#include "sdk/database/undo/OdDbTransaction.h"
#include "sdk/database/variables/OdVar.h"
#include "sdk/runtime/OdError.h"
#include "tables/LuTableAutoFill.h"
#include "tables/LuTableEditor.h"
#include "tables/ui/LuTableEditSelection.h"
#include "tables/ui/LuTableEditorToolBar.h"

#include <QKeySequence>

#include <optional>

namespace {

/// The group of the host's customisation, and the identifier of the ribbon tab that stands in for the tool bar.
const CLuString kCustomizationGroup = "MAIN";
const QString kTableTabId = "ID_TableTab";

/// TABLETOOLBAR: never, only without the ribbon's table tab, or always.
enum ToolBarSetting : int { kToolBarNever = 0, kToolBarAlways = 1, kToolBarWithoutRibbon = 2 };

using AutoFill = CLuTableAutoFill;

void runMacro(const char* macro)
{
    GetLuSystemServices()->ExecuteCommand(macro);
}

void tell(const QString& text)
{
    GetLuSystemServices()->MessageBox(text, {}, LuMessageFlag::kOk | LuMessageFlag::kInformation);
}

// Null when no document is active. The callers then go on without a transaction, so a null result
// is not a failure.
CLuDatabase* activeDrawing()
{
    CLuDocument* const document = ACTIVE_DOCUMENT();
    return document ? document->GetDatabase() : nullptr;
}

// The action belongs to the owner, not to the menu, because QMenu::addAction only lists an action
// that it is given. The order of the calls is the order of the entries, and an empty key sequence
// means no shortcut.
QAction* addAction(QMenu* menu, QObject* owner, const QString& text, const QKeySequence& keys = {})
{
    auto* action = new QAction(text, owner);
    action->setShortcut(keys);
    menu->addAction(action);
    return action;
}

} // namespace

// Only keeps the editor. No widget exists before createUI, so until then the menu getters return
// null and showToolBar does no more than look up the ribbon tab.
CLuTableEditorUIImpl::CLuTableEditorUIImpl(CLuTableEditor* editor) : m_editor(editor) {}

// The menus have no parent widget, so nothing else would delete them. The actions made by
// addAction are children of this object and go with it, dropping out of a menu that is still
// waiting for its deferred deletion.
CLuTableEditorUIImpl::~CLuTableEditorUIImpl()
{
    // The menus may be showing: they go once their event loop lets them.
    if (m_toolBar)
        m_toolBar->deleteLater();
    if (m_contextMenu)
        std::exchange(m_contextMenu, nullptr)->deleteLater();
    if (m_sequenceMenu)
        std::exchange(m_sequenceMenu, nullptr)->deleteLater();
}

// The tool bar's signals go to the slots that the menu entries use too, so a change to one of
// these slots alters both ways in.
void CLuTableEditorUIImpl::createUI()
{
    // The main window is passed as the parent and may destroy the tool bar before this object
    // goes. That is why the member is a QPointer and is tested before use elsewhere.
    m_toolBar = new CLuTableEditorToolBar(GetLuSystemServices()->GetMainWindow(), m_editor);
    m_savedToolBarPosition = {};
    using ToolBar = CLuTableEditorToolBar;
    using UI = CLuTableEditorUIImpl;
    connect(m_toolBar, &ToolBar::insertRowAbove, this, &UI::slot_InsertRowAbove);
    connect(m_toolBar, &ToolBar::insertRowBelow, this, &UI::slot_InsertRowBelow);
    connect(m_toolBar, &ToolBar::insertColumnLeft, this, &UI::slot_InsertColumnLeft);
    connect(m_toolBar, &ToolBar::insertColumnRight, this, &UI::slot_InsertColumnRight);
    connect(m_toolBar, &ToolBar::removeColumns, this, &UI::slot_RemoveColumns);
    connect(m_toolBar, &ToolBar::removeRows, this, &UI::slot_RemoveRows);
    connect(m_toolBar, &ToolBar::sizeColumnEqually, this, &UI::slot_SizeColumnEqually);
    connect(m_toolBar, &ToolBar::sizeRowEqually, this, &UI::slot_SizeRowEqually);
    connect(m_toolBar, &ToolBar::unMergeCells, this, &UI::slot_UnMergeCells);
    connect(m_toolBar, &ToolBar::cellFormat, this, &UI::slot_CellFormat);
    connect(m_toolBar, &ToolBar::mergeCellMenu, this, &UI::slot_MergeCells);
    connect(m_toolBar, &ToolBar::getSum, this, &UI::slot_GetSum);
    connect(m_toolBar, &ToolBar::getAverage, this, &UI::slot_GetAverage);
    connect(m_toolBar, &ToolBar::getCount, this, &UI::slot_GetCount);
    connect(m_toolBar, &ToolBar::getCell, this, &UI::slot_GetCell);
    connect(m_toolBar, &ToolBar::getEquation, this, &UI::slot_GetEquation);
    addTableEditorContextMenu();
    addTableEditorSequenceOptionContextMenu();
}

// Builds the menu of the edited cells from top to bottom. Entries that depend on the selection are
// kept in members for updateMenu; those without a member, such as the locking ones, stay enabled
// for good.
void CLuTableEditorUIImpl::addTableEditorContextMenu()
{
    using UI = CLuTableEditorUIImpl;
    m_contextMenu = new CLuMenu();
    CLuMenu* const menu = m_contextMenu;

    m_cut = addAction(menu, this, tr("Cut"), QKeySequence::Cut);
    connect(m_cut, &QAction::triggered, this, &UI::slot_Cut);
    m_copy = addAction(menu, this, tr("Copy"), QKeySequence::Copy);
    connect(m_copy, &QAction::triggered, this, &UI::slot_Copy);
    m_paste = addAction(menu, this, tr("Paste"), QKeySequence::Paste);
    // Stays off until updateMenu has asked the editor whether there is something to paste.
    m_paste->setEnabled(false);
    connect(m_paste, &QAction::triggered, this, &UI::slot_Paste);
    menu->addSeparator();

    m_cellFormat = addAction(menu, this, tr("Cell Format..."));
    connect(m_cellFormat, &QAction::triggered, this, &UI::slot_CellFormat);
    QMenu* const locking = menu->addMenu(tr("Locking"));
    connect(addAction(locking, this, tr("Unlocked")), &QAction::triggered, this, &UI::slot_Unlocked);
    connect(addAction(locking, this, tr("Content Locked")), &QAction::triggered, this, &UI::slot_ContentLocked);
    connect(addAction(locking, this, tr("Format Locked")), &QAction::triggered, this, &UI::slot_FormatLocked);
    connect(addAction(locking, this, tr("Content and Format Locked")), &QAction::triggered, this,
            &UI::slot_ContentFormatLocked);
    menu->addSeparator();

    // Kept as a whole submenu, because updateMenu switches its five entries together.
    m_formulaMenu = menu->addMenu(tr("Formula"));
    connect(addAction(m_formulaMenu, this, tr("Sum")), &QAction::triggered, this, &UI::slot_GetSum);
    connect(addAction(m_formulaMenu, this, tr("Average")), &QAction::triggered, this, &UI::slot_GetAverage);
    connect(addAction(m_formulaMenu, this, tr("Count")), &QAction::triggered, this, &UI::slot_GetCount);
    connect(addAction(m_formulaMenu, this, tr("Cell")), &QAction::triggered, this, &UI::slot_GetCell);
    connect(addAction(m_formulaMenu, this, tr("Equation")), &QAction::triggered, this, &UI::slot_GetEquation);
    m_editText = addAction(menu, this, tr("Edit Text"), QKeySequence(Qt::Key_F2));
    connect(m_editText, &QAction::triggered, this, &UI::slot_EditText);
    m_deleteContent = addAction(menu, this, tr("Delete Cell Content"), QKeySequence::Delete);
    connect(m_deleteContent, &QAction::triggered, this, &UI::slot_DeleteAllContents);
    menu->addSeparator();

    QMenu* const insert = menu->addMenu(tr("Insert"));
    m_insertColumnLeft = addAction(insert, this, tr("Column Left"));
    connect(m_insertColumnLeft, &QAction::triggered, this, &UI::slot_InsertColumnLeft);
    m_insertColumnRight = addAction(insert, this, tr("Column Right"));
    connect(m_insertColumnRight, &QAction::triggered, this, &UI::slot_InsertColumnRight);
    m_insertRowAbove = addAction(insert, this, tr("Row Above"));
    connect(m_insertRowAbove, &QAction::triggered, this, &UI::slot_InsertRowAbove);
    m_insertRowBelow = addAction(insert, this, tr("Row Below"));
    connect(m_insertRowBelow, &QAction::triggered, this, &UI::slot_InsertRowBelow);
    QMenu* const remove = menu->addMenu(tr("Remove"));
    m_removeColumns = addAction(remove, this, tr("Columns"));
    connect(m_removeColumns, &QAction::triggered, this, &UI::slot_RemoveColumns);
    m_removeRows = addAction(remove, this, tr("Rows"));
    connect(m_removeRows, &QAction::triggered, this, &UI::slot_RemoveRows);
    menu->addSeparator();

    QMenu* const size = menu->addMenu(tr("Size"));
    m_sizeColumnsEqually = addAction(size, this, tr("Columns Equally"));
    connect(m_sizeColumnsEqually, &QAction::triggered, this, &UI::slot_SizeColumnEqually);
    m_sizeRowsEqually = addAction(size, this, tr("Rows Equally"));
    connect(m_sizeRowsEqually, &QAction::triggered, this, &UI::slot_SizeRowEqually);
    menu->addSeparator();

    m_mergeMenu = new CLuMenu(menu);
    m_mergeMenu->setTitle(tr("Merge"));
    menu->addMenu(m_mergeMenu);
    m_mergeAll = addAction(m_mergeMenu, this, tr("All"));
    // The numbers 0, 1 and 2 are read back in slot_MergeCells and cast to the editor's MergeStyle,
    // so they must stay equal to that enumeration's values.
    m_mergeAll->setData(0);
    m_mergeHorizontal = addAction(m_mergeMenu, this, tr("Horizontal"));
    m_mergeHorizontal->setData(1);
    m_mergeVertical = addAction(m_mergeMenu, this, tr("Vertical"));
    m_mergeVertical->setData(2);
    // One connection on the submenu serves its three entries and hands over the chosen action. The
    // tool bar's mergeCellMenu signal arrives at the same slot with an action of its own.
    connect(m_mergeMenu, &QMenu::triggered, this, &UI::slot_MergeCells);
    // Has to follow the creation of the three merge entries, which it uses without a null test.
    // With no selection yet, it leaves only "All" enabled.
    updateMergeSubmenu();
    m_unmerge = addAction(menu, this, tr("Unmerge"));
    connect(m_unmerge, &QAction::triggered, this, &UI::slot_UnMergeCells);
    menu->addSeparator();

    m_properties = addAction(menu, this, tr("Properties"));
    connect(m_properties, &QAction::triggered, this, &UI::slot_Properties);
}

// The five entries behave like radio buttons, but no QActionGroup ties them together:
// checkSequenceOption sets their marks from the option word.
void CLuTableEditorUIImpl::addTableEditorSequenceOptionContextMenu()
{
    using UI = CLuTableEditorUIImpl;
    m_sequenceMenu = new CLuMenu();
    const auto checkable = [&](const QString& text, void (UI::*slot)()) {
        QAction* action = addAction(m_sequenceMenu, this, text);
        action->setCheckable(true);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    m_fillSeries = checkable(tr("Fill Series"), &UI::fillSeries);
    m_fillSeriesWithout = checkable(tr("Fill Series Without Formatting"), &UI::fillSeriesWithout);
    m_copyCells = checkable(tr("Copy Cells"), &UI::CopyCells);
    m_copyCellsWithout = checkable(tr("Copy Cells Without Formatting"), &UI::CopyCellsWithout);
    m_formattingOnly = checkable(tr("Fill Formatting only"), &UI::FormattingOnly);
    checkSequenceOption();
}

// Derives the one checked entry from the bits of the option word. Series and formatting together
// give "Fill Series"; the copy bit alone gives "Copy Cells Without Formatting"; a word with
// neither the series nor the copy bit gives "Fill Formatting only". If series and copy are both
// set, series wins.
void CLuTableEditorUIImpl::checkSequenceOption()
{
    const int option = CLuTableEditor::getCellSequenceOptionType();
    const bool series = option & AutoFill::kFillSeries;
    const bool copy = option & AutoFill::kCopyValues;
    const bool formatting = option & AutoFill::kCopyFormatting;
    QAction* chosen = m_formattingOnly;
    if (series)
        chosen = formatting ? m_fillSeries : m_fillSeriesWithout;
    else if (copy)
        chosen = formatting ? m_copyCells : m_copyCellsWithout;
    // Goes over all entries, so the one chosen before loses its mark.
    for (QAction* entry : m_sequenceMenu->actions())
        entry->setChecked(entry == chosen);
}

// The marks are set again even if the option has not changed: Qt toggles a checkable action on a
// click, so choosing the checked entry would otherwise leave the menu with no mark. The option is
// held by static functions of the editor class, not by this object.
void CLuTableEditorUIImpl::chooseSequenceOption(int option)
{
    CLuTableEditor::setCellSequenceOptionType(option);
    checkSequenceOption();
}

// Settles once whether the host's ribbon has the table tab. As long as there is no manager, no
// visible ribbon or no tab list, the answer stays unknown and the next showToolBar asks again.
// Once found, either answer is kept for the life of this object.
void CLuTableEditorUIImpl::lookUpRibbonTab()
{
    const CLuUIManager* manager = GetLuSystemServices()->GetUIManager();
    if (m_ribbonTab != kRibbonUnknown || !manager || !manager->IsRibbonShown())
        return;
    const QStringList* tabs = manager->GetRibbonTabs(kCustomizationGroup);
    if (!tabs)
        return;
    // Set before the search, so that a list without the tab also counts as an answer and is not
    // searched again.
    m_ribbonTab = kNoTableTab;
    for (const QString& tab : *tabs) {
        if (tab.compare(kTableTabId, Qt::CaseInsensitive) == 0) {
            m_ribbonTab = kTableTab;
            break;
        }
    }
}

// Chooses between the floating bar and the ribbon tab. An unknown ribbon counts as no table tab,
// so the bar appears in that case.
void CLuTableEditorUIImpl::showToolBar(bool show, QPoint position)
{
    lookUpRibbonTab();
    if (!m_toolBar)
        return;
    if (!show) {
        // The place is read on each hide, so a bar that the user has dragged comes back where it
        // was left.
        m_savedToolBarPosition = m_toolBar->pos();
        m_toolBar->hide();
        return;
    }
    const int setting = odGetVar(OdVar::TABLETOOLBAR);
    if (setting == kToolBarNever)
        return;
    // The ribbon tab replaces the bar unless the setting is "always". The context menu still needs
    // its entries refreshed, but the hidden bar does not.
    if (m_ribbonTab == kTableTab && setting != kToolBarAlways) {
        updateMenu();
        return;
    }
    if (!m_toolBar->isVisible()) {
        // QPoint::isNull is true for (0, 0), which serves as "no place yet". With nothing
        // remembered and a position of (200, 150), the bar goes to (200, 150); if it is hidden
        // later at (300, 90), the next show uses (300, 90) whatever position is passed.
        if (m_savedToolBarPosition.isNull())
            m_savedToolBarPosition = position;
        m_toolBar->show();
        m_toolBar->move(m_savedToolBarPosition);
    }
    UpdateUI();
}

QMenu* CLuTableEditorUIImpl::getContextMenu()
{
    return m_contextMenu;
}

QMenu* CLuTableEditorUIImpl::getSequenceOptionContextMenu()
{
    return m_sequenceMenu;
}

// The tool bar may be gone along with the main window while the menus live on, so the two are
// refreshed independently.
void CLuTableEditorUIImpl::UpdateUI()
{
    if (m_toolBar)
        m_toolBar->updateUI();
    updateMenu();
}

void CLuTableEditorUIImpl::updateMergeSubmenu()
{
    const auto selection = CLuTableEditSelection::Current();
    // CanMerge answers with a number: 0 for no merge, 1 for horizontal only, 2 for vertical only
    // and 3 for both. A result of 1 therefore enables "Horizontal" and disables "Vertical".
    const int merge = selection ? CLuTableEditor::CanMerge(selection->table, selection->range) : 0;
    // Always on here, since updateMenu disables the whole submenu when CanMerge gives 0.
    m_mergeAll->setEnabled(true);
    m_mergeHorizontal->setEnabled(merge == 3 || merge == 1);
    m_mergeVertical->setEnabled(merge == 3 || merge == 2);
}

// Without a selection or a menu it returns early, and the entries keep the state of the last
// update.
void CLuTableEditorUIImpl::updateMenu()
{
    const auto selection = CLuTableEditSelection::Current();
    if (!m_contextMenu || !selection)
        return;
    const OdDbObjectId table = selection->table;
    const CLuCellRange range = selection->range;
    using Editor = CLuTableEditor;
    m_removeRows->setEnabled(Editor::CanDeleteRows(table, range));
    m_removeColumns->setEnabled(Editor::CanDeleteColumns(table, range));
    m_mergeMenu->setEnabled(Editor::CanMerge(table, range) != 0);
    updateMergeSubmenu();
    m_unmerge->setEnabled(Editor::CanUnMerge(table, range));
    m_sizeRowsEqually->setEnabled(Editor::CanRowSizeEqually(table, range));
    m_sizeColumnsEqually->setEnabled(Editor::CanColumnSizeEqually(table, range));
    // One check decides for three entries: editing the text, deleting the content and cutting all
    // need content that may be changed.
    const bool content = Editor::CanEditContent(table, range);
    for (QAction* action : {m_editText, m_deleteContent, m_cut})
        action->setEnabled(content);
    m_paste->setEnabled(Editor::CanPaste());
    m_cellFormat->setEnabled(Editor::CanEditFormat(table, range));
    m_insertColumnLeft->setEnabled(Editor::CanInsertLeft(table, range));
    m_insertColumnRight->setEnabled(Editor::CanInsertRight(table, range));
    m_insertRowAbove->setEnabled(Editor::CanInsertAbove(table, range));
    m_insertRowBelow->setEnabled(Editor::CanInsertBelow(table, range));
    m_formulaMenu->setEnabled(Editor::CanSetFormula(table, range, true));
}

void CLuTableEditorUIImpl::UpdateToolBarAndMenu()
{
    UpdateUI();
}

// Runs the change inside a transaction on the active drawing and commits only if it returns
// normally. An exception of the two caught kinds is reported and goes no further, so the calling
// slots carry on after a failure as after a success. Without an active drawing the change runs
// with no transaction.
void CLuTableEditorUIImpl::guardedChange(const std::function<void()>& change)
{
    CLuDatabase* const drawing = activeDrawing();
    try {
        // Declared inside the try block on purpose: unwinding destroys the uncommitted transaction
        // before a handler runs, so it is closed by the time the message box appears.
        std::optional<OdDbTransaction> transaction;
        if (drawing)
            transaction.emplace(drawing);
        change();
        if (transaction)
            transaction->commit();
    } catch (const OdError& error) {
        tell(tr("The table could not be changed, and is as it was.\n%1").arg(error.description()));
    } catch (const std::exception& error) {
        tell(tr("The table could not be changed, and is as it was.\n%1").arg(QString::fromUtf8(error.what())));
    }
}

void CLuTableEditorUIImpl::slot_Cut()
{
    m_editor->Copy(true);
}

void CLuTableEditorUIImpl::slot_Copy()
{
    m_editor->Copy(false);
}

void CLuTableEditorUIImpl::slot_Paste()
{
    // A paste that fails half-way must not stay half done, nor leave its transaction open.
    CLuDatabase* const drawing = activeDrawing();
    // Marks the level to return to. If 1 transaction is open before the paste and 3 are open after
    // it failed, the loop below aborts 2 and leaves the outer one to its owner.
    const int open = drawing ? drawing->numActiveTransactions() : 0;
    QString failure;
    try {
        m_editor->Paste();
    } catch (const OdError& error) {
        failure = error.description();
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    // Null means that nothing was thrown. An empty text would not do as the test, because a
    // standard exception whose text is empty gives an empty but non-null string.
    if (failure.isNull())
        return;
    // The transactions go before the message, so none of the paste's own is left open while the
    // user reads it.
    while (drawing && drawing->numActiveTransactions() > open)
        drawing->abortTransaction();
    tell(tr("The cells could not be pasted, and the table is as it was.\n%1").arg(failure));
}

// The editor is closed only after a normal result; with any other result it stays open.
void CLuTableEditorUIImpl::slot_EditText()
{
    if (m_editor->openCellForEditing(false) == LuResult::kNormal)
        m_editor->Close();
}

void CLuTableEditorUIImpl::slot_DeleteAllContents()
{
    guardedChange([this] { m_editor->DeleteAllContents(false); });
    // Runs after a failed change too, as guardedChange lets no reported error out, so the entries
    // match the table either way.
    UpdateUI();
}

void CLuTableEditorUIImpl::slot_InsertRowAbove()
{
    guardedChange([this] { m_editor->InsertRows(true); });
}

void CLuTableEditorUIImpl::slot_InsertRowBelow()
{
    guardedChange([this] { m_editor->InsertRows(false); });
}

void CLuTableEditorUIImpl::slot_InsertColumnLeft()
{
    guardedChange([this] { m_editor->InsertColumns(true); });
}

void CLuTableEditorUIImpl::slot_InsertColumnRight()
{
    guardedChange([this] { m_editor->InsertColumns(false); });
}

void CLuTableEditorUIImpl::slot_RemoveRows()
{
    guardedChange([this] { m_editor->DeleteRows(); });
    UpdateUI();
}

void CLuTableEditorUIImpl::slot_RemoveColumns()
{
    guardedChange([this] { m_editor->DeleteColumns(); });
    UpdateUI();
}

void CLuTableEditorUIImpl::slot_SizeColumnEqually()
{
    guardedChange([this] { m_editor->ColumnSizeEqually(); });
}

void CLuTableEditorUIImpl::slot_SizeRowEqually()
{
    guardedChange([this] { m_editor->RowSizeEqually(); });
}

void CLuTableEditorUIImpl::slot_UnMergeCells()
{
    guardedChange([this] { m_editor->UnmergeCells(false); });
    UpdateUI();
}

void CLuTableEditorUIImpl::slot_MergeCells(QAction* action)
{
    if (!action)
        return;
    // An action without data reads as 0, the value of the "All" entry.
    const auto style = static_cast<CLuTableEditor::MergeStyle>(action->data().toInt());
    guardedChange([this, style] { m_editor->MergeCells(style); });
    UpdateUI();
}

void CLuTableEditorUIImpl::slot_Properties()
{
    runMacro("_PROPERTIES");
}

void CLuTableEditorUIImpl::slot_CellFormat()
{
    guardedChange([this] { m_editor->invokeCellFormatDlg(); });
}

// The formula and locking slots send the host a command instead of calling the editor, so neither
// guardedChange nor UpdateUI takes part here. In a menu macro, ^C^C cancels a running command
// first, and the underscore selects the command names that do not depend on the language.
void CLuTableEditorUIImpl::slot_GetSum()
{
    runMacro("^C^C_EDITTABLECELL _F _S");
}

void CLuTableEditorUIImpl::slot_GetAverage()
{
    runMacro("^C^C_EDITTABLECELL _F _A");
}

void CLuTableEditorUIImpl::slot_GetCount()
{
    runMacro("^C^C_EDITTABLECELL _F _COUNT");
}

void CLuTableEditorUIImpl::slot_GetCell()
{
    runMacro("^C^C_EDITTABLECELL _F _CELL");
}

void CLuTableEditorUIImpl::slot_GetEquation()
{
    runMacro("^C^C_EDITTABLECELL _F _E");
}

// The locking macros differ from the formula ones only in the options that follow the command
// name.
void CLuTableEditorUIImpl::slot_Unlocked()
{
    runMacro("^C^C_EDITTABLECELL _C _U");
}

void CLuTableEditorUIImpl::slot_ContentLocked()
{
    runMacro("^C^C_EDITTABLECELL _C _L");
}

void CLuTableEditorUIImpl::slot_FormatLocked()
{
    runMacro("^C^C_EDITTABLECELL _O _L");
}

void CLuTableEditorUIImpl::slot_ContentFormatLocked()
{
    runMacro("^C^C_EDITTABLECELL _N _L");
}

// This slot and the four after it only pass a constant to chooseSequenceOption. A new choice needs
// its constant, an entry in the menu and a branch in checkSequenceOption, or it would never be
// shown as checked.
void CLuTableEditorUIImpl::fillSeries()
{
    chooseSequenceOption(AutoFill::kChoiceFillSeries);
}

void CLuTableEditorUIImpl::fillSeriesWithout()
{
    chooseSequenceOption(AutoFill::kChoiceFillSeriesWithoutFormatting);
}

void CLuTableEditorUIImpl::CopyCells()
{
    chooseSequenceOption(AutoFill::kChoiceCopyCells);
}

void CLuTableEditorUIImpl::CopyCellsWithout()
{
    chooseSequenceOption(AutoFill::kChoiceCopyCellsWithoutFormatting);
}

void CLuTableEditorUIImpl::FormattingOnly()
{
    chooseSequenceOption(AutoFill::kChoiceFormattingOnly);
}
