/*
 * Offers a pop-up list of suggestions for one served widget. Items from the handler are copied
 * into a list model, narrowed by a filter model and shown in a separate view. A widget is first
 * linked by pushWidgetInAutocomplete(); displayList() then filters, sizes and places the list and
 * starts a timer, whose slot shows it and selects the first row. Receivers learn of a choice
 * through the selection model's signals, so many steps here block those signals on purpose. Keys
 * that reach the list either move the row or go back to the served widget.
 */
#include "dyninput/completion/LuAutocompleteContainer.h"

#include "dyninput/completion/LuAutocompleteHandler.h"
#include "dyninput/completion/LuAutocompleteListModel.h"
#include "dyninput/completion/LuAutocompleteOptions.h"
#include "dyninput/completion/LuAutocompleteProxyModel.h"
#include "kernel/services/LuResources.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/ui/LuMenu.h"
#include "kernel/ui/LuMessageBox.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QListView>
#include <QScopedValueRollback>
#include <QTimer>

using LuAutocompleteOptions::Switch;

namespace {

constexpr int kMostRows = 6;

/// Keeps the signals of an object blocked while it lives, then leaves them as they were.
class KeptQuiet {
public:
    // blockSignals() returns the earlier state, so these can be nested: when updateList() calls
    // removeItemsFromModel(), the inner one restores "blocked" and the outer one stays in force.
    explicit KeptQuiet(QObject* object) : m_object(object), m_was(object && object->blockSignals(true)) {}
    KeptQuiet(const KeptQuiet&) = delete;
    KeptQuiet& operator=(const KeptQuiet&) = delete;
    ~KeptQuiet()
    {
        if (m_object)
            m_object->blockSignals(m_was);
    }

private:
    // Becomes null if the object dies first, so the destructor does not touch it.
    QPointer<QObject> m_object;
    bool m_was;
};

/// The chosen row looks the same while the application is inactive. The palette is taken anew at each showing, since
/// one that is set no longer follows the application's theme.
void followThemeOf(QListView& view)
{
    QPalette palette = QApplication::palette(&view);
    for (const QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        palette.setBrush(QPalette::Inactive, role, QBrush(palette.color(QPalette::Active, role)));
    view.setPalette(palette);
}

} // namespace

CLuAutocompleteContainer::CLuAutocompleteContainer(QWidget* parent)
    : CLuDialog(parent, false, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setProperty("LU-IGNORE-DEFAULT-STYLE", false);

    m_timer = new QTimer(this);
    // Fires once for each start, and displayList() restarts it, so the list waits for a pause in
    // typing.
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &CLuAutocompleteContainer::slot_timerEvent);

    m_listModel = new CLuAutocompleteListModel(this);
    m_filterModel = new CLuAutocompleteProxyModel(this);
    m_filterModel->setSourceModel(m_listModel);

    // A top-level window of its own, so that it may reach outside the box's window.
    m_listView = new QListView(parent);
    m_listView->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    m_listView->resize(200, 100);
    m_listView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_listView->setDragEnabled(false);
    m_listView->setModel(m_filterModel);
    m_listView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Keyboard focus stays with the widget being typed in while the list is up.
    m_listView->setFocusPolicy(Qt::NoFocus);
    m_listView->hide();
    followThemeOf(*m_listView);
    // Without tracking, the view reports entered() only while a mouse button is held down.
    m_listView->setMouseTracking(true);

    addItemsToModel();
    createMenu();
    connect(m_listView, &QListView::entered, this, &CLuAutocompleteContainer::slot_itemEntered);

    installEventFilter(this);
    m_listView->installEventFilter(this);

    // Announced last, when the models, the view and the menu exist.
    if (CLuAutocompleteHandler* handler = CLuAutocompleteHandler::getInstance())
        handler->setContainerReady(true);
}

CLuAutocompleteContainer::~CLuAutocompleteContainer()
{
    delete m_timer;
    // The view is a child of the parent widget and not of this object, so it has to be released
    // here.
    if (m_listView) {
        // Done while the view still has its model, because the removal reaches for the view's
        // selection model.
        removeItemsFromModel();
        // deleteLater() lets the view outlive the two models deleted below, so it is detached from
        // them first.
        m_listView->setModel(nullptr);
        m_listView->deleteLater();
    }
    delete m_filterModel;
    delete m_listModel;
    delete m_menu;
    // The actions belonged to the menu and went with it, which leaves these pointers stale.
    m_menuActions.clear();
    if (CLuAutocompleteHandler* handler = CLuAutocompleteHandler::getInstance())
        handler->setContainerReady(false);
}

