/*
 * Drives grip editing from the mouse and keyboard and checks the outcome in the grips' statuses,
 * the preview, the drawing and the selection. A grip is warm at first, may hover after a delay or
 * be made hot with Shift, and is dragged after a plain click. During a drag the changes go to
 * clones in the preview; the drawing's own objects are written when the point is picked and stay
 * as they were after a cancel. Steps given as lambdas look at this state in mid drag. The last
 * test works on the mode matrices alone.
 */
#include "kernel/documents/LuDatabase.h"
#include "kernel/input/LuUserIO.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/trackers/LuDraggingPreview.h"
#include "library/trackers/grips/GripTest.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/database/objects/OdDbGroup.h"
#include "sdk/database/tables/OdDbLayerTableRecord.h"
#include "sdk/entities/curves/OdDbCircle.h"
#include "sdk/entities/dimensions/OdDbRotatedDimension.h"
#include "sdk/entities/text/OdDbMText.h"
#include "trackers/grips/LuGripTracker.h"
#include "trackers/grips/LuQtDelayedEvent.h"

using namespace testing;

namespace {

class GripEdit : public GripTest {
protected:
    // The clicks hit the middles of the two lines, which the member initialisers have drawn by
    // then. Their order is the order of the selection: first across, then up.
    GripEdit() { type(click({5, 0}), click({10, 5})); }

    const OdDbObjectId across = drawing.addLine({0, 0}, {10, 0});
    const OdDbObjectId up = drawing.addLine({10, 0}, {10, 10});
};

} // namespace

TEST_F(GripEdit, SharedGripsHoverAfterTheDelayAndStretchBothLines)
{
    ASSERT_THAT(selection().GetIds(), ElementsAre(across, up));
    const CLuGripPointExArray shared = gripsAt({10, 0});
    ASSERT_EQ(shared.size(), 2);
    EXPECT_TRUE(shared[0]->HasMark(CLuGripPointEx::kShared) && shared[1]->HasMark(CLuGripPointEx::kShared));
    EXPECT_FALSE(gripsAt({0, 0})[0]->HasMark(CLuGripPointEx::kShared));

    type(moveTo({10, 0}));
    // Resting on the grip starts the delay and no more; the status goes from 0 to 1 when it has
    // elapsed.
    EXPECT_THAT(statusesAt({10, 0}), ElementsAre(0, 0));
    EXPECT_TRUE(grips().GetDelayedHoverEvent()->IsStarted());
    type(hoverElapsed());
    EXPECT_THAT(statusesAt({10, 0}), ElementsAre(1, 1));

    const auto duringTheDrag = [&] {
        EXPECT_THAT(history(), HasSubstr("** STRETCH **"));
        EXPECT_THAT(statusesAt({10, 0}), ElementsAre(3, 3));
        EXPECT_EQ(document->GetDatabase()->GetGripDragBasePoint(), OdGePoint3d(10, 0, 0));
        // The drawing still has the old line here; the stretched one is the clone in the preview.
        EXPECT_THAT(across.openAs<OdDbLine>(), IsLine({0, 0}, {10, 0}));
        const CLuDraggingPreview* preview = io()->GetDraggingPreview();
        ASSERT_TRUE(preview);
        EXPECT_THAT(preview->GetClone(across), IsLine({0, 0}, {12, 3}));
        EXPECT_THAT(preview->GetClone(up), IsLine({12, 3}, {10, 10}));
    };
    type(click({10, 0}), moveTo({12, 3}), duringTheDrag, click({12, 3}));

    EXPECT_THAT(across.openAs<OdDbLine>(), IsLine({0, 0}, {12, 3}));
    EXPECT_THAT(up.openAs<OdDbLine>(), IsLine({12, 3}, {10, 10}));
    EXPECT_TRUE(grips().FindByStatus(OdDbGripOperations::kHotGrip).empty());
    EXPECT_TRUE(grips().FindByStatus(OdDbGripOperations::kDragImageGrip).empty());
    EXPECT_THAT(statusesAt({12, 3}), Each(0));
    EXPECT_THAT(selection().GetIds(), ElementsAre(across, up));
    EXPECT_FALSE(io()->GetDraggingPreview());
}

