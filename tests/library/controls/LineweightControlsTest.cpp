/*
 * Drives the lineweight combo boxes against a real drawing: their texts in both units, the
 * thickness and colour of their bars, and where a choice is written. The toolbar box writes to the
 * selected objects, or to CELWEIGHT when nothing is selected, while the dialog picker keeps its
 * value and reports a choice by a signal. Tests that pick an entry by its millimetre text set
 * LWUNITS to 1 beforehand, because the entries are found by what they say. Weights are whole
 * numbers in hundredths of a millimetre, with negative values for ByLayer, ByBlock and Default.
 */
#include "StyleControlTest.h"
#include "controls/lineweights/LuQtLineWeightCombobox.h"
#include "kernel/services/LuSystemServices.h"
#include "sdk/database/tables/OdDbLayerTableRecord.h"
#include "sdk/entities/dimensions/OdDbAlignedDimension.h"

#include <QDialog>
#include <QImage>

using testing::ElementsAre;

namespace {

// The two lines get 0.25 mm and 0.35 mm, so selecting both makes a box show VARIES without further
// preparation.
class LineweightControls : public StyleControlTest {
protected:
    LineweightControls()
    {
        setWeight(lines[0], OdDb::LineWeight(25));
        setWeight(lines[1], OdDb::LineWeight(35));
        // Keeps the weights set above out of the undo step that a test takes back with U.
        database()->startUndoRecord("Prepared");
    }

    static void setWeight(OdDbObjectId entity, OdDb::LineWeight weight)
    {
        entity.openAs<OdDbEntity>(OdDb::kForWrite)->setLineWeight(weight);
    }
    static OdDb::LineWeight weightOf(OdDbObjectId entity) { return entity.openAs<OdDbEntity>()->lineWeight(); }

    /// The rows of ink in the middle column of a bar.
    static int barRows(const QPixmap& bar)
    {
        const QImage image = bar.toImage();
        int rows = 0;
        // Each comparison adds 0 or 1. Going by alpha counts a row of ink whether the bar is black
        // or white, as long as the background is transparent.
        for (int y = 0; y < image.height(); ++y)
            rows += image.pixelColor(image.width() / 2, y).alpha() > 0;
        return rows;
    }

    OdDbObjectIdArray lines{drawing.addLine({0, 0}, {1, 0}), drawing.addLine({0, 1}, {1, 1})};
};

} // namespace

// Inches come from hundredths of a millimetre: 211 is 2.11 mm, divided by 25.4 gives 0.0831 and is
// written 0.083". Likewise 25 gives 0.0098, which rounds to 0.010". The three negative values have
// names in place of numbers.
TEST_F(LineweightControls, WritesItsTextsInTheUnitsThatLwunitsSays)
{
    struct Case {
        int weight;
        bool inches;
        const char* text;
    };
    for (const Case& row : {Case{25, true, "0.010\""}, Case{211, true, "0.083\""}, Case{25, false, "0.25 mm"},
                            Case{211, false, "2.11 mm"}, Case{-1, true, "ByLayer"}, Case{-2, false, "ByBlock"},
                            Case{-3, false, "Default"}})
        EXPECT_EQ(CLuQtLineWeightComboboxBase::getLWUnitsString(OdDb::LineWeight(row.weight), row.inches), row.text)
            << row.weight;

    auto* box = add(new CLuQtStandardLineWeightCombobox(nullptr, nullptr));
    odSetVar(OdVar::LWUNITS, 0);
    EXPECT_TRUE(texts(*refreshed(box)).contains("0.010\""));
    // The same box is only refreshed after the switch, so it has to rewrite its texts by itself
    // when LWUNITS changes.
    odSetVar(OdVar::LWUNITS, 1);
    EXPECT_TRUE(texts(*refreshed(box)).contains("0.25 mm"));
}

TEST_F(LineweightControls, DrawsEachBarAsThickAsItsWeightAndByLayerAsTheCurrentLayer)
{
    EXPECT_EQ(barRows(CLuQtLineWeightComboboxBase::createLineWeightPixmap(OdDb::LineWeight(211), 1, true)), 12);
    EXPECT_EQ(barRows(CLuQtLineWeightComboboxBase::createLineWeightPixmap(OdDb::LineWeight(50), 1, true)), 1);
    EXPECT_EQ(barRows(CLuQtLineWeightComboboxBase::createLineWeightPixmap(OdDb::LineWeight(50), 2, true)), 4);
    // Drawn without a box, ByLayer is one row thick. The box below replaces that with the weight
    // of the current layer.
    EXPECT_EQ(barRows(CLuQtLineWeightComboboxBase::createLineWeightPixmap(OdDb::kLnWtByLayer, 1, true)), 1);

    // At 2.11 mm the layer's bar must have the 12 rows that weight 211 gave above, clearly more
    // than the single row of a plain ByLayer.
    database()->get(OdVar::CLAYER).openAs<OdDbLayerTableRecord>(OdDb::kForWrite)->setLineWeight(OdDb::kLnWt211);
    database()->set(OdVar::CELWEIGHT, OdDb::kLnWtByLayer);
    auto* box = add(new CLuQtStandardLineWeightCombobox(nullptr, nullptr));
    refreshed(box);
    ASSERT_EQ(box->currentText(), "ByLayer");
    EXPECT_EQ(box->currentIndex(), 1);
    EXPECT_EQ(barRows(box->itemIcon(1).pixmap(32, 14)), 12);

    database()->set(OdVar::CELWEIGHT, OdDb::kLnWtByBlock);
    ASSERT_EQ(refreshed(box)->currentText(), "ByBlock");
    EXPECT_EQ(barRows(box->itemIcon(1).pixmap(32, 14)), 1) << "only a ByLayer shown is drawn as the layer's";
}

