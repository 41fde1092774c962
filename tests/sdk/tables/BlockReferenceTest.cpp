/*
 * Inserts a one-line block, alone, nested, arrayed or inside itself, and checks where its line
 * ends up through transforms, explode, snaps, intersections, extents and rendering. The fixture
 * moves the block's origin onto the start of the line, so an untransformed reference shows a line
 * from (0, 0) to (1, 0), from which the expected coordinates follow. insert adds references to the
 * drawing or to another block, while referencesTo and snaps wrap queries that fill an array.
 */
#include "sdk/database/OdDbIdMapping.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/entities/blocks/OdDbMInsertBlock.h"
#include "sdk/entities/curves/OdDbCircle.h"
#include "sdk/entities/curves/OdDbEllipse.h"
#include "sdk/entities/curves/OdDbLine.h"
#include "sdk/entities/text/OdDbAttribute.h"
#include "sdk/geometry/OdGeConstants.h"
#include "sdk/geometry/OdGePlane.h"
#include "sdk/graphics/OdGiOffscreen.h"
#include "support/sdk/TestDrawing.h"

#include <gmock/gmock.h>

#include <random>

using testing::Contains;
using testing::ElementsAre;

namespace {

MATCHER_P2(IsAt, x, y, "")
{
    return arg.isEqualTo(OdGePoint3d(x, y, 0), OdGeTol(1e-7));
}

struct BlockReference : testing::Test {
    TestDrawing drawing;
    /// A line from its origin, one unit along x.
    const OdDbObjectId stick = drawing.addBlock("Stick");
    const OdDbObjectId line = drawing.addLine({5, 5}, {6, 5}, stick);

    // The line starts at (5, 5) in the block. With the origin there and not at zero, a mix-up of
    // block and insertion coordinates shifts results by 5 and shows.
    BlockReference() { stick.openAs<OdDbBlockTableRecord>(OdDb::kForWrite)->setOrigin({5, 5, 0}); }

    template <class Reference = OdDbBlockReference>
    OdSmartPtr<Reference> insert(OdDbObjectId block, const OdGePoint3d& at = {}, OdDbObjectId into = {})
    {
        const auto reference = Reference::createObject();
        reference->setBlockTableRecord(block);
        reference->setPosition(at);
        drawing.add(reference, into);
        return reference;
    }

    static OdDbObjectIdArray referencesTo(OdDbObjectId block, bool directOnly = true)
    {
        OdDbObjectIdArray ids;
        block.openAs<OdDbBlockTableRecord>()->getBlockReferenceIds(ids, directOnly);
        return ids;
    }

    static OdGePoint3dArray snaps(const OdDbEntity* entity, OdDb::OsnapMode mode, const OdGePoint3d& pick = {})
    {
        OdGePoint3dArray points;
        entity->getOsnapPoints(mode, 0, pick, {}, {}, points);
        return points;
    }
};

} // namespace

TEST_F(BlockReference, FollowsAnyChainOfTurnsMirrorsAndScalesWithItsArray)
{
    // The fixed seed makes a failing round repeatable.
    std::mt19937 random(7);
    const auto number = [&] { return std::uniform_real_distribution(0.5, 2.0)(random); };
    const auto vector = [&] { return OdGeVector3d(number() - 1, number() - 1, number() - 1); };
    const auto array = insert<OdDbMInsertBlock>(stick, {1, 2, 3});
    array->setScaleFactors({2, -3, 1});
    array->setColumns(2);
    array->setRows(2);
    array->setColumnSpacing(4);
    array->setRowSpacing(-5);
    const auto farEnd = [&] {
        OdDbEntityPtrArray parts;
        array->explode(parts);
        // The last of the four cells. Before the chain its line ends at x = 1 + 4 + 2 * 1 = 7 and
        // y = 2 - 5 = -3: the spacings are not multiplied by the reference's scale.
        return OdDbLinePtr(parts[3])->endPoint();
    };
    EXPECT_TRUE(farEnd().isEqualTo({7, -3, 3}));

    for (int round = 0; round < 60; ++round) {
        const OdGeMatrix3d steps[] = {OdGeMatrix3d::rotation(number(), vector(), {1, 1, 1}),
                                      OdGeMatrix3d::mirroring(OdGePlane({1, 0, 0}, vector())),
                                      OdGeMatrix3d::scaling(number()), OdGeMatrix3d::translation(vector())};
        // The kinds take turns, 15 rounds of each. None of them scales unevenly, so the chain
        // never calls for a shear.
        const OdGeMatrix3d& step = steps[round % 4];
        // Both expectations are taken before the transform, as farEnd explodes the array in its
        // current state.
        const OdGeMatrix3d expected = step * array->blockTransform();
        const OdGePoint3d expectedEnd = step * farEnd();
        ASSERT_EQ(array->transformBy(step), eOk);
        ASSERT_TRUE(array->blockTransform().isEqualTo(expected, OdGeTol(1e-7)));
        ASSERT_TRUE(farEnd().isEqualTo(expectedEnd, OdGeTol(1e-7)));
    }
}

