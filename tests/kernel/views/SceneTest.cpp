/*
 * Checks what a view's scene finds, measures and paints against a drawing that the tests fill and
 * then edit. The fixture ties a drawing, a view of its model space and that view's scene together,
 * so an edit reaches the scene with no call from the test, and the next question has to take it
 * in. Expected hits are given in drawing units and turned into pixels through the view's present
 * camera. The later tests set the scene against a second source: a fresh scene, entities measured
 * or recorded one by one, or the same work on a single thread. Those that lower the thread count
 * of the global pool put it back, since the pool is shared by the whole process.
 */
#include "kernel/views/LuScene.h"
#include "kernel/views/LuView.h"
#include "kernel/views/LuViewManager.h"
#include "sdk/database/annotation/OdDbAnnotativeObjectPE.h"
#include "sdk/database/annotation/OdDbObjectContextInterface.h"
#include "sdk/database/annotation/OdDbObjectContextManager.h"
#include "sdk/database/tables/OdDbBlockTable.h"
#include "sdk/database/tables/OdDbLayerTableRecord.h"
#include "sdk/database/tables/OdDbLinetypeTableRecord.h"
#include "sdk/database/tables/OdDbSymbolTable.h"
#include "sdk/entities/OdDbViewport.h"
#include "sdk/entities/blocks/OdDbBlockReference.h"
#include "sdk/entities/blocks/OdDbMInsertBlock.h"
#include "sdk/entities/curves/OdDbArc.h"
#include "sdk/entities/curves/OdDbCircle.h"
#include "sdk/entities/curves/OdDbLine.h"
#include "sdk/entities/curves/OdDbXline.h"
#include "sdk/entities/dimensions/OdDbRotatedDimension.h"
#include "sdk/entities/hatch/OdDbHatch.h"
#include "sdk/entities/surfaces/OdDbPoint.h"
#include "sdk/entities/surfaces/OdDbSolid.h"
#include "sdk/entities/text/OdDbAttribute.h"
#include "sdk/entities/text/OdDbMText.h"
#include "sdk/entities/text/OdDbText.h"
#include "sdk/graphics/OdGiExtentsCalculator.h"
#include "sdk/graphics/OdGiPainter.h"
#include "sdk/graphics/OdGiRecorder.h"
#include "support/sdk/TestDrawing.h"
#include "support/sdk/TestFigures.h"
#include "support/sdk/TestTable.h"

#include <QPainter>
#include <QThreadPool>

#include <gmock/gmock.h>

#include <random>

using namespace testing;

namespace {

/// Ten pixels to the unit, round the origin.
class Scene : public Test {
protected:
    Scene()
    {
        // Four hundred pixels show forty units, so the reach of 3 that the picks pass is 0.3 units
        // until a test zooms. The offsets in the tests are chosen against that: 0.2 units is a
        // hit, 0.5 a miss.
        view.SetScreen({0, 0, 400, 400});
        view.SetCamera({.fieldWidth = 40, .fieldHeight = 40});
    }

    // Goes through the camera as it stands at the call, so a point worked out before a zoom or a
    // pan no longer marks the same place after it. The depth is zero; tests in space call
    // WorldToScreen themselves.
    QPointF at(double x, double y) const { return view.WorldToScreen({x, y, 0}); }
    // Keeps the order of the points and does not repeat the first at the end, so the same helper
    // serves an open fence and a polygon.
    QPolygonF through(const std::vector<OdGePoint2d>& points) const
    {
        QPolygonF pixels;
        for (const OdGePoint2d& point : points)
            pixels.append(at(point.x, point.y));
        return pixels;
    }
    // Keeps the order in which the scene ranks its finds. For something drawn inside a block the
    // id is that of the reference in model space, not of the nested entity; the whole way down is
    // in the path of the pick.
    std::vector<OdDbObjectId> pick(double x, double y)
    {
        std::vector<OdDbObjectId> ids;
        for (const CLuPick& found : scene.Pick(view, at(x, y), 3))
            ids.push_back(found.GetEntityId());
        return ids;
    }

    // The order of these three matters: the view is made from the drawing and the scene is taken
    // from the view, and members are built in the order of their declaration and destroyed in
    // reverse.
    TestDrawing drawing;
    CLuView view{drawing->getModelSpaceId()};
    // A reference to the view's own scene, so whatever that has kept from earlier questions in a
    // test is still there for the next one. Tests that want a scene without a past make another.
    CLuScene& scene = view.GetScene();
};

} // namespace

TEST_F(Scene, PicksTheNearestFirstAndOfEqualsTheTopmost)
{
    // Both lines pass 0.05 units, half a pixel, from the point picked, so their order in the
    // drawing decides and the one added later comes first.
    const OdDbObjectId lower = drawing.addLine({-5, 0}, {5, 0});
    const OdDbObjectId upper = drawing.addLine({-9, 0}, {7, 0});
    // It lies 0.15 units, a pixel and a half, from the point: within reach but behind the two
    // nearer lines.
    const OdDbObjectId beside = drawing.addLine({-5, 0.2}, {5, 0.2});
    // Four units wide, the band covers the point at x = 1, though its middle line is ten pixels
    // away. It was added after the lines and still ranks behind them, so a fill under the cursor
    // does not hide a line within reach.
    const OdDbObjectId band = drawing.add(Figures::polyline({{0, -4}, {0, 4}}, 4));
    drawing.add(Figures::circle({0, 0}, 8));

    EXPECT_THAT(pick(1, 0.05), ElementsAre(upper, lower, beside, band));
    // The circle passes two units above this point and the band ends two units below it, twenty
    // pixels each way.
    EXPECT_THAT(pick(0, 6), IsEmpty()) << "the inside of a circle is not the circle";
}

TEST_F(Scene, TellsThePathThePartAndThePointOfAPick)
{
    const OdDbObjectId block = drawing.addBlock("Corner");
    const OdDbObjectId polyline = drawing.add(Figures::polyline({{0, 0}, {2, 0}, {2, 2}}), block);
    // Placed at (1, 1) and doubled, the corners of the polyline come to (1, 1), (5, 1) and (5, 5).
    // The second segment thus stands at x = 5, a pixel from the point picked.
    const OdDbObjectId reference = drawing.add(Figures::reference(block, {1, 1}, 2));

    const std::vector<CLuPick> picks = scene.Pick(view, at(5.1, 3), 3);
    ASSERT_THAT(picks, SizeIs(1));
    EXPECT_THAT(picks[0].path, ElementsAre(reference, polyline));
    // Markers count the segments from one, so the upright segment is 2.
    EXPECT_EQ(picks[0].marker, 2);
    // The point reported lies on the segment, not under the cursor: x is 5 where 5.1 was picked.
    EXPECT_TRUE(picks[0].point.isEqualTo({5, 3, 0}));
    // Near the corner both segments are in reach, the upright one at no distance and the level one
    // a pixel off. Pick gives one find for the entity, whereas PickParts lists the segments apart,
    // nearest first.
    EXPECT_THAT(scene.PickParts(view, at(5, 1.1), 3),
                ElementsAre(Field(&CLuPick::marker, 2), Field(&CLuPick::marker, 1)));
}

/// What a paint keeps, the list painted without the entities that drew it, still picks and hands out each by its path.
TEST_F(Scene, TellsThePathOfAPickAndOfAPartInWhatAPaintKept)
{
    const OdDbObjectId block = drawing.addBlock("Corner");
    const OdDbObjectId polyline = drawing.add(Figures::polyline({{0, 0}, {2, 0}, {2, 2}}), block);
    const OdDbObjectId reference = drawing.add(Figures::reference(block, {1, 1}, 2));
    // Asking for the lists in sight first makes the scene record them, so the pick below meets
    // lists that are already kept. The single list belongs to the reference and holds what its
    // block draws.
    const std::vector<const OdGiDisplayList*> painted = scene.FindLists(view, view.GetScreenExtents());
    ASSERT_THAT(painted, SizeIs(1));

    const std::vector<CLuPick> picks = scene.Pick(view, at(5.1, 3), 3);
    ASSERT_THAT(picks, SizeIs(1));
    EXPECT_THAT(picks[0].path, ElementsAre(reference, polyline));
    const auto list = scene.FindList(view, reference);
    ASSERT_TRUE(list);
    ASSERT_FALSE(list->primitives().empty());
    EXPECT_THAT(list->pathOf(list->primitives().front()), ElementsAre(reference, polyline));
    // The pointer from the start is read again here, so the scene must still hold that list after
    // the pick and after FindList. The counts agree because nothing at this scale is small enough
    // to be kept in a shortened form.
    EXPECT_EQ(list->pointCount(), painted[0]->pointCount());
}

