#pragma once

#include "kernel/commands/LuEditorReactor.h"
#include "sdk/database/OdDbObjectId.h"
#include "sdk/runtime/OdReactorList.h"
#include "widgets/combos/LuQtComboBox.h"

#include <optional>

/// The visibility states of the block open in the block editor, the current one shown; a choice makes another
/// current. It reloads after every command until the command that closes the block editor starts.
class CLuQtVisibilityStateComboBox : public CLuQtComboBox, public OdStaticRxObject<CLuEditorReactor> {
    Q_OBJECT

public:
    explicit CLuQtVisibilityStateComboBox(QWidget* parent = nullptr);

    QObject* GetQObject() { return this; }
    void loadItems();
    /// The active block of the active drawing; null without one.
    OdDbObjectId getCurrentBlockId() const;
    OdDbObjectId OnGetActive() const { return {}; }

    void modelessOperationEnded(const OdString&) override { loadItems(); }
    void commandEnded(OdEdCommand*, OdEdCommandContext*) override { loadItems(); }
    void commandWillStart(OdEdCommand* command, OdEdCommandContext*) override;

public slots:
    void onItemActivated(int index);

private:
    /// Until the block editor closes.
    std::optional<OdReactorRegistration<OdEdCommandStackReactor>> m_commands;
};
