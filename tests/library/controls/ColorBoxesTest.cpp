/*
 * Tests the boxes that show and set colours, in the tool bar, in a dialog, in the palette and as a
 * preview, along with the picker they open. A typical test makes lines in a drawing, selects them,
 * paints the box, because a stale box rebuilds its rows on painting, and then reads a row or
 * chooses one and looks at the lines. The custom colours are one list shared between boxes, so the
 * fixture clears it before and after each test. What the user does in the picker has to be
 * registered before the last row is chosen, since that choice opens it.
 */
#include "controls/colour/LuQtColorComboBox.h"
#include "controls/colour/LuQtStandardColorComboBox.h"
#include "controls/layers/LuQtLayerComboBox.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/services/LuPreferences.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/ui/LuModalResponder.h"
#include "library/controls/ControlTest.h"
#include "properties/boxes/LuQtPropertyColorComboBox.h"
#include "sdk/database/OdDbEntity.h"
#include "sdk/database/tables/OdDbLayerTableRecord.h"
#include "sdk/database/tables/OdDbViewportTableRecord.h"
#include "sdk/database/undo/OdDbUndoHistory.h"
#include "widgets/colour/LuQtColorPicker.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QWheelEvent>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

OdCmColor index(int value)
{
    return OdCmColor::fromIndex(value);
}

// The casts select the constructor that takes three components. Values are expected in 0 to 255,
// as the conversion to eight bits wraps larger ones.
OdCmColor rgb(int red, int green, int blue)
{
    return OdCmColor(std::uint8_t(red), std::uint8_t(green), std::uint8_t(blue));
}

/// Opens the custom colours of the shared list to the test.
class SharedColors : public CLuQtStandardColorComboBox {
public:
    using CLuQtStandardColorComboBox::CLuQtStandardColorComboBox;
    using CLuQtStandardColorComboBox::currentTextRoom;

    // Reads the list in its own order, in which the newest colour stands last.
    std::vector<OdCmColor> custom()
    {
        std::vector<OdCmColor> colors;
        for (int i = 0; i < getCustomCount(); ++i)
            colors.push_back(getColor(i));
        return colors;
    }
    // Hands the index on unchecked, so that a test can try positions outside the list, such as -1.
    OdCmColor at(int i) { return getColor(i); }
    void erase(int i) { eraseColor(i); }
};

class ColorBoxes : public ControlTest {
protected:
    // The tool bar box is initialised before this body runs, although its declaration stands
    // further down.
    ColorBoxes() { toolbar->clearCustomColors(); }
    ~ColorBoxes() override { toolbar->clearCustomColors(); }

    OdDbObjectId lineOf(const OdCmColor& color)
    {
        // The end point moves up by one with each call, (1, 1), then (1, 2), so the lines of a
        // test do not coincide.
        const OdDbObjectId line = drawing.addLine({0, 0}, {1, double(++m_lines)});
        line.openAs<OdDbEntity>(OdDb::kForWrite)->setColor(color);
        return line;
    }

    OdCmColor colorOf(OdDbObjectId id) const { return id.openAs<OdDbEntity>()->color(); }

    void choose(QComboBox& box, const QString& row)
    {
        const int at = box.findText(row);
        // A missing row ends this helper with a fatal failure, but the calling test runs on; its
        // later checks may then fail as a consequence.
        ASSERT_GE(at, 0) << row.toStdString();
        chooseRow(box, at);
    }

    /// The picker opens, and the user types a colour into it and presses OK.
    void pickInPicker(const QString& typed)
    {
        // Registers the action and returns; the picker opens later, when the last row is chosen.
        // The text is therefore captured by value.
        dialogs.operate<CLuQtColorPicker>([typed](CLuQtColorPicker& picker) { typeInto(picker, typed); });
    }
    static void typeInto(CLuQtColorPicker& picker, const QString& typed)
    {
        picker.findChild<QTabWidget*>()->setCurrentIndex(0);
        // The field is found by object names, so renaming either widget in the picker leaves a
        // null pointer here.
        auto* field = picker.findChild<QWidget*>("tab")->findChild<QLineEdit*>("lineEdit");
        field->setText(typed);
        picker.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    }

    SharedColors* toolbar = add(new SharedColors(&form, nullptr, true));

private:
    int m_lines = 0;
};

// In this order a name's position plus one is its colour index: "Blue" stands at position 4 and is
// index 5. Many expectations below rest on that.
const QStringList kNamed = {"Red", "Yellow", "Green", "Cyan", "Blue", "Magenta", "White"};

