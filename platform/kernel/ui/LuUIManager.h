#pragma once

#include "kernel/core/LuString.h"
#include "sdk/database/OdDbObjectId.h"

#include <QIcon>
#include <QKeySequence>
#include <QPoint>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class CLuDocument;
class CLuUIContext;
class QAction;
class QMenu;

/// An entry that a menu or a tool bar offers: its text, and a parameter for the context that made it; for a tool bar
/// also its picture, its tips and the macro that it runs.
class CLuUIItemDefinition {
public:
    CLuUIItemDefinition(int id, CLuUIContext* context) : m_id(id), m_context(context) {}

    int GetId() const { return m_id; }
    CLuUIContext* GetContext() const { return m_context; }
    const CLuString& GetText() const { return m_text; }
    void SetText(const CLuString& text) { m_text = text; }
    const CLuString& GetParameter() const { return m_parameter; }
    void SetParameter(const CLuString& parameter) { m_parameter = parameter; }

    /// The picture for buttons of a size in pixels, which one picture serves; an empty icon when it has none.
    QIcon GetIcon(int /*size*/) const { return m_icon; }
    void SetIcon(const QIcon& icon) { m_icon = icon; }
    const CLuString& GetToolTip() const { return m_toolTip; }
    void SetToolTip(const CLuString& text) { m_toolTip = text; }
    /// What the status bar says while the pointer rests on the item.
    const CLuString& GetStatusText() const { return m_statusText; }
    void SetStatusText(const CLuString& text) { m_statusText = text; }
    /// Its command as typed, such as "^C^C_CCS _World".
    const CLuString& GetMacro() const { return m_macro; }
    void SetMacro(const CLuString& macro) { m_macro = macro; }
    /// The keys that run it; empty for none.
    const QKeySequence& GetKeySequence() const { return m_keys; }
    void SetKeySequence(const QKeySequence& keys) { m_keys = keys; }

private:
    int m_id;
    CLuUIContext* m_context;
    CLuString m_text;
    CLuString m_parameter;
    QIcon m_icon;
    CLuString m_toolTip;
    CLuString m_statusText;
    CLuString m_macro;
    QKeySequence m_keys;
};

/// A menu, or one entry of it. It owns its children and its item definition.
class CLuUIMenuElement {
public:
    class Children {
    public:
        /// Takes it over.
        void Append(CLuUIMenuElement* element) { m_elements.emplace_back(element); }
        std::size_t size() const { return m_elements.size(); }
        CLuUIMenuElement* at(std::size_t index) const { return m_elements.at(index).get(); }

    private:
        std::vector<std::unique_ptr<CLuUIMenuElement>> m_elements;
    };

    const CLuString& GetText() const { return m_text; }
    void SetText(const CLuString& text) { m_text = text; }
    CLuUIItemDefinition* GetItemDefinition() const { return m_definition.get(); }
    /// Takes it over.
    void SetItemDefinition(CLuUIItemDefinition* definition) { m_definition.reset(definition); }
    Children& GetChildren() { return m_children; }
    const Children& GetChildren() const { return m_children; }

private:
    CLuString m_text;
    std::unique_ptr<CLuUIItemDefinition> m_definition;
    Children m_children;
};

/// What a running command adds to the right-click menu of the drawing area.
class CLuUIContext {
public:
    virtual ~CLuUIContext() = default;

    /// One of its entries was chosen.
    virtual void OnCommand(const CLuUIItemDefinition* item) = 0;
    /// The menu to show now, which the caller then owns; null for none.
    virtual CLuUIMenuElement* GetMenuContext(const CLuString& commandName, const OdArray<OdDbObjectId>& ids) = 0;
    virtual void OnUpdateMenu() {}
};

/// The contexts that commands register for their right-click menus, and the menus themselves.
class CLuUIManager {
public:
    /// Under the global name of the command. A later one of the same name comes first.
    void RegisterContextMenu(const CLuString& command, CLuUIContext* context);
    void UnregisterContextMenu(const CLuString& command, CLuUIContext* context);
    /// The context that the innermost running command of the document registered; null for none.
    CLuUIContext* GetContextMenu(const CLuDocument* document) const;

    /// The type and the texts are those of the element's place in a menu bar; a context menu needs none of them.
    CLuUIMenuElement* CreateMenuElement(int type, const CLuString& name, const CLuString& group, const CLuString& tag);
    int NewItemId() { return ++m_lastItemId; }
    CLuUIItemDefinition* CreateItemDefinition(int id, CLuUIContext* context)
    {
        return new CLuUIItemDefinition(id, context);
    }

    /// Shows, at a global point, the menu of the innermost running command of the document, and tells the context
    /// the entry that was chosen. False when that command has no menu.
    bool ShowContextMenu(CLuDocument* document, const QPoint& global);

    /// The tool bar items that the host declares, by group and name, such as "MAIN" and "ID_CCS_W". The manager owns
    /// them; null for one that was never added. Adding null takes an item away.
    CLuUIItemDefinition* AddCustomizationItem(const CLuString& group, const CLuString& name,
                                              std::unique_ptr<CLuUIItemDefinition> item);
    CLuUIItemDefinition* FindCustomizationItem(const CLuString& group, const CLuString& name) const;
    /// The items of a group with their names, ordered by name; empty for a group that has none.
    std::vector<std::pair<CLuString, CLuUIItemDefinition*>> GetCustomizationItems(const CLuString& group) const;

    /// Whether the host shows a ribbon, and the identifiers of the tabs that a group of its customisation declares
    /// for it, in order. A host without a ribbon declares none.
    bool IsRibbonShown() const { return m_ribbonShown; }
    void SetRibbonShown(bool shown) { m_ribbonShown = shown; }
    /// Null for a group that declares no ribbon tabs.
    const QStringList* GetRibbonTabs(const CLuString& group) const
    {
        const auto found = m_ribbonTabs.find(group);
        return found == m_ribbonTabs.end() ? nullptr : &found->second;
    }
    void SetRibbonTabs(const CLuString& group, const QStringList& tabs) { m_ribbonTabs[group] = tabs; }

    /// Chooses in place of the user, as a test does; null gives the choice back to the user.
    using Chooser = std::function<const QAction*(QMenu& menu)>;
    void SetChooser(Chooser chooser) { m_chooser = std::move(chooser); }

private:
    Chooser m_chooser;
    std::map<std::pair<CLuString, CLuString>, std::unique_ptr<CLuUIItemDefinition>> m_customization;
    std::vector<std::pair<CLuString, CLuUIContext*>> m_contexts;
    std::map<CLuString, QStringList> m_ribbonTabs;
    bool m_ribbonShown = false;
    int m_lastItemId = 0;
};
