/*
 * Builds the tool window's buttons and menus, sends their clicks on, and enables them to fit the
 * selected cells. Clicks leave on two paths: structure, merge, formula and cell format requests go
 * out as signals, while a data type runs a host macro taken from kDatatypes. What is enabled or
 * checked is worked out from CLuTableEditSelection::Current(), read afresh each time, so updateUI
 * has to be called again after the selection changes. The constructor also claims main window
 * shortcuts, which eventFilter later hands back to the shortcuts they came from.
 */
#include "tables/ui/LuTableEditorToolBar.h"

#include "kernel/services/LuApplicationFrame.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/ui/LuMenu.h"
#include "kernel/ui/LuUIManager.h"
#include "tables/LuTableEditor.h"
#include "tables/LuTableUtils.h"
#include "tables/ui/LuTableEditSelection.h"

#include "ui_LuTableEditToolBar.h"

#include <QCoreApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QShortcut>

namespace {

/// The group of the host's customisation that names the table commands.
const CLuString kCustomizationGroup = "MAIN";

/// The data types in the order of CLuTableUtils::CellDataType, with the macro that gives cells each.
struct DatatypeEntry {
    // Marked for translation in the context of the tool bar class, because addDatatypeMenuActions
    // looks it up with that class's tr().
    const char* text;
    const char* macro;
    void (CLuTableEditorToolBar::*slot)();
};
// The position of a row matters twice: runMacro indexes the table by data type, and
// slot_UpdateDatatypeMenu uses the same number to pick the menu entry. Point is row 7, for
// example, so kPoint has to be 7. A new type must go in at its enum position.
const DatatypeEntry kDatatypes[] = {
    {QT_TRANSLATE_NOOP("CLuTableEditorToolBar", "Angle"), "^C^C_EDITTABLECELL _D _A _X _X",
     &CLuTableEditorToolBar::slot_SetAngle},
    {QT_TRANSLATE_NOOP("CLuTableEditorToolBar", "Currency"), "^C^C_EDITTABLECELL _D _C _X _X",
     &CLuTableEditorToolBar::slot_SetCurrency},
    {QT_TRANSLATE_NOOP("CLuTableEditorToolBar", "Date"), "^C^C_EDITTABLECELL _D _D _X _X",
     &CLuTableEditorToolBar::slot_SetDate},
    {QT_TRANSLATE_NOOP("CLuTableEditorToolBar", "Decimal number"), "^C^C_EDITTABLECELL _D _DECIMALNUMBER _X _X",
     &CLuTableEditorToolBar::slot_SetDecimalNumber},
    {QT_TRANSLATE_NOOP("CLuTableEditorToolBar", "General"), "^C^C_EDITTABLECELL _D _G _X _X",
     &CLuTableEditorToolBar::slot_SetGeneral},
    {QT_TRANSLATE_NOOP("CLuTableEditorToolBar", "Note"), "^C^C_EDITTABLECELL _D _N _X _X",
     &CLuTableEditorToolBar::slot_SetNote},
    {QT_TRANSLATE_NOOP("CLuTableEditorToolBar", "Percentage"), "^C^C_EDITTABLECELL _D _P _X _X",
     &CLuTableEditorToolBar::slot_SetPercentage},
    {QT_TRANSLATE_NOOP("CLuTableEditorToolBar", "Point"), "^C^C_EDITTABLECELL _D _POINT _X _X",
     &CLuTableEditorToolBar::slot_SetPoint},
    {QT_TRANSLATE_NOOP("CLuTableEditorToolBar", "Whole number"), "^C^C_EDITTABLECELL _D _WHOLENUMBER _X _X",
     &CLuTableEditorToolBar::slot_SetWholeNumber},
};

// The type must be one that has a row in kDatatypes, because it serves directly as the index.
void runMacro(CLuTableUtils::CellDataType type)
{
    GetLuSystemServices()->ExecuteCommand(kDatatypes[type].macro);
}

// Callers test the result for null and then keep the texts that the button already has.
CLuUIItemDefinition* customizationItem(const char* command)
{
    return GetLuSystemServices()->GetUIManager()->FindCustomizationItem(kCustomizationGroup, command);
}

// The search covers the whole widget tree below the main window, so shortcuts of nested widgets
// are included. The list is empty while there is no main window.
QList<QShortcut*> mainWindowShortcuts()
{
    QWidget* const main = GetLuSystemServices()->GetMainWindow();
    return main ? main->findChildren<QShortcut*>() : QList<QShortcut*>();
}

/// Whether a shortcut of a window still runs while `tool` is the active window: it does for the window that a tool
/// window floats over.
bool reachesItsWindowFrom(const QWidget& tool, const QShortcut& shortcut)
{
    const QWidget* owner = shortcut.parentWidget();
    // A shortcut without a parent widget, or a tool window without one, counts as not reached, so
    // the constructor grabs the key. Comparing window() instead of the parents themselves lets
    // widgets nested at different depths of one top-level window match.
    return tool.windowType() == Qt::Tool && tool.parentWidget() && owner &&
           tool.parentWidget()->window() == owner->window();
}

} // namespace

