/*
 * Checks that dimensions and leaders tied to geometry are carried along when that geometry is
 * edited, moved, mirrored, copied, erased or read from a file. A test draws the geometry, adds a
 * dimension whose points already lie on it, and ties them with associate(), where the place of a
 * snap in the list decides which point it drives. It then changes the geometry through a write
 * pointer that is released at the end of the statement, after which the dimension can be read in
 * its new state. Expected positions are worked out by hand from the old offsets, radii and
 * directions, and undo is checked by comparing snapshots of the whole drawing.
 */
#include "library/dimensions/AssociationTest.h"

#include "core/editing/LuTransformSelection.h"
#include "dimensions/LuDimAssocFollower.h"
#include "sdk/database/undo/OdDbTransaction.h"
#include "sdk/entities/OdDbViewport.h"
#include "sdk/entities/dimensions/OdDb2LineAngularDimension.h"
#include "sdk/entities/dimensions/OdDb3PointAngularDimension.h"
#include "sdk/entities/dimensions/OdDbArcDimension.h"
#include "sdk/entities/dimensions/OdDbDiametricDimension.h"
#include "sdk/entities/dimensions/OdDbLeader.h"
#include "sdk/entities/dimensions/OdDbRadialDimension.h"
#include "sdk/entities/dimensions/OdDbRadialDimensionLarge.h"
#include "sdk/entities/dimensions/OdDbRotatedDimension.h"
#include "sdk/geometry/OdGeConstants.h"
#include "support/sdk/SourceTree.h"

#include <QTemporaryDir>

#include <functional>

namespace {

using namespace testing;

/// Dimensions tied to their geometry, which follow it as a user changes it.
class DimensionFollowing : public AssociationTest {
protected:
    DimensionFollowing() : AssociationTest(true) {}

    /// An aligned dimension on the ends of the line, its dimension line through the point.
    OdDbObjectId alignedOn(OdDbObjectId line, const TestPoint& dimLine)
    {
        // The points are taken from the line itself, so the dimension starts out exactly where its
        // ties would put it.
        const OdDbLinePtr measured = read<OdDbLine>(line);
        const OdDbAlignedDimensionPtr dimension = OdDbAlignedDimension::createObject();
        dimension->setXLine1Point(measured->startPoint());
        dimension->setXLine2Point(measured->endPoint());
        dimension->setDimLinePoint(dimLine);
        // The dimension goes into the drawing first, because the tie is made by its object id.
        const OdDbObjectId id = drawing.add(dimension);
        // The first snap drives the first extension line point and the second snap the second one.
        associate(id, {snap(OdDb::kOsModeStart, {line}), snap(OdDb::kOsModeEnd, {line})});
        return id;
    }

    /// A viewport that shows the model at half size, and a dimension on its sheet of the line from (0, 0) to (10, 0)
    /// that it shows, tied to the line's ends through it.
    struct ThroughViewport {
        OdDbObjectId view;
        OdDbObjectId dimension;
        // The matrix as it was when the dimension was made; after a zoom of the viewport it has to
        // be read again.
        OdGeMatrix3d toSheet;
    };
    ThroughViewport alignedThroughHalfSizeViewport(OdDbObjectId line)
    {
        const OdDbViewportPtr viewport = OdDbViewport::createObject();
        viewport->setHeight(50);
        // 50 units of sheet show 100 units of model, which gives the scale 0.5.
        viewport->setViewHeight(100);
        viewport->setCenterPoint({100, 50, 0});
        const OdDbObjectId view = drawing.add(viewport);
        const OdGeMatrix3d toSheet = read<OdDbViewport>(view)->modelToPaper();
        const OdDbAlignedDimensionPtr made = OdDbAlignedDimension::createObject();
        // The dimension lives on the sheet, so its points are model points taken through the
        // viewport: the line of length 10 is 5 long here.
        made->setXLine1Point(toSheet * OdGePoint3d(0, 0, 0));
        made->setXLine2Point(toSheet * OdGePoint3d(10, 0, 0));
        made->setDimLinePoint(toSheet * OdGePoint3d(10, 4, 0));
        const OdDbObjectId dimension = drawing.add(made);
        // The path names the viewport first and then the line seen in it; that is how the tie
        // knows to convert model points to the sheet.
        associate(dimension, {snap(OdDb::kOsModeStart, {view, line}), snap(OdDb::kOsModeEnd, {view, line})});
        return {view, dimension, toSheet};
    }

