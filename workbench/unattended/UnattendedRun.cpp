/*
 * Carries out a job in a window of its own: open or create a drawing, play the script, save, take
 * the picture. A step that fails throws RunFailure, which skips the steps after it and becomes the
 * message and exit code in runUnattended().
 */
#include "workbench/unattended/UnattendedRun.h"

#include "kernel/services/LuSystemServices.h"
#include "kernel/ui/LuModalResponder.h"
#include "workbench/host/DrawingFiles.h"
#include "workbench/unattended/Script.h"
#include "workbench/unattended/Transcript.h"
#include "workbench/window/MainWindow.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QTextStream>

#include <iostream>

namespace workbench {
namespace {

struct RunFailure {
    QString message;
};

void noteDismissed(QDialog& dialog)
{
    // A message box is noted by its text, another dialog by its title.
    const auto* box = qobject_cast<QMessageBox*>(&dialog);
    const QString note = box ? box->text() : QString("The dialog \"%1\" was cancelled.").arg(dialog.windowTitle());
    GetLuSystemServices()->WriteMessage('\n' + note.toHtmlEscaped() + '\n');
}

/// Runs a step whose OdError ends the run.
void attempt(const QString& what, const std::function<void()>& step)
{
    try {
        step();
    } catch (const OdError& error) {
        throw RunFailure{QString("cannot %1: %2").arg(what, error.description())};
    }
}

void playScript(const QString& path, const QWidget& window)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw RunFailure{QString("cannot read %1: %2").arg(path, file.errorString())};
    QTextStream text(&file);
    text.setCodec("UTF-8");

    // Closing the window stops the script before its next command, and that alone is no failure.
    if (const auto failure = Script(text.readAll()).play([&] { return window.isVisible(); }))
        throw RunFailure{QString("%1, line %2: %3").arg(path, QString::number(failure->line), failure->reason)};
}

void work(const Job& job, QWidget& window)
{
    if (job.drawing)
        attempt("open " + *job.drawing, [&] { openDrawing(*job.drawing); });
    else
        newDrawing();
    QCoreApplication::processEvents();

    if (job.script)
        playScript(*job.script, window);
    // Saving follows the script, so the file holds the script's changes, and it goes to whichever
    // document is active by then.
    if (job.save)
        attempt("save " + *job.save, [&] { saveDrawing(*ACTIVE_DOCUMENT(), *job.save); });
    if (job.screenshot) {
        // Handles pending events, repaints among them, before the window is grabbed.
        QCoreApplication::processEvents();
        if (!window.grab().save(*job.screenshot, "PNG"))
            throw RunFailure{"cannot write " + *job.screenshot};
    }
}

} // namespace

int runUnattended(const Job& job)
{
    // Off screen there is no desktop to choose the font.
    QApplication::setFont(QFont("Liberation Sans", 10));

    // Transcript and responder exist before the window and, being destroyed in reverse order,
    // outlive it, so they also cover what happens while it is built and torn down.
    const Transcript transcript;
    const CLuModalResponder responder(noteDismissed);
    MainWindow window;
    window.show();
    try {
        work(job, window);
        return EXIT_SUCCESS;
    } catch (const RunFailure& failure) {
        std::cerr << "workbench: " << failure.message.toStdString() << '\n';
        return EXIT_FAILURE;
    }
}

} // namespace workbench