CLuTableEditorToolBar::CLuTableEditorToolBar(QWidget* parent, CLuTableEditor* editor)
    : CLuDialog(parent, true, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_form(std::make_unique<Ui_CLuTableEditToolBar>()), m_editor(editor)
{
    // Creates the widgets behind m_form, so it has to run before anything below touches a button.
    m_form->setupUi(this);
    // CustomizeWindowHint replaces the window system's default decorations with the listed hints;
    // without it the close button could come back by default.
    setWindowFlags((windowFlags() & ~(Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint)) | Qt::CustomizeWindowHint);

    takeCustomization(m_form->tbInsertRowAbove, "ID_TABLEROWINSABOVE");
    takeCustomization(m_form->tbInsertRowBelow, "ID_TABLEROWINSBELOW");
    takeCustomization(m_form->tbRemoveRows, "ID_TABLEROWREMOVE");
    takeCustomization(m_form->tbInsertColumnLeft, "ID_TABLECOLUMNINSLEFT");
    takeCustomization(m_form->tbInsertColumnRight, "ID_TABLECOLUMNINSRIGHT");
    takeCustomization(m_form->tbRemoveColumns, "ID_TABLECOLUMNREMOVE");
    takeCustomization(m_form->tbSizeColumnEqually, "ID_TABLEVERTICALEQUALLY");
    takeCustomization(m_form->tbSizeRowEqually, "ID_TABLEHORIZONTALEQUALLY");
    takeCustomization(m_form->tbUnMergeCells, "ID_TABLEUNMERGE");
    takeCustomization(m_form->tbCellformat, "ID_TABLECELLFORMAT");

    addMergeMenuActions();
    addDatatypeMenuActions();
    addFormulaMenuActions();

    connect(m_form->tbCellDatatype, &QToolButton::clicked, this, &CLuTableEditorToolBar::popupCellDatatypeMenu);
    connect(m_form->tbFormula, &QToolButton::clicked, this, &CLuTableEditorToolBar::popupFormulaMenu);
    connect(m_form->tbMergeCells, &QToolButton::clicked, this, &CLuTableEditorToolBar::popupMergeCellMenu);
    // The structure buttons are connected signal to signal: a click fires the tool bar's own
    // signal, and whoever listens does the work.
    connect(m_form->tbInsertRowAbove, &QToolButton::clicked, this, &CLuTableEditorToolBar::insertRowAbove);
    connect(m_form->tbInsertRowBelow, &QToolButton::clicked, this, &CLuTableEditorToolBar::insertRowBelow);
    connect(m_form->tbInsertColumnLeft, &QToolButton::clicked, this, &CLuTableEditorToolBar::insertColumnLeft);
    connect(m_form->tbInsertColumnRight, &QToolButton::clicked, this, &CLuTableEditorToolBar::insertColumnRight);
    connect(m_form->tbRemoveColumns, &QToolButton::clicked, this, &CLuTableEditorToolBar::removeColumns);
    connect(m_form->tbRemoveRows, &QToolButton::clicked, this, &CLuTableEditorToolBar::removeRows);
    connect(m_form->tbSizeColumnEqually, &QToolButton::clicked, this, &CLuTableEditorToolBar::sizeColumnEqually);
    connect(m_form->tbSizeRowEqually, &QToolButton::clicked, this, &CLuTableEditorToolBar::sizeRowEqually);
    connect(m_form->tbUnMergeCells, &QToolButton::clicked, this, &CLuTableEditorToolBar::unMergeCells);
    connect(m_form->tbCellformat, &QToolButton::clicked, this, &CLuTableEditorToolBar::cellFormat);
    connect(m_form->helpToolButton, &QToolButton::clicked, this, &CLuDialog::Help);

    // The window filters its own events. A key pressed while a child has the focus arrives here
    // only if that child leaves it unhandled and Qt passes it up.
    installEventFilter(this);
    // Qt::Tool contains the bits of Qt::Dialog, so adding it to a dialog's flags makes the window
    // type Tool. This has to precede the loop below, because reachesItsWindowFrom tests
    // windowType().
    setWindowFlags(windowFlags() | Qt::Tool | Qt::WindowStaysOnTopHint);
    // While this window is active, the application's shortcuts would not reach the main window otherwise. Those of
    // the window that this tool window floats over still do: a second claim of the same key would make it ambiguous,
    // and then neither would run.
    for (const QShortcut* shortcut : mainWindowShortcuts()) {
        // A grabbed key reaches this window as a QShortcutEvent, which eventFilter resolves. The
        // keys are collected once, from the shortcuts that exist at this moment.
        if (!reachesItsWindowFrom(*this, *shortcut))
            grabShortcut(shortcut->key(), Qt::WindowShortcut);
    }
}

// Defaulted here and not in the header, because unique_ptr needs the complete form class to delete
// it and the header only forward-declares it.
CLuTableEditorToolBar::~CLuTableEditorToolBar() = default;

void CLuTableEditorToolBar::takeCustomization(QToolButton* button, const char* command)
{
    if (const CLuUIItemDefinition* item = customizationItem(command)) {
        button->setText(item->GetText());
        button->setToolTip(item->GetToolTip());
    }
}

void CLuTableEditorToolBar::addMergeMenuActions()
{
    m_mergeMenu = new CLuMenu(this);
    m_mergeAll = m_mergeMenu->addAction(tr("All"));
    m_mergeAll->setData(0);
    m_mergeHorizontal = m_mergeMenu->addAction(tr("Horizontal"));
    m_mergeHorizontal->setData(1);
    m_mergeVertical = m_mergeMenu->addAction(tr("Vertical"));
    m_mergeVertical->setData(2);
    // Needs all three actions to exist, since it sets the enabled state of each.
    UpdateMergeMenuActions();
    m_form->tbMergeCells->setMenu(m_mergeMenu);
    // One connection serves the whole menu; the receiver tells the entries apart by the number
    // stored in the action's data.
    connect(m_mergeMenu, &QMenu::triggered, this, &CLuTableEditorToolBar::slot_MergeCellMenu);
    // The button's face says what it did before; the tip comes from the customisation.
    if (const CLuUIItemDefinition* item = customizationItem("ID_TABLEMERGEALL")) {
        // The old tip has to be read before the next line overwrites it.
        m_form->tbMergeCells->setText(m_form->tbMergeCells->toolTip());
        m_form->tbMergeCells->setToolTip(item->GetToolTip());
    }
}

void CLuTableEditorToolBar::addDatatypeMenuActions()
{
    m_datatypeMenu = new CLuMenu(this);
    // Actions are added in table order, which makes an action's position in the menu equal to its
    // data type.
    for (const DatatypeEntry& entry : kDatatypes)
        connect(m_datatypeMenu->addAction(tr(entry.text)), &QAction::triggered, this, entry.slot);
    m_form->tbCellDatatype->setMenu(m_datatypeMenu);
    // The signal precedes every opening, by the arrow or by popupCellDatatypeMenu, so the check
    // mark fits the selection of that moment.
    connect(m_datatypeMenu, &QMenu::aboutToShow, this, &CLuTableEditorToolBar::slot_UpdateDatatypeMenu);
    takeCustomization(m_form->tbCellDatatype, "ID_TABLEDATATYPE");
}

void CLuTableEditorToolBar::addFormulaMenuActions()
{
    m_formulaMenu = new CLuMenu(this);
    connect(m_formulaMenu->addAction(tr("Sum")), &QAction::triggered, this, &CLuTableEditorToolBar::getSum);
    connect(m_formulaMenu->addAction(tr("Average")), &QAction::triggered, this, &CLuTableEditorToolBar::getAverage);
    connect(m_formulaMenu->addAction(tr("Count")), &QAction::triggered, this, &CLuTableEditorToolBar::getCount);
    connect(m_formulaMenu->addAction(tr("Cell")), &QAction::triggered, this, &CLuTableEditorToolBar::getCell);
    connect(m_formulaMenu->addAction(tr("Equation")), &QAction::triggered, this, &CLuTableEditorToolBar::getEquation);
    m_form->tbFormula->setMenu(m_formulaMenu);
    takeCustomization(m_form->tbFormula, "ID_TABLEFORMULA");
}

// Both the face and the arrow of a menu button open its menu, at the pointer.

void CLuTableEditorToolBar::popupMergeCellMenu()
{
    // Blocks until the menu closes. The result can be ignored because the choice arrives through
    // the menu's triggered signal.
    m_mergeMenu->exec(QCursor::pos());
}

void CLuTableEditorToolBar::popupCellDatatypeMenu()
{
    m_datatypeMenu->exec(QCursor::pos());
}

void CLuTableEditorToolBar::popupFormulaMenu()
{
    m_formulaMenu->exec(QCursor::pos());
}

void CLuTableEditorToolBar::slot_MergeCellMenu(QAction* action)
{
    if (action)
        emit mergeCellMenu(action);
}

void CLuTableEditorToolBar::slot_SetAngle()
{
    runMacro(CLuTableUtils::kAngle);
}

void CLuTableEditorToolBar::slot_SetCurrency()
{
    runMacro(CLuTableUtils::kCurrency);
}

void CLuTableEditorToolBar::slot_SetDate()
{
    runMacro(CLuTableUtils::kDate);
}

void CLuTableEditorToolBar::slot_SetDecimalNumber()
{
    runMacro(CLuTableUtils::kDecimalNumber);
}

void CLuTableEditorToolBar::slot_SetGeneral()
{
    runMacro(CLuTableUtils::kGeneral);
}

void CLuTableEditorToolBar::slot_SetNote()
{
    // The entry shown as "Note" goes by the name kText in the enum.
    runMacro(CLuTableUtils::kText);
}

void CLuTableEditorToolBar::slot_SetPercentage()
{
    runMacro(CLuTableUtils::kPercentage);
}

void CLuTableEditorToolBar::slot_SetPoint()
{
    runMacro(CLuTableUtils::kPoint);
}

void CLuTableEditorToolBar::slot_SetWholeNumber()
{
    runMacro(CLuTableUtils::kWholeNumber);
}

void CLuTableEditorToolBar::slot_UpdateDatatypeMenu()
{
    const auto selection = CLuTableEditSelection::Current();
    const OdDbTablePtr table = selection ? selection->table.openAs<OdDbTable>() : OdDbTablePtr();
    // Without a table the marks of the last opening stay as they are.
    if (!table)
        return;
    CLuTableUtils::CellDataType type = CLuTableUtils::kNoDataType;
    bool differ = false;
    CLuTableUtils::GetTableCellDatatype(table, type, differ);
    const QList<QAction*> entries = m_datatypeMenu->actions();
    for (QAction* entry : entries)
        entry->setChecked(false);
    // The range test keeps out a type that has no menu entry. If all selected cells hold type 2,
    // the entry at index 2, "Date", gets the mark.
    if (!differ && type >= 0 && type < entries.size()) {
        // Qt shows a check mark only on a checkable action, so this comes before setChecked.
        entries[type]->setCheckable(true);
        entries[type]->setChecked(true);
    }
}

void CLuTableEditorToolBar::UpdateMergeMenuActions()
{
    const auto selection = CLuTableEditSelection::Current();
    // The check yields 3 when both directions are possible, 1 for horizontal only and 2 for
    // vertical only. With 1, "Horizontal" is enabled and "Vertical" greyed.
    const int merge = selection ? CLuTableEditor::CanMerge(selection->table, selection->range) : 0;
    m_mergeAll->setEnabled(true);
    // Stays enabled even for 0; in that case updateUI disables the whole merge button.
    m_mergeHorizontal->setEnabled(merge == 3 || merge == 1);
    m_mergeVertical->setEnabled(merge == 3 || merge == 2);
}

void CLuTableEditorToolBar::updateUI()
{
    const auto selection = CLuTableEditSelection::Current();
    if (!selection) {
        // With no selection the merge result counts as 0, so "Horizontal" and "Vertical" are
        // greyed while the buttons keep their state.
        UpdateMergeMenuActions();
        return;
    }
    const OdDbObjectId table = selection->table;
    const CLuCellRange range = selection->range;
    using Editor = CLuTableEditor;
    m_form->tbRemoveRows->setEnabled(Editor::CanDeleteRows(table, range));
    m_form->tbRemoveColumns->setEnabled(Editor::CanDeleteColumns(table, range));
    // Any nonzero result opens the button; which directions the menu then offers is settled by the
    // next call, which reads the selection again.
    m_form->tbMergeCells->setEnabled(Editor::CanMerge(table, range) != 0);
    UpdateMergeMenuActions();
    m_form->tbUnMergeCells->setEnabled(Editor::CanUnMerge(table, range));
    m_form->tbSizeColumnEqually->setEnabled(Editor::CanColumnSizeEqually(table, range));
    m_form->tbSizeRowEqually->setEnabled(Editor::CanRowSizeEqually(table, range));
    m_form->tbCellformat->setEnabled(Editor::CanEditFormat(table, range));
    m_form->tbInsertRowAbove->setEnabled(Editor::CanInsertAbove(table, range));
    m_form->tbInsertRowBelow->setEnabled(Editor::CanInsertBelow(table, range));
    m_form->tbInsertColumnLeft->setEnabled(Editor::CanInsertLeft(table, range));
    m_form->tbInsertColumnRight->setEnabled(Editor::CanInsertRight(table, range));
    m_form->tbCellDatatype->setEnabled(Editor::CanEditDatatype(table, range));
    m_form->tbFormula->setEnabled(Editor::CanSetFormula(table, range, true));
    m_form->helpToolButton->setEnabled(true);
}

bool CLuTableEditorToolBar::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const CLuApplicationFrame* frame = GetLuSystemServices()->GetMainFrame();
        // The key goes to the widget that has the focus within the main frame, so typing continues
        // there although this window is active.
        if (QWidget* keys = frame ? frame->GetFocusWidget() : nullptr)
            QCoreApplication::sendEvent(keys, event);
        // Consumed even when no widget could take the key. Otherwise QDialog would handle it as
        // well, and Escape, for instance, would close the window.
        return true;
    }
    if (event->type() == QEvent::Shortcut) {
        const QKeySequence& pressed = static_cast<QShortcutEvent*>(event)->key();
        for (QShortcut* shortcut : mainWindowShortcuts()) {
            // The list is searched anew for each press, and the first shortcut with the same key
            // wins.
            if (shortcut->key() == pressed) {
                // Fired on the shortcut object itself, so the handlers connected to it run as they
                // would for a press in its own window.
                emit shortcut->activated();
                return true;
            }
        }
        return false;
    }
    return QDialog::eventFilter(watched, event);
}
