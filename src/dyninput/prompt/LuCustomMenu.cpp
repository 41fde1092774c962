/*
 * Builds the keyword menu from the box's keyword pairs, styles it for the colour theme and handles
 * its keys. Each item carries the shown text as its text and the answer as its data, and its check
 * mark stands for the present choice. Keys arrive through an event filter that the menu installs
 * on itself, and go on to closing, moving the check, answering or typing. The tracker remembers
 * whether keyword typing has begun, and that state decides what Return and the arrows do. The
 * items have to be filled before the menu is opened, since it does not open empty.
 */
#include "dyninput/prompt/LuCustomMenu.h"

#include "core/host/LuCustomEvent.h"
#include "dyninput/LuDynamicInputTracker.h"
#include "dyninput/prompt/LuCustomInputBox.h"
#include "kernel/core/LuEvent.h"
#include "kernel/core/LuResult.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/ui/LuThemeColors.h"
#include "sdk/database/values/OdResBuf.h"
#include "sdk/database/variables/OdVar.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace {

constexpr int kMenuGap = 2;
// In "%4%" the first three characters short of the last sign are the marker and the last sign is
// literal, so an opacity of 80 gives "80%".
constexpr char kThemedBackground[] = "QMenu { background-color: rgba(%1,%2,%3,%4%); margin: 2px; }";
// Markers 1 to 4 are the text colour, filled by withOpacity; 5 to 8 are the selection, filled by
// updatePreferences afterwards.
constexpr char kThemedItems[] =
    "QMenu::item{ color: rgba(%1,%2,%3,%4%)} QMenu::item:selected { background: rgba( %5,%6,%7,%8%); }";
constexpr char kThemedSeparator[] = "QMenu::separator { height: 1px; background: rgba( %1,%2,%3,%4%); }";
constexpr char kLightStyle[] = "QMenu { background-color: white; margin: 2px; }"
                               "QMenu::item:selected {  background: blue; }"
                               "QMenu::separator { height: 2px; background: dark; }";

/// The colour of a role as "r,g,b,opacity" for a style sheet.
QString withOpacity(const QString& style, CLuUtils::UIOlvaneStyleColorRole role, int opacity)
{
    const QColor color = CLuUtils::GetOlvaneColor(role);
    // Each arg() fills the lowest marker still left, so the order of the calls matters and higher
    // markers survive for the caller.
    return QString(style).arg(color.red()).arg(color.green()).arg(color.blue()).arg(opacity);
}

// Space takes the same path as Return, so with an item active it picks that item instead of
// starting keyword typing.
bool isReturn(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
}

} // namespace

CLuCustomMenu::CLuCustomMenu(CLuCustomInputBox* box, QWidget* parent) : CLuMenu(parent), m_box(box)
{
    // Filtering its own events lets the menu see a key before QMenu does: a true result keeps the
    // key from QMenu, a false one lets QMenu handle it as well.
    installEventFilter(this);
}

CLuCustomMenu::~CLuCustomMenu() = default;

QList<QAction*> CLuCustomMenu::keywordItems() const
{
    QList<QAction*> items;
    for (QAction* item : actions()) {
        // updateMenu puts a separator after each item, so three keywords make six actions but
        // three entries here, and index + 1 is the next keyword.
        if (!item->isSeparator())
            items.push_back(item);
    }
    return items;
}

// Check and active item are set together because moveCheck reads the one and returnPressed the
// other. The caller clears the previous check.
void CLuCustomMenu::check(QAction* item)
{
    item->setChecked(true);
    setActiveAction(item);
}

void CLuCustomMenu::showMenu()
{
    CLuDynamicInputTracker* tracker = m_box->tracker();
    if (actions().isEmpty() || !tracker)
        return;
    // The tracker's default at the moment of opening replaces the one given to updateMenu, and the
    // checks are set anew from it.
    m_defaultKeyword = tracker->defaultvalue();
    for (QAction* item : keywordItems()) {
        const bool isDefault = item->text().compare(m_defaultKeyword, Qt::CaseInsensitive) == 0;
        item->setChecked(isDefault);
        if (isDefault)
            setActiveAction(item);
    }
    // Qt hides a widget whose window flags change, so this is done before the menu is opened.
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    exec(m_box->mapToGlobal(QPoint(0, m_box->height() + kMenuGap)));
}