TEST_F(Scene, SelectsByWindowCrossingAndFenceAlsoOutOfSight)
{
    // Its ends are the very corners of the window below, so this also settles that an entity
    // touching the border counts as within.
    const OdDbObjectId inside = drawing.addLine({100, 100}, {110, 110});
    const OdDbObjectId across = drawing.addLine({95, 105}, {115, 105});
    drawing.add(Figures::circle({105, 105}, 30));
    // The band spans y from 85 to 125 and covers the whole window without any of its edges
    // entering it. The circle also surrounds the window but has no fill, so a crossing takes the
    // band and leaves the circle.
    const OdDbObjectId beneath = drawing.add(Figures::polyline({{80, 105}, {130, 105}}, 40));
    const auto line = OdDbXline::createObject();
    line->setBasePoint({0, 102, 0});
    line->setUnitDir(OdGeVector3d::kXAxis);
    const OdDbObjectId endless = drawing.add(line);

    const QRectF window(at(100, 100), at(110, 110));
    EXPECT_THAT(scene.SelectWindow(view, window), ElementsAre(inside));
    EXPECT_THAT(scene.SelectCrossing(view, window), ElementsAre(inside, across, beneath, endless));
    // The fence runs up at x = 96 from y = 104, where it meets the level line at y = 105, and then
    // along y = 112, above the slanting line. The endless line at y = 102 passes below its start.
    EXPECT_THAT(scene.SelectFence(view, through({{96, 104}, {96, 112}, {112, 112}})), ElementsAre(across, beneath));
    // The circle alone gives these sides, 105 less and plus 30. The endless line adds nothing, or
    // a zoom to the extents would have no bounds.
    EXPECT_EQ(scene.GetExtents(), OdGeExtents3d({75, 75, 0}, {135, 135, 0}));
}

/// The scene keeps its boxes in single precision, rounded outward: what a window takes and the whole that a zoom to
/// the extents shows are still those of the entities themselves, to the last bit, where none of their sides is one.
TEST_F(Scene, SelectsAndMeasuresByTheEntitiesThemselvesWhereTheirSidesAreNoSinglePrecisions)
{
    // Single precision rounds the nearest 1000.4 up and 1000.6 down, by 2.4e-5.
    const OdDbObjectId line = drawing.addLine({1000.4, 1000.4}, {1000.6, 1000.6});
    // The corners are swapped in y and the result normalized, so that the rectangle has a positive
    // width and height whichever way the pixels count.
    const auto window = [&](double from, double to) { return QRectF(at(from, to), at(to, from)).normalized(); };
    // Near 1000 single precision moves in steps of about 6.1e-5, so a box rounded outward begins
    // about 3.7e-5 below 1000.4. That is outside this window, which leaves 1e-5; the line is taken
    // only if the scene asks the line itself where the box fails.
    EXPECT_THAT(scene.SelectWindow(view, window(1000.4 - 1e-5, 1000.6 + 1e-5)), ElementsAre(line));
    // Here the window begins 1e-5 past the start of the line. A side rounded to the nearest would
    // lie at 1000.4 + 2.4e-5, inside the window, and the line would be taken wrongly. The next
    // check does the same at the far end.
    EXPECT_THAT(scene.SelectWindow(view, window(1000.4 + 1e-5, 1000.6 + 1e-5)), IsEmpty());
    EXPECT_THAT(scene.SelectWindow(view, window(1000.4 - 1e-5, 1000.6 - 1e-5)), IsEmpty());
    // Brings the line near the origin, inside the extents that the entities below span, so that
    // others make the outer sides at first.
    edit<OdDbLine>(line)->setStartPoint({0.1, 0.1, 0});
    edit<OdDbLine>(line)->setEndPoint({0.7, 0.7, 0});

    drawing.addLine({0.3, 1.1}, {-3.3, 0});
    const OdDbObjectId far = drawing.add(Figures::circle({20.2, -3.1}, 0.3));
    // The sides are written as the sums that the circle's centre and radius give, because the
    // result of a sum in double precision may differ in its last bit from the literal of the same
    // value.
    EXPECT_EQ(scene.GetExtents(), OdGeExtents3d({-3.3, -3.1 - 0.3, 0}, {20.2 + 0.3, 1.1, 0}));
    // The circle held the lowest and the rightmost side. Without it the extents must shrink to the
    // two lines, and the sides must again be theirs rather than those of the rounded boxes.
    edit<OdDbEntity>(far)->erase();
    EXPECT_EQ(scene.GetExtents(), OdGeExtents3d({-3.3, 0, 0}, {0.7, 1.1, 0}));
    // The line now makes three of the sides: 0.7 across, 1.3 up and 0.1 in depth.
    edit<OdDbLine>(line)->setEndPoint({0.7, 1.3, 0.1});
    EXPECT_EQ(scene.GetExtents(), OdGeExtents3d({-3.3, 0, 0}, {0.7, 1.3, 0.1}));
    // Rounded in depth alone, where it lies on no side across.
    edit<OdDbLine>(line)->setStartPoint({0.25, 0.5, 0});
    // Across, the line lies within the other one, 0.25 between -3.3 and 0.3, and up it ends at 1,
    // below 1.1. It gives one side, the depth of 0.1, which has no exact single precision either;
    // a search for entities on the outer sides that looked across and up alone would miss it.
    edit<OdDbLine>(line)->setEndPoint({0.25, 1, 0.1});
    EXPECT_EQ(scene.GetExtents(), OdGeExtents3d({-3.3, 0, 0}, {0.3, 1.1, 0.1}));
}

TEST_F(Scene, SelectsWithALassoThatCrossesItself)
{
    // The lasso's edges cross at the origin and leave two lobes, one to the left and one to the
    // right, where y is smaller in size than x. This line lies wholly in the left one.
    const OdDbObjectId inLobe = drawing.addLine({-9, 0}, {-6, 1});
    // Both ends lie in a lobe, but between x = -2 and x = 2 the line runs through the gap above
    // the crossing. Testing the ends alone would take it as within. The short line at y = 6 lies
    // in the same gap, inside the box round the lasso, and must not be taken at all.
    const OdDbObjectId inBothLobes = drawing.addLine({-8, 2}, {8, 2});
    drawing.addLine({-1, 6}, {1, 6});

    const QPolygonF bowTie = through({{-10, -10}, {10, 10}, {10, -10}, {-10, 10}});
    EXPECT_THAT(scene.SelectWindowPolygon(view, bowTie), ElementsAre(inLobe));
    EXPECT_THAT(scene.SelectCrossingPolygon(view, bowTie), ElementsAre(inLobe, inBothLobes));
}

// A window of any shape takes what lies within it, also where the box round an entity leaves the window.
TEST_F(Scene, SelectsWithinAWindowPolygonAlsoWhatOnlyItsBoxLeaves)
{
    // Within the wedge y is smaller in size than x, which holds at both ends: 7 against 9 and 3
    // against 4. The corner (-4, -7) of its box is outside. The second line starts at the same
    // point but leaves through the tip.
    const OdDbObjectId slanting = drawing.addLine({-9, -7}, {-4, 3});
    drawing.addLine({-9, -7}, {4, 3});

    const QPolygonF wedge = through({{0, 0}, {-10, -10}, {-10, 10}});
    EXPECT_THAT(scene.SelectWindowPolygon(view, wedge), ElementsAre(slanting));
}

TEST_F(Scene, PicksADotAsALineOfNoLength)
{
    const auto dot = OdDbPoint::createObject();
    dot->setPosition({3, 4, 0});
    const OdDbObjectId point = drawing.add(dot);
    const OdDbObjectId noLength = drawing.addLine({-6, 2}, {-6, 2});

    // A tenth of a unit each way is about 1.4 pixels from the dot. The last pick below is half a
    // unit away, five pixels, and misses.
    EXPECT_THAT(pick(3.1, 4.1), ElementsAre(point));
    EXPECT_THAT(pick(-6.2, 2), ElementsAre(noLength));
    EXPECT_THAT(pick(3.5, 4), IsEmpty());
}

TEST_F(Scene, TellsThePointUnderTheCursorOfAPickInsideAFill)
{
    // A triangle, its last two corners one, in the plane where z is y, seen from above.
    const auto triangle = OdDbSolid::createObject();
    // Every corner has z equal to y, which is what makes the expected depth easy to read off.
    const OdGePoint3d corners[] = {{0, 0, 0}, {8, 0, 0}, {0, 8, 8}, {0, 8, 8}};
    for (int index = 0; index < 4; ++index)
        triangle->setPointAt(index, corners[index]);
    triangle->setNormal(OdGeVector3d(0, -1, 1).normal());
    const OdDbObjectId fill = drawing.add(triangle);

    // At (2, 3) the nearest edge is about two units away, well out of reach, so the find can come
    // from the fill alone.
    const std::vector<CLuPick> picks = scene.Pick(view, at(2, 3), 3);
    ASSERT_THAT(picks, SizeIs(1));
    EXPECT_EQ(picks[0].GetEntityId(), fill);
    // The depth comes from the plane of the fill: at y = 3 it is 3. A point taken from a corner or
    // an edge, or one left at depth zero, would fail.
    EXPECT_TRUE(picks[0].point.isEqualTo({2, 3, 3}))
        << picks[0].point.x << ", " << picks[0].point.y << ", " << picks[0].point.z;
}