TEST_F(BlockReference, StaysFaceUpWhenMirroredAndRefusesToShear)
{
    const auto reference = insert(stick);
    reference->transformBy(OdGeMatrix3d::mirroring(OdGePlane({}, OdGeVector3d::kXAxis)));
    EXPECT_TRUE(reference->normal().isEqualTo(OdGeVector3d::kZAxis));
    // The mirroring goes into a negative x scale and leaves the normal alone.
    EXPECT_TRUE(reference->scaleFactors().isEqualTo({-1, 1, 1}));

    reference->setRotation(kPi / 4);
    const auto before = drawing.snapshot();
    // With the reference at 45 degrees, stretching the drawing along x would make its axes lean
    // towards each other, which a rotation and three scale factors cannot express.
    EXPECT_EQ(reference->transformBy(OdGeMatrix3d::scaling(OdGeScale3d(2, 1, 1))), eCannotScaleNonUniformly);
    EXPECT_EQ(drawing.snapshot(), before);
}

TEST_F(BlockReference, ExplodesUnderUnevenScaleIntoWhatCanHoldTheShape)
{
    const OdDbObjectId outer = drawing.addBlock("Outer");
    const auto circle = OdDbCircle::createObject();
    circle->setRadius(1);
    drawing.add(circle, outer);
    insert(stick, {}, outer);
    const auto turned = insert(stick, {}, outer);
    turned->setRotation(kPi / 4);
    turned->setLayer(drawing.addLayer("Turned"));
    const auto reference = insert(outer, {10, 0, 0});
    reference->setScaleFactors({2, 1, 1});

    OdDbEntityPtrArray parts;
    ASSERT_EQ(reference->explode(parts), eOk);
    ASSERT_EQ(parts.size(), 3);
    EXPECT_TRUE(OdDbEllipse::cast(parts[0]));
    // Unturned, the nested reference can take the uneven scale itself.
    EXPECT_TRUE(OdDbBlockReferencePtr(parts[1])->scaleFactors().isEqualTo({2, 1, 1}));
    // The turned reference would be sheared, so its line comes out in its place: the end (cos 45,
    // sin 45) stretched by 2 in x is (sqrt 2, sqrt 0.5), then moved by 10.
    EXPECT_THAT(OdDbLinePtr(parts[2])->endPoint(), IsAt(10 + std::sqrt(2), std::sqrt(0.5)));
    EXPECT_EQ(parts[2]->layer(), "Turned");
}

TEST_F(BlockReference, SnapsMeetsAndNamesWhatIsNested)
{
    const OdDbObjectId outer = drawing.addBlock("Outer");
    const auto inner = insert(stick, {1, 0, 0}, outer);
    const auto reference = insert(outer, {10, 10, 0});
    reference->setRotation(kHalfPi);
    reference->setScaleFactors(OdGeScale3d(2));

    // In outer the line runs from (1, 0) to (2, 0). Doubled, turned by 90 degrees and moved by
    // (10, 10), it runs from (10, 12) to (10, 14), so its middle is (10, 13).
    EXPECT_THAT(snaps(reference, OdDb::kOsModeMid), ElementsAre(IsAt(10, 13)));
    EXPECT_THAT(snaps(reference, OdDb::kOsModeIns), ElementsAre(IsAt(10, 10), IsAt(10, 12)));
    OdGePoint3dArray crossings;
    reference->intersectWith(drawing.addLine({0, 13.5}, {20, 13.5}).openAs<OdDbEntity>(), OdDb::kOnBothOperands,
                             crossings);
    EXPECT_THAT(crossings, ElementsAre(IsAt(10, 13.5)));
    // The path goes from the outermost reference down to the entity itself.
    const OdDbLinePtr part = reference->subentPtr(OdDbFullSubentPath({reference->objectId(), inner->objectId(), line}));
    EXPECT_THAT(part->endPoint(), IsAt(10, 14));
}

