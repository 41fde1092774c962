/*
 * Checks the box that lists the drawing's scales and sets the scale of viewports on a sheet. A
 * scale typed or chosen goes to each selected viewport, or, when work is going on inside a
 * viewport, to that one alone; a typed scale the drawing lacks is added to it first. The tests act
 * on the box and then read the result from the viewports, the undo history and snapshots of the
 * drawing. The other direction is checked by changing a viewport and reading the text of the box.
 */
#include "StyleControlTest.h"
#include "annotation/LuObjectAnnotationContext.h"
#include "controls/scales/LuQtScaleListCombobox.h"
#include "sdk/database/annotation/OdDbAnnotationScale.h"
#include "sdk/database/layouts/OdDbLayout.h"
#include "sdk/entities/OdDbViewport.h"

#include <QLineEdit>

using testing::ElementsAre;

namespace {

/// A sheet with two viewports, in its paper space.
class ScaleListControl : public StyleControlTest {
protected:
    ScaleListControl()
    {
        // The sheet is made current first, because addViewport puts its viewports in the paper
        // space that is current at that moment.
        database()->setCurrentLayout(database()->createLayout("Sheet"));
        first = addViewport();
        second = addViewport();
        // Starts a record after the set-up, so that steps made by a test stand apart from the
        // making of the viewports.
        database()->startUndoRecord("Prepared");
    }

    OdDbObjectId addViewport()
    {
        OdDbViewportPtr viewport = OdDbViewport::createObject();
        // Both viewports get the same size, so fitting them to the same drawing has to give the
        // same factor, which one test compares.
        viewport->setWidth(4);
        viewport->setHeight(3);
        viewport->setOn();
        return drawing.add(viewport, database()->getPaperSpaceId());
    }

    OdDbViewportPtr viewport(OdDbObjectId id) const { return id.openAs<OdDbViewport>(); }

    void typeIn(CLuQtScaleListCombobox& box, const QString& text)
    {
        // The text is set as a whole, so completion while typing plays no part, and Return goes to
        // the box. Tests about the handling in the field itself send the keys to lineEdit()
        // instead.
        box.lineEdit()->setText(text);
        QTest::keyClick(&box, Qt::Key_Return);
    }

    OdDbObjectId first;
    OdDbObjectId second;
};

} // namespace

TEST_F(ScaleListControl, ATypedScaleJoinsTheDrawingAndGoesToTheSelectedViewport)
{
    auto* box = add(new CLuQtScaleListCombobox(nullptr, nullptr, true));
    select({first});
    ASSERT_FALSE(CLuObjectAnnotationContext::GetByName(database(), "1:37"));
    const auto before = drawing.snapshot();
    // Each text fails in its own way: a zero divisor, a fraction mixed with a ratio, a negative
    // part, no number, three parts, an infinite part, and a separator other than ":" or "/". None
    // may add a scale or touch the viewport.
    for (const char* refused : {"1:0", "1/2:3", "-1:37", "abc", "1:37:2", "inf:1", "1=37"}) {
        typeIn(*box, refused);
        EXPECT_EQ(drawing.snapshot(), before) << refused;
    }

    typeIn(*box, "1:37");
    const OdDbAnnotationScalePtr added = CLuObjectAnnotationContext::GetByName(database(), "1:37");
    ASSERT_TRUE(added);
    EXPECT_DOUBLE_EQ(added->getPaperUnits(), 1);
    EXPECT_DOUBLE_EQ(added->getDrawingUnits(), 37);
    EXPECT_EQ(viewport(first)->annotationScale()->getName(), "1:37");
    // The factor is paper units over drawing units, here 1 / 37, or about 0.027.
    EXPECT_NEAR(viewport(first)->customScale(), 1 / 37.0, 1e-12);
    EXPECT_EQ(box->currentText(), "1:37");
    EXPECT_NE(viewport(second)->annotationScale()->getName(), "1:37");
    EXPECT_EQ(undoSteps().first(), "VIEWPORT SCALE");

    typeIn(*box, "1/4");
    EXPECT_DOUBLE_EQ(CLuObjectAnnotationContext::GetScaleValue(database(), "1/4"), 0.25);
    typeIn(*box, "0.5");
    EXPECT_DOUBLE_EQ(viewport(first)->customScale(), 0.5) << "one number is the factor";

    // Return typed in the field: a refused text is no entry of the list, and a scale applied is one step.
    const int rows = box->count();
    // The first text is refused and the second is listed already, so neither may add a row.
    for (const char* typed : {"1:0", "1:37"}) {
        const auto steps = undoSteps();
        box->lineEdit()->setText(typed);
        QTest::keyClick(box->lineEdit(), Qt::Key_Return);
        EXPECT_EQ(box->count(), rows) << typed;
        // "1:0" adds no step and "1:37" at most one. A Return handled by both the field and the
        // box would apply the scale twice and add two.
        EXPECT_LE(undoSteps().size(), steps.size() + 1) << typed;
    }

    // Typed key by key, the start of a listed scale's name (1:30) is not completed into it.
    box->lineEdit()->clear();
    box->lineEdit()->setFocus();
    QTest::keyClicks(box->lineEdit(), "1:3");
    QTest::keyClick(box, Qt::Key_Return);
    // The tolerance tells the cases apart: 1:3 gives 0.333, while a completion to 1:30 would have
    // given 0.033.
    EXPECT_NEAR(viewport(first)->customScale(), 1 / 3.0, 1e-12);
    EXPECT_EQ(box->currentText(), "1:3");
}

