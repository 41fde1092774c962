#pragma once

#include "kernel/documents/LuDatabase.h"
#include "kernel/ui/LuDialog.h"
#include "sdk/database/tables/OdDbLinetypeTableRecord.h"
#include "sdk/database/tables/OdDbSymbolTable.h"

#include <memory>

class CLuDlgLoadLinetype;
class QPushButton;
class QTableWidgetItem;
class QToolButton;
class QVBoxLayout;
class Ui_CLuDlgLinetypeManager;

/// "Line Style": the linetypes of one drawing, with a filter. It makes one current, loads more from a definition file,
/// deletes those that nothing uses, renames them and edits their descriptions at once; the three linetype scales are
/// written on OK only. After `exec` returned 1, `m_selectedId` holds the linetype of the row selected last, or null.
class CLuDlgLinetypeManager : public CLuDialog {
    Q_OBJECT
public:
    /// Shows the details at first with `bDisplayDetails`; lists ByLayer and ByBlock only with `bShowByLayerByBlock`.
    CLuDlgLinetypeManager(OdSmartPtr<CLuDatabase> pDb, bool bDisplayDetails, bool bShowByLayerByBlock,
                          QWidget* pParent);
    ~CLuDlgLinetypeManager() override;

    /// The details state as the user left it.
    bool getDisplayDetails() const { return m_bDisplayDetails; }
    /// The preference that callers pass as `bDisplayDetails`, and write back after each run.
    static bool displayDetailsPreference();
    static void setDisplayDetailsPreference(bool shown);
    int GetHelpId() const override { return 1907; }
    static CLuString getNameOfLineType(const OdDbObjectId& id, OdSmartPtr<CLuDatabase> pDb);

    QPushButton* loadButton() const { return m_loadButton; }
    QPushButton* deleteButton() const { return m_deleteButton; }
    QPushButton* currentButton() const { return m_currentButton; }
    QPushButton* detailsButton() const { return m_detailsButton; }
    QPushButton* reverseButton() const { return m_reverseButton; }

    OdDbObjectId m_selectedId;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void fillList(int filter);
    void invertFilter();
    void selectionChanged();
    void setCurrentLinetype();
    void loadLinetype();
    void deleteLinetype();
    void detailsButtonClicked();
    void showDetails();
    void nameClicked(QTableWidgetItem* item);
    void setNewName(QTableWidgetItem* item);
    void nameLineEdited(const QString& text);
    void descriptionLineEdited(const QString& text);
    void setGlobalScale();
    void setObjScale();
    void checkBox_clicked(int state);
    void whenAccepted();

private:
    /// Puts a push button with the tool button's text and icon in its place, and forgets the tool button.
    QPushButton* tomacstyle_button(QVBoxLayout* pLayout, QToolButton** ppButton);
    void updateDetails();
    OdDbObjectIdArray allLinetypes();
    /// The linetype of the current row; null when no row is current.
    OdDbObjectId currentId() const;
    QTableWidgetItem* currentNameCell() const;
    /// The current row's record, open for write; opened again when a cancelled Load let it go.
    OdDbLinetypeTableRecord* heldRecord();
    bool isProtected(OdDbObjectId id) const;
    /// Renames the held record; false, and nothing changed, when the drawing refuses the name.
    bool renameHeld(const QString& name);
    bool checkScale(QLineEdit* box, double& value);
    void warn(const QString& text);

    std::unique_ptr<Ui_CLuDlgLinetypeManager> ui;
    /// The button column, in its order.
    QPushButton* m_loadButton = nullptr;
    QPushButton* m_deleteButton = nullptr;
    QPushButton* m_currentButton = nullptr;
    QPushButton* m_detailsButton = nullptr;
    QPushButton* m_reverseButton = nullptr;
    OdSmartPtr<CLuDatabase> m_pDb;
    OdDbSymbolTablePtr m_pLinetypeTable;
    bool m_bInvertFilter = false;
    OdDbLinetypeTableRecordPtr m_pLinetype;
    double m_dGlobalScale = 1;
    double m_dObjScale = 1;
    bool m_bPsLtScale = true;
    bool m_bDisplayDetails = false;
    bool m_bShowByLayerByBlock = false;
    QString m_strOldName;
};

/// The Load dialog while the manager runs it, so that activating the manager brings it forward.
extern CLuDlgLoadLinetype* _pLoadLineTypeDialog;
