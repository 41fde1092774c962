/*
 * Checks through Google Test how dimensions, leaders and tolerance frames measure, picture
 * themselves, copy, save and undo. A fixture builds a drawing with one line and one dimension
 * whose picture is a hand-made block, so that a test can tell the picture it was given from one
 * drawn later. Tests change entities through their ids, then look at the exploded parts, the
 * extents, the count of blocks or a second drawing read back from a written DXF file. An object
 * must be closed, by leaving a scope or by release(), before a later step opens it anew. Expected
 * numbers follow from the points and factors given beside them.
 */
#include "sdk/database/OdDbIdMapping.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/database/tables/OdDbBlockTable.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/tables/OdDbSymbolTable.h"
#include "sdk/database/tables/OdDbTextStyleTableRecord.h"
#include "sdk/entities/curves/OdDbLine.h"
#include "sdk/entities/dimensions/OdDb2LineAngularDimension.h"
#include "sdk/entities/dimensions/OdDb3PointAngularDimension.h"
#include "sdk/entities/dimensions/OdDbAlignedDimension.h"
#include "sdk/entities/dimensions/OdDbArcDimension.h"
#include "sdk/entities/dimensions/OdDbDiametricDimension.h"
#include "sdk/entities/dimensions/OdDbDimAssoc.h"
#include "sdk/entities/dimensions/OdDbFcf.h"
#include "sdk/entities/dimensions/OdDbLeader.h"
#include "sdk/entities/dimensions/OdDbOrdinateDimension.h"
#include "sdk/entities/dimensions/OdDbRadialDimension.h"
#include "sdk/entities/dimensions/OdDbRadialDimensionLarge.h"
#include "sdk/entities/dimensions/OdDbRotatedDimension.h"
#include "sdk/entities/text/OdDbMText.h"
#include "sdk/geometry/OdGePlane.h"
#include "sdk/graphics/OdGiRecorder.h"
#include "sdk/runtime/OdError.h"
#include "sdk/runtime/OdRxClass.h"
#include "support/sdk/TestDrawing.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gmock/gmock.h>

#include <algorithm>
#include <functional>

namespace {

using OdDb::kForWrite;

// One radian about a skew axis that misses the origin, so x, y and z all change and a result that
// holds only for moves in the XY plane fails.
const OdGeMatrix3d kTurned = OdGeMatrix3d::rotation(1, OdGeVector3d(1, 2, 3).normal(), {4, 5, 6});
// Mirrors in an upright plane through (1, 1, 0). This reverses handedness, which a turn cannot do,
// so angles and arcs are also tried with their sense of rotation swapped.
const OdGeMatrix3d kMirrored = OdGeMatrix3d::mirroring(OdGePlane({1, 1, 0}, OdGeVector3d(1, 2, 0)));

/// The points are given in the order of the grips.
template <class T>
OdSmartPtr<T> through(std::initializer_list<OdGePoint2d> points)
{
    // The definition points of a new dimension lie at the origin, so moving a grip by a point's
    // own vector lands it exactly on that point. The grip of the text comes after the definition
    // points and is left out of the lists, so the text keeps its default place.
    const auto dimension = T::createObject();
    // Grips are moved one by one in the order given; a list in another order would build another
    // dimension and break the expected measurements.
    for (int index = 0; const OdGePoint2d& point : points)
        dimension->moveGripPointsAt({index++}, OdGeVector3d(point.asVector()));
    return dimension;
}

// Pairs a dimension of each class with what it must measure, lengths in drawing units and angles
// in radians. The angular ones come twice, with the arc point on either side, because that point
// chooses which angle is meant.
std::vector<std::pair<OdDbDimensionPtr, double>> oneOfEachKind()
{
    // Made ahead of the list because it needs one more call: along x it measures from the origin
    // point (1, 1) to the feature (4, 6), so 4 - 1 = 3, where y would give 6 - 1 = 5.
    const auto ordinate = through<OdDbOrdinateDimension>({{4, 6}, {4, 9}, {1, 1}});
    ordinate->useXAxis();
    // The aligned one spans (3, 4), length 5, of which the rotated one takes only the horizontal
    // 3. The lines at 0 and 45 degrees enclose kPi / 4 towards (5, 1), but 3 * kPi / 4 towards (0,
    // 5). About the centre (0, 0) the quarter turn holds (3, 3), while (-3, 3) lies in the
    // remaining three quarters. The arc length is radius 2 times kHalfPi, which is kPi.
    return {
        {through<OdDbAlignedDimension>({{1, 1}, {4, 5}, {0, 9}}), 5},
        {through<OdDbRotatedDimension>({{1, 1}, {4, 5}, {0, 9}}), 3},
        {through<OdDb2LineAngularDimension>({{1, 0}, {2, 0}, {1, 1}, {2, 2}, {5, 1}}), kPi / 4},
        {through<OdDb2LineAngularDimension>({{1, 0}, {2, 0}, {1, 1}, {2, 2}, {0, 5}}), 3 * kPi / 4},
        {through<OdDb3PointAngularDimension>({{2, 0}, {0, 2}, {0, 0}, {3, 3}}), kHalfPi},
        {through<OdDb3PointAngularDimension>({{2, 0}, {0, 2}, {0, 0}, {-3, 3}}), 3 * kHalfPi},
        {through<OdDbArcDimension>({{2, 0}, {0, 2}, {0, 0}, {3, 3}}), kPi},
        {through<OdDbRadialDimension>({{1, 1}, {4, 5}}), 5},
        {through<OdDbRadialDimensionLarge>({{1, 1}, {4, 5}, {3, 3}, {3, 4}}), 5},
        {through<OdDbDiametricDimension>({{1, 1}, {4, 5}}), 5},
        {ordinate, 3},
    };
}

// Fixture that gives each test a fresh drawing. Tests that need a dimension with a drawn picture
// add one without a block of its own.
class Dimensions : public testing::Test {
protected:
    /// Measures `line`; its picture is one line from (0, 3) to (10, 3).
    Dimensions()
    {
        // The line goes into the model first and the dimension second. Tests rely on that order
        // when they read index 0 as the line, 1 as the dimension and 2 as the first entity they
        // added themselves.
        line = drawing.addLine({0, 0}, {10, 0});
        const auto created = through<OdDbAlignedDimension>({{0, 0}, {10, 0}, {10, 3}});
        // The block is set before the dimension enters the drawing, since one added without a
        // block gets a drawn picture there. This picture holds a single line and no text, which no
        // drawn one would.
        created->setDimBlockId(drawing.addBlock("*D"));
        drawing.addLine({0, 3}, {10, 3}, created->dimBlockId());
        dimension = drawing.add(created);
    }

    // Shows where the picture lies now: exploding yields the parts as the dimension places them,
    // and the end of the first is compared. It suits only pictures whose first part is a line,
    // such as those of the fixture.
    static OdGePoint3d pictureEnd(const OdDbObject* object)
    {
        OdDbEntityPtrArray parts;
        OdDbEntity::cast(object)->explode(parts);
        return OdDbLinePtr(parts.first())->endPoint();
    }

    // Counted before and after a step, this tells whether the step left a block behind or made one
    // too many.
    int blockCount() const { return drawing->getBlockTableId().openAs<OdDbBlockTable>()->recordIds().size(); }

    /// The texts that the dimension shows, from its block or from the picture that it keeps to itself.
    static std::vector<std::string> shownTexts(const OdDbDimension& dimension)
    {
        // The result code is not looked at: a dimension with nothing to show simply yields an
        // empty list, which the callers compare.
        OdDbEntityPtrArray parts;
        dimension.explode(parts);
        std::vector<std::string> texts;
        for (const OdDbEntityPtr& part : parts) {
            // Lines and other parts that are not MText give null here and are passed over, so the
            // list holds texts alone, in the order of the parts.
            if (const auto text = OdDbMText::cast(part))
                texts.push_back(text->contents().toStdString());
        }
        return texts;
    }

