#pragma once

#include "kernel/ui/LuDialog.h"

#include <memory>

class CLuMenu;
class CLuTableEditor;
class QAction;
class QToolButton;
class Ui_CLuTableEditToolBar;

/// The floating "Edit Table" window that accompanies in-place table editing: one row of buttons for the structure
/// commands, three with menus (merge, cell data type, formula) and help. Structure commands leave it as signals for
/// the user interface object to carry out; data types go to the host as command macros. Keys typed while it is active
/// reach the application as if typed there, and so do the main window's shortcuts.
class CLuTableEditorToolBar : public CLuDialog {
    Q_OBJECT

public:
    /// The editor is served, not owned.
    CLuTableEditorToolBar(QWidget* parent, CLuTableEditor* editor);
    ~CLuTableEditorToolBar() override;

    int GetHelpId() const override { return kHelpTopic; }

    /// Enables each button as the checks allow for the current table selection; without one nothing changes.
    void updateUI();

signals:
    void insertRowAbove();
    void insertRowBelow();
    void insertColumnLeft();
    void insertColumnRight();
    void removeRows();
    void removeColumns();
    void sizeColumnEqually();
    void sizeRowEqually();
    void unMergeCells();
    /// The action carries the merge style: 0 all, 1 horizontal, 2 vertical.
    void mergeCellMenu(QAction* action);
    void cellFormat();
    void getSum();
    void getAverage();
    void getCount();
    void getCell();
    void getEquation();

public slots:
    void popupMergeCellMenu();
    void slot_MergeCellMenu(QAction* action);
    void popupCellDatatypeMenu();
    void popupFormulaMenu();
    void slot_SetAngle();
    void slot_SetCurrency();
    void slot_SetDate();
    void slot_SetDecimalNumber();
    void slot_SetGeneral();
    void slot_SetNote();
    void slot_SetPercentage();
    void slot_SetPoint();
    void slot_SetWholeNumber();
    /// Checks the data type that the selected cells share; none when they differ.
    void slot_UpdateDatatypeMenu();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static constexpr int kHelpTopic = 1215;

    void addMergeMenuActions();
    void addDatatypeMenuActions();
    void addFormulaMenuActions();
    /// "All" always; the others by what the merge check allows.
    void UpdateMergeMenuActions();
    void takeCustomization(QToolButton* button, const char* command);

    std::unique_ptr<Ui_CLuTableEditToolBar> m_form;
    CLuMenu* m_mergeMenu = nullptr;
    CLuMenu* m_datatypeMenu = nullptr;
    CLuMenu* m_formulaMenu = nullptr;
    CLuTableEditor* m_editor = nullptr;
    QAction* m_mergeAll = nullptr;
    QAction* m_mergeHorizontal = nullptr;
    QAction* m_mergeVertical = nullptr;
};