// Adds to what the model already holds, so a refill must empty it first, as updateList() does.
// Only aliases and system variables depend on a switch; items of other types are always added.
void CLuAutocompleteContainer::addItemsToModel()
{
    const CLuAutocompleteHandler* handler = CLuAutocompleteHandler::getInstance();
    if (!handler)
        return;
    const bool aliases = LuAutocompleteOptions::isOn(Switch::IncludeAliases);
    const bool variables = LuAutocompleteOptions::isOn(Switch::IncludeSystemVariables);
    for (const CLuAutocompleteItem* item : handler->items()) {
        if ((item->type == CLuAutocompleteItem::kAlias && !aliases) ||
            (item->type == CLuAutocompleteItem::kSystemVariable && !variables))
            continue;
        addItemToModel(item);
    }
}

void CLuAutocompleteContainer::addItemToModel(const CLuAutocompleteItem* item)
{
    if (item && CLuAutocompleteHandler::getInstance())
        m_listModel->addData(item->name, item->globalName, item->description, item->type);
}

void CLuAutocompleteContainer::removeItemsFromModel()
{
    // Removing selected rows changes the selection, and receivers must not take that for a choice.
    const KeptQuiet quiet(m_listView->selectionModel());
    // Runs from the end so that a removal does not renumber the rows still to come: with three
    // rows it removes 2, 1, 0.
    for (int row = m_listModel->rowCount() - 1; row >= 0; --row)
        m_listModel->removeData(row);
}

// Ignores case and removes one row at most. Among duplicates the one nearest the end goes and the
// others stay.
void CLuAutocompleteContainer::removeItemFromModel(const QString& name)
{
    for (int row = m_listModel->rowCount() - 1; row >= 0; --row) {
        if (m_listModel->getItem(m_listModel->index(row))->name.compare(name, Qt::CaseInsensitive) == 0) {
            m_listModel->removeData(row);
            return;
        }
    }
}

void CLuAutocompleteContainer::updateList()
{
    // Lasts to the end of the method, so the empty selection that resizeList() may report is held
    // back as well.
    const KeptQuiet quiet(m_listView->selectionModel());
    removeItemsFromModel();
    addItemsToModel();
    // The filter text is still the one from the last displayList(), so the refilled list is
    // measured against it.
    resizeList();
}

void CLuAutocompleteContainer::connectReceiver(QWidget* receiver, bool connecting)
{
    // A box that takes no choices still gets the keys.
    const auto link = [&](QObject* sender, const char* signal, const char* slot, Qt::ConnectionType type) {
        // SLOT() puts a code character before the signature; it is skipped here, and the rest is
        // normalized to the form that the meta-object stores.
        const QByteArray signature = QMetaObject::normalizedSignature(slot + 1);
        if (receiver->metaObject()->indexOfSlot(signature) < 0)
            return;
        if (connecting)
            connect(sender, signal, receiver, slot, type);
        else
            disconnect(sender, signal, receiver, slot);
    };
    link(m_listView, SIGNAL(doubleClicked(QModelIndex)), SLOT(slot_processSearchItem(QModelIndex)),
         Qt::UniqueConnection);
    // A receiver linked twice is still called once for each signal, thanks to the unique
    // connection.
    link(m_listView, SIGNAL(pressed(QModelIndex)), SLOT(slot_processSearchItem(QModelIndex)), Qt::UniqueConnection);
    if (m_listView->selectionModel()) {
        // The slot takes only the newly selected part; Qt drops the second argument.
        link(m_listView->selectionModel(), SIGNAL(selectionChanged(QItemSelection, QItemSelection)),
             SLOT(slot_handleSelectionChanged(QItemSelection)), Qt::UniqueConnection);
    }
    link(m_listView, SIGNAL(entered(QModelIndex)), SLOT(slot_itemEntered(QModelIndex)), Qt::AutoConnection);
}

// The widget is the one the list is placed under and sends keys to, while the receiver gets the
// choices. With a null receiver the widget does both.
void CLuAutocompleteContainer::pushWidgetInAutocomplete(QWidget* widget, QWidget* receiver)
{
    m_served = widget;
    if (QWidget* target = receiver ? receiver : widget)
        connectReceiver(target, true);
    m_connectionRemoved = false;
}