    static OdGeExtents3d extentsOf(const OdDbDimension& dimension)
    {
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and so cannot
        // stand in a function that returns one.
        OdGeExtents3d extents;
        EXPECT_EQ(dimension.getGeomExtents(extents), eOk);
        return extents;
    }

    // Ties the dimension to the line by two point references, at indices 1 and 3, and leaves 0 and
    // 2 empty. The gaps matter: they show that a reference keeps its index through files and undo
    // rather than moving up. Returns the id of the association.
    OdDbObjectId associate()
    {
        const auto reference = OdDbOsnapPointRef::createObject();
        reference->setOsnapType(OdDb::kOsModePerp);
        // The path leads to edge 3 of the line. With a last point reference nested inside, the
        // data is deep enough to show whether a file or a copy keeps the inner parts too.
        reference->mainEntity() = OdDbXrefFullSubentPath({line}, {OdDb::kEdgeSubentType, 3});
        reference->setLastPointRef(OdDbOsnapPointRef::createObject());
        reference->lastPointRef()->setPoint({1, 2, 3});
        const auto other = OdDbOsnapPointRef::createObject();
        other->intersectEntity().objectIds() = {line};
        other->setNearPointParam(0.25);

        const auto association = OdDbDimAssoc::createObject();
        association->setDimObjId(dimension);
        // Indices count from zero, so 1 fills the second reference and 3 the fourth, which
        // assocFlag() reports as kSecondPointRef and kFourthPointRef.
        association->setPointRef(1, reference);
        association->setPointRef(3, other);
        const OdDbObjectPtr owner = dimension.openObject(kForWrite);
        // The association gets its id by being put into the dimension's extension dictionary, so
        // this has to come before the reactors, which need that id.
        const OdDbObjectId id = OdDbDictionaryPtr(owner->openExtensionDictionary(kForWrite))
                                    ->setAt(OdDbDimAssoc::kDictionaryKey, association);
        // Both the dimension and the line name the association as a reactor. associationOf() finds
        // it again by this link and not through the dictionary.
        owner->addPersistentReactor(id);
        line.openObject(kForWrite)->addPersistentReactor(id);
        return id;
    }

    static OdDbDimAssocPtr associationOf(OdDbObjectId id)
    {
        // Takes the first reactor, which is the association as long as nothing else was attached
        // to the dimension earlier. Without a reactor there is no first one to take, so
        // associate() must have run, on this dimension or on the one it was copied from.
        return id.openObject()->getPersistentReactors().first().openAs<OdDbDimAssoc>();
    }

    // Sends the drawing through a DXF file and returns what was read, as a drawing of its own. Ids
    // of the first drawing mean nothing in it: entities are found there by their order or by their
    // handle.
    TestDrawing savedAndOpened() const
    {
        // The folder and its file are deleted when the function returns, after the file has been
        // read.
        const QTemporaryDir folder;
        drawing->writeFile(folder.filePath("dimensions.dxf"));
        const OdDbDatabasePtr database = OdDbDatabase::createObject();
        // An empty result is demanded, so a round trip that yields any message fails the test that
        // asked for it.
        EXPECT_TRUE(database->readFile(folder.filePath("dimensions.dxf")).empty());
        return TestDrawing(database);
    }

