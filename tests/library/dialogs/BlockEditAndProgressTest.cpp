/*
 * Tests two dialogs: one that asks for a block name, and one that follows a running QProcess with
 * a progress bar. For the first, a small subclass decides which names are accepted and records
 * what it was asked. For the second, follow() connects to the process, starts it and runs the
 * dialog's event loop until the dialog ends, with a timer as guard against hanging. Real shell
 * processes are used, so the dialog's result can be compared with how the process really ended.
 */
#include "dialogs/blocks/LuDlgBaseEdit.h"
#include "dialogs/files/LuDlgConvertionProgress.h"
#include "support/workbench/DialogParts.h"
#include "support/workbench/WorkbenchTest.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

/// Takes the names that it is told to, and counts the questions.
class NameDialog : public CLuDlgBaseEdit {
public:
    NameDialog(const QString& name, const QString& blockName, bool* separate, bool acceptUnchanged)
        : CLuDlgBaseEdit(nullptr, "Block name", name, blockName, separate, nullptr, acceptUnchanged)
    {}

    // Records the name before judging it, so refused names are counted too. As taken starts empty,
    // any typed name is refused until the test sets it.
    bool ValidateInput(const QString& name) override
    {
        asked << name;
        return name == taken;
    }

    QStringList asked;
    QString taken;
};

using BlockEditChoice = WorkbenchTest;

TEST_F(BlockEditChoice, AsksTheSubclassAboutEveryNameButAnUnchangedOne)
{
    // With unchanged names accepted, "Door" passes without a question, but "door" differs in case
    // and counts as a change. Without that permission even "Door" is asked about.
    const struct {
        bool acceptUnchanged;
        QString typed;
        bool asks;
    } cases[] = {{true, "Door", false}, {true, "door", true}, {false, "Door", true}, {true, "Window", true}};
    for (const auto& [acceptUnchanged, typed, asks] : cases) {
        SCOPED_TRACE(typed.toStdString());
        NameDialog dialog("Door", {}, nullptr, acceptUnchanged);
        EXPECT_EQ(dialog.windowTitle(), "Block name");
        // The old name starts out selected, so that typing replaces it.
        EXPECT_EQ(part<QLineEdit>(dialog, "leName")->selectedText(), "Door");
        part<QLineEdit>(dialog, "leName")->setText(typed);
        QPushButton* ok = part<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok);
        ok->click();
        EXPECT_EQ(dialog.asked, asks ? QStringList{typed} : QStringList());
        // A new QDialog also has the result Rejected, so after a refusal this shows that the click
        // did not accept the dialog.
        EXPECT_EQ(dialog.result(), asks ? QDialog::Rejected : QDialog::Accepted) << "Refused: it stays open";
        // Now the subclass accepts the name and the second click closes the dialog. In the case
        // that asks nothing, the first click has already done so.
        dialog.taken = typed;
        ok->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.GetInput(), typed);
    }
}

TEST_F(BlockEditChoice, OffersToReplaceOrToSaveSeparatelyButNotBoth)
{
    NameDialog plain("Door", {}, nullptr, true);
    // Needed for the visibility checks: isVisible() is false for every child of a hidden window,
    // whatever the dialog decided about the boxes.
    plain.show();
    EXPECT_FALSE(part<QCheckBox>(plain, "checkBox")->isVisible());
    EXPECT_FALSE(part<QCheckBox>(plain, "checkBoxSeparate")->isVisible());
    EXPECT_FALSE(plain.SaveAsSeparateDrawing());

    bool separate = true;
    NameDialog both("Door", "Frame", &separate, true);
    both.show();
    auto* replace = part<QCheckBox>(both, "checkBox");
    auto* apart = part<QCheckBox>(both, "checkBoxSeparate");
    EXPECT_EQ(replace->text(), "&Replace \"Frame\" block instance");
    EXPECT_TRUE(apart->isChecked());
    EXPECT_TRUE(replace->isEnabled()) << "Until the separate choice changes";
    replace->click();
    EXPECT_TRUE(both.ReplaceInstance());
    // The separate choice starts ticked, so the first click clears it and the second sets it.
    // Setting it clears and disables Replace, which was ticked just before.
    apart->click();
    apart->click();
    EXPECT_TRUE(both.SaveAsSeparateDrawing());
    EXPECT_FALSE(both.ReplaceInstance());
    EXPECT_FALSE(replace->isEnabled());
    // Giving up the separate choice frees Replace again but does not bring its old tick back.
    apart->click();
    EXPECT_TRUE(replace->isEnabled());
    EXPECT_FALSE(replace->isChecked());
    EXPECT_TRUE(separate) << "The flag passed in is not written";
}