// Needs the same widget and receiver as the matching push, or the links made there remain.
void CLuAutocompleteContainer::popWidgetFromAutocomplete(QWidget* widget, QWidget* receiver)
{
    if (m_listView) {
        m_served = widget;
        if (QWidget* target = receiver ? receiver : widget)
            connectReceiver(target, false);
    }
    removedAutoCompleteListNotification();
}

void CLuAutocompleteContainer::removedAutoCompleteListNotification()
{
    // Drops a showing that is still pending, which would otherwise come up after the links are
    // gone.
    m_timer->stop();
    m_connectionRemoved = true;
}

void CLuAutocompleteContainer::hideList()
{
    // A hidden list gets no hide event, and the timer would show it again after the box has moved on.
    m_timer->stop();
    m_listView->hide();
}

void CLuAutocompleteContainer::displayList(const CLuString& text, bool above)
{
    // One of the two switches is enough to go on. With only AutoSuggestion on, the list stays
    // hidden, but the timer's slot still selects the first match and so reports it to the
    // receiver.
    if (!LuAutocompleteOptions::isOn(Switch::AutoSuggestion) &&
        !LuAutocompleteOptions::isOn(Switch::DisplaySuggestionList))
        return;
    m_filterModel->setFilterCaseSensitivity(Qt::CaseInsensitive);
    m_filterModel->setSortCaseSensitivity(Qt::CaseInsensitive);
    // The text and the width reset must be in place before the filter runs below.
    m_filterModel->setFilterText(text);
    m_filterModel->resetWidestText();
    {
        const KeptQuiet viewQuiet(m_listView);
        const KeptQuiet selectionQuiet(m_listView->selectionModel());
        // Only makes the model filter again; the matching is its own.
        m_filterModel->setFilterFixedString(text);
    }
    m_filterModel->sort(0, Qt::AscendingOrder);

    const int height = resizeList();
    // At height 0 resizeList() has already hidden the list, so no new showing is scheduled.
    if (height <= 0 || !m_served)
        return;

    const QPoint corner = m_served->mapToGlobal(QPoint(0, m_served->height()));
    const int rowHeight = m_listView->sizeHintForRow(0);
    if (const QWidget* main = GetLuSystemServices()->GetMainWindow()) {
        const int bottom = main->mapToGlobal(QPoint(0, main->height())).y();
        // With the corner at 900, a height of 120, rows of 20 and the window's bottom at 1000, the
        // list would end at 1020. It therefore goes to 900 - 120 - 20 - 4 = 756, where the extra
        // row height leaves room for the box itself. If `above` is asked for but there is no room
        // up there, the place below is kept.
        int y = corner.y() + 2;
        if (!above && corner.y() + height >= bottom)
            y = corner.y() - height - rowHeight - 4;
        else if (above && height + rowHeight + 2 < corner.y())
            y = corner.y() - height - rowHeight - 2;
        m_listView->move(corner.x(), y);
    }
    m_timer->stop();
    m_timer->start(LuAutocompleteOptions::suggestionDelay());
}

// Fits the view to the filtered rows and returns its height, or hides it and returns 0 when there
// is no filter text or no match.
int CLuAutocompleteContainer::resizeList()
{
    if (!m_listView)
        return 0;
    const int rows = m_filterModel->rowCount();
    if (m_filterModel->filterText().isEmpty() || rows == 0) {
        // Emitted by hand so that the receiver drops its last choice even if the selection itself
        // did not change. It reaches nobody while the selection model is blocked.
        if (QItemSelectionModel* selection = m_listView->selectionModel())
            emit selection->selectionChanged(QItemSelection(), QItemSelection());
        m_listView->hide();
        return 0;
    }
    // Nine matches with rows of 18 and a frame of 1 give 6 * 18 + 2 = 110; the remaining rows are
    // reached by scrolling.
    const int shown = std::min(rows, kMostRows);
    const int rowHeight = m_listView->sizeHintForRow(0);
    m_listView->setMinimumWidth(50);
    const int width = m_filterModel->widestText() + 40;
    // The frame would otherwise cut into the last row.
    const int height = rowHeight * shown + 2 * m_listView->frameWidth();
    m_listView->resize(width, height);
    return height;
}

