/*
 * Checks how the tracker uses the dimension data of grips, and several of its answers about the
 * drawing and the view. The fixture's end grip makes a new counted dimension on request; the grips
 * own it and the tracker only borrows the pointer, so it must let go before the grips delete it.
 * Steps given to type run in order, and a lambda among them looks at the tracker while the hover
 * or drag is still going on. The later tests call the tracker directly for stretched ellipses, box
 * opacity, elevation, background and heights.
 */
#include "dyninput/LuDynamicInputTracker.h"
#include "dyninput/dimension/LuDimensionInput.h"
#include "kernel/services/LuPreferences.h"
#include "kernel/services/LuResources.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/trackers/LuTrackerContext.h"
#include "kernel/trackers/LuTrackerLayer.h"
#include "kernel/views/LuDisplayColors.h"
#include "kernel/views/LuView.h"
#include "library/trackers/grips/GripTest.h"
#include "sdk/database/variables/OdVar.h"
#include "sdk/entities/curves/OdDbArc.h"
#include "sdk/entities/curves/OdDbEllipse.h"
#include "sdk/entities/curves/OdDbLine.h"
#include "trackers/grips/LuDynamicInputGrips.h"

#include <QColor>
#include <QImage>
#include <QPainter>

#include <numbers>
#include <set>

using namespace testing;

namespace {

/// A document with dynamic input, whose selected line gives dimension data at its end grip.
class TrackerGrips : public GripTest {
protected:
    TrackerGrips()
    {
        tracker.Init(document.get());
        // Picking the line at its middle selects it, and only then does it have grips to ask for.
        // The tracker is initialised before that, so it is there for whatever the selection
        // triggers.
        type(click({5, 0}));
        // Index 1 is the grip at the end (10, 0), the one the tests hover and drag.
        const OdDbGripDataPtr& end = grips().GetGripsOfEntity(line)[1]->GetGripData();
        const auto makeOne = [](OdDbGripData*, OdDbObjectId, double, OdDbDimDataPtrArray& dimensions) {
            // A new object for each request, handed over to the caller. CountedDimension keeps a
            // list of those alive, so a leak or an early delete shows in the tests.
            dimensions.append(new CountedDimension);
        };
        end->hoverDimensions = makeOne;
        end->hotGripDimensions = makeOne;
    }
    ~TrackerGrips() override
    {
        // The tracker lets go of the document before it is taken from the registry. The product
        // name and the preference are shared by the whole program and would otherwise reach the
        // next test; the opacity test expects to start without the preference.
        tracker.DeInit();
        CLuDynamicInputTracker::eraseTracker(document.get());
        GetLuResources()->SetProductName(product);
        GetLuSystemServices()->GetPreferences()->Write(CLuDynPreferences::kGroup, CLuDynPreferences::kTransparency,
                                                       nullptr);
    }

    // Set before the constructor's body runs, so the line is already in the drawing when the body
    // clicks on it.
    const OdDbObjectId line = drawing.addLine({0, 0}, {10, 0});
    CLuDynamicInputTracker tracker;
    // Read while the fixture is built, before a test can change the name.
    const CLuString product = GetLuResources()->GetProductName();
};

OdSmartPtr<OdDbEllipse> ellipse(double start, double end)
{
    const OdSmartPtr<OdDbEllipse> made = OdDbEllipse::createObject();
    // The half axes are 4 along X and 4 * 0.5 = 2 along Y, so the whole ellipse passes through (4,
    // 0) and (0, 2).
    made->set({0, 0, 0}, OdGeVector3d::kZAxis, {4, 0, 0}, 0.5, start, end);
    return made;
}

} // namespace