TEST_F(BlockEditChoice, ShowsAnAmpersandOfTheBlockNameAsItStandsAndKeepsTheBoxsOwnKey)
{
    NameDialog dialog("Door", "R&D", nullptr, true);
    const QString shown = part<QCheckBox>(dialog, "checkBox")->text();
    EXPECT_EQ(shown, "&Replace \"R&&D\" block instance") << "a doubled ampersand shows one";
    // The shortcut comes from the single ampersand before Replace, giving Alt+R; the D of the
    // block name must not become one.
    EXPECT_EQ(QKeySequence::mnemonic(shown), QKeySequence("Alt+R"));
}

// The conversion's progress

using ConversionProgress = WorkbenchTest;

/// Runs the dialog over a process, and expects it to end by itself within a few seconds.
int follow(QProcess& process, const std::function<void(CLuDlgConvertionProgress&)>& whenStarted = {})
{
    CLuDlgConvertionProgress progress(&process, "Converting");
    EXPECT_EQ(progress.windowTitle(), "Converting");
    // The dialog is the context object here and for the timer, so neither callback can run once it
    // is destroyed at the end of this function.
    QObject::connect(&process, &QProcess::started, &progress, [&] {
        if (whenStarted)
            whenStarted(progress);
    });
    // Ends exec() after 10 seconds and records a failure, so a dialog that misses the end of its
    // process cannot block the whole test run.
    QTimer::singleShot(10000, &progress, [&] {
        ADD_FAILURE() << "The dialog waits for nothing";
        progress.reject();
    });
    process.start();
    return progress.exec();
}

TEST_F(ConversionProgress, EndsAsAcceptedWhenTheProcessExitsWhateverItsCode)
{
    QProcess process;
    process.setProgram("/bin/sh");
    // The short sleep keeps the process alive while the dialog is shown; the exit code 3 shows
    // that a failing converter still ends the dialog as accepted.
    process.setArguments({"-c", "sleep 0.2; exit 3"});
    EXPECT_EQ(follow(process), QDialog::Accepted);
    EXPECT_EQ(process.exitCode(), 3);
}

TEST_F(ConversionProgress, EndsAsRejectedWhenTheProcessCannotStart)
{
    const QTemporaryDir folder;
    QProcess process;
    // A path in a new, empty folder, so there is surely no program to start.
    process.setProgram(folder.filePath("no-such-converter"));
    EXPECT_EQ(follow(process), QDialog::Rejected);
    EXPECT_EQ(process.error(), QProcess::FailedToStart);
}

TEST_F(ConversionProgress, KillsTheProcessWhenCancelled)
{
    QProcess process;
    process.setProgram("/bin/sh");
    // Sleeps longer than the 10 seconds of the guard in follow(), so the test passes only if
    // cancelling really ends the process. QProcess reports a killed process as CrashExit.
    process.setArguments({"-c", "sleep 30"});
    const int result = follow(process, [](CLuDlgConvertionProgress& shown) { shown.cancel(); });
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_EQ(process.exitStatus(), QProcess::CrashExit);
}