    /// Moves as the MOVE command does, in one step of its own.
    void move(const OdDbObjectIdArray& ids, const OdGeVector3d& by)
    {
        // A record for each move, so that a single undo() takes back the move together with what
        // followed from it.
        database()->startUndoRecord();
        TransformSelectionSet(database(), ids, OdGeMatrix3d::translation(by), false);
    }
};

TEST_F(DimensionFollowing, TakeTheNewEndsAndKeepTheirDimensionLineBesideThem)
{
    const OdDbObjectId line = drawing.addLine({0, 0}, {10, 0});
    const OdDbObjectId dimension = alignedOn(line, {10, 5});
    // Taken after the tie is made, so that the undo has to bring back the tied state and not just
    // the points.
    const auto before = drawing.snapshot();

    database()->startUndoRecord();
    write<OdDbLine>(line)->setEndPoint({0, 10, 0});
    const OdDbAlignedDimensionPtr moved = read<OdDbAlignedDimension>(dimension);
    EXPECT_THAT(moved->xLine1Point(), IsNear({0, 0}));
    EXPECT_THAT(moved->xLine2Point(), IsNear({0, 10}));
    // The dimension line ran 5 to the left of the direction from the first point to the second.
    // That direction now points up, so left is towards negative x: x = -5, level with the second
    // point.
    EXPECT_THAT(moved->dimLinePoint(), IsNear({-5, 10}));
    EXPECT_DOUBLE_EQ(moved->measurement(), 10);

    // One step takes back both the edit of the line and the change of the dimension that followed
    // from it.
    database()->undo();
    EXPECT_EQ(drawing.snapshot(), before);
}

TEST_F(DimensionFollowing, MoveOnceWhenMovedTogetherWithTheirGeometry)
{
    const OdDbObjectId line = drawing.addLine({0, 0}, {10, 0});
    const OdDbObjectId dimension = alignedOn(line, {10, 5});
    // In either order of the selection.
    move({line, dimension}, {0, 20, 0});
    move({dimension, line}, {0, 20, 0});
    const OdDbAlignedDimensionPtr moved = read<OdDbAlignedDimension>(dimension);
    // Two moves by 20 give 40. If the dimension were moved with the selection and then shifted
    // once more for its line, it would end at 80.
    EXPECT_THAT(moved->xLine1Point(), IsNear({0, 40}));
    EXPECT_THAT(moved->dimLinePoint(), IsNear({10, 45}));

    // Alone, the line takes the dimension along.
    move({line}, {3, 0, 0});
    EXPECT_THAT(read<OdDbAlignedDimension>(dimension)->xLine2Point(), IsNear({13, 40}));
    EXPECT_THAT(read<OdDbAlignedDimension>(dimension)->dimLinePoint(), IsNear({13, 45}));
}

TEST_F(DimensionFollowing, KeepARotatedDimensionLineLevelAndAtItsOffset)
{
    const OdDbObjectId line = drawing.addLine({0, 0}, {10, 4});
    const OdDbRotatedDimensionPtr made = OdDbRotatedDimension::createObject();
    made->setXLine1Point({0, 0, 0});
    made->setXLine2Point({10, 4, 0});
    // The dimension line is 5 above the upper end of the line, and its point is halfway between
    // the two ends in x.
    made->setDimLinePoint({5, 9, 0});
    made->setTextPosition({5, 10, 0});
    // Marks the text position as chosen by the user; the text then has a place of its own that
    // must be carried along.
    made->useSetTextPosition();
    const OdDbObjectId dimension = drawing.add(made);
    associate(dimension, {snap(OdDb::kOsModeStart, {line}), snap(OdDb::kOsModeEnd, {line})});

    write<OdDbLine>(line)->setEndPoint({20, 4, 0});
    const OdDbRotatedDimensionPtr moved = read<OdDbRotatedDimension>(dimension);
    // The rotated dimension measures along x alone: from 0 to 20, whatever the rise of 4.
    EXPECT_DOUBLE_EQ(moved->measurement(), 20);
    EXPECT_NEAR(moved->dimLinePoint().y, 9, 1e-9);
    // Still halfway between the ends, which are now at 0 and 20. The shift is (5, 0), and the text
    // at (5, 10) takes the same one.
    EXPECT_NEAR(moved->dimLinePoint().x, 10, 1e-9);
    // The text that the user placed goes along with the dimension line.
    EXPECT_THAT(moved->textPosition(), IsNear({10, 10}));

    write<OdDbLine>(line)->setStartPoint({-4, 0, 0});
    EXPECT_THAT(read<OdDbRotatedDimension>(dimension)->xLine1Point(), IsNear({-4, 0}));
    // From -4 to 20.
    EXPECT_DOUBLE_EQ(read<OdDbRotatedDimension>(dimension)->measurement(), 24);
}

TEST_F(DimensionFollowing, KeepARotatedDimensionLineWhereItRanBetweenItsPoints)
{
    // A horizontal dimension of a sloping line, its dimension line 2 below the line's upper end.
    const OdDbObjectId line = drawing.addLine({0, 0}, {10, 10});
    const OdDbRotatedDimensionPtr made = OdDbRotatedDimension::createObject();
    made->setXLine1Point({0, 0, 0});
    made->setXLine2Point({10, 10, 0});
    // At y = 8 the dimension line runs between the heights 0 and 10 of its two points, so its
    // offset is not simply a distance to one side of both.
    made->setDimLinePoint({5, 8, 0});
    const OdDbObjectId dimension = drawing.add(made);
    associate(dimension, {snap(OdDb::kOsModeStart, {line}), snap(OdDb::kOsModeEnd, {line})});

    write<OdDbLine>(line)->setEndPoint({11, 10, 0});
    // The end went sideways, across the direction of the offset, so the height stays at 8.
    EXPECT_NEAR(read<OdDbRotatedDimension>(dimension)->dimLinePoint().y, 8, 1e-9);
    move({line}, {0, 5, 0});
    // Both ends went up by 5, and the dimension line goes with them: 8 + 5 = 13.
    EXPECT_NEAR(read<OdDbRotatedDimension>(dimension)->dimLinePoint().y, 13, 1e-9);
}

TEST_F(DimensionFollowing, LetGoWhenTheGeometryIsErasedAndComeBackWithItsUndo)
{
    const OdDbObjectId line = drawing.addLine({0, 0}, {10, 0});
    const OdDbObjectId dimension = alignedOn(line, {10, 5});
    // Kept from before the erasure, so that the association can still be asked about once the
    // dimension has lost it.
    const OdDbObjectId association = associationOf(dimension)->objectId();
    const auto before = drawing.snapshot();

    database()->startUndoRecord();
    write<OdDbObject>(line)->erase();
    EXPECT_TRUE(association.isErased());
    // The dimension outlives its line and stays at the last points it had.
    EXPECT_THAT(read<OdDbAlignedDimension>(dimension)->xLine2Point(), IsNear({10, 0}));

    database()->undo();
    EXPECT_EQ(drawing.snapshot(), before);
    // An equal snapshot does not prove that the tie works again; an edit of the line does.
    write<OdDbLine>(line)->setStartPoint({2, 0, 0});
    EXPECT_THAT(read<OdDbAlignedDimension>(dimension)->xLine1Point(), IsNear({2, 0}));
}

// After an edit of the dimension itself, only a point that the edit took off its geometry lets go; one dropped where
// its geometry puts it stays tied, and the association goes with its last point.
TEST_F(DimensionFollowing, LetGoOfThePointsThatAnEditOfTheirOwnTookOffTheirGeometry)
{
    const struct {
        const char* edit;
        // The points as the follower is told they were before the edit. They need not be where
        // alignedOn() put the dimension: the second case claims (5, 5) to play a point that had
        // been away from its end.
        TestPoint before1, before2;
        // The points that the edit leaves. The line still runs from (0, 0) to (10, 0) at this
        // time, so a point stays tied if it is there or if it equals its point before the edit.
        TestPoint after1, after2;
        // Where the points stand after the line has changed to run from (2, 0) to (0, 10): a tied
        // point is on the new end, a released one where the edit left it.
        TestPoint followed1, followed2;
        bool tied;
    } cases[] = {
        {"the second point moved off", {0, 0}, {10, 0}, {0, 0}, {12, 3}, {2, 0}, {12, 3}, true},
        {"the second point dropped back on its end", {0, 0}, {5, 5}, {0, 0}, {10, 0}, {2, 0}, {0, 10}, true},
        {"both points moved off", {0, 0}, {10, 0}, {-1, 1}, {12, 3}, {-1, 1}, {12, 3}, false},
        {"nothing moved", {0, 0}, {10, 0}, {0, 0}, {10, 0}, {2, 0}, {0, 10}, true},
        {"a point off its end that the edit left alone", {1, 1}, {10, 0}, {1, 1}, {12, 3}, {2, 0}, {12, 3}, true},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.edit);
        // The cases share one drawing and their lines lie on top of each other; ties go by object
        // id, so an earlier case does not disturb a later one.
        const OdDbObjectId line = drawing.addLine({0, 0}, {10, 0});
        const OdDbObjectId dimension = alignedOn(line, {10, 5});
        const OdDbObjectId association = associationOf(dimension)->objectId();
        {
            // The block releases the write pointer before the ties are examined. Within it the
            // points are set first, since the follower compares the dimension's present points
            // with those handed in.
            const OdDbAlignedDimensionPtr edited = write<OdDbAlignedDimension>(dimension);
            edited->setXLine1Point(each.after1);
            edited->setXLine2Point(each.after2);
            // An association has room for four points; an aligned dimension uses the first two,
            // and the others are left at their default.
            CLuDimAssocFollower::LetGoOfMovedPoints(*edited, {each.before1, each.before2, {}, {}});
        }
        EXPECT_EQ(association.isErased(), !each.tied);
        // The line must list the association for as long as one point is tied, and no longer: a
        // leftover entry would point to an erased object.
        EXPECT_EQ(read<OdDbLine>(line)->getPersistentReactors().contains(association), each.tied);

        database()->startUndoRecord();
        write<OdDbLine>(line)->setStartPoint({2, 0, 0});
        write<OdDbLine>(line)->setEndPoint({0, 10, 0});
        // In the last case the first point was at (1, 1), off its end, before and after the edit.
        // It is still tied, so the next change of the line pulls it to (2, 0).
        EXPECT_THAT(read<OdDbAlignedDimension>(dimension)->xLine1Point(), IsNear(each.followed1));
        EXPECT_THAT(read<OdDbAlignedDimension>(dimension)->xLine2Point(), IsNear(each.followed2));
    }
}