TEST_F(GripEdit, EscapeInTheDragLeavesTheDrawingAsItWas)
{
    type(click({0, 0}), moveTo({-3, 4}), "^C");
    EXPECT_THAT(across.openAs<OdDbLine>(), IsLine({0, 0}, {10, 0}));
    EXPECT_THAT(up.openAs<OdDbLine>(), IsLine({10, 0}, {10, 10}));
    EXPECT_THAT(statusesAt({0, 0}), ElementsAre(0));
    EXPECT_FALSE(io()->GetDraggingPreview());
}

TEST_F(GripEdit, ShiftClicksMakeGripsHotAndAClickDragsThemAll)
{
    type(click({0, 0}, Qt::ShiftModifier), click({10, 10}, Qt::ShiftModifier));
    EXPECT_THAT(statusesAt({0, 0}), ElementsAre(2));
    EXPECT_THAT(statusesAt({10, 10}), ElementsAre(2));
    type(click({10, 10}, Qt::ShiftModifier));
    EXPECT_THAT(statusesAt({10, 10}), ElementsAre(0));

    // A click on a warm grip drags the hot ones, from the first of them.
    type(click({10, 10}, Qt::ShiftModifier), click({5, 0}), click({1, 1}));
    // The drag is based on the hot grip at (0, 0), not on the clicked (5, 0): dropping at (1, 1)
    // moves by (1, 1), so (10, 10) goes to (11, 11). From (5, 0) the move would have been (-4, 1).
    EXPECT_THAT(across.openAs<OdDbLine>(), IsLine({1, 1}, {10, 0}));
    EXPECT_THAT(up.openAs<OdDbLine>(), IsLine({10, 0}, {11, 11}));
}

TEST_F(GripEdit, AHotGripStaysHotWhenTheCursorHasRestedOnAnotherGripOfItsObject)
{
    type(click({0, 0}, Qt::ShiftModifier), moveTo({5, 0}), hoverElapsed(), moveTo({3, 3}));
    // The hover was on a grip of the same line as the hot one; when it ends, the hovered grip goes
    // back to 0 and the hot one is left alone.
    EXPECT_THAT(statusesAt({5, 0}), ElementsAre(0));
    EXPECT_THAT(grips().FindByStatus(OdDbGripOperations::kHotGrip), ElementsAre(gripsAt({0, 0})[0]));

    // A click on a warm grip of the other line drags the hot one.
    type(click({10, 10}), click({1, 1}));
    EXPECT_THAT(across.openAs<OdDbLine>(), IsLine({1, 1}, {10, 0}));
    EXPECT_THAT(up.openAs<OdDbLine>(), IsLine({10, 0}, {10, 10}));
}

TEST_F(GripEdit, DuringAnotherCommandNoGripHoversOrTakesAClick)
{
    std::vector<int> during;
    bool drawn = true;
    OdGePoint3d point;
    const auto look = [&] {
        during = statusesAt({0, 0});
        const QImage image = screenshot();
        // The screenshot counts device pixels and pixelOf logical ones, hence the ratio.
        const QPoint grip = (pixelOf({10, 10}) * image.devicePixelRatio()).toPoint();
        // The pixel (4, 2) off the grip is beside the vertical line, where a drawn grip would
        // cover the background; the one (30, 30) off is plain background.
        drawn = image.pixelColor(grip + QPoint(4, 2)) != image.pixelColor(grip + QPoint(30, 30));
    };
    ask([&] { return io()->GetPoint("Specify a point", nullptr, nullptr, &point); }, moveTo({0, 0}), hoverElapsed(),
        look, click({0, 0}));
    EXPECT_THAT(during, ElementsAre(OdDbGripOperations::kWarmGrip));
    EXPECT_FALSE(drawn);
    EXPECT_THAT(point, IsNear({0, 0}));
    EXPECT_THAT(across.openAs<OdDbLine>(), IsLine({0, 0}, {10, 0}));
}

