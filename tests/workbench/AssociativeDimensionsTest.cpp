/*
 * Makes dimensions with typed commands and clicks, changes the geometry they measure, and checks
 * that they follow it. A click a little beside the end of a line is snapped to that end and ties
 * the dimension's point to it; a typed coordinate ties nothing. Changes come from commands, from
 * grips dragged on a selected object, or from writing to the geometry directly, where an undo
 * record is started first if the change has to be a step of its own. The checks read the
 * dimension's own points and measurement and, in many tests, the texts in its picture block, since
 * the two could drift apart.
 */
#include "annotation/LuObjectAnnotationContext.h"
#include "kernel/input/LuOsnapPoint.h"
#include "kernel/input/LuUserIO.h"
#include "kernel/selection/LuSelectionSet.h"
#include "kernel/trackers/LuDraggingPreview.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/tables/OdDbDimStyleTableRecord.h"
#include "sdk/entities/dimensions/OdDb2LineAngularDimension.h"
#include "sdk/entities/dimensions/OdDb3PointAngularDimension.h"
#include "sdk/entities/dimensions/OdDbAlignedDimension.h"
#include "sdk/entities/dimensions/OdDbArcDimension.h"
#include "sdk/entities/dimensions/OdDbDimAssoc.h"
#include "sdk/entities/dimensions/OdDbOrdinateDimension.h"
#include "sdk/entities/dimensions/OdDbRadialDimension.h"
#include "sdk/entities/dimensions/OdDbRotatedDimension.h"
#include "sdk/entities/text/OdDbMText.h"
#include "support/sdk/Entities.h"
#include "support/sdk/Matchers.h"
#include "support/workbench/WorkbenchTest.h"

#include <gmock/gmock.h>

#include <functional>

using namespace testing;

namespace {

/// Dimensions made on object snaps, which then follow what they measure.
class AssociativeDimensions : public WorkbenchTest {
protected:
    AssociativeDimensions()
    {
        // End snap alone is on, so a click at (99, -0.5) lands on (100, 0) and is not drawn to a
        // middle or an intersection.
        odSetVar(OdVar::OSMODE, CLuOsnapPoint::GetModeBit(OdDb::kOsModeEnd));
        zoomTo({-20, -40}, {120, 40});
    }

    template <class T>
    OdSmartPtr<T> last() const
    {
        // The cast gives null when the newest entity is of another class, so a test can assert on
        // the result before it reads from it. The fixture's line keeps the list from being empty.
        return T::cast(drawing.entities().back());
    }

    static void setEnds(OdDbObjectId line, const OdGePoint3d& start, const OdGePoint3d& end)
    {
        // The pointer goes when the function returns, so the callers read the dimension after the
        // line has been let go.
        const OdDbLinePtr opened = line.safeOpenObject(OdDb::kForWrite);
        opened->setStartPoint(start);
        opened->setEndPoint(end);
    }

    static bool isTied(const OdDbDimension& dimension)
    {
        // The association is an entry in the dimension's extension dictionary, and a dimension
        // without such a dictionary is not tied. The answer holds for the dimension as a whole: it
        // stays true while one point is still tied, and does not tell which.
        const OdDbObjectPtr dictionary = dimension.openExtensionDictionary();
        return dictionary && !OdDbDictionaryPtr(dictionary)->getAt(OdDbDimAssoc::kDictionaryKey).isNull();
    }