TEST_F(DimensionFollowing, FollowModelGeometryOnTheSheetAndTakeTheViewportsScale)
{
    // A dimension on the sheet of a model line that a viewport shows at half size.
    const auto lengthen = [](OdDbObjectId line) { write<OdDbLine>(line)->setEndPoint({20, 0, 0}); };
    // A change that moves nothing still has to bring the scale of the viewport to the dimension.
    const auto recolour = [](OdDbObjectId line) { write<OdDbEntity>(line)->setColorIndex(3); };
    const struct {
        const char* change;
        std::function<void(OdDbObjectId)> make;
        // In model coordinates; the test takes it through the viewport before comparing.
        OdGePoint3d end;
        double measurement;
    } changes[] = {
        {"the line's end moved", lengthen, {20, 0, 0}, 20},
        {"a change of the line that leaves its ends where they are", recolour, {10, 0, 0}, 10},
    };
    for (const auto& [change, make, end, measurement] : changes) {
        SCOPED_TRACE(change);
        const OdDbObjectId line = drawing.addLine({0, 0}, {10, 0});
        const auto [view, dimension, toSheet] = alignedThroughHalfSizeViewport(line);

        make(line);
        const OdDbAlignedDimensionPtr followed = read<OdDbAlignedDimension>(dimension);
        // The end at 20 in the model is 10 from the start on the sheet, and the factor 2 turns
        // these 10 back into 20. For the recoloured line it is 5 times 2.
        EXPECT_THAT(followed->xLine2Point(), IsNear(toSheet * end));
        // Half as long on the sheet, it shows the model's length.
        EXPECT_DOUBLE_EQ(followed->dimlfac(), 2.0);
        EXPECT_NEAR(followed->measurement(), measurement, 1e-9);
    }
}

