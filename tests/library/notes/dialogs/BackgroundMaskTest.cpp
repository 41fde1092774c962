/*
 * Drives the dialog for a note's background mask through its real controls and compares what it
 * hands back. A dialog made directly gets SetValues and then updateControlsValue before its
 * widgets are read or changed; run does the whole round and is operated by steps queued
 * beforehand. Message boxes are answered the same way: the press is queued before the action that
 * brings up the warning. The factor field shows text in the drawing's units, so expected texts
 * come from the document's formatter.
 */
#include "kernel/units/LuUnitsFormatter.h"
#include "notes/dialogs/LuDlgNoteBackgroundMask.h"
#include "support/kernel/DialogAnswers.h"
#include "support/kernel/DocumentTest.h"
#include "support/workbench/DialogParts.h"

#include "controls/colour/LuQtColorComboBox.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Keeps the queued answers and the messages seen so far. Messages add up over a test, so a loop
// has to compare counts or look at the last one.
class BackgroundMask : public DocumentTest {
protected:
    // Formats a number as the field does, so that the comparisons hold whatever units and
    // precision the test document has.
    QString inDrawingUnits(double value) const
    {
        CLuString text;
        database()->GetUnitsFormatter()->FormatDistance(text, -1, -1, -1, value);
        return text;
    }

    DialogAnswers dialogs;
};

// Goes through the button instead of calling accept, so that the check of the factor runs as it
// does for a user.
void clickOk(QWidget& dialog)
{
    part<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok)->click();
}

TEST_F(BackgroundMask, TakesFactorsFromOneToFiveAndRefusesOthersWithTheLimits)
{
    const QString refusal =
        QString("Please specify a value between %1 and %2.").arg(inDrawingUnits(1.0), inDrawingUnits(5.0));
    struct Row {
        const char* typed;
        bool accepted;
    };
    // Both limits belong to the range: 1.0 and 5 pass, 0.99 and 5.01 do not. Text that is no
    // number gets the same refusal.
    for (const Row& row : {Row{"1.0", true}, Row{"5", true}, Row{"2.5", true}, Row{"0.99", false}, Row{"5.01", false},
                           Row{"abc", false}}) {
        CLuDlgNoteBackgroundMask dialog;
        dialog.SetValues(true, false, 1.5, OdCmColor::fromIndex(3));
        dialog.updateControlsValue();
        auto* factor = part<QLineEdit>(dialog, "edit_borderOffsetFactor");
        factor->setText(row.typed);
        // Queued before the check, because the message box opens inside validBorderOffsetFactor
        // and waits for its answer there.
        if (!row.accepted)
            dialogs.press(QMessageBox::Ok);
        EXPECT_EQ(dialog.validBorderOffsetFactor(), row.accepted ? LuResult::kNormal : LuResult::kError) << row.typed;

        bool mask = false;
        bool background = true;
        double offset = 0;
        OdCmColor color;
        dialog.GetValues(mask, background, offset, color);
        if (row.accepted) {
            // An accepted text is replaced by the formatted value, so "5" may look different
            // afterwards while it stands for the same number.
            EXPECT_EQ(factor->text(), inDrawingUnits(offset));
        } else {
            // A refused text does not reach the stored offset, which keeps the 1.5 from SetValues.
            EXPECT_EQ(offset, 1.5);
            EXPECT_EQ(dialogs.messages().back(), refusal);
        }
    }
}

TEST_F(BackgroundMask, EnablesTheFactorAndColoursOnlyWithTheMask)
{
    CLuDlgNoteBackgroundMask dialog;
    dialog.SetValues(false, false, 1.5, OdCmColor::fromIndex(1));
    dialog.updateControlsValue();
    auto* mask = part<QCheckBox>(dialog, "chk_useBkg_mask");
    auto* background = part<QCheckBox>(dialog, "chk_useDrawing_bkg_color");
    auto* factor = part<QLineEdit>(dialog, "edit_borderOffsetFactor");
    auto* colors = part<QComboBox>(dialog, "cbColor");
    EXPECT_FALSE(background->isEnabled() || factor->isEnabled() || colors->isEnabled());

    mask->setChecked(true);
    EXPECT_TRUE(background->isEnabled() && factor->isEnabled() && colors->isEnabled());
    background->setChecked(true);
    EXPECT_FALSE(colors->isEnabled());
    // Turning the mask off and on again must not free the colour list while the drawing's
    // background colour is still chosen: its state depends on both boxes, not just on the one that
    // changed.
    mask->setChecked(false);
    mask->setChecked(true);
    EXPECT_FALSE(colors->isEnabled());
}

TEST_F(BackgroundMask, OpensWithTheChoicesOfTheNote)
{
    CLuDlgNoteBackgroundMask dialog;
    dialog.SetValues(true, true, 1.5, OdCmColor::fromIndex(3));
    dialog.updateControlsValue();
    EXPECT_TRUE(part<QCheckBox>(dialog, "chk_useBkg_mask")->isChecked());
    EXPECT_TRUE(part<QCheckBox>(dialog, "chk_useDrawing_bkg_color")->isChecked());
    // The list is disabled straight from the loaded values, without a click on either box.
    EXPECT_FALSE(part<QComboBox>(dialog, "cbColor")->isEnabled());
}