    // Made before the constructor's body runs; the tests count and snapshot the drawing with this
    // line in it.
    const OdDbObjectId line = drawing.addLine({0, 0}, {100, 0});
};

TEST_F(AssociativeDimensions, FollowTheLineTheyWereSnappedToAndUndoWithIt)
{
    type("DIMLINEAR", click({1, 0.5}), click({99, -0.5}), "50,20");
    {
        const OdDbRotatedDimensionPtr made = last<OdDbRotatedDimension>();
        ASSERT_TRUE(made);
        ASSERT_TRUE(isTied(*made));
        EXPECT_THAT(made->xLine1Point(), IsNear({0, 0}));
        EXPECT_DOUBLE_EQ(made->measurement(), 100);
    }
    const auto before = drawing.snapshot();

    // A direct write is no command, so it gets an undo record of its own. Without it the UNDO
    // below would not stop at the state with the dimension just made.
    database()->startUndoRecord();
    OdDbLinePtr(line.safeOpenObject(OdDb::kForWrite))->setEndPoint({80, 0, 0});
    EXPECT_DOUBLE_EQ(last<OdDbRotatedDimension>()->measurement(), 80);
    EXPECT_THAT(shownTexts(*last<OdDbRotatedDimension>()), ElementsAre("80.0000"));
    // The dimension line keeps its height of 20 while the measured length shrinks from 100 to 80.
    EXPECT_THAT(last<OdDbRotatedDimension>()->dimLinePoint().y, DoubleNear(20, 1e-9));

    type("UNDO", "");
    EXPECT_EQ(drawing.snapshot(), before);
}

TEST_F(AssociativeDimensions, FollowTheEndOfTheLineThatAGripStretches)
{
    type("DIMLINEAR", click({1, 0.5}), click({99, -0.5}), "50,20");
    // Selecting the line shows its grips: the first click takes the one at (100, 0), the second
    // drops it at (110, 0).
    document->GetSelectionSet()->AddIds({line});
    type(click({100, 0}), moveTo({110, 0}), click({110, 0}));
    EXPECT_THAT(OdDbLinePtr(line.safeOpenObject())->endPoint(), IsNear({110, 0}));
    EXPECT_DOUBLE_EQ(last<OdDbRotatedDimension>()->measurement(), 110);
}

TEST_F(AssociativeDimensions, AnAlignedOneFollowsTheLineThatScaleShrinks)
{
    type("DIMALIGNED", click({1, 0.5}), click({99, -0.5}), "50,-15");
    ASSERT_TRUE(isTied(*last<OdDbAlignedDimension>()));
    const auto before = drawing.snapshot();

    // The line is selected beforehand, so SCALE goes straight to the base point and the factor:
    // 100 × 0.5 = 50. The dimension itself is not selected and changes through its tie.
    document->GetSelectionSet()->AddIds({line});
    type("SCALE", "0,0", "0.5");
    EXPECT_THAT(OdDbLinePtr(line.safeOpenObject())->endPoint(), IsNear({50, 0}));
    EXPECT_THAT(last<OdDbAlignedDimension>()->xLine2Point(), IsNear({50, 0}));
    EXPECT_DOUBLE_EQ(last<OdDbAlignedDimension>()->measurement(), 50);
    EXPECT_THAT(shownTexts(*last<OdDbAlignedDimension>()), ElementsAre("50.0000"));

    // A single undo has to take back the line and the dimension that followed it.
    type("U");
    EXPECT_EQ(drawing.snapshot(), before);
}

// Its text goes where its grip is dropped, in the picture as in its data.
TEST_F(AssociativeDimensions, ATextGripDraggedTakesThePicturesTextWithIt)
{
    type("DIMLINEAR", "0,0", "100,0", "50,20");
    const OdDbObjectId dimension = last<OdDbDimension>()->objectId();
    const OdGePoint3d text = last<OdDbDimension>()->textPosition();
    const OdGePoint3d dropped = text + OdGeVector3d(30, 15, 0);
    document->GetSelectionSet()->AddIds({dimension});
    type(click(text.convert2d()), moveTo(dropped.convert2d()), click(dropped.convert2d()));
    document->GetSelectionSet()->Clear();

    const OdDbRotatedDimensionPtr dragged = dimension.safeOpenObject();
    EXPECT_THAT(dragged->textPosition(), IsNear(dropped));
    std::vector<OdGePoint3d> shownAt;
    for (const OdDbObjectId id : dragged->dimBlockId().openAs<OdDbBlockTableRecord>()->entityIds()) {
        if (const auto shown = OdDbMText::cast(id.openAs<OdDbEntity>()))
            shownAt.push_back(shown->location());
    }
    ASSERT_EQ(shownAt.size(), 1U);
    // The location is the insertion point of the MText, which need not be the dimension's text
    // position, so the two are compared loosely. The drag is about 33.5 long, so a limit of 5
    // still tells a text that moved from one that stayed.
    EXPECT_LT(shownAt.front().distanceTo(dropped), 5) << "the picture's text stays where it was";
}

// The picture follows the dragged grip too, whether the point was tied to the line or typed.
TEST_F(AssociativeDimensions, AGripDraggedOffTheLineTakesItsOriginAndItsPictureWithIt)
{
    // Each case makes its dimension inside the loop, because the undo at the end of a round takes
    // it away again.
    const struct {
        const char* kind;
        std::function<void()> place;
    } cases[] = {
        {"tied",
         [&] {
             type("DIMLINEAR", click({1, 0.5}), click({99, -0.5}), "50,20");
         }},
        {"typed", [&] { type("DIMLINEAR", "0,0", "100,0", "50,20"); }},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.kind);
        each.place();
        const OdDbObjectId dimension = last<OdDbDimension>()->objectId();
        document->GetSelectionSet()->AddIds({dimension});
        // The dimension is horizontal, so of the drop at (120, -5) the x alone counts: 120 - 0 =
        // 120.
        type(click({100, 0}), moveTo({120, -5}), click({120, -5}));
        document->GetSelectionSet()->Clear();

        const OdDbRotatedDimensionPtr dragged = dimension.safeOpenObject();
        EXPECT_THAT(dragged->xLine1Point(), IsNear({0, 0}));
        EXPECT_THAT(dragged->xLine2Point(), IsNear({120, -5}));
        EXPECT_DOUBLE_EQ(dragged->measurement(), 120);
        EXPECT_THAT(shownTexts(*dragged), ElementsAre("120.0000"));
        // The tie works one way: a dragged dimension point does not pull the line along.
        EXPECT_THAT(OdDbLinePtr(line.safeOpenObject())->endPoint(), IsNear({100, 0}));
        // Two steps go back, the grip drag and the command that made the dimension.
        type("UNDO", "2");
        ASSERT_EQ(drawing.entities().size(), 1U) << "the next case starts from the line alone";
    }
}