    TestDrawing drawing;
    // Ids are kept rather than open pointers, so each step can open the object for reading or
    // writing and have it closed again when the temporary pointer goes.
    OdDbObjectId line;
    OdDbObjectId dimension;
};

TEST_F(Dimensions, MeasureTheSameAfterTurningMirroringAndSaving)
{
    // Held by name for the whole test, as the same dimensions are compared once more with their
    // copies from the file.
    const auto kinds = oneOfEachKind();
    const OdDbObjectId block = dimension.openAs<OdDbDimension>()->dimBlockId();
    for (const auto& [each, measurement] : kinds) {
        SCOPED_TRACE(qPrintable(each->isA()->name()));
        EXPECT_NEAR(each->measurement(), measurement, 1e-9);
        // The right-hand matrix acts first: mirrored, then turned. Neither changes a length or an
        // angle, so the measurement must stay, even for angles whose sense was reversed.
        ASSERT_EQ(each->transformBy(kTurned * kMirrored), eOk);
        EXPECT_NEAR(each->measurement(), measurement, 1e-9);
        // A scale of 1, 2 and 3 along the axes would bend angles and arcs, so it is refused. The
        // refusal must leave the dimension as it was, or the copy compared after saving would
        // measure something else.
        EXPECT_EQ(each->transformBy(OdGeMatrix3d::scaling(OdGeScale3d(1, 2, 3))), eCannotScaleNonUniformly);
        // The kinds all share the fixture's block as their picture, set before they are added.
        each->setDimBlockId(block);
        drawing.add(each);
    }
    const TestDrawing opened = savedAndOpened();
    // Starts at 2, behind the line and the dimension of the fixture; from there the file must give
    // the kinds in the order they were added.
    for (int index = 2; const auto& [each, measurement] : kinds) {
        const OdDbDimensionPtr copy = opened.entities().at(index++);
        EXPECT_EQ(copy->isA(), each->isA());
        EXPECT_NEAR(copy->measurement(), measurement, 1e-9);
    }
}

TEST_F(Dimensions, TakeTheirPictureAlongWithoutPilingUpBlocks)
{
    const auto before = drawing.snapshot();
    // This clone is taken before any move and the next one between two moves. Each must go on
    // showing the picture of its own moment, so a later move may not redraw a picture that a clone
    // still shows.
    const OdDbObjectPtr snapshot = dimension.openObject()->clone();
    // One record spans both transforms, so a single undo takes back both and a single redo brings
    // both again.
    drawing->startUndoRecord();
    dimension.openAs<OdDbEntity>(kForWrite)->transformBy(kTurned);
    const OdDbObjectPtr laterSnapshot = dimension.openObject()->clone();
    // Counted after the first move, which may give the dimension a block of its own. What is
    // asserted is that the second move adds no further one.
    const int blocks = blockCount();
    dimension.openAs<OdDbEntity>(kForWrite)->transformBy(kMirrored);

    // Read from right to left, in the order of the calls: the end (10, 3, 0) is turned first and
    // then mirrored.
    const OdGePoint3d expected = kMirrored * kTurned * OdGePoint3d(10, 3, 0);
    EXPECT_TRUE(pictureEnd(dimension.openObject()).isEqualTo(expected));
    EXPECT_EQ(blockCount(), blocks);
    EXPECT_TRUE(pictureEnd(snapshot).isEqualTo({10, 3, 0}));
    EXPECT_TRUE(pictureEnd(laterSnapshot).isEqualTo(kTurned * OdGePoint3d(10, 3, 0)));

    drawing->undo();
    EXPECT_EQ(drawing.snapshot(), before);
    drawing->redo();
    // Saving after the redo checks that the file receives the moved picture too, not just the
    // moved definition points.
    EXPECT_TRUE(pictureEnd(savedAndOpened().entities()[1]).isEqualTo(expected));
}

TEST_F(Dimensions, AndTheirCopiesMoveIndependently)
{
    const OdGeMatrix3d moved = OdGeMatrix3d::translation({1, 0, 0});
    // The first move brings the picture's end from x = 10 to 11. Both copies are taken there, and
    // only then does the original go on to 12.
    dimension.openAs<OdDbEntity>(kForWrite)->transformBy(moved);
    OdDbIdMapping mapping;
    drawing->deepCloneObjects({dimension}, drawing->getModelSpaceId(), mapping);
    // A second way to copy: a clone that belongs to no drawing is added by hand, beside
    // deepCloneObjects(), which does the whole in one call. Both must end with a valid block.
    const OdDbObjectId appended = drawing.add(OdDbEntityPtr(dimension.openObject()->clone()));
    dimension.openAs<OdDbEntity>(kForWrite)->transformBy(moved);

    for (const OdDbObjectId copy : {mapping.lookUp(dimension), appended}) {
        EXPECT_TRUE(pictureEnd(copy.openObject()).isEqualTo({11, 3, 0}));
        EXPECT_TRUE(copy.openAs<OdDbDimension>()->dimBlockId().isValid());
    }
    OdGeExtents3d extents;
    ASSERT_EQ(dimension.openAs<OdDbEntity>()->getGeomExtents(extents), eOk);
    // The original did move on: 10 + 1 + 1 = 12, while the copies above stayed at 11.
    EXPECT_TRUE(extents.maxPoint().isEqualTo({12, 3, 0}));
}

// A dimension in a drawing pictures itself in a block of its own making; that is no reason to move it whole when
// one of its grips is dragged, as one whose picture it was given and cannot draw again is moved.
TEST_F(Dimensions, WithAPictureOfTheirOwnMoveTheDraggedGripAlone)
{
    // No block is set here, so adding the dimension draws one for it.
    const OdDbObjectId pictured = drawing.add(through<OdDbRotatedDimension>({{0, 0}, {10, 0}, {5, 3}}));
    ASSERT_TRUE(pictured.openAs<OdDbDimension>()->dimBlockId().isValid());

    // Moves the first point from x = 0 to 1 and leaves the second at 10, so the rotated dimension
    // now measures 9.
    pictured.openAs<OdDbEntity>(kForWrite)->moveGripPointsAt({0}, {1, 0, 0});
    const auto stretched = pictured.openAs<OdDbRotatedDimension>();
    EXPECT_EQ(stretched->xLine1Point(), OdGePoint3d(1, 0, 0));
    EXPECT_EQ(stretched->xLine2Point(), OdGePoint3d(10, 0, 0));
    std::vector<std::string> shown;
    // Reads the block itself rather than exploding the dimension, so the redrawn text is shown to
    // be in the drawing's block.
    for (const OdDbObjectId part : stretched->dimBlockId().openAs<OdDbBlockTableRecord>()->entityIds()) {
        if (const auto text = OdDbMText::cast(part.openAs<OdDbEntity>()))
            shown.push_back(text->contents().toStdString());
    }
    EXPECT_THAT(shown, testing::ElementsAre("9.0000")) << "the picture shows the stretched measurement";

    const OdGePoint3d text = stretched->textPosition();
    // Grip 3 is the text, behind the three definition points 0 to 2. Dragging it must move nothing
    // else and must mark the text as placed by the user.
    pictured.openAs<OdDbEntity>(kForWrite)->moveGripPointsAt({3}, {0, 4, 0});
    const auto placed = pictured.openAs<OdDbRotatedDimension>();
    EXPECT_EQ(placed->textPosition(), text + OdGeVector3d(0, 4, 0));
    EXPECT_FALSE(placed->isUsingDefaultTextPosition());
    EXPECT_EQ(placed->xLine1Point(), OdGePoint3d(1, 0, 0));

    // One whose picture was given and cannot be drawn again, for want of a text height, moves whole, picture and all.
    dimension.openAs<OdDbDimension>(kForWrite)->setDimtxt(0);
    // Only grip 1 is dragged, yet both measured points move by 1, from 0 and 10 to 1 and 11, and
    // the picture's end goes from 10 to 11 with them.
    dimension.openAs<OdDbEntity>(kForWrite)->moveGripPointsAt({1}, {1, 0, 0});
    const auto whole = dimension.openAs<OdDbAlignedDimension>();
    EXPECT_EQ(whole->xLine1Point(), OdGePoint3d(1, 0, 0));
    EXPECT_EQ(whole->xLine2Point(), OdGePoint3d(11, 0, 0));
    EXPECT_TRUE(pictureEnd(whole).isEqualTo({11, 3, 0}));
}

// A dimension whose given picture cannot be drawn again, for want of a text height, moves picture and all, and is
// saved where it was moved to: the file holds the picture that the drawing shows.
TEST_F(Dimensions, WhosePictureCannotBeDrawnAgainAreSavedWhereTheyWereMoved)
{
    const OdGeMatrix3d turned = OdGeMatrix3d::rotation(kHalfPi, OdGeVector3d::kZAxis);
    // One way to move the dimension, with the place where the end of its picture's line must lie
    // afterwards.
    struct Row {
        const char* what;
        std::function<void(OdDbEntity&)> move;
        OdGePoint3d end;
    };
    const Row rows[] = {
        {"dragged by a grip",
         [](OdDbEntity& entity) {
             entity.moveGripPointsAt({1}, {1, 0, 0});
         },
         {11, 3, 0}},
        {"turned", [&](OdDbEntity& entity) { entity.transformBy(turned); }, turned * OdGePoint3d(10, 3, 0)},
    };
    std::vector<OdDbObjectId> moved;
    for (const Row& row : rows) {
        // Not const, because release() has to close it before the row opens the same object for
        // writing.
        auto given = through<OdDbAlignedDimension>({{0, 0}, {10, 0}, {10, 3}});
        given->setDimBlockId(drawing.addBlock("*D"));
        drawing.addLine({0, 3}, {10, 3}, given->dimBlockId());
        const OdDbObjectId id = drawing.add(given);
        // Set to zero only after the dimension is in the drawing, with its given block already in
        // place.
        given->setDimtxt(0);
        given.release();
        row.move(*id.openAs<OdDbEntity>(kForWrite));
        // Checked in the drawing first, so a failure in the later loop points at the saving and
        // not at the move.
        EXPECT_TRUE(pictureEnd(id.openObject()).isEqualTo(row.end)) << row.what;
        moved.push_back(id);
    }
    const TestDrawing opened = savedAndOpened();
    for (std::size_t index = 0; index < moved.size(); ++index) {
        // Handles are kept in the file, so each dimension is found by its own handle, whatever its
        // place among the entities.
        const OdDbObjectId copy = opened->getOdDbObjectId(moved[index].getHandle());
        EXPECT_TRUE(pictureEnd(copy.openObject()).isEqualTo(rows[index].end)) << rows[index].what;
    }
}

// A dimension read from a file, whose picture the file gave, is stretched by its grips as one made here.
TEST_F(Dimensions, ReadFromAFileTheirGripsStretchThemAndTheirPictureFollows)
{
    // Left without a block, so the drawing makes a picture with a text in it and the file carries
    // that one.
    drawing.add(through<OdDbRotatedDimension>({{0, 0}, {10, 0}, {5, 3}}));
    const TestDrawing opened = savedAndOpened();
    const OdDbObjectId read = opened.entities().back()->objectId();
    const OdGePoint3d text = read.openAs<OdDbDimension>()->textPosition();

    // The second point goes from x = 10 to 12; then grip 3 lifts the text by 4. The dimension is
    // closed between the two, so each drag starts from what the one before stored.
    read.openAs<OdDbEntity>(kForWrite)->moveGripPointsAt({1}, {2, 0, 0});
    read.openAs<OdDbEntity>(kForWrite)->moveGripPointsAt({3}, {0, 4, 0});
    const auto stretched = read.openAs<OdDbRotatedDimension>();
    EXPECT_EQ(stretched->xLine1Point(), OdGePoint3d(0, 0, 0));
    EXPECT_EQ(stretched->xLine2Point(), OdGePoint3d(12, 0, 0));
    EXPECT_FALSE(stretched->isUsingDefaultTextPosition());
    // Only the height is compared: the stretch before it lengthened the dimension along x, which
    // can shift a text in its default place along x as well.
    EXPECT_NEAR(stretched->textPosition().y, text.y + 4, 1e-9);
    std::vector<std::string> shown;
    for (const OdDbObjectId part : stretched->dimBlockId().openAs<OdDbBlockTableRecord>()->entityIds()) {
        if (const auto note = OdDbMText::cast(part.openAs<OdDbEntity>()))
            shown.push_back(note->contents().toStdString());
    }
    EXPECT_THAT(shown, testing::ElementsAre("12.0000"));
}

// Every grip of every kind moves its own point alone and has the picture drawn anew at once, while the dimension is
// still open, as a full redraw draws it, in the model and in a block alike, without leaving the old block behind. Text
// that the user placed stays where it was put.
TEST_F(Dimensions, OfEachKindMoveTheDraggedPointAloneAndPictureItAtOnce)
{
    const OdGeVector3d offset(0.5, 0.25, 0);
    // A block definition as a second owner, since a dimension need not lie in the model to be
    // pictured.
    const OdDbObjectId definition = drawing.addBlock("Mark");
    for (const OdDbObjectId owner : {drawing->getModelSpaceId(), definition}) {
        // The pairs are taken by reference and not as const, so that each dimension can be
        // released once it is added. Otherwise it would stay open when the loop opens it again.
        for (auto& [made, unused] : oneOfEachKind()) {
            const std::string kind = qPrintable(made->isA()->name());
            const OdDbObjectId id = drawing.add(made, owner);
            made.release();
            OdGePoint3dArray grips;
            odCheck(id.openAs<OdDbDimension>()->getGripPoints(grips));
            // The text's grip is the last, so its index is also the count of the definition
            // points, over which the next loop runs.
            const int text = grips.size() - 1;
            for (int dragged = 0; dragged < text; ++dragged) {
                SCOPED_TRACE(kind + " grip " + std::to_string(dragged));
                const std::vector<std::string> before = shownTexts(*id.openAs<OdDbDimension>());
                const double measured = id.openAs<OdDbDimension>()->measurement();
                const int blocks = blockCount();
                std::vector<std::string> atOnce;
                {
                    // The texts are read while the dimension is still open for writing, to show
                    // that the picture follows the drag itself and does not wait for the close at
                    // the end of this block.
                    const auto opened = id.openAs<OdDbDimension>(kForWrite);
                    ASSERT_EQ(opened->moveGripPointsAt({dragged}, offset), eOk);
                    atOnce = shownTexts(*opened);
                    // Some grips change no measurement: for the aligned kind the third one only
                    // shifts the dimension line, so its text may rightly stay the same.
                    if (std::abs(opened->measurement() - measured) > 1e-9) {
                        EXPECT_NE(atOnce, before) << "the picture shows the new measurement";
                    }
                }
                OdGePoint3dArray moved;
                odCheck(id.openAs<OdDbDimension>()->getGripPoints(moved));
                // The text's grip is left out of the comparison, because a text in its default
                // place follows the stretch.
                for (int other = 0; other < text; ++other)
                    EXPECT_EQ(moved[other], grips[other] + (other == dragged ? offset : OdGeVector3d())) << other;
                // The drags add up, so each next one is compared with the points as this one left
                // them.
                grips = moved;
                EXPECT_EQ(blockCount(), blocks);

                // Extents are taken before the forced redraw and compared after it. Picture and
                // texts must come out equal, so a drag may not take a shortcut that a full redraw
                // would contradict.
                const OdGeExtents3d shown = extentsOf(*id.openAs<OdDbDimension>());
                odCheck(id.openAs<OdDbDimension>(kForWrite)->recomputeDimBlock(true));
                EXPECT_EQ(atOnce, shownTexts(*id.openAs<OdDbDimension>()));
                const OdGeExtents3d redrawn = extentsOf(*id.openAs<OdDbDimension>());
                EXPECT_TRUE(shown.minPoint().isEqualTo(redrawn.minPoint()));
                EXPECT_TRUE(shown.maxPoint().isEqualTo(redrawn.maxPoint()));
            }

            SCOPED_TRACE(kind + " with its text placed");
            // The last drag stored the text's present place in grips, so the offset is counted
            // from there. From here on the text counts as placed, and the drag of grip 0 below
            // must not take it along.
            odCheck(id.openAs<OdDbDimension>(kForWrite)->moveGripPointsAt({text}, offset));
            const OdGePoint3d placed = id.openAs<OdDbDimension>()->textPosition();
            EXPECT_EQ(placed, grips[text] + offset);
            odCheck(id.openAs<OdDbDimension>(kForWrite)->moveGripPointsAt({0}, offset));
            EXPECT_EQ(id.openAs<OdDbDimension>()->textPosition(), placed);
            EXPECT_FALSE(id.openAs<OdDbDimension>()->isUsingDefaultTextPosition());
        }
    }
}

// The working copy that a drag shows is in no drawing: it pictures the stretch to itself and leaves the drawing as it
// was, and added to the drawing it shows what it measures.
TEST_F(Dimensions, AWorkingCopyStretchedByAGripPicturesItselfAndLeavesTheDrawingAlone)
{
    const OdDbObjectId original = drawing.add(through<OdDbRotatedDimension>({{0, 0}, {10, 0}, {5, 3}}));
    const auto before = drawing.snapshot();
    // A clone belongs to no drawing, so it can be stretched without an undo record or a block in
    // the original's drawing. The equal snapshots below prove it.
    OdDbDimensionPtr copy = original.openObject()->clone();
    ASSERT_EQ(copy->moveGripPointsAt({1}, {2, 0, 0}), eOk);
    EXPECT_THAT(shownTexts(*copy), testing::ElementsAre("12.0000"));
    EXPECT_EQ(drawing.snapshot(), before);
    EXPECT_THAT(shownTexts(*original.openAs<OdDbDimension>()), testing::ElementsAre("10.0000"));

    const OdDbObjectId added = drawing.add(copy);
    // Closes the copy, which is then opened again through its new id.
    copy.release();
    EXPECT_THAT(shownTexts(*added.openAs<OdDbDimension>()), testing::ElementsAre("12.0000"));
    // Once added, the copy must have a block of its own; with a shared one, one of the two texts,
    // 10.0000 or 12.0000, would be wrong.
    EXPECT_NE(added.openAs<OdDbDimension>()->dimBlockId(), original.openAs<OdDbDimension>()->dimBlockId());
}

// A stretch that leaves nothing to picture, the second line of an angle laid parallel to the first, keeps the last
// picture in sight and says that it is stale, also once closed; a later stretch that can be pictured draws it anew.
TEST_F(Dimensions, KeepTheirLastPictureMarkedStaleWhileAStretchCannotBePictured)
{
    const OdDbObjectId id = drawing.add(through<OdDb2LineAngularDimension>({{1, 0}, {2, 0}, {1, 1}, {2, 2}, {5, 1}}));
    const std::vector<std::string> before = shownTexts(*id.openAs<OdDbDimension>());
    const int blocks = blockCount();
    // Grip 3 ends the second line. It goes from (2, 2) to (2, 1), so that line runs level from (1,
    // 1), parallel to the first line on the x axis, and there is no corner to measure.
    odCheck(id.openAs<OdDbEntity>(kForWrite)->moveGripPointsAt({3}, {0, -1, 0}));
    {
        // Opened again after the drag was closed, so the stale mark and the old picture are seen
        // to outlast the close. The braces let it go before the next drag.
        const auto parallel = id.openAs<OdDb2LineAngularDimension>();
        EXPECT_EQ(parallel->xLine2End(), OdGePoint3d(2, 1, 0));
        EXPECT_TRUE(parallel->isPictureStale());
        EXPECT_TRUE(parallel->dimBlockId().isValid());
        EXPECT_FALSE(shownTexts(*parallel).empty()) << "it stays in sight, to be picked and stretched again";
        EXPECT_EQ(blockCount(), blocks);
    }
    // The end rises from (2, 1) to (2, 3). The second line now climbs 2 for 1 across, about 63
    // degrees where it was 45 at first, so there must be one text again and not the first one.
    odCheck(id.openAs<OdDbEntity>(kForWrite)->moveGripPointsAt({3}, {0, 2, 0}));
    const auto mended = id.openAs<OdDb2LineAngularDimension>();
    EXPECT_FALSE(mended->isPictureStale());
    EXPECT_THAT(shownTexts(*mended), testing::AllOf(testing::SizeIs(1), testing::Ne(before)));
    EXPECT_EQ(blockCount(), blocks);
}

// A block given to a dimension is its picture from then on, in place of one drawn for it alone before, and stays the
// block given: closing the dimension makes no copy of it.
TEST_F(Dimensions, ShowTheBlockTheyAreGivenInPlaceOfAPictureDrawnBefore)
{
    // The line of this block lies at y = 5, that of the fixture's block at y = 3, so its end tells
    // which picture is shown.
    const OdDbObjectId given = drawing.addBlock("*D");
    drawing.addLine({0, 5}, {10, 5}, given);
    {
        const auto opened = dimension.openAs<OdDbDimension>(kForWrite);
        // Gives the dimension a picture drawn for it alone first. The given block has to take its
        // place, and closing must not put the drawn one back.
        ASSERT_EQ(opened->recomputeDrawnPicture(), eOk);
        opened->setDimBlockId(given);
    }
    EXPECT_EQ(dimension.openAs<OdDbDimension>()->dimBlockId(), given);
    EXPECT_TRUE(pictureEnd(dimension.openObject()).isEqualTo({10, 5, 0}));
}

TEST_F(Dimensions, OverrideVariablesOfTheirStyle)
{
    {
        // The braces close the dimension, so that its overrides are stored before the drawing is
        // written.
        const auto opened = dimension.openAs<OdDbDimension>(kForWrite);
        opened->setDimlfac(2);
        opened->setDimpost("<> mm");
        opened->setDimclrd(OdCmColor::fromIndex(5));
        opened->setDimtxsty(drawing->getTextStyleStandardId());
        opened->setTextAttachment(OdDbMText::kBottomRight);
        opened->setTextRotation(0.25);
    }
    const TestDrawing saved = savedAndOpened();
    const auto copy = saved.entityIds()[1].openAs<OdDbDimension>(kForWrite);
    // The length 10 times the factor 2 that was read back.
    EXPECT_EQ(copy->measurement(), 20);
    EXPECT_EQ(copy->dimpost(), "<> mm");
    EXPECT_EQ(copy->dimclrd().colorIndex(), 5);
    EXPECT_EQ(copy->dimtxsty(), saved->getTextStyleStandardId());
    EXPECT_EQ(copy->textAttachment(), OdDbMText::kBottomRight);
    EXPECT_NEAR(copy->textRotation(), 0.25, 1e-12);

    // Taking the variables from its own style drops the overrides: the factor is that of the style
    // again, so the measurement returns to 10, and the extended data that held them is gone.
    copy->setDimstyleData(copy->dimensionStyle());
    EXPECT_EQ(copy->measurement(), 10);
    EXPECT_FALSE(copy->xData());
}

// A dimension measures its length times its factor. A negative factor is meant for a sheet, where it counts as its
// size, and in the model the length is measured as it is; a factor of none gives the length everywhere.
TEST_F(Dimensions, MeasureTheirLengthTimesTheirFactorAndANegativeOneOnlyOnASheet)
{
    // The same three points as the fixture's dimension but in paper space, so a difference in the
    // measurement comes from the owner alone.
    const OdDbObjectId onSheet =
        drawing.add(through<OdDbAlignedDimension>({{0, 0}, {10, 0}, {10, 3}}), drawing->getPaperSpaceId());
    struct Row {
        double factor;
        double inModel;
        double onSheet;
    };
    // For the length 10, a factor of -2 leaves 10 in the model and gives 20 on the sheet, and -0.5
    // gives 10 and 5. Zero counts as no factor, so it never yields a measurement of 0.
    const Row rows[] = {{2, 20, 20}, {0.5, 5, 5}, {-2, 10, 20}, {-0.5, 10, 5}, {0, 10, 10}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.factor);
        for (const auto& [id, measures] : {std::pair{dimension, row.inModel}, {onSheet, row.onSheet}}) {
            const auto opened = id.openAs<OdDbDimension>(kForWrite);
            opened->setDimlfac(row.factor);
            // Measured while still open, so the new factor must count at once.
            EXPECT_DOUBLE_EQ(opened->measurement(), measures);
        }
    }
}