// A line of text is taken hold of run by run: round the glyphs of each and on along the line, from where the run
// begins to where text that follows would begin, whichever way the line runs; not above a low run beside a high one,
// nor beyond the end of a line that is shorter than the note.

TEST_F(Scene, FollowsBlocksAttributesLayersAndUndo)
{
    const OdDbObjectId block = drawing.addBlock("Part");
    const OdDbObjectId nested = drawing.addLine({0, 0}, {1, 0}, block);
    const OdDbObjectId empty = drawing.addBlock("Empty");
    // Nests a second block that draws nothing yet. A line added to it later has to show through
    // two references, and there is no earlier geometry that could have told the scene of the link.
    drawing.add(Figures::reference(empty), block);
    const OdDbObjectId reference = drawing.add(Figures::reference(block));
    EXPECT_THAT(pick(9, 0), IsEmpty());

    // One record spans the longer line and the line added to the empty block, so the single undo
    // below takes back both.
    drawing->startUndoRecord();
    edit<OdDbLine>(nested)->setEndPoint({10, 0, 0});
    // The reference itself was not touched; the scene has to carry the change of the nested line
    // up to everything that shows its block.
    EXPECT_THAT(pick(9, 0), ElementsAre(reference));
    drawing.addLine({0, 5}, {1, 5}, empty);
    EXPECT_THAT(pick(0, 5), ElementsAre(reference));
    drawing->undo();
    EXPECT_THAT(pick(9, 0), IsEmpty());
    EXPECT_THAT(pick(0, 5), IsEmpty());

    OdDbObjectId attribute;
    {
        // The braces end the life of this pointer before the first pick, and the attribute is
        // reached by its id from then on.
        const auto text = OdDbAttribute::createObject();
        text->setTextString("WIDE");
        text->setHeight(2);
        attribute = edit<OdDbBlockReference>(reference)->appendAttribute(text);
    }
    EXPECT_THAT(pick(2, 1), ElementsAre(reference));
    // Moves the attribute without touching its reference. The same spot of the text, (2, 1) from
    // its start, must now be found at (-13, -14) and no longer at its old place.
    edit<OdDbAttribute>(attribute)->setPosition({-15, -15, 0});
    EXPECT_THAT(pick(2, 1), IsEmpty());
    EXPECT_THAT(pick(-13, -14), ElementsAre(reference));

    edit<OdDbLayerTableRecord>(drawing->getLayerZeroId())->setIsOff(true);
    // With the layer off, nothing is left to pick, and the extents are invalid rather than a box
    // round hidden entities.
    EXPECT_THAT(pick(0, 0), IsEmpty());
    EXPECT_FALSE(scene.GetExtents().isValidExtents());
}

TEST_F(Scene, FollowsTheBlockThatAnEarlierReferenceComesToShow)
{
    const OdDbObjectId first = drawing.addBlock("First");
    drawing.addLine({0, 0}, {1, 0}, first);
    const OdDbObjectId second = drawing.addBlock("Second");
    const OdDbObjectId line = drawing.addLine({0, 0}, {0, 1}, second);
    const OdDbObjectId earlier = drawing.add(Figures::reference(first, {-10, 0}));
    const OdDbObjectId later = drawing.add(Figures::reference(second, {10, 0}));
    // The first block's line lies along y = 0, five pixels below this point, so a hit here can
    // only mean that the second block is shown.
    EXPECT_THAT(pick(-10, 0.5), IsEmpty());

    // The scene has to record anew what the reference draws and also which block it depends on.
    // Without the second, this edit would show but the change of the line below would not reach
    // the reference.
    edit<OdDbBlockReference>(earlier)->setBlockTableRecord(second);
    EXPECT_THAT(pick(-10, 0.5), ElementsAre(earlier));
    edit<OdDbLine>(line)->setEndPoint({0, 5, 0});
    EXPECT_THAT(pick(-10, 4), ElementsAre(earlier)) << "the block's change shows in both of its references";
    EXPECT_THAT(pick(10, 4), ElementsAre(later));
}

TEST_F(Scene, RefinesCurvesWhenZoomedIn)
{
    const OdDbObjectId circle = drawing.add(Figures::circle({0, 0}, 10));
    const OdGeVector2d onCircle = OdGeVector2d::polar(0.3, 10);
    EXPECT_THAT(pick(onCircle.x, onCircle.y), ElementsAre(circle));
    // From ten pixels to the unit this goes to a hundred thousand. A chord that strayed from the
    // circle by a tenth of a pixel before would now stray by a thousand, so chords kept from the
    // first pick would miss.
    view.ZoomAt(1e4, at(onCircle.x, onCircle.y));
    EXPECT_THAT(pick(onCircle.x, onCircle.y), ElementsAre(circle));
}

TEST_F(Scene, DrawsTheCellsOfAnArrayThatAPanBringsIntoView)
{
    const OdDbObjectId block = drawing.addBlock("Ring");
    drawing.add(Figures::circle({0, 0}, 0.5), block);
    const OdDbMInsertBlockPtr array = OdDbMInsertBlock::createObject();
    array->setBlockTableRecord(block);
    // With two thousand columns and rows two units apart the array spans about 4000 units each
    // way, while the view shows forty.
    array->setColumns(2000);
    array->setRows(2000);
    array->setColumnSpacing(2);
    array->setRowSpacing(2);
    const OdDbObjectId cells = drawing.add(array);

    // The view shows a few cells of the four million, which it alone draws.
    EXPECT_THAT(pick(0.5, 0), ElementsAre(cells));
    // Moves the view to the neighbourhood of cell 1500 in both directions, whose ring passes
    // through (3000.5, 3000). The cells recorded for the first pick are all out of sight here.
    view.Dolly({3000, 3000, 0});
    EXPECT_THAT(pick(3000.5, 3000), ElementsAre(cells));
    // The middle between four rings is about 1.41 units from each centre and 0.91 from each ring,
    // some nine pixels.
    EXPECT_THAT(pick(3001, 3001), IsEmpty()) << "between the cells";
}

TEST_F(Scene, PicksInSpaceFromEveryDirection)
{
    const OdDbObjectId mast = drawing.addLine({3, 4}, {3, 4});
    // The helper takes points in the plane, so the line is made without length and its far end
    // raised afterwards.
    edit<OdDbLine>(mast)->setEndPoint({5, 4, 10});
    drawing.addLine({-15, -15}, {-15, -14});

    for (const bool perspective : {false, true}) {
        // From above, aslant, from the front and from the side, the last with a touch of height.
        // The up vector is tilted by 0.1 so that it is parallel to none of them; a plain upright
        // one would be for the look from above.
        for (const OdGeVector3d direction : {OdGeVector3d(0, 0, 60), {40, -40, 40}, {0, -60, 0}, {60, 0, 0.01}}) {
            view.SetCamera({OdGePoint3d() + direction, {}, {0.1, 0, 1}, 40, 40, perspective});
            // The point is four fifths of the way along the mast: 3 + 0.8 × 2 = 4.6 across and 8
            // up. The other line in the drawing must stay out of the result from every side.
            const std::vector<CLuPick> picks = scene.Pick(view, view.WorldToScreen({4.6, 4, 8}), 3);
            ASSERT_THAT(picks, SizeIs(1));
            // The pixel fixes a whole ray, so a depth must be found along it. The allowance of
            // 0.05 units is half a pixel at the usual scale.
            EXPECT_LT(picks[0].point.distanceTo({4.6, 4, 8}), 0.05);
        }
    }
}