TEST_F(ColorBoxes, ListFixedColoursThenCustomOnesThenThePicker)
{
    struct Case {
        std::array<bool, 6> types; // none, foreground, ByBlock/ByLayer, index only, black, white
        QStringList first;
    };
    // The rows have a fixed order that differs from that of the arguments: ByBlock, ByLayer,
    // Foreground, None, Black. The index-only flag stays off in these three cases.
    const Case cases[] = {
        {{false, false, true, false, false, true}, {"ByBlock", "ByLayer"}},
        {{true, true, true, false, true, true}, {"ByBlock", "ByLayer", "Foreground", "None", "Black"}},
        {{false, false, false, false, false, true}, {}},
    };
    // One custom colour is listed beforehand, to show that custom rows come after the named ones
    // and before the picker's row.
    toolbar->addColorToCustomList(index(30));
    for (const Case& test : cases) {
        const auto& t = test.types;
        toolbar->setAdditionalTypes(t[0], t[1], t[2], t[3], t[4], t[5]);
        const QStringList expected = test.first + kNamed + QStringList({"Color 30", "Specify Color..."});
        EXPECT_EQ(rows(painted(*toolbar)), expected);
        EXPECT_EQ(toolbar->maxVisibleItems(), toolbar->count()) << "every row is seen without scrolling";
    }
}

// The user's option puts the named colours in the order of their names.
TEST_F(ColorBoxes, ListTheNamedColoursByNameWhereTheOptionSaysSo)
{
    CLuPreferences& preferences = *GetLuSystemServices()->GetPreferences();
    // The option is set just while the box is being built. It is withdrawn before the rows are
    // read, and they are still sorted, so the box takes the option up at construction.
    preferences.Write("Options", "SortColorNames", OdResBuf::newRb(OdResBuf::kRtInt32, 1));
    auto* sorted = add(new SharedColors(&form, nullptr, true));
    preferences.Write("Options", "SortColorNames", nullptr);
    sorted->setAdditionalTypes(false, false, false, false, false, true);
    EXPECT_EQ(rows(painted(*sorted)).mid(0, kNamed.size()),
              QStringList({"Blue", "Cyan", "Green", "Magenta", "Red", "White", "Yellow"}));
}

// Only a colour of the foreground is shown on its row: a colour that no other row has is shown as itself.
TEST_F(ColorBoxes, ShowTheForegroundRowForTheForegroundColourOnly)
{
    toolbar->setAdditionalTypes(false, true, true, false, false, true);
    // A default-constructed OdCmColor is ByLayer; the other tests use it in that sense too.
    const std::pair<OdCmColor, QString> shown[] = {
        {OdCmColor(OdCmEntityColor::kForeground), "Foreground"},
        {OdCmColor(), "ByLayer"},
        {OdCmColor(OdCmEntityColor::kByBlock), "ByBlock"},
        {index(30), "Color 30"},
    };
    for (const auto& [color, text] : shown) {
        select({lineOf(color)});
        EXPECT_EQ(painted(*toolbar).currentText(), text);
    }
}

TEST_F(ColorBoxes, DifferentColoursVaryAndAChoiceSetsAllInOneAnnouncedStep)
{
    const OdDbObjectIdArray lines = {lineOf(index(1)), lineOf(OdCmColor())};
    const auto before = drawing.snapshot();
    select(lines);
    EXPECT_EQ(painted(*toolbar).currentText(), "*VARIES*");
    // The row for differing colours stands just before the picker's row, which stays last.
    EXPECT_EQ(rows(*toolbar).mid(toolbar->count() - 2), QStringList({"*VARIES*", "Specify Color..."}));

    choose(*toolbar, "Blue");
    EXPECT_EQ(colorOf(lines[0]), index(5));
    EXPECT_EQ(colorOf(lines[1]), index(5));
    // Two lines were changed under one pair of announcements, and the single undo below takes both
    // back to the snapshot made before the choice.
    EXPECT_THAT(operations.heard, ElementsAre("+COLOR_VALUE", "-COLOR_VALUE"));
    EXPECT_EQ(painted(*toolbar).currentText(), "Blue");

    database()->undo();
    EXPECT_EQ(drawing.snapshot(), before);
}

// The palette hands a box any ids it lists; one that is no entity is passed over, also when it comes first.
TEST_F(ColorBoxes, AnIdThatIsNoEntityIsPassedOverWhereverItStands)
{
    const OdDbObjectId layer = drawing.addLayer("Walls");
    OdDbObjectIdArray ids = {layer, lineOf(index(1)), lineOf(index(1))};
    // The box now works on these ids; nothing is selected in this test.
    toolbar->SetIdsOverride(ids);
    EXPECT_EQ(painted(*toolbar).currentText(), "Red");
    choose(*toolbar, "Blue");
    EXPECT_EQ(colorOf(ids[1]), index(5));
    EXPECT_EQ(colorOf(ids[2]), index(5));
}

TEST_F(ColorBoxes, ShowAColourThatNoRowHasAndRememberIt)
{
    select({lineOf(index(30))});
    EXPECT_EQ(painted(*toolbar).currentText(), "Color 30");
    // The new colour's row is the one just before the picker's.
    EXPECT_EQ(toolbar->currentIndex(), toolbar->count() - 2);
    EXPECT_EQ(toolbar->custom(), std::vector{index(30)});

    // A true colour that equals a named one takes the named row: 255, 0, 0 is shown as "Red"
    // although it was not set as index 1.
    select({lineOf(rgb(255, 0, 0))});
    EXPECT_EQ(painted(*toolbar).currentText(), "Red");
    select({lineOf(rgb(10, 20, 30))});
    EXPECT_EQ(painted(*toolbar).currentText(), "RGB: 10, 20, 30");
}