// What the ortho switch asks while a grip is dragged: the kind of the one object whose grip it is.
TEST_F(GripEdit, KnowsTheKindOfTheOneObjectWhoseGripIsDragged)
{
    const auto isDragged = [&](const OdRxClass* kind) {
        return CLuGripPointSetEx::CheckActiveGripEntityType(document.get(), kind);
    };
    std::vector<bool> seen;
    // Two answers are added per look, for line and for circle. Before the drag both are false. At
    // (0, 0) one line is dragged, so the first is true. At (10, 0) two objects share the grip, and
    // the answer is false although both are lines.
    const auto look = [&] { seen.insert(seen.end(), {isDragged(OdDbLine::desc()), isDragged(OdDbCircle::desc())}); };
    look();
    type(click({0, 0}), moveTo({1, 1}), look, "^C");
    type(click({10, 0}), moveTo({11, 1}), look, "^C");
    EXPECT_THAT(seen, ElementsAre(false, false, true, false, false, false));
}

TEST_F(GripEdit, EnterGoesOnToMovingTheSelection)
{
    // The whole selection follows the cursor, not only the line whose grip was picked.
    const auto duringTheMove = [&] {
        const CLuDraggingPreview* preview = io()->GetDraggingPreview();
        ASSERT_TRUE(preview);
        // The base is the picked (0, 0), so a cursor at (2, 1) shifts both lines by (2, 1), and up
        // is shown from (12, 1) to (12, 11).
        EXPECT_THAT(preview->GetClone(up), IsLine({12, 1}, {12, 11}));
    };
    type(click({0, 0}), "", moveTo({2, 1}), duringTheMove, click({2, 1}));
    EXPECT_THAT(history(), HasSubstr("** MOVE **"));
    EXPECT_THAT(across.openAs<OdDbLine>(), IsLine({2, 1}, {12, 1}));
    EXPECT_THAT(up.openAs<OdDbLine>(), IsLine({12, 1}, {12, 11}));
}

TEST_F(GripEdit, AnObjectErasedInMidDragIsLeftOut)
{
    // Erases the line after the first move of the drag, so that the next move and the drop meet an
    // object that is gone.
    const auto erase = [&] { across.safeOpenObject(OdDb::kForWrite)->erase(); };
    type(click({10, 0}), moveTo({11, 1}), erase, moveTo({12, 3}), click({12, 3}));
    EXPECT_THAT(up.openAs<OdDbLine>(), IsLine({12, 3}, {10, 10}));
    EXPECT_THAT(grips().GetGripsOfEntity(across), IsEmpty());
    EXPECT_THAT(selection().GetIds(), ElementsAre(up));
}

TEST_F(GripEdit, ClosingTheDocumentInMidDragEndsTheEdit)
{
    const auto close = [&] { GetLuSystemServices()->GetDocuments()->CloseDocument(document.get()); };
    type(click({10, 0}), moveTo({11, 1}), close);
    // The set of grips goes with its document, and the drag ends without writing the stretch to
    // the line.
    EXPECT_FALSE(CLuGripPointSetEx::GetInstance(document.get()));
    EXPECT_THAT(across.openAs<OdDbLine>(), IsLine({0, 0}, {10, 0}));
}

