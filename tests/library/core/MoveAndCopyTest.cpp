/*
 * Moves, copies and scales entities, through typed commands and through direct calls, and checks
 * what has to come along: hatches, groups, attributes, pictures of notes and layer overrides of
 * viewports. The fixture builds these linked entities and reads them back by id. Two rules run
 * through the tests: something that is linked to a moved entity and also selected itself moves
 * once, and an operation that fails leaves the drawing as its snapshot was. The last tests cover
 * the tiles of model space, the layers a new viewport freezes and the box of the limits.
 */
#include "core/editing/LuModelViewports.h"
#include "core/editing/LuPictureNote.h"
#include "core/editing/LuTransformSelection.h"
#include "core/editing/LuViewportLayers.h"
#include "kernel/editing/LuAssocPatternUtils.h"
#include "kernel/editing/LuBoundaryUtils.h"
#include "kernel/selection/LuSelectionSet.h"
#include "kernel/services/LuSystemServices.h"
#include "library/core/EditingTest.h"
#include "sdk/database/objects/OdDbPlaceHolder.h"
#include "sdk/database/tables/OdDbLinetypeTableRecord.h"
#include "sdk/database/tables/OdDbViewportTable.h"
#include "sdk/database/tables/OdDbViewportTableRecord.h"
#include "sdk/database/values/OdResBuf.h"
#include "sdk/entities/blocks/OdDbBlockReference.h"
#include "sdk/entities/curves/polylines/OdDbPolyline.h"
#include "sdk/entities/dimensions/OdDbOrdinateDimension.h"
#include "sdk/entities/dimensions/OdDbRotatedDimension.h"
#include "sdk/entities/hatch/OdDbHatch.h"
#include "sdk/entities/images/OdDbRasterImage.h"
#include "sdk/entities/images/OdDbRasterImageDef.h"
#include "sdk/entities/text/OdDbAttribute.h"
#include "sdk/geometry/OdGeBoundBlock3d.h"
#include "support/sdk/Entities.h"

namespace {

using namespace testing;

// The tests count this text in what was shown to the user, so it has to match the message word for
// word.
constexpr const char* kDetached = "Hatch boundary relation removed.";

class MoveAndCopy : public EditingTest {
protected:
    void move(const OdDbObjectIdArray& ids, const OdGeMatrix3d& matrix, bool viewportMode = false)
    {
        // A failure arrives as an OdError exception, not as a status, so a test that calls this
        // needs no check of its own.
        TransformSelectionSet(database(), ids, matrix, viewportMode);
    }

    /// A loop, with a seed point at its lower left corner, for each list of entities.
    OdDbObjectId addHatch(const std::vector<OdDbObjectIdArray>& loops)
    {
        const OdDbHatchPtr hatch = OdDbHatch::createObject();
        // The hatch joins the drawing before it gets its loops, so that it has an id by which the
        // boundary entities can refer back to it as a reactor.
        drawing.add(hatch);
        hatch->setAssociative(true);
        for (const OdDbObjectIdArray& loop : loops) {
            hatch->appendLoop(OdDbHatch::kExternal | OdDbHatch::kDerived, loop);
            // The corner is taken from the first entity of the loop alone, so a loop must not be
            // empty.
            hatch->appendSeedPoint(boxOf(loop.first()).minPoint().convert2d());
        }
        return hatch->objectId();
    }

    static OdGeExtents3d boxOf(OdDbObjectId id)
    {
        OdGeExtents3d box;
        read<OdDbEntity>(id)->getGeomExtents(box);
        return box;
    }

    OdDbObjectId addViewport()
    {
        const OdDbViewportPtr viewport = OdDbViewport::createObject();
        viewport->setCenterPoint({10, 10, 0});
        viewport->setWidth(8);
        viewport->setHeight(4);
        // A height of 4 on paper shows 40 units of the model, a scale of 1:10. The tests of
        // viewport mode rely on this ratio.
        viewport->setViewHeight(40);
        return drawing.add(viewport, database()->getPaperSpaceId());
    }

    OdDbObjectId addReference(const OdString& block)
    {
        const OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
        // A block that is already there is used again, so several notes can share the one named
        // PNOTE.
        const OdDbObjectId known = database()->findRecord(OdDb::Table::Block, block);
        reference->setBlockTableRecord(known ? known : drawing.addBlock(block));
        return drawing.add(reference);
    }

    /// At the origin, with an image of 3 by 6 that lies along the y axis.
    OdDbObjectId addPictureNote(const OdStringArray& captions = {"Title", "Words"})
    {
        const OdDbRasterImageDefPtr definition = OdDbRasterImageDef::createObject();
        definition->setSourceFileName("photos/plan.rev.png");
        definition->setImage(QImage(10, 20, QImage::Format_RGB32));
        // A note adds two entities, the image and the reference, so the count differs for the next
        // note and its key does not replace this one in the dictionary.
        const OdString key = QString("plan%1").arg(drawing.entityIds().size());
        write<OdDbDictionary>(OdDbRasterImageDef::createImageDictionary(database()))->setAt(key, definition);
        const OdDbRasterImagePtr image = OdDbRasterImage::createObject();
        image->setImageDefId(definition->objectId());
        // The width of 3 points along y and the height of 6 along negative x. This quarter turn
        // lets a test tell a picture that kept its orientation from one that was set upright.
        image->setOrientation({}, {0, 3, 0}, {-6, 0, 0});

        const CLuPictureNoteRecord record{key, definition->objectId(), drawing.add(image), captions};
        const OdDbObjectId note = addReference("PNOTE");
        // The record is stored with the reference and is what ties it to its image. The image
        // itself is a separate entity of the drawing.
        record.Write(write<OdDbObject>(note));
        return note;
    }