TEST_F(ColorBoxes, NothingSelectedShowAndSetTheCurrentColour)
{
    const OdDbObjectId red = drawing.addLayer("Red");
    red.openAs<OdDbLayerTableRecord>(OdDb::kForWrite)->setColor(index(1));
    // The current layer is red, so that the ByLayer swatch can be told from the white one that
    // other cases give.
    database()->set(OdVar::CLAYER, red);
    database()->set(OdVar::CECOLOR, index(3));
    EXPECT_EQ(painted(*toolbar).currentText(), "Green");

    choose(*toolbar, "ByLayer");
    EXPECT_EQ(database()->get(OdVar::CECOLOR), OdCmColor());
    const QImage swatch = toolbar->itemIcon(toolbar->currentIndex()).pixmap(30, 30).toImage();
    EXPECT_EQ(swatch.pixelColor(15, 15), QColor(Qt::red));
    // The box's own write to CECOLOR makes it stale, as a write by anyone else would; the next
    // paint rebuilds it and finds ByLayer again.
    EXPECT_FALSE(toolbar->IsValid());
    EXPECT_EQ(painted(*toolbar).currentText(), "ByLayer");
}

TEST_F(ColorBoxes, RefreshOnTheirOwnVariablesOnly)
{
    // This first paint makes the box valid. Without it the check after LTSCALE could fail for a
    // reason that has nothing to do with that variable.
    painted(*toolbar);
    database()->set(OdVar::LTSCALE, 2.0);
    EXPECT_TRUE(toolbar->IsValid());
    database()->set(OdVar::CECOLOR, index(2));
    EXPECT_FALSE(toolbar->IsValid());
    EXPECT_EQ(painted(*toolbar).currentText(), "Yellow");
}

// Each row applies the colour it shows, whatever other boxes did to the shared list: a dialog's Foreground joins it
// with no row, and the last row still opens the picker.
TEST_F(ColorBoxes, CustomRowsApplyWhatTheyShowAfterAnotherBoxChangedTheList)
{
    // The list now begins with a colour that has no row in the tool bar box, so a row's offset
    // among the custom rows is not its position in the list. Counting rows alone would give
    // Foreground for "Color 40".
    CLuQtColorComboBox dialogBox(&form);
    dialogBox.setColor(OdCmColor(OdCmEntityColor::kForeground));
    toolbar->addColorToCustomList(index(40));
    toolbar->addColorToCustomList(rgb(1, 2, 3));
    const OdDbObjectId line = lineOf(index(1));
    select({line});
    painted(*toolbar);

    choose(*toolbar, "Color 40");
    EXPECT_EQ(colorOf(line), index(40));
    choose(*toolbar, "RGB: 1, 2, 3");
    EXPECT_EQ(colorOf(line), rgb(1, 2, 3));

    pickInPicker("200");
    chooseLastRow(*toolbar);
    EXPECT_EQ(colorOf(line), index(200));
}

TEST_F(ColorBoxes, RememberPickedColoursBeyondTheNamedOnesAndKeepTheNewestSixteen)
{
    const OdDbObjectId line = lineOf(index(1));
    select({line});
    toolbar->setAdditionalTypes(false, false, true, false, true, true);
    // Index 8 is new; 5 is "Blue", which has a row; 8 is in the list by then; 0,0,0 has the Black
    // row offered here; 9,9,9 is new. The list thus grows from 0 to 2.
    for (const auto& [typed, remembered] : std::vector<std::pair<QString, bool>>{
             {"8", true}, {"5", false}, {"8", false}, {"0,0,0", false}, {"9,9,9", true}}) {
        const auto before = toolbar->custom().size();
        pickInPicker(typed);
        chooseLastRow(*toolbar);
        EXPECT_EQ(toolbar->custom().size(), before + (remembered ? 1 : 0)) << typed.toStdString();
    }
    EXPECT_EQ(colorOf(line), rgb(9, 9, 9));

    // The 2 colours remembered so far and these 15 make 17, which already exceeds the limit of 16.
    // The picked 150 is one more, so the oldest give way and 150 stands last.
    for (int i = 0; i < 15; ++i)
        toolbar->addColorToCustomList(index(100 + i));
    pickInPicker("150");
    chooseLastRow(*toolbar);
    EXPECT_EQ(toolbar->custom().size(), 16u);
    EXPECT_EQ(toolbar->custom().back(), index(150));
}

