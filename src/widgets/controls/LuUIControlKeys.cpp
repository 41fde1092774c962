/*
 * Handles the keys of a panel on behalf of whichever widget has the focus: Return walks the focus
 * chain, Escape undoes or leaves, and other keys are accepted when a field has the focus.
 */
#include "widgets/controls/LuUIControl.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

bool isWritableField(QWidget* widget)
{
    const auto* edit = qobject_cast<QLineEdit*>(widget);
    return widget->isVisible() && widget->isEnabled() &&
           (edit ? !edit->isReadOnly() : qobject_cast<QComboBox*>(widget) != nullptr);
}

void focusNextField(const QWidget& container, QWidget* focused)
{
    // Stops at the first widget outside the container or back at the start, so Return in the last
    // field leaves the focus where it is.
    for (QWidget* next = focused->nextInFocusChain(); next != focused && container.isAncestorOf(next);
         next = next->nextInFocusChain()) {
        // The line edit inside a combo box or a spin box would hand the focus straight back.
        if (isWritableField(next) && next->focusProxy() != focused)
            return next->setFocus(Qt::OtherFocusReason);
    }
}

void escapeFrom(QWidget* focused, QWidget* destination)
{
    const auto* combo = qobject_cast<QComboBox*>(focused);
    // A combo box that is not editable has no line edit, so Escape goes straight to the
    // destination.
    QLineEdit* edit = combo ? combo->lineEdit() : qobject_cast<QLineEdit*>(focused);
    if (edit && edit->isModified()) {
        edit->undo();
    } else if (destination) {
        destination->activateWindow();
        destination->setFocus(Qt::OtherFocusReason);
    }
}

} // namespace

void CLuUIControl::KeyPressEvent(QWidget* container, QWidget* focusOnEscape, QKeyEvent* event)
{
    QWidget* focused = QApplication::focusWidget();
    if (!focused)
        return;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        focusNextField(*container, focused);
        event->accept();
    } else if (event->key() == Qt::Key_Escape) {
        escapeFrom(focused, focusOnEscape);
    } else if (qobject_cast<QLineEdit*>(focused) || qobject_cast<QComboBox*>(focused)) {
        // Accepting ends the event's way up through the parents, where it could trigger a shortcut
        // of the panel.
        event->accept();
    }
}