// Dialogs keep a light background in the dark theme; only the tool bar's box draws its bars white.
TEST_F(LineweightControls, DrawsItsBarsWhiteOnlyOnADarkToolBar)
{
    // The theme belongs to the whole program, so the value found here is put back at the end.
    const bool dark = GetLuSystemServices()->IsDarkTheme();
    QDialog dialog;
    struct Case {
        bool dark;
        bool inDialog;
        QColor ink;
    };
    for (const Case& row : {Case{false, false, Qt::black}, Case{true, false, Qt::white}, Case{false, true, Qt::black},
                            Case{true, true, Qt::black}}) {
        // The theme is set before the box is made, so each case starts with a list that has not
        // been built under another theme.
        GetLuSystemServices()->SetDarkTheme(row.dark);
        auto* box = new CLuQtStandardLineWeightCombobox(nullptr, nullptr);
        if (row.inDialog) {
            // The dialog becomes the parent and deletes the box with itself. The other cases hand
            // the box to the form through add().
            box->setParent(&dialog);
            dialog.show();
        } else {
            add(box);
        }
        box->show();
        box->Update();
        ASSERT_GT(box->count(), 0);
        const QImage bar = box->itemIcon(box->count() - 1).pixmap(32, 14).toImage();
        // Column 16 is the middle of the 32 wide icon and row 8 lies just below the middle of its
        // 14 rows, where the bar of the last entry has ink.
        EXPECT_EQ(bar.pixelColor(16, 8).rgb(), row.ink.rgb()) << row.dark << row.inDialog;
    }
    GetLuSystemServices()->SetDarkTheme(dark);
}

// Before its list is built, the picker of a dialog answers with the value it was given, else the current one.
TEST_F(LineweightControls, AnUnshownPickerGivesItsOwnValueOrTheCurrentLineweight)
{
    database()->set(OdVar::CELWEIGHT, OdDb::LineWeight(30));
    CLuQtLineWeightCombobox picker(nullptr, nullptr);
    // No entry is current, so the answers below cannot come from the list: first CELWEIGHT gives
    // 30, then the value set on the picker takes precedence with 50.
    ASSERT_EQ(picker.currentIndex(), -1);
    EXPECT_EQ(picker.getCurrentValue(), 30);
    picker.setCurrentValue(OdDb::LineWeight(50));
    EXPECT_EQ(picker.getCurrentValue(), 50);
}

// The counterpart of the linetype test: one choice for two differing lines gives one announced
// write and one undo step.
TEST_F(LineweightControls, WritesAChoiceToTheSelectionInOneAnnouncedStep)
{
    auto* box = add(new CLuQtStandardLineWeightCombobox(nullptr, nullptr));
    odSetVar(OdVar::LWUNITS, 1);
    select(lines);
    const auto before = drawing.snapshot();
    refreshed(box);
    ASSERT_EQ(box->currentText(), box->GetVARIESString());
    // This box has no "Other..." entry, so VARIES is the very last one.
    EXPECT_EQ(box->currentIndex(), box->count() - 1);

    announcements.events.clear();
    choose(*box, "0.25 mm");
    EXPECT_EQ(weightOf(lines[0]), 25);
    EXPECT_EQ(weightOf(lines[1]), 25);
    EXPECT_THAT(announcements.events, ElementsAre("start LINEWEIGHT_VALUE", "write", "end LINEWEIGHT_VALUE"));
    EXPECT_FALSE(texts(*refreshed(box)).contains(box->GetVARIESString()));
    EXPECT_EQ(box->currentText(), "0.25 mm");

    // One U must bring back both 0.25 mm and 0.35 mm, although the first line was given the weight
    // it already had.
    type("U");
    EXPECT_EQ(drawing.snapshot(), before);
}