TEST_F(ColorBoxes, CancellingThePickerAppliesNothingButStillAnnounces)
{
    const OdDbObjectId line = lineOf(index(2));
    select({line});
    QString offered;
    // The text is read while the picker is open and checked after it has closed, hence the capture
    // by reference.
    dialogs.operate<CLuQtColorPicker>([&offered](CLuQtColorPicker& picker) {
        offered = picker.getActualColor();
        picker.reject();
    });
    chooseLastRow(*toolbar);
    EXPECT_EQ(offered.toStdString(), "2") << "the picker opens at the colour that the box showed";
    EXPECT_EQ(colorOf(line), index(2));
    EXPECT_THAT(operations.heard, ElementsAre("+COLOR_VALUE", "-COLOR_VALUE"));
    // The picker's row was the chosen one, so the box has to find its way back to "Yellow", the
    // row of index 2.
    EXPECT_EQ(painted(*toolbar).currentText(), "Yellow");
}

TEST_F(ColorBoxes, SharedListAddsAndTrimsByItsRules)
{
    // This call takes neither index 9 nor ByLayer, whereas index 8 chosen in the picker is
    // remembered. The two ways into the list follow different rules.
    toolbar->addColorToCustomList(index(9));
    toolbar->addColorToCustomList(OdCmColor());
    EXPECT_THAT(toolbar->custom(), IsEmpty());
    toolbar->addColorToCustomList(index(10));
    // A colour already listed is not added again.
    toolbar->addColorToCustomList(index(10));
    EXPECT_EQ(toolbar->custom(), std::vector{index(10)});
    // With index 10 before them, these 17 colours make 18. Index 10 and rgb(0, 0, 0) drop out at
    // the front, leaving red values 1 to 16 at positions 0 to 15.
    for (int i = 0; i < 17; ++i)
        toolbar->addColorToCustomList(rgb(i, 0, 0));
    // Positions -1 and 16 lie just outside a list of 16, and erasing there changes nothing.
    toolbar->erase(-1);
    toolbar->erase(16);
    EXPECT_EQ(toolbar->custom().size(), 16u);
    EXPECT_EQ(toolbar->custom().back(), rgb(16, 0, 0));
    // Takes out red value 2, so 1 stays at position 0 and 3 moves up to position 1. Reading
    // outside the list gives ByLayer.
    toolbar->erase(1);
    EXPECT_EQ(toolbar->at(0), rgb(1, 0, 0));
    EXPECT_EQ(toolbar->at(1), rgb(3, 0, 0));
    EXPECT_EQ(toolbar->at(-1), OdCmColor());
    EXPECT_EQ(toolbar->at(16), OdCmColor());
}

TEST_F(ColorBoxes, CancellingThePickerKeepsTheOwnRowThatWasShown)
{
    auto* box = add(new CLuQtColorComboBox(&form));
    box->setCustomText("Use entity LineColor");
    box->setColor(index(3));
    // The box holds index 3 while it shows its own row. Cancelling therefore has to restore the
    // row itself; going by the held colour would show "Green".
    box->setCustomSelected(true);
    ASSERT_EQ(painted(*box).currentText(), "Use entity LineColor");
    dialogs.operate<CLuQtColorPicker>([](CLuQtColorPicker& picker) { picker.reject(); });
    chooseLastRow(*box);
    EXPECT_TRUE(box->isCustomSelected());
    EXPECT_EQ(painted(*box).currentText(), "Use entity LineColor");

    // A colour row shown before the picker is shown again after it.
    choose(painted(*box), "Cyan");
    ASSERT_FALSE(box->isCustomSelected());
    dialogs.operate<CLuQtColorPicker>([](CLuQtColorPicker& picker) { picker.reject(); });
    chooseLastRow(*box);
    EXPECT_FALSE(box->isCustomSelected());
    EXPECT_EQ(painted(*box).currentText(), "Cyan");
}

TEST_F(ColorBoxes, DialogBoxHoldsItsOwnColour)
{
    auto* box = add(new CLuQtColorComboBox(&form));
    // All three have named rows, so none joins the shared list, and the last one set, index 3, is
    // the one shown.
    for (const int named : {1, 7, 3})
        box->setColor(index(named));
    EXPECT_THAT(toolbar->custom(), IsEmpty());
    EXPECT_EQ(painted(*box).currentText(), "Green");
    box->setColor(index(40));
    EXPECT_EQ(toolbar->custom(), std::vector{index(40)});
    EXPECT_EQ(painted(*box).currentText(), "Color 40");
    // With the Black row offered, 0, 0, 0 has a row as well, and the list keeps its single entry,
    // index 40.
    box->setAdditionalTypes(false, false, true, false, true, true);
    box->setColor(rgb(0, 0, 0));
    EXPECT_EQ(toolbar->custom().size(), 1u);

    // A choice in this box changes the colour it holds and leaves the drawing as it was; its user
    // has to fetch the colour with getColor.
    const auto before = drawing.snapshot();
    choose(painted(*box), "Cyan");
    EXPECT_EQ(box->getColor(), index(4));
    EXPECT_EQ(drawing.snapshot(), before);

    // Blanking changes what is shown and not what is held: index 4 is still there.
    box->setFillBlank(true);
    EXPECT_EQ(painted(*box).currentText(), "*VARIES*");
    EXPECT_EQ(box->getColor(), index(4));

    // Without a document the box has no rows at all, yet the colour it holds outlives the
    // document.
    GetLuSystemServices()->GetDocuments()->CloseDocument(document);
    EXPECT_EQ(painted(*box).count(), 0);
    EXPECT_EQ(box->getColor(), index(4));
}

