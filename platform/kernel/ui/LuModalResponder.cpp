/*
 * Watches the whole application for modal dialogs being shown and answers them through a callback.
 * The filter marks the dialog as claimed and queues the answer, which runs the callback, dismisses
 * the dialog if it is still open and then lifts the claim. Progress dialogs are left alone.
 */
#include "kernel/ui/LuModalResponder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>

namespace {

/// Keeps older responders off a dialog, and a dialog that steps aside and comes back from counting as a new one.
constexpr const char* kClaimed = "luAwaitsResponder";

// The first button found in this order is clicked, so a box with Yes and No gets No; a box with
// none of them is rejected like other dialogs.
void dismiss(QDialog& dialog)
{
    if (const auto* box = qobject_cast<QMessageBox*>(&dialog)) {
        for (const auto cautious : {QMessageBox::Cancel, QMessageBox::No, QMessageBox::Abort, QMessageBox::Ok}) {
            if (QAbstractButton* button = box->button(cautious))
                return button->click();
        }
    }
    const QPointer<QDialog> alive = &dialog;
    dialog.reject();
    // A dialog may refuse to be rejected.
    if (alive && dialog.isVisible())
        dialog.QDialog::done(QDialog::Rejected);
}

} // namespace

CLuModalResponder::CLuModalResponder(Respond respond) : m_respond(std::move(respond))
{
    qApp->installEventFilter(this);
}

bool CLuModalResponder::eventFilter(QObject* watched, QEvent* event)
{
    // Spontaneous show events come from the window system, as when a minimised window is restored,
    // and open no dialog.
    if (event->type() != QEvent::Show || event->spontaneous())
        return false;
    const QPointer<QDialog> dialog = qobject_cast<QDialog*>(watched);
    if (!dialog || !dialog->isModal() || qobject_cast<QProgressDialog*>(watched) || dialog->property(kClaimed).toBool())
        return false;

    dialog->setProperty(kClaimed, true);
    const auto answer = [this, dialog] {
        // Checked again at each step, since the callback may close or delete the dialog.
        if (dialog && dialog->isVisible())
            m_respond(*dialog);
        if (dialog && dialog->isVisible())
            dismiss(*dialog);
        if (dialog)
            dialog->setProperty(kClaimed, {});
    };
    // The show event arrives before `exec` has entered its loop, so the answer is queued to run
    // inside it.
    QMetaObject::invokeMethod(this, answer, Qt::QueuedConnection);
    return false;
}