TEST_F(LineweightControls, AnObjectOnALockedLayerIsNotWrittenAndLeavesTheSelectionWithAMessage)
{
    const OdDbObjectId locked = drawing.addLayer("Locked");
    const OdDbObjectId held = drawing.addLine({0, 2}, {1, 2});
    held.openAs<OdDbEntity>(OdDb::kForWrite)->setLayer(locked);
    // Locking comes after the line was moved to the layer, so that the move itself is not held up
    // by the lock.
    locked.openAs<OdDbLayerTableRecord>(OdDb::kForWrite)->setIsLocked(true);
    auto* box = add(new CLuQtStandardLineWeightCombobox(nullptr, nullptr));
    odSetVar(OdVar::LWUNITS, 1);
    select({lines[0], lines[1], held});
    refreshed(box);
    choose(*box, "0.50 mm");
    EXPECT_EQ(weightOf(lines[0]), 50);
    EXPECT_EQ(weightOf(lines[1]), 50);
    // The held line was not given a weight, so it still has the ByLayer it was created with.
    EXPECT_EQ(weightOf(held), OdDb::kLnWtByLayer);
    EXPECT_THAT(dialogs.messages(), ElementsAre("1 locked object(s) not updated and removed from the selection set."));
    EXPECT_FALSE(document->GetSelectionSet()->IsMember(held));
}

// The toolbar sets CELWEIGHT to Default first. Whatever the picker does after that must leave this
// value alone.
TEST_F(LineweightControls, SetsTheCurrentLineweightOnlyFromTheToolbar)
{
    auto* toolbar = add(new CLuQtStandardLineWeightCombobox(nullptr, nullptr));
    auto* picker = add(new CLuQtLineWeightCombobox(nullptr, nullptr));
    refreshed(toolbar);
    choose(*toolbar, "Default");
    EXPECT_EQ(database()->get(OdVar::CELWEIGHT), OdDb::kLnWtByLwDefault);

    std::vector<int> changes;
    // Connected before any value is given. The list holding just 50 later shows that neither
    // setCurrentValue(12) nor the custom entry sent the signal, only the choice itself.
    QObject::connect(picker, &CLuQtLineWeightComboboxBase::lineWeightChanged,
                     [&](OdDb::LineWeight weight) { changes.push_back(weight); });
    picker->showCustomText(true);
    // 12 is not one of the standard lineweights. With the custom text switched on, the picker
    // shows "<Active>" and answers with ByBlock.
    picker->setCurrentValue(OdDb::LineWeight(12));
    refreshed(picker);
    EXPECT_EQ(picker->currentText(), "<Active>");
    EXPECT_TRUE(picker->isCustomSelected());
    EXPECT_EQ(picker->getCurrentValue(), OdDb::kLnWtByBlock);

    odSetVar(OdVar::LWUNITS, 1);
    choose(*picker, "0.50 mm");
    EXPECT_EQ(picker->getCurrentValue(), 50);
    EXPECT_THAT(changes, ElementsAre(50));
    EXPECT_EQ(database()->get(OdVar::CELWEIGHT), OdDb::kLnWtByLwDefault);
    picker->setCurrentValue(OdDb::LineWeight(35));
    EXPECT_EQ(refreshed(picker)->currentText(), "0.35 mm") << "a value given is shown at once";

    picker->m_bShowByBlockByLayer = false;
    picker->showCustomText(false);
    // Both flags change what the list contains, so it is rebuilt. Without the custom text, ByBlock
    // and ByLayer, Default moves up to row 0.
    picker->Invalidate();
    EXPECT_EQ(refreshed(picker)->itemText(0), "Default");
}

// A dimension driven by a constraint makes the selection vary even at equal weights, and it is
// left out when the choice is written.
TEST_F(LineweightControls, ADimensionThatAConstraintDrivesVariesAndKeepsItsLineweight)
{
    const OdDbObjectId dimension = drawing.add(OdDbAlignedDimension::createObject());
    {
        const auto open = dimension.openAs<OdDbEntity>(OdDb::kForWrite);
        open->setLayer(drawing.addLayer("*PARAMETRIC_CONSTRAINTS"));
        // Equal to the weight of lines[0], so a difference in weight cannot be the reason for
        // VARIES.
        open->setLineWeight(OdDb::LineWeight(25));
    }
    ASSERT_TRUE(dimension.openAs<OdDbDimension>()->isConstraintDynamic());
    auto* box = add(new CLuQtStandardLineWeightCombobox(nullptr, nullptr));
    odSetVar(OdVar::LWUNITS, 1);
    select({lines[0], dimension});
    refreshed(box);
    EXPECT_EQ(box->currentText(), box->GetVARIESString()) << "although both are 0.25 mm";

    choose(*box, "0.50 mm");
    EXPECT_EQ(weightOf(lines[0]), 50);
    EXPECT_EQ(weightOf(dimension), 25);
}