// Exploded, a dimension's parts that lie on layer 0 or are ByBlock in colour, lineweight or linetype take the
// dimension's own; the others keep theirs.
TEST_F(Dimensions, ExplodeIntoPartsThatTakeFromTheDimensionWhatTheyLeaveToTheirBlock)
{
    // The layers are created before entities are put on them by name.
    drawing.addLayer("Walls");
    drawing.addLayer("Dimensions");
    const OdDbObjectId block = dimension.openAs<OdDbDimension>()->dimBlockId();
    const OdDbObjectId given = block.openAs<OdDbBlockTableRecord>()->entityIds().first();
    {
        const auto part = given.openAs<OdDbEntity>(kForWrite);
        part->setLayer("0");
        // Colour index 0 stands for ByBlock, so this part leaves its layer, colour, lineweight and
        // linetype all to the dimension.
        part->setColor(OdCmColor::fromIndex(0));
        part->setLineWeight(OdDb::kLnWtByBlock);
        part->setLinetype("ByBlock");
    }
    {
        // The second part has a value of its own for each trait. Lineweight zero and linetype
        // ByLayer are true choices too and must not be mistaken for something left open.
        const auto own = drawing.addLine({0, 5}, {10, 5}, block).openAs<OdDbEntity>(kForWrite);
        own->setLayer("Walls");
        own->setColor(OdCmColor::fromIndex(1));
        own->setLineWeight(OdDb::kLnWt000);
        own->setLinetype("ByLayer");
    }
    {
        const auto opened = dimension.openAs<OdDbDimension>(kForWrite);
        opened->setLayer("Dimensions");
        opened->setColor(OdCmColor::fromIndex(3));
        opened->setLineWeight(OdDb::kLnWt211);
        opened->setLinetype("Continuous");
    }
    OdDbEntityPtrArray parts;
    ASSERT_EQ(dimension.openAs<OdDbDimension>()->explode(parts), eOk);
    // Fatal, since the comparisons below read parts 0 and 1; these come in the order in which the
    // lines went into the block.
    ASSERT_EQ(parts.size(), 2);
    const auto traits = [](const OdDbEntity& part) {
        return std::tuple(part.layer(), part.color().colorIndex(), part.lineWeight(), part.linetype());
    };
    EXPECT_EQ(traits(*parts[0]), std::tuple(OdString("Dimensions"), 3, OdDb::kLnWt211, OdString("Continuous")));
    EXPECT_EQ(traits(*parts[1]), std::tuple(OdString("Walls"), 1, OdDb::kLnWt000, OdString("ByLayer")));
}

