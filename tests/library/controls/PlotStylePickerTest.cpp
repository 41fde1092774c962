#include "StyleControlTest.h"
#include "controls/plotstyles/LuQtPlotStyleComboBox.h"
#include "dialogs/printstyles/LuDlgCurrentPlotStyle.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/database/objects/OdDbPlaceHolder.h"

namespace {

class PlotStylePicker : public StyleControlTest {
protected:
    PlotStylePicker()
    {
        const auto names = database()->getPlotStyleNameDictionaryId().openAs<OdDbDictionary>(OdDb::kForWrite);
        for (const char* name : {"Style 1", "BYLAYER", "Normal"})
            names->setAt(name, OdDbPlaceHolder::createObject());
    }

    void useNamedStyles(bool named) { database()->set(OdVar::PSTYLEMODE, !named); }
};

} // namespace

TEST_F(PlotStylePicker, ListsTheStoredNamesOnceAndOnlyByColorForColourDependentStyles)
{
    useNamedStyles(true);
    auto* picker = add(new CLuQtPlotStyleComboBoxBase(nullptr, nullptr, false, true, true));
    EXPECT_EQ(texts(*refreshed(picker)), QStringList({"ByBlock", "ByLayer", "Normal", "Style 1", "Other..."}));
    EXPECT_TRUE(picker->isEnabled());

    useNamedStyles(false);
    EXPECT_EQ(texts(*refreshed(picker)), QStringList({"ByColor"}));
    EXPECT_FALSE(picker->isEnabled());
}

TEST_F(PlotStylePicker, KeepsTheChoiceAndWritesNothing)
{
    useNamedStyles(true);
    auto* picker = add(new CLuQtPlotStyleComboBoxBase(nullptr, nullptr, false, true, true));
    refreshed(picker);
    const auto before = drawing.snapshot();
    picker->setPlotStyleName("Style 1");
    EXPECT_EQ(picker->getPlotStyleName(), "Style 1");
    picker->setPlotStyleName("Missing");
    EXPECT_EQ(picker->getPlotStyleName(), "Style 1");

    dialogs.operate<CLuDlgCurrentPlotStyle>([](CLuDlgCurrentPlotStyle& dialog) {
        EXPECT_EQ(dialog.m_currentStyle, "Style 1");
        dialog.Reject();
    });
    choose(*picker, "Other...");
    EXPECT_EQ(picker->getPlotStyleName(), "Style 1");
    EXPECT_EQ(drawing.snapshot(), before);
}

TEST_F(PlotStylePicker, ListsAStyleChosenFromATableJustBeforeOther)
{
    useNamedStyles(true);
    auto* picker = add(new CLuQtPlotStyleComboBoxBase(nullptr, nullptr, false, true, true));
    refreshed(picker);
    dialogs.operate<CLuDlgCurrentPlotStyle>([](CLuDlgCurrentPlotStyle& dialog) {
        dialog.setCurrentStyle("Thick");
        dialog.Accept();
    });
    choose(*picker, "Other...");
    EXPECT_EQ(texts(*picker), QStringList({"ByBlock", "ByLayer", "Normal", "Style 1", "Thick", "Other..."}));
    EXPECT_EQ(picker->getPlotStyleName(), "Thick");
}

TEST_F(PlotStylePicker, ANameEnteredFromATableIsAnUndoStepOfItsOwn)
{
    useNamedStyles(true);
    type("COLOR", "3");
    auto* picker = add(new CLuQtPlotStyleComboBoxBase(nullptr, nullptr, false, true, true));
    refreshed(picker);
    dialogs.operate<CLuDlgCurrentPlotStyle>([](CLuDlgCurrentPlotStyle& dialog) {
        dialog.setCurrentStyle("Thick");
        dialog.Accept();
    });
    choose(*picker, "Other...");
    const auto names = [&] { return database()->getPlotStyleNameDictionaryId().openAs<OdDbDictionary>(); };
    ASSERT_TRUE(names()->has("Thick"));
    type("U");
    EXPECT_FALSE(names()->has("Thick"));
    EXPECT_EQ(OdCmColor(database()->get(OdVar::CECOLOR)).colorIndex(), 3) << "the command before stays";
}

TEST_F(PlotStylePicker, TellsWhetherTheObjectsHaveDifferentStyles)
{
    const OdDbObjectIdArray lines{drawing.addLine({0, 0}, {1, 0}), drawing.addLine({0, 1}, {1, 1})};
    EXPECT_FALSE(CLuQtPlotStyleComboBoxBase::isVaries({}));
    EXPECT_FALSE(CLuQtPlotStyleComboBoxBase::isVaries(lines));
    ASSERT_EQ(lines[1].openAs<OdDbEntity>(OdDb::kForWrite)->setPlotStyleName("normal"), eOk);
    EXPECT_TRUE(CLuQtPlotStyleComboBoxBase::isVaries(lines));
    ASSERT_EQ(lines[0].openAs<OdDbEntity>(OdDb::kForWrite)->setPlotStyleName("NORMAL"), eOk);
    EXPECT_FALSE(CLuQtPlotStyleComboBoxBase::isVaries(lines));
}