// Ways to close the dialog that do not pass through its own cancel.
TEST_F(ConversionProgress, KillsTheProcessHoweverTheDialogIsClosed)
{
    const std::pair<const char*, std::function<void(CLuDlgConvertionProgress&)>> closings[] = {
        {"the progress dialog's cancel", [](CLuDlgConvertionProgress& shown) { shown.QProgressDialog::cancel(); }},
        {"Escape", [](CLuDlgConvertionProgress& shown) { QTest::keyClick(&shown, Qt::Key_Escape); }},
    };
    for (const auto& closing : closings) {
        const char* how = closing.first;
        const auto& close = closing.second;
        QProcess process;
        process.setProgram("/bin/sh");
        process.setArguments({"-c", "sleep 30"});
        const auto later = [&close](CLuDlgConvertionProgress& shown) {
            // Waits until the started handler has returned and closes the dialog from its running
            // event loop, as a user would. The reference to close stays valid, since the array
            // outlives follow().
            QTimer::singleShot(50, &shown, [&close, &shown] { close(shown); });
        };
        EXPECT_EQ(follow(process, later), QDialog::Rejected) << how;
        // By the time exec() returns, the process must be gone, not merely told to stop.
        EXPECT_EQ(process.state(), QProcess::NotRunning) << how;
        EXPECT_EQ(process.exitStatus(), QProcess::CrashExit) << how;
    }
}

TEST_F(ConversionProgress, MovesItsBarOnWhileTheProcessRuns)
{
    QProcess process;
    process.setProgram("/bin/sh");
    process.setArguments({"-c", "sleep 30"});
    std::vector<int> values;
    follow(process, [&](CLuDlgConvertionProgress& shown) {
        values.push_back(shown.value());
        // At a step each 50 ms, 400 ms allow about 8 steps; asking for 3 leaves room for a slow
        // machine.
        QTimer::singleShot(400, &shown, [&] {
            values.push_back(shown.value());
            shown.cancel();
        });
    });
    ASSERT_EQ(values.size(), 2u);
    EXPECT_EQ(values[0], 0);
    EXPECT_GE(values[1], 3) << "a step each 50 ms";
}

// A caller that never starts the process can still close the dialog.
TEST_F(ConversionProgress, EndsWhenCancelledWhileShownBeforeTheProcessStarted)
{
    QProcess process;
    CLuDlgConvertionProgress progress(&process, "Converting");
    QTimer::singleShot(50, &progress, [&] { progress.cancel(); });
    QTimer::singleShot(5000, &progress, [&] {
        ADD_FAILURE() << "still open";
        // Uses the base class version, so the emergency exit does not depend on the dialog's own
        // reject().
        progress.QProgressDialog::reject();
    });
    EXPECT_EQ(progress.exec(), QDialog::Rejected);
}

// A conversion that takes longer than one sweep of the bar: the bar starts again, and the dialog stays.
TEST_F(ConversionProgress, StaysOpenWhenTheBarFillsWhileTheProcessRuns)
{
    QProcess process;
    process.setProgram("/bin/sh");
    process.setArguments({"-c", "sleep 30"});
    bool stayed = false;
    const int result = follow(process, [&](CLuDlgConvertionProgress& shown) {
        // Zero delay puts the steps after the started handler, back in the dialog's event loop.
        QTimer::singleShot(0, &shown, [&] {
            // Goes through the range at least twice: a range of 100 makes 210 steps. By default a
            // QProgressDialog resets and hides itself on reaching its maximum, which must not
            // happen while the process runs.
            for (int step = 0; step < 2 * (shown.maximum() - shown.minimum()) + 10; ++step)
                shown.convertionProgressed();
            stayed = shown.isVisible() && process.state() == QProcess::Running;
            shown.cancel();
        });
    });
    EXPECT_TRUE(stayed);
    EXPECT_EQ(result, QDialog::Rejected);
}

TEST_F(ConversionProgress, EndsWhenCancelledBeforeTheProcessStarted)
{
    QProcess process;
    CLuDlgConvertionProgress progress(&process, "Converting");
    // Cancelled before exec(), when no event loop runs yet; exec() must still return by itself, as
    // no timer here would end it.
    progress.cancel();
    EXPECT_EQ(progress.exec(), QDialog::Rejected);
}

} // namespace