TEST_F(DimensionFollowing, TakeTheNewScaleOfAViewportZoomedToFullSize)
{
    const OdDbObjectId line = drawing.addLine({0, 0}, {10, 0});
    const ThroughViewport halfSize = alignedThroughHalfSizeViewport(line);
    const OdDbObjectId view = halfSize.view;
    const OdDbObjectId dimension = halfSize.dimension;
    // This edit gives the dimension the factor 2, so that the check below sees the factor go back
    // and not a default that was never changed.
    write<OdDbLine>(line)->setEndPoint({15, 0, 0});
    ASSERT_DOUBLE_EQ(read<OdDbAlignedDimension>(dimension)->dimlfac(), 2.0);

    // Shown at full size, the line's next change leaves the dimension measuring the sheet as it is.
    write<OdDbViewport>(view)->setViewHeight(50);
    write<OdDbLine>(line)->setEndPoint({20, 0, 0});
    const OdDbAlignedDimensionPtr followed = read<OdDbAlignedDimension>(dimension);
    // The matrix is read afresh, since the one kept in halfSize still has the old scale.
    EXPECT_THAT(followed->xLine2Point(), IsNear(read<OdDbViewport>(view)->modelToPaper() * OdGePoint3d(20, 0, 0)));
    EXPECT_DOUBLE_EQ(followed->dimlfac(), 1.0);
    // The sheet now shows 20 as 20. With the old factor left in place the text would read 40.
    EXPECT_NEAR(followed->measurement(), 20, 1e-9);
}

TEST_F(DimensionFollowing, FollowAndLetGoAlsoOnALockedLayer)
{
    const OdDbObjectId line = drawing.addLine({0, 0}, {10, 0});
    // The layer is locked after the tie is made. The lock is there to stop edits by the user, and
    // following the geometry is not one of them.
    const OdDbObjectId dimension = lock(alignedOn(line, {10, 5}));
    write<OdDbLine>(line)->setEndPoint({20, 0, 0});
    EXPECT_THAT(read<OdDbAlignedDimension>(dimension)->xLine2Point(), IsNear({20, 0}));

    const OdDbObjectId association = associationOf(dimension)->objectId();
    write<OdDbObject>(line)->erase();
    EXPECT_TRUE(association.isErased());
    // The dimension must also drop its entry for the erased association, although it lies on a
    // locked layer.
    EXPECT_FALSE(read<OdDbObject>(dimension)->hasPersistentReactor(association));
}

TEST_F(DimensionFollowing, FollowTheirOwnCopyOfTheGeometry)
{
    const OdDbObjectId line = drawing.addLine({0, 0}, {10, 0});
    const OdDbObjectId dimension = alignedOn(line, {10, 5});
    const OdDbObjectIdArray copies = copy({line, dimension}, by(0, 20));
    // Copies come in the order of the originals, the line first and the dimension second; the
    // indexes below rely on it.
    ASSERT_EQ(copies.size(), 2);

    write<OdDbLine>(copies[0])->setEndPoint({15, 20, 0});
    // The four points of the association; the last two are not used by an aligned dimension and
    // may hold anything.
    EXPECT_THAT(pointsOf(associationOf(copies[1])->objectId()), ElementsAre(IsNear({0, 20}), IsNear({15, 20}), _, _));
    EXPECT_THAT(pointsOf(associationOf(dimension)->objectId()), ElementsAre(IsNear({0, 0}), IsNear({10, 0}), _, _));
    EXPECT_THAT(read<OdDbAlignedDimension>(copies[1])->xLine2Point(), IsNear({15, 20}));
    // The original keeps its own line, which was not changed.
    EXPECT_THAT(read<OdDbAlignedDimension>(dimension)->xLine2Point(), IsNear({10, 0}));
    // The match is exact, so an entry for the original association carried over to the copied line
    // would fail here.
    EXPECT_THAT(read<OdDbObject>(copies[0])->getPersistentReactors(),
                ElementsAre(associationOf(copies[1])->objectId()));
}

TEST_F(DimensionFollowing, KeepTheirTiesThroughAFile)
{
    alignedOn(drawing.addLine({0, 0}, {10, 0}), {10, 5});
    // The folder and the file in it are removed when the test ends.
    QTemporaryDir folder;
    const QString path = folder.filePath("tied.dxf");
    database()->writeFile(path);

    // A second database, so that nothing of the ties can come from memory: they have to be found
    // again from the file.
    const OdDbDatabasePtr reread = OdDbDatabase::createObject();
    reread->readFile(path);
    const OdDbObjectIdArray entities = TestDrawing(reread).entityIds();
    ASSERT_EQ(entities.size(), 2);
    const OdDbObjectId line = entities[0];
    const OdDbObjectId dimension = entities[1];
    // Checked before the edit, so that a tie lost in the file is told apart from a tie that does
    // not follow.
    ASSERT_TRUE(associationOf(dimension));
    write<OdDbLine>(line)->setEndPoint({0, 10, 0});
    EXPECT_THAT(read<OdDbAlignedDimension>(dimension)->xLine2Point(), IsNear({0, 10}));
    // As without the file: 5 to the left of a line that now points up.
    EXPECT_THAT(read<OdDbAlignedDimension>(dimension)->dimLinePoint(), IsNear({-5, 10}));
}