TEST_F(BlockReference, CarriesItsAttributesBeforeAndAfterItIsInTheDrawing)
{
    const auto reference = OdDbBlockReference::createObject();
    reference->setBlockTableRecord(stick);
    const auto attribute = OdDbAttribute::createObject();
    attribute->setPosition({0, 1, 0});
    reference->appendAttribute(attribute);
    // Grip 0 moves the whole reference with its attribute, grip 1 the attribute alone.
    reference->moveGripPointsAt({0}, {10, 0, 0});
    drawing.add(reference);
    EXPECT_EQ(attribute->ownerId(), reference->objectId());

    const OdDbEntityPtr copy = reference->clone();
    copy->moveGripPointsAt({1}, {0, 2, 0});
    OdGePoint3dArray grips;
    reference->getGripPoints(grips);
    // Adds to the grips already there, so the last two of the four are the copy's. The original's
    // (10, 1) shows that the copy has an attribute of its own.
    copy->getGripPoints(grips);
    EXPECT_THAT(grips, ElementsAre(IsAt(10, 0), IsAt(10, 1), IsAt(10, 0), IsAt(10, 3)));
}

TEST_F(BlockReference, ABlockKnowsItsReferencesThroughRepointingCloningAndUndo)
{
    const OdDbObjectId outer = drawing.addBlock("Outer");
    const OdDbObjectId nested = insert(stick, {}, outer)->objectId();
    const OdDbObjectId top = insert(outer)->objectId();
    // Passing false also counts top, which shows stick through outer.
    EXPECT_THAT(referencesTo(stick, false), ElementsAre(nested, top));
    EXPECT_TRUE(outer.openAs<OdDbBlockTableRecord>()->shows(stick));
    EXPECT_FALSE(stick.openAs<OdDbBlockTableRecord>()->shows(outer));

    // Repointing and cloning fall into one undo record, so the single undo below reverts both.
    drawing->startUndoRecord();
    top.openAs<OdDbBlockReference>(OdDb::kForWrite)->setBlockTableRecord(stick);
    OdDbIdMapping mapping;
    drawing->deepCloneObjects({top}, drawing->getModelSpaceId(), mapping);
    EXPECT_THAT(referencesTo(stick), ElementsAre(nested, top, drawing.entityIds().last()));
    EXPECT_TRUE(referencesTo(outer).empty());

    drawing->undo();
    EXPECT_THAT(referencesTo(stick), ElementsAre(nested));
    EXPECT_THAT(referencesTo(outer), ElementsAre(top));
}

TEST_F(BlockReference, ABlockThatContainsItselfIsFollowedOnce)
{
    // Two inner references, so that following them level by level would double the work each time
    // instead of merely going deeper.
    insert(stick, {5, 6, 0}, stick)->setRotation(1);
    insert(stick, {5, 7, 0}, stick)->setRotation(2);
    const auto reference = insert(stick);
    reference->setScaleFactors({2, 1, 1});

    OdGeExtents3d extents;
    EXPECT_EQ(reference->getGeomExtents(extents), eOk);
    EXPECT_THAT(snaps(reference, OdDb::kOsModeMid), ElementsAre(IsAt(1, 0)));
    EXPECT_EQ(reference->edges().size(), 1u);
    OdDbEntityPtrArray parts;
    EXPECT_NE(reference->explode(parts), eOk);
}

