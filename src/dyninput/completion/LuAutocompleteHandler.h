#pragma once

#include "dyninput/completion/LuAutocompleteContainer.h"
#include "dyninput/completion/LuAutocompleteItem.h"
#include "kernel/documents/LuDocumentManagerReactor.h"
#include "sdk/runtime/OdReactorList.h"
#include "sdk/runtime/commands/OdEdCommandStackReactor.h"

#include <QList>
#include <QPointer>
#include <QSet>
#include <QStringList>

class QWidget;

/// The names that typing may complete, gathered once from the registered commands, the aliases of "alias.xml" and the
/// system variables, and the one suggestion popup, which it creates on demand and owns. It lives between `create` and
/// `destroy`, which the host calls; it never shows anything itself.
class CLuAutocompleteHandler : public OdStaticRxObject<OdEdCommandStackReactor>,
                               public OdStaticRxObject<CLuDocumentManagerReactor> {
public:
    static void create();
    static void destroy();
    /// Null outside `create` and `destroy`.
    static CLuAutocompleteHandler* getInstance() { return s_pAutocompleteHandler; }

    void initialize();
    void unInitialize();

    void createItemList();
    void removeItemList();
    /// Builds the list anew and shows it in an open popup.
    void regenerateItems();
    const QList<CLuAutocompleteItem*>& items() const { return m_items; }

    /// Names with a prefix that is never offered.
    static bool isCommandToBeIgnored(const QString& name);
    void addItem(const QString& name, const QString& globalName, const QString& description,
                 CLuAutocompleteItem::ContentType type);
    /// As addItem, and shows it at once in an open popup.
    void appendItem(const QString& name, const QString& globalName, const QString& description,
                    CLuAutocompleteItem::ContentType type);
    /// A command that goes stays listed until the list is built again.
    void removeItem(const QString&) {}

    /// The popup, made with that parent when there is none; null without a parent or an active document.
    CLuAutocompleteContainer* createAutocompleteContainer(QWidget* parent);
    CLuAutocompleteContainer* getAutocompleteContainer() const { return m_container; }
    /// Forgets the popup, and with `deleteIt` deletes it.
    void removeAutocompleteContainer(bool deleteIt);
    void hideAutoCompleteContainer();
    bool isAutoCompleteListVisible() const;

    /// The popup's own: set when it is whole, cleared when it goes.
    void setContainerReady(bool ready) { m_containerReady = ready; }

    void commandAdded(OdEdCommand* command) override;
    void commandWillBeRemoved(OdEdCommand* command) override;
    void commandWillStart(OdEdCommand* command, OdEdCommandContext* context) override;

private:
    CLuAutocompleteHandler() = default;
    ~CLuAutocompleteHandler() override;

    void addCommands();
    void addAliases();
    void addSystemVariables();
    bool isIgnored(const QString& name) const;

    /// Its parent may delete it first.
    QPointer<CLuAutocompleteContainer> m_container;
    QList<CLuAutocompleteItem*> m_items;
    QStringList m_ignored;
    /// Upper-cased local names of the commands that were added while running.
    QSet<QString> m_appended;
    bool m_containerReady = false;
    OdReactorRegistration<CLuDocumentManagerReactor> m_documentsRegistration;
    OdReactorRegistration<OdEdCommandStackReactor> m_commandsRegistration;

    static CLuAutocompleteHandler* s_pAutocompleteHandler;
};