TEST_F(DimensionFollowing, MoveWithTheirGeometryOutOfAFileDamagedOrNot)
{
    const QString seeds = sourcePath("tests/fuzz/seeds/");
    for (const char* name : {"dimension-associations.dxf", "dimension-associations-damaged.dxf"}) {
        const OdDbDatabasePtr drawn = OdDbDatabase::createObject();
        drawn->readFile(seeds + name);
        const OdDbObjectIdArray entities = TestDrawing(drawn).entityIds();
        ASSERT_FALSE(entities.empty()) << name;
        // The transaction gathers the moves of geometry and dimensions, and the checks come after
        // its commit, when the whole drawing has been moved.
        OdDbTransaction moving(drawn);
        for (const OdDbObjectId id : entities)
            write<OdDbEntity>(id)->transformBy(OdGeMatrix3d::translation({5, 5, 0}));
        moving.commit();
        // Each dimension that is still tied has its points on its geometry, and none is endless.
        for (const OdDbObjectId id : entities) {
            // The cast gives null for anything that is not an aligned dimension, and those
            // entities are passed over.
            const OdDbAlignedDimensionPtr aligned = OdDbAlignedDimension::cast(id.openObject());
            if (!aligned)
                continue;
            EXPECT_TRUE(aligned->xLine1Point().isFinite() && aligned->dimLinePoint().isFinite()) << name;
            if (const OdDbDimAssocPtr association = associationOf(id)) {
                const auto points = pointsOf(association->objectId());
                // The lowest bit tells whether the first point is tied. Without it there is no
                // place on the geometry to compare with, as may happen with the damaged file.
                if (association->assocFlag() & 1) {
                    EXPECT_THAT(aligned->xLine1Point(), IsNear(points[0])) << name;
                }
            }
        }
    }
}

TEST_F(DimensionFollowing, MakeAnArcLengthFollowItsArc)
{
    const OdDbObjectId arc = drawing.add(makeArc({0, 0}, 10, 0, kHalfPi));
    const OdDbArcDimensionPtr made = OdDbArcDimension::createObject();
    made->setCenterPoint({0, 0, 0});
    made->setXLine1Point({10, 0, 0});
    made->setXLine2Point({0, 10, 0});
    made->setArcParams(0, kHalfPi);
    // The dimension arc has radius 12, 2 outside the measured arc, and its point is in the middle
    // of the quarter turn.
    made->setArcPoint({12 * std::cos(kPi / 4), 12 * std::sin(kPi / 4), 0});
    const OdDbObjectId dimension = drawing.add(made);
    // The third snap ties the centre, after the two ends.
    associate(dimension,
              {snap(OdDb::kOsModeStart, {arc}), snap(OdDb::kOsModeEnd, {arc}), snap(OdDb::kOsModeCen, {arc})});

    write<OdDbArc>(arc)->setEndAngle(kPi);
    const OdDbArcDimensionPtr moved = read<OdDbArcDimension>(dimension);
    EXPECT_THAT(moved->xLine2Point(), IsNear({-10, 0}));
    // The middle of the half turn is at 90 degrees, and the radius is still 12.
    EXPECT_THAT(moved->arcPoint(), IsNear({0, 12}));
    EXPECT_NEAR(moved->measurement(), 10 * kPi, 1e-9);

    // An arc that no longer starts at the x axis: the dimension arc spans the quarter turn from its new start.
    write<OdDbArc>(arc)->setStartAngle(kHalfPi);
    const OdDbArcDimensionPtr shortened = read<OdDbArcDimension>(dimension);
    EXPECT_THAT(shortened->xLine1Point(), IsNear({0, 10}));
    // The arc now runs from 90 to 180 degrees, so its middle is at 135. Taking half of the end
    // angle without regard to the start would give 90.
    EXPECT_THAT(shortened->arcPoint(), IsNear({12 * std::cos(3 * kPi / 4), 12 * std::sin(3 * kPi / 4)}));
    // A quarter turn at radius 10: 10 * pi / 2.
    EXPECT_NEAR(shortened->measurement(), 5 * kPi, 1e-9);
}

TEST_F(DimensionFollowing, StayOnTheEndsOfAnArcMirroredWithThem)
{
    const OdDbObjectId arc = drawing.add(makeArc({0, 0}, 10, 0, kHalfPi));
    const OdDbAlignedDimensionPtr made = OdDbAlignedDimension::createObject();
    made->setXLine1Point({10, 0, 0});
    made->setXLine2Point({0, 10, 0});
    made->setDimLinePoint({8, 8, 0});
    const OdDbObjectId dimension = drawing.add(made);
    associate(dimension, {snap(OdDb::kOsModeStart, {arc}), snap(OdDb::kOsModeEnd, {arc})});

    // Mirrors about the line x = 20, so (10, 0) goes to (30, 0) and (0, 10) to (40, 10).
    const OdGeMatrix3d mirror = OdGeMatrix3d::mirroring(OdGePlane({20, 0, 0}, OdGeVector3d::kXAxis));
    database()->startUndoRecord();
    // Mirroring reverses the sense in which an arc runs, so start and end may change places. Both
    // objects are in the selection, and the dimension points have to stay on the mirrored ends
    // they were on rather than on whatever is now called the start.
    TransformSelectionSet(database(), {arc, dimension}, mirror, false);
    EXPECT_THAT(read<OdDbAlignedDimension>(dimension)->xLine1Point(), IsNear(mirror * OdGePoint3d(10, 0, 0)));
    EXPECT_THAT(read<OdDbAlignedDimension>(dimension)->xLine2Point(), IsNear(mirror * OdGePoint3d(0, 10, 0)));

    // And they go on following the ends they were on.
    write<OdDbArc>(arc)->setRadius(5);
    // About the mirrored centre (40, 0) the ends at radius 5 are (35, 0) and (40, 5). Exchanged
    // ties would swap these two points.
    EXPECT_THAT(read<OdDbAlignedDimension>(dimension)->xLine1Point(), IsNear(mirror * OdGePoint3d(5, 0, 0)));
    EXPECT_THAT(read<OdDbAlignedDimension>(dimension)->xLine2Point(), IsNear(mirror * OdGePoint3d(0, 5, 0)));
}

