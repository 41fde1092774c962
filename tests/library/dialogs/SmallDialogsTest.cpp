/*
 * Checks the dialogs for picture notes, new layer states, new macros and the annotation scale by
 * reading and working their named child widgets. Where a test runs a dialog with exec(), it queues
 * the callback that presses OK beforehand, because exec() does not return until the dialog closes.
 * The other checks use a dialog that was only constructed, since its widgets are filled by then.
 * Layer states and the current scale come from the fixture's drawing, so they have to be set up
 * before the dialog is built.
 */
#include "annotation/LuObjectAnnotationContext.h"
#include "dialogs/LuDlgAnnotationScaleBox.h"
#include "dialogs/LuDlgNewLayerState.h"
#include "dialogs/LuDlgNewMacro.h"
#include "dialogs/LuDlgPictureNote.h"
#include "sdk/database/tables/OdDbLayerState.h"
#include "sdk/database/variables/OdVar.h"
#include "support/workbench/DialogParts.h"
#include "support/workbench/WorkbenchTest.h"
#include "widgets/buttons/LuQtDialogButtonBox.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

using SmallDialogs = WorkbenchTest;

TEST_F(SmallDialogs, APictureNoteFitsTheScreenAndShortensItsCaption)
{
    QTemporaryDir folder;
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    // The picture may take the screen less 100 in width and less 150 in height, and keeps its
    // proportions. On a screen 1000 wide, an image of 2000 x 100 is shown 900 wide and qRound(900
    // / 2000.0 * 100) = 45 high. The first case is small enough to stay as it is.
    const struct {
        QSize image;
        QSize shown;
    } cases[] = {
        {{120, 80}, {120, 80}},
        {{screen.width() * 2, 100},
         {screen.width() - 100, qRound((screen.width() - 100) / (screen.width() * 2.0) * 100)}},
        {{100, screen.height() * 2},
         {qRound((screen.height() - 150) / (screen.height() * 2.0) * 100), screen.height() - 150}},
    };
    const QString caption = "A long caption that does not fit into half of the picture's width";
    for (const auto& [size, shown] : cases) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        const QString path = folder.filePath("picture.png");
        ASSERT_TRUE(image.save(path));

        CLuDlgPictureNote dialog(path, "Gate", caption);
        EXPECT_EQ(dialog.windowTitle(), "Gate");
        const QPixmap picture = part<QLabel>(dialog, "laImage")->pixmap(Qt::ReturnByValue);
        // One pixel of tolerance allows for rounding when the other side is scaled.
        EXPECT_NEAR(picture.width(), shown.width(), 1);
        EXPECT_NEAR(picture.height(), shown.height(), 1);
        // The window never grows past the room that the screen leaves.
        EXPECT_LE(dialog.maximumWidth(), screen.width() - 100);
        EXPECT_LE(dialog.maximumHeight(), screen.height() - 150);
        EXPECT_LE(part<QLabel>(dialog, "laImage")->maximumHeight(), screen.height() - 150);
        QLabel* label = part<QLabel>(dialog, "laImageDesc");
        EXPECT_EQ(label->toolTip(), caption);
        // U+2026 is the ellipsis of a shortened text. The whole caption is accepted too, because
        // the image twice as wide as the screen leaves room for it.
        EXPECT_TRUE(label->text().endsWith(QChar(0x2026)) || label->text() == caption);
        // The limit is half the width of the image file, not of the scaled picture: 60 pixels for
        // the 120 wide image, plus one for rounding.
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), std::max(size.width() / 2, 1) + 1);
    }

    // A file that does not exist still gives a dialog, only with a null pixmap.
    CLuDlgPictureNote unreadable(folder.filePath("none.png"), "Lost", "");
    EXPECT_TRUE(part<QLabel>(unreadable, "laImage")->pixmap(Qt::ReturnByValue).isNull());
}