// A note is taken over the blanks between the runs of a line, as over those within a run, whichever way it is turned
// and also mirrored in a reference; but not above its letters.
TEST_F(Scene, PicksANoteOverTheBlanksBetweenItsRunsHoweverItIsTurnedOrMirrored)
{
    // Makes a note that is in no drawing yet, so the same recipe serves for measuring and for
    // placing. The width of 40 leaves room for the letters and blanks on one line.
    const auto note = [](const char* contents, double angle) {
        const OdDbMTextPtr made = OdDbMText::createObject();
        made->setContents(contents);
        made->setTextHeight(2);
        made->setWidth(40);
        made->setRotation(angle);
        return made;
    };
    // The room of the letters of a note of the position and direction of the drawing.
    const auto inkOf = [&](const char* contents) {
        OdGeExtents3d extents;
        // EXPECT rather than ASSERT, since an ASSERT returns without a value and cannot stand in a
        // function that gives one back.
        EXPECT_EQ(note(contents, 0)->getGeomExtents(extents), eOk) << contents;
        return extents;
    };
    const OdGeExtents3d a = inkOf("A");
    const OdGeExtents3d b = inkOf("B");
    const double middle = (a.minPoint().y + a.maxPoint().y) / 2;
    // Fifteen pixels over the top of the letter, far beyond the reach of the pick.
    const double above = a.maxPoint().y + 1.5;
    // The blanks end a run, begin one or make one, or a tab stands for them; halfway between the letters lies in them.
    const struct {
        const char* contents;
        const char* blanks;
    } lines[] = {{R"(A    {\C1;B})", "at the end of a run"},
                 {R"(A{\C1;    B})", "at the start of a run"},
                 {R"(A{\C1;    }B)", "in a run of their own"},
                 {R"(A^IB)", "a tab"}};
    const struct {
        double degrees;
        bool mirrored;
    } ways[] = {{0, false}, {90, false}, {30, false}, {200, false}, {0, true}, {30, true}};

    const OdGePoint2d position(-6, 1);
    int blocks = 0;
    for (const auto& way : ways) {
        for (const auto& line : lines) {
            SCOPED_TRACE(testing::Message()
                         << line.blanks << ", " << way.degrees << " degrees" << (way.mirrored ? ", mirrored" : ""));
            const double angle = way.degrees * kPi / 180;
            // The right edge of the whole note is that of the letter B, so taking off the width of
            // a B alone gives where the B begins, however wide the blanks are.
            const double bLeft = inkOf(line.contents).maxPoint().x - (b.maxPoint().x - b.minPoint().x);
            // More than two units between the letters puts the middle of the gap over ten pixels
            // from either, so a hit there cannot come from a letter within reach.
            ASSERT_GT(bLeft - a.maxPoint().x, 2) << "the blanks are wide";
            // Takes a place along and across the unturned line to the drawing: turned first, then
            // flipped in x, then moved. The flip comes second because the mirrored reference flips
            // a note that is already turned within its block.
            const auto pickAt = [&](double along, double across) {
                const OdGeVector2d turned = OdGeVector2d(along, across).rotateBy(angle);
                return pick(position.x + (way.mirrored ? -turned.x : turned.x), position.y + turned.y);
            };

            OdDbObjectId placed;
            if (way.mirrored) {
                // Erasing the reference at the end of a pass leaves its block in the drawing, so
                // the next one needs another name.
                const OdDbObjectId block = drawing.addBlock(QString("Note %1").arg(++blocks));
                drawing.add(note(line.contents, angle), block);
                const OdDbBlockReferencePtr reference = Figures::reference(block, position);
                reference->setScaleFactors({-1, 1, 1});
                placed = drawing.add(reference);
            } else {
                const OdDbMTextPtr made = note(line.contents, angle);
                made->setLocation({position.x, position.y, 0});
                placed = drawing.add(made);
            }
            const double between = (a.maxPoint().x + bLeft) / 2;
            EXPECT_THAT(pickAt(between, middle), ElementsAre(placed)) << "the blanks";
            EXPECT_THAT(pickAt(between, above), IsEmpty()) << "above the blanks";
            EXPECT_THAT(pickAt((a.minPoint().x + a.maxPoint().x) / 2, middle), ElementsAre(placed)) << "a letter";
            // Clears the place for the next pass; a note left behind would be found as well and
            // break the expectation of a single hit.
            edit<OdDbEntity>(placed)->erase();
        }
    }
}

// Blanks that make a run of their own, as when they are coloured, sized or underlined apart, and a tab take a note as
// the blanks at the end or start of a run do.
TEST_F(Scene, PicksANoteOverABlankRunOrATabBetweenItsLetters)
{
    const auto inkOf = [](const char* contents) {
        const OdDbMTextPtr made = OdDbMText::createObject();
        made->setContents(contents);
        made->setTextHeight(2);
        made->setWidth(40);
        OdGeExtents3d extents;
        EXPECT_EQ(made->getGeomExtents(extents), eOk) << contents;
        return extents;
    };
    const OdGeExtents3d a = inkOf("A");
    const OdGeExtents3d b = inkOf("B");
    // The runs are set apart by colour, by double height, by a tab and by an underline.
    for (const char* contents : {R"(A{\C1;    }B)", R"(A{\H2x;    }B)", R"(A^IB)", R"(A{\L    }B)"}) {
        SCOPED_TRACE(contents);
        const OdGeExtents3d whole = inkOf(contents);
        // Worked out from the right edge, as B stands last in each of these notes.
        const double bLeft = whole.maxPoint().x - (b.maxPoint().x - b.minPoint().x);
        ASSERT_GT(bLeft - a.maxPoint().x, 2) << "the blanks are wide";
        // Taller blanks make the line taller, and its letters sit lower.
        const double middle = whole.minPoint().y + (a.maxPoint().y - a.minPoint().y) / 2;
        const OdDbMTextPtr made = OdDbMText::createObject();
        made->setContents(contents);
        made->setTextHeight(2);
        made->setWidth(40);
        const OdDbObjectId placed = drawing.add(made);
        // A quarter of a gap wider than two units is still more than five pixels from the nearer
        // letter, so these picks are answered by the blanks.
        for (const double share : {0.25, 0.5, 0.75}) {
            EXPECT_THAT(pick(a.maxPoint().x + share * (bLeft - a.maxPoint().x), middle), ElementsAre(placed))
                << share << " of the way from one letter to the other";
        }
        edit<OdDbEntity>(placed)->erase();
    }
}

// The texts of the cells in a row of a table lie on one baseline, but the room between them is no text's: a click in a
// cell beside its text misses the table.
TEST_F(Scene, DoesNotTakeATableBetweenTheTextsOfTheCellsInARow)
{
    // One row of two cells, ten wide and four high, so the second text starts ten units after the
    // first on the same baseline.
    const OdDbTablePtr table = Figures::table(drawing.database(), 1, 2, Figures::CellSize{10, 4});
    for (const int column : {0, 1}) {
        table->setAlignment(0, column, OdDb::kMiddleLeft);
        table->setTextHeight(0, column, 2);
        table->setTextString(0, column, 0, OdString(column == 0 ? "A" : "B"));
    }
    const OdDbObjectId placed = drawing.add(table);
    // Half the height of the row, which extends downward from the table's origin.
    const double middle = -2;
    ASSERT_THAT(pick(0.8, middle), ElementsAre(placed)) << "the first cell's text is there";
    ASSERT_THAT(pick(10.8, middle), ElementsAre(placed)) << "the second cell's text is there";
    // These lie in the first cell, past its text and before the second cell. The assertions above
    // show that the height is right, so a miss here is not merely a pick above or below the line.
    for (const double x : {4.0, 6.0, 8.0})
        EXPECT_THAT(pick(x, middle), IsEmpty()) << x;
}

// The room to text that follows on the same line is only a note's own where that text is the next of its line: not
// another entity's beside it, nor a line below that begins further along.
TEST_F(Scene, DoesNotTakeATextOrANoteOverTheRoomToTextThatIsNotTheNextOfItsLine)
{
    // Two texts of a block, drawn one after the other.
    const OdDbObjectId block = drawing.addBlock("Texts");
    for (const char* contents : {"A", "B"}) {
        const OdDbTextPtr text = OdDbText::createObject();
        text->setTextString(contents);
        text->setHeight(2);
        // The texts start at 0 and 12 on one baseline and end up in one reference's list, where
        // nothing but the entity they came from tells them apart.
        text->setPosition(OdGePoint3d(contents[0] == 'A' ? 0 : 12, 0, 0));
        drawing.add(text, block);
    }
    const OdDbObjectId reference = drawing.add(Figures::reference(block, {0, 0}));
    ASSERT_THAT(pick(0.6, 1), ElementsAre(reference)) << "the first text is there";
    ASSERT_THAT(pick(12.6, 1), ElementsAre(reference)) << "the second text is there";
    for (const double x : {4.0, 7.0, 10.0})
        EXPECT_THAT(pick(x, 1), IsEmpty()) << x << " between two texts on one baseline";
    // Removed because its texts lie at the origin, where the note below is placed as well.
    edit<OdDbEntity>(reference)->erase();

    const OdDbMTextPtr note = OdDbMText::createObject();
    // A new paragraph begins after the A, and the code that follows sets it to the right, so the B
    // stands near the end of the width of 40. In the list the B follows the A though it is on
    // another line.
    note->setContents(R"(A\P\pqr;B)");
    note->setTextHeight(2);
    note->setWidth(40);
    OdGeExtents3d whole;
    ASSERT_EQ(note->getGeomExtents(whole), eOk);
    const OdDbObjectId placed = drawing.add(note);
    // The first line's letters sit at the top of the note.
    const double firstLine = whole.maxPoint().y - 1;
    ASSERT_THAT(pick(whole.minPoint().x + 0.6, firstLine), ElementsAre(placed)) << "the first line's letter is there";
    ASSERT_GT(whole.maxPoint().x, 30) << "the second line stands at the right";
    // These places lie between the A and the left side of the B but at the height of the first
    // line, where no text follows.
    for (const double x : {10.0, 20.0, 28.0})
        EXPECT_THAT(pick(whole.minPoint().x + x, firstLine), IsEmpty()) << x << " along the first line";
}

