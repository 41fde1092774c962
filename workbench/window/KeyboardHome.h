#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>

class QKeyEvent;
class QMouseEvent;
class QWidget;

namespace workbench {

/// Keeps the keyboard with the command line around the window's palettes, tool bars, their boxes and the status bar's
/// lists, docked or floating. A click on one of their buttons or lists, a choice from a list and Escape in a text field
/// give the keyboard back to the command line, and Return does once it has done its field's work there. A printable key
/// or Escape that reaches anything there but a text field goes on to the command line, as if typed over the drawing.
/// Text fields keep what is typed into them; modal dialogs, menus and the boxes at the cursor are left alone.
class KeyboardHome : public QObject {
public:
    /// `window` holds the command line `home`; both outlive this.
    KeyboardHome(QWidget& window, QWidget& home);
    ~KeyboardHome() override;
    KeyboardHome(const KeyboardHome&) = delete;
    KeyboardHome& operator=(const KeyboardHome&) = delete;

    bool eventFilter(QObject* watched, QEvent* event) override;

    /// Whether `widget` is part of the window's furniture: a palette, a tool bar or a box of one, the status bar, a
    /// floating window of the window's, or the window itself; not the command line, a drawing or what lies on one, a
    /// menu or a modal dialog.
    bool isFurniture(const QWidget* widget) const;
    /// Whether typing into `widget` edits a text of its own.
    static bool takesText(const QWidget* widget);

private:
    bool routeKey(QWidget* receiver, QKeyEvent* key);
    /// Once the event at hand has had its effect, gives the keyboard back to the command line: after a click that
    /// landed anywhere but in a text field, after a list's popup closed, and after Escape or Return typed into `field`
    /// while it still has the keyboard (Return may have moved on to another field of its owner's choosing).
    void homeAfterAClick(bool landedInText);
    void homeAfterAList();
    void homeAfterTyping(const QWidget* field);
    /// Gives the keyboard to the command line, from the floating window `from` if it had it.
    void goHome(QWidget* from = nullptr);
    void passOn(const QKeyEvent& key);
    /// Whether `key` at `watched` is one already seen at a widget inside `watched`, passed on to its parent.
    bool isKeyPassedOn(const QWidget& watched, const QKeyEvent& key);
    /// The same for a button's release, which its parent gets as an event of its own.
    bool isClickPassedOn(const QWidget& watched, const QMouseEvent& release);

    QWidget& m_window;
    QWidget& m_home;
    struct KeySeen {
        const QKeyEvent* event = nullptr;
        unsigned long timestamp = 0;
        int key = 0;
        QString text;
        bool operator==(const KeySeen&) const = default;
    };
    KeySeen m_lastKey;
    QPointer<QWidget> m_lastKeyReceiver;
    QPointer<QWidget> m_lastClicked;
    QPoint m_lastClickAt;
    unsigned long m_lastClickTime = 0;
    /// The floating window whose keys go to the command line until it is clicked again, or the window system gives the
    /// keyboard back to the main window.
    QPointer<QWidget> m_left;
    /// Counts the changes of the keyboard's place, which tell whether the user has moved on since a key.
    int m_focusMoves = 0;
};

} // namespace workbench
