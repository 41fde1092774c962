/*
 * Tests how viewports are laid out on a paper sheet, clipped by a boundary entity, and then moved
 * or turned. A fixture gives Layout1 a known page and notes how many entities the sheet holds, so
 * that a test sees just the viewports appended afterwards. Tests pass corners, an arrangement or a
 * boundary to the creator and compare the resulting frames with widths, heights and centres worked
 * out by hand. Those on transformations first create a single viewport, apply a matrix to it by id
 * and then reopen it to read the twist, the view and the outline polyline. Loops that create
 * viewports case after case on one sheet must move the starting mark forward each time.
 */
#include "layouts/LuViewportCreator.h"
#include "layouts/LuViewportTransformations.h"

#include "kernel/documents/LuLayouts.h"
#include "kernel/views/LuSheet.h"
#include "kernel/views/LuView.h"
#include "sdk/database/annotation/OdDbAnnotationScale.h"
#include "sdk/database/layouts/OdDbLayout.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/tables/OdDbLayerTableRecord.h"
#include "sdk/database/tables/OdDbViewportTable.h"
#include "sdk/database/tables/OdDbViewportTableRecord.h"
#include "sdk/entities/OdDbViewport.h"
#include "sdk/entities/curves/OdDbCircle.h"
#include "sdk/entities/curves/OdDbLine.h"
#include "sdk/entities/curves/polylines/OdDbPolyline.h"
#include "support/kernel/DocumentTest.h"

#include <gmock/gmock.h>

using testing::HasSubstr;

namespace {

// Used for lengths in sheet units and for angles in radians alike; checks that go through a
// model-to-paper matrix allow 1e-6 instead.
constexpr double kTolerance = 1e-9;

/// A sheet A4 lying, in millimetres, with 10 free on every side, current.
class Viewports : public DocumentTest {
protected:
    Viewports()
    {
        // GoogleTest builds a new fixture for each test, so page changes made by one test do not
        // reach the next.
        const OdDbObjectId layout = LuLayouts::Find(*database(), "Layout1");
        OdDbPlotSettings::PageSetup setup = layout.openAs<OdDbLayout>()->pageSetup();
        setup.paperWidth = 297;
        setup.paperHeight = 210;
        setup.leftMargin = setup.bottomMargin = setup.rightMargin = setup.topMargin = 10;
        setup.plotOrigin = {-10, -10};
        setup.paperUnits = OdDbPlotSettings::kMillimeters;
        // The setup above is a copy, so the edits count only once it is written back through a
        // layout opened for writing.
        layout.openAs<OdDbLayout>(OdDb::kForWrite)->setPageSetup(setup);
        LuLayouts::MakeCurrent(*database(), "Layout1");
        // Read after Layout1 becomes current, because the database's paper space block is that of
        // the layout last active; asked earlier, it could name another sheet.
        sheet = database()->getPaperSpaceId();
        // Whatever the sheet already holds, its own viewports included, lies below this index and
        // is left out by added().
        before = sheetContents().size();
    }

    OdDbObjectIdArray sheetContents() const { return sheet.openAs<OdDbBlockTableRecord>()->entityIds(); }
    /// The viewports added since the test began, in their order.
    std::vector<OdDbViewportPtr> added() const
    {
        std::vector<OdDbViewportPtr> viewports;
        const OdDbObjectIdArray ids = sheetContents();
        // Relies on new entities being appended: the mark is an index, so removing an earlier
        // entity would shift the new ones below it. Lines, circles and polylines among the new
        // entities fail the cast and are skipped.
        for (int index = before; index < ids.size(); ++index) {
            if (auto viewport = ids[index].openAs<OdDbViewport>())
                viewports.push_back(viewport);
        }
        return viewports;
    }
    OdDbObjectId addOnSheet(OdDbEntity* entity) { return drawing.add(entity, sheet); }
    // The closed flag is separate from the geometry: points whose last equals the first still give
    // an open polyline unless closed is passed, and the boundary test needs exactly that case.
    OdDbObjectId addPolyline(const std::vector<OdGePoint2d>& points, bool closed = false)
    {
        const auto polyline = OdDbPolyline::createObject();
        polyline->setDatabaseDefaults(database());
        for (int index = 0; index < int(points.size()); ++index)
            polyline->addVertexAt(index, points[index]);
        polyline->setClosed(closed);
        return addOnSheet(polyline);
    }

