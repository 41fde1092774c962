#pragma once

#include "kernel/core/LuString.h"
#include "kernel/ui/LuDialog.h"

#include <QPointer>

struct CLuAutocompleteItem;
class CLuAutocompleteListModel;
class CLuAutocompleteProxyModel;
class CLuMenu;
class QAction;
class QItemSelection;
class QListView;
class QModelIndex;
class QTimer;

namespace LuAutocompleteOptions {
enum class Switch;
}

/// The floating list of suggestions under the box in which a command or variable name is typed. The box pushes itself,
/// feeds it the typed text through `displayList` and hears the user's choice through its own slots:
/// slot_processSearchItem(QModelIndex), slot_handleSelectionChanged(QItemSelection) and slot_itemEntered(QModelIndex).
/// Only its list view is ever shown. The handler creates and deletes it.
class CLuAutocompleteContainer : public CLuDialog {
    Q_OBJECT
public:
    explicit CLuAutocompleteContainer(QWidget* parent);
    ~CLuAutocompleteContainer() override;

    QListView* listView() const { return m_listView; }
    CLuAutocompleteProxyModel* filterModel() const { return m_filterModel; }
    QWidget* servedWidget() const { return m_served; }

    void addItemsToModel();
    void addItemToModel(const CLuAutocompleteItem* item);
    void removeItemsFromModel();
    void removeItemFromModel(const QString& name);
    void updateList();

    void pushWidgetInAutocomplete(QWidget* widget, QWidget* receiver = nullptr);
    void popWidgetFromAutocomplete(QWidget* widget, QWidget* receiver = nullptr);
    void removedAutoCompleteListNotification();
    /// Hides the list, and forgets a showing that typing has scheduled.
    void hideList();
    bool isConnectionRemoved() const { return m_connectionRemoved; }

    /// Filters, sorts, sizes and places the list for the typed text, and shows it once typing pauses. With `above`
    /// it opens over the box when there is room.
    void displayList(const CLuString& text, bool above);
    /// Returns the height given to the list, 0 when it is hidden.
    int resizeList();
    void selectNextItem();
    void selectPreviousItem();
    void createMenu();
    void onContextMenu();

    /// The served box reads these.
    bool isKeyboardSelection() const { return m_keyboardSelection; }
    bool isMenuShown() const { return m_menuShown; }
    /// The served box forgets a menu that closed without telling.
    void setMenuShown(bool shown) { m_menuShown = shown; }

    bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
    void slot_timerEvent();
    void slot_itemEntered(const QModelIndex& index);
    void slot_onAutoComplete();
    void slot_onIncludeAlias();
    void slot_onIncludeMidStringSearch();
    void slot_onIncludeSystemVariable();
    void slot_onDisplaySuggestion();
    void slot_onContextMenuLeave();

private:
    void connectReceiver(QWidget* receiver, bool connecting);
    void toggleAndRefill(LuAutocompleteOptions::Switch option);
    bool filterListKey(QKeyEvent* key);
    void selectRow(int row, bool wrapped);

    QPointer<QListView> m_listView;
    CLuAutocompleteListModel* m_listModel = nullptr;
    CLuAutocompleteProxyModel* m_filterModel = nullptr;
    QTimer* m_timer = nullptr;
    QPointer<QWidget> m_served;
    QPointer<CLuMenu> m_menu;
    std::vector<QAction*> m_menuActions;
    bool m_keyboardSelection = false;
    bool m_connectionRemoved = false;
    bool m_menuShown = false;
};