TEST_F(TrackerGrips, BorrowsTheDimensionsOfGripsAndNeverDeletesThem)
{
    // On the stack on purpose: a tracker that deleted it would break the test at once.
    CountedDimension hovered;
    tracker.updateHoverGripDimensions({&hovered});
    EXPECT_THAT(tracker.getHoverGripDimensions(), ElementsAre(&hovered));
    EXPECT_FALSE(tracker.hasCustomStretch()) << "only a dragged grip stretches by its own dimensions";

    OdDbDimDataPtrArray dragged{new CountedDimension};
    tracker.updateHotGripDimensions(dragged);
    EXPECT_TRUE(tracker.hasCustomStretch());
    // The dimensions stay in the tracker; the flag alone switches the custom stretch off, and it
    // must be put back for the steps that follow.
    tracker.m_bSwitchToPolarInput = true;
    EXPECT_FALSE(tracker.hasCustomStretch()) << "typing polar coordinates instead";
    tracker.m_bSwitchToPolarInput = false;

    // Whoever made the data deletes them: clearing the values only lets go of them.
    tracker.cleanHotGripDimensionArray();
    EXPECT_THAT(*tracker.getHotGripDimensions(), IsEmpty());
    // Both are still alive: the hovered one on the stack and the dragged one on the heap.
    EXPECT_THAT(CountedDimension::alive(), SizeIs(2));
    delete dragged.first();
    // The tracker outlives this test's locals, so it must drop its pointer to hovered before that
    // goes out of scope.
    tracker.updateHoverGripDimensions({});
}

TEST_F(TrackerGrips, TheVeltraneEditionShowsNoGripDimensions)
{
    // The tracker was initialised under the old name, so the name has to be looked up when
    // dimensions arrive and not once at the start.
    GetLuResources()->SetProductName("Veltrane Draft");
    CountedDimension dimension;
    OdDbDimDataPtrArray list{&dimension};
    tracker.updateHoverGripDimensions(list);
    tracker.updateHotGripDimensions(list);
    EXPECT_THAT(tracker.getHoverGripDimensions(), IsEmpty());
    EXPECT_THAT(*tracker.getHotGripDimensions(), IsEmpty());
    EXPECT_FALSE(tracker.hasCustomStretch());
}

TEST_F(TrackerGrips, TheGripsOfTheDocumentHandTheirDimensionsToItsTracker)
{
    EXPECT_NE(CLuDynamicInputGrips::Of(document.get()), nullptr);

    // Moving onto the grip is not enough: the dimensions are asked for once the hover time has
    // passed.
    type(moveTo({10, 0}), hoverElapsed());
    EXPECT_THAT(tracker.getHoverGripDimensions(), SizeIs(1));
    EXPECT_FALSE(tracker.hasCustomStretch()) << "only a dragged grip stretches by its own dimensions";
    type(moveTo({3, 4}));
    EXPECT_THAT(tracker.getHoverGripDimensions(), IsEmpty()) << "let go of before they are deleted";

    const auto duringTheDrag = [&] {
        EXPECT_THAT(*tracker.getHotGripDimensions(), SizeIs(1));
        EXPECT_TRUE(tracker.hasCustomStretch());
        tracker.m_bSwitchToPointerInput = true;
        EXPECT_FALSE(tracker.hasCustomStretch()) << "typing coordinates instead";
        // Put back so that the rest of the drag runs as usual.
        tracker.m_bSwitchToPointerInput = false;
    };
    // The first click picks up the end grip and the second drops it, so the lambda between them
    // sees a drag in progress.
    type(click({10, 0}), moveTo({12, 2}), duringTheDrag, click({12, 2}));
    EXPECT_THAT(*tracker.getHotGripDimensions(), IsEmpty());
    EXPECT_THAT(CountedDimension::alive(), IsEmpty());
}

TEST_F(TrackerGrips, ClearingTheHotDimensionsDuringADragLeavesThemToTheGripsThatOwnThem)
{
    const auto clearDuringTheDrag = [&] {
        // A failed ASSERT leaves only this lambda; the moves and clicks after it still run and end
        // the drag.
        ASSERT_THAT(*tracker.getHotGripDimensions(), SizeIs(1));
        tracker.cleanHotGripDimensionArray();
        EXPECT_THAT(*tracker.getHotGripDimensions(), IsEmpty());
        EXPECT_THAT(CountedDimension::alive(), SizeIs(1)) << "the grip drag still holds them, and deletes them";
    };
    // A transparent command's end clears the values while the drag goes on.
    const auto clearTheValues = [&] {
        ASSERT_THAT(*tracker.getHotGripDimensions(), SizeIs(1));
        tracker.clearValues(false);
        EXPECT_THAT(*tracker.getHotGripDimensions(), IsEmpty());
        EXPECT_THAT(CountedDimension::alive(), SizeIs(1));
    };
    // The move to (13, 2) gives the tracker the dimensions again, which is why clearTheValues can
    // expect one after the earlier clearing.
    type(click({10, 0}), moveTo({12, 2}), clearDuringTheDrag, moveTo({13, 2}), clearTheValues, moveTo({14, 2}),
         click({14, 2}));
    // The end of the drag deletes the dimension although the tracker had dropped it twice. Had
    // clearing deleted it too, it would have been deleted twice.
    EXPECT_THAT(CountedDimension::alive(), IsEmpty());
}