TEST_F(SmallDialogs, ANewLayerStateNeedsANameAndOffersOnlyTheVisibleStates)
{
    OdDbDatabase* db = database();
    // Of these five states the box may offer Plan and Detail. The others are left out for the
    // hidden flag, for the ORVEL_LAYERP_ name and for the bar that marks names from an external
    // reference.
    ASSERT_EQ(OdDbLayerState::save(db, "Plan", OdDbLayerState::kOn, "For the plan"), eOk);
    OdDbLayerState::save(db, "Secret", OdDbLayerState::kOn | OdDbLayerState::kHidden);
    OdDbLayerState::save(db, "ORVEL_LAYERP_1", OdDbLayerState::kFrozen);
    OdDbLayerState::save(db, "Site|Walls", OdDbLayerState::kOn);
    OdDbLayerState::save(db, "Detail", OdDbLayerState::kLocked);

    CLuDlgNewLayerState dialog(database());
    EXPECT_EQ(dialog.GetHelpId(), 3083);
    auto* names = part<QComboBox>(dialog, "cbLayerStates");
    // Alphabetical order, although Plan was saved before Detail.
    EXPECT_EQ(itemsOf(*names), QStringList({"Detail", "Plan"}));
    // This state was saved with kFrozen alone, yet kHidden is expected in its mask by now.
    EXPECT_EQ(OdDbLayerState::mask(db, "ORVEL_LAYERP_1"), OdDbLayerState::kFrozen | OdDbLayerState::kHidden);
    QPushButton* ok = part<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok);
    EXPECT_EQ(names->currentText(), "");
    EXPECT_FALSE(ok->isEnabled());

    // Two blanks are enough to enable OK: the text counts as it is typed, without trimming.
    QTest::keyClicks(names->lineEdit(), "  ");
    EXPECT_TRUE(ok->isEnabled());
    names->lineEdit()->clear();
    EXPECT_FALSE(ok->isEnabled());

    names->setCurrentIndex(1);
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_EQ(dialog.getLayerStateName(), "Plan");
    // Choosing Plan takes over its name but not its stored description "For the plan"; the
    // description is what the user types.
    EXPECT_EQ(dialog.getLayerStateDescription(), "");
    part<QTextEdit>(dialog, "leDescription")->setPlainText("Walls only");
    EXPECT_EQ(dialog.getLayerStateDescription(), "Walls only");

    // Help is judged by one more message than before, so earlier messages do not matter.
    const qsizetype shown = dialogs.messages().size();
    part<CLuQtDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Help)->click();
    EXPECT_EQ(dialogs.messages().size(), shown + 1) << "Help answers";
}

TEST_F(SmallDialogs, ANewLayerStateNeedsANameAlsoInADrawingWithoutLayerStates)
{
    CLuDlgNewLayerState dialog(database());
    EXPECT_EQ(part<QComboBox>(dialog, "cbLayerStates")->count(), 0);
    EXPECT_FALSE(part<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok)->isEnabled());
}

TEST_F(SmallDialogs, ANewMacroTakesAnyName)
{
    // The unset name is accepted like any other: OK stays usable and getName gives back what
    // setName received.
    for (const QString& proposed : {QString(), QString("Stairs")}) {
        CLuDlgNewMacro dialog;
        dialog.setName(proposed);
        EXPECT_EQ(part<QLineEdit>(dialog, "m_name")->text(), proposed);
        dialogs.operate<CLuDlgNewMacro>([](CLuDlgNewMacro& shown) {
            part<QDialogButtonBox>(shown, "buttonBox")->button(QDialogButtonBox::Ok)->click();
        });
        EXPECT_EQ(dialog.exec(), QDialog::Accepted);
        EXPECT_EQ(dialog.getName(), proposed);
    }
}

TEST_F(SmallDialogs, TheAnnotationScaleBoxMakesTheChosenScaleCurrent)
{
    CLuDlgAnnotationScaleBox dialog;
    auto* scales = part<QComboBox>(dialog, "comboBox");
    ASSERT_GT(scales->count(), 1);
    EXPECT_EQ(scales->currentText(), QString(database()->cannoscale()->getName()));
    {
        // It opens on the drawing's scale wherever that is listed.
        const QString last = scales->itemText(scales->count() - 1);
        database()->set(OdVar::CANNOSCALE, last);
        CLuDlgAnnotationScaleBox again;
        EXPECT_EQ(part<QComboBox>(again, "comboBox")->currentText(), last);
        // Puts the drawing back on the scale that the first dialog shows, so that the choice below
        // is a real change.
        database()->set(OdVar::CANNOSCALE, scales->currentText());
    }

    // Picks an entry that is not the current one: index 1 if the current is 0, otherwise 0. The
    // count above 1 asserted earlier makes both indexes valid.
    const QString other = scales->itemText(scales->currentIndex() == 0 ? 1 : 0);
    dialogs.operate<CLuDlgAnnotationScaleBox>([&](CLuDlgAnnotationScaleBox& shown) {
        part<QComboBox>(shown, "comboBox")->setCurrentText(other);
        part<QDialogButtonBox>(shown, "buttonBox")->button(QDialogButtonBox::Ok)->click();
    });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(QString(database()->cannoscale()->getName()), other);
}

TEST_F(SmallDialogs, TheAnnotationScaleBoxLeavesTheScaleWhenNoneIsChosen)
{
    const OdString before = database()->cannoscale()->getName();
    CLuDlgAnnotationScaleBox dialog;
    // Index -1 leaves the box without a choice. Accepting then still closes as Accepted but must
    // not write CANNOSCALE.
    part<QComboBox>(dialog, "comboBox")->setCurrentIndex(-1);
    dialog.accept();
    EXPECT_EQ(database()->cannoscale()->getName(), before);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

} // namespace