TEST_F(DimensionFollowing, LeadTheArrowOfALeaderToItsPoint)
{
    const OdDbObjectId circle = drawing.add(makeCircle({0, 0}, 5));
    const OdDbLeaderPtr made = OdDbLeader::createObject();
    made->appendVertex({5, 0, 0});
    made->appendVertex({10, 5, 0});
    made->appendVertex({15, 5, 0});
    const OdDbObjectId leader = drawing.add(made);
    // The tie is to the place on the circle at parameter 0, which is (5, 0), the tip of the arrow.
    associate(leader, {snap(OdDb::kOsModeNear, {circle}, 0)});

    write<OdDbEntity>(circle)->transformBy(OdGeMatrix3d::translation({0, 2, 0}));
    const OdDbLeaderPtr moved = read<OdDbLeader>(leader);
    EXPECT_THAT(moved->vertexAt(0), IsNear({5, 2}));
    // Only the tip is tied; the rest of the leader stays where it was drawn.
    EXPECT_THAT(moved->vertexAt(1), IsNear({10, 5}));
}

TEST_F(DimensionFollowing, KeepTheRadiusAndTheSectorOfAnAngle)
{
    const OdDbObjectId first = drawing.addLine({0, 0}, {10, 0});
    const OdDbObjectId second = drawing.addLine({0, 0}, {0, 10});
    const OdDbObjectId third = drawing.addLine({0, 0}, {10, 10});
    const OdDb3PointAngularDimensionPtr vertexed = OdDb3PointAngularDimension::createObject();
    vertexed->setCenterPoint({0, 0, 0});
    vertexed->setXLine1Point({10, 0, 0});
    vertexed->setXLine2Point({0, 10, 0});
    // At the distance sqrt(50) from the vertex, which is the radius that must survive the change.
    vertexed->setArcPoint({5, 5, 0});
    const OdDbObjectId threePoint = drawing.add(vertexed);
    // For this kind the snaps drive the two ray points first and the vertex third.
    associate(threePoint,
              {snap(OdDb::kOsModeEnd, {first}), snap(OdDb::kOsModeEnd, {second}), snap(OdDb::kOsModeStart, {first})});
    const OdDb2LineAngularDimensionPtr between = OdDb2LineAngularDimension::createObject();
    between->setXLine1Start({0, 0, 0});
    between->setXLine1End({10, 0, 0});
    between->setXLine2Start({0, 0, 0});
    between->setXLine2End({10, 10, 0});
    // At radius 6 and 22.5 degrees, in the middle of the 45 degrees between the first and the
    // third line.
    between->setArcPoint({6 * std::cos(kPi / 8), 6 * std::sin(kPi / 8), 0});
    const OdDbObjectId twoLines = drawing.add(between);
    associate(twoLines, {snap(OdDb::kOsModeStart, {first}), snap(OdDb::kOsModeEnd, {first}),
                         snap(OdDb::kOsModeStart, {third}), snap(OdDb::kOsModeEnd, {third})});

    // Both angles open to a half turn less a quarter from the first line.
    write<OdDbLine>(second)->setEndPoint({-10, 10, 0});
    write<OdDbLine>(third)->setEndPoint({-10, 10, 0});
    const OdGePoint3d arc = read<OdDb3PointAngularDimension>(threePoint)->arcPoint();
    EXPECT_NEAR(arc.distanceTo(OdGePoint3d::kOrigin), std::sqrt(50.0), 1e-9);
    const double angle = std::atan2(arc.y, arc.x);
    // The new rays are at 0 and 135 degrees. atan2 gives values from -pi to pi, so an arc point
    // that had landed in the large sector outside them would come out negative or above 3 pi / 4.
    EXPECT_TRUE(angle > 0 && angle < 3 * kPi / 4) << angle;
    EXPECT_DOUBLE_EQ(read<OdDb3PointAngularDimension>(threePoint)->measurement(), 3 * kPi / 4);

    const OdGePoint3d between2 = read<OdDb2LineAngularDimension>(twoLines)->arcPoint();
    EXPECT_NEAR(between2.distanceTo(OdGePoint3d::kOrigin), 6, 1e-9);
    EXPECT_THAT(read<OdDb2LineAngularDimension>(twoLines)->xLine2End(), IsNear({-10, 10}));
    // Two crossing lines also enclose 45 degrees; the arc point has to stay in the sector of 135
    // for this value.
    EXPECT_DOUBLE_EQ(read<OdDb2LineAngularDimension>(twoLines)->measurement(), 3 * kPi / 4);
    const double turn = std::atan2(between2.y, between2.x);
    EXPECT_TRUE(turn > 0 && turn < 3 * kPi / 4) << turn;
}