// A node snap finds a dimension's definition points and its text, as its grips are; an insertion snap finds its text;
// an end snap finds the ends of its picture's lines.
TEST_F(Dimensions, SnapToTheirDefinitionPointsTextAndPicture)
{
    const auto opened = dimension.openAs<OdDbDimension>(kForWrite);
    // Puts the text at a place that is none of the other points, so it can be told apart in the
    // results.
    opened->setTextPosition({4, 7, 0});
    const auto snapped = [&](OdDb::OsnapMode mode) {
        OdGePoint3dArray points;
        EXPECT_EQ(opened->getOsnapPoints(mode, 0, {9, 3, 0}, {}, OdGeMatrix3d::kIdentity, points), eOk);
        // Plain arrays, so the matchers can compare the points and print them when they differ.
        std::vector<std::array<double, 3>> coordinates;
        for (const OdGePoint3d& point : points)
            coordinates.push_back({point.x, point.y, point.z});
        return coordinates;
    };
    using testing::Contains;
    using testing::ElementsAre;
    using testing::UnorderedElementsAre;
    using Point = std::array<double, 3>;
    // The three definition points and the text, and nothing else; their order is left open.
    EXPECT_THAT(snapped(OdDb::kOsModeNode),
                UnorderedElementsAre(Point{0, 0, 0}, Point{10, 0, 0}, Point{10, 3, 0}, Point{4, 7, 0}));
    EXPECT_THAT(snapped(OdDb::kOsModeIns), ElementsAre(Point{4, 7, 0}));
    // Only asks that the line's far end is among the points, as a picture may offer other ends
    // too.
    EXPECT_THAT(snapped(OdDb::kOsModeEnd), Contains(Point{0, 3, 0}));
}