void CLuAutocompleteContainer::slot_timerEvent()
{
    // Gives up only if the served widget is hidden and its window is inactive too; either one
    // alone does not stop the list.
    if (m_served && !m_served->isVisible() && m_served->window() != QApplication::activeWindow())
        return;
    if (LuAutocompleteOptions::isOn(Switch::DisplaySuggestionList) && m_filterModel->rowCount() > 0) {
        followThemeOf(*m_listView);
        m_listView->show();
        m_listView->raise();
    } else {
        m_listView->hide();
    }
    QItemSelectionModel* selection = m_listView->selectionModel();
    // Cleared first so that selecting row 0 counts as a change even if it was selected before;
    // otherwise the receiver would hear nothing about the new text.
    selection->setCurrentIndex(QModelIndex(), QItemSelectionModel::Clear);
    m_listView->scrollToTop();
    selection->setCurrentIndex(m_filterModel->index(0, 0), QItemSelectionModel::Select);
}

// Makes the highlight follow the mouse without reporting a choice. The clearing is still
// signalled, so receivers hear that the old row is no longer selected, but selecting the hovered
// row is silent.
void CLuAutocompleteContainer::slot_itemEntered(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    QItemSelectionModel* selection = m_listView->selectionModel();
    selection->setCurrentIndex(index, QItemSelectionModel::Clear);
    const KeptQuiet quiet(selection);
    selection->setCurrentIndex(index, QItemSelectionModel::Select);
}

void CLuAutocompleteContainer::selectRow(int row, bool wrapped)
{
    QItemSelectionModel* selection = m_listView->selectionModel();
    const QModelIndex target = m_filterModel->index(row, 0);
    // With a single match, Down wraps from row 0 to row 0. Deselecting it first makes the
    // selection below a real change, so the receiver is told again.
    if (wrapped && row == 0)
        selection->setCurrentIndex(target, QItemSelectionModel::Deselect);
    // Blocks the view only; the selection model still tells the receiver about the new row.
    const KeptQuiet quiet(m_listView);
    selection->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect);
    m_listView->scrollTo(target, QAbstractItemView::EnsureVisible);
}

void CLuAutocompleteContainer::selectNextItem()
{
    const QModelIndex current = m_listView->currentIndex();
    if (!current.isValid())
        return;
    const int last = m_filterModel->rowCount() - 1;
    // With six rows, row 5 goes on to row 0 and row 2 to row 3.
    const bool wraps = current.row() >= last;
    selectRow(wraps ? 0 : current.row() + 1, wraps);
}

void CLuAutocompleteContainer::selectPreviousItem()
{
    const QModelIndex current = m_listView->currentIndex();
    if (!current.isValid())
        return;
    const int last = m_filterModel->rowCount() - 1;
    selectRow(current.row() <= 0 ? last : current.row() - 1, false);
}

// Replaces the menu as a whole. onContextMenu() calls it before each showing, so the check marks
// follow the current options even if they were changed elsewhere.
void CLuAutocompleteContainer::createMenu()
{
    delete m_menu;
    m_menu = new CLuMenu(this);
    m_menu->installEventFilter(this);
    m_menuActions.clear();

    const auto add = [&](const QString& text, Switch option, void (CLuAutocompleteContainer::*slot)()) {
        QAction* action = m_menu->addAction(text);
        action->setCheckable(true);
        action->setChecked(LuAutocompleteOptions::isOn(option));
        connect(action, &QAction::triggered, this, slot);
        m_menuActions.push_back(action);
    };
    add(tr("Auto suggestion"), Switch::AutoSuggestion, &CLuAutocompleteContainer::slot_onAutoComplete);
    add(tr("Include Aliases"), Switch::IncludeAliases, &CLuAutocompleteContainer::slot_onIncludeAlias);
    add(tr("Include Midstring search"), Switch::IncludeMidString,
        &CLuAutocompleteContainer::slot_onIncludeMidStringSearch);
    if (!LuAutocompleteOptions::isSarvicEdition()) {
        add(GetLuResources()->IsVeltraneEdition() ? tr("Include Command variables") : tr("Include System variables"),
            Switch::IncludeSystemVariables, &CLuAutocompleteContainer::slot_onIncludeSystemVariable);
    }
    add(tr("Display Suggestion list"), Switch::DisplaySuggestionList,
        &CLuAutocompleteContainer::slot_onDisplaySuggestion);
    connect(m_menu, &QMenu::aboutToHide, this, &CLuAutocompleteContainer::slot_onContextMenuLeave);
    connect(m_menu, &QMenu::aboutToShow, this, &CLuAutocompleteContainer::slot_onContextMenuLeave);
}

void CLuAutocompleteContainer::onContextMenu()
{
    createMenu();
    m_menuShown = true;
    // Returns at once, unlike exec(), so the menu has to live on as a member.
    m_menu->popup(QCursor::pos());
}