void CLuCustomMenu::hideMenu()
{
    hide();
}

void CLuCustomMenu::updateMenu(const CLuString& defaultKeyword)
{
    updatePreferences();
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    clear();
    m_defaultKeyword = defaultKeyword;
    const CLuDocument* document = ACTIVE_DOCUMENT();
    // Leaving here keeps the menu empty after the clear(), and showMenu then opens nothing.
    if (!document || !document->GetUserIO())
        return;
    for (const auto& [shown, answer] : m_box->getKeywordMap()) {
        QAction* item = addAction(shown);
        item->setCheckable(true);
        item->setData(answer);
        if (shown.compare(defaultKeyword, Qt::CaseInsensitive) == 0)
            check(item);
        // The loop and later rebuilds come here repeatedly; without the unique connection one
        // choice would be answered several times.
        connect(this, &QMenu::triggered, m_box, &CLuCustomInputBox::slot_acceptKeyword, Qt::UniqueConnection);
        addSeparator();
    }
}

// At most one item is checked. For shown "Diameter" with answer "D", typing "d" matches since the
// answer begins with it, and "dia" matches since it contains the answer. Only the check changes,
// not the active item.
void CLuCustomMenu::updateMenuForString(const CLuString& typed)
{
    const QList<QAction*> items = keywordItems();
    for (QAction* item : items)
        item->setChecked(false);
    if (typed.isEmpty())
        return;
    for (QAction* item : items) {
        const QString answer = item->data().toString();
        if (item->text().startsWith(typed, Qt::CaseInsensitive)) {
            if (answer.startsWith(typed, Qt::CaseInsensitive) ||
                (typed.size() > 1 && typed.contains(answer, Qt::CaseInsensitive)))
                item->setChecked(true);
            // The first item whose shown text fits ends the search, even if its answer did not fit
            // and nothing was checked.
            return;
        }
        if (answer.startsWith(typed, Qt::CaseInsensitive)) {
            item->setChecked(true);
            return;
        }
    }
}