TEST_F(ColorBoxes, PreviewWritesNothing)
{
    // The preview shows the selected line's colour like the tool bar box, but a choice in it
    // leaves the line at index 6.
    auto* preview = add(new CLuQtStandardColorComboBoxPreview(&form, nullptr, true));
    const OdDbObjectId line = lineOf(index(6));
    select({line});
    EXPECT_EQ(painted(*preview).currentText(), "Magenta");
    choose(*preview, "Red");
    EXPECT_EQ(colorOf(line), index(6));
}

TEST_F(ColorBoxes, PickerTextsNameColoursByTheBoxsOptions)
{
    struct Case {
        QString text;
        bool byBlockByLayer;
        std::optional<OdCmColor> color;
    };
    // An empty optional means that the text is refused. 256 is the index of ByLayer and counts
    // just where the box offers that; 300 is beyond the indices; a true colour needs three
    // components.
    const Case cases[] = {
        {"256", true, OdCmColor()},
        {"256", false, std::nullopt},
        {"ByBlock", true, OdCmColor(OdCmEntityColor::kByBlock)},
        {"12", false, index(12)},
        {"300", true, std::nullopt},
        {"10,20,30", false, rgb(10, 20, 30)},
        {"10,20", false, std::nullopt},
    };
    for (const Case& test : cases)
        EXPECT_EQ(colorFromPickerText(test.text, false, false, test.byBlockByLayer), test.color)
            << test.text.toStdString();

    // None and Foreground only where the box offers them; any other colour stays itself there.
    struct Offered {
        QString text;
        bool none;
        bool foreground;
        std::optional<OdCmColor> color;
    };
    // Each keyword depends on its own flag: "Foreground" is refused where None alone is offered.
    // Numbers and triples are unaffected by the flags.
    const Offered offered[] = {
        {"None", true, false, OdCmColor(OdCmEntityColor::kNone)},
        {"none", false, false, std::nullopt},
        {"12", true, true, index(12)},
        {"10,20,30", true, true, rgb(10, 20, 30)},
        {"Foreground", false, true, OdCmColor(OdCmEntityColor::kForeground)},
        {"Foreground", true, false, std::nullopt},
    };
    for (const Offered& test : offered)
        EXPECT_EQ(colorFromPickerText(test.text, test.none, test.foreground, false), test.color)
            << test.text.toStdString();
}

} // namespace

namespace {

TEST_F(ColorBoxes, TheWheelLeavesAChosenColourAlone)
{
    const OdDbObjectId line = lineOf(index(1));
    select({line});
    choose(painted(*toolbar), "Blue");
    // The box gets the focus first, so that lack of focus cannot be the reason why it leaves the
    // wheel alone.
    toolbar->setFocus();
    // An angle of -120 is one notch down, which would move a plain combo box from "Blue" on to
    // "Magenta".
    QWheelEvent wheel({5, 5}, toolbar->mapToGlobal(QPoint(5, 5)), {}, {0, -120}, Qt::NoButton, {}, Qt::NoScrollPhase,
                      false);
    QApplication::sendEvent(toolbar, &wheel);
    EXPECT_EQ(colorOf(line), index(5));
}

// The attribute dialog's list is guarded so: a wheel or a key that steps onto "Specify Color..." goes back to the row
// shown, opening no picker and changing nothing, while one that steps elsewhere applies that row; either way, a click
// on the picker's row afterwards opens the picker.
TEST_F(ColorBoxes, AGuardedListOpensThePickerOnlyOnAClickOnItsRow)
{
    auto* box = add(new CLuQtColorComboBox(&form));
    box->m_bScrollGuard = true;
    std::vector<std::string> opened;
    // Records the class of each dialog shown, so a picker opened at the wrong moment appears in
    // the list. Typing 40 also closes it, which lets the test go on to report the failure.
    const CLuModalResponder user([&](QDialog& shown) {
        opened.push_back(shown.metaObject()->className());
        if (auto* picker = qobject_cast<CLuQtColorPicker*>(&shown))
            typeInto(*picker, "40");
    });
    const auto wheel = [box](int turn) {
        QWheelEvent event({5, 5}, box->mapToGlobal(QPoint(5, 5)), {}, {0, turn}, Qt::NoButton, {}, Qt::NoScrollPhase,
                          false);
        QApplication::sendEvent(box, &event);
    };
    const auto key = [box](Qt::Key pressed) {
        QKeyEvent event(QEvent::KeyPress, pressed, Qt::NoModifier);
        QApplication::sendEvent(box, &event);
    };
    struct Case {
        const char* way;
        std::function<void()> step;
        const char* shown;
        OdCmColor held;
    };
    // White is the row before the picker's while no custom colour is listed.
    const Case cases[] = {
        {"wheel down", [&] { wheel(-120); }, "White", index(7)},
        {"key down", [&] { key(Qt::Key_Down); }, "White", index(7)},
        {"wheel up", [&] { wheel(120); }, "Magenta", index(6)},
        {"key up", [&] { key(Qt::Key_Up); }, "Magenta", index(6)},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.way);
        // The click that ended the turn before left index 40 in the shared list. Its row would
        // stand between "White" and the picker's row, and a step down would no longer reach the
        // picker.
        toolbar->clearCustomColors();
        box->setColor(index(7));
        ASSERT_EQ(painted(*box).currentText(), "White");
        // The picker that ran last took the window's activation; the wheel steps a list that has the focus.
        activate();
        box->setFocus();
        ASSERT_TRUE(box->hasFocus());
        // Forgets what was shown during the set-up, so that the next check concerns the step
        // alone.
        opened.clear();

        row.step();
        // Delivers the calls queued for the box, so that a picker opened by a posted call, after
        // the step itself has returned, is noticed as well.
        QCoreApplication::sendPostedEvents(box, QEvent::MetaCall);
        EXPECT_THAT(opened, IsEmpty());
        EXPECT_EQ(painted(*box).currentText(), row.shown);
        EXPECT_EQ(box->getColor(), row.held);

        chooseRow(*box, box->count() - 1);
        EXPECT_THAT(opened, ElementsAre("CLuQtColorPicker"));
        EXPECT_EQ(box->getColor(), index(40));
    }
}