// The dimensions of a hovered grip are dimension input: with pointer input alone the other boxes do not give way.
TEST_F(TrackerGrips, AHoveredGripIsOnlyMeasuredWithDimensionInputOn)
{
    // Makes the dimension input that the lambda below dereferences, so it has to come before the
    // first hover.
    tracker.createInputs(document.get());
    // DYNMODE is a sum of bits, 1 for pointer input and 2 for dimension input, so 2 and 3 both
    // measure and 1 does not.
    for (const auto& [dynMode, measured] : {std::pair(1, false), std::pair(2, true), std::pair(3, true)}) {
        odSetVar(OdVar::DYNMODE, static_cast<short>(dynMode));
        // The tracker works with the values it read last, so a changed variable counts only after
        // this call.
        tracker.updateSystemVariables(document.get());
        // Starts as the wrong answer, so the test fails if the lambda never runs or leaves early
        // at its ASSERT.
        bool inside = !measured;
        type(moveTo({10, 0}), hoverElapsed(), [&] {
            // As the tracker's picture of the hovered grip does: the line's end has dimensions to show.
            CLuDimensionInput& dimensions = *tracker.dimensionInput();
            // Brings the input up to date with the hovered grip, which the drawing call after it
            // relies on.
            dimensions.checkGripState();
            dimensions.DrawDimension(line.openAs<OdDbLine>(), {10, 0, 0}, nullptr, 3);
            ASSERT_TRUE(tracker.isValidHoverPoint());
            inside = tracker.IsInsideHover();
        });
        EXPECT_EQ(inside, measured) << "DYNMODE " << dynMode;
        // Leaves the grip, so that the next mode starts with a hover of its own.
        type(moveTo({3, 4}));
    }
}

// The hovered end of an ellipse's axis or of an arc has its dimensions painted over the view, as a line's end has.
TEST_F(TrackerGrips, PaintsTheDimensionsOfAHoveredGripOfAnEllipseOrAnArc)
{
    odSetVar(OdVar::DYNMODE, 3);
    tracker.updateSystemVariables(document.get());
    tracker.createInputs(document.get());
    drawing.add(ellipse(0, kTwoPi));
    const OdDbArcPtr arc = OdDbArc::createObject();
    arc->setCenter({20, 0, 0});
    arc->setRadius(3);
    arc->setStartAngle(0);
    arc->setEndAngle(std::numbers::pi);
    drawing.add(arc);
    // The line's selection is cancelled first. The two clicks then hit the curves themselves: (0,
    // 2) is the end of the ellipse's short axis and (20, 3) the top of the arc.
    type("^C", click({0, 2}), click({20, 3}));
    const auto painted = [&] {
        CLuTrackerLayer layer;
        // Without a painter the context collects the drawing in the layer, and nothing reaches the
        // picture until the layer is painted below.
        CLuTrackerContext context(document.get(), document->GetActiveView(), nullptr, &layer);
        CLuDimensionInput& dimensions = *tracker.dimensionInput();
        dimensions.checkGripState();
        dimensions.DrawAllDimensions(&context, 3);
        QImage picture(1280, 800, QImage::Format_ARGB32_Premultiplied);
        // Fully transparent at the start, so any pixel with some alpha was painted by the
        // dimensions.
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        layer.Paint(painter, *document->GetViewManager());
        // The painter has to be finished with the image before its pixels are read.
        painter.end();
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (qAlpha(picture.pixel(x, y)) != 0)
                    return true;
        return false;
    };
    // (4, 0) ends the ellipse's long axis, and (23, 0) is the arc's centre at 20 plus its radius
    // of 3.
    for (const auto& [grip, what] : {std::pair(TestPoint(4, 0), "the end of the ellipse's axis"),
                                     std::pair(TestPoint(23, 0), "the end of the arc")}) {
        bool shown = false;
        // painted has to run before the last move, which goes to a point away from both curves and
        // ends the hover.
        type(
            moveTo(grip), hoverElapsed(), [&] { shown = painted(); }, moveTo({14, 5}));
        EXPECT_TRUE(shown) << what;
    }
}

