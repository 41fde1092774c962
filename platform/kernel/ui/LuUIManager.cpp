/*
 * Keeps the context menus registered for commands, and customization items filed by group and
 * name. Showing a menu takes the document's command name, finds the context registered for it, has
 * that context build the entries, and hands the chosen entry's definition back to it. Contexts
 * come in as pointers and are taken out again by the same pair of command and pointer.
 */
#include "kernel/ui/LuUIManager.h"

#include "kernel/commands/LuCommandState.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/services/LuContextMenus.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/ui/LuMenu.h"

#include <QPointer>

#include <algorithm>

void CLuUIManager::RegisterContextMenu(const CLuString& command, CLuUIContext* context)
{
    // Duplicates are kept. The lookup runs from the back, so the newest context of a command
    // answers, and removing it brings the earlier one back.
    m_contexts.emplace_back(command, context);
}

void CLuUIManager::UnregisterContextMenu(const CLuString& command, CLuUIContext* context)
{
    // Removes every entry of this pair, so a context registered twice for a command is gone after
    // one call.
    std::erase_if(m_contexts,
                  [&](const auto& entry) { return entry.second == context && entry.first.iCompare(command) == 0; });
}

CLuUIContext* CLuUIManager::GetContextMenu(const CLuDocument* document) const
{
    const CLuString command = document ? document->GetCommandState()->GetCommandName() : CLuString();
    if (command.isEmpty())
        return nullptr;
    const auto found = std::find_if(m_contexts.rbegin(), m_contexts.rend(),
                                    [&](const auto& entry) { return entry.first.iCompare(command) == 0; });
    return found == m_contexts.rend() ? nullptr : found->second;
}

// Only the name is used. The element is allocated here and passes to the caller, who must see to
// its deletion.
CLuUIMenuElement* CLuUIManager::CreateMenuElement(int, const CLuString& name, const CLuString&, const CLuString&)
{
    auto* element = new CLuUIMenuElement;
    element->SetText(name);
    return element;
}

bool CLuUIManager::ShowContextMenu(CLuDocument* document, const QPoint& global)
{
    // A context is found only for a document that is not null, so the document is used unchecked
    // from here on.
    CLuUIContext* context = GetContextMenu(document);
    if (!context)
        return false;
    // The root is owned here until the end, so its entries are still there when the choice is
    // passed on.
    const std::unique_ptr<CLuUIMenuElement> root(
        context->GetMenuContext(document->GetCommandState()->GetCommandName(), {}));
    if (!root)
        return false;

    CLuMenu menu(document->GetViewWidget());
    menu.setTitle(root->GetText());
    const CLuUIMenuElement::Children& entries = root->GetChildren();
    // Each action carries its index, which leads back to the entry. Only the root's direct
    // children are shown.
    for (std::size_t index = 0; index < entries.size(); ++index)
        menu.addAction(entries.at(index)->GetText())->setData(static_cast<qulonglong>(index));
    // A chooser, when set, picks in place of the user and the menu is not opened here. The result
    // is true even without a choice: it tells that there was a menu.
    const QAction* chosen = m_chooser ? m_chooser(menu) : menu.exec(global);
    if (!chosen)
        return true;
    // The context may have gone while the menu was open, when the command ended.
    if (GetContextMenu(document) == context)
        context->OnCommand(entries.at(chosen->data().toULongLong())->GetItemDefinition());
    return true;
}

CLuUIItemDefinition* CLuUIManager::AddCustomizationItem(const CLuString& group, const CLuString& name,
                                                        std::unique_ptr<CLuUIItemDefinition> item)
{
    // An item already filed under this key is replaced, so pointers to it handed out earlier must
    // not be used any more.
    auto& held = m_customization[{group, name}];
    held = std::move(item);
    return held.get();
}

CLuUIItemDefinition* CLuUIManager::FindCustomizationItem(const CLuString& group, const CLuString& name) const
{
    const auto found = m_customization.find({group, name});
    return found == m_customization.end() ? nullptr : found->second.get();
}

std::vector<std::pair<CLuString, CLuUIItemDefinition*>>
CLuUIManager::GetCustomizationItems(const CLuString& group) const
{
    std::vector<std::pair<CLuString, CLuUIItemDefinition*>> items;
    // Goes through all groups, as the key is the pair; a name filed with a null item is left out.
    for (const auto& [key, item] : m_customization)
        if (key.first == group && item)
            items.emplace_back(key.second, item.get());
    return items;
}

// The services hold the one manager, made here so that the services need not know the interface.
CLuUIManager* CLuSystemServices::GetUIManager()
{
    static CLuUIManager menus;
    return &menus;
}

bool LuShowCommandContextMenu(CLuDocument* document, const QPoint& global)
{
    return GetLuSystemServices()->GetUIManager()->ShowContextMenu(document, global);
}