// One undo takes back the drag, its picture and all, and redo gives it again.
TEST_F(AssociativeDimensions, AGripDragIsUndoneAndRedoneWithItsPicture)
{
    type("DIMLINEAR", click({1, 0.5}), click({99, -0.5}), "50,20");
    const OdDbObjectId dimension = last<OdDbDimension>()->objectId();
    // Taken with the dimension already made, so the undo below has to stop at it and not remove
    // it.
    const auto before = drawing.snapshot();
    document->GetSelectionSet()->AddIds({dimension});
    type(click({100, 0}), moveTo({120, -5}), click({120, -5}));
    document->GetSelectionSet()->Clear();
    // Without this check a drag that did nothing would let the comparison after the undo pass.
    ASSERT_THAT(shownTexts(*OdDbDimensionPtr(dimension.safeOpenObject())), ElementsAre("120.0000"));

    type("U");
    EXPECT_EQ(drawing.snapshot(), before);
    EXPECT_THAT(shownTexts(*OdDbDimensionPtr(dimension.safeOpenObject())), ElementsAre("100.0000"));
    type("REDO");
    EXPECT_THAT(OdDbRotatedDimensionPtr(dimension.safeOpenObject())->xLine2Point(), IsNear({120, -5}));
    EXPECT_THAT(shownTexts(*OdDbDimensionPtr(dimension.safeOpenObject())), ElementsAre("120.0000"));
}

// A point dragged off its line lets go of it, as a point that DIMREASSOCIATE does not snap does: a later change of
// the line leaves it where the user put it, while the point still on the line follows.
TEST_F(AssociativeDimensions, APointDraggedOffTheLineLetsGoOfItAndTheOtherStillFollows)
{
    type("DIMLINEAR", click({1, 0.5}), click({99, -0.5}), "50,20");
    const OdDbObjectId dimension = last<OdDbDimension>()->objectId();
    document->GetSelectionSet()->AddIds({dimension});
    type(click({100, 0}), moveTo({120, -5}), click({120, -5}));
    document->GetSelectionSet()->Clear();
    ASSERT_THAT(OdDbRotatedDimensionPtr(dimension.safeOpenObject())->xLine2Point(), IsNear({120, -5}));

    database()->startUndoRecord();
    // The start moves to (10, 0) and the tied first point goes with it, while the dropped one
    // stays at (120, -5): 120 - 10 = 110.
    OdDbLinePtr(line.safeOpenObject(OdDb::kForWrite))->setStartPoint({10, 0, 0});
    const OdDbRotatedDimensionPtr followed = dimension.safeOpenObject();
    EXPECT_THAT(followed->xLine1Point(), IsNear({10, 0}));
    EXPECT_THAT(followed->xLine2Point(), IsNear({120, -5})) << "the dragged point stays where it was dropped";
    EXPECT_DOUBLE_EQ(followed->measurement(), 110);
}