TEST_F(DimensionFollowing, CarryAThreePointAngleAndItsTextAlongWithItsVertex)
{
    const OdDbObjectId first = drawing.addLine({0, 0}, {10, 0});
    const OdDbObjectId second = drawing.addLine({0, 0}, {0, 10});
    const OdDb3PointAngularDimensionPtr made = OdDb3PointAngularDimension::createObject();
    made->setCenterPoint({0, 0, 0});
    made->setXLine1Point({10, 0, 0});
    made->setXLine2Point({0, 10, 0});
    // At radius 5 and about 53 degrees, so that a direction merely kept would differ from the 30
    // degrees expected below.
    made->setArcPoint({3, 4, 0});
    made->setTextPosition({6, 6, 0});
    made->useSetTextPosition();
    const OdDbObjectId dimension = drawing.add(made);
    associate(dimension,
              {snap(OdDb::kOsModeEnd, {first}), snap(OdDb::kOsModeEnd, {second}), snap(OdDb::kOsModeStart, {first})});

    // The vertex hangs on the first line and the second ray on the other, so both lines go in one
    // move to keep the angle a right one.
    move({first, second}, {5, 5, 0});
    const OdDb3PointAngularDimensionPtr moved = read<OdDb3PointAngularDimension>(dimension);
    EXPECT_THAT(moved->centerPoint(), IsNear({5, 5}));
    // At the old radius about the new vertex, a third into the quarter turn.
    EXPECT_THAT(moved->arcPoint(), IsNear({5 + 5 * std::cos(kPi / 6), 5 + 5 * std::sin(kPi / 6)}));
    // The text goes by the same shift as the vertex: (6, 6) + (5, 5).
    EXPECT_THAT(moved->textPosition(), IsNear({11, 11}));
    EXPECT_DOUBLE_EQ(moved->measurement(), kHalfPi);
}

TEST_F(DimensionFollowing, KeepMeasuringTheAngleBetweenTheSameRaysWhenALineTurns)
{
    // The angle between the second line's ray at 70 degrees and the first line's ray at 180 degrees.
    const OdDbObjectId first = drawing.addLine({0, 0}, {10, 0});
    // The second line is drawn towards 250 degrees; the ray that is measured is its extension back
    // through the vertex, at 250 - 180 = 70 degrees.
    const OdGeVector3d along(10 * std::cos(250 * kPi / 180), 10 * std::sin(250 * kPi / 180), 0);
    const OdDbObjectId second = drawing.addLine({0, 0}, {along.x, along.y});
    const OdDb2LineAngularDimensionPtr between = OdDb2LineAngularDimension::createObject();
    between->setXLine1Start({0, 0, 0});
    between->setXLine1End({10, 0, 0});
    between->setXLine2Start({0, 0, 0});
    between->setXLine2End(OdGePoint3d::kOrigin + along);
    // At 80 degrees, just inside the sector from 70 to 180. This point is what selects that sector
    // among the four.
    between->setArcPoint({6 * std::cos(80 * kPi / 180), 6 * std::sin(80 * kPi / 180), 0});
    const OdDbObjectId dimension = drawing.add(between);
    associate(dimension, {snap(OdDb::kOsModeStart, {first}), snap(OdDb::kOsModeEnd, {first}),
                          snap(OdDb::kOsModeStart, {second}), snap(OdDb::kOsModeEnd, {second})});
    // Makes sure that the sector meant is the one measured before anything turns: 180 - 70 = 110.
    EXPECT_NEAR(read<OdDb2LineAngularDimension>(dimension)->measurement(), 110 * kPi / 180, 1e-9);

    // Turned by 30 degrees about the vertex, the second line's ray comes to 100 degrees.
    database()->startUndoRecord();
    TransformSelectionSet(database(), {second}, OdGeMatrix3d::rotation(kPi / 6, OdGeVector3d::kZAxis), false);
    // 180 - 100 = 80. The old arc point at 80 degrees is now outside this sector, in the one from
    // 0 to 100, so leaving it in place would give 100 degrees instead.
    EXPECT_NEAR(read<OdDb2LineAngularDimension>(dimension)->measurement(), 80 * kPi / 180, 1e-9);
}

TEST_F(DimensionFollowing, MakeARadiusFollowItsCircle)
{
    const OdDbObjectId circle = drawing.add(makeCircle({0, 0}, 5));
    const OdDbRadialDimensionPtr made = OdDbRadialDimension::createObject();
    made->setCenter({0, 0, 0});
    made->setChordPoint({5, 0, 0});
    made->setTextPosition({7, 0, 0});
    made->useSetTextPosition();
    const OdDbObjectId dimension = drawing.add(made);
    // The first snap drives the chord point, at parameter 0 of the circle, and the second one the
    // centre.
    associate(dimension, {snap(OdDb::kOsModeNear, {circle}, 0), snap(OdDb::kOsModeCen, {circle})});

    write<OdDbCircle>(circle)->setRadius(8);
    EXPECT_DOUBLE_EQ(read<OdDbRadialDimension>(dimension)->measurement(), 8);
    // The text that the user placed keeps its distance from the chord point.
    EXPECT_THAT(read<OdDbRadialDimension>(dimension)->textPosition(), IsNear({10, 0}));
    move({circle}, {1, 1, 0});
    EXPECT_THAT(read<OdDbRadialDimension>(dimension)->center(), IsNear({1, 1}));
    EXPECT_THAT(read<OdDbRadialDimension>(dimension)->chordPoint(), IsNear({9, 1}));
    // Chord point and text stay 2 apart through both changes: 5 and 7, then 8 and 10, then 9 and
    // 11.
    EXPECT_THAT(read<OdDbRadialDimension>(dimension)->textPosition(), IsNear({11, 1}));
}