    static CLuPictureNoteRecord recordOf(OdDbObjectId note)
    {
        // Read gives an optional, and value() throws if the entity has no complete record, which
        // ends the test at once.
        return CLuPictureNoteRecord::Read(note.safeOpenObject()).value();
    }

    static void expectPicture(OdDbObjectId note, const TestPoint& origin, const TestPoint& width,
                              const TestPoint& height)
    {
        OdGePoint3d corner;
        OdGeVector3d across, up;
        // The image is looked up through the note's record, so this check also fails if the record
        // points at something that is not an image.
        read<OdDbRasterImage>(recordOf(note).image)->getOrientation(corner, across, up);
        EXPECT_THAT(corner, IsNear(origin));
        EXPECT_THAT(across, IsNear(width));
        EXPECT_THAT(up, IsNear(height));
    }
};

TEST_F(MoveAndCopy, CommandsTransformWhatIsNotLockedAndUndoOneByOne)
{
    drawing.addLine({0, 0}, {1, 0});
    lock(drawing.addLine({9, 9}, {9, 8}));
    const auto before = drawing.snapshot();

    // The free line goes from (5,7)-(6,7) after the move to (5,7)-(5,8) after the turn and
    // (5,7)-(5,9) after the scaling; the copy then lies one unit to the right. The locked line is
    // neither changed nor copied, hence three entities and not four.
    type("MOVE", "ALL", "", "0,0", "5,7");
    type("ROTATE", "ALL", "", "5,7", "90");
    type("SCALE", "ALL", "", "5,7", "2");
    type("COPY", "ALL", "", "0,0", "1,0");
    EXPECT_THAT(drawing.entities(),
                ElementsAre(IsLine({5, 7}, {5, 9}), IsLine({9, 9}, {9, 8}), IsLine({6, 7}, {6, 9})));

    // One undo for each of the four commands must lead back to the start.
    type("U", "U", "U", "U");
    EXPECT_EQ(drawing.snapshot(), before);
}

TEST_F(MoveAndCopy, UndoAndRedoOfAMoveOfManyEntitiesGiveBackEachDrawingExactly)
{
    // Polylines of many vertices and widths take more to record than an entity usually does.
    const OdDbObjectId locked = drawing.addLayer("Locked");
    OdDbObjectIdArray onLockedLayer;
    for (int row = 0; row < 300; ++row) {
        const double y = row;
        drawing.addLine({0, y}, {1, y});
        drawing.add(makeCircle({3, y}, 0.4));
        const OdDbPolylinePtr polyline = OdDbPolyline::createObject();
        for (int vertex = 0; vertex < 40; ++vertex)
            polyline->addVertexAt(vertex, {5 + vertex * 0.1, y + vertex % 2 * 0.5}, vertex % 3 ? 0.0 : 0.3, 0.05, 0.1);
        const OdDbObjectId added = drawing.add(polyline);
        // Every seventh polyline, 43 of the 300, goes onto the layer that is locked further down.
        // The lock comes last, after the entities have been put on the layer.
        if (row % 7 == 0) {
            write<OdDbEntity>(added)->setLayer(locked);
            onLockedLayer.append(added);
        }
    }
    write<OdDbLayerTableRecord>(locked)->setIsLocked(true);
    // Taken after the layer is locked, so the lock belongs to the state that undo has to restore.
    const auto before = drawing.snapshot();
    const OdGePoint3d lockedCorner = boxOf(onLockedLayer.last()).minPoint();

    type("MOVE", "ALL", "", "0,0", "3,4");
    const auto moved = drawing.snapshot();
    EXPECT_FALSE(moved == before);
    EXPECT_THAT(boxOf(onLockedLayer.last()).minPoint(), IsNear(lockedCorner));
    // The first entity is the line from (0, 0), which shows that the free entities did move while
    // the locked ones stayed.
    EXPECT_THAT(boxOf(drawing.entityIds().first()).minPoint(), IsNear({3, 4}));

    type("U");
    EXPECT_EQ(drawing.snapshot(), before);
    type("REDO");
    // Redo must reproduce the moved state as a whole, not just bring the entities to about the
    // same place.
    EXPECT_EQ(drawing.snapshot(), moved);
}

TEST_F(MoveAndCopy, TheEntitiesFollowTheCursorUntilTheDestinationIsGiven)
{
    drawing.add(makeCircle({0, 0}, 3));
    zoomTo({-5, -10}, {30, 10});
    const auto farSideOfCircle = [&] {
        // Dragged by 20, the circle reaches x = 23 and passes through (22, 2.24), inside this
        // patch. At its original place it ends at x = 3, so the patch is empty before the drag.
        // The corner with the larger y comes first because pixels count downwards.
        return screenshot().copy(QRect(pixelOf({22, 3}).toPoint(), pixelOf({24, 1}).toPoint()));
    };
    const QImage blank = farSideOfCircle();
    // The callback runs while the command still waits for the destination, which is when the
    // dragged circle is on the screen. The cancel after it must leave the circle where it was.
    type(
        "MOVE", "ALL", "", "0,0", moveTo({20, 0}), [&] { EXPECT_NE(farSideOfCircle(), blank); }, "^C");
    EXPECT_THAT(drawing.entities(), ElementsAre(IsCircle({0, 0}, 3)));
}

TEST_F(MoveAndCopy, AHatchStaysAssociativeOnlyWithItsWholeBoundary)
{
    const OdDbObjectId first = drawing.add(makeRectangle({0, 0}, {4, 4}));
    const OdDbObjectId second = drawing.add(makeRectangle({10, 0}, {14, 4}));
    const OdDbObjectId hatch = addHatch({{first}, {second}});

    move({first, second}, by(1, 0));
    EXPECT_THAT(boxOf(hatch).minPoint(), IsNear({1, 0})) << "carried along, once";
    // The hatch is now selected as well and also follows its boundaries. It must reach x = 2, not
    // 3, wherever it stands in the list.
    move({first, hatch, second}, by(1, 0));
    EXPECT_THAT(boxOf(hatch).minPoint(), IsNear({2, 0}));
    EXPECT_TRUE(read<OdDbHatch>(hatch)->associative());
    EXPECT_EQ(timesShown(kDetached), 0);

    // This message ends without a line break, so the notice that follows has to start a new line
    // itself.
    GetLuSystemServices()->WriteMessage("Moving");
    // Here the hatch leaves both boundaries behind, which ends the association and is reported
    // once.
    move({hatch}, by(1, 0));
    EXPECT_FALSE(read<OdDbHatch>(hatch)->associative());
    EXPECT_EQ(timesShown(kDetached), 1);
    EXPECT_THAT(history(), HasSubstr(std::string("Moving\n") + kDetached)) << "on a line of its own";
}

TEST_F(MoveAndCopy, TheHatchesThatFollowABoundaryAreListedOnceAndOnlyFromOutsideTheSet)
{
    const OdDbObjectId boundary = drawing.add(makeRectangle({0, 0}, {4, 4}));
    const OdDbObjectId hatch = addHatch({{boundary}});
    OdDbEntityPtr entity = read<OdDbEntity>(boundary);
    OdDbObjectIdArray dependents;
    HandleHatches(entity, dependents, {boundary});
    // The second call gets the list that the first one filled and must not add the hatch again, or
    // it would be moved twice.
    HandleHatches(entity, dependents, {boundary});
    EXPECT_THAT(dependents, ElementsAre(hatch));

    OdDbObjectIdArray outside;
    // The last argument is the set being moved. A hatch in it is transformed as a member and would
    // move a second time if it were listed as a dependent too.
    HandleHatches(entity, outside, {boundary, hatch});
    EXPECT_THAT(outside, IsEmpty()) << "it moves as a member";
}

TEST_F(MoveAndCopy, OneLoopOfAHatchFollowsItsOwnBoundary)
{
    const OdDbObjectId staying = drawing.add(makeRectangle({0, 0}, {4, 4}));
    const OdDbObjectId leaving = drawing.add(makeRectangle({10, 0}, {14, 4}));
    const OdDbObjectId hatch = addHatch({{staying}, {leaving}});

    move({leaving}, by(5, 1));
    EXPECT_THAT(boxOf(hatch).minPoint(), IsNear({0, 0}));
    // The loop that leaves goes from (10,0)-(14,4) to (15,1)-(19,5), so the hatch is stretched
    // between the two loops and not shifted as a whole.
    EXPECT_THAT(boxOf(hatch).maxPoint(), IsNear({19, 5}));
    EXPECT_THAT(read<OdDbHatch>(hatch)->getSeedPointAt(0), IsNear({0, 0}));
    EXPECT_THAT(read<OdDbHatch>(hatch)->getSeedPointAt(1), IsNear({15, 1}));

    // Both seed points now lie at the corner of the loop that stays, so moving the other loop must
    // not take this one along.
    write<OdDbHatch>(hatch)->setSeedPointAt(1, {0, 0});
    move({leaving}, by(5, 1));
    EXPECT_THAT(read<OdDbHatch>(hatch)->getSeedPointAt(1), IsNear({0, 0})) << "a shared seed stays";
}

TEST_F(MoveAndCopy, TheCopyOfABoundaryLeavesTheOriginalsHatchAlone)
{
    const OdDbObjectId boundary = drawing.add(makeRectangle({0, 0}, {4, 4}));
    const OdDbObjectId hatch = addHatch({{boundary}});
    const OdDbObjectId copied = copy({boundary}, by(10, 0)).first();
    write<OdDbHatch>(hatch)->setAssociative(false);

    // If the copy still referred to the original's hatch, this move would carry that hatch off to
    // x = 10.
    move({copied}, by(10, 0));
    EXPECT_THAT(boxOf(hatch).minPoint(), IsNear({0, 0}));
}

TEST_F(MoveAndCopy, TheCopyCommandTiesABoundaryOnlyToAHatchThatCameWithIt)
{
    const OdDbObjectId boundary = drawing.add(makeRectangle({0, 0}, {4, 4}));
    addHatch({{boundary}});
    type("COPY", "ALL", "", "0,0", "10,0");
    const OdDbObjectIdArray all = drawing.entityIds();
    // The order is boundary, hatch, copied boundary, copied hatch. The copied boundary must refer
    // to the copied hatch and no longer to the original one.
    EXPECT_THAT(read<OdDbObject>(all[2])->getPersistentReactors(), ElementsAre(all[3]));

    // The selection is made beforehand, so the command asks for no entities and goes straight to
    // the base point. The hatch is left out this time, and the copy must not keep a link to it.
    document->GetSelectionSet()->AddIds({boundary});
    type("COPY", "0,0", "20,0");
    EXPECT_THAT(drawing.entities().at(4)->getPersistentReactors(), IsEmpty());
}

TEST_F(MoveAndCopy, TheCopyCommandPutsCopiesOnTheCurrentLayerOnlyWhenAsked)
{
    const OdDbObjectId original = drawing.addLine({0, 0}, {1, 0});
    const OdDbObjectId current = drawing.addLayer("Current");
    // The line was drawn before the current layer changed, so it lies on a different one and the
    // layer of a copy tells which rule was applied.
    database()->set(OdVar::CLAYER, current);

    type("COPY", "ALL", "", "Layer", "Yes", "0,0", "5,0");
    document->GetSelectionSet()->AddIds({original});
    type("COPY", "0,0", "0,5");
    const OdDbObjectIdArray all = drawing.entityIds();
    ASSERT_EQ(all.size(), 3);
    EXPECT_EQ(read<OdDbEntity>(all[1])->layerId(), current);
    // A new command starts from No again.
    EXPECT_NE(read<OdDbEntity>(original)->layerId(), current);
    EXPECT_EQ(read<OdDbEntity>(all[2])->layerId(), read<OdDbEntity>(original)->layerId());
}

TEST_F(MoveAndCopy, ATurnKeepsWhatADimensionHoldsHorizontalAndWhatItMeasures)
{
    const auto rotated = [] {
        auto made = OdDbRotatedDimension::createObject();
        // The dimension measures 30 along x. After a quarter turn both points have the same x, so
        // a dimension line that did not turn with them would measure 0.
        made->setXLine1Point({10, 0, 0});
        made->setXLine2Point({40, 0, 0});
        made->setDimLinePoint({25, 5, 0});
        made->setHorizontalRotation(0.25);
        return OdDbDimensionPtr(made);
    };
    const auto ordinate = [] {
        auto made = OdDbOrdinateDimension::createObject();
        made->setOrigin({0, 0, 0});
        made->setDefiningPoint({30, 10, 0});
        made->setLeaderEndPoint({30, 20, 0});
        made->setHorizontalRotation(0.25);
        return OdDbDimensionPtr(made);
    };
    const struct {
        const char* name;
        OdDbDimensionPtr dimension;
        OdGeMatrix3d matrix;
        double horizontal;
    } rows[] = {
        {"a turn in its plane", rotated(), OdGeMatrix3d::rotation(kPi / 2, OdGeVector3d::kZAxis), 0.25},
        {"a move", rotated(), OdGeMatrix3d::translation({3, 4, 0}), 0.25},
        {"a mirror in its plane", rotated(), OdGeMatrix3d::mirroring(OdGePlane({0, 0, 0}, OdGeVector3d::kXAxis)), 0.25},
        {"an ordinate's axes turn with it", ordinate(), OdGeMatrix3d::rotation(kPi / 2, OdGeVector3d::kZAxis),
         OdGe::normalizeAngle(0.25 - kPi / 2)},
    };
    for (const auto& row : rows) {
        const OdDbObjectId id = drawing.add(row.dimension);
        const double measured = row.dimension->measurement();
        move({id}, row.matrix);
        const auto result = read<OdDbDimension>(id);
        // Angles are compared after normalizing, since two values a full turn apart mean the same
        // direction.
        EXPECT_NEAR(OdGe::normalizeAngle(result->horizontalRotation()), row.horizontal, 1e-9) << row.name;
        EXPECT_NEAR(result->measurement(), measured, 1e-9) << row.name;
    }
}

TEST_F(MoveAndCopy, ViewportModeKeepsTheScaleOfAViewport)
{
    const OdDbObjectId viewport = addViewport();
    // The scaling doubles the height on paper to 8. In viewport mode the view height doubles too,
    // from 40 to 80, and the scale stays 1:10.
    move({viewport}, OdGeMatrix3d::scaling(2, {10, 10, 0}), true);
    EXPECT_DOUBLE_EQ(read<OdDbViewport>(viewport)->viewHeight(), 80);

    move({viewport}, by(1, 2), true);
    // A shift by (1, 2) on paper is (10, 20) in the model at 1:10. The view centre moves by that
    // much, so the model seems to stand still behind the moving frame.
    EXPECT_THAT(read<OdDbViewport>(viewport)->viewCenter(), IsNear({10, 20}));

    // Without viewport mode the view height stays at 80 while the frame grows, so the scale of the
    // viewport changes.
    move({viewport}, OdGeMatrix3d::scaling(2));
    EXPECT_DOUBLE_EQ(read<OdDbViewport>(viewport)->viewHeight(), 80);
}

TEST_F(MoveAndCopy, AMoveThatFailsMidwayMovesNothing)
{
    const OdDbObjectId line = drawing.addLine({1, 1}, {2, 3});
    const OdDbObjectId viewport = addViewport();
    const OdDbObjectId circle = drawing.add(makeCircle({0, 0}, 1));
    const OdDbObjectId hatch = addHatch({{circle}});
    const auto before = drawing.snapshot();

    // One matrix flattens the y axis to nothing and the other shrinks all three axes nearly to a
    // point. Both are refused as invalid input, even though the second is not exactly zero.
    for (const OdGeScale3d& collapsing : {OdGeScale3d(1, 0, 1), OdGeScale3d(1e-12, 1e-12, 1e-12)}) {
        EXPECT_THAT(
            [&] {
                move({line, viewport}, OdGeMatrix3d::scaling(collapsing), true);
            },
            Throws<OdError>(Property(&OdError::code, eInvalidInput)));
    }
    const auto stretch = [&] { move({line, circle, hatch}, OdGeMatrix3d::scaling(OdGeScale3d(2, 1, 1))); };
    // The line comes first and could be stretched, but the circle cannot. The message names the
    // type and handle of the entity that failed, and the snapshot below shows that the line was
    // put back.
    EXPECT_THAT(stretch, ThrowsMessage<OdError>(StartsWith("CIRCLE [" + circle.getHandle().ascii().toStdString())));
    EXPECT_THROW(move({line, hatch, viewport}, OdGeMatrix3d::scaling(OdGeScale3d(2, 1, 1))), OdError);
    EXPECT_EQ(drawing.snapshot(), before);
    // The last attempt moved the hatch without its circle, which would detach it. The notice must
    // not appear, because the move as a whole did not take place.
    EXPECT_EQ(timesShown(kDetached), 0);
}

TEST_F(MoveAndCopy, ACopyThatFailsMidwayCopiesNothingAndSaysSo)
{
    OdDbObjectIdArray ids{drawing.addLine({0, 0}, {1, 1}), addPictureNote(), drawing.add(makeCircle({0, 0}, 1))};
    addGroup("G", ids);
    const auto before = drawing.snapshot();
    const OdDbBlockTableRecordPtr model = database()->getModelSpaceId().safeOpenObject();

    // The circle stands last, so the line and the note are dealt with before the failure and have
    // to be removed again, along with their group and picture. This call returns a status and does
    // not throw.
    EXPECT_EQ(CLuCopyCommands::CopyEntities(database(), ids, OdGeMatrix3d::scaling(OdGeScale3d(2, 1, 1)), model, {}, {},
                                            false),
              eCannotScaleNonUniformly);
    // Without a block to receive the copies the call fails as well, with a status other than zero.
    EXPECT_NE(CLuCopyCommands::CopyEntities(database(), ids, OdGeVector3d(1, 0, 0), nullptr, {}, {}, false), 0);
    EXPECT_EQ(drawing.snapshot(), before);
    // A transaction left open by a failed copy would swallow the edits that come after it.
    EXPECT_EQ(database()->numActiveTransactions(), 0);
}

TEST_F(MoveAndCopy, TheImageOfAPictureNoteFollowsItsInsertionPointOnce)
{
    const OdDbObjectId note = addPictureNote();
    // The product applies the turn first, then the scaling, then the shift. The note's insertion
    // point at the origin ends at (4, 0); the picture takes over that shift alone and keeps its
    // size and direction.
    move({note}, by(4, 0) * OdGeMatrix3d::scaling(3) * OdGeMatrix3d::rotation(1, OdGeVector3d::kZAxis));
    expectPicture(note, {4, 0}, {0, 3}, {-6, 0});

    // Note and picture are both selected, yet the picture may move by 1 and not by 2.
    move({note, recordOf(note).image}, by(1, 0));
    expectPicture(note, {5, 0}, {0, 3}, {-6, 0});
}

TEST_F(MoveAndCopy, PatternsAndBoundaryEditorsHearOfAMove)
{
    // Takes every block reference for a pattern and notes the scale of each update, so the test
    // can see which moves were reported.
    struct Patterns : CLuAssocPatternUtils {
        bool IsAssocPattern(const OdDbBlockReference*) const override { return true; }
        void UpdatePattern(OdDbObjectId, const OdGeMatrix3d&, const OdGePoint3d&, double scale) override
        {
            scales.push_back(scale);
        }
        std::vector<double> scales;
    } patterns;
    struct Clouds : CLuBoundaryUtils {
        MOCK_METHOD(void, createBoundaryLoops, (OdDbEntityPtr, bool, bool, OdDbEntityPtrArray&), (override));
        MOCK_METHOD(void, removeBoundaryLoops, (OdDbObjectId, bool), (override));
        MOCK_METHOD(void, evaluateObject, (OdDbObjectId), (override));
        MOCK_METHOD(bool, getBoundaryLoops, (OdDbObjectId, bool, OdDbEntityPtrArray&), (override));
        MOCK_METHOD(void, ignoreObjectEvaluation, (bool), (override));
    } clouds;
    const OdDbObjectId reference = addReference("Pattern");
    const OdDbObjectId plain = drawing.add(makeRectangle({0, 0}, {1, 1}));
    const OdDbObjectId cloud = drawing.add(makeRectangle({0, 0}, {1, 1}));
    // This data marks the second rectangle as a revision cloud. The plain one has none and must
    // not lead to a call.
    write<OdDbObject>(cloud)->setXData(
        OdResBufBuilder().add(OdResBuf::kDxfRegAppName, "PE_CLOUD").add(OdResBuf::kDxfXdInteger16, 0).first());
    EXPECT_CALL(clouds, ignoreObjectEvaluation(true)).Times(1);
    // Only a hatch that no longer follows a boundary is spared its evaluation.
    Clouds hatches;
    const OdDbObjectId boundary = drawing.add(makeRectangle({0, 0}, {1, 1}));
    const OdDbObjectId associative = addHatch({{boundary}});
    const OdDbObjectId loose = addHatch({{drawing.add(makeRectangle({0, 0}, {1, 1}))}});
    write<OdDbHatch>(loose)->setAssociative(false);

    CLuAssocPatternUtils::Install(&patterns);
    SetLuBoundaryUtils(&clouds, CLuBoundaryUtils::kRevisionCloud);
    SetLuBoundaryUtils(&hatches, CLuBoundaryUtils::kHatch);
    move({reference, plain, cloud}, by(1, 1));
    move({reference}, OdGeMatrix3d::scaling(2));
    EXPECT_CALL(hatches, ignoreObjectEvaluation(_)).Times(0);
    move({boundary, associative}, by(1, 1));
    // Checks the expectation of no calls now and clears it, since the next move expects one call
    // of the same method.
    Mock::VerifyAndClearExpectations(&hatches);
    EXPECT_CALL(hatches, ignoreObjectEvaluation(true)).Times(1);
    move({loose}, by(1, 1));
    // The installed objects are locals of this test, so they are taken out again before they are
    // destroyed.
    SetLuBoundaryUtils(nullptr, CLuBoundaryUtils::kHatch);
    SetLuBoundaryUtils(nullptr, CLuBoundaryUtils::kRevisionCloud);
    CLuAssocPatternUtils::Install(nullptr);
    // The plain shift is not reported to the pattern; the scaling by 2 is.
    EXPECT_THAT(patterns.scales, ElementsAre(2));
}

TEST_F(MoveAndCopy, ACopyBringsGroupsOverridesAndPicturesAndUndoesInOneStep)
{
    const OdDbObjectId pictures = drawing.addLayer("COLLABORATION");
    const OdDbObjectId first = drawing.addLine({0, 0}, {1, 0});
    const OdDbObjectId second = drawing.addLine({0, 1}, {1, 1});
    const OdDbObjectId group = addGroup("Pair", {first, second, drawing.addLine({0, 2}, {1, 2})});
    // A group that cannot be selected is not carried over to the copy, so the first line's copy
    // ends up in one group and not two.
    write<OdDbGroup>(addGroup("Loose", {first}))->setSelectable(false);
    const OdDbObjectId viewport = addViewport();
    OdCmColor red;
    red.setColorIndex(1);
    write<OdDbLayerTableRecord>(pictures)->setColor(red, viewport);
    const OdDbObjectId note = addPictureNote();
    const auto before = drawing.snapshot();

    const OdDbObjectIdArray copies = copy({first, second, viewport, note}, by(5, 7));
    // Four entities were given; the fifth id is the image that came with the note, listed after
    // the others.
    ASSERT_EQ(copies.size(), 5);
    EXPECT_THAT(copies[0], IsLine({5, 7}, {6, 7}));

    const OdDbObjectIdArray newGroups = read<OdDbObject>(copies[0])->getPersistentReactors();
    ASSERT_THAT(newGroups, ElementsAre(Ne(group)));
    EXPECT_TRUE(read<OdDbGroup>(newGroups[0])->isAnonymous());
    // The original group has three members, but the new one holds the copies of the two that were
    // selected.
    EXPECT_THAT(read<OdDbGroup>(newGroups[0])->allEntityIds(), ElementsAre(copies[0], copies[1]));
    EXPECT_EQ(groups()->numEntries(), 3);

    // Starts as true, so the call has to clear it. A copied viewport takes over the colour that
    // was overridden and gains no other override.
    bool weightOverridden = true;
    read<OdDbLayerTableRecord>(pictures)->lineWeight(copies[2], &weightOverridden);
    EXPECT_FALSE(weightOverridden);
    EXPECT_EQ(read<OdDbLayerTableRecord>(pictures)->color(copies[2]), red);

    const CLuPictureNoteRecord record = recordOf(copies[3]);
    EXPECT_EQ(record.image, copies[4]);
    EXPECT_EQ(read<OdDbRasterImage>(record.image)->layerId(), pictures);
    EXPECT_EQ(read<OdDbRasterImage>(record.image)->imageDefId(), record.definition);
    // The copied note has an image definition of its own, so a later change to one note's picture
    // source does not reach the other.
    EXPECT_NE(record.definition, recordOf(note).definition);
    EXPECT_THAT(read<OdDbObject>(record.definition)->getPersistentReactors(), SizeIs(1));
    // The new key is plan, then ten characters and eight more with three decimals, in the shape of
    // a date and a time. It does not continue the source's key, which has a count right after
    // plan.
    EXPECT_THAT(record.key.toStdString(), MatchesRegex("plan_[-0-9]{10}_[:0-9]{8}\\.[0-9]{3}"));
    EXPECT_EQ(record.captions, recordOf(note).captions);
    // The copied picture keeps its sizes of 3 and 6 but is set upright, while the source lies on
    // its side.
    expectPicture(copies[3], {5, 7}, {3, 0}, {0, 6});

    database()->undo();
    EXPECT_EQ(drawing.snapshot(), before);
}

TEST_F(MoveAndCopy, TheAttributesOfACopiedReferenceMoveWithItOnce)
{
    const OdDbObjectId reference = addReference("Label");
    const OdDbAttributePtr attribute = OdDbAttribute::createObject();
    write<OdDbBlockReference>(reference)->appendAttribute(attribute);
    attribute->setPosition({1, 1, 0});
    // Gives up write access to the attribute, so that the copy can open it for itself.
    attribute->downgradeOpen();

    const OdDbObjectIdArray copies = copy({reference}, by(5, 7));
    ASSERT_THAT(copies, SizeIs(1));
    const OdDbObjectIteratorPtr attributes = read<OdDbBlockReference>(copies[0])->attributeIterator();
    ASSERT_FALSE(attributes->done());
    // The attribute goes from (1, 1) to (6, 8). Moved once with the reference and once more by
    // itself, it would end at (11, 15).
    EXPECT_THAT(OdDbAttributePtr(attributes->entity())->position(), IsNear({6, 8}));
}

TEST_F(MoveAndCopy, ACopiedNotesPictureIsReadFromTheSourceFileNotWhereTheSourceLooked)
{
    drawing.addLayer("COLLABORATION");
    const OdDbObjectId note = addPictureNote();
    // The active name is where the source's image was found, which can differ from the name stored
    // in the drawing. The copy takes the stored name and must not inherit this one.
    write<OdDbRasterImageDef>(recordOf(note).definition)->setActiveFileName("/elsewhere/plan.png");
    const OdDbObjectIdArray copies = copy({note}, by(5, 7));
    ASSERT_EQ(copies.size(), 2);

    const auto definition = read<OdDbRasterImageDef>(recordOf(copies[0]).definition);
    EXPECT_EQ(definition->sourceFileName(), "photos/plan.rev.png");
    EXPECT_NE(definition->activeFileName(), "/elsewhere/plan.png");
}

TEST_F(MoveAndCopy, EachCopiedViewportTakesTheLayerOverridesOfItsOwnSourceOnly)
{
    const OdDbObjectId layer = drawing.addLayer("Walls");
    const OdDbObjectId hidden = drawing.addLayer("*Hidden");
    const OdDbLinetypeTableRecordPtr linetype = OdDbLinetypeTableRecord::createObject();
    linetype->setName("Dashed");
    const OdDbObjectId dashed = write<OdDbSymbolTable>(database()->getLinetypeTableId())->add(linetype);
    database()
        ->getPlotStyleNameDictionaryId()
        .openAs<OdDbDictionary>(OdDb::kForWrite)
        ->setAt("Thin", OdDbPlaceHolder::createObject());
    const OdDbObjectId first = addViewport(), second = addViewport(), firstCopy = addViewport(),
                       secondCopy = addViewport();
    OdCmColor red, blue;
    red.setColorIndex(1);
    blue.setColorIndex(5);
    const auto walls = write<OdDbLayerTableRecord>(layer);
    const OdCmColor ownColor = walls->color();
    walls->setColor(red, first);
    walls->setLinetypeObjectId(dashed, first);
    ASSERT_EQ(walls->setPlotStyleName("Thin", first), eOk);
    walls->setColor(blue, second);
    walls->setLineWeight(OdDb::kLnWt211, second);
    // Overrides on a layer whose name begins with an asterisk are not copied, which the check on
    // the hidden layer shows.
    write<OdDbLayerTableRecord>(hidden)->setColor(red, first);
    // Releases write access, since the function under test has to open the same layer for writing.
    walls->downgradeOpen();

    const auto overridden = [&](OdDbObjectId on, auto property, OdDbObjectId viewport) {
        // Calls whichever property getter was passed in. The getter reports through the flag
        // whether the viewport has its own value or shows the layer's.
        bool isOverride = false;
        (read<OdDbLayerTableRecord>(on).get()->*property)(viewport, &isOverride);
        return isOverride;
    };
    // PSTYLEMODE is 0 for named plot styles, and only then is the style copied. The case without
    // named styles has to run first, as a style copied once would still be there in the second
    // round.
    for (const bool named : {false, true}) {
        database()->set(OdVar::PSTYLEMODE, !named);
        cloneLayerVPOverrides(database(), {{first, firstCopy}, {second, {}}});
        EXPECT_EQ(overridden(layer, &OdDbLayerTableRecord::plotStyleName, firstCopy), named);
    }
    const auto copied = read<OdDbLayerTableRecord>(layer);
    EXPECT_EQ(copied->color(firstCopy), red);
    EXPECT_EQ(copied->linetypeObjectId(firstCopy), dashed);
    // The line weight was overridden in the second viewport, not in the first, so it must not turn
    // up in the first one's copy.
    EXPECT_FALSE(overridden(layer, &OdDbLayerTableRecord::lineWeight, firstCopy));
    EXPECT_EQ(copied->color(), ownColor) << "a pair without a copy leaves the layer itself alone";
    EXPECT_FALSE(overridden(hidden, &OdDbLayerTableRecord::color, firstCopy));

    // A null database is accepted and ends the call without a crash; the copying is done by the
    // call after it.
    cloneLayerVPOverrides(nullptr, {{second, secondCopy}});
    cloneLayerVPOverrides(database(), {{second, secondCopy}});
    EXPECT_EQ(read<OdDbLayerTableRecord>(layer)->color(secondCopy), blue);
    EXPECT_EQ(read<OdDbLayerTableRecord>(layer)->lineWeight(secondCopy), OdDb::kLnWt211);
    EXPECT_FALSE(overridden(layer, &OdDbLayerTableRecord::linetypeObjectId, secondCopy));
}

TEST_F(MoveAndCopy, ANoteCopiedWithItsPictureKeepsOnePictureOfItsOwn)
{
    const OdDbObjectId note = addPictureNote();
    const OdDbObjectId picture = recordOf(note).image;
    const auto before = drawing.snapshot();
    const OdDbObjectIdArray copies = copy({picture, note}, by(5, 7));

    // The picture was selected too and stood first, yet the result is the copied note followed by
    // its one picture. A separate copy of the picture would make three.
    ASSERT_THAT(copies, SizeIs(2));
    EXPECT_EQ(recordOf(copies[0]).image, copies[1]) << "no picture that belongs to no note";
    expectPicture(copies[0], {5, 7}, {3, 0}, {0, 6});
    expectPicture(note, {0, 0}, {0, 3}, {-6, 0});
    database()->undo();
    EXPECT_EQ(drawing.snapshot(), before);
}

TEST_F(MoveAndCopy, NotesCopiedInOneInstantEachGetTheirOwnPicture)
{
    OdDbObjectIdArray notes;
    for (int count = 0; count < 50; ++count)
        notes.append(addPictureNote({}));
    const OdDbObjectIdArray copies = copy(notes, by(1, 0));
    // The 50 copied notes come first and their 50 images after them, so the index of a note is
    // also the index of its copy.
    ASSERT_EQ(copies.size(), 100);

    std::set<OdDbObjectId> definitions;
    for (int index = 0; index < notes.size(); ++index) {
        const CLuPictureNoteRecord record = recordOf(copies[index]);
        EXPECT_TRUE(record.definition.isValid());
        EXPECT_THAT(record.captions, IsEmpty());
        // The set drops duplicates. It reaches 100 only if no two notes share a definition, even
        // when their keys are made within the same thousandth of a second.
        definitions.insert({record.definition, recordOf(notes[index]).definition});
    }
    EXPECT_THAT(definitions, SizeIs(100));
}

TEST_F(MoveAndCopy, ALockedEntityIsCopiedInPlaceAndTheOthersStillMoveWithTheirPictures)
{
    const OdDbObjectId note = addPictureNote();
    // With the last argument set, a locked entity is copied without being moved. Its copy goes
    // onto layer 0, where it can be edited, and the note beside it still moves with its picture.
    const OdDbObjectIdArray copies = copy({note, lock(drawing.addLine({0, 0}, {1, 0}))}, by(5, 7), true);
    expectPicture(copies[0], {5, 7}, {3, 0}, {0, 6});
    EXPECT_THAT(copies[1], IsLine({0, 0}, {1, 0}));
    EXPECT_EQ(read<OdDbEntity>(copies[1])->layerId(), database()->getLayerZeroId());
}

TEST_F(MoveAndCopy, ANoteWhoseRecordIsCutShortIsAnOrdinaryReference)
{
    const OdDbObjectId note = addPictureNote();
    // Each round cuts the stored data one item shorter, from four down to two, and writes it back.
    // The record then cannot be read in full, so the copy yields the reference alone, where a
    // whole note would yield two ids.
    for (int kept = 4; kept > 1; --kept) {
        const OdResBufPtr items = read<OdDbObject>(note)->xData(CLuPictureNoteRecord::kApplication);
        OdResBufPtr last = items;
        for (int index = 1; index < kept; ++index)
            last = last->next();
        last->setNext(nullptr);
        write<OdDbObject>(note)->setXData(items);

        EXPECT_NO_THROW(move({note}, by(1, 0)));
        EXPECT_THAT(copy({note}, by(1, 0)), SizeIs(1));
    }
}

TEST_F(MoveAndCopy, TheActiveTileGrowsToTheWindowAtItsScale)
{
    const OdDbObjectId active = read<OdDbViewportTable>(database()->getViewportTableId())->getActiveViewportId();
    const auto reduceFrom = [&](const OdGePoint2d& lowerLeft, const OdGePoint2d& upperRight) {
        const OdDbViewportTableRecordPtr other = OdDbViewportTableRecord::createObject();
        // The name can be used again in each call because the record is removed every time; the
        // last check finds just the active tile.
        other->setName("Saved");
        write<OdDbViewportTable>(database()->getViewportTableId())->add(other);
        const auto tile = write<OdDbViewportTableRecord>(active);
        tile->setViewSize(30, 20);
        tile->setLowerLeftCorner(lowerLeft);
        tile->setUpperRightCorner(upperRight);
        RemoveModelSpaceViewports(database());
        EXPECT_THAT(tile->lowerLeftCorner(), IsNear({0, 0}));
        EXPECT_THAT(tile->upperRightCorner(), IsNear({1, 1}));
        return OdGePoint2d(tile->viewWidth(), tile->viewHeight());
    };
    // Each side grows by the share of the window that the tile had along it.
    EXPECT_THAT(reduceFrom({0, 0}, {0.5, 1}), IsNear({60, 20}));
    EXPECT_THAT(reduceFrom({0, 0.5}, {0.5, 1}), IsNear({60, 40}));
    // The tile covers half of the width and a quarter of the height, so 30 by 20 becomes 30 / 0.5
    // = 60 by 20 / 0.25 = 80.
    EXPECT_THAT(reduceFrom({0.5, 0}, {1, 0.25}), IsNear({60, 80}));
    // The width is zero here, and dividing by it must be avoided.
    EXPECT_THAT(reduceFrom({0, 0}, {0, 1}), IsNear({30, 20})) << "a tile without an area keeps its size";
    EXPECT_THAT(read<OdDbViewportTable>(database()->getViewportTableId())->recordIds(), ElementsAre(active));
}

TEST_F(MoveAndCopy, ANewViewportFreezesTheLayersThatAskForIt)
{
    const OdDbObjectId layer = drawing.addLayer("Details");
    write<OdDbLayerTableRecord>(layer)->setVPDFLT(true);
    const auto viewport = write<OdDbViewport>(addViewport());
    freezeLayersInViewport(database(), viewport);
    // The other layers, such as layer 0, do not ask for it and must not be in the list.
    EXPECT_THAT(viewport->frozenLayers(), ElementsAre(layer));
}

TEST_F(MoveAndCopy, ABoxGrowsToTheLimits)
{
    OdGeBoundBlock3d box({1, -1, 5}, {2, 2, 10});
    ExtendToLimits(box, database(), false);
    // The limits run from (0, 0) to (12, 9) at height 0. The box takes in both corners, so its
    // lowest z falls from 5 to 0, but it never shrinks: y = -1 and z = 10 lie outside the limits
    // and stay.
    EXPECT_THAT(box.minPoint(), IsNear({0, -1, 0}));
    EXPECT_THAT(box.maxPoint(), IsNear({12, 9, 10}));
}

} // namespace
