#pragma once

#include "widgets/controls/LuUIControl.h"

#include <QWidgetAction>

class CLuUIItemDefinition;
class QAbstractButton;
class QListWidget;
class QListWidgetItem;
class QModelIndex;

/// The undo or the redo button of the tool bar, with a drop-down list of the drawing's history, newest first. Hovering
/// an entry marks it and all above it; a click takes back (or repeats) that many steps, or goes back to a mark that
/// lies among them. The owner makes the drop-down's widgets, hands them over and connects them to the slots.
class CLuUndoRedoControl : public QWidgetAction, public CLuUIControl {
    Q_OBJECT

public:
    /// Without a definition the action runs nothing when triggered.
    CLuUndoRedoControl(QObject* parent, CLuUIItemDefinition* definition, bool redo);

    /// For an action that a tool bar shows through its own button.
    void MatrixToolbarWidgetInit();

    QObject* GetQObject() override { return this; }
    /// Enables the action while there is something to undo or to redo.
    void UpdateInternal() override;
    void Update() override {}
    void headerSysVarChanged(const OdDbDatabase*, const OdString& name) override;

    QWidget* m_pPopupWidget = nullptr;
    QListWidget* m_pListWidget = nullptr;
    QAbstractButton* m_pCountButton = nullptr;

public slots:
    void OnTriggered();
    void onItemEntered(QListWidgetItem* item);
    void OnUndoActionClicked(const QModelIndex& index);
    void OnRedoActionClicked(const QModelIndex& index);
    void onCurrentRowChanged(int row);
    void onCancel();
    void onShow();

private:
    CLuUIItemDefinition* definition() const;
    void hidePopup();

    bool m_bRedo;
    int m_iCurrentRow = 0;
};