TEST_F(Dimensions, ReadADamagedTextAttachmentOrTurnAsTheUsualOne)
{
    {
        const auto opened = dimension.openAs<OdDbDimension>(kForWrite);
        // Top left is written as 1, the value that the pattern below looks for, and a turn of 0.5
        // differs from the 0 expected at the end, so neither result can come from values left
        // alone.
        opened->setTextAttachment(OdDbMText::kTopLeft);
        opened->setTextRotation(0.5);
    }
    const QTemporaryDir folder;
    const QString path = folder.filePath("damaged.dxf");
    drawing->writeFile(path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(file.readAll());
    file.close();
    // The dimension's own groups, after its subclass marker.
    const int at = text.indexOf("AcDbDimension");
    ASSERT_GE(at, 0);
    // A DXF group is a line with its code and a line with its value. Starting at the line break
    // makes 71 match as a whole code and not as the tail of a longer number; blanks and either
    // kind of line ending are allowed.
    const QRegularExpression attachment("\\n *71\\r?\\n *1\\r?\\n");
    const QRegularExpression turn("\\n *53\\r?\\n[^\\r\\n]*\\r?\\n");
    const QRegularExpressionMatch attached = attachment.match(text, at);
    ASSERT_TRUE(attached.hasMatch());
    // 42 names no attachment. The replacement begins and ends with a line break because the match
    // took both in.
    text.replace(attached.capturedStart(), attached.capturedLength(), "\n 71\n42\n");
    // Searched only after the first replacement, which may change the length of the text and shift
    // what follows. The start stays good, as the change lies behind it.
    const QRegularExpressionMatch turned = turn.match(text, at);
    ASSERT_TRUE(turned.hasMatch());
    // 1e999 is beyond what a double can hold, so it cannot be read as a finite angle.
    text.replace(turned.capturedStart(), turned.capturedLength(), "\n 53\n1e999\n");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toUtf8());
    file.close();

    const OdDbDatabasePtr database = OdDbDatabase::createObject();
    // The result is not required to be empty here, unlike in savedAndOpened(), since the file was
    // damaged on purpose.
    database->readFile(path);
    const TestDrawing opened(database);
    const auto copy = opened.entityIds()[1].openAs<OdDbDimension>(kForWrite);
    EXPECT_EQ(copy->textAttachment(), OdDbMText::kMiddleCenter);
    EXPECT_EQ(copy->textRotation(), 0.0);
    // The values put in place of the damaged ones must be good enough to draw the picture from.
    EXPECT_EQ(copy->recomputeDimBlock(true), eOk);
    // Reading replaces such an angle quietly, while a caller that sets one gets an exception.
    EXPECT_THROW(copy->setTextRotation(std::numeric_limits<double>::infinity()), OdError);
}

TEST_F(Dimensions, KeepTheirAssociationThroughFilesAndUndo)
{
    const OdDbObjectId id = associate();
    drawing->startUndoRecord();
    // Clearing index 1 leaves only the reference at index 3, hence the single flag below. Undo
    // must bring back the cleared one with all its contents, as they are then checked in the saved
    // drawing.
    id.openAs<OdDbDimAssoc>(kForWrite)->setPointRef(1, nullptr);
    EXPECT_EQ(associationOf(dimension)->assocFlag(), OdDbDimAssoc::kFourthPointRef);
    drawing->undo();

    const TestDrawing opened = savedAndOpened();
    const OdDbObjectIdArray ids = opened.entityIds();
    const OdDbDimAssocPtr association = associationOf(ids[1]);
    ASSERT_EQ(association->assocFlag(), OdDbDimAssoc::kSecondPointRef | OdDbDimAssoc::kFourthPointRef);
    // The association must name the dimension and the line of the drawing that was read, so ids
    // are compared with that drawing's own.
    EXPECT_EQ(association->dimObjId(), ids[1]);
    EXPECT_EQ(association->pointRef(1)->mainEntity(), OdDbXrefFullSubentPath({ids[0]}, {OdDb::kEdgeSubentType, 3}));
    EXPECT_EQ(association->pointRef(1)->lastPointRef()->point(), OdGePoint3d(1, 2, 3));
    EXPECT_EQ(association->pointRef(3)->intersectEntity().objectIds(), OdDbObjectIdArray{ids[0]});
    EXPECT_EQ(association->pointRef(3)->nearPointParam(), 0.25);
}

TEST_F(Dimensions, AreClonedWithAnAssociationOfTheirOwn)
{
    associate();
    OdDbIdMapping mapping;
    drawing->deepCloneObjects({line, dimension}, drawing->getModelSpaceId(), mapping);
    const OdDbDimAssocPtr copy = associationOf(mapping.lookUp(dimension));
    EXPECT_EQ(copy->dimObjId(), mapping.lookUp(dimension));
    // The point references must be separate objects; with shared ones, a change to the copy's
    // association would reach the original's.
    EXPECT_NE(copy->pointRef(1), associationOf(dimension)->pointRef(1));
    OdDbObjectIdArray geometry;
    copy->getDimAssocGeomIds(geometry);
    // Both references name the line, yet it is listed once, and it is the original line although
    // that was copied as well.
    EXPECT_EQ(geometry, OdDbObjectIdArray{line});

    // Into another drawing, the reference follows the line when the line goes along. When the
    // dimension goes alone, its association still comes with it but names no geometry, as the line
    // has no counterpart there.
    for (const bool withLine : {true, false}) {
        TestDrawing other;
        OdDbIdMapping across;
        drawing->wblockCloneObjects(withLine ? OdDbObjectIdArray{line, dimension} : OdDbObjectIdArray{dimension},
                                    other->getModelSpaceId(), across, OdDb::kDrcIgnore);
        geometry.clear();
        associationOf(across.lookUp(dimension))->getDimAssocGeomIds(geometry);
        EXPECT_EQ(geometry, withLine ? OdDbObjectIdArray{across.lookUp(line)} : OdDbObjectIdArray());
        EXPECT_TRUE(pictureEnd(across.lookUp(dimension).openObject()).isEqualTo({10, 3, 0}));
    }
}

// A copy brings along the picture that there is and no other: one of a dimension that could not be pictured has no
// block either, and one in another drawing shows the picture that came along with it, with no block beside it.
TEST_F(Dimensions, AreCopiedWithThePictureTheyHaveAndNoOther)
{
    // The first line keeps its start at the origin and runs to (10, 0); the second runs from (0,
    // 5) to (10, 5). Being parallel they enclose no angle, so adding the dimension makes no block.
    auto parallel = OdDb2LineAngularDimension::createObject();
    parallel->setXLine1End({10, 0, 0});
    parallel->setXLine2Start({0, 5, 0});
    parallel->setXLine2End({10, 5, 0});
    const OdDbObjectId unpictured = drawing.add(parallel);
    parallel.release();
    ASSERT_FALSE(unpictured.openAs<OdDbDimension>()->dimBlockId().isValid());
    const int blocks = blockCount();
    OdDbIdMapping mapping;
    drawing->deepCloneObjects({unpictured}, drawing->getModelSpaceId(), mapping);
    EXPECT_FALSE(mapping.lookUp(unpictured).openAs<OdDbDimension>()->dimBlockId().isValid());
    EXPECT_EQ(blockCount(), blocks);

    TestDrawing other;
    const auto blocksOf = [](const TestDrawing& of) {
        return of->getBlockTableId().openAs<OdDbBlockTable>()->recordIds().size();
    };
    // Counted before the copying, as a new drawing has blocks of its own. Exactly one more may
    // appear, the picture that came along, and it must belong to the other drawing.
    const auto otherBlocks = blocksOf(other);
    OdDbIdMapping across;
    drawing->wblockCloneObjects({dimension}, other->getModelSpaceId(), across, OdDb::kDrcIgnore);
    const OdDbObjectId copy = across.lookUp(dimension);
    EXPECT_EQ(blocksOf(other), otherBlocks + 1);
    EXPECT_EQ(copy.openAs<OdDbDimension>()->dimBlockId().database(), other.database());
    EXPECT_TRUE(pictureEnd(copy.openObject()).isEqualTo({10, 3, 0}));
}