TEST_F(ScaleListControl, ScalesEverySelectedViewportToFitEachInAStepOfItsOwn)
{
    auto* box = add(new CLuQtScaleListCombobox(nullptr, nullptr, true));
    select({first, second});
    refreshed(box);
    // A combo box reports a change only when its index really changes. Going to 1 first makes the
    // step to 0 a change even if the box already showed "Scale to fit".
    box->setCurrentIndex(1);
    box->setCurrentIndex(0);
    ASSERT_EQ(box->currentText(), "Scale to fit");
    const OdStringArray steps = undoSteps();
    ASSERT_GE(steps.size(), 2);
    // The names come newest first, so these two belong to the latest choice, one for each
    // viewport.
    for (int step = 0; step < 2; ++step)
        EXPECT_EQ(steps[step], "VIEWPORT SCALE") << step;

    document->GetSelectionSet()->Clear();
    const auto unselected = drawing.snapshot();
    // With the selection cleared there is no viewport to set, and a choice in the list leaves the
    // drawing alone.
    box->setCurrentIndex(2);
    EXPECT_EQ(drawing.snapshot(), unselected);
}

TEST_F(ScaleListControl, FitsEverySelectedViewportAlthoughTheFirstOneChangesWhatTheBoxShows)
{
    // Gives the fit something to work on. The fitted factor itself is not prescribed; it only has
    // to differ from the starting 0.001 and from 1, and be the same in both viewports.
    drawing.addLine({0, 0}, {100, 70});
    for (const OdDbObjectId id : {first, second})
        id.openAs<OdDbViewport>(OdDb::kForWrite)->setCustomScale(0.001);
    auto* box = add(new CLuQtScaleListCombobox(nullptr, nullptr, true));
    select({first, second});
    refreshed(box);
    box->setCurrentIndex(1);
    box->setCurrentIndex(0);
    EXPECT_GT(std::abs(viewport(first)->customScale() - 0.001), 1e-6);
    EXPECT_GT(std::abs(viewport(first)->customScale() - 1), 1e-6) << "fitted, not left at the 1:1 chosen before";
    EXPECT_NEAR(viewport(second)->customScale(), viewport(first)->customScale(), 1e-9);
}

// On the sheet with nothing selected there is no viewport to show; the annotation scale is not shown for one.
TEST_F(ScaleListControl, OnTheSheetWithNothingSelectedShowsScaleToFit)
{
    // A scale unlike the expected text: a box that fell back on the annotation scale would show
    // "1:2".
    database()->setCannoscale(CLuObjectAnnotationContext::GetByName(database(), "1:2"));
    // CVPORT is 1 while the sheet itself is current and not a viewport on it.
    ASSERT_EQ(database()->get(OdVar::CVPORT), 1);
    auto* box = add(new CLuQtScaleListCombobox(nullptr, nullptr, true));
    EXPECT_EQ(refreshed(box)->currentText(), "Scale to fit");
}

TEST_F(ScaleListControl, ListsEachScaleOnceHoweverOftenItIsRefreshed)
{
    auto* box = add(new CLuQtScaleListCombobox(nullptr, nullptr, true));
    select({first});
    const QStringList listed = rows(*refreshed(box));
    ASSERT_FALSE(listed.isEmpty());
    for (int again = 0; again < 2; ++again) {
        // Makes the next paint fill the list again. Entries added without removing the old ones
        // would make it longer with each round.
        box->Invalidate();
        EXPECT_EQ(rows(*refreshed(box)), listed);
    }
    EXPECT_EQ(listed.count("1:1"), 1);
}