TEST_F(GripEdit, MovingGripPointsTellsWhatItCouldNotMove)
{
    const OdDbObjectId unselected = drawing.addLine({20, 0}, {30, 0});
    // Three answers: no entity at all, an entity that has no grips since it is not selected, and
    // one with grips of which none is dragged. The last is a success that moves nothing.
    EXPECT_EQ(grips().MoveGripPointsAt(nullptr, across, {1, 0, 0}), eNullObjectPointer);
    EXPECT_EQ(grips().MoveGripPointsAt(unselected.openAs<OdDbEntity>(OdDb::kForWrite), unselected, {1, 0, 0}),
              eNotApplicable);
    // Nothing of the line is dragged.
    EXPECT_EQ(grips().MoveGripPointsAt(across.openAs<OdDbEntity>(OdDb::kForWrite), across, {1, 0, 0}), eOk);
    EXPECT_THAT(unselected.openAs<OdDbLine>(), IsLine({20, 0}, {30, 0}));
    EXPECT_THAT(across.openAs<OdDbLine>(), IsLine({0, 0}, {10, 0}));
}

// World positions that an object keeps in its extended data at a stretched point go along with it, as stretching does
// with them; a revision cloud's own record of its outline is left to the cloud.
TEST_F(GripEdit, StretchingAGripTakesTheWorldPositionsOfExtendedDataAtItsPointAlong)
{
    zoomTo({-10, -10}, {20, 20});
    database()->newRegApp("SURVEY");
    database()->newRegApp("PE_CLOUD");
    // Two positions and a displacement: the first position and the displacement have the same
    // numbers, so the result shows that the kind of item counts, not just its coordinates.
    up.openAs<OdDbEntity>(OdDb::kForWrite)
        ->setXData(OdResBufBuilder()
                       .add(OdResBuf::kDxfRegAppName, "SURVEY")
                       .add(OdResBuf::kDxfXdWorldXCoord, OdGePoint3d(10, 10, 0))
                       .add(OdResBuf::kDxfXdWorldXCoord, OdGePoint3d(3, 3, 0))
                       .add(OdResBuf::kDxfXdWorldXDisp, OdGeVector3d(10, 10, 0))
                       .first());
    across.openAs<OdDbEntity>(OdDb::kForWrite)
        ->setXData(OdResBufBuilder()
                       .add(OdResBuf::kDxfRegAppName, "PE_CLOUD")
                       .add(OdResBuf::kDxfXdWorldXCoord, OdGePoint3d(0, 0, 0))
                       .first());
    grips().UpdateGrips(); // as the redraw after the change does
    const auto pointsOf = [](OdDbObjectId id) {
        std::vector<OdGePoint3d> points;
        for (OdResBufPtr item = id.openAs<OdDbEntity>()->xData(); item; item = item->next()) {
            if (item->restype() == OdResBuf::kDxfXdWorldXCoord || item->restype() == OdResBuf::kDxfXdWorldXDisp)
                points.push_back(item->getPoint3d());
        }
        return points;
    };
    std::vector<OdGePoint3d> whileDragged;
    type(
        click({10, 10}), moveTo({12, 13}), [&] { whileDragged = pointsOf(up); }, click({12, 13}));
    EXPECT_THAT(whileDragged, ElementsAre(OdGePoint3d(10, 10, 0), OdGePoint3d(3, 3, 0), OdGePoint3d(10, 10, 0)));
    EXPECT_THAT(pointsOf(up), ElementsAre(IsNear({12, 13}), OdGePoint3d(3, 3, 0), OdGePoint3d(10, 10, 0)));

    type(click({0, 0}), moveTo({-2, 1}), click({-2, 1}));
    EXPECT_THAT(across.openAs<OdDbLine>(), IsLine({-2, 1}, {10, 0}));
    EXPECT_THAT(pointsOf(across), ElementsAre(OdGePoint3d(0, 0, 0)));
}