TEST_F(ColorBoxes, APresetRowIsAppliedOnTheFirstTwoRebuilds)
{
    auto* box = new CLuQtStandardColorComboBox(&form, nullptr, true);
    // The row is preset before the box joins the form and is painted. Row 4 follows ByBlock,
    // ByLayer, Red and Yellow, so it is "Green", index 3.
    box->SetIndex(4);
    add(box);
    EXPECT_EQ(painted(*box).currentText(), "Green");
    EXPECT_EQ(database()->get(OdVar::CECOLOR), index(3));
    // The paint above was the first rebuild. In the first turn here the second rebuild applies
    // "Green" over the index 1 just set; in the second turn the preset is used up and "Red" stays.
    for (const char* shown : {"Green", "Red"}) {
        database()->set(OdVar::CECOLOR, index(1));
        EXPECT_EQ(painted(*box).currentText(), shown);
    }

    // The first row is a row like any other.
    auto* first = new CLuQtStandardColorComboBox(&form, nullptr, true);
    first->SetIndex(0);
    add(first);
    EXPECT_EQ(painted(*first).currentText(), "ByBlock");
    EXPECT_TRUE(OdCmColor(database()->get(OdVar::CECOLOR)).isByBlock());
}

TEST_F(ColorBoxes, TheByLayerSwatchIsWhiteWhenTheLayersDiffer)
{
    const OdDbObjectId red = drawing.addLayer("Red");
    red.openAs<OdDbLayerTableRecord>(OdDb::kForWrite)->setColor(index(1));
    const OdDbObjectId onRed = lineOf(OdCmColor());
    onRed.openAs<OdDbEntity>(OdDb::kForWrite)->setLayer(red);
    select({onRed});
    // Row 1 is ByLayer, after ByBlock, and (15, 15) lies in the middle of the 30 pixel picture,
    // well inside the outline.
    const auto swatch = [&] { return toolbar->itemIcon(1).pixmap(30, 30).toImage().pixelColor(15, 15); };
    EXPECT_EQ(painted(*toolbar).currentText(), "ByLayer");
    EXPECT_EQ(swatch(), QColor(Qt::red));
    // The second line is not on the red layer. Both lines are still ByLayer, so the text stays and
    // just the swatch loses its single colour.
    select({onRed, lineOf(OdCmColor())});
    EXPECT_EQ(painted(*toolbar).currentText(), "ByLayer");
    EXPECT_EQ(swatch(), QColor(Qt::white));
}

// A swatch is a circle in the middle of a 30 pixel square, filled with the colour (white for ByLayer) and outlined in
// black, so that a white one shows on a white list too.
TEST_F(ColorBoxes, ASwatchIsACircleOutlinedInBlack)
{
    for (const auto& [color, fill] : {std::pair{OdCmColor(), QColor(Qt::white)}, {index(1), QColor(Qt::red)}}) {
        const QIcon icon = CLuQtColorComboBoxBase::GetColorIcon(color, 1.0);
        ASSERT_EQ(icon.availableSizes(), QList<QSize>({QSize(30, 30)}));
        const QImage swatch = icon.pixmap(30, 30).toImage();
        // The limits leave room for antialiasing: an edge pixel may be partly transparent and a
        // little lighter than black.
        const auto outline = [](QColor pixel) { return pixel.alpha() > 64 && pixel.lightness() < 64; };
        // Along y = 14 the samples up to 4 and from 24 on are empty, 5 and 23 are outline, and 8,
        // 14 and 20 are filled. The circle is thus 19 pixels wide.
        for (const int x : {0, 4, 24, 29})
            EXPECT_EQ(swatch.pixelColor(x, 14).alpha(), 0) << x;
        EXPECT_TRUE(outline(swatch.pixelColor(5, 14)));
        EXPECT_TRUE(outline(swatch.pixelColor(23, 14)));
        for (const int x : {8, 14, 20})
            EXPECT_EQ(swatch.pixelColor(x, 14), fill) << x;
    }
}

