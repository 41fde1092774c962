#pragma once

#include "tables/ui/LuTableEditorToolBar.h"
#include "tables/ui/LuTableEditorUI.h"

#include <QObject>
#include <QPoint>
#include <QPointer>

#include <functional>

class CLuMenu;
class CLuTableEditor;
class QAction;

/// The user interface of an interactive table editor: the floating "Edit Table" tool bar (or the host's ribbon tab in
/// its place), the menu of the edited cells and the menu of auto-fill choices. It enables their entries from the
/// editor's checks on the current table selection and turns each entry into a call on the editor or a command for
/// the host. The editor owns it.
///
/// The drawing SDK keeps no data links, so no table is a sheet list and the menu offers no sheet-list entries.
class CLuTableEditorUIImpl : public QObject, public CLuTableEditorUI {
    Q_OBJECT

public:
    /// The editor is served, not owned.
    explicit CLuTableEditorUIImpl(CLuTableEditor* editor);
    ~CLuTableEditorUIImpl() override;

    void createUI() override;
    void showToolBar(bool show, QPoint position) override;
    QMenu* getContextMenu() override;
    QMenu* getSequenceOptionContextMenu() override;
    void UpdateUI() override;

    CLuTableEditorToolBar* toolBar() const { return m_toolBar; }

public slots:
    void UpdateToolBarAndMenu();
    void slot_Cut();
    void slot_Copy();
    void slot_Paste();
    void slot_EditText();
    void slot_DeleteAllContents();
    void slot_InsertRowAbove();
    void slot_InsertRowBelow();
    void slot_InsertColumnLeft();
    void slot_InsertColumnRight();
    void slot_RemoveRows();
    void slot_RemoveColumns();
    void slot_SizeColumnEqually();
    void slot_SizeRowEqually();
    void slot_UnMergeCells();
    void slot_MergeCells(QAction* action);
    void slot_Properties();
    void slot_CellFormat();
    void slot_GetSum();
    void slot_GetAverage();
    void slot_GetCount();
    void slot_GetCell();
    void slot_GetEquation();
    void slot_Unlocked();
    void slot_ContentLocked();
    void slot_FormatLocked();
    void slot_ContentFormatLocked();
    void fillSeries();
    void fillSeriesWithout();
    void CopyCells();
    void CopyCellsWithout();
    void FormattingOnly();

private:
    /// What the host's ribbon offers for tables: not yet known, no table tab, or the tab "ID_TableTab".
    enum RibbonTab : int { kRibbonUnknown = 0, kNoTableTab = -1, kTableTab = 1 };

    void addTableEditorContextMenu();
    void addTableEditorSequenceOptionContextMenu();
    void updateMenu();
    void updateMergeSubmenu();
    void lookUpRibbonTab();
    /// Checks the entry of the auto-fill option word.
    void checkSequenceOption();
    void chooseSequenceOption(int option);
    /// Runs a change of the editor's table so that a failure leaves the table as it was and is told to the user.
    void guardedChange(const std::function<void()>& change);

    /// The main window owns it too, and may go first.
    QPointer<CLuTableEditorToolBar> m_toolBar;
    CLuMenu* m_contextMenu = nullptr;
    CLuMenu* m_mergeMenu = nullptr;
    QMenu* m_formulaMenu = nullptr;
    QAction* m_cut = nullptr;
    QAction* m_copy = nullptr;
    QAction* m_paste = nullptr;
    QAction* m_editText = nullptr;
    QAction* m_deleteContent = nullptr;
    QAction* m_insertColumnLeft = nullptr;
    QAction* m_insertColumnRight = nullptr;
    QAction* m_insertRowAbove = nullptr;
    QAction* m_insertRowBelow = nullptr;
    QAction* m_removeColumns = nullptr;
    QAction* m_removeRows = nullptr;
    QAction* m_sizeColumnsEqually = nullptr;
    QAction* m_sizeRowsEqually = nullptr;
    QAction* m_unmerge = nullptr;
    QAction* m_properties = nullptr;
    QAction* m_mergeAll = nullptr;
    QAction* m_mergeHorizontal = nullptr;
    QAction* m_mergeVertical = nullptr;
    QAction* m_cellFormat = nullptr;
    CLuTableEditor* m_editor = nullptr;
    QPoint m_savedToolBarPosition;
    int m_ribbonTab = kRibbonUnknown;
    CLuMenu* m_sequenceMenu = nullptr;
    QAction* m_fillSeries = nullptr;
    QAction* m_fillSeriesWithout = nullptr;
    QAction* m_copyCells = nullptr;
    QAction* m_copyCellsWithout = nullptr;
    QAction* m_formattingOnly = nullptr;
};