// The switches decide which items enter the model and how they match, hence the full refill.
// Calling the timer's slot directly updates the list without the delay and reports the new first
// row, which updateList() kept quiet.
void CLuAutocompleteContainer::toggleAndRefill(Switch option)
{
    LuAutocompleteOptions::set(option, !LuAutocompleteOptions::isOn(option));
    updateList();
    slot_timerEvent();
}

void CLuAutocompleteContainer::slot_onAutoComplete()
{
    toggleAndRefill(Switch::AutoSuggestion);
}

void CLuAutocompleteContainer::slot_onIncludeAlias()
{
    toggleAndRefill(Switch::IncludeAliases);
}

void CLuAutocompleteContainer::slot_onIncludeMidStringSearch()
{
    toggleAndRefill(Switch::IncludeMidString);
}

void CLuAutocompleteContainer::slot_onIncludeSystemVariable()
{
    toggleAndRefill(Switch::IncludeSystemVariables);
}

void CLuAutocompleteContainer::slot_onDisplaySuggestion()
{
    const bool on = LuAutocompleteOptions::isOn(Switch::DisplaySuggestionList);
    // Only switching the list off asks for confirmation. On Cancel the option stays as it was, and
    // the menu entry's mark is set from it again when the menu is next built.
    if (on) {
        CLuMessageBox question(QMessageBox::Warning, tr("Close Suggestion List"),
                               tr("Once closed, go to Options > System Options > Display > Auto Completion to enable "
                                  "Suggestion list again.\nDo you want to proceed?"),
                               QMessageBox::Ok | QMessageBox::Cancel, GetLuSystemServices()->GetMainWindow());
        question.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
        if (question.exec() != QMessageBox::Ok)
            return;
    }
    LuAutocompleteOptions::set(Switch::DisplaySuggestionList, !on);
    // No refill is needed, since this switch has no say in which items the model holds.
    slot_timerEvent();
}

// Runs both when the menu opens and when it closes, so that typing goes on in the box. Served
// widgets with another object name are left alone.
void CLuAutocompleteContainer::slot_onContextMenuLeave()
{
    if (m_served && m_served->objectName().compare("CLuDynamicInputBox", Qt::CaseInsensitive) == 0) {
        m_served->setFocus(Qt::OtherFocusReason);
        m_served->activateWindow();
    }
}

// Returns true when the key is dealt with here and false when the view should handle it itself.
bool CLuAutocompleteContainer::filterListKey(QKeyEvent* key)
{
    const int code = key->key();
    const auto passOn = [&] {
        if (m_served)
            QApplication::sendEvent(m_served, key);
        // True even without a served widget, so the view never acts on such a key by itself.
        return true;
    };
    // In Qt's numbering, letters, digits and Escape come before Tab, and the function keys come
    // after PageDown. Keys inside the range that are not handled below, such as Return or Left,
    // are passed on by the default case.
    if (code < Qt::Key_Tab || code > Qt::Key_PageDown)
        return passOn();
    switch (code) {
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return false;
    case Qt::Key_Backtab:
    case Qt::Key_Up: {
        // Set only during the move, so code run by the selection's signals can tell keys from the
        // mouse; the earlier value then comes back.
        const QScopedValueRollback keyboard(m_keyboardSelection, true);
        selectPreviousItem();
        return true;
    }
    case Qt::Key_Tab:
    case Qt::Key_Down: {
        const QScopedValueRollback keyboard(m_keyboardSelection, true);
        selectNextItem();
        return true;
    }
    default:
        return passOn();
    }
}

bool CLuAutocompleteContainer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_listView) {
        switch (event->type()) {
        case QEvent::Hide:
            // A showing still pending would bring the list back after it was hidden.
            m_timer->stop();
            break;
        case QEvent::Leave:
            return true;
        case QEvent::ContextMenu:
            event->accept();
            onContextMenu();
            return true;
        case QEvent::KeyPress:
            return filterListKey(static_cast<QKeyEvent*>(event));
        default:
            break;
        }
    } else if (const CLuMenu* menu = qobject_cast<CLuMenu*>(watched); menu && menu == m_menu) {
        // A menu that is being destroyed is a CLuMenu no more, and must not be taken for one.
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease) {
            // Swallows both press and release, so a right click cannot trigger a menu entry.
            if (static_cast<QMouseEvent*>(event)->button() == Qt::RightButton)
                return true;
        }
        // Only the activation is added here; the key still goes on to the menu, which closes on
        // it.
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && m_served)
            m_served->activateWindow();
    }
    return CLuDialog::eventFilter(watched, event);
}