// The picker's row shows three sectors: red up right, green to the left, blue down right.
TEST_F(ColorBoxes, ThePickersRowShowsThreeSectors)
{
    // Image rows count downwards, so (19, 11) lies up right of the middle and (19, 19) down right.
    // Samples well inside a sector have its exact colour.
    const QImage icon = CLuQtColorComboBoxBase::GetCustomColorIcon(1.0).pixmap(30, 30).toImage();
    EXPECT_EQ(icon.pixelColor(19, 11), QColor(Qt::red));
    EXPECT_EQ(icon.pixelColor(10, 15), QColor(77, 255, 77));
    EXPECT_EQ(icon.pixelColor(19, 19), QColor(0, 153, 255));
    EXPECT_LT(icon.pixelColor(5, 14).lightness(), 64) << "outlined as the swatches are";
    EXPECT_GT(icon.pixelColor(5, 14).alpha(), 64);
}

TEST_F(ColorBoxes, ThePickerOffersByLayerAndByBlockOnlyWhereTheListDoes)
{
    for (const bool offered : {true, false}) {
        toolbar->setAdditionalTypes(false, false, offered, false, false, true);
        std::vector<bool> enabled;
        // The buttons have to be read while the picker is open; rejecting it then keeps the
        // drawing out of the test.
        dialogs.operate<CLuQtColorPicker>([&enabled](CLuQtColorPicker& picker) {
            for (const char* button : {"pushButton_byLayer", "pushButton_byBlock"})
                enabled.push_back(picker.findChild<QPushButton*>(button)->isEnabled());
            picker.reject();
        });
        chooseLastRow(*toolbar);
        EXPECT_EQ(enabled, std::vector<bool>(2, offered)) << offered;
    }
}

// A selection with a colour of its own: the tool bar's ByLayer swatch shows the current layer, where a choice of
// ByLayer with nothing selected would lead; the palette's shows the first object's layer.
TEST_F(ColorBoxes, TheByLayerSwatchOfAColouredSelectionShowsTheLayerOfItsBox)
{
    const OdDbObjectId green = drawing.addLayer("Green");
    green.openAs<OdDbLayerTableRecord>(OdDb::kForWrite)->setColor(index(3));
    const OdDbObjectId blue = drawing.addLayer("Blue");
    blue.openAs<OdDbLayerTableRecord>(OdDb::kForWrite)->setColor(index(5));
    database()->set(OdVar::CLAYER, blue);
    const OdDbObjectId red = lineOf(index(1));
    red.openAs<OdDbEntity>(OdDb::kForWrite)->setLayer(green);
    // Three colours tell the sources apart: red is the line's own, green that of its layer, blue
    // that of the current layer.
    select({red});
    auto* palette = add(new CLuQtPropertyColorComboBox(nullptr, &form, nullptr, true));
    const std::pair<QComboBox*, QColor> swatches[] = {{toolbar, Qt::blue}, {palette, Qt::green}};
    for (const auto& [box, swatch] : swatches) {
        EXPECT_EQ(painted(*box).currentText(), "Red");
        EXPECT_EQ(box->itemIcon(1).pixmap(30, 30).toImage().pixelColor(15, 15), swatch);
    }
}

// A choice moves the keyboard on to the box's parent; a current row taken away by the host applies nothing.
TEST_F(ColorBoxes, AChoiceGivesTheKeyboardToTheParentAndNoRowAppliesNothing)
{
    const OdDbObjectId line = lineOf(index(1));
    select({line});
    painted(*toolbar).setFocus();
    ASSERT_TRUE(toolbar->hasFocus());
    choose(*toolbar, "Blue");
    EXPECT_EQ(colorOf(line), index(5));
    EXPECT_TRUE(form.hasFocus());

    // The choice above was announced, so the record is emptied before the row is taken away.
    operations.heard.clear();
    toolbar->setCurrentIndex(-1);
    EXPECT_EQ(colorOf(line), index(5));
    EXPECT_THAT(operations.heard, IsEmpty());
}

