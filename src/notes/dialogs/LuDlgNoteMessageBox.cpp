/*
 * Shows a message box whose buttons also answer to keys seen by an event filter. The constructor
 * sets the text and hands the buttons to `setStandardButtons`, which gives them object names
 * through `nameButton` and installs the box as their filter. `eventFilter` then looks only at the
 * object name to turn Space into an answer code, so the names decide the result and not the
 * button's role.
 */
#include "notes/dialogs/LuDlgNoteMessageBox.h"

#include "kernel/services/LuResources.h"
#include "kernel/ui/LuMessageBox.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QPushButton>

namespace {

const char* const kYesName = "yesbtn";
const char* const kNoName = "nobtn";
const char* const kIgnoreName = "ignorebtn";
const char* const kOkIcon = ":/images/shared/ok.png";
const char* const kCancelIcon = ":/images/shared/cancel.png";

} // namespace

CLuDlgNoteMessageBox::CLuDlgNoteMessageBox(Icon icon, const QString&, const QString& text, StandardButtons buttons,
                                           StandardButton defaultButton, QWidget* parent, Qt::WindowFlags flags)
    : QMessageBox(icon, GetLuResources()->GetProductName(), {}, NoButton, parent, flags)
{
    // Messages may quote names from a drawing, which are never markup.
    setTextFormat(Qt::PlainText);
    setText(text);
    // Closing this box must not count as closing the last window, which would quit the
    // application.
    setAttribute(Qt::WA_QuitOnClose, false);
    setSizeGripEnabled(false);
    setStandardButtons(buttons, defaultButton);
}

void CLuDlgNoteMessageBox::setStandardButtons(StandardButtons buttons, StandardButton defaultButton)
{
    // The base class makes the buttons here, so this comes before `nameButton`, which looks them
    // up.
    QMessageBox::setStandardButtons(buttons);
    if (buttons == (Yes | No | Cancel)) {
        nameButton(Yes, kYesName, nullptr);
        nameButton(Cancel, kIgnoreName, kCancelIcon);
    } else if (buttons == (Ok | Cancel)) {
        nameButton(Ok, kYesName, kOkIcon);
        nameButton(Cancel, kNoName, kCancelIcon);
    } else if (buttons == Ok) {
        nameButton(Ok, kYesName, kOkIcon);
    }
    // No gets its name in whatever set holds it; with Yes and Cancel, Space thus gives 6, 7 and 2.
    if (buttons.testFlag(No))
        nameButton(No, kNoName, nullptr);
    if (defaultButton != NoButton && buttons.testFlag(defaultButton))
        setDefaultButton(defaultButton);
}

bool CLuDlgNoteMessageBox::isOk(int result)
{
    // Cancel beside Ok is named "nobtn", so Space on it gives 7, which is not a confirmation.
    return result == Ok || result == LuMessageAnswer::kYes;
}

void CLuDlgNoteMessageBox::nameButton(StandardButton which, const char* name, const char* icon)
{
    QAbstractButton* shown = button(which);
    if (!shown)
        return;
    shown->setObjectName(name);
    if (icon)
        shown->setIcon(QIcon(icon));
    shown->removeEventFilter(this);
    shown->installEventFilter(this);
}

bool CLuDlgNoteMessageBox::eventFilter(QObject* watched, QEvent* event)
{
    auto* button = qobject_cast<QAbstractButton*>(watched);
    // A button clicks on release only while it is down, so lifting it here is enough to drop the
    // click.
    if (event->type() == QEvent::KeyRelease && button && isHidden()) {
        // The box has ended on the press: the release clicks nothing that would change its answer.
        button->setDown(false);
    } else if (event->type() == QEvent::KeyPress && button) {
        const QString name = watched->objectName();
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Space:
            if (name == kYesName)
                done(LuMessageAnswer::kYes);
            else if (name == kNoName)
                done(LuMessageAnswer::kNo);
            else if (name == kIgnoreName)
                done(LuMessageAnswer::kCancel);
            break;
        case Qt::Key_Escape:
            reject();
            break;
        case Qt::Key_Return:
            accept();
            break;
        default:
            break;
        }
    }
    // The key goes on, so that Return still presses the focused button, which then gives the result.
    return QMessageBox::eventFilter(watched, event);
}