TEST_F(TrackerGrips, TheBasePointOfAGripDragIsResetWhileTheGripsAreDisplaced)
{
    CLuDynamicInputGrips* grips = CLuDynamicInputGrips::Of(document.get());
    ASSERT_NE(grips, nullptr);
    EXPECT_FALSE(grips->IsBasePointReset());
    tracker.m_bGripDisplacement = true;
    EXPECT_TRUE(grips->IsBasePointReset());

    // Three different values, so that a write by the refused call would show.
    OdGePoint3d point(1, 2, 3);
    EXPECT_FALSE(grips->getStretchLockPoint(line, point)) << "no stretch runs";
    EXPECT_EQ(point, OdGePoint3d(1, 2, 3));
}

TEST_F(TrackerGrips, AStretchedEllipticalArcIsShownAsItsWholeEllipse)
{
    // None of these three adds an entry: only an open elliptical arc has a whole ellipse to show,
    // and a null id is passed over.
    tracker.DrawTemporaryObjects(ellipse(0, 2 * std::numbers::pi));
    tracker.DrawTemporaryObjects(OdDbEntityPtr(makeCircle({0, 0}, 1)));
    tracker.DrawTemporaryObjects(OdDbObjectId());
    EXPECT_THAT(tracker.m_selectionMap, IsEmpty()) << "a closed ellipse, a circle, nothing";

    const OdSmartPtr<OdDbEllipse> arc = ellipse(0, std::numbers::pi / 2);
    tracker.DrawTemporaryObjects(arc);
    ASSERT_THAT(tracker.m_selectionMap, SizeIs(1));
    // The key is the entity that was passed in, and the value is a closed copy of it with its
    // flag. Both names refer into the map and must not be used once the entry is replaced.
    const auto& [copy, drawn] = tracker.m_selectionMap.begin()->second;
    const OdSmartPtr<OdDbEllipse> whole = OdDbEllipse::cast(copy.get());
    ASSERT_TRUE(whole);
    EXPECT_TRUE(whole->isClosed());
    EXPECT_FALSE(drawn) << "outside a stretch";
    EXPECT_FALSE(arc->isClosed()) << "the stretched copy itself is left alone";

    // In a stretch each update shows the copy it made last.
    tracker.setInsideStretchCommand(true);
    // Set by hand to stand for a copy that is already on the screen.
    tracker.m_selectionMap.begin()->second.second = true;
    const OdSmartPtr<OdDbEllipse> next = ellipse(0, std::numbers::pi);
    tracker.DrawTemporaryObjects(next);
    ASSERT_THAT(tracker.m_selectionMap, SizeIs(1));
    // The entry for the previous arc is gone and the new arc is the only key, so a long stretch
    // does not pile up copies.
    EXPECT_EQ(tracker.m_selectionMap.begin()->first.get(), next.get());
    EXPECT_TRUE(tracker.m_selectionMap.begin()->second.second);

    tracker.OnMainSelectionSetChanged();
    EXPECT_THAT(tracker.m_selectionMap, IsEmpty()) << "another selection shows none of the old copies";
    // Only the copies are dropped; the tracker keeps its document.
    EXPECT_EQ(tracker.document(), document.get());
}