// A layer chosen in the tool bar's layer box moves the selected line outside any command: the colour box beside it
// shows the new layer's colour on its ByLayer row at its next paint. A line that is not selected leaves it alone.
TEST_F(ColorBoxes, FollowALayerChosenInTheLayerBoxBesideThem)
{
    const OdDbObjectId green = drawing.addLayer("Green");
    green.openAs<OdDbLayerTableRecord>(OdDb::kForWrite)->setColor(index(3));
    const OdDbObjectId line = lineOf(OdCmColor());
    select({line});
    auto* layers = add(new CLuQtLayerComboBox(&form, nullptr, true));
    // Paints before it reads, because a stale box renews its icons at the next paint.
    const auto swatch = [&] { return painted(*toolbar).itemIcon(1).pixmap(30, 30).toImage().pixelColor(15, 15); };
    EXPECT_EQ(painted(*toolbar).currentText(), "ByLayer");
    // Were the swatch green already, the last check would prove nothing.
    ASSERT_NE(swatch(), QColor(Qt::green));

    lineOf(OdCmColor()).openAs<OdDbEntity>(OdDb::kForWrite)->setLayer(green);
    EXPECT_TRUE(toolbar->IsValid());

    choose(painted(*layers), "Green");
    ASSERT_EQ(line.openAs<OdDbEntity>()->layerId(), green);
    EXPECT_EQ(painted(*toolbar).currentText(), "ByLayer");
    EXPECT_EQ(swatch(), QColor(Qt::green));
}

// The end of a command rebuilds the box only where the drawing or the selection changed since the last: a zoom writes
// the viewport record and nothing the box shows, while a layer's new colour changes the ByLayer swatch.
TEST_F(ColorBoxes, FollowTheDrawingsChangesAndLeaveAZoomAlone)
{
    const OdDbObjectId red = drawing.addLayer("Red");
    red.openAs<OdDbLayerTableRecord>(OdDb::kForWrite)->setColor(index(1));
    const OdDbObjectId onRed = lineOf(OdCmColor());
    onRed.openAs<OdDbEntity>(OdDb::kForWrite)->setLayer(red);
    select({onRed});
    const auto swatch = [&] { return toolbar->itemIcon(1).pixmap(30, 30).toImage().pixelColor(15, 15); };
    // This first command takes in the changes made while setting up, so the later ones are judged
    // by what happens after it.
    type("ZOOM", "2x");
    EXPECT_EQ(painted(*toolbar).currentText(), "ByLayer");
    EXPECT_EQ(swatch(), QColor(Qt::red));

    // Changes the viewport record as a zoom does, so the command that follows ends with a changed
    // drawing that the box still has to ignore.
    database()->activeViewportId().openAs<OdDbViewportTableRecord>(OdDb::kForWrite)->setViewCenter({5, 5});
    type("ZOOM", "0.5x");
    EXPECT_TRUE(toolbar->IsValid());

    // The layer's new colour alone does not make the box stale; that comes with the end of the
    // next command.
    red.openAs<OdDbLayerTableRecord>(OdDb::kForWrite)->setColor(index(5));
    EXPECT_TRUE(toolbar->IsValid());
    type("ZOOM", "2x");
    EXPECT_FALSE(toolbar->IsValid());
    EXPECT_EQ(painted(*toolbar).currentText(), "ByLayer");
    EXPECT_EQ(swatch(), QColor(Qt::blue));
}

} // namespace

// The closed box fits its text to the room it has, again whenever the colour, the room or the font changes.
TEST_F(ColorBoxes, TheShownTextFollowsTheColourAndTheWidthOfTheBox)
{
    select({lineOf(rgb(242, 103, 50))});
    toolbar->resize(400, toolbar->height());
    EXPECT_EQ(painted(*toolbar).shownText(), "RGB: 242, 103, 50");
    // The width less the room for text is what frame and arrow take up. Adding the width of the
    // short text and 2 pixels gives a box that holds "242, 103, 50" but not the same text with
    // "RGB: " before it.
    const int narrow =
        toolbar->width() - toolbar->currentTextRoom() + toolbar->fontMetrics().horizontalAdvance("242, 103, 50") + 2;
    toolbar->resize(narrow, toolbar->height());
    EXPECT_EQ(painted(*toolbar).shownText(), "242, 103, 50");
    // The colour changes while the width stays, so the text has to be fitted anew without a
    // resize.
    select({lineOf(rgb(10, 20, 30))});
    EXPECT_EQ(painted(*toolbar).shownText(), "10, 20, 30");
    toolbar->resize(400, toolbar->height());
    EXPECT_EQ(painted(*toolbar).shownText(), "RGB: 10, 20, 30");

    // Twice as large, the whole text no longer fits the room that held it.
    toolbar->resize(toolbar->width() - toolbar->currentTextRoom() +
                        toolbar->fontMetrics().horizontalAdvance("RGB: 10, 20, 30") + 2,
                    toolbar->height());
    EXPECT_EQ(painted(*toolbar).shownText(), "RGB: 10, 20, 30");
    QFont larger = toolbar->font();
    larger.setPointSizeF(larger.pointSizeF() * 2);
    toolbar->setFont(larger);
    // How much of the text remains depends on the font, so the test asks just that it changed and
    // that it fits the room as measured with the larger font.
    const QString shown = painted(*toolbar).shownText();
    EXPECT_NE(shown, "RGB: 10, 20, 30");
    EXPECT_LE(toolbar->fontMetrics().horizontalAdvance(shown), toolbar->currentTextRoom()) << shown.toStdString();
}