TEST_F(BackgroundMask, APressOnAnotherControlWithAWrongFactorDoesNothingButWarn)
{
    for (const char* control : {"chk_useBkg_mask", "chk_useDrawing_bkg_color", "cbColor"}) {
        CLuDlgNoteBackgroundMask dialog;
        dialog.SetValues(true, false, 1.5, OdCmColor::fromIndex(3));
        dialog.updateControlsValue();
        dialog.show();
        auto* factor = part<QLineEdit>(dialog, "edit_borderOffsetFactor");
        // The text for 1.5, to which the field has to return once the warning is answered.
        const QString before = factor->text();
        auto* pressed = part<QWidget>(dialog, control);
        // Null for "cbColor", which is no check box; the checked state is then left out of the
        // comparison.
        const auto* box = qobject_cast<QCheckBox*>(pressed);
        const bool checked = box && box->isChecked();
        factor->setText("9");
        const auto warned = dialogs.messages().size();
        dialogs.press(QMessageBox::Ok);
        // The press lands 4 pixels from the left edge, on the box itself. A check box reacts to
        // its box and label, so the middle of a wide one could miss both.
        QTest::mouseClick(pressed, Qt::LeftButton, {}, QPoint(4, pressed->height() / 2));
        // Exactly one more message: the press takes the focus from the field and also reaches the
        // control, and the two together must not warn twice.
        EXPECT_EQ(dialogs.messages().size(), warned + 1) << control;
        EXPECT_EQ(factor->text(), before) << control;
        if (box) {
            EXPECT_EQ(box->isChecked(), checked) << control;
        }
    }
}

TEST_F(BackgroundMask, GivesTheNewValuesBackOnOkAndNoneOnCancel)
{
    // A mask without a colour shows and returns red.
    dialogs.operate<CLuDlgNoteBackgroundMask>([](CLuDlgNoteBackgroundMask& shown) {
        EXPECT_EQ(part<CLuQtColorComboBox>(shown, "cbColor")->getColor(), OdCmColor::fromIndex(1));
        part<QCheckBox>(shown, "chk_useBkg_mask")->setChecked(true);
        part<QLineEdit>(shown, "edit_borderOffsetFactor")->setText("2");
        clickOk(shown);
    });
    bool mask = false;
    bool background = false;
    double offset = 1.5;
    OdCmColor color = OdCmColor::fromIndex(OdCmEntityColor::kIndexNone);
    ASSERT_TRUE(color.isNone());
    // run returns 1 for Ok and writes the new values through its reference arguments. The colour
    // that went in as none comes back as index 1.
    EXPECT_EQ(CLuDlgNoteBackgroundMask::run(nullptr, mask, background, offset, color), 1);
    EXPECT_TRUE(mask);
    EXPECT_EQ(offset, 2.0);
    EXPECT_EQ(color, OdCmColor::fromIndex(1));

    dialogs.operate<CLuDlgNoteBackgroundMask>([](CLuDlgNoteBackgroundMask& shown) {
        part<QCheckBox>(shown, "chk_useBkg_mask")->setChecked(false);
        part<QDialogButtonBox>(shown, "buttonBox")->button(QDialogButtonBox::Cancel)->click();
    });
    // On Cancel run returns 0 and leaves the arguments alone: mask stays true although its box was
    // cleared.
    EXPECT_EQ(CLuDlgNoteBackgroundMask::run(nullptr, mask, background, offset, color), 0);
    EXPECT_TRUE(mask);

    // A wrong factor keeps the dialog open: Ok does nothing until it is mended.
    dialogs.operate<CLuDlgNoteBackgroundMask>([this](CLuDlgNoteBackgroundMask& shown) {
        auto* factor = part<QLineEdit>(shown, "edit_borderOffsetFactor");
        factor->setText("9");
        dialogs.press(QMessageBox::Ok);
        clickOk(shown);
        EXPECT_TRUE(shown.isVisible());
        // The field falls back to 2.0, the factor from the first run, which offset still holds;
        // the "9" is gone once the warning is answered.
        EXPECT_EQ(factor->text(), inDrawingUnits(2.0));
        factor->setText("3");
        clickOk(shown);
    });
    EXPECT_EQ(CLuDlgNoteBackgroundMask::run(nullptr, mask, background, offset, color), 1);
    EXPECT_EQ(offset, 3.0);
}

TEST_F(BackgroundMask, ADoubleClickSelectsTheWholeFactor)
{
    CLuDlgNoteBackgroundMask dialog;
    dialog.SetValues(true, false, 1.25, OdCmColor::fromIndex(2));
    dialog.updateControlsValue();
    auto* factor = part<QLineEdit>(dialog, "edit_borderOffsetFactor");
    QTest::mouseDClick(factor, Qt::LeftButton);
    // A plain double click in a line edit selects a word, which may be just a part of a number
    // with a decimal point. Here the whole text is wanted, ready to be typed over.
    EXPECT_EQ(factor->selectedText(), factor->text());
    // Without this check, two empty texts would satisfy the comparison above.
    EXPECT_FALSE(factor->text().isEmpty());
}

} // namespace