TEST_F(ScaleListControl, ShowsAViewportsScaleByItsFactorOrAsANumber)
{
    auto* box = add(new CLuQtScaleListCombobox(nullptr, nullptr, true));
    const OdDbAnnotationScalePtr oneToOne = CLuObjectAnnotationContext::GetByName(database(), "1:1");
    ASSERT_TRUE(oneToOne);
    {
        // The block closes the viewport before the box reads it. Its annotation scale says 1 and
        // its factor 0.0123, and the factor decides what is shown; as no listed scale has it, it
        // appears as a number.
        const auto open = first.openAs<OdDbViewport>(OdDb::kForWrite);
        open->setAnnotationScale(oneToOne);
        open->setCustomScale(0.0123);
    }
    // Four decimals show 0.0123 in full; with two it would read 0.01.
    database()->set(OdVar::LUPREC, 4);
    select({first});
    refreshed(box);
    EXPECT_EQ(box->currentText(), "0.0123");
    EXPECT_DOUBLE_EQ(box->getCurrentScale(), 0.0123);

    box->lineEdit()->setText("Scale to fit");
    // "Scale to fit" has no factor of its own, so -2 is returned for it, which cannot be mistaken
    // for a real, positive factor.
    EXPECT_DOUBLE_EQ(box->getCurrentScale(), -2);
}

TEST_F(ScaleListControl, NamesAViewportsFactorByItsOwnScaleOrTheFirstOfThatFactor)
{
    // Typed with nothing selected, "2:100" only joins the drawing. It has the same factor as 1:50,
    // namely 0.02, so the factor alone no longer settles the name.
    typeIn(*add(new CLuQtScaleListCombobox(nullptr, nullptr, true)), "2:100");
    auto* box = add(new CLuQtScaleListCombobox(nullptr, nullptr, true));
    select({first});
    refreshed(box);
    const int fifty = box->findText("1:50");
    const int twoHundredths = box->findText("2:100");
    ASSERT_TRUE(fifty > 0 && twoHundredths > 0);
    // Which of the two comes first in the list is not assumed; the lower index decides.
    const QString firstOfTheFactor = box->itemText(std::min(fifty, twoHundredths));

    struct Case {
        const char* annotation;
        const char* shown;
    };
    // With its own scale at 1:50 or 2:100 the viewport is shown by that name. The scale 1:1 does
    // not match the factor 0.02, so there the first listed scale of that factor is expected,
    // marked by the null.
    for (const Case& row : {Case{"1:50", "1:50"}, Case{"2:100", "2:100"}, Case{"1:1", nullptr}}) {
        {
            const auto open = first.openAs<OdDbViewport>(OdDb::kForWrite);
            open->setAnnotationScale(CLuObjectAnnotationContext::GetByName(database(), row.annotation));
            open->setCustomScale(0.02);
        }
        const QString expected = row.shown ? QString(row.shown) : firstOfTheFactor;
        // The box is not painted again here; it has to follow the viewport as soon as that is
        // closed.
        EXPECT_EQ(box->currentText(), expected) << row.annotation;
        EXPECT_EQ(box->currentIndex(), box->findText(expected)) << row.annotation;
    }
}

TEST_F(ScaleListControl, InsideAViewportSetsOnlyThatViewportWhateverIsSelected)
{
    auto* box = add(new CLuQtScaleListCombobox(nullptr, nullptr, true));
    select({first});
    // Work now goes on inside the second viewport while the first stays selected, so the two
    // possible targets differ.
    database()->currentLayoutId().openAs<OdDbLayout>(OdDb::kForWrite)->setActiveViewportId(second);
    ASSERT_EQ(database()->GetActiveBlockId(), database()->getModelSpaceId());
    refreshed(box);
    const double firstScale = viewport(first)->customScale();
    const int stepsBefore = undoSteps().size();

    choose(*box, "1:50");
    EXPECT_EQ(viewport(second)->annotationScale()->getName(), "1:50");
    EXPECT_NEAR(viewport(second)->customScale(), 0.02, 1e-12);
    EXPECT_DOUBLE_EQ(viewport(first)->customScale(), firstScale) << "the selected viewport is not the one worked in";
    EXPECT_EQ(undoSteps().size(), stepsBefore + 1);
    EXPECT_EQ(undoSteps().first(), "VIEWPORT SCALE");
    EXPECT_EQ(box->currentText(), "1:50");
}

TEST_F(ScaleListControl, IsDisabledOnTheModelTabAndChangesNothingThere)
{
    auto* box = add(new CLuQtScaleListCombobox(nullptr, nullptr, true));
    database()->setCurrentLayout(database()->currentLayoutId());
    database()->set(OdVar::TILEMODE, true);
    const auto before = drawing.snapshot();
    box->Invalidate();
    EXPECT_FALSE(box->isEnabled());
    EXPECT_EQ(box->currentText(), "Scale to fit");
    // Qt lets code set the index of a disabled box, so being disabled is not enough: the box
    // itself has to leave the drawing alone on this tab.
    box->setCurrentIndex(1);
    EXPECT_EQ(drawing.snapshot(), before);

    // Enabled by its owner there, the box is turned off again when asked.
    box->setEnabled(true);
    box->updateControl();
    EXPECT_FALSE(box->isEnabled());
    EXPECT_EQ(box->currentText(), "Scale to fit");
}
