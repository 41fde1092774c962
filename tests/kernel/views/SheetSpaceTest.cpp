/*
 * Checks how a viewport of a sheet is entered and left, which one is offered for entering, and
 * which one lies under a pixel. The fixture builds two sheets and leaves Plan current; the tests
 * then call LuSheetSpace with the database or the view manager and compare outcomes, the current
 * viewport and CVPORT. Steps within a test build on each other, since a call acts on the state
 * that the one before it left.
 */
#include "kernel/views/LuSheetSpace.h"
#include "kernel/views/LuView.h"
#include "kernel/views/LuViewManager.h"
#include "sdk/database/layouts/OdDbLayout.h"
#include "sdk/entities/OdDbViewport.h"
#include "support/sdk/TestDrawing.h"

#include <gmock/gmock.h>

using namespace testing;
using LuSheetSpace::Outcome;

namespace {

/// A sheet with three viewports side by side, the middle one off, and a second sheet with one of its own.
class SheetSpace : public Test {
protected:
    SheetSpace()
    {
        // These proportions match the 24 by 6 window zoomed to below, so the sheet fills the image
        // exactly, at 100 / 6 or about 16.7 pixels to a unit.
        manager.SetSize({400, 100});
        // The paper space id is asked for again after each switch: this viewport goes to the other
        // sheet, the three in the loop to Plan.
        drawing->setCurrentLayout(other);
        elsewhere = addViewport(drawing->getPaperSpaceId(), 4);
        drawing->setCurrentLayout(plan);
        for (const double x : {4.0, 12.0, 20.0})
            viewports.push_back(addViewport(drawing->getPaperSpaceId(), x));
        viewports[1].openAs<OdDbViewport>(OdDb::kForWrite)->setOn(false);
        manager.GetOverallView()->ZoomWindow({0, 0, 0}, {24, 6, 0});
    }

    template <class Entity>
    static OdSmartPtr<Entity> edit(OdDbObjectId id)
    {
        return id.openAs<Entity>(OdDb::kForWrite);
    }

    OdDbObjectId addViewport(OdDbObjectId block, double x)
    {
        const auto made = OdDbViewport::createObject();
        made->setCenterPoint({x, 3, 0});
        // With centres 8 apart and a width of 6, the three cover x from 1 to 7, 9 to 15 and 17 to
        // 23, with y from 1 to 5, leaving bare paper between them.
        made->setWidth(6);
        made->setHeight(4);
        made->setViewHeight(40);
        return drawing.add(made, block);
    }

    QPointF pixelOf(double x, double y) { return manager.GetOverallView()->WorldToScreen({x, y, 0}); }
    OdDbObjectId current() const { return LuSheetSpace::CurrentViewport(*drawing.database()); }

    TestDrawing drawing;
    CLuViewManager manager{drawing.database()};
    OdDbObjectId other = drawing->createLayout("Other");
    OdDbObjectId plan = drawing->createLayout("Plan");
    OdDbObjectId elsewhere;
    std::vector<OdDbObjectId> viewports;
};

TEST_F(SheetSpace, EntersOnlyAViewportThatIsOnOfTheCurrentSheet)
{
    const auto overall = plan.openAs<OdDbLayout>()->overallVportId();
    const struct {
        const char* what;
        OdDbObjectId viewport;
        Outcome outcome;
    } cases[] = {
        {"the sheet's own", overall, Outcome::kNoViewport},
        {"one that is off", viewports[1], Outcome::kNoViewport},
        {"one of another sheet", elsewhere, Outcome::kNoViewport},
        {"none", {}, Outcome::kNoViewport},
        {"one that is on", viewports[2], Outcome::kDone},
        {"the current one", viewports[2], Outcome::kUnchanged},
    };
    // The order matters: the last case gives kUnchanged only because the one before it made the
    // same viewport current.
    for (const auto& each : cases) {
        EXPECT_EQ(LuSheetSpace::Enter(*drawing.database(), each.viewport), each.outcome) << each.what;
    }
    EXPECT_EQ(current(), viewports[2]);
    EXPECT_EQ(manager.GetActiveView()->GetViewportId(), viewports[2]) << "points go through its view";
    EXPECT_EQ(drawing->get(OdVar::CVPORT), viewports[2].openAs<OdDbViewport>()->number());

    EXPECT_EQ(LuSheetSpace::Leave(*drawing.database()), Outcome::kDone);
    EXPECT_FALSE(current());
    EXPECT_EQ(drawing->get(OdVar::CVPORT), 1);
    EXPECT_EQ(LuSheetSpace::Leave(*drawing.database()), Outcome::kUnchanged);

    const OdDbObjectId small = addViewport(drawing->getPaperSpaceId(), 12);
    edit<OdDbViewport>(small)->setWidth(0.5);
    edit<OdDbViewport>(small)->setHeight(0.5);
    EXPECT_EQ(LuSheetSpace::Enter(*drawing.database(), small), Outcome::kDone) << "a small one is a viewport too";
}

TEST_F(SheetSpace, OnTheModelTabThereIsNothingToEnterOrLeave)
{
    // viewports[0] is on and could be entered on the sheet, so the model tab alone decides the
    // outcomes below.
    drawing->set(OdVar::TILEMODE, true);
    EXPECT_EQ(LuSheetSpace::Enter(*drawing.database(), viewports[0]), Outcome::kModelTab);
    EXPECT_EQ(LuSheetSpace::Leave(*drawing.database()), Outcome::kModelTab);
    EXPECT_FALSE(current());
    EXPECT_FALSE(LuSheetSpace::ViewportToEnter(manager));
}

TEST_F(SheetSpace, EntersTheViewportThatWasCurrentLastOrElseTheFirstThatIsOn)
{
    // Nothing has been entered yet, so the first one that is on is offered; after the visit below,
    // viewports[2] goes before it.
    EXPECT_EQ(LuSheetSpace::ViewportToEnter(manager), viewports[0]);
    LuSheetSpace::Enter(*drawing.database(), viewports[2]);
    LuSheetSpace::Leave(*drawing.database());
    EXPECT_EQ(LuSheetSpace::ViewportToEnter(manager), viewports[2]);

    viewports[2].openAs<OdDbViewport>(OdDb::kForWrite)->setOn(false);
    EXPECT_EQ(LuSheetSpace::ViewportToEnter(manager), viewports[0]) << "one that is off is not entered";
    viewports[0].openAs<OdDbViewport>(OdDb::kForWrite)->setOn(false);
    EXPECT_FALSE(LuSheetSpace::ViewportToEnter(manager));
}

TEST_F(SheetSpace, FindsTheViewportThatShowsAPixelButNoneOnThePaperOrInOneThatIsOff)
{
    EXPECT_EQ(LuSheetSpace::ViewportAt(manager, pixelOf(4, 3)), viewports[0]);
    EXPECT_EQ(LuSheetSpace::ViewportAt(manager, pixelOf(20, 4.5)), viewports[2]);
    EXPECT_FALSE(LuSheetSpace::ViewportAt(manager, pixelOf(12, 3)));
    // x = 8 lies in the gap between 7 and 9, and y = 5.5 in the next check lies above the top edge
    // at 5.
    EXPECT_FALSE(LuSheetSpace::ViewportAt(manager, pixelOf(8, 3)));
    EXPECT_FALSE(LuSheetSpace::ViewportAt(manager, pixelOf(4, 5.5)));
}

} // namespace
