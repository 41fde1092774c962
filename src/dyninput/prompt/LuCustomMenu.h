#pragma once

#include "kernel/core/LuString.h"
#include "kernel/ui/LuMenu.h"

class CLuCustomInputBox;

/// The pop-up menu of the prompt box: the keywords of the waiting request, one checkable item each with separators
/// between, and the item of the default keyword checked. It runs modally below the box. Typing narrows it to the
/// first keyword that begins with the typed text; Up, Down and Return move and take the check.
class CLuCustomMenu : public CLuMenu {
    Q_OBJECT

public:
    CLuCustomMenu(CLuCustomInputBox* box, QWidget* parent);
    ~CLuCustomMenu() override;

    /// Opens the menu below the box and returns when it closes; nothing without items or dynamic input.
    void showMenu();
    void hideMenu();
    /// Rebuilds the items from the box's keywords.
    void updateMenu(const CLuString& defaultKeyword);
    /// Checks the item that the typed text begins.
    void updateMenuForString(const CLuString& typed);
    void updatePreferences();
    bool isMenuVisible() const { return isVisible(); }
    const CLuString& defaultKeyword() const { return m_defaultKeyword; }

    bool eventFilter(QObject* object, QEvent* event) override;

private:
    /// Handles a key of the open menu. True when the key is used up.
    bool keyPressed(QKeyEvent& key);
    bool returnPressed(QKeyEvent& key);
    bool moveCheck(bool down);
    /// Leaves keyword entry for the pointer boxes.
    void switchToPointerInput();
    void check(QAction* item);
    /// The keyword items, without the separators between them.
    QList<QAction*> keywordItems() const;

    CLuString m_defaultKeyword;
    CLuCustomInputBox* m_box;
};