TEST_F(Dimensions, LeaderHasAnArrowheadOfTheStylesSize)
{
    const auto leader = OdDbLeader::createObject();
    for (const OdGePoint3d& vertex : {OdGePoint3d(0, 0, 0), {10, 0, 0}, {20, 5, 0}})
        leader->appendVertex(vertex);
    drawing.add(leader);
    // The arrowhead is 3 * 2 = 6 long and a third as wide, so it reaches 1 to either side of the
    // level first segment. That makes the lowest point y = -1.
    leader->setDimasz(3);
    leader->setDimscale(2);

    OdGeExtents3d extents;
    ASSERT_EQ(savedAndOpened().entities().back()->getGeomExtents(extents), eOk);
    EXPECT_TRUE(extents.minPoint().isEqualTo({0, -1, 0}) && extents.maxPoint().isEqualTo({20, 5, 0}));
    leader->setHasArrowHead(false);
    leader->getGeomExtents(extents);
    // Without the arrowhead only the vertices count, and the lowest of these lie at y = 0.
    EXPECT_EQ(extents.minPoint().y, 0);
}

TEST_F(Dimensions, ToleranceFrameBoxesItsFilledCellsInRows)
{
    const auto frame = OdDbFcf::createObject();
    // %%v parts the cells and the line break starts a second row. The first row has an empty third
    // cell, which gets no box, so three boxes remain there and one below.
    frame->setText("{\\Fgdt;j}%%v0.1%%v%%vA\nB");
    drawing.add(frame);
    frame->setDimtxt(1);
    // Rows are two text heights high, and the first is centred on the location. At height 1 they
    // span 1 to -1 and -1 to -3; scaled by 2 about the origin, 2 to -2 and -2 to -6.
    frame->transformBy(OdGeMatrix3d::scaling(2));

    const TestDrawing opened = savedAndOpened();
    const OdDbEntityPtr copy = opened.entities().back();
    // Three boxes side by side share their sides, so they take four upright lines and two level
    // ones; the single box below takes two and two.
    EXPECT_EQ(copy->edges().size(), (4u + 2) + (2 + 2));
    OdGeExtents3d extents;
    ASSERT_EQ(copy->getGeomExtents(extents), eOk);
    EXPECT_TRUE(extents.minPoint().isEqualTo({0, -6, 0}));
    // Only the height is compared, as the width depends on how wide the font writes the texts.
    EXPECT_NEAR(extents.maxPoint().y, 2, 1e-9);
}

// A frame turned a quarter round, in a text style of its own: the text of each cell reads along the frame in that
// style, held by its middle left, and every line of the boxes runs along the frame or across it. A file keeps all that.
TEST_F(Dimensions, ToleranceFrameTurnedDrawsAlongItsDirectionInItsStyleAndAFileKeepsIt)
{
    // Runs once, at its definition, so the table and the new record are closed again before the
    // frame uses the style.
    const OdDbObjectId style = [this] {
        const OdDbTextStyleTableRecordPtr made = OdDbTextStyleTableRecord::createObject();
        made->setName("Frames");
        return drawing->getTextStyleTableId().openAs<OdDbSymbolTable>(kForWrite)->add(made);
    }();
    OdDbFcfPtr frame = OdDbFcf::createObject();
    frame->setText("{\\Fgdt;j}%%v0.1%%vA");
    frame->setLocation({5, 5, 0});
    // Normal first, then the direction of the rows: the frame still lies in the XY plane but reads
    // upwards along y.
    frame->setOrientation(OdGeVector3d::kZAxis, OdGeVector3d::kYAxis);
    drawing.add(frame);
    frame->setDimtxt(1);
    frame->setDimtxsty(style);
    frame.release();

    // Used for the frame in the drawing and for the one read from the file. An ASSERT in here
    // leaves only this lambda, so the second check still runs when the first has failed.
    const auto expectAlongTheFrame = [](const OdDbFcf& shown) {
        ASSERT_TRUE(shown.direction().isEqualTo(OdGeVector3d::kYAxis));
        const auto styleName = shown.dimtxsty().openAs<OdDbTextStyleTableRecord>();
        ASSERT_TRUE(styleName);
        EXPECT_EQ(styleName->getName(), "Frames");
        OdDbEntityPtrArray parts;
        ASSERT_EQ(shown.explode(parts), eOk);
        int texts = 0;
        int lines = 0;
        for (const OdDbEntityPtr& part : parts) {
            if (const auto text = OdDbMText::cast(part)) {
                ++texts;
                EXPECT_EQ(text->textStyle(), shown.dimtxsty());
                EXPECT_TRUE(text->direction().isEqualTo(OdGeVector3d::kYAxis));
                EXPECT_EQ(text->attachment(), OdDbMText::kMiddleLeft);
            } else if (const auto line = OdDbLine::cast(part)) {
                ++lines;
                const OdGeVector3d along = line->endPoint() - line->startPoint();
                EXPECT_TRUE(along.isParallelTo(OdGeVector3d::kYAxis) || along.isParallelTo(OdGeVector3d::kXAxis))
                    << along.x << ", " << along.y;
            }
        }
        EXPECT_EQ(texts, 3);
        EXPECT_EQ(lines, 3 + 1 + 2) << "one before each cell, one after the last, the top and the bottom";
    };
    {
        SCOPED_TRACE("drawn");
        expectAlongTheFrame(*OdDbFcfPtr(drawing.entities().back()));
    }
    SCOPED_TRACE("read from a file");
    const TestDrawing opened = savedAndOpened();
    expectAlongTheFrame(*OdDbFcfPtr(opened.entities().back()));
}

// Each box of a frame is closed on either side by a line of the row's full height, and its text begins half a text
// height inside the line on its left, written along the frame in its plane, however the frame lies.
TEST_F(Dimensions, ToleranceFrameClosesEachBoxWithLinesOfTheRowsHeight)
{
    const OdGeVector3d tilted = OdGeVector3d(1, 2, 3).normal();
    const std::pair<OdGeVector3d, OdGeVector3d> orientations[] = {
        {OdGeVector3d::kZAxis, OdGeVector3d::kXAxis},
        {OdGeVector3d::kZAxis, OdGeVector3d::kYAxis},
        {tilted, tilted.perpVector()},
    };
    for (const auto& orientation : orientations) {
        const OdGeVector3d normal = orientation.first;
        const OdGeVector3d direction = orientation.second;
        SCOPED_TRACE(testing::Message() << normal.x << ' ' << normal.y << ' ' << normal.z);
        const auto frame = OdDbFcf::createObject();
        frame->setText("{\\Fgdt;j}%%v0.1%%vA");
        frame->setLocation({5, 7, 1});
        frame->setOrientation(normal, direction);
        drawing.add(frame);
        frame->setDimtxt(1);

        // In the frame's own terms: along its row, up it, and off its plane.
        const OdGeVector3d up = normal.crossProduct(direction);
        // Projects a point onto the three directions of the frame, measured from its location. The
        // same numbers then hold for each orientation, the tilted one included.
        const auto inFrame = [&](const OdGePoint3d& point) {
            const OdGeVector3d offset = point - frame->location();
            return OdGePoint3d(offset.dotProduct(direction), offset.dotProduct(up), offset.dotProduct(normal));
        };
        OdDbEntityPtrArray parts;
        ASSERT_EQ(frame->explode(parts), eOk);
        std::vector<double> sides;
        std::vector<double> textStarts;
        for (const OdDbEntityPtr& part : parts) {
            if (const auto text = OdDbMText::cast(part)) {
                const OdGePoint3d at = inFrame(text->location());
                textStarts.push_back(at.x);
                EXPECT_NEAR(at.y, 0, 1e-9);
                EXPECT_NEAR(at.z, 0, 1e-9);
                EXPECT_TRUE(text->direction().isEqualTo(direction));
                EXPECT_TRUE(text->normal().isEqualTo(normal));
                continue;
            }
            const OdDbLinePtr line = part;
            const OdGePoint3d start = inFrame(line->startPoint());
            const OdGePoint3d end = inFrame(line->endPoint());
            EXPECT_NEAR(start.z, 0, 1e-9);
            EXPECT_NEAR(end.z, 0, 1e-9);
            // Equal x means an upright side. The level lines at top and bottom fall through, as
            // only their lying in the plane is checked.
            if (std::abs(start.x - end.x) < 1e-9) {
                // With a text height of 1 the row is 2 high and centred on the location, so a side
                // runs from -1 to 1.
                EXPECT_NEAR(std::min(start.y, end.y), -1, 1e-9) << "the side at " << start.x;
                EXPECT_NEAR(std::max(start.y, end.y), 1, 1e-9) << "the side at " << start.x;
                sides.push_back(start.x);
            }
        }
        // Sorted, so the order in which the lines come out does not matter. The texts are not
        // sorted: they must come from left to right.
        std::ranges::sort(sides);
        ASSERT_EQ(sides.size(), 4u);
        ASSERT_EQ(textStarts.size(), 3u);
        EXPECT_NEAR(sides.front(), 0, 1e-9);
        for (std::size_t box = 0; box < textStarts.size(); ++box) {
            // Half a text height of space on either side already makes 1, so a box that holds a
            // text must be wider than that.
            EXPECT_GT(sides[box + 1], sides[box] + 1) << box;
            EXPECT_NEAR(textStarts[box], sides[box] + 0.5, 1e-9) << box;
        }
    }
}