// Only a point that an edit takes off its geometry lets go; the others keep following, and the association goes
// with its last point. Nothing snaps a dragged point to new geometry.
TEST_F(AssociativeDimensions, AGripEditLetsGoOfThePointsItTakesOffTheirGeometryOnly)
{
    const OdDbObjectId other = drawing.addLine({0, 30}, {60, 30});
    const auto dragGrip = [&](OdGePoint2d from, OdGePoint2d to) { type(click(from), moveTo(to), click(to)); };
    // `first` and `second` are the points expected after the lines have been changed as well, not
    // right after the edit. A point still tied to the line has then gone to (10, 0) or (110, 0);
    // one that let go is where it was dropped. `tied` is true while at least one point still
    // holds.
    const struct {
        const char* edit;
        std::function<void(const OdDbDimension&)> act;
        OdGePoint2d first;
        OdGePoint2d second;
        bool tied;
    } cases[] = {
        {"a point dragged along its line",
         [&](auto&) {
             // (80, 0) is on the line but is not its end, so the point lets go and stays there
             // when the end moves to (110, 0).
             dragGrip({100, 0}, {80, 0});
         },
         {10, 0},
         {80, 0},
         true},
        {"a point dropped on the end of another line",
         [&](auto&) {
             // The end snap takes the drop to (60, 30). The point is not tied there: it stays when
             // that line's end moves on to (70, 30).
             dragGrip({100, 0}, {59, 30.5});
         },
         {10, 0},
         {60, 30},
         true},
        {"both points dragged off",
         [&](auto&) {
             dragGrip({100, 0}, {120, -5});
             // The dimension is still selected after the first drag, so its other grip can be
             // taken at once.
             dragGrip({0, 0}, {-10, 5});
         },
         {-10, 5},
         {120, -5},
         false},
        {"the text dragged",
         [&](const OdDbDimension& dimension) {
             // The place of the text differs from dimension to dimension, so it is read from the
             // one just made.
             const OdGePoint2d text = dimension.textPosition().convert2d();
             dragGrip(text, text + OdGeVector2d(30, 15));
         },
         {10, 0},
         {110, 0},
         true},
        {"a drag given up",
         [&](auto&) {
             // The cancelled drag must leave both ties as they were, so both points follow the
             // line.
             type(click({100, 0}), moveTo({120, -5}), "^C");
         },
         {10, 0},
         {110, 0},
         true},
    };
    const auto lines = drawing.snapshot();
    for (const auto& each : cases) {
        SCOPED_TRACE(each.edit);
        // The cases take different numbers of undo steps, with two drags in one and none completed
        // in another, so a mark is set and not a count.
        type("UNDO", "Mark");
        type("DIMLINEAR", click({1, 0.5}), click({99, -0.5}), "50,20");
        const OdDbObjectId dimension = last<OdDbDimension>()->objectId();
        document->GetSelectionSet()->AddIds({dimension});
        each.act(*OdDbDimensionPtr(dimension.safeOpenObject()));
        document->GetSelectionSet()->Clear();

        database()->startUndoRecord();
        // Both lines are changed in every case, so a point that wrongly kept or gained a tie shows
        // by moving.
        setEnds(line, {10, 0, 0}, {110, 0, 0});
        OdDbLinePtr(other.safeOpenObject(OdDb::kForWrite))->setEndPoint({70, 30, 0});
        const OdDbRotatedDimensionPtr edited = dimension.safeOpenObject();
        EXPECT_THAT(edited->xLine1Point(), IsNear(each.first));
        EXPECT_THAT(edited->xLine2Point(), IsNear(each.second));
        EXPECT_EQ(isTied(*edited), each.tied);

        type("UNDO", "Back");
        ASSERT_EQ(drawing.snapshot(), lines) << "the next case starts from the lines alone";
    }
}

// Undoing the drag gives the point its tie back, and it follows the line again.
TEST_F(AssociativeDimensions, UndoingAGripDragThatLetGoTiesThePointAgain)
{
    type("DIMLINEAR", click({1, 0.5}), click({99, -0.5}), "50,20");
    const OdDbObjectId dimension = last<OdDbDimension>()->objectId();
    const auto before = drawing.snapshot();
    document->GetSelectionSet()->AddIds({dimension});
    // These are two drags, one for each point. The association goes with the second, and it takes
    // two undos to come back to the snapshot.
    type(click({100, 0}), moveTo({120, -5}), click({120, -5}), click({0, 0}), moveTo({-10, 5}), click({-10, 5}));
    document->GetSelectionSet()->Clear();
    ASSERT_FALSE(isTied(*OdDbDimensionPtr(dimension.safeOpenObject())));

    type("U", "U");
    EXPECT_EQ(drawing.snapshot(), before);
    // The snapshot and the entry are not enough by themselves, so the line is moved next to show
    // that the restored ties work at both ends.
    ASSERT_TRUE(isTied(*OdDbDimensionPtr(dimension.safeOpenObject())));
    database()->startUndoRecord();
    setEnds(line, {10, 0, 0}, {110, 0, 0});
    EXPECT_THAT(OdDbRotatedDimensionPtr(dimension.safeOpenObject())->xLine1Point(), IsNear({10, 0}));
    EXPECT_THAT(OdDbRotatedDimensionPtr(dimension.safeOpenObject())->xLine2Point(), IsNear({110, 0}));
}

