#include "workbench/window/KeyboardHome.h"

#include "workbench/window/DrawingView.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>

namespace workbench {
namespace {

/// A key that types a character where a text is edited; with Ctrl, Alt or Meta it is a shortcut instead.
bool typesACharacter(const QKeyEvent& key)
{
    const QString text = key.text();
    return !text.isEmpty() && text.front().isPrint() &&
           !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

/// The keys that mean the same wherever no text field takes them: a command typed, an answer put right, or Escape.
bool belongsToTheCommandLine(const QKeyEvent& key)
{
    const int code = key.key();
    return typesACharacter(key) || code == Qt::Key_Escape || code == Qt::Key_Backspace || code == Qt::Key_Delete;
}

bool endsAnEntry(const QKeyEvent& key)
{
    return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}

/// The text of a list that takes typing, or the list itself.
bool isPartOfAList(const QWidget* widget)
{
    return qobject_cast<const QComboBox*>(widget) ||
           (widget->parentWidget() && qobject_cast<const QComboBox*>(widget->parentWidget()));
}

} // namespace

KeyboardHome::KeyboardHome(QWidget& window, QWidget& home) : m_window(window), m_home(home)
{
    QCoreApplication::instance()->installEventFilter(this);
}

KeyboardHome::~KeyboardHome()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

bool KeyboardHome::takesText(const QWidget* widget)
{
    if (!widget || !widget->isEnabled())
        return false;
    if (const auto* line = qobject_cast<const QLineEdit*>(widget))
        return !line->isReadOnly();
    if (const auto* list = qobject_cast<const QComboBox*>(widget))
        return list->isEditable();
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(widget))
        return !spin->isReadOnly();
    if (const auto* rich = qobject_cast<const QTextEdit*>(widget))
        return !rich->isReadOnly();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(widget))
        return !plain->isReadOnly();
    return false;
}

bool KeyboardHome::isFurniture(const QWidget* widget) const
{
    if (!widget || QApplication::activeModalWidget())
        return false;
    const QWidget* window = widget->window();
    if (window->isModal() || window->windowType() == Qt::Popup || window->windowType() == Qt::ToolTip)
        return false;
    if (widget == &m_home || m_home.isAncestorOf(widget))
        return false;
    // A drawing hands its keys to the command line itself, and the boxes at the cursor that lie on it are its own.
    for (const QWidget* part = widget; part && !part->isWindow(); part = part->parentWidget()) {
        if (dynamic_cast<const DrawingView*>(part))
            return false;
    }
    // The window's own parts, and the windows that float over it, whose owners lead back to it.
    for (const QWidget* part = widget; part; part = part->parentWidget()) {
        if (part == &m_window)
            return true;
    }
    return false;
}

bool KeyboardHome::isKeyPassedOn(const QWidget& watched, const QKeyEvent& key)
{
    // The window system hands over each key in an event at the same place, so the place alone does not tell.
    const KeySeen seen{&key, key.timestamp(), key.key(), key.text()};
    const auto* inner = m_lastKeyReceiver.data();
    if (seen == m_lastKey && inner && &watched != inner && watched.isAncestorOf(inner))
        return true;
    m_lastKey = seen;
    m_lastKeyReceiver = const_cast<QWidget*>(&watched);
    return false;
}

bool KeyboardHome::isClickPassedOn(const QWidget& watched, const QMouseEvent& release)
{
    const auto* inner = qobject_cast<const QWidget*>(m_lastClicked.data());
    const bool passedOn = inner && &watched != inner && watched.isAncestorOf(inner) &&
                          release.globalPos() == m_lastClickAt && release.timestamp() == m_lastClickTime;
    if (!passedOn) {
        m_lastClicked = const_cast<QWidget*>(&watched);
        m_lastClickAt = release.globalPos();
        m_lastClickTime = release.timestamp();
    }
    return passedOn;
}

