/*
 * Checks the message box of the note dialogs: its title, the object names of its buttons and the
 * result of exec(). Names and Space answers depend on the whole set of buttons, so the same Cancel
 * can stand for no or for cancel. As exec() blocks, the tests arrange the answer through
 * DialogAnswers before they call it.
 */
#include "kernel/services/LuResources.h"
#include "kernel/ui/LuMessageBox.h"
#include "notes/dialogs/LuDlgNoteMessageBox.h"
#include "support/kernel/DialogAnswers.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Box = QMessageBox;

// Gives null if the box has no button of that name.
QAbstractButton* named(CLuDlgNoteMessageBox& box, const char* name)
{
    return box.findChild<QAbstractButton*>(name);
}

TEST(NoteMessageBox, IsTitledWithTheProductWhateverTheCallerAsks)
{
    // The title and the tags are there to be disregarded: the product name replaces the one, and
    // plain text shows the other as typed.
    CLuDlgNoteMessageBox box(Box::Warning, "Background Mask", "Please <b>check</b>", Box::Ok, Box::Ok);
    EXPECT_EQ(box.windowTitle(), QString(GetLuResources()->GetProductName()));
    EXPECT_EQ(box.textFormat(), Qt::PlainText);
    EXPECT_FALSE(box.testAttribute(Qt::WA_QuitOnClose));
}

TEST(NoteMessageBox, NamesItsButtonsByTheirSet)
{
    struct Row {
        Box::StandardButtons buttons;
        Box::StandardButton defaultButton;
        std::vector<std::pair<Box::StandardButton, const char*>> names;
    };
    // Cancel is ignorebtn next to Yes and No, but nobtn when its only partner is Ok.
    const Row rows[] = {
        {Box::Yes | Box::No | Box::Cancel,
         Box::Yes,
         {{Box::Yes, "yesbtn"}, {Box::No, "nobtn"}, {Box::Cancel, "ignorebtn"}}},
        {Box::Ok | Box::Cancel, Box::Cancel, {{Box::Ok, "yesbtn"}, {Box::Cancel, "nobtn"}}},
        {Box::Ok, Box::Ok, {{Box::Ok, "yesbtn"}}},
        {Box::Yes | Box::No, Box::No, {{Box::No, "nobtn"}}},
    };
    for (const Row& row : rows) {
        CLuDlgNoteMessageBox box(Box::Question, "", "?", row.buttons, row.defaultButton);
        for (const auto& [which, name] : row.names)
            EXPECT_EQ(box.button(which)->objectName(), name);
        EXPECT_EQ(box.defaultButton(), box.button(row.defaultButton));
    }

    CLuDlgNoteMessageBox pictured(Box::Warning, "", "?", Box::Ok | Box::Cancel, Box::Ok);
    EXPECT_FALSE(pictured.button(Box::Ok)->icon().isNull());
    EXPECT_FALSE(pictured.button(Box::Cancel)->icon().isNull());

    // With no buttons there is nothing to name, and the default button is null.
    CLuDlgNoteMessageBox bare(Box::NoIcon, "", "?", Box::NoButton, Box::NoButton);
    EXPECT_FALSE(named(bare, "yesbtn") || named(bare, "nobtn") || named(bare, "ignorebtn"));
    EXPECT_EQ(bare.defaultButton(), nullptr);
}

TEST(NoteMessageBox, SpaceOnANamedButtonEndsItWithItsAnswer)
{
    struct Row {
        Box::StandardButtons buttons;
        Box::StandardButton pressed;
        int result;
    };
    // The result of Space follows the button's part in the set: Cancel gives kNo beside Ok, but
    // kCancel beside Yes and No.
    const Row rows[] = {
        {Box::Ok | Box::Cancel, Box::Cancel, LuMessageAnswer::kNo},
        {Box::Ok | Box::Cancel, Box::Ok, LuMessageAnswer::kYes},
        {Box::Yes | Box::No | Box::Cancel, Box::Cancel, LuMessageAnswer::kCancel},
        {Box::Yes | Box::No | Box::Cancel, Box::No, LuMessageAnswer::kNo},
    };
    for (const Row& row : rows) {
        DialogAnswers answers;
        // Space goes to the button of the row, which in the second and fourth rows isn't the
        // default, Cancel.
        answers.operate<CLuDlgNoteMessageBox>(
            [&row](CLuDlgNoteMessageBox& shown) { QTest::keyClick(shown.button(row.pressed), Qt::Key_Space); });
        CLuDlgNoteMessageBox box(Box::Information, "", "?", row.buttons, Box::Cancel);
        EXPECT_EQ(box.exec(), row.result);
    }
    // Only Ok, clicked or by Space, confirms: Space on Cancel is 7, not Ok.
    EXPECT_TRUE(CLuDlgNoteMessageBox::isOk(Box::Ok));
    // Ok can arrive as either of two values, the standard button or kYes, and isOk has to accept
    // both.
    EXPECT_TRUE(CLuDlgNoteMessageBox::isOk(LuMessageAnswer::kYes));
    EXPECT_FALSE(CLuDlgNoteMessageBox::isOk(LuMessageAnswer::kNo));
    EXPECT_FALSE(CLuDlgNoteMessageBox::isOk(Box::Cancel));
}

TEST(NoteMessageBox, AClickGivesTheButtonAndEscapeGivesNoOk)
{
    {
        DialogAnswers answers;
        answers.press(Box::Cancel);
        CLuDlgNoteMessageBox box(Box::Question, "", "?", Box::Yes | Box::No | Box::Cancel, Box::Yes);
        // Here the result is the standard button itself, not a LuMessageAnswer as with Space.
        EXPECT_EQ(box.exec(), Box::Cancel);
    }
    DialogAnswers answers;
    // Escape is sent to Ok, which is also the default button, and must still not count as a
    // confirmation.
    answers.operate<CLuDlgNoteMessageBox>(
        [](CLuDlgNoteMessageBox& shown) { QTest::keyClick(shown.button(Box::Ok), Qt::Key_Escape); });
    CLuDlgNoteMessageBox box(Box::Question, "", "?", Box::Ok | Box::Cancel, Box::Ok);
    EXPECT_FALSE(CLuDlgNoteMessageBox::isOk(box.exec()));
}

} // namespace