TEST_F(AssociativeDimensions, TieASelectedLineByItsEndsAndTypedPointsToNothing)
{
    // The empty answer asks for an object, and 50,0 picks the line, so the points come from its
    // ends and are tied without a snap.
    type("DIMALIGNED", "", "50,0", "50,-10");
    EXPECT_TRUE(isTied(*last<OdDbDimension>()));

    // These points are the very ends of the line, yet typed coordinates tie nothing: the snap
    // counts, not the place.
    type("DIMLINEAR", "0,0", "100,0", "50,20");
    EXPECT_FALSE(isTied(*last<OdDbDimension>()));

    // At DIMASSOC 1 dimensions are made without an association, even by picking the line, which
    // tied the first one above.
    database()->set(OdVar::DIMASSOC, 1);
    type("DIMALIGNED", "", "50,0", "50,-10");
    EXPECT_FALSE(isTied(*last<OdDbDimension>()));
}

TEST_F(AssociativeDimensions, TieAgainPointByPointAndMoveOntoTheNewGeometry)
{
    const OdDbObjectId other = drawing.addLine({0, 30}, {60, 30});
    type("DIMLINEAR", click({1, 0.5}), click({99, -0.5}), "50,20");
    const OdDbObjectId dimension = last<OdDbDimension>()->objectId();

    // The first point moves to the other line; Enter keeps the second on the first line.
    document->GetSelectionSet()->AddIds({dimension});
    // The click near (60, 30) gives the first point a new place and a new tie, so the horizontal
    // distance becomes 100 - 60 = 40.
    type("DIMREASSOCIATE", click({59, 30.5}), "");
    const OdDbRotatedDimensionPtr tied = dimension.safeOpenObject();
    EXPECT_THAT(tied->xLine1Point(), IsNear({60, 30}));
    EXPECT_THAT(tied->xLine2Point(), IsNear({100, 0}));
    EXPECT_DOUBLE_EQ(tied->measurement(), 40);

    OdDbLinePtr(other.safeOpenObject(OdDb::kForWrite))->setEndPoint({70, 30, 0});
    OdDbLinePtr(line.safeOpenObject(OdDb::kForWrite))->setEndPoint({90, 0, 0});
    // Each point follows its own line now: 90 - 70 = 20.
    EXPECT_DOUBLE_EQ(OdDbRotatedDimensionPtr(dimension.safeOpenObject())->measurement(), 20);

    // A point that is not snapped lets go of its geometry.
    document->GetSelectionSet()->AddIds({dimension});
    type("DIMREASSOCIATE", "10,10", "20,20");
    EXPECT_FALSE(isTied(*OdDbDimensionPtr(dimension.safeOpenObject())));
}

TEST_F(AssociativeDimensions, GoOnFromWhereTheLastOneIsTied)
{
    const OdDbObjectId upright = drawing.addLine({60, 0}, {60, 30});
    type("DIMLINEAR", click({1, 0.5}), click({99, -0.5}), "50,20");
    // The baseline dimension starts at the first point of the one before, (0, 0), and the click is
    // snapped to (60, 30), so it measures 60.
    type("DIMBASELINE", click({60.5, 29}), "");
    const OdDbObjectId id = drawing.entityIds().last();
    ASSERT_TRUE(isTied(*OdDbDimensionPtr(id.safeOpenObject())));
    EXPECT_DOUBLE_EQ(OdDbRotatedDimensionPtr(id.safeOpenObject())->measurement(), 60);

    // Both ends follow: the first with the line it shares with the base, the second with the upright.
    OdDbLinePtr(line.safeOpenObject(OdDb::kForWrite))->setStartPoint({10, 0, 0});
    OdDbLinePtr(upright.safeOpenObject(OdDb::kForWrite))->setEndPoint({70, 30, 0});
    // The measurement is the same as before, 70 - 10 = 60, because both ends moved by 10. The
    // check of the first point is what shows that they did move.
    EXPECT_DOUBLE_EQ(OdDbRotatedDimensionPtr(id.safeOpenObject())->measurement(), 60);
    EXPECT_THAT(OdDbRotatedDimensionPtr(id.safeOpenObject())->xLine1Point(), IsNear({10, 0}));
}