TEST_F(GripTest, ADimensionTurnedAtAGripShowsItsTextAsTheTurnLeavesIt)
{
    // Explodes the dimension and takes the direction from the first multiline text among the
    // parts, so it tells what is drawn and not what is stored.
    const auto textDirection = [](const OdDbDimension& dimension) {
        OdDbEntityPtrArray parts;
        EXPECT_EQ(dimension.explode(parts), eOk);
        for (const OdDbEntityPtr& part : parts) {
            if (const auto text = OdDbMText::cast(part.get()))
                return text->direction();
        }
        ADD_FAILURE() << "the picture has a text";
        return OdGeVector3d();
    };
    auto made = OdDbRotatedDimension::createObject();
    made->setDatabaseDefaults(database());
    made->setXLine1Point({10, 0, 0});
    made->setXLine2Point({40, 0, 0});
    made->setDimLinePoint({25, 5, 0});
    made->setDimtih(true);
    const OdDbObjectId id = drawing.add(made);
    ASSERT_EQ(made->recomputeDimBlock(), eOk);
    made = nullptr;
    zoomTo({-30, -30}, {50, 50});
    select({id});

    OdGeVector3d previewed;
    const auto duringTheTurn = [&] {
        EXPECT_THAT(history(), HasSubstr("** ROTATE **"));
        const CLuDraggingPreview* preview = io()->GetDraggingPreview();
        ASSERT_TRUE(preview);
        const auto shown = OdDbRotatedDimension::cast(preview->GetClone(id));
        ASSERT_TRUE(shown);
        // The second point began 30 units to the right of the base (10, 0); turned by 90 degrees
        // towards (10, 30) it lands on the cursor.
        EXPECT_THAT(shown->xLine2Point(), IsNear({10, 30}));
        // Copied out now, because the clone does not outlive the drag.
        previewed = textDirection(*shown);
    };
    // A quarter turn about the first extension line's origin.
    type(click({10, 0}), "", "", moveTo({10, 30}), duringTheTurn, click({10, 30}));
    const auto turned = id.openAs<OdDbRotatedDimension>();
    EXPECT_THAT(turned->xLine2Point(), IsNear({10, 30}));
    EXPECT_THAT(previewed, IsNear({1, 0, 0})) << "held horizontal while it turns";
    EXPECT_THAT(textDirection(*turned), IsNear({1, 0, 0})) << "and once turned";
}

TEST(GripEditModes, TurnAPointAsEachModeSays)
{
    struct Case {
        CLuGripTracker::GripEditMode mode;
        OdGeVector3d displacement;
        OdGePoint3d image; // of (3, 2, 0) about the base point (1, 1, 0)
    };
    // Mirroring by (4, 0) flips about the horizontal through (1, 1), so y goes from 2 to 0.
    // Rotating towards (-2, 0) is half a turn: the offset (2, 1) becomes (-2, -1), giving (-1, 0).
    // Scaling takes the length of the displacement: (0, 3, 4) has 5, and 5 * (2, 1) + (1, 1) is
    // (11, 6). A zero displacement in mirror or rotate, or 1e-11 in scale, leaves the point where
    // it is.
    const Case cases[] = {
        {CLuGripTracker::kMove, {2, 0, 0}, {5, 2, 0}},   {CLuGripTracker::kMirror, {0, 0, 0}, {3, 2, 0}},
        {CLuGripTracker::kMirror, {4, 0, 0}, {3, 0, 0}}, {CLuGripTracker::kRotate, {-2, 0, 0}, {-1, 0, 0}},
        {CLuGripTracker::kRotate, {2, 0, 0}, {3, 2, 0}}, {CLuGripTracker::kRotate, {0, 0, 0}, {3, 2, 0}},
        {CLuGripTracker::kScale, {0, 3, 4}, {11, 6, 0}}, {CLuGripTracker::kScale, {1e-11, 0, 0}, {3, 2, 0}},
        {CLuGripTracker::kNone, {2, 0, 0}, {3, 2, 0}},
    };
    for (const Case& one : cases) {
        OdGeMatrix3d matrix;
        CLuGripTracker::GetModeTransform(one.mode, {1, 1, 0}, one.displacement, OdGeVector3d::kXAxis, matrix);
        EXPECT_THAT(matrix * OdGePoint3d(3, 2, 0), IsNear(one.image)) << "mode " << one.mode;
    }
}