TEST_F(DimensionFollowing, KeepTheChordOnACircleThatOtherProgramsTieByItsCentreAlone)
{
    const OdDbObjectId circle = drawing.add(makeCircle({0, 0}, 5));
    const OdDbRadialDimensionPtr radius = OdDbRadialDimension::createObject();
    radius->setCenter({0, 0, 0});
    radius->setChordPoint({3, 4, 0});
    const OdDbObjectId radial = drawing.add(radius);
    // The empty first place leaves the chord point without a tie of its own; it has to be worked
    // out from the centre and the circle.
    associate(radial, {nullptr, snap(OdDb::kOsModeCen, {circle})});
    const OdDbDiametricDimensionPtr diameter = OdDbDiametricDimension::createObject();
    diameter->setChordPoint({3, 4, 0});
    diameter->setFarChordPoint({-3, -4, 0});
    const OdDbObjectId diametric = drawing.add(diameter);
    associate(diametric, {nullptr, snap(OdDb::kOsModeCen, {circle})});

    move({circle}, {10, 0, 0});
    EXPECT_THAT(read<OdDbRadialDimension>(radial)->center(), IsNear({10, 0}));
    EXPECT_THAT(read<OdDbRadialDimension>(radial)->chordPoint(), IsNear({13, 4}));
    EXPECT_THAT(read<OdDbDiametricDimension>(diametric)->chordPoint(), IsNear({13, 4}));
    // The far point is moved like the near one: (-3, -4) + (10, 0).
    EXPECT_THAT(read<OdDbDiametricDimension>(diametric)->farChordPoint(), IsNear({7, -4}));

    // Grown about its centre, the circle takes the chord points out along their directions.
    write<OdDbCircle>(circle)->setRadius(10);
    // The direction from the centre is (0.6, 0.8). At radius 10 that is (6, 8), added to the
    // centre (10, 0).
    EXPECT_THAT(read<OdDbRadialDimension>(radial)->chordPoint(), IsNear({16, 8}));
    EXPECT_DOUBLE_EQ(read<OdDbDiametricDimension>(diametric)->measurement(), 20);
}

TEST_F(DimensionFollowing, MakeADiameterFollowItsCircleAcrossItsCentre)
{
    const OdDbObjectId circle = drawing.add(makeCircle({0, 0}, 5));
    const OdDbDiametricDimensionPtr made = OdDbDiametricDimension::createObject();
    made->setChordPoint({3, 4, 0});
    made->setFarChordPoint({-3, -4, 0});
    const OdDbObjectId dimension = drawing.add(made);
    // The parameter is the angle at which (3, 4) lies on the circle. The far chord point has no
    // snap, since it follows from the other two.
    associate(dimension, {snap(OdDb::kOsModeNear, {circle}, std::atan2(4.0, 3.0)), snap(OdDb::kOsModeCen, {circle})});

    move({circle}, {10, 0, 0});
    write<OdDbCircle>(circle)->setRadius(10);
    const OdDbDiametricDimensionPtr followed = read<OdDbDiametricDimension>(dimension);
    EXPECT_THAT(followed->chordPoint(), IsNear({16, 8}));
    // Opposite the chord point across the centre: twice (10, 0) less (16, 8).
    EXPECT_THAT(followed->farChordPoint(), IsNear({4, -8}));
    EXPECT_DOUBLE_EQ(followed->measurement(), 20);
}

TEST_F(DimensionFollowing, MakeAJoggedRadiusFollowItsCircleAndKeepItsJogBesideIt)
{
    const OdDbObjectId circle = drawing.add(makeCircle({0, 0}, 50));
    const OdDbRadialDimensionLargePtr made = OdDbRadialDimensionLarge::createObject();
    made->setCenter({0, 0, 0});
    made->setChordPoint({50, 0, 0});
    made->setJogPoint({30, 5, 0});
    // The override centre, the jog and the text are not tied to anything; they have to be carried
    // along by the points that are.
    made->setOverrideCenter({20, 20, 0});
    made->setTextPosition({40, 10, 0});
    made->useSetTextPosition();
    const OdDbObjectId dimension = drawing.add(made);
    associate(dimension, {snap(OdDb::kOsModeNear, {circle}, 0), snap(OdDb::kOsModeCen, {circle})});
    // The two changes below each make an undo record of their own, and undoing both must lead back
    // to this state.
    const auto before = drawing.snapshot();

    move({circle}, {10, 0, 0});
    const OdDbRadialDimensionLargePtr moved = read<OdDbRadialDimensionLarge>(dimension);
    EXPECT_THAT(moved->center(), IsNear({10, 0}));
    EXPECT_THAT(moved->chordPoint(), IsNear({60, 0}));
    EXPECT_THAT(moved->jogPoint(), IsNear({40, 5}));
    // Every point has gone by the same (10, 0), so the shape of the jog is unchanged.
    EXPECT_THAT(moved->overrideCenter(), IsNear({30, 20}));
    EXPECT_THAT(moved->textPosition(), IsNear({50, 10}));

    // Grown about its centre, the circle takes the chord point out and leaves the jog where the user put it.
    database()->startUndoRecord();
    write<OdDbCircle>(circle)->setRadius(80);
    const OdDbRadialDimensionLargePtr grown = read<OdDbRadialDimensionLarge>(dimension);
    EXPECT_DOUBLE_EQ(grown->measurement(), 80);
    // The centre stays at 10 and the radius is 80, so the chord point is at 90.
    EXPECT_THAT(grown->chordPoint(), IsNear({90, 0}));
    EXPECT_THAT(grown->jogPoint(), IsNear({40, 5}));

    // The first undo takes back the new radius, the second the move.
    database()->undo();
    database()->undo();
    EXPECT_EQ(drawing.snapshot(), before);
}

} // namespace