// An ordinate going on from another is tied to the feature it was snapped to.
TEST_F(AssociativeDimensions, AnOrdinateGoingOnFromAnotherFollowsTheFeatureItWasSnappedTo)
{
    const OdDbObjectId upright = drawing.addLine({60, 0}, {60, 30});
    // The click is snapped to (100, 0), and the leader going straight up from there makes the
    // ordinate measure x.
    type("DIMORDINATE", click({99, 0.5}), "100,20");
    ASSERT_TRUE(last<OdDbOrdinateDimension>()) << history();
    type("DIMCONTINUE", click({60.5, 29}), "");
    // Two lines and two ordinates.
    ASSERT_EQ(drawing.entityIds().size(), 4u) << history();
    const OdDbObjectId id = drawing.entityIds().last();
    ASSERT_TRUE(isTied(*OdDbDimensionPtr(id.safeOpenObject())));

    OdDbLinePtr(upright.safeOpenObject(OdDb::kForWrite))->setEndPoint({70, 30, 0});
    const OdDbOrdinateDimensionPtr continued = id.safeOpenObject();
    // The point follows the end of the upright in both directions, and the ordinate reads its x,
    // 70.
    EXPECT_THAT(continued->definingPoint(), IsNear({70, 30}));
    EXPECT_DOUBLE_EQ(continued->measurement(), 70);
}

// An angle going on from a tied one keeps its vertex tied where the base's is, and follows it.
TEST_F(AssociativeDimensions, AnAngleGoingOnFromATiedOneFollowsTheVertexOfItsBase)
{
    const OdDbObjectId upright = drawing.addLine({0, 0}, {0, 30});
    const OdDbObjectId left = drawing.addLine({0, 0}, {-15, 0});
    // The empty answer asks for a vertex and two ends in place of an object. The clicks are
    // snapped to (0, 0), (100, 0) and (0, 30).
    type("DIMANGULAR", "", click({0.5, 0.5}), click({99, 0.5}), click({0.5, 29}), "20,20");
    ASSERT_TRUE(last<OdDb3PointAngularDimension>()) << history();
    ASSERT_TRUE(isTied(*last<OdDb3PointAngularDimension>()));
    // The new angle takes its vertex and its first end from the base, and the click is snapped to
    // (-15, 0) for the other end.
    type("DIMCONTINUE", click({-14, 0.5}), "");
    ASSERT_EQ(drawing.entityIds().size(), 5u) << history();
    const OdDbObjectId id = drawing.entityIds().last();
    ASSERT_TRUE(id.openAs<OdDb3PointAngularDimension>()) << history();

    // The three lines start at the shared vertex, so moving each start by the same amount brings
    // the vertex to (10, 5) whichever line it is tied to. The far ends stay, and so must the ends
    // of the angle.
    for (const OdDbObjectId each : {line, upright, left})
        OdDbLinePtr(each.safeOpenObject(OdDb::kForWrite))->setStartPoint({10, 5, 0});
    const OdDb3PointAngularDimensionPtr continued = id.safeOpenObject();
    EXPECT_THAT(continued->centerPoint(), IsNear({10, 5}));
    EXPECT_THAT(continued->xLine1Point(), IsNear({0, 30}));
    EXPECT_THAT(continued->xLine2Point(), IsNear({-15, 0}));
}

