/*
 * Drives the colour picker dialog with simulated mouse and key events and checks what it paints
 * and which colour it gives back. The fixture owns one dialog at a time: open creates and shows
 * it, and the helpers that type, hover, grab pixels or list selected cells work on that dialog, so
 * open has to run first. One test builds a picker without the fixture, and the last one operates
 * the dialog that a typed command opens.
 */
#include "kernel/documents/LuDatabase.h"
#include "kernel/views/LuViewManager.h"
#include "support/sdk/ShownWindow.h"
#include "support/workbench/WorkbenchTest.h"
#include "widgets/buttons/LuQtDialogButtonBox.h"
#include "widgets/colour/LuQtColorPicker.h"
#include "widgets/colour/fields/LuQtColorPickerSelectColorField.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

namespace {

const QString kComplaint = "Not a valid color name or value.";

class ColorPicker : public WorkbenchTest {
protected:
    // Replaces the dialog of an earlier call, so a loop can start each turn with a fresh one. A
    // failed ASSERT_TRUE leaves only this function, not the calling test.
    void open(const OdCmColor& color, bool indexOnly = false)
    {
        picker = std::make_unique<CLuQtColorPicker>(nullptr, QColor(), indexOnly, false);
        picker->setColor(color);
        picker->show();
        ASSERT_TRUE(waitUntilActive(*picker));
    }

    /// On the first tab; the second has some of the same names.
    template <class Widget = QWidget>
    Widget* part(const char* name) const
    {
        return picker->findChild<QWidget*>("tab")->findChild<Widget*>(name);
    }

    QLineEdit* field() const { return part<QLineEdit>("lineEdit"); }
    int tab() const { return picker->findChild<QTabWidget*>()->currentIndex(); }
    QColor swatch(const char* name) const { return part(name)->grab().toImage().pixelColor(1, 1); }
    bool accepted() const { return picker->result() == QDialog::Accepted; }

    // Types over the whole content as a user would. The separate Delete matters for an empty text:
    // keyClicks then sends nothing, and the old content would stay.
    void enter(const QString& text)
    {
        field()->setFocus();
        field()->selectAll();
        QTest::keyClick(field(), Qt::Key_Delete);
        QTest::keyClicks(field(), text);
    }

    static void pushButton(QDialog& dialog, QDialogButtonBox::StandardButton button)
    {
        QTest::mouseClick(dialog.findChild<CLuQtDialogButtonBox*>()->button(button), Qt::LeftButton);
    }

    // Sends the event directly to the palette, so the real cursor plays no part and points outside
    // the widget, such as (-20, 5), can be delivered too.
    void hover(const char* palette, const QPoint& point)
    {
        QMouseEvent move(QEvent::MouseMove, point, Qt::NoButton, {}, {});
        QApplication::sendEvent(part(palette), &move);
    }

    // Looks through every palette of the dialog, so a cell left selected in one palette after a
    // choice in another shows up as an extra entry.
    std::vector<int> selectedCells() const
    {
        std::vector<int> indices;
        for (const auto* palette : picker->findChildren<CLuQtColorPickerSelectColorField*>()) {
            if (const auto index = palette->selectedIndex())
                indices.push_back(*index);
        }
        return indices;
    }

