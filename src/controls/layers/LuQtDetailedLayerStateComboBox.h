#pragma once

#include "widgets/combos/LuQtComboBox.h"
#include "widgets/controls/LuUIControl.h"

class CLuDialogForList;

/// The layer state box of the tool bars: the drawing's named layer states, of which a choice restores one; whether the
/// layers still match the state restored last ("Unsaved Layer State"); saving the layers as a new state; and the
/// layer state manager. It keeps nothing itself: the drawing's layer states hold it all.
class CLuQtDetailedLayerStateComboBox : public CLuQtComboBox, public CLuUIControl {
    Q_OBJECT

public:
    CLuQtDetailedLayerStateComboBox(QWidget* parent, CLuDatabase* database, bool currentSetting);

    QObject* GetQObject() override { return this; }
    void Update() override;
    void UpdateInternal() override { update(); }
    void modelessOperationEnded(const OdString& name) override;
    void objectModified(const OdDbDatabase* database, const OdDbObject* object) override;
    void commandWillStart(OdEdCommand* command, OdEdCommandContext* context) override;
    void commandEnded(OdEdCommand* command, OdEdCommandContext* context) override;

    void OnSetLayerState(const int& index);

public slots:
    void on_item_activated(int index);

protected:
    bool event(QEvent* event) override { return CLuQtComboBox::event(event); }
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    /// The viewport whose layers count: none in the model.
    OdDbObjectId viewport();
    /// Asks for the new state's name and saves the layers under it, and restores it. The list may go while the dialog
    /// runs: the state is saved all the same.
    void saveNewState(CLuDialogForList& run);
    void restore(const CLuString& name);

    /// An undo or redo that has started will take back a change of layers.
    bool m_bRefreshAfterUndo = false;
};

/// The layer state box as a picture: its list never opens.
class CLuQtDetailedLayerStateComboBoxPreview : public CLuQtDetailedLayerStateComboBox {
    Q_OBJECT

public:
    CLuQtDetailedLayerStateComboBoxPreview(QWidget* parent, CLuDatabase* database, bool currentSetting)
        : CLuQtDetailedLayerStateComboBox(parent, database, currentSetting)
    {
        setToolTip({});
    }

    void showPopup() override {}
};