// A polyline's segment under the pick point is a line where a line is asked for, and an arc where an arc is; the
// dimension follows the polyline.
TEST_F(AssociativeDimensions, MeasureAndFollowTheSegmentOfAPolylinePickedForALineOrAnArc)
{
    // Along, up, then half a circle about (60, 30) of radius 20 over the top.
    const OdDbObjectId polyline = drawing.add(makePolyline({{0, 10}, {40, 10}, {40, 30, -1}, {80, 30}}));
    // The default view ends at y = 40, below the top of the arc at y = 50 and the points given
    // above it.
    zoomTo({-20, -40}, {120, 80});
    // Moving the vertex from (40, 10) to (50, 10) lengthens the first segment from 40 to 50 and
    // tilts the second, whose length goes from 20 to about 22.4 and whose angle with the first
    // goes from 90 to about 63.4 degrees. The arc does not touch that vertex, so the last three
    // cases keep their values: a radius of 20, a half turn and a length of 20 × pi.
    const struct {
        std::vector<UserStep> steps;
        const OdRxClass* kind;
        double measured;
        double afterTheMove; // with the second vertex moved to (50, 10)
    } cases[] = {
        {{"DIMLINEAR", "", "20,10", "20,-5"}, OdDbRotatedDimension::desc(), 40, 50},
        {{"DIMALIGNED", "", "40,20", "45,20"}, OdDbAlignedDimension::desc(), 20, std::hypot(10, 20)},
        {{"DIMANGULAR", "20,10", "40,20", "35,15"}, OdDb2LineAngularDimension::desc(), kHalfPi, std::atan2(20, 10)},
        {{"DIMRADIUS", "60,50", "60,70"}, OdDbRadialDimension::desc(), 20, 20},
        {{"DIMANGULAR", "60,50", "60,60"}, OdDb3PointAngularDimension::desc(), kPi, kPi},
        {{"DIMARC", "60,50", "60,60"}, OdDbArcDimension::desc(), 20 * kPi, 20 * kPi},
    };
    for (const auto& [steps, kind, measured, afterTheMove] : cases) {
        SCOPED_TRACE(history());
        play(steps);
        const OdDbDimensionPtr made = last<OdDbDimension>();
        ASSERT_TRUE(made && made->isKindOf(kind)) << history();
        EXPECT_NEAR(made->measurement(), measured, 1e-9);
        EXPECT_TRUE(isTied(*made));
        // The arc of an arc length runs along the polyline's arc, over the top.
        if (const OdDbArcDimensionPtr length = OdDbArcDimension::cast(made)) {
            // The polyline's arc reaches y = 30 + 20 = 50 at its top, so a point above that lies
            // outside it on the same side. An arc drawn the other way round would lie below.
            EXPECT_GT(length->arcPoint().y, 50);
        }

        database()->startUndoRecord();
        // Vertices are counted from 0, so index 1 is the second one.
        OdDbPolylinePtr(polyline.safeOpenObject(OdDb::kForWrite))->setPointAt(1, {50, 10});
        EXPECT_NEAR(last<OdDbDimension>()->measurement(), afterTheMove, 1e-9);
        // The first undo takes back the moved vertex, the second the dimension, so the next case
        // finds the polyline as it was drawn.
        type("UNDO", "", "UNDO", "");
    }
    // Checked before the refusal below is provoked, since the history keeps the message from then
    // on.
    EXPECT_THAT(history(), Not(HasSubstr("That is not a line.")));

    // Where only a line will do, an arc segment is refused.
    type("DIMLINEAR", "", "60,50", "^C");
    EXPECT_THAT(history(), HasSubstr("That is not a line."));
}

// An angle from a circle to a point snapped to the end of a line follows the line's end.
TEST_F(AssociativeDimensions, AnAngleFromACircleFollowsTheEndItsSecondPointWasSnappedTo)
{
    drawing.add(makeCircle({50, 20}, 10));
    // 60,20 is on the circle, 50 + 10 from its centre's side, and picks it: the vertex becomes the
    // centre and the first end the picked point. The click is snapped to (100, 0) for the second
    // end.
    type("DIMANGULAR", "60,20", click({99.5, 0.5}), "70,25");
    const OdDb3PointAngularDimensionPtr made = last<OdDb3PointAngularDimension>();
    ASSERT_TRUE(made) << history();
    ASSERT_TRUE(isTied(*made));
    EXPECT_THAT(made->xLine2Point(), IsNear({100, 0}));
    // Start and circle stay as they are, so the second end has to move alone while the vertex
    // keeps to the centre.
    setEnds(line, {0, 0, 0}, {100, -10, 0});
    EXPECT_THAT(last<OdDb3PointAngularDimension>()->xLine2Point(), IsNear({100, -10}));
    EXPECT_THAT(last<OdDb3PointAngularDimension>()->centerPoint(), IsNear({50, 20}));
}

TEST_F(AssociativeDimensions, MakeARadiusFollowItsCircle)
{
    const OdDbObjectId circle = drawing.add(makeCircle({50, 20}, 10));
    type("DIMRADIUS", "60,20", "70,20");
    ASSERT_TRUE(isTied(*last<OdDbRadialDimension>()));
    // The radius is written to the circle directly, without a command, and the dimension has to
    // read 15 at once.
    OdDbCirclePtr(circle.safeOpenObject(OdDb::kForWrite))->setRadius(15);
    EXPECT_DOUBLE_EQ(last<OdDbRadialDimension>()->measurement(), 15);
}