void CLuCustomMenu::updatePreferences()
{
    CLuDynamicInputTracker* tracker = m_box->tracker();
    QFont font(m_box->getFontFamily(), m_box->getFontSize(), QFont::Normal, false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    setFont(font);

    int opacity = 100;
    // A DYNMODE of 0 or below leaves the menu fully opaque.
    if (ACTIVE_DOCUMENT() && static_cast<std::int16_t>(odGetVar(OdVar::DYNMODE)) >= 1) {
        if (!tracker)
            return;
        opacity = CLuCustomInputBox::promptOpacity(tracker->getControlTransparency());
    }
    if (CLuUtils::GetColorTheme() < 2) {
        setStyleSheet(kLightStyle);
        return;
    }
    using namespace CLuUtils;
    const QColor selection = GetOlvaneColor(UIOlvaneSelectionColorRole);
    // withOpacity has used up markers 1 to 4, so these four values land in 5 to 8.
    const QString items = withOpacity(kThemedItems, UIOlvaneTextColorRole, opacity)
                              .arg(selection.red())
                              .arg(selection.green())
                              .arg(selection.blue())
                              .arg(opacity);
    setStyleSheet(withOpacity(kThemedBackground, UIOlvaneBackgroundColorRole, opacity) + items +
                  withOpacity(kThemedSeparator, UIOlvaneSeparatorColorRole, opacity));
}

bool CLuCustomMenu::eventFilter(QObject* object, QEvent* event)
{
    if (event->type() == QEvent::Wheel)
        return true;
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(object, event);
    // keyPressed dereferences the tracker, so without one the key is swallowed here.
    if (!m_box->tracker())
        return true;
    return keyPressed(*static_cast<QKeyEvent*>(event));
}

bool CLuCustomMenu::keyPressed(QKeyEvent& key)
{
    CLuDynamicInputTracker& tracker = *m_box->tracker();
    switch (key.key()) {
    case Qt::Key_Escape:
        hideMenu();
        // Escape closes the menu in either case, but sends the cancel only while the tracker has a
        // keyword list pending.
        if (tracker.m_bKeywordListPending) {
            const OdResBufPtr cancel = OdResBufBuilder()
                                           .append(OdResBuf::newRb(LuResult::kCancel))
                                           .append(OdResBuf::newRb(OdResBuf::kRtNone))
                                           .first();
            GetLuSystemServices()->RunCommandTyped(cancel.get());
        }
        return false;
    case Qt::Key_Tab:
    // QMenu would move its active item on Tab without moving the check, so the key is used up.
    case Qt::Key_Backtab:
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (tracker.GetSwitchToKeywordInput()) {
            switchToPointerInput();
            return false;
        }
        return moveCheck(key.key() == Qt::Key_Down);
    // Shift alone is not typing; in the default case it would start keyword entry.
    case Qt::Key_Shift:
        return false;
    default:
        break;
    }
    if (isReturn(key.key()))
        return returnPressed(key);

    // The first typed key starts keyword entry with its text, and later keys go to the tracker as
    // events. The check then follows the whole text entered so far.
    if (tracker.GetSwitchToKeywordInput())
        tracker.sendEvent(&key);
    else
        tracker.SetSwitchToKeywordInput(true, key.text());
    updateMenuForString(tracker.getCurrentKeywordEntered());
    return false;
}

void CLuCustomMenu::switchToPointerInput()
{
    hideMenu();
    CLuDynamicInputTracker* tracker = m_box->tracker();
    tracker->SetSwitchToPointerInput(true);
    // The update is posted, not sent, so it is handled after this key, with the switch already
    // set. The event queue owns the event.
    if (QObject* receiver = GetLuSystemServices()->GetMainWindow())
        QCoreApplication::postEvent(receiver, new CLuCustomEvent(LuEvent::kUpdateTrackers, ACTIVE_DOCUMENT()));
}

bool CLuCustomMenu::returnPressed(QKeyEvent& key)
{
    CLuDynamicInputTracker& tracker = *m_box->tracker();
    // Once typing has begun the tracker holds the answer, so Return goes to it and the active item
    // is not consulted.
    if (tracker.GetSwitchToKeywordInput()) {
        hideMenu();
        tracker.sendEvent(&key);
        return false;
    }
    QAction* active = activeAction();
    if (!active) {
        tracker.SetSwitchToKeywordInput(true, key.text());
        return true;
    }
    for (const auto& [shown, answer] : m_box->getKeywordMap()) {
        if (shown.compare(active->text(), Qt::CaseInsensitive) != 0)
            continue;
        // The key that closes the menu is the Enter of the answer, save for "?", which lists the keywords. An empty
        // answer is Enter itself.
        CLuCustomInputBox::sendKeywordAnswer(answer == "?" ? answer + "\n" : answer);
        // Stopping at the first match sends one answer even if two keywords are shown alike.
        break;
    }
    hideMenu();
    return false;
}

bool CLuCustomMenu::moveCheck(bool down)
{
    const QList<QAction*> items = keywordItems();
    const int count = static_cast<int>(items.size());
    int first = -1;
    int last = -1;
    for (int index = 0; index < count; ++index) {
        if (items[index]->isChecked()) {
            first = first < 0 ? index : first;
            // Upwards the last checked item counts.
            last = index;
        }
    }
    const auto moveTo = [&](int from, int to) {
        items[from]->setChecked(false);
        check(items[to]);
    };

    // With an item under the mouse or chosen before, the check stops at either end; Up from the first closes.
    if (activeAction()) {
        // An active item but no check: QMenu gets the key and moves by itself.
        if (first < 0)
            return false;
        if (down && first < count - 1)
            moveTo(first, first + 1);
        else if (!down && last == 0)
            hideMenu();
        else if (!down)
            moveTo(last, last - 1);
        return true;
    }
    // Without one, Down goes round, and Up from the first or from nothing closes.
    if (down) {
        if (count == 0)
            return true;
        // From the last of three items, (2 + 1) % 3 leads back to item 0.
        if (first < 0)
            check(items[0]);
        else
            moveTo(first, (first + 1) % count);
    } else if (last <= 0) {
        hideMenu();
    } else {
        moveTo(last, last - 1);
    }
    return true;
}
