/*
 * Drives dialogs and message boxes without a user. Where a run needs an answer, it is queued in
 * DialogAnswers before exec(), because exec() returns only once the dialog has ended. The tests of
 * stepping aside and of the keyboard use timers and processEvents() instead, so that window
 * changes take effect between the steps.
 */
#include "kernel/services/LuSystemServices.h"
#include "kernel/ui/LuDialog.h"
#include "kernel/ui/LuMessageBox.h"
#include "support/kernel/DialogAnswers.h"

#include <gmock/gmock.h>

namespace {

TEST(Dialog, EndsWithTheResultSetAfterHidingAndRunsAgain)
{
    DialogAnswers answers;
    CLuDialog dialog;
    answers.operate<CLuDialog>([](CLuDialog& shown) {
        // hide() ends the event loop of exec(), but exec() reads the result only after that loop
        // has unwound, so a result set after hiding still counts.
        shown.hide();
        shown.setResult(3);
    });
    EXPECT_EQ(dialog.exec(), 3);

    answers.operate<CLuDialog>([](CLuDialog& shown) { shown.accept(); });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(dialog.exec(), QDialog::Rejected) << "Nobody answers the third run";
}

TEST(Dialog, OneThatRemembersItsPlaceOpensWhereItWasEachTime)
{
    // Made anew for each run, so the place has to outlive the dialog object.
    struct Placed : CLuDialog {
        Placed() : CLuDialog(nullptr, true) {}
    };
    DialogAnswers answers;
    std::vector<QPoint> opened;
    const auto closeWhereItIs = [&](QDialog& shown) {
        opened.push_back(shown.frameGeometry().topLeft());
        shown.accept();
    };
    answers.operate<Placed>([&](Placed& shown) {
        shown.move(300, 200);
        closeWhereItIs(shown);
    });
    Placed().exec();
    // Several runs would show a drift, such as a title bar's height being added each time the
    // place is saved and restored.
    for (int run = 0; run < 3; ++run) {
        answers.operate<Placed>(closeWhereItIs);
        Placed().exec();
    }
    EXPECT_THAT(opened, testing::Each(QPoint(300, 200)));
}

TEST(Dialog, StepsAsideForTheDrawingWithoutEnding)
{
    CLuDialog dialog;
    bool cameBack = false;
    // Fires inside the loop of exec(). The inner timer needs another turn of that loop, so it runs
    // only if stepping aside left exec() waiting.
    QTimer::singleShot(0, &dialog, [&] {
        dialog.BeginEditorCommand();
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        QTimer::singleShot(0, &dialog, [&] {
            dialog.CompleteEditorCommand();
            cameBack = dialog.isVisible();
            // Completing showed the dialog again; cancelling a second command ends exec() as
            // Rejected.
            dialog.BeginEditorCommand();
            dialog.CancelEditorCommand();
        });
    });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    EXPECT_TRUE(cameBack);
}

TEST(Dialog, GivesTheKeyboardBackToItsWindowWhenItHidesWhileActive)
{
    QWidget window;
    window.show();
    window.activateWindow();
    CLuDialog tool(&window, false, Qt::Tool);
    CLuDialog behind(&window, false, Qt::Tool);
    behind.show();
    tool.show();
    tool.activateWindow();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), &tool);

    behind.hide();
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), &tool) << "one that was not active takes nothing";
    tool.hide();
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), &window);

    tool.show();
    tool.activateWindow();
    QCoreApplication::processEvents();
    tool.BeginEditorCommand();
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), &window) << "stepping aside for the drawing";
}

TEST(MessageBox, MapsFlagWordsAndIsDismissedCautiously)
{
    // The last hex digit picks the buttons and the one before it the icon: 0x34 shows a warning
    // whose Yes answers 6. For NoButton, button() finds nothing to click, so the box is dismissed
    // and gives the declining answer, 2 for 0x21 and 7 for 0x1004.
    const struct {
        int flags;
        QMessageBox::Icon icon;
        QMessageBox::StandardButton pressed;
        int answer;
    } cases[] = {
        {0x30, QMessageBox::Warning, QMessageBox::Ok, 1},      {0x21, QMessageBox::Question, QMessageBox::NoButton, 2},
        {0x34, QMessageBox::Warning, QMessageBox::Yes, 6},     {0x1004, QMessageBox::NoIcon, QMessageBox::NoButton, 7},
        {0x12, QMessageBox::Critical, QMessageBox::Ignore, 5},
    };
    DialogAnswers answers;
    for (const auto& row : cases) {
        answers.operate<QMessageBox>([&](QMessageBox& box) {
            EXPECT_EQ(box.icon(), row.icon);
            if (QAbstractButton* button = box.button(row.pressed))
                button->click();
        });
        EXPECT_EQ(GetLuSystemServices()->MessageBox("Text", {}, row.flags), row.answer) << row.flags;
    }
}

} // namespace