    std::unique_ptr<CLuQtColorPicker> picker;
};

using testing::ElementsAre;
using testing::IsEmpty;

TEST_F(ColorPicker, PalettesShowReportAndChooseTheCellUnderThePointer)
{
    // The cells of PCIPicker are 14 pixels wide and high, and the index rises by 10 per column:
    // (14, 14) is column 1, row 1, and gives 26. Points on the closing edge lines still count as
    // the last cell: 336 / 14 is 24, yet the index is 248, from column 23.
    const struct {
        const char* palette;
        QPoint point;
        int index;
    } cells[] = {{"PCIPicker", {0, 0}, 18},    {"PCIPicker", {0, 70}, 10},   {"PCIPicker", {0, 84}, 11},
                 {"PCIPicker", {0, 154}, 19},  {"PCIPicker", {336, 0}, 248}, {"PCIPicker", {335, 154}, 249},
                 {"PCIPicker", {14, 14}, 26},  {"PCIcPicker", {1, 5}, 1},    {"PCIcPicker", {171, 5}, 9},
                 {"PCIgPicker", {114, 5}, 255}};
    open(OdCmColor::kByLayer);
    // The middle of column 11, row 4: 11 * 14 + 7 = 161 and 4 * 14 + 7 = 63. Indices in that row
    // end in 0, which gives 10 + 11 * 10 = 120.
    EXPECT_EQ(part("PCIPicker")->grab().toImage().pixelColor(161, 63), QColor(OdCmColor::lookUpRGB(120)));
    for (const auto& [palette, point, index] : cells) {
        SCOPED_TRACE(index);
        hover(palette, point);
        EXPECT_EQ(part<QLabel>("label_indexNumber")->text().toInt(), index);
        // To QTest, the origin means the centre.
        QTest::mouseClick(part(palette), Qt::LeftButton, {}, point.isNull() ? QPoint(1, 1) : point);
        EXPECT_EQ(picker->getActualColor().toInt(), index);
        EXPECT_EQ(swatch("actColorField"), QColor(OdCmColor::lookUpRGB(index)));
        EXPECT_THAT(selectedCells(), ElementsAre(index));
    }

    // From index 10 the pointer moves into the gap between the upper and lower cells, after y 70
    // and before y 84. The readout keeps the last cell there instead of going blank.
    hover("PCIPicker", {0, 69});
    hover("PCIPicker", {30, 75});
    EXPECT_EQ(part<QLabel>("label_rgbNumber")->text(), "255,0,0");
    QTest::mouseClick(part("PCIPicker"), Qt::LeftButton, {}, {30, 75});
    QTest::mouseClick(part("PCIPicker"), Qt::RightButton, {}, {30, 5});
    EXPECT_EQ(picker->getActualColor(), "255");
    // y 155 is one pixel below the edge line that still counted above. Hovering over a cell first
    // puts a number in the label, so an empty text shows that it was cleared.
    for (const QPoint outside : {QPoint(5, 155), QPoint(-20, 5)}) {
        hover("PCIPicker", {5, 5});
        hover("PCIPicker", outside);
        EXPECT_EQ(part<QLabel>("label_indexNumber")->text(), "");
    }
}

TEST_F(ColorPicker, ShowsTheGivenColourAndGivesItBackUntouched)
{
    const struct {
        OdCmColor color;
        const char* text;
        const char* result;
        std::vector<int> cells;
    } cases[] = {{OdCmColor::fromIndex(1), "Red", "1", {1}},
                 {OdCmColor::fromIndex(250), "250", "250", {250}},
                 {OdCmColor::kByBlock, "ByBlock", "ByBlock", {}},
                 {OdCmColor::kNone, "None", "None", {}},
                 {OdCmColor::kForeground, "Foreground", "Foreground", {7}},
                 {{10, 20, 30}, "10,20,30", "10,20,30", {}},
                 {{1, 2, 3}, "1,2,3", "1,2,3", {}}};
    open(OdCmColor::fromIndex(42));
    for (const auto& [color, text, result, cells] : cases) {
        SCOPED_TRACE(text);
        // OK hid the dialog on the previous turn. The same object is shown again and must take the
        // next colour with nothing left of the last one.
        picker->show();
        picker->setColor(color);
        EXPECT_EQ(field()->text(), text);
        EXPECT_EQ(selectedCells(), cells);
        EXPECT_EQ(tab(), color.isByColor() ? 1 : 0);
        pushButton(*picker, QDialogButtonBox::Ok);
        EXPECT_FALSE(picker->isVisible());
        EXPECT_EQ(picker->getActualColor(), result);
    }
}

TEST_F(ColorPicker, OkTakesNamesNumbersAndTriples)
{
    // Return leaves the field first, and a typed triple is only taken there from the custom tab.
    const struct {
        // Colour names come back as their index, ByLayer keeps the spelling typed, and 256 stays a
        // number. 0 and 256 are the ends of the accepted range; the next test refuses -1 and 257.
        const char* typed;
        const char* result;
        bool byReturnToo;
    } cases[] = {{"RED", "1", true},   {"white", "7", true}, {"byLAYER", "byLAYER", true},
                 {"256", "256", true}, {"0", "0", true},     {"0,0,255", "0,0,255", false}};
    for (const bool byReturn : {false, true}) {
        for (const auto& [typed, result, byReturnToo] : cases) {
            if (byReturn && !byReturnToo)
                continue;
            SCOPED_TRACE(byReturn ? "Return" : "OK");
            open(OdCmColor::fromIndex(8));
            enter(typed);
            if (byReturn)
                QTest::keyClick(field(), Qt::Key_Return);
            else
                pushButton(*picker, QDialogButtonBox::Ok);
            EXPECT_TRUE(accepted()) << typed;
            EXPECT_EQ(picker->getActualColor(), result);
        }
    }
    EXPECT_THAT(dialogs.messages(), IsEmpty());
}

TEST_F(ColorPicker, OkRefusesAnythingElseAndStaysOpen)
{
    // Besides numbers out of range there are lists with too few, too many, empty, oversized or
    // non-numeric parts. None is refused as typed text, although the field shows that word for a
    // colour set by setColor.
    const QStringList texts = {"257", "-1", "abc", "1,2", "", ",,", "0012", "0,0,256", "0,0,x", "1,2,3,4", "None"};
    open(OdCmColor::fromIndex(8));
    for (const QString& text : texts) {
        enter(text);
        pushButton(*picker, QDialogButtonBox::Ok);
        EXPECT_TRUE(picker->isVisible()) << text.toStdString();
        // OK leaves the refused text in place for correcting, whereas leaving the field with Tab
        // brings back the earlier text.
        EXPECT_EQ(field()->text(), text);
    }
    EXPECT_EQ(dialogs.messages().size(), texts.size());
    EXPECT_EQ(dialogs.messages().count(kComplaint), texts.size());
}

TEST_F(ColorPicker, LeavingTheFieldPreviewsAnIndexAndTakesBackABadEntry)
{
    open(OdCmColor::fromIndex(1));
    enter("255");
    QTest::keyClick(field(), Qt::Key_Tab);
    EXPECT_THAT(selectedCells(), ElementsAre(255));
    EXPECT_EQ(swatch("actColorField"), QColor(OdCmColor::lookUpRGB(255)));
    EXPECT_EQ(swatch("priorColorField"), QColor(Qt::red));

    // With the custom tab present, a triple is refused on leaving the field. The text returns to
    // Red, the colour the dialog was given, not to the previewed 255, and is selected so that
    // typing replaces it.
    enter("10,20,30");
    QTest::keyClick(field(), Qt::Key_Tab);
    EXPECT_EQ(field()->selectedText(), "Red");
    enter("abc");
    QTest::keyClick(field(), Qt::Key_Return);
    EXPECT_TRUE(picker->isVisible());
    EXPECT_THAT(dialogs.messages(), ElementsAre(kComplaint, kComplaint));

    enter("30");
    QTest::keyClick(field(), Qt::Key_Return);
    EXPECT_TRUE(accepted());
    EXPECT_EQ(picker->getActualColor(), "30");
}

TEST_F(ColorPicker, ARefusedEntryBringsBackThePreviewAlongWithTheText)
{
    open(OdCmColor::fromIndex(1));
    // 140 gets as far as the preview, so the refusal of abc has to undo that as well: result,
    // swatch and cell all go back to index 1.
    for (const char* typed : {"140", "abc"}) {
        enter(typed);
        QTest::keyClick(field(), Qt::Key_Tab);
    }
    EXPECT_EQ(picker->getActualColor(), "1");
    EXPECT_EQ(swatch("actColorField"), QColor(Qt::red));
    EXPECT_THAT(selectedCells(), ElementsAre(1));
}

TEST_F(ColorPicker, AnEntryRefusedOnTheWayToTheCustomTabDoesNotBecomeATrueColour)
{
    open(OdCmColor::kByLayer);
    enter("abc");
    QTest::keyClick(field(), Qt::Key_Tab, Qt::ControlModifier);
    // The return to the first tab need not be finished when keyClick comes back, so the test waits
    // for it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return tab() == 0; }));
    EXPECT_THAT(dialogs.messages(), ElementsAre(kComplaint));
    EXPECT_EQ(picker->getActualColor(), "ByLayer");
    EXPECT_EQ(picker->focusWidget(), field());

    QTest::keyClick(field(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(picker->getActualColor(), "255,255,255");
}

TEST_F(ColorPicker, CancelDoesNotComplainAboutAHalfTypedText)
{
    open(OdCmColor::fromIndex(1));
    enter("gre");
    pushButton(*picker, QDialogButtonBox::Cancel);
    EXPECT_FALSE(picker->isVisible());
    // Destroying the dialog before the check also catches a message raised while it is torn down.
    picker.reset();
    EXPECT_THAT(dialogs.messages(), IsEmpty());
}

TEST_F(ColorPicker, TheCustomTabStartsFromTheChosenColourAndGivesATriple)
{
    open(OdCmColor::fromIndex(1));
    QTest::keyClick(field(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(picker->getActualColor(), "255,0,0");
    QTest::keyClick(picker.get(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(tab(), 0);
    QTest::keyClick(picker.get(), Qt::Key_Backtab, Qt::ControlModifier);
    ASSERT_EQ(tab(), 1);
    // Shift+Tab can arrive as Key_Backtab or as Key_Tab with the Shift modifier; this event covers
    // the second form. With two tabs, going back from the first wraps round to the second.
    QKeyEvent previous(QEvent::KeyPress, Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
    QApplication::sendEvent(picker.get(), &previous);
    EXPECT_EQ(tab(), 0);
    QApplication::sendEvent(picker.get(), &previous);
    ASSERT_EQ(tab(), 1);

    // Red starts with full saturation and brightness, so only the hue changes: at 200 degrees red
    // is 0, blue is 255 and green is 255 * (240 - 200) / 60 = 170.
    auto* hue = picker->findChild<QSpinBox*>("spinBox_hue");
    hue->selectAll();
    QTest::keyClicks(hue, "200");
    pushButton(*picker, QDialogButtonBox::Ok);
    EXPECT_TRUE(accepted());
    EXPECT_EQ(picker->getActualColor(), "0,170,255");
}

TEST_F(ColorPicker, MatchingPreviewsStandOutFromTheDrawingArea)
{
    open(OdCmColor::fromIndex(1));
    // With all three components at 227 the preview is black; a single one at 226 is enough for
    // white. Only the first entry names std::pair, as the type of the list is deduced from it.
    for (const auto& [background, preview] : {std::pair{QColor(227, 227, 227), Qt::black},
                                              {QColor(226, 255, 255), Qt::white},
                                              {QColor(255, 226, 255), Qt::white},
                                              {QColor(255, 255, 226), Qt::white}}) {
        document->GetViewManager()->SetBackgroundColor(background);
        QTest::mouseClick(part("pushButton_byLayer"), Qt::LeftButton);
        EXPECT_EQ(swatch("actColorField"), QColor(preview));
    }
    EXPECT_EQ(picker->getActualColor(), "ByLayer");
    EXPECT_THAT(selectedCells(), IsEmpty());
}

TEST_F(ColorPicker, TakesATypedTripleWithoutTheCustomTab)
{
    // Passing true for indexOnly leaves a single tab, and the field then takes a triple itself,
    // which it refuses on Tab when the custom tab exists.
    open(OdCmColor(1, 2, 3), true);
    EXPECT_EQ(picker->findChild<QTabWidget*>()->count(), 1);
    enter("10,20,30");
    QTest::keyClick(field(), Qt::Key_Tab);
    EXPECT_EQ(swatch("actColorField"), QColor(10, 20, 30));
    QTest::keyClick(field(), Qt::Key_Return);
    EXPECT_TRUE(accepted());
    EXPECT_EQ(picker->getActualColor(), "10,20,30");
}

TEST(ColorPickerAlone, NeedsNoDocument)
{
    CLuQtColorPicker picker(nullptr, Qt::red, true, true);
    picker.setColor(OdCmColor::kByBlock);
    EXPECT_EQ(picker.findChild<QWidget*>("actColorField")->grab().toImage().pixelColor(1, 1), QColor(Qt::white));
    EXPECT_FALSE(picker.findChild<QWidget*>("pushButton_byLayer")->isEnabled());
}

TEST_F(ColorPicker, ColordlgSetsTheColourOfNewEntitiesUnlessCancelled)
{
    // Cancel comes first, so that the check at the top of the second turn shows it changed
    // nothing.
    for (const auto button : {QDialogButtonBox::Cancel, QDialogButtonBox::Ok}) {
        EXPECT_TRUE(database()->get(OdVar::CECOLOR).isByLayer());
        // The operation has to be handed over before type, which runs the command that opens the
        // dialog.
        dialogs.operate<CLuQtColorPicker>([&](CLuQtColorPicker& dialog) {
            QTest::mouseClick(dialog.findChild<QWidget*>("PCIcPicker"), Qt::LeftButton, {}, {45, 9});
            pushButton(dialog, button);
        });
        type("COLORDLG");
    }
    EXPECT_EQ(database()->get(OdVar::CECOLOR), OdCmColor::fromIndex(3));
    type("U");
    EXPECT_TRUE(database()->get(OdVar::CECOLOR).isByLayer());
}

} // namespace