// The letters of a slanted text reach past where the text begins or ends; it is taken there all the same.
TEST_F(Scene, PicksASlantedTextAlsoWhereItsLettersLeanPastItsEnds)
{
    const auto text = [](const char* contents, double slant) {
        const OdDbTextPtr made = OdDbText::createObject();
        made->setTextString(contents);
        made->setHeight(2);
        made->setOblique(slant);
        return made;
    };
    // Forty-five degrees each way; forward, the tops pass the end of the text, and back, they
    // reach before its start.
    for (const double slant : {kPi / 4, -kPi / 4}) {
        SCOPED_TRACE(slant > 0 ? "leaning forward" : "leaning back");
        OdGeExtents3d one, two;
        ASSERT_EQ(text("I", slant)->getGeomExtents(one), eOk);
        ASSERT_EQ(text("II", slant)->getGeomExtents(two), eOk);
        // Where a text after it would begin, and the stretch of letters beyond that end or before its start.
        const double advance = two.maxPoint().x - one.maxPoint().x;
        // Leaning forward, the stretch runs from where the next letter would begin to the
        // rightmost ink; leaning back, from the leftmost ink to the start at zero.
        const double from = slant > 0 ? advance : one.minPoint().x;
        const double to = slant > 0 ? one.maxPoint().x : 0;
        // The pick goes to the middle of the stretch, so one unit leaves at least five pixels
        // between it and the end of the text, more than the reach of 3.
        ASSERT_GT(to - from, 1) << "the letter leans past the end by more than the pick box";
        const OdDbObjectId placed = drawing.add(text("I", slant));
        EXPECT_THAT(pick((from + to) / 2, (one.minPoint().y + one.maxPoint().y) / 2), ElementsAre(placed));
        edit<OdDbText>(placed)->erase();
    }
}

TEST_F(Scene, AgreesWithAFreshSceneAfterRandomEdits)
{
    // A fixed seed makes a failing round come again on the next run.
    std::mt19937 random(7);
    const auto point = [&] {
        std::uniform_real_distribution coordinate(-20.0, 20.0);
        // The braces have x drawn before y; in a call with parentheses the order would be left to
        // the compiler.
        return OdGePoint2d{coordinate(random), coordinate(random)};
    };
    for (int round = 0; round < 300; ++round) {
        const OdDbObjectIdArray ids = drawing.entityIds();
        // An empty drawing forces an addition, which also keeps the remainders by the number of
        // ids below from dividing by zero. Otherwise 0 and 1 add, 2 moves an end, 3 erases, 4
        // undoes and 5 redoes; a 4 with nothing to undo falls through to the redo.
        const auto action = ids.empty() ? 0 : random() % 6;
        // Only edits open a record. Undo and redo have to work on the records that are already
        // there.
        if (action < 4)
            drawing->startUndoRecord();
        if (action < 2)
            drawing.addLine(point(), point());
        else if (action == 2)
            edit<OdDbLine>(ids[int(random() % ids.size())])->setEndPoint(OdGePoint3d(point()));
        else if (action == 3)
            edit(ids[int(random() % ids.size())])->erase();
        else if (action == 4 && drawing->hasUndo())
            drawing->undo();
        else if (drawing->hasRedo())
            drawing->redo();

        const QPolygonF triangle = through({point(), point(), point()});
        // The scene of the fixture has lived through every edit so far, while the other is built
        // from the drawing as it now is. Comparing after each round shows the first step at which
        // the two part, and the order of the ids has to agree too.
        ASSERT_EQ(scene.SelectCrossingPolygon(view, triangle),
                  CLuScene(drawing->getModelSpaceId()).SelectCrossingPolygon(view, triangle));
    }
}

/// A change to a few entities moves them in the index; a change to most loads the index anew. Both must find the same.
TEST_F(Scene, AgreesWithAFreshSceneAfterEditsOfFewAndOfMany)
{
    std::mt19937 random(11);
    std::uniform_real_distribution coordinate(-20.0, 20.0);
    for (int line = 0; line < 64; ++line)
        drawing.addLine({coordinate(random), coordinate(random)}, {coordinate(random), coordinate(random)});
    // The lower half of the area in which the lines lie, so that a moved end can bring a line in
    // or take it out.
    const QPolygonF window = through({{-20, -20}, {20, -20}, {20, 0}, {-20, 0}});

    // The shares swing between few and many of the 64 lines, so that the index is changed in place
    // after a reload and reloaded after changes in place.
    for (const int share : {1, 64, 3, 40, 64, 2}) {
        drawing->startUndoRecord();
        const OdDbObjectIdArray ids = drawing.entityIds();
        for (int line = 0; line < share; ++line)
            edit<OdDbLine>(ids[line * 64 / share])->setStartPoint({coordinate(random), coordinate(random), 0});
        ASSERT_EQ(scene.SelectCrossingPolygon(view, window),
                  CLuScene(drawing->getModelSpaceId()).SelectCrossingPolygon(view, window));
        // Undo and redo change as many entities as the edit did, so both take the same way through
        // the index again. The redo leaves the edit in place for the next share.
        drawing->undo();
        ASSERT_EQ(scene.SelectCrossingPolygon(view, window),
                  CLuScene(drawing->getModelSpaceId()).SelectCrossingPolygon(view, window));
        drawing->redo();
        ASSERT_EQ(scene.SelectCrossingPolygon(view, window),
                  CLuScene(drawing->getModelSpaceId()).SelectCrossingPolygon(view, window));
    }
}

/// Thousands of entities are measured and recorded in parts on several threads; what the parts found must come
/// together as if one thread had done it all.
TEST_F(Scene, MeasuresAndRecordsAThousandsAlikeOnEveryThread)
{
    const OdDbObjectId ring = drawing.addBlock("Ring");
    const OdDbObjectId rim = drawing.add(Figures::circle({0, 0}, 1), ring);
    std::vector<OdDbObjectId> references;
    for (int index = 0; index < 6000; ++index) {
        // Eighty to a row and three units apart, so rings of radius 1 stay clear of each other,
        // and the short lines fall in the gaps between them.
        const OdGePoint2d place(index % 80 * 3, index / 80 * 3);
        references.push_back(drawing.add(Figures::reference(ring, place)));
        drawing.addLine(place + OdGeVector2d(1.2, 1.2), place + OdGeVector2d(1.4, 1.4));
    }
    OdGeExtents3d measured;
    for (const OdDbObjectId entity : drawing.entityIds())
        measured.addExt(OdGiExtentsCalculator::extentsOf(entity.openObject(), drawing.database()));
    EXPECT_EQ(scene.GetExtents(), measured);

    CLuViewManager shared(drawing.database());
    shared.SetSize({300, 300});
    shared.GetActiveView()->ZoomExtents();
    // The copy keeps the picture apart from the manager's image, which may be drawn again.
    const QImage painted = shared.GetDrawingImage().copy();
    const int threads = QThreadPool::globalInstance()->maxThreadCount();
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    // A new manager has no lists from the first one, so measuring and recording are really done
    // again with one thread.
    CLuViewManager alone(drawing.database());
    alone.SetSize({300, 300});
    alone.GetActiveView()->ZoomExtents();
    EXPECT_EQ(alone.GetDrawingImage(), painted);
    // The comparison before this is an EXPECT, which does not leave the test when it fails, so the
    // count is put back either way.
    QThreadPool::globalInstance()->setMaxThreadCount(threads);

    // Every reference, whichever part measured it, follows its block.
    edit<OdDbCircle>(rim)->setRadius(2);
    // A step of 97 moves on by one row and seventeen columns, so the sample runs through the whole
    // grid rather than down one column.
    for (std::size_t index = 0; index < references.size(); index += 97) {
        const OdGePoint3d place = edit<OdDbBlockReference>(references[index])->position();
        // The leftmost point of a ring of radius 2. The neighbour's ring, centred three units to
        // the left, passes a full unit from it, so one reference alone is in reach.
        EXPECT_THAT(pick(place.x - 2, place.y), ElementsAre(references[index])) << index;
    }
}