TEST_F(TrackerGrips, TheBoxesAreAtLeastATenthOpaque)
{
    CLuPreferences& preferences = *GetLuSystemServices()->GetPreferences();
    EXPECT_DOUBLE_EQ(tracker.getControlTransparency(), 0.1) << "without the preference";
    // Despite the name the result is an opacity, 1 - percent / 100 but at least 0.1: 95 would give
    // 0.05 and is raised to 0.1, 40 gives 0.6. It follows each write without another call.
    for (const auto& [percent, opacity] : {std::pair{95, 0.1}, std::pair{0, 1.0}, std::pair{40, 0.6}}) {
        preferences.Write(CLuDynPreferences::kGroup, CLuDynPreferences::kTransparency,
                          OdResBuf::newRb(OdResBuf::kRtInt32, percent));
        EXPECT_DOUBLE_EQ(tracker.getControlTransparency(), opacity) << percent;
    }
}

TEST_F(TrackerGrips, TellsTheDrawingsElevationAndItsBackground)
{
    // The sign does not matter, only the size: 1e-11 counts as no elevation and 1e-9 already
    // counts as one.
    for (const auto& [elevation, raised] : {std::pair{1e-11, false}, std::pair{-1e-9, true}, std::pair{2.0, true}}) {
        database()->set(OdVar::ELEVATION, elevation);
        tracker.updateSystemVariables(document.get());
        EXPECT_EQ(tracker.hasElevation(), raised) << elevation;
    }

    QColor colour(1, 2, 3, 4);
    // A tracker that was never initialised has no document and must leave the caller's colour as
    // it is.
    CLuDynamicInputTracker().getBackgroundColor(colour);
    EXPECT_EQ(colour, QColor(1, 2, 3, 4)) << "no document, no colour";
    tracker.getBackgroundColor(colour);
    const QColor model = GetLuDisplayColors()->GetModelBackgroundColor();
    // The colour went in with an alpha of 4, so the 255 shows that alpha is set as well.
    EXPECT_EQ(colour, QColor(model.red(), model.green(), model.blue(), 255));
}

TEST_F(TrackerGrips, MeasuresAHeightAboveAPlaneSeenFromAbove)
{
    const OdGeMatrix3d raised = OdGeMatrix3d::translation({0, 0, 2});
    OdGePoint3d above(0, 0, 5);
    // The plane lies at z = 2, so the height is 5 - 2 = 3. Below the plane it is negative: -1 - 2
    // = -3.
    EXPECT_DOUBLE_EQ(tracker.getHeight(raised, above, {}), 3);
    OdGePoint3d below(0, 0, -1);
    EXPECT_DOUBLE_EQ(tracker.getHeight(raised, below, {}), -3);
    EXPECT_EQ(below, OdGePoint3d(0, 0, -1)) << "in a plan view the point stays";
}

TEST_F(TrackerGrips, MeasuresAHeightInATiltedViewOnTheUprightPlaneUnderTheCursor)
{
    CLuView& view = *document->GetActiveView();
    view.Orbit(std::numbers::pi / 4, 0.3);
    OdGePoint3d point(3, 1, 0);
    // Taken before getHeight, which may move the point it is given.
    const QPointF pixel = view.WorldToScreen(point);
    const double height = tracker.getHeight(OdGeMatrix3d::translation({0, 0, 1}), point, {});

    // The view direction crossed with Z is the horizontal line of the upright plane. In a plan
    // view the two are parallel and give no such line, so this works only after the orbit.
    const OdGeVector3d upright = view.GetViewDirection().crossProduct(OdGeVector3d::kZAxis).normal();
    EXPECT_NEAR((point - OdGePoint3d(0, 0, 1)).dotProduct(upright.crossProduct(OdGeVector3d::kZAxis)), 0, 1e-9)
        << "moved onto the upright plane through the origin";
    const QPointF after = view.WorldToScreen(point);
    EXPECT_NEAR(after.x(), pixel.x(), 1e-6);
    EXPECT_NEAR(after.y(), pixel.y(), 1e-6) << "under the same pixel";
    // The plane lies at z = 1 and the moved point is measured, so the height is its new z less 1.
    EXPECT_NEAR(height, point.z - 1, 1e-9);
    EXPECT_FALSE(tracker.getUseUpdatedRawScreenPoint()) << "only while a box command runs";
}