    OdDbObjectId sheet;
    // A position in the sheet's entity list, not a count of viewports. Tests that create viewports
    // in a loop set it again before each case.
    int before = 0;
};

// A frame given by its size and middle, as a viewport stores it. The lower half of a 30 by 12
// rectangle at the origin is {30, 6, {15, 3}}.
struct Placed {
    double width;
    double height;
    OdGePoint2d centre;
};

// Compares by position, so the order in which viewports are created is part of what is tested.
void expectPlaced(const std::vector<OdDbViewportPtr>& viewports, const std::vector<Placed>& expected)
{
    // Stops before the loop could index past the shorter list. A fatal assertion leaves only this
    // function; the calling test goes on.
    ASSERT_EQ(viewports.size(), expected.size());
    for (std::size_t index = 0; index < expected.size(); ++index) {
        SCOPED_TRACE(index);
        EXPECT_NEAR(viewports[index]->width(), expected[index].width, kTolerance);
        EXPECT_NEAR(viewports[index]->height(), expected[index].height, kTolerance);
        EXPECT_NEAR(viewports[index]->centerPoint().x, expected[index].centre.x, kTolerance);
        EXPECT_NEAR(viewports[index]->centerPoint().y, expected[index].centre.y, kTolerance);
    }
}

// Builds a viewport that is not yet in the database; the split methods are expected to add it. The
// centre is the middle of the 30 by 12 rectangle used by the caller.
OdDbViewportPtr prepared(OdDbDatabase* database, double width, double height)
{
    const auto viewport = OdDbViewport::createObject();
    viewport->setDatabaseDefaults(database, true);
    viewport->setWidth(width);
    viewport->setHeight(height);
    viewport->setCenterPoint({15, 6, 0});
    return viewport;
}

TEST_F(Viewports, ArrangementsShareTheRectangleByTheirName)
{
    OdGePoint3d first(0, 0, 0);
    OdGePoint3d second(30, 12, 0);
    OdGePoint3d centre(15, 6, 0);
    OdGeExtents3d extents(first, second);
    CLuViewportCreator creator(false);
    // The names are matched without regard to case. For three, the name tells where the large
    // viewport goes: "_RIGHT" puts a 15 by 12 one at x = 22.5, covering 15 to 30, and stacks two
    // of 15 by 6 in the left half. "_ABOVE" is no split for two, so both keep the prepared 30 by
    // 12 about (15, 6).
    const struct {
        const char* name;
        int count;
        std::vector<Placed> expected;
    } cases[] = {
        {"_HORIZONTAL", 2, {{30, 6, {15, 3}}, {30, 6, {15, 9}}}},
        {"_vertical", 2, {{15, 12, {7.5, 6}}, {15, 12, {22.5, 6}}}},
        {"_ABOVE", 2, {{30, 12, {15, 6}}, {30, 12, {15, 6}}}},
        {"_HORIZONTAL", 3, {{30, 4, {15, 2}}, {30, 4, {15, 6}}, {30, 4, {15, 10}}}},
        {"_RIGHT", 3, {{15, 12, {22.5, 6}}, {15, 6, {7.5, 3}}, {15, 6, {7.5, 9}}}},
        {"_above", 3, {{30, 6, {15, 9}}, {15, 6, {7.5, 3}}, {15, 6, {22.5, 3}}}},
        {"_LEFT", 3, {{15, 12, {7.5, 6}}, {15, 6, {22.5, 3}}, {15, 6, {22.5, 9}}}},
        {"_BELOW", 3, {{30, 6, {15, 3}}, {15, 6, {7.5, 9}}, {15, 6, {22.5, 9}}}},
        {"_VERTICAL", 3, {{10, 12, {5, 6}}, {10, 12, {15, 6}}, {10, 12, {25, 6}}}},
        {"", 4, {{15, 6, {7.5, 3}}, {15, 6, {22.5, 3}}, {15, 6, {7.5, 9}}, {15, 6, {22.5, 9}}}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(std::string(each.name) + " " + std::to_string(each.count));
        // Viewports from earlier cases stay on the sheet, so the mark moves past them.
        before = sheetContents().size();
        // For four, the viewports are handed over already at quarter-rectangle size, 15 by 6; for
        // two and three they start at the full 30 by 12 and the split has to shrink them.
        const double size = each.count == 4 ? 0.5 : 1;
        std::vector<OdDbViewportPtr> given;
        for (int index = 0; index < each.count; ++index)
            given.push_back(prepared(database(), 30 * size, 12 * size));
        if (each.count == 2)
            creator.SplitViewportToTwo(database(), each.name, first, second, centre, extents, given[0], given[1]);
        else if (each.count == 3)
            creator.SplitViewportToThree(database(), each.name, first, second, centre, extents, given[0], given[1],
                                         given[2]);
        else
            creator.SplitViewportToFour(database(), first, second, centre, extents, given[0], given[1], given[2],
                                        given[3]);
        expectPlaced(added(), each.expected);
        // The very objects passed in must end up on the sheet, in the order given, not copies of
        // them.
        for (std::size_t index = 0; index < given.size(); ++index) {
            EXPECT_EQ(given[index]->objectId(), added()[index]->objectId());
        }
    }
}

TEST_F(Viewports, ARectangularArrangementFillsTheCornersInAnyOrder)
{
    // Numbers 1 to 9 give the same layouts as the named splits. 12 stands for a number with no
    // arrangement and must add nothing.
    const struct {
        int arrangement;
        std::vector<Placed> expected;
    } cases[] = {
        {0, {{30, 12, {15, 6}}}},
        {1, {{30, 6, {15, 3}}, {30, 6, {15, 9}}}},
        {2, {{15, 12, {7.5, 6}}, {15, 12, {22.5, 6}}}},
        {3, {{30, 6, {15, 9}}, {15, 6, {7.5, 3}}, {15, 6, {22.5, 3}}}},
        {4, {{30, 6, {15, 3}}, {15, 6, {7.5, 9}}, {15, 6, {22.5, 9}}}},
        {5, {{30, 4, {15, 2}}, {30, 4, {15, 6}}, {30, 4, {15, 10}}}},
        {6, {{15, 12, {7.5, 6}}, {15, 6, {22.5, 3}}, {15, 6, {22.5, 9}}}},
        {7, {{15, 12, {22.5, 6}}, {15, 6, {7.5, 3}}, {15, 6, {7.5, 9}}}},
        {8, {{10, 12, {5, 6}}, {10, 12, {15, 6}}, {10, 12, {25, 6}}}},
        {9, {{15, 6, {7.5, 3}}, {15, 6, {22.5, 3}}, {15, 6, {7.5, 9}}, {15, 6, {22.5, 9}}}},
        {12, {}},
    };
    CLuViewportCreator creator(true);
    for (const auto& each : cases) {
        SCOPED_TRACE(each.arrangement);
        before = sheetContents().size();
        // The corners are lower right and upper left, so neither is the minimum, yet the frames
        // must match those from ordered corners. They are declared inside the loop because the
        // call writes to them.
        OdGePoint3d first(30, 0, 0);
        OdGePoint3d second(0, 12, 0);
        const OdDbViewportPtr last =
            creator.CreateRectangularViewport(document, each.arrangement, false, first, second);
        expectPlaced(added(), each.expected);
        if (!each.expected.empty()) {
            // With several viewports made, the one returned is the last added.
            EXPECT_EQ(last->objectId(), added().back()->objectId());
        } else {
            // Even when nothing is made the result can be dereferenced: it is a viewport without
            // an object id, so callers have to test the id rather than the pointer.
            EXPECT_FALSE(last->objectId());
        }
    }
}

TEST_F(Viewports, PickedCornersComeBackAsTheViewSeesThemWhileTheViewportsStayWherePicked)
{
    zoomTo({100, 50}, {200, 150});
    // Taken before the call, so that the expected corners come from the view as it was when they
    // were picked.
    const OdGeMatrix3d toEye = document->GetActiveView()->GetWorldToEyeTransform();
    const OdGePoint3d picked[] = {{0, 0, 0}, {30, 12, 0}};
    // With an identity transform the returned corners would equal the picked ones, and the checks
    // below would pass without any conversion having happened.
    ASSERT_FALSE((toEye * picked[0]).isEqualTo(picked[0])) << "the view must look elsewhere than at the origin";
    OdGePoint3d first = picked[0];
    OdGePoint3d second = picked[1];
    // The corners are both input and output: frames are placed from the picked values, and only
    // the caller's variables end up in eye coordinates. A caller who needs the sheet points
    // afterwards must keep a copy.
    CLuViewportCreator(false).CreateRectangularViewport(document, 1, false, first, second);
    EXPECT_TRUE(first.isEqualTo(toEye * picked[0], OdGeTol(1e-9)));
    EXPECT_TRUE(second.isEqualTo(toEye * picked[1], OdGeTol(1e-9)));
    expectPlaced(added(), {{30, 6, {15, 3}}, {30, 6, {15, 9}}});
}

TEST_F(Viewports, AnArrangementIsNumberedByHowManyViewportsItMakesAndItsName)
{
    // These are the numbers that CreateRectangularViewport accepts: 3 with "_Above" gives 3, the
    // layout with the wide viewport on top. For one and four viewports the name is ignored; for
    // two and three an unknown name gives -1, as does a count of five.
    const struct {
        int count;
        const char* name;
        int number;
    } cases[] = {
        {1, "", 0},       {1, "_Vertical", 0},   {2, "_horizontal", 1}, {2, "_VERTICAL", 2}, {3, "_Above", 3},
        {3, "_Below", 4}, {3, "_Horizontal", 5}, {3, "_left", 6},       {3, "_Right", 7},    {3, "_Vertical", 8},
        {4, "", 9},       {4, "_Left", 9},       {2, "_Left", -1},      {3, "", -1},         {5, "", -1},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(std::to_string(each.count) + " " + each.name);
        EXPECT_EQ(CLuViewportCreator::ArrangementNumber(each.count, each.name), each.number);
    }
}

TEST_F(Viewports, EveryNewViewportShowsTheWholeModel)
{
    // The model's extents become 200 by 100 with the middle at (200, 150), the point that has to
    // land on each viewport's centre.
    drawing.addLine({100, 100}, {300, 200});
    const OdGePoint3d ends[] = {{100, 100, 0}, {300, 200, 0}};
    const auto expectShown = [&](const OdDbViewport& viewport) {
        const OdGeMatrix3d toPaper = viewport.modelToPaper();
        EXPECT_TRUE((OdGePoint3d(200, 150, 0).transformBy(toPaper)).isEqualTo(viewport.centerPoint(), OdGeTol(1e-6)));
        // Taken by value, since transformBy changes the point and the ends are needed again for
        // the next viewport.
        for (OdGePoint3d end : ends) {
            end.transformBy(toPaper);
            EXPECT_LE(std::abs(end.x - viewport.centerPoint().x), viewport.width() / 2 + 1e-6);
            EXPECT_LE(std::abs(end.y - viewport.centerPoint().y), viewport.height() / 2 + 1e-6);
        }
    };
    CLuViewportCreator creator(false);
    // One frame, three flat strips and four quarters, so the fit is tried with different
    // proportions and counts.
    for (const int arrangement : {0, 5, 9}) {
        SCOPED_TRACE(arrangement);
        before = sheetContents().size();
        OdGePoint3d first(0, 0, 0);
        OdGePoint3d second(30, 12, 0);
        creator.CreateRectangularViewport(document, arrangement, false, first, second);
        ASSERT_FALSE(added().empty());
        for (const OdDbViewportPtr& viewport : added())
            expectShown(*viewport);
    }
    {
        SCOPED_TRACE("fit");
        expectShown(*creator.createFitViewport(database()));
    }
    SCOPED_TRACE("boundary");
    // The circle goes on the sheet, not into the model, so it does not alter the extents that the
    // viewport has to show.
    const OdDbViewportPtr clipped = creator.CreateViewportByEntity(database(), addOnSheet(makeCircle({50, 50}, 5)));
    ASSERT_TRUE(clipped);
    // Framed by its boundary, away from the model that it shows.
    expectPlaced({clipped}, {{10, 10, {50, 50}}});
    expectShown(*clipped);
}

TEST_F(Viewports, FitCoversThePrintableAreaWithTheCurrentAnnotationScale)
{
    // Arbitrary corners, z included: with the fit flag set they are ignored as input and
    // overwritten with the corners of the printable area.
    OdGePoint3d first(1, 2, 3);
    OdGePoint3d second(4, 5, 6);
    const OdDbViewportPtr viewport =
        CLuViewportCreator(false).CreateRectangularViewport(document, 0, true, first, second);
    // The paper less its margins: 297 - 20 = 277 and 210 - 20 = 190, from (10, 10) to (287, 200),
    // hence the middle (148.5, 105).
    expectPlaced(added(), {{277, 190, {148.5, 105}}});
    EXPECT_TRUE(first.isEqualTo({10, 10, 0}));
    EXPECT_TRUE(second.isEqualTo({287, 200, 0}));
    ASSERT_TRUE(viewport->annotationScale());
    EXPECT_EQ(viewport->annotationScale()->getName(), database()->cannoscale()->getName());
}

TEST_F(Viewports, FitTakesThePaperAsTheSheetShowsIt)
{
    // Limits with the paper's shape tell the paper's true scale; the viewport must lie on the paper that is shown.
    const auto layout = database()->currentLayoutId().openAs<OdDbLayout>(OdDb::kForWrite);
    OdDbPlotSettings::PageSetup setup = layout->pageSetup();
    setup.paperWidth = 420;
    setup.paperHeight = 297;
    setup.leftMargin = setup.bottomMargin = setup.rightMargin = setup.topMargin = 0;
    setup.plotOrigin = {0, 0};
    layout->setPageSetup(setup);
    // The limits measure 297 by 210, nearly the proportions of the 420 by 297 paper, so the sheet
    // shows the paper at about 297 / 420 = 0.707 of its size.
    layout->setLimits({-20, -7.5}, {277, 202.5});
    const OdGeExtents3d shown = CLuSheet::Of(*layout).printableArea;
    // Makes sure the scaled case is really in play; a viewport sized from the page setup alone
    // would be 420 wide.
    ASSERT_NEAR(shown.maxPoint().x - shown.minPoint().x, 297, kTolerance);

    OdGePoint3d first;
    OdGePoint3d second;
    CLuViewportCreator(false).CreateRectangularViewport(document, 0, true, first, second);
    const OdGePoint3d middle = shown.center();
    const OdGeVector3d size = shown.maxPoint() - shown.minPoint();
    expectPlaced(added(), {{size.x, size.y, {middle.x, middle.y}}});
}

TEST_F(Viewports, NewViewportsHaveTheLayersFrozenThatNewViewportsFreeze)
{
    const OdDbObjectId hidden = drawing.addLayer("Hidden");
    // The flag is set before any viewport is made, because it acts as the default for new ones.
    hidden.openAs<OdDbLayerTableRecord>(OdDb::kForWrite)->setVPDFLT(true);
    OdGePoint3d first(0, 0, 0);
    OdGePoint3d second(30, 12, 0);
    CLuViewportCreator(false).CreateRectangularViewport(document, 1, false, first, second);
    ASSERT_EQ(added().size(), 2);
    for (const OdDbViewportPtr& viewport : added()) {
        EXPECT_TRUE(viewport->isLayerFrozenInViewport(hidden));
    }
}

TEST_F(Viewports, ABoundaryMustBeClosedAndHaveAnArea)
{
    // Created with messages on, since the refusals are checked through the command history.
    CLuViewportCreator creator(true);
    const OdDbObjectId line = addOnSheet(makeLine({0, 0}, {10, 0}));
    EXPECT_FALSE(creator.CreateViewportByEntity(database(), line));
    EXPECT_THAT(history(), HasSubstr("Clip boundary must be closed."));

    // Closed, but all points lie on y = 0, so it passes the first check and fails on its zero
    // height.
    const OdDbObjectId flat = addPolyline({{0, 0}, {10, 0}, {20, 0}}, true);
    EXPECT_FALSE(creator.CreateViewportByEntity(database(), flat));
    EXPECT_THAT(history(), HasSubstr("Height and width must both be positive."));
    EXPECT_TRUE(flat.openObject()) << "the boundary that the user picked stays";
    // One whose ends meet is refused as it was, not closed first.
    const OdDbObjectId flatMeeting = addPolyline({{0, 0}, {10, 0}, {0, 0}});
    EXPECT_FALSE(creator.CreateViewportByEntity(database(), flatMeeting));
    // The size is judged before the polyline is changed, so a refusal leaves the user's entity
    // open as it was drawn.
    EXPECT_FALSE(flatMeeting.openAs<OdDbPolyline>()->isClosed());
    // No refusal leaves a half-made viewport on the sheet; the line and polylines added here are
    // not counted by added().
    EXPECT_TRUE(added().empty());

    // Ends that meet close the polyline.
    const OdDbObjectId meeting = addPolyline({{0, 0}, {8, 0}, {8, 4}, {0, 0}});
    const OdDbViewportPtr clipped = creator.CreateViewportByEntity(database(), meeting);
    ASSERT_TRUE(clipped);
    EXPECT_TRUE(meeting.openAs<OdDbPolyline>()->isClosed());
    // The picked polyline itself becomes the clip boundary, not a copy, so later edits to it
    // concern the viewport.
    EXPECT_EQ(clipped->nonRectClipEntityId(), meeting);
    // The frame is the bounding box of the triangle: x from 0 to 8 and y from 0 to 4.
    expectPlaced({clipped}, {{8, 4, {4, 2}}});

    const OdDbObjectId circle = addOnSheet(makeCircle({50, 50}, 5));
    expectPlaced({creator.CreateViewportByEntity(database(), circle)}, {{10, 10, {50, 50}}});
}

TEST_F(Viewports, ASilentCreatorSaysNothing)
{
    const OdDbObjectId line = addOnSheet(makeLine({0, 0}, {10, 0}));
    EXPECT_FALSE(CLuViewportCreator(false).CreateViewportByEntity(database(), line));
    // Not needs no using declaration: it is found through its argument, whose type lives in the
    // testing namespace.
    EXPECT_THAT(history(), Not(HasSubstr("Clip boundary")));
}

TEST_F(Viewports, TurningAViewportTurnsItsFrameAndItsView)
{
    // Gives a frame 8 wide and 4 high about (10, 5), the point the rotations below turn about, so
    // the frame's centre stays put.
    OdGePoint3d first(6, 3, 0);
    OdGePoint3d second(14, 7, 0);
    const OdDbObjectId viewport =
        CLuViewportCreator(false).CreateRectangularViewport(document, 0, false, first, second)->objectId();
    const double twist = viewport.openAs<OdDbViewport>()->twistAngle();

    CLuViewportTransformations::TransformViewport(viewport,
                                                  OdGeMatrix3d::rotation(M_PI / 2, OdGeVector3d::kZAxis, {10, 5, 0}));
    const auto turned = viewport.openAs<OdDbViewport>();
    EXPECT_NEAR(turned->twistAngle(), twist + M_PI / 2, kTolerance);
    EXPECT_TRUE(turned->viewCenter().isEqualTo({0, 0}));
    // A plain rectangular viewport cannot be drawn at an angle, so the turn gives it a polyline on
    // the same sheet as its clip boundary.
    const auto boundary = turned->nonRectClipEntityId().openAs<OdDbPolyline>();
    ASSERT_TRUE(boundary);
    EXPECT_EQ(boundary->ownerId(), sheet);
    EXPECT_TRUE(boundary->isClosed());
    // (6, 7), (14, 7), (14, 3), (6, 3), turned a quarter about the centre.
    const OdGePoint2d expected[] = {{8, 1}, {8, 9}, {12, 9}, {12, 1}};
    ASSERT_EQ(boundary->numVerts(), 4);
    for (int index = 0; index < 4; ++index) {
        OdGePoint2d corner;
        boundary->getPointAt(index, corner);
        EXPECT_TRUE(corner.isEqualTo(expected[index], OdGeTol(1e-9))) << index;
    }

    // A second turn takes the boundary it has.
    const int count = sheetContents().size();
    CLuViewportTransformations::TransformViewport(viewport,
                                                  OdGeMatrix3d::rotation(-M_PI / 2, OdGeVector3d::kZAxis, {10, 5, 0}));
    EXPECT_EQ(sheetContents().size(), count);
    // A clockwise quarter adds 3π/2 rather than taking away π/2, and the sum is not brought back
    // below a full turn: turning there and back leaves the twist 2π larger.
    EXPECT_NEAR(viewport.openAs<OdDbViewport>()->twistAngle(), twist + M_PI / 2 + 3 * M_PI / 2, kTolerance);
}

TEST_F(Viewports, ATurnedViewportsOutlineTakesTheViewportsLayerColourAndLinetype)
{
    OdGePoint3d first(6, 3, 0);
    OdGePoint3d second(14, 7, 0);
    const OdDbObjectId viewport =
        CLuViewportCreator(false).CreateRectangularViewport(document, 0, false, first, second)->objectId();
    const OdDbObjectId frames = drawing.addLayer("Frames");
    {
        // The block ends the write access before the viewport is transformed.
        const auto frame = viewport.openAs<OdDbViewport>(OdDb::kForWrite);
        frame->setLayer(frames);
        frame->setColorIndex(3);
        frame->setLinetype("Continuous");
    }
    // What is current now is not the viewport's.
    database()->set(OdVar::CLAYER, drawing.addLayer("Notes"));
    // Layer and colour now differ from the viewport's, so an outline built from the drawing's
    // current settings would fail the checks.
    database()->set(OdVar::CECOLOR, OdCmColor::fromIndex(1));

    CLuViewportTransformations::TransformViewport(viewport,
                                                  OdGeMatrix3d::rotation(M_PI / 4, OdGeVector3d::kZAxis, {10, 5, 0}));
    const auto frame = viewport.openAs<OdDbViewport>();
    const auto outline = frame->nonRectClipEntityId().openAs<OdDbPolyline>();
    ASSERT_TRUE(outline);
    EXPECT_EQ(outline->layerId(), frames);
    EXPECT_EQ(outline->color(), OdCmColor::fromIndex(3));
    EXPECT_EQ(outline->linetypeId(), frame->linetypeId());
    // Shows that the viewport's linetype is not the current one, without which the equality above
    // would prove nothing.
    EXPECT_NE(outline->linetypeId(), database()->get(OdVar::CELTYPE));
}

TEST_F(Viewports, TheTwistGrowsByTheTurnOfTheXAxisAndTheFrameGoesWithTheMatrix)
{
    const OdGePoint3d centre(10, 5, 0);
    // The turn is the angle of the transformed x axis, from 0 up to a full turn. The mirror sends
    // x to 20 - x, which reverses that axis and so counts as π; moving and scaling leave its
    // direction alone and count as 0.
    const struct {
        const char* what;
        OdGeMatrix3d matrix;
        double turn;
    } cases[] = {
        {"a quarter counter-clockwise", OdGeMatrix3d::rotation(M_PI / 2, OdGeVector3d::kZAxis, centre), M_PI / 2},
        {"a quarter clockwise", OdGeMatrix3d::rotation(-M_PI / 2, OdGeVector3d::kZAxis, centre), 3 * M_PI / 2},
        {"a move", OdGeMatrix3d::translation({4, -2, 0}), 0},
        {"a mirror in the y axis", OdGeMatrix3d::mirroring(OdGePlane(centre, OdGeVector3d::kXAxis)), M_PI},
        {"a quarter about the sheet's origin", OdGeMatrix3d::rotation(M_PI / 2, OdGeVector3d::kZAxis), M_PI / 2},
        {"twice the size", OdGeMatrix3d::scaling(2, {0, 0, 0}), 0},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        // Each case starts from a new viewport, as a transformed one already has a changed twist,
        // frame and outline.
        OdGePoint3d first(6, 3, 0);
        OdGePoint3d second(14, 7, 0);
        const OdDbObjectId viewport =
            CLuViewportCreator(false).CreateRectangularViewport(document, 0, false, first, second)->objectId();
        const double twist = viewport.openAs<OdDbViewport>()->twistAngle();
        CLuViewportTransformations::TransformViewport(viewport, each.matrix);
        const auto moved = viewport.openAs<OdDbViewport>();
        EXPECT_NEAR(moved->twistAngle(), twist + each.turn, kTolerance);
        // The frame covers the box of its turned rectangle.
        OdGeExtents3d box;
        // Two opposite corners are enough because each matrix in the table keeps the sides
        // parallel to the axes; a turn by 45 degrees would need all four. For the quarter about
        // the origin they become (-3, 6) and (-7, 14), a box 4 by 8 about (-5, 10).
        box.addPoint(each.matrix * OdGePoint3d(6, 3, 0));
        box.addPoint(each.matrix * OdGePoint3d(14, 7, 0));
        expectPlaced({moved}, {{box.maxPoint().x - box.minPoint().x,
                                box.maxPoint().y - box.minPoint().y,
                                {box.center().x, box.center().y}}});
        // The frame's outline lies where the frame went: its upper left corner was (6, 7).
        const auto boundary = moved->nonRectClipEntityId().openAs<OdDbPolyline>();
        ASSERT_TRUE(boundary);
        OdGePoint3d corner;
        boundary->getPointAt(0, corner);
        // Vertex 0 follows its original corner and is not chosen anew: after the mirror it is (14,
        // 7), the upper right.
        EXPECT_TRUE(corner.isEqualTo(each.matrix * OdGePoint3d(6, 7, 0), OdGeTol(1e-9)));
    }
}

TEST_F(Viewports, TheViewIsRebasedOnItsCentreBeforeItTurns)
{
    OdGePoint3d first(6, 3, 0);
    OdGePoint3d second(14, 7, 0);
    const OdDbObjectId id =
        CLuViewportCreator(false).CreateRectangularViewport(document, 0, false, first, second)->objectId();
    OdGePoint3d target;
    {
        const auto viewport = id.openAs<OdDbViewport>(OdDb::kForWrite);
        // The view centre is an offset from the target in the view's own axes. Were it still (3,
        // 4) when the twist changes, the picture would swing about the target instead of the
        // middle of the frame.
        viewport->setViewCenter({3, 4});
        target = viewport->viewTarget();
        // Looking straight along z, the offset has no z part, which is why the expected shift of
        // the target is (3, 4, 0).
        ASSERT_TRUE(viewport->viewDirection().isCodirectionalTo(OdGeVector3d::kZAxis));
    }
    // A move by nothing is used so that any change seen comes from the rebasing alone.
    CLuViewportTransformations::TransformViewport(id, OdGeMatrix3d::translation({0, 0, 0}));
    const auto viewport = id.openAs<OdDbViewport>();
    EXPECT_TRUE(viewport->viewCenter().isEqualTo({0, 0}));
    // What the view centre loses the target gains, so the same part of the model stays in the
    // middle.
    EXPECT_TRUE(viewport->viewTarget().isEqualTo(target + OdGeVector3d(3, 4, 0)));
}

TEST_F(Viewports, ArrangedViewportsTakeTheModelsCoordinateSystem)
{
    const auto table = database()->getViewportTableId().openAs<OdDbViewportTable>();
    const auto active = table->getActiveViewportId().openAs<OdDbViewportTableRecord>(OdDb::kForWrite);
    // A system that is both shifted and turned by a quarter, so that it cannot be mistaken for the
    // world system.
    active->setUcs({1, 2, 0}, OdGeVector3d::kYAxis, -OdGeVector3d::kXAxis);
    const struct {
        int arrangement;
        std::size_t count;
    } cases[] = {{2, 2}, {5, 3}, {9, 4}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.arrangement);
        before = sheetContents().size();
        OdGePoint3d first(0, 0, 0);
        OdGePoint3d second(30, 12, 0);
        CLuViewportCreator(false).CreateRectangularViewport(document, each.arrangement, false, first, second);
        ASSERT_EQ(added().size(), each.count);
        for (const OdDbViewportPtr& viewport : added()) {
            OdGePoint3d origin;
            OdGeVector3d xAxis;
            OdGeVector3d yAxis;
            viewport->getUcs(origin, xAxis, yAxis);
            EXPECT_TRUE(origin.isEqualTo({1, 2, 0}));
            EXPECT_TRUE(xAxis.isEqualTo(OdGeVector3d::kYAxis));
        }
    }
}

TEST_F(Viewports, ThingsThatAreNoViewportAreLeftAsTheyAre)
{
    const OdDbObjectId line = addOnSheet(makeLine({0, 0}, {10, 0}));
    // Taken after the line is added, so that only the two calls below could make a difference.
    const auto snapshot = drawing.snapshot();
    CLuViewportTransformations::TransformViewport(line, OdGeMatrix3d::translation({1, 1, 0}));
    // A null id must be passed over quietly, just like the id of another kind of entity.
    CLuViewportTransformations::TransformViewport({}, OdGeMatrix3d::translation({1, 1, 0}));
    EXPECT_EQ(drawing.snapshot(), snapshot);
}

TEST_F(Viewports, FilteringTakesOutViewportsAndTheirBoundariesOnly)
{
    const OdDbObjectId line = addOnSheet(makeLine({0, 0}, {10, 0}));
    const OdDbObjectId circle = addOnSheet(makeCircle({5, 5}, 1));
    OdGePoint3d first(0, 0, 0);
    OdGePoint3d second(30, 12, 0);
    CLuViewportCreator creator(false);
    const OdDbObjectId viewport = creator.CreateRectangularViewport(document, 0, false, first, second)->objectId();
    // The move is what gives the rectangular viewport an outline; without it there would be no
    // clip entity to filter.
    CLuViewportTransformations::TransformViewport(viewport, OdGeMatrix3d::translation({1, 0, 0}));
    const OdDbObjectId clip = viewport.openAs<OdDbViewport>()->nonRectClipEntityId();
    // Closed and fit to be a boundary, but no viewport uses it, so it has to survive the filter.
    const OdDbObjectId otherClip = addPolyline({{0, 0}, {1, 0}, {1, 1}}, true);

    // The viewport is listed twice: collecting ids keeps both entries, and filtering has to remove
    // both.
    OdDbObjectIdArray ids{line, viewport, clip, circle, viewport, otherClip};
    EXPECT_EQ(CLuViewportTransformations::GetViewportIds(ids), (OdDbObjectIdArray{viewport, viewport}));
    // Works on the array in place, so the ids are collected before it; the remaining entities keep
    // their order.
    CLuViewportTransformations::FilterViewportsAndViewportClips(ids);
    EXPECT_EQ(ids, (OdDbObjectIdArray{line, circle, otherClip}));
}

} // namespace