/// The first look at a scene, and the first after its entities changed, measure them from what they record for the
/// view where they can. The boxes and the picture must be those of measuring and recording apart, on every thread.
TEST_F(Scene, MeasuresNewAndChangedEntitiesFromTheirRecordingAsASurveyDoesOnEveryThread)
{
    const OdDbObjectId ring = drawing.addBlock("Ring");
    const OdDbObjectId rim = drawing.add(Figures::circle({0, 0}, 0.5), ring);
    const OdDbObjectId dashed = [&] {
        const OdDbLinetypeTableRecordPtr dashes = OdDbLinetypeTableRecord::createObject();
        dashes->setName("Dashes");
        // A positive length is a dash and a negative one a gap.
        dashes->setDashes({{.length = 0.3}, {.length = -0.2}});
        return edit<OdDbSymbolTable>(drawing->getLinetypeTableId())->add(dashes);
    }();

    // Kinds measured from their recording, and kinds measured apart, in parts that several threads share.
    std::vector<OdDbObjectId> references;
    for (int index = 0; index < 4800; ++index) {
        const OdGePoint2d place(index % 80 * 3 - 120, index / 80 * 3 - 90);
        // Eight hundred of each kind, mixed so that any run of six neighbours holds them all, and
        // so does a part of any size worth sharing out.
        switch (index % 6) {
        case 0:
            references.push_back(drawing.add(Figures::reference(ring, place)));
            break;
        case 1: {
            const auto polyline = Figures::polyline({place, place + OdGeVector2d(1, 0.4), place + OdGeVector2d(0, 1)});
            // Bends the first segment into an arc, so its box is not simply that of the corners.
            polyline->setBulgeAt(0, 0.5);
            drawing.add(polyline);
            break;
        }
        case 2: {
            const OdDbArcPtr arc = OdDbArc::createObject();
            arc->setCenter(OdGePoint3d(place));
            arc->setRadius(1.1);
            // The start turns with the index, so the arcs reach their outermost points at
            // differing places, some at an end and some in between.
            arc->setStartAngle(index * 0.1);
            arc->setEndAngle(index * 0.1 + 2);
            arc->setLinetype(dashed);
            drawing.add(arc);
            break;
        }
        case 3: {
            const OdDbTextPtr text = OdDbText::createObject();
            text->setPosition(OdGePoint3d(place));
            text->setHeight(0.4);
            text->setTextString("A-12");
            drawing.add(text);
            break;
        }
        case 4: {
            const OdDbHatchPtr hatch = OdDbHatch::createObject();
            hatch->appendLoop(OdDbHatch::kExternal, {place, place + OdGeVector2d(1.5, 0), place + OdGeVector2d(0, 1.5)},
                              {});
            hatch->setPattern(OdDbHatch::kUserDefined, "_USER", 0.5, 1,
                              {{.angle = 0.5, .basePoint = place, .offset = OdGeVector2d::polar(0.5 + kPi / 2, 0.3)}});
            drawing.add(hatch);
            break;
        }
        default:
            drawing.add(Figures::circle(place + OdGeVector2d(0.4, 0.4), 0.7));
        }
    }
    {
        // The rightmost point of the drawing is no corner of the chords of this arc.
        const OdDbArcPtr rightmost = OdDbArc::createObject();
        rightmost->setCenter({125, 0, 0});
        rightmost->setRadius(3);
        // From -1 to 1.3 radians the arc passes through zero, where it reaches 125 + 3 = 128.
        // Extents taken from recorded chords would fall short of that.
        rightmost->setStartAngle(-1);
        rightmost->setEndAngle(1.3);
        drawing.add(rightmost);
    }
    const OdDbObjectId endless = [&] {
        const OdDbXlinePtr xline = OdDbXline::createObject();
        // At y = 200 it is outside the view of 260 units used below, which reaches to 130, and it
        // must not count in the extents.
        xline->setBasePoint({0, 200, 0});
        xline->setUnitDir(OdGeVector3d::kXAxis);
        return drawing.add(xline);
    }();

    const auto measured = [&] {
        OdGeExtents3d extents;
        for (const OdDbObjectId entity : drawing.entityIds()) {
            // A calculator of its own for each entity keeps one from influencing the next; the
            // boxes are then joined here.
            OdGiExtentsCalculator calculator(drawing.database());
            calculator.draw(entity.openObject());
            extents.addExt(calculator.extents());
        }
        return extents;
    };
    const auto paint = [](const CLuView& shown) {
        QImage image(300, 300, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::black);
        QPainter qt(&image);
        {
            // The inner braces end this painter before the QPainter under it is ended.
            OdGiPainter painter(qt, shown.GetProjection(), {});
            shown.GetScene().Paint(shown, painter);
        }
        qt.end();
        return image;
    };
    struct Seen {
        QImage opened;
        OdGeExtents3d openedExtents;
        QImage moved;
        OdGeExtents3d movedExtents;
        OdGeExtents3d movedMeasured;
    };
    // Opening asks a look first; a view that is zoomed to the extents first measures them apart.
    const auto openAndMove = [&](bool surveyFirst) {
        CLuView shown(drawing->getModelSpaceId());
        shown.SetScreen({0, 0, 300, 300});
        shown.SetCamera({.fieldWidth = 260, .fieldHeight = 260});
        // The value is dropped on purpose: the call makes the scene measure everything before the
        // first paint has recorded anything.
        if (surveyFirst)
            shown.GetScene().GetExtents();
        Seen seen;
        // The paint comes before the extents are asked for, so without a survey the boxes have to
        // come out of this recording. The same order is kept after the move.
        seen.opened = paint(shown);
        seen.openedExtents = shown.GetScene().GetExtents();
        drawing->startUndoRecord();
        // Moves every entity, so the next paint finds all of its boxes and lists out of date at
        // once.
        for (const OdDbObjectId entity : drawing.entityIds())
            edit(entity)->transformBy(OdGeMatrix3d::translation({0.7, -0.3, 0}));
        seen.moved = paint(shown);
        seen.movedExtents = shown.GetScene().GetExtents();
        // Has to be taken before the undo, while the entities are still in their moved places.
        seen.movedMeasured = measured();
        drawing->undo();
        return seen;
    };

    const OdGeExtents3d before = measured();
    const Seen apart = openAndMove(true);
    EXPECT_EQ(apart.openedExtents, before);
    const Seen together = openAndMove(false);
    EXPECT_EQ(together.openedExtents, before);
    EXPECT_EQ(together.opened, apart.opened);
    EXPECT_EQ(together.moved, apart.moved);
    EXPECT_EQ(apart.movedExtents, apart.movedMeasured);
    EXPECT_EQ(together.movedExtents, together.movedMeasured);

    const int threads = QThreadPool::globalInstance()->maxThreadCount();
    // The run on one thread is made without a survey, the way in which measuring and recording are
    // joined. No assertion stands between lowering the count and putting it back.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    const Seen alone = openAndMove(false);
    QThreadPool::globalInstance()->setMaxThreadCount(threads);
    EXPECT_EQ(alone.opened, together.opened);
    EXPECT_EQ(alone.moved, together.moved);
    EXPECT_EQ(alone.movedExtents, together.movedExtents);

    // The scene learnt from the recordings which blocks the references show, and which entity is endless. Its first
    // look is the first pick, through a view that shows only a part.
    EXPECT_THAT(pick(-3000, 200), ElementsAre(endless));
    // The rings grow from 0.5 to 1, so their leftmost points move to one unit from the centre,
    // where the picks below look for them.
    edit<OdDbCircle>(rim)->setRadius(1);
    for (std::size_t index = 0; index < references.size(); index += 97) {
        const OdGePoint3d place = edit<OdDbBlockReference>(references[index])->position();
        EXPECT_THAT(pick(place.x - 1, place.y), ElementsAre(references[index])) << index;
    }
}

TEST_F(Scene, DrawsATableThatManyReferencesShowOnEveryThreadAsOnOne)
{
    // Each part of the paint lays out the table of the block it meets: the first layout made must serve them all.
    const OdDbObjectId sheet = drawing.addBlock("Sheet");
    const OdDbTablePtr table = Figures::table(drawing.database(), 3, 2, Figures::CellSize{2, 0.6});
    table->setTextString(0, 0, 0, OdString(QStringLiteral("Title")));
    table->setTextString(1, 1, 0, OdString(QStringLiteral("12.5")));
    drawing.add(table, sheet);
    for (int index = 0; index < 6000; ++index)
        drawing.add(Figures::reference(sheet, OdGePoint2d(index % 80 * 5, index / 80 * 3)));

    const auto paint = [&] {
        CLuViewManager views(drawing.database());
        views.SetSize({300, 300});
        views.GetActiveView()->ZoomExtents();
        return views.GetDrawingImage().copy();
    };
    // Edits the table just before the paint, so that the layout is made during the paint, while
    // several threads want it.
    edit<OdDbTable>(table->objectId())->setTextString(2, 0, 0, OdString(QStringLiteral("new")));
    const QImage painted = paint();
    const int threads = QThreadPool::globalInstance()->maxThreadCount();
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    // Sets the same words again: the picture must not change, but the second paint too begins
    // right after an edit of the table.
    edit<OdDbTable>(table->objectId())->setTextString(2, 0, 0, OdString(QStringLiteral("new")));
    const QImage alone = paint();
    QThreadPool::globalInstance()->setMaxThreadCount(threads);
    EXPECT_EQ(alone, painted);
}