bool KeyboardHome::eventFilter(QObject* watched, QEvent* event)
{
    if (!watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::KeyPress:
        if (isKeyPassedOn(*widget, *static_cast<QKeyEvent*>(event)) || !isFurniture(widget))
            return false;
        if (m_left && widget->window() == m_left) {
            passOn(*static_cast<QKeyEvent*>(event));
            return true;
        }
        return routeKey(widget, static_cast<QKeyEvent*>(event));
    case QEvent::MouseButtonPress:
        // The user turns to the window that was left.
        if (m_left && widget->window() == m_left)
            m_left.clear();
        return false;
    case QEvent::WindowActivate:
        if (widget == &m_window)
            m_left.clear();
        return false;
    case QEvent::MouseButtonRelease:
        if (!isClickPassedOn(*widget, *static_cast<QMouseEvent*>(event)) && isFurniture(widget))
            homeAfterAClick(takesText(widget) || takesText(widget->parentWidget()));
        return false;
    case QEvent::FocusIn:
        ++m_focusMoves;
        // A list's popup has closed, by a choice or by Escape.
        if (static_cast<QFocusEvent*>(event)->reason() == Qt::PopupFocusReason && isFurniture(widget))
            homeAfterAList();
        return false;
    default:
        return false;
    }
}

bool KeyboardHome::routeKey(QWidget* receiver, QKeyEvent* key)
{
    // A window that has just hidden may still get the keys from the window system; none of them is its own.
    const bool hidden = !receiver->isVisible();
    if (!hidden && takesText(receiver)) {
        // The field does its work first: Escape puts back or keeps its text, Return takes it, as its owner says.
        if (key->key() == Qt::Key_Escape || endsAnEntry(*key))
            homeAfterTyping(receiver);
        return false;
    }
    // A floating window that holds the keys itself has nothing that Return would act on.
    const bool heldByAWindow = receiver->isWindow() && receiver != &m_window;
    if (!hidden && !belongsToTheCommandLine(*key) && !(heldByAWindow && endsAnEntry(*key)))
        return false;
    goHome();
    passOn(*key);
    return true;
}

void KeyboardHome::passOn(const QKeyEvent& key)
{
    QKeyEvent typed(key.type(), key.key(), key.modifiers(), key.text(), key.isAutoRepeat(), key.count());
    QCoreApplication::sendEvent(&m_home, &typed);
}

void KeyboardHome::homeAfterAClick(bool landedInText)
{
    if (landedInText)
        return;
    QTimer::singleShot(0, this, [this] {
        if (QApplication::activeModalWidget() || QApplication::activePopupWidget())
            return;
        const QWidget* focus = QApplication::focusWidget();
        if (!focus || isFurniture(focus))
            goHome();
    });
}

void KeyboardHome::homeAfterAList()
{
    QTimer::singleShot(0, this, [this] {
        if (QApplication::activeModalWidget() || QApplication::activePopupWidget())
            return;
        const QWidget* focus = QApplication::focusWidget();
        if (focus && isFurniture(focus) && (!takesText(focus) || isPartOfAList(focus)))
            goHome();
    });
}

void KeyboardHome::homeAfterTyping(const QWidget* field)
{
    QTimer::singleShot(0, this, [this, field = QPointer<const QWidget>(field), moves = m_focusMoves] {
        if (!field || QApplication::activeModalWidget() || QApplication::activePopupWidget())
            return;
        // A field that went with its window leaves the keyboard to nobody; one chosen meanwhile is where the user
        // goes on.
        const QWidget* focus = QApplication::focusWidget();
        if (!field->isVisible() || (moves == m_focusMoves && focus && (focus == field || field->isAncestorOf(focus))))
            goHome(field->window());
    });
}

void KeyboardHome::goHome(QWidget* from)
{
    if (QWidget* focus = QApplication::focusWidget(); !from && focus && isFurniture(focus))
        from = focus->window();
    // Should the window system leave the keyboard with the floating window, even hidden, it passes the keys on.
    const bool leaves = from && from != &m_window;
    if (leaves) {
        m_left = from;
        from->setFocus(Qt::OtherFocusReason);
    }
    // Asked of the window system even where the application counts the window active already: a floating window
    // that hid may have taken the keyboard with it.
    if (leaves || !m_window.isActiveWindow())
        m_window.activateWindow();
    // A window system that gives the keyboard to no window when the floating one hides leaves the application with
    // no active window, and the keys it still hands to the hidden one would find no command line to take them.
    if (leaves && (!QApplication::activeWindow() || QApplication::activeWindow() == from) && !from->isVisible())
        QApplication::setActiveWindow(&m_window);
    m_home.setFocus(Qt::OtherFocusReason);
}

} // namespace workbench