// An annotative dimension pictured anew as its line moves keeps the sizes of the scale it shows.
TEST_F(AssociativeDimensions, AnAnnotativeOneFollowsItsLineAtTheSizesOfTheScaleItShows)
{
    database()->setCannoscale(CLuObjectAnnotationContext::GetByName(database(), "1:2"));
    const OdDbObjectId style = database()->get(OdVar::DIMSTYLE);
    // The style is made annotative before the command runs, so the dimension made with it is
    // annotative at the current scale, 1:2.
    CLuObjectAnnotationContext::SetAnnotative(style, true, false);
    // The style holds the height on paper; the picture shows it twice as large at 1:2 and
    // unchanged at 1:1.
    const double paper = OdDbDimStyleTableRecordPtr(style.safeOpenObject())->dimtxt();
    const auto heights = [&] {
        std::vector<double> found;
        const auto block = last<OdDbRotatedDimension>()->dimBlockId().openAs<OdDbBlockTableRecord>();
        // Without a picture block the list stays empty and the comparison fails with a message,
        // where reading on would go through a null pointer.
        for (const OdDbObjectId id : block ? block->entityIds() : OdDbObjectIdArray()) {
            if (const auto text = OdDbMText::cast(id.openAs<OdDbEntity>()))
                found.push_back(text->textHeight());
        }
        return found;
    };
    const auto moveEndTo = [&](double x) {
        database()->startUndoRecord();
        OdDbLinePtr(line.safeOpenObject(OdDb::kForWrite))->setEndPoint({x, 0, 0});
    };

    type("DIMLINEAR", click({1, 0.5}), click({99, -0.5}), "50,20");
    ASSERT_TRUE(isTied(*last<OdDbRotatedDimension>()));
    moveEndTo(80);
    EXPECT_THAT(shownTexts(*last<OdDbRotatedDimension>()), ElementsAre("80.0000"));
    EXPECT_THAT(heights(), ElementsAre(DoubleEq(paper * 2)));

    // The scale is added while 1:2 is shown and then switched to, so the next move of the line
    // pictures the dimension anew at 1:1.
    CLuObjectAnnotationContext(last<OdDbRotatedDimension>()->objectId()).AddScale("1:1");
    type("CANNOSCALE", "1:1");
    moveEndTo(60);
    EXPECT_THAT(shownTexts(*last<OdDbRotatedDimension>()), ElementsAre("60.0000"));
    EXPECT_THAT(heights(), ElementsAre(DoubleEq(paper)));
    // The line was moved while 1:1 was shown. Back at 1:2 the picture must have the new
    // measurement of 60 and not the 80 it last showed there, at twice the paper height.
    type("CANNOSCALE", "1:2");
    EXPECT_THAT(shownTexts(*last<OdDbRotatedDimension>()), ElementsAre("60.0000"));
    EXPECT_THAT(heights(), ElementsAre(DoubleEq(paper * 2)));
}

// An annotative dimension stretched by a grip at the scale it shows is pictured at that scale's sizes with the new
// measurement, in the copy that the drag shows as in the dimension dropped there.
TEST_F(AssociativeDimensions, AnAnnotativeOneStretchedByAGripKeepsTheSizesOfTheScaleItShowsInTheDragAndAfter)
{
    database()->setCannoscale(CLuObjectAnnotationContext::GetByName(database(), "1:2"));
    const OdDbObjectId style = database()->get(OdVar::DIMSTYLE);
    CLuObjectAnnotationContext::SetAnnotative(style, true, false);
    const double paper = OdDbDimStyleTableRecordPtr(style.safeOpenObject())->dimtxt();
    type("DIMLINEAR", "0,0", "100,0", "50,20");
    const OdDbObjectId dimension = last<OdDbDimension>()->objectId();
    // Exploding works on the entity it is given, so the same check serves the dimension in the
    // drawing and the copy that the drag shows.
    const auto shown = [](const OdDbEntity& entity) {
        OdDbEntityPtrArray parts;
        entity.explode(parts);
        std::vector<std::pair<std::string, double>> texts;
        for (const OdDbEntityPtr& part : parts) {
            if (const auto text = OdDbMText::cast(part))
                texts.emplace_back(text->contents().toStdString(), text->textHeight());
        }
        return texts;
    };
    ASSERT_THAT(shown(*dimension.openAs<OdDbEntity>()), ElementsAre(Pair("100.0000", DoubleEq(paper * 2))));

    // Handed to `type` as a step between the move and the second click, so it runs while the grip
    // is still held and the preview exists.
    const auto duringTheDrag = [&] {
        const CLuDraggingPreview* preview = io()->GetDraggingPreview();
        ASSERT_TRUE(preview);
        const OdDbEntityPtr copy = preview->GetClone(dimension);
        ASSERT_TRUE(copy);
        EXPECT_THAT(shown(*copy), ElementsAre(Pair("120.0000", DoubleEq(paper * 2))));
    };
    document->GetSelectionSet()->AddIds({dimension});
    // The lambda has to come before the last click: the drop ends the drag, and with it the
    // preview to look at. The grip moves along x from 100 to 120, which both pictures must read.
    type(click({100, 0}), moveTo({120, 0}), duringTheDrag, click({120, 0}));
    document->GetSelectionSet()->Clear();
    // The dropped dimension is pictured again on its own account, so it is checked as well as the
    // copy.
    EXPECT_THAT(shown(*dimension.openAs<OdDbEntity>()), ElementsAre(Pair("120.0000", DoubleEq(paper * 2))));
}

} // namespace