TEST_F(Scene, DrawsADimensionAtAViewportsScaleOnEveryThreadAsOnOneAndAddsNothingToTheDrawing)
{
    // A viewport of another scale draws a copy of an annotative dimension, pictured at that scale, for each reference.
    const OdDbObjectId mark = drawing.addBlock("Mark");
    const auto dimension = OdDbRotatedDimension::createObject();
    dimension->setXLine1Point({0, 0, 0});
    dimension->setXLine2Point({4, 0, 0});
    dimension->setDimLinePoint({2, 1, 0});
    // Zero gives the dimension no fixed scale of its own, which leaves the size to the annotation
    // scale.
    dimension->setDimscale(0);
    const OdDbObjectId measured = drawing.add(dimension, mark);
    const OdDbObjectContextCollectionPtr scales =
        drawing->objectContextManager()->contextCollection(ODDB_ANNOTATIONSCALES_COLLECTION);
    {
        const OdDbEntityPtr entity = edit<OdDbEntity>(measured);
        entity->queryX<OdDbAnnotativeObjectPE>()->setAnnotative(entity, true);
        // The dimension needs to know the scale that the viewport below asks for; its picture is
        // then made anew with the new scale among its contexts.
        odCheck(entity->queryX<OdDbObjectContextInterface>()->addContext(entity, *scales->getContext("1:2")));
        odCheck(OdDbDimension::cast(entity)->recomputeDimBlock());
    }
    for (int index = 0; index < 4000; ++index)
        drawing.add(Figures::reference(mark, OdGePoint2d(index % 80 * 6, index / 80 * 3)));
    const OdDbViewportPtr viewport = OdDbViewport::createObject();
    viewport->setAnnotationScale(scales->getContext("1:2"));
    const OdDbObjectId through = drawing.add(viewport, drawing->getPaperSpaceId());
    const auto blocks = [&] {
        return OdDbBlockTablePtr(drawing->getBlockTableId().safeOpenObject())->recordIds().size();
    };
    // Counted after the dimension's own block exists and before any paint, so a difference at the
    // end comes from painting.
    const auto before = blocks();

    const auto paint = [&] {
        // Looks at model space through the viewport, which is what brings the viewport's scale
        // into play.
        CLuView shown(drawing->getModelSpaceId(), through);
        shown.SetScreen({0, 0, 300, 300});
        shown.ZoomExtents();
        QImage image(300, 300, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::black);
        QPainter qt(&image);
        {
            OdGiPainter painter(qt, shown.GetProjection(), {});
            shown.GetScene().Paint(shown, painter);
        }
        qt.end();
        return image;
    };
    const QImage painted = paint();
    const int threads = QThreadPool::globalInstance()->maxThreadCount();
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    const QImage alone = paint();
    QThreadPool::globalInstance()->setMaxThreadCount(threads);
    EXPECT_EQ(alone, painted);
    // A dimension's picture is a block, and drawing copies at another scale must leave none of
    // these in the block table.
    EXPECT_EQ(blocks(), before);
    // Two blank pictures would also be equal, so this makes sure that the paint drew something.
    EXPECT_NE(painted, [&] {
        QImage empty(300, 300, QImage::Format_ARGB32_Premultiplied);
        empty.fill(Qt::black);
        return empty;
    }());
}

TEST_F(Scene, FindsTheListsOfManyEntitiesOnEveryThreadAsEachAlone)
{
    // Enough for the lists that the scene lacks to be recorded in parts.
    std::vector<OdDbObjectId> entities;
    for (int index = 0; index < 3000; ++index) {
        // Sixty to a row, from -18 to 17.4 across and -15 to 14.4 up, so all of them are within
        // the view.
        const OdGePoint2d place(index % 60 * 0.6 - 18, index / 60 * 0.6 - 15);
        entities.push_back(index % 2 ? drawing.addLine(place, place + OdGeVector2d(0.4, 0.3))
                                     : drawing.add(Figures::circle(place, 0.25)));
    }
    const OdDbObjectId hidden = drawing.addLayer("Hidden");
    edit<OdDbEntity>(entities[7])->setLayer(hidden);
    edit<OdDbLayerTableRecord>(hidden)->setIsOff(true);
    edit(entities[11])->erase();
    // A null id goes in ahead of the other two special cases and shifts them by one: the hidden
    // entity moves from 7 to 8 and the erased one from 11 to 12.
    entities.insert(entities.begin() + 5, OdDbObjectId());

    const auto pointsOf = [](const std::shared_ptr<const OdGiDisplayList>& list) {
        std::vector<OdGePoint3d> points;
        for (const auto& primitive : list->primitives())
            std::ranges::copy(list->pointsOf(primitive), std::back_inserter(points));
        return points;
    };
    const std::vector<std::shared_ptr<const OdGiDisplayList>> lists = scene.FindLists(view, entities);
    // The answer keeps a place for every id asked for, found or not; the loop below relies on this
    // to match them by index.
    ASSERT_EQ(lists.size(), entities.size());
    CLuView alone(drawing->getModelSpaceId());
    // The same screen and camera, so that curves are divided equally finely and the points can be
    // compared one for one.
    alone.SetScreen(view.GetScreenExtents());
    alone.SetCamera(view.GetCamera());
    for (std::size_t index = 0; index < entities.size(); ++index) {
        const auto one = alone.GetScene().FindList(alone, entities[index]);
        // Must hold before the points are compared, since both lists are then read through their
        // pointers.
        ASSERT_EQ(!lists[index], !one) << index;
        if (one) {
            EXPECT_EQ(pointsOf(lists[index]), pointsOf(one)) << index;
        }
    }
    EXPECT_THAT((std::vector{lists[5], lists[8], lists[12]}), Each(IsNull()));
    // Together with the three places above this proves that no other entity went without a list.
    EXPECT_EQ(std::ranges::count(lists, nullptr), 3);
}

namespace {

/// Small lines, circles, arcs, polylines, block references and texts, turned every way, four units apart: a view of
/// sixteen times the usual size shows them as dots and smudges a few pixels apart.
std::vector<OdDbObjectId> addSmallFigures(TestDrawing& drawing)
{
    const OdDbObjectId block = drawing.addBlock("Mark");
    drawing.add(Figures::polyline({{-0.3, -0.3}, {0.3, -0.3}, {0.3, 0.3}, {-0.3, 0.3}, {-0.3, -0.3}}), block);
    drawing.add(Figures::circle({0, 0}, 0.25), block);
    std::vector<OdDbObjectId> entities;
    for (int index = 0; index < 1600; ++index) {
        // Forty to a row and forty rows, from -80 to 76 each way.
        const OdGePoint2d place(index % 40 * 4 - 80, index / 40 * 4 - 80);
        const double angle = index * 0.37;
        // Lengths run from 0.3 to 0.9 in steps of 0.1. Seven lengths against six kinds have no
        // common divisor, so each kind occurs in each length.
        const OdGeVector2d reach = OdGeVector2d::polar(angle, 0.3 + index % 7 * 0.1);
        switch (index % 6) {
        case 0:
            entities.push_back(drawing.addLine(place - reach, place + reach));
            break;
        case 1:
            entities.push_back(drawing.add(Figures::circle(place, reach.length())));
            break;
        case 2: {
            const auto arc = OdDbArc::createObject();
            arc->setCenter({place.x, place.y, 0});
            arc->setRadius(reach.length());
            arc->setStartAngle(angle);
            arc->setEndAngle(angle + 2);
            entities.push_back(drawing.add(arc));
            break;
        }
        case 3:
            entities.push_back(drawing.add(Figures::polyline({place - reach, place, place + reach.perpVector()})));
            break;
        case 4: {
            const OdDbBlockReferencePtr reference = Figures::reference(block, place, reach.length());
            reference->setRotation(angle);
            entities.push_back(drawing.add(reference));
            break;
        }
        default: {
            const auto text = OdDbText::createObject();
            text->setPosition({place.x, place.y, 0});
            text->setHeight(reach.length());
            text->setTextString("Ab");
            entities.push_back(drawing.add(text));
        }
        }
    }
    // Level lines that are dots only while the view is not twisted.
    for (const double length : {0.7, 0.75, 0.78})
        entities.push_back(drawing.addLine({length * 10, 22}, {length * 11, 22}));
    // Lines that a sixteenth of the usual ten pixels to the unit makes a hair longer and shorter than a dot's reach.
    for (const double length : {0.8000008, 0.7999992})
        entities.push_back(drawing.addLine({-10, 23}, {-10 + length, 23}));
    // The order is that of the drawing, and callers lean on it: the first, second and fourth ids
    // are a line, a circle and a polyline.
    return entities;
}

} // namespace

