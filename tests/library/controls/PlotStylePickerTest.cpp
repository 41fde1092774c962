/*
 * Checks the two boxes that pick a plot style: which names they list, which one they show, and
 * what a choice writes to the drawing. The fixture stores four names in the plot style dictionary;
 * most tests then set the style mode, add a box and paint it, which fills its list. A choice of
 * "Other..." opens the table of styles, so the answer to that dialog is registered with
 * dialogs.operate before the choice is made. The base box is checked for keeping its choice to
 * itself, the properties box for writing it to the selected lines or to CPLOTSTYLE.
 */
#include "StyleControlTest.h"
#include "controls/plotstyles/LuQtPlotStyleComboBox.h"
#include "dialogs/printstyles/LuDlgCurrentPlotStyle.h"
#include "properties/boxes/LuQtPlotStylePropertiesComboBox.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/database/objects/OdDbPlaceHolder.h"

namespace {

class PlotStylePicker : public StyleControlTest {
protected:
    PlotStylePicker()
    {
        const auto names = database()->getPlotStyleNameDictionaryId().openAs<OdDbDictionary>(OdDb::kForWrite);
        // The names are stored out of order, and two of them in a case the box does not show, so
        // the expected lists also prove that the box sorts them and shows "BYLAYER" as "ByLayer"
        // without listing it twice.
        for (const char* name : {"Style 1", "BYLAYER", "byblock", "Normal"})
            names->setAt(name, OdDbPlaceHolder::createObject());
    }

    // PSTYLEMODE is true for colour-dependent styles, hence the negation: useNamedStyles(true)
    // stores false.
    void useNamedStyles(bool named) { database()->set(OdVar::PSTYLEMODE, !named); }
};

} // namespace

TEST_F(PlotStylePicker, ListsTheStoredNamesOnceAndOnlyByColorForColourDependentStyles)
{
    useNamedStyles(true);
    auto* picker = add(new CLuQtPlotStyleComboBoxBase(nullptr, nullptr, false, true, true));
    EXPECT_EQ(texts(*refreshed(picker)), QStringList({"ByBlock", "ByLayer", "Normal", "Style 1", "Other..."}));
    EXPECT_TRUE(picker->isEnabled());

    // The same box is painted again without a call of Invalidate, so the change of the variable
    // alone has to make it rebuild its list.
    useNamedStyles(false);
    EXPECT_EQ(texts(*refreshed(picker)), QStringList({"ByColor"}));
    EXPECT_FALSE(picker->isEnabled());
}

TEST_F(PlotStylePicker, KeepsTheChoiceAndWritesNothing)
{
    useNamedStyles(true);
    auto* unpainted = add(new CLuQtPlotStyleComboBoxBase(nullptr, nullptr, false, true, true));
    unpainted->setPlotStyleName("Style 1");
    EXPECT_EQ(unpainted->getPlotStyleName(), "Style 1") << "a box not painted yet fills its list first";

    auto* picker = add(new CLuQtPlotStyleComboBoxBase(nullptr, nullptr, false, true, true));
    refreshed(picker);
    // Taken after the first paint, so that it covers the choice, the refused name, the rebuilding
    // and the cancelled table, none of which may change the drawing.
    const auto before = drawing.snapshot();
    picker->setPlotStyleName("Style 1");
    EXPECT_EQ(picker->getPlotStyleName(), "Style 1");
    // A name that is not listed leaves the choice as it was; it is neither added nor does it clear
    // the box.
    picker->setPlotStyleName("Missing");
    EXPECT_EQ(picker->getPlotStyleName(), "Style 1");
    // Built again, it keeps the choice for the table to start from and for a cancel to go back to.
    picker->Invalidate();
    refreshed(picker);

    // "Style 1" was only chosen in the box and never written, so the dialog can have it only from
    // the box.
    dialogs.operate<CLuDlgCurrentPlotStyle>([](CLuDlgCurrentPlotStyle& dialog) {
        EXPECT_EQ(dialog.m_currentStyle, "Style 1");
        dialog.Reject();
    });
    choose(*picker, "Other...");
    EXPECT_EQ(picker->getPlotStyleName(), "Style 1");
    EXPECT_EQ(drawing.snapshot(), before);
}

// Cancelled, the table gives back the style shown before, the first of the list too.
TEST_F(PlotStylePicker, ACancelledTableLeavesTheFirstStyleShown)
{
    useNamedStyles(true);
    // ByBlock stands at index 0. Code that took index 0 for "nothing chosen" would pass with any
    // other style and fail to return to this one.
    database()->set(OdVar::CPLOTSTYLE, CLuString("ByBlock"));
    auto* editor = add(new CLuQtPlotStylePropertiesComboBox(true, true, nullptr, nullptr, true, nullptr));
    ASSERT_EQ(refreshed(editor)->currentIndex(), 0);
    dialogs.operate<CLuDlgCurrentPlotStyle>([](CLuDlgCurrentPlotStyle& dialog) {
        EXPECT_EQ(dialog.m_currentStyle, "ByBlock");
        dialog.Reject();
    });
    choose(*editor, "Other...");
    EXPECT_EQ(editor->currentText(), "ByBlock");
}