// A frame writes its texts in the dimension text style, and its boxes are as wide as that style writes them.
TEST_F(Dimensions, ToleranceFrameWritesItsTextInTheDimensionTextStyle)
{
    const auto style = OdDbTextStyleTableRecord::createObject();
    style->setName("Wide");
    // Letters twice as wide, while the spaces at the sides depend on the text height alone and
    // must stay as they are.
    style->setXScale(2);
    const OdDbObjectId wide = drawing->getTextStyleTableId().openAs<OdDbSymbolTable>(kForWrite)->add(style);
    const auto frame = OdDbFcf::createObject();
    frame->setText("0.25%%vA");
    drawing.add(frame);
    frame->setDimtxt(1);
    const auto width = [&] {
        OdGeExtents3d extents;
        EXPECT_EQ(frame->getGeomExtents(extents), eOk);
        return extents.maxPoint().x - extents.minPoint().x;
    };
    // Two boxes, with half a text height on either side of the text of each.
    constexpr double kPaddings = 2;
    const double plain = width() - kPaddings;
    // Makes sure there is a real text width to double; with none, the comparison below would hold
    // for any style.
    ASSERT_GT(plain, 1);

    frame->setDimtxsty(wide);
    // Only the text part doubles: the whole width goes from plain + 2 to 2 * plain + 2.
    EXPECT_NEAR(width() - kPaddings, 2 * plain, 1e-9);
    OdDbEntityPtrArray parts;
    ASSERT_EQ(frame->explode(parts), eOk);
    for (const OdDbEntityPtr& part : parts) {
        if (const auto text = OdDbMText::cast(part)) {
            EXPECT_EQ(text->textStyle(), wide) << text->contents().toStdString();
        }
    }
}

// A frame keeps the plane it lies in and the direction of its rows in a file, in a copy and through undo.
TEST_F(Dimensions, ToleranceFrameKeepsItsPlaneAndDirectionInAFileACopyAndUndo)
{
    const OdGeVector3d normal = OdGeVector3d(1, 2, 3).normal();
    // Perpendicular to the normal, so the pair is a valid orientation, and along no axis, so that
    // a direction rebuilt from defaults would show.
    const OdGeVector3d direction = normal.perpVector();
    auto frame = OdDbFcf::createObject();
    frame->setText("0.1%%vA");
    frame->setLocation({1, 2, 3});
    frame->setOrientation(normal, direction);
    const OdDbObjectId id = drawing.add(frame);
    frame.release();
    const auto expectPlaced = [&](const OdDbFcf& placed) {
        EXPECT_TRUE(placed.normal().isEqualTo(normal));
        EXPECT_TRUE(placed.direction().isEqualTo(direction));
        EXPECT_TRUE(placed.location().isEqualTo({1, 2, 3}));
    };
    {
        SCOPED_TRACE("read back");
        const TestDrawing opened = savedAndOpened();
        expectPlaced(*OdDbFcfPtr(opened.entities().back()));
    }
    {
        SCOPED_TRACE("copied");
        expectPlaced(*OdDbFcfPtr(id.openObject()->clone()));
    }
    {
        SCOPED_TRACE("undone");
        drawing->startUndoRecord();
        // Sets the plain orientation and takes it back, so undo has to restore both vectors and
        // not only one.
        id.openAs<OdDbFcf>(kForWrite)->setOrientation(OdGeVector3d::kZAxis, OdGeVector3d::kXAxis);
        drawing->undo();
        expectPlaced(*id.openAs<OdDbFcf>());
    }
}

// A frame has one grip, at its location, and dragging it takes the whole frame along.
TEST_F(Dimensions, ToleranceFrameIsDraggedByItsGrip)
{
    auto frame = OdDbFcf::createObject();
    frame->setText("0.1%%vA");
    frame->setLocation({1, 2, 3});
    const OdDbObjectId id = drawing.add(frame);
    frame->setDimtxt(1);
    frame.release();
    // Hides the fixture's function of the same name, which takes a dimension; this one measures
    // the frame, opened anew by its id at each call.
    const auto extentsOf = [&] {
        OdGeExtents3d extents;
        EXPECT_EQ(id.openAs<OdDbEntity>()->getGeomExtents(extents), eOk);
        return extents;
    };
    const OdGeExtents3d before = extentsOf();
    OdGePoint3dArray grips;
    ASSERT_EQ(id.openAs<OdDbEntity>()->getGripPoints(grips), eOk);
    ASSERT_EQ(grips.size(), 1);
    EXPECT_EQ(grips[0], OdGePoint3d(1, 2, 3));

    const OdGeVector3d offset(4, 5, 0);
    ASSERT_EQ(id.openAs<OdDbEntity>(kForWrite)->moveGripPointsAt({0}, offset), eOk);
    EXPECT_EQ(id.openAs<OdDbFcf>()->location(), OdGePoint3d(5, 7, 3));
    const OdGeExtents3d after = extentsOf();
    // Both corners shift by the same offset, so the boxes and texts moved along without changing
    // size.
    EXPECT_TRUE(after.minPoint().isEqualTo(before.minPoint() + offset));
    EXPECT_TRUE(after.maxPoint().isEqualTo(before.maxPoint() + offset));
}

// A dimension and a tolerance frame look the same in every view, so what a view records of them serves every view.
TEST_F(Dimensions, AndToleranceFramesAreDrawnAlikeInEveryView)
{
    auto frame = OdDbFcf::createObject();
    frame->setText("{\\Fgdt;j}%%v0.1%%vA");
    const OdDbObjectId framed = drawing.add(frame);
    frame->setDimtxt(1);
    frame.release();
    for (const OdDbObjectId id : {dimension, framed}) {
        const OdDbEntityPtr entity = id.openAs<OdDbEntity>();
        SCOPED_TRACE(qPrintable(entity->isA()->name()));
        // A view 40 units wide and high, shown on 400 by 400.
        const OdGiProjection projection({.fieldWidth = 40, .fieldHeight = 40}, {0, 0, 400, 400});
        const OdGiRecorder::Recording recording = OdGiRecorder(drawing.database(), projection).record(entity);
        // Needed beside the next check, since a recording with nothing in it would not depend on
        // the view either.
        EXPECT_FALSE(recording.list.primitives().empty());
        EXPECT_FALSE(recording.dependsOnView);
    }
}

} // namespace