TEST_F(Scene, PaintsWhatIsSmallerThanAPixelAsItsWholeListsDoAtEveryZoomPanAndTurn)
{
    const std::vector<OdDbObjectId> entities = addSmallFigures(drawing);
    const auto picture = [&](const std::function<void(OdGiPainter&)>& paint) {
        QImage image(400, 400, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::black);
        QPainter painter(&image);
        OdGiPainter listPainter(painter, view.GetProjection(), {});
        paint(listPainter);
        return image;
    };
    // Records each entity anew for the present projection and paints it in full, in the order of
    // the drawing. The linetype factor has to be the view's own, or dashes would differ for a
    // reason other than the dots.
    const auto wholeLists = [&](OdGiPainter& painter) {
        OdGiRecorder recorder(drawing.database(), view.GetProjection());
        recorder.setLinetypeFactor(view.GetLinetypeFactor());
        for (const OdDbObjectId entity : entities)
            painter.paint(recorder.record(entity.openObject()).list);
    };
    // FindLists may hand out a shortened list where FindList gives the whole one, so a smaller
    // number of points marks an entity kept as a dot or a smudge.
    const auto dotsKept = [&] {
        const std::vector<std::shared_ptr<const OdGiDisplayList>> kept = scene.FindLists(view, entities);
        std::size_t dots = 0;
        for (std::size_t index = 0; index < entities.size(); ++index)
            dots += kept[index]->pointCount() < scene.FindList(view, entities[index])->pointCount();
        return dots;
    };

    // Each step starts from the camera that the last one left. The first brings the view to 0.625
    // pixels to the unit, and the zoom by 0.7 to 0.4375; the zoom by 12 then gives 5.25, where
    // half a pixel is less than 0.1 units and even the smallest figures are longer.
    const struct {
        const char* step;
        std::function<void()> move;
        bool keepsDots;
    } steps[] = {
        {"seen whole", [&] { view.Zoom(1.0 / 16); }, true},
        {"twisted",
         [&] {
             OdGiCamera camera = view.GetCamera();
             // Upright is about 1.57 radians, so an up vector at 2.1 twists the view by some 30
             // degrees and leaves everything else of the camera as it was.
             camera.upVector = OdGeVector3d(OdGeVector2d::polar(2.1, 1));
             view.SetCamera(camera);
         },
         true},
        {"smaller still", [&] { view.Zoom(0.7); }, true},
        {"panned by a fraction of a pixel",
         [&] {
             view.Dolly({0.37, -0.21, 0});
         },
         true},
        {"turned", [&] { view.Orbit(0, 0.5); }, true},
        {"tilted", [&] { view.Orbit(0.6, 0); }, true},
        {"zoomed in until the dots are lines", [&] { view.Zoom(12); }, false},
        {"zoomed out again", [&] { view.Zoom(1.0 / 12); }, true},
    };
    for (const auto& [step, move, keepsDots] : steps) {
        move();
        EXPECT_TRUE(picture([&](OdGiPainter& painter) { scene.Paint(view, painter); }) == picture(wholeLists)) << step;
        // Guards the comparison of the pictures: without dots it would pass and prove nothing, and
        // where dots are no longer due, none may remain.
        EXPECT_EQ(dotsKept() > 0, keepsDots) << step;
    }
}

TEST_F(Scene, PicksAndSelectsWhatIsKeptAsDotsByAllItsPoints)
{
    const std::vector<OdDbObjectId> entities = addSmallFigures(drawing);
    view.Zoom(1.0 / 16);
    // Called for what it leaves in the scene: the shortened lists, which the questions below must
    // not be answered from.
    scene.FindLists(view, entities);

    for (const OdDbObjectId entity : {entities[0], entities[1], entities[3]}) {
        const auto list = scene.FindList(view, entity);
        ASSERT_TRUE(list);
        OdGiRecorder recorder(drawing.database(), view.GetProjection());
        // A recording made apart from the scene says how many points the whole entity has.
        EXPECT_EQ(list->pointCount(), recorder.record(entity.openObject()).list.pointCount());
    }
    // The far end of a line lies in the window where its first point, which is its dot, does not.
    const OdDbObjectId line = drawing.addLine({0.1, 0.1}, {0.45, 0.4});
    // About 0.46 units long, the line is some 0.3 pixels here and is kept as one point.
    ASSERT_LT(scene.FindLists(view, std::span(&line, 1))[0]->pointCount(), 2);
    // The window begins at (0.4, 0.35), so it holds the end at (0.45, 0.4) but not the start.
    // Judged by its dot the line would be missed. Other figures may lie in the window too, hence
    // the check for this one alone.
    EXPECT_THAT(scene.SelectCrossing(view, QRectF(at(0.4, 0.35), at(1, 1))), Contains(line));
    // The opposite case: this window holds the start and not the end, and the dot alone would
    // count as wholly within.
    EXPECT_THAT(scene.SelectWindow(view, QRectF(at(0.4, 0.35), at(-1, -1))), Not(Contains(line)));
}

TEST_F(Scene, HandsOutListsOfDotsOnlyWhileTheyStayDots)
{
    std::vector<OdDbObjectId> lines;
    for (int index = 0; index < 10; ++index)
        lines.push_back(drawing.addLine({index * 1.0, 0}, {index + 0.3, 0.2}));
    view.Zoom(1.0 / 16);
    CLuScene::ListsStamp stamp;
    // The stamp notes what the lists were handed out for. It is filled once and not renewed below,
    // so every later question is about this moment.
    scene.FindLists(view, lines, &stamp);
    ASSERT_TRUE(stamp.holdsDots);

    view.Dolly({3, 2, 0});
    view.Zoom(0.5);
    EXPECT_TRUE(scene.StillHandsOut(view, stamp)) << "a pan or a zoom out keeps every dot";
    // Brings the view back to ten pixels to the unit, where the lines are three pixels long.
    view.Zoom(32);
    EXPECT_FALSE(scene.StillHandsOut(view, stamp)) << "a zoom in makes lines of them";
    // Returns to the smaller scale before turning, so that the refusal below is due to the turn
    // and not to the zoom.
    view.Zoom(1.0 / 32);
    view.Orbit(0, 0.3);
    EXPECT_FALSE(scene.StillHandsOut(view, stamp)) << "a turn may make lines of some";
}

TEST_F(Scene, KeepsATextTooSmallToReadAsASmudgeUntilAZoomMakesItLegible)
{
    const auto text = OdDbText::createObject();
    text->setHeight(1);
    text->setTextString("Room 1.04");
    const OdDbObjectId room = drawing.add(text);
    // Asks for the lists afresh at each call, as the same text must give another kind after a
    // zoom.
    const auto kinds = [&] {
        std::vector<OdGiDisplayList::Kind> found;
        for (const auto& primitive : scene.FindLists(view, std::span(&room, 1))[0]->primitives())
            found.push_back(primitive.kind);
        return found;
    };

    // The letters, one unit high, are now 0.625 pixels.
    view.Zoom(1.0 / 16);
    EXPECT_THAT(kinds(), ElementsAre(OdGiDisplayList::Kind::Smudge));
    // Asking for the single list gives the glyphs even while the smudge is what a paint gets, so a
    // pick still has the letters to go by.
    EXPECT_EQ(scene.FindList(view, room)->primitives()[0].kind, OdGiDisplayList::Kind::Glyphs) << "for a pick";
    view.Zoom(16);
    EXPECT_THAT(kinds(), ElementsAre(OdGiDisplayList::Kind::Glyphs));
}

TEST_F(Scene, PaintsAsLinesTheDotsThatATwistOfTheViewLengthens)
{
    // Level lines of less than half a pixel, which a turn of 30 degrees makes longer, across and down together.
    std::vector<OdDbObjectId> lines;
    for (int index = 0; index < 20; ++index)
        lines.push_back(drawing.addLine({index * 4.0, 0}, {index * 4.0 + 0.7 + index * 0.004, 0}));
    // At 0.625 pixels to the unit the lines, 0.7 to 0.776 units long, measure 0.44 to 0.49 pixels.
    view.Zoom(1.0 / 16);
    // Draws the same lines in two ways on equal images: recorded in full one by one, or through
    // the scene with whatever it keeps.
    const auto picture = [&](bool whole) {
        QImage image(400, 400, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::black);
        QPainter painter(&image);
        OdGiPainter listPainter(painter, view.GetProjection(), {});
        OdGiRecorder recorder(drawing.database(), view.GetProjection());
        for (const OdDbObjectId line : lines) {
            if (whole)
                listPainter.paint(recorder.record(line.openObject()).list);
        }
        if (!whole)
            scene.Paint(view, listPainter);
        return image;
    };
    EXPECT_TRUE(picture(false) == picture(true));
    ASSERT_EQ(scene.FindLists(view, lines)[0]->pointCount(), 1);

    OdGiCamera camera = view.GetCamera();
    // Thirty degrees past upright. A line of 0.44 pixels then reaches 0.38 across and 0.22 down,
    // together 0.6 and over the half, though neither part is alone.
    camera.upVector = OdGeVector3d(OdGeVector2d::polar(kPi / 2 + kPi / 6, 1));
    view.SetCamera(camera);
    EXPECT_TRUE(picture(false) == picture(true));
    // Both ends are there again, so the scene did not go on using the dot that it kept before the
    // twist.
    EXPECT_EQ(scene.FindLists(view, lines)[0]->pointCount(), 2);
}