TEST_F(BlockReference, TheLargestArrayAnswersWithoutBeingExpanded)
{
    const auto array = insert<OdDbMInsertBlock>(stick);
    array->setColumns(OdDbMInsertBlock::kMaxCount);
    array->setRows(OdDbMInsertBlock::kMaxCount);
    array->setColumnSpacing(2);
    array->setRowSpacing(-1);

    OdGeExtents3d extents;
    ASSERT_EQ(array->getGeomExtents(extents), eOk);
    // The last of 32767 rows lies 32766 steps of -1 down, and the last column's line ends at 2 *
    // 32766 + 1 = 65533.
    EXPECT_THAT(extents.minPoint(), IsAt(0, -32766));
    EXPECT_THAT(extents.maxPoint(), IsAt(65533, 0));
    // Column 10000 starts at x = 20000, so the middle nearest the pick is at 20000.5.
    EXPECT_THAT(snaps(array, OdDb::kOsModeMid, {20000.4, -777, 0}), Contains(IsAt(20000.5, -777)));
    OdDbEntityPtrArray parts;
    // Exploding would create more than a billion lines, so it is refused.
    EXPECT_EQ(array->explode(parts), eNotApplicable);
}

TEST_F(BlockReference, TheLargestArrayShowsEveryCellThatAViewShows)
{
    const auto array = insert<OdDbMInsertBlock>(stick);
    array->setColumns(OdDbMInsertBlock::kMaxCount);
    array->setRows(OdDbMInsertBlock::kMaxCount);
    array->setColumnSpacing(2);
    array->setRowSpacing(-1);

    // Each cell's line runs from (2 column, -row) one unit to the right. Amid the array the view is full of cells to
    // its edges; at the array's last corner, cells lie only up and to the left of the target.
    const struct {
        OdGePoint3d target;
        int columns;
        int rows;
    } views[] = {{{40000, -20000, 0}, 4, 9}, {{65524, -32758, 0}, 3, 3}};
    for (const auto& view : views) {
        const OdGePoint3d& target = view.target;
        OdGiCamera camera;
        camera.target = target;
        camera.position = target + OdGeVector3d(0, 0, 10);
        // 20 units on 200 pixels make 10 pixels per unit, so a probe half a unit off a line lands
        // 5 pixels from it.
        camera.fieldWidth = camera.fieldHeight = 20;
        const OdGiProjection projection(camera, {0, 0, 200, 200});
        const QImage picture = OdGi::render(drawing.database(), {array.get()}, projection, Qt::black);
        const auto inkAt = [&](double x, double y) {
            const QPoint pixel = projection.toPixel({target.x + x, target.y + y, 0}).toPoint();
            return qGray(picture.pixel(pixel)) > 0;
        };
        // With 4 columns and 9 rows the probes reach 9.5 units from the target, within the 10 that
        // are visible on each side.
        for (int column = -view.columns; column <= view.columns; ++column) {
            for (int row = -view.rows; row <= view.rows; ++row) {
                EXPECT_TRUE(inkAt(2 * column + 0.5, row)) << column << ' ' << row;
                EXPECT_FALSE(inkAt(2 * column + 1.5, row)) << column << ' ' << row;
                EXPECT_FALSE(inkAt(2 * column + 0.5, row + 0.5)) << column << ' ' << row;
            }
        }
    }
}

TEST_F(BlockReference, AnArrayWhoseCellsLieCloserThanAUnitShowsEachCellThatAViewShows)
{
    const auto array = insert<OdDbMInsertBlock>(stick);
    array->setRows(OdDbMInsertBlock::kMaxCount);
    array->setRowSpacing(0.5);

    // y = 1000 is row 2000 of 32767, well inside the array, so rows fill the view from top to
    // bottom.
    const OdGePoint3d target(0, 1000, 0);
    OdGiCamera camera;
    camera.target = target;
    camera.position = target + OdGeVector3d(0, 0, 10);
    camera.fieldWidth = camera.fieldHeight = 20;
    const OdGiProjection projection(camera, {0, 0, 200, 200});
    const QImage picture = OdGi::render(drawing.database(), {array.get()}, projection, Qt::black);
    const auto inkAt = [&](double x, double y) {
        const QPoint pixel = projection.toPixel({target.x + x, target.y + y, 0}).toPoint();
        return qGray(picture.pixel(pixel)) > 0;
    };
    // 18 rows of 0.5 reach 9 of the 10 visible units. The gaps are probed a quarter unit, or 2.5
    // pixels, from the lines.
    for (int row = -18; row <= 18; ++row) {
        EXPECT_TRUE(inkAt(0.5, row * 0.5)) << row;
        EXPECT_FALSE(inkAt(0.5, row * 0.5 + 0.25)) << row;
    }
}