TEST_F(PlotStylePicker, ListsAStyleChosenFromATableJustBeforeOther)
{
    useNamedStyles(true);
    auto* picker = add(new CLuQtPlotStyleComboBoxBase(nullptr, nullptr, false, true, true));
    refreshed(picker);
    dialogs.operate<CLuDlgCurrentPlotStyle>([](CLuDlgCurrentPlotStyle& dialog) {
        // "Thick" is not among the names of the fixture. It goes in at row 4, which moves
        // "Other..." from row 4 to row 5 and keeps it last.
        dialog.setCurrentStyle("Thick");
        dialog.Accept();
    });
    choose(*picker, "Other...");
    EXPECT_EQ(texts(*picker), QStringList({"ByBlock", "ByLayer", "Normal", "Style 1", "Thick", "Other..."}));
    EXPECT_EQ(picker->getPlotStyleName(), "Thick");

    // A style listed already, the first one too, is chosen where it stands.
    dialogs.operate<CLuDlgCurrentPlotStyle>([](CLuDlgCurrentPlotStyle& dialog) {
        dialog.setCurrentStyle("ByBlock");
        dialog.Accept();
    });
    choose(*picker, "Other...");
    EXPECT_EQ(texts(*picker), QStringList({"ByBlock", "ByLayer", "Normal", "Style 1", "Thick", "Other..."}));
    EXPECT_EQ(picker->getPlotStyleName(), "ByBlock");
}

TEST_F(PlotStylePicker, ANameEnteredFromATableIsAnUndoStepOfItsOwn)
{
    useNamedStyles(true);
    // Makes a step just before the one under test. If the new name were recorded in that step, the
    // single U below would take back the colour as well.
    type("COLOR", "3");
    auto* picker = add(new CLuQtPlotStyleComboBoxBase(nullptr, nullptr, false, true, true));
    refreshed(picker);
    dialogs.operate<CLuDlgCurrentPlotStyle>([](CLuDlgCurrentPlotStyle& dialog) {
        dialog.setCurrentStyle("Thick");
        dialog.Accept();
    });
    choose(*picker, "Other...");
    // Opens the dictionary anew for each check, because U changes it between the two.
    const auto names = [&] { return database()->getPlotStyleNameDictionaryId().openAs<OdDbDictionary>(); };
    ASSERT_TRUE(names()->has("Thick"));
    type("U");
    EXPECT_FALSE(names()->has("Thick"));
    EXPECT_EQ(OdCmColor(database()->get(OdVar::CECOLOR)).colorIndex(), 3) << "the command before stays";
}

TEST_F(PlotStylePicker, TellsWhetherTheObjectsHaveDifferentStyles)
{
    const OdDbObjectIdArray lines{drawing.addLine({0, 0}, {1, 0}), drawing.addLine({0, 1}, {1, 1})};
    // No objects at all count as not varying, just like two new lines that still have the same
    // style.
    EXPECT_FALSE(CLuQtPlotStyleComboBoxBase::isVaries({}));
    EXPECT_FALSE(CLuQtPlotStyleComboBoxBase::isVaries(lines));
    // Only the second line changes here, so the two differ. The first then gets the same name in
    // another case, and names that differ only in case have to count as one style.
    ASSERT_EQ(lines[1].openAs<OdDbEntity>(OdDb::kForWrite)->setPlotStyleName("normal"), eOk);
    EXPECT_TRUE(CLuQtPlotStyleComboBoxBase::isVaries(lines));
    ASSERT_EQ(lines[0].openAs<OdDbEntity>(OdDb::kForWrite)->setPlotStyleName("NORMAL"), eOk);
    EXPECT_FALSE(CLuQtPlotStyleComboBoxBase::isVaries(lines));
}

TEST_F(PlotStylePicker, TheEditorWritesTheObjectsOrTheCurrentStyleButNotVaries)
{
    useNamedStyles(true);
    database()->set(OdVar::CPLOTSTYLE, CLuString("Normal"));
    auto* editor = add(new CLuQtPlotStylePropertiesComboBox(true, true, nullptr, nullptr, true, nullptr));
    EXPECT_EQ(refreshed(editor)->currentText(), "Normal");
    // Nothing is selected yet, so the choice goes to CPLOTSTYLE. Once lines are selected it goes
    // to them, and CPLOTSTYLE still has to be "Style 1" at the end.
    choose(*editor, "Style 1");
    EXPECT_EQ(database()->get(OdVar::CPLOTSTYLE), "Style 1");

    const OdDbObjectIdArray lines{drawing.addLine({0, 0}, {1, 0}), drawing.addLine({0, 1}, {1, 1})};
    ASSERT_EQ(lines[0].openAs<OdDbEntity>(OdDb::kForWrite)->setPlotStyleName("Normal"), eOk);
    ASSERT_EQ(lines[1].openAs<OdDbEntity>(OdDb::kForWrite)->setPlotStyleName("Style 1"), eOk);
    select(lines);
    editor->Invalidate();
    refreshed(editor);
    // Takes the last two entries, as *VARIES* has its place just before "Other...".
    EXPECT_EQ(texts(*editor).mid(editor->count() - 2), QStringList({editor->GetVARIESString(), "Other..."}));
    EXPECT_EQ(editor->currentText(), editor->GetVARIESString());

    choose(*editor, "Normal");
    // The choice of "Normal" has just written both lines. Its events are dropped so that any event
    // found below comes from choosing *VARIES*.
    announcements.events.clear();
    choose(*editor, editor->GetVARIESString());
    EXPECT_THAT(announcements.events, testing::IsEmpty()) << "nothing is changed, nor said to be";
    EXPECT_EQ(lines[0].openAs<OdDbEntity>()->plotStyleName(), "Normal");
    EXPECT_EQ(lines[1].openAs<OdDbEntity>()->plotStyleName(), "Normal") << "*VARIES* names no style to write";
    EXPECT_EQ(database()->get(OdVar::CPLOTSTYLE), "Style 1");
}
