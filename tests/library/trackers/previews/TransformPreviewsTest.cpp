/*
 * Checks the previews of moving, copying, rotating and scaling a selection, and that they agree
 * with the commands. The first tests build a tracker from object ids, set a cursor and read both
 * the shown entities and the transform matrices; later ones type whole commands and look at the
 * drawing or the screen. A preview works on entities of its own, so the drawing's objects must
 * stay where they are until a command completes.
 */
#include "kernel/views/LuView.h"
#include "sdk/database/undo/OdDbUndoHistory.h"
#include "sdk/entities/OdDbViewport.h"
#include "sdk/entities/dimensions/OdDbAlignedDimension.h"
#include "sdk/entities/dimensions/OdDbRotatedDimension.h"
#include "sdk/entities/text/OdDbMText.h"
#include "support/sdk/Matchers.h"
#include "support/workbench/WorkbenchTest.h"
#include "trackers/previews/transform/LuSelectionSetRotateTracker.h"
#include "trackers/previews/transform/LuSelectionSetScaleTracker.h"
#include "trackers/previews/transform/LuSelectionSetTranslateTracker.h"

using namespace testing;

namespace {

/// What a preview shows.
template <class Preview>
struct Shown : Preview {
    using Preview::Preview;

    // Deriving from the tracker gives access to its preview object, and this-> is needed because
    // the base depends on the template parameter. No preview object counts as nothing shown.
    std::vector<OdDbEntityPtr> entities() const
    {
        if (!this->m_pPreview)
            return {};
        const OdDbEntityPtrArray& shown = this->m_pPreview->GetEntities();
        return {shown.begin(), shown.end()};
    }
};

class TransformPreviews : public WorkbenchTest {
protected:
    // Must stay ahead of ids, which is initialised from it in the order of declaration.
    const OdDbObjectId line = drawing.addLine({0, 0}, {1, 0});
    const OdDbObjectIdArray ids{line};
};

} // namespace

// With three copies and the cursor at 9, spreading puts the last copy at the cursor, 9 / 3 = 3
// apart. Laying at multiples puts the first copy at the cursor and the others at 18 and 27. The
// unmoved original is shown in both cases.
TEST_F(TransformPreviews, CopiesAreSpreadToTheCursorOrLaidAtMultiples)
{
    struct Row {
        bool multiples;
        std::vector<double> offsets;
    };
    for (const Row& row : {Row{false, {0, 3, 6, 9}}, Row{true, {0, 9, 18, 27}}}) {
        Shown<CLuSelectionSetTranslateTracker> preview(document, ids, {0, 0, 0}, 3, row.multiples);
        preview.setValue({9, 0, 0});
        std::vector<Matcher<OdDbEntityPtr>> expected;
        for (const double x : row.offsets)
            expected.push_back(IsLine({x, 0}, {x + 1, 0}));
        EXPECT_THAT(preview.entities(), ElementsAreArray(expected));
        EXPECT_EQ(preview.GetCopyCnt(), 3);
        // Matrices are counted from 0 and leave out the original, so index 2 is the third copy.
        EXPECT_THAT(preview.GetTransformMatrix(2).getCsOrigin(), IsNear({row.multiples ? 27.0 : 9.0, 0, 0}));
    }
    EXPECT_THAT(drawing.entities(), ElementsAre(IsLine({0, 0}, {1, 0})));
}

// From the base point (1, 1) to the cursor (3, 4) the move is (2, 3). With a single copy the
// original is left out, as for a plain move.
TEST_F(TransformPreviews, OneCopyShowsOnlyTheMovedObjectAndNoneShowsItUnmoved)
{
    Shown<CLuSelectionSetTranslateTracker> moved(document, ids, {1, 1, 0}, 1, false);
    moved.setValue({3, 4, 0});
    EXPECT_THAT(moved.entities(), ElementsAre(IsLine({2, 3}, {3, 3})));
    EXPECT_TRUE(moved.GetTransformMatrix(0) == OdGeMatrix3d::translation({2, 3, 0}));
    // An index past the last copy gives the identity and is not an error.
    EXPECT_TRUE(moved.GetTransformMatrix(1) == OdGeMatrix3d::kIdentity);

    Shown<CLuSelectionSetTranslateTracker> none(document, ids, {1, 1, 0}, 0, false);
    none.setValue({3, 4, 0});
    EXPECT_THAT(none.entities(), ElementsAre(IsLine({0, 0}, {1, 0})));
    EXPECT_TRUE(none.GetTransformMatrix(0) == OdGeMatrix3d::kIdentity);
}

// The cursor's height of 7 above the plane of the turn must not influence the angle.
TEST_F(TransformPreviews, RotationFollowsTheCursorAngleInThePlaneOfTheBasePoint)
{
    Shown<CLuSelectionSetRotateTracker> turned(document, ids, {0, 0, 0}, 0, OdGeVector3d::kXAxis, OdGeVector3d::kZAxis,
                                               false);
    turned.setValue({0, 5, 7});
    EXPECT_THAT(turned.entities(), ElementsAre(IsLine({0, 0}, {0, 1})));
    EXPECT_NEAR(turned.AngleAt({0, 5, 7}), M_PI / 2, 1e-12);

    // A start angle of 90 degrees is added to the cursor's 90, so the line ends up turned by 180.
    Shown<CLuSelectionSetRotateTracker> started(document, ids, {0, 0, 0}, M_PI / 2, OdGeVector3d::kXAxis,
                                                OdGeVector3d::kZAxis, false);
    started.setValue({0, 5, 0});
    EXPECT_THAT(started.entities(), ElementsAre(IsLine({0, 0}, {-1, 0})));
    EXPECT_THAT(drawing.entities(), ElementsAre(IsLine({0, 0}, {1, 0})));
}

// Dropping the Z of the cursor would give atan2(3, 2), about 56 degrees. Going along the view
// direction (1, 1, 1) instead takes (2, 3, 1) to (1, 2, 0), and atan2(2, 1) is about 63 degrees.
TEST_F(TransformPreviews, InATiltedViewTheCursorIsSeenAlongTheViewOntoThePlaneOfTheTurn)
{
    CLuView& view = *document->GetActiveView();
    OdGiCamera camera = view.GetCamera();
    camera.position = camera.target + OdGeVector3d(20, 20, 20);
    // Perpendicular to the view direction, since -1 - 1 + 2 = 0.
    camera.upVector = OdGeVector3d(-1, -1, 2).normal();
    view.SetCamera(camera);
    Shown<CLuSelectionSetRotateTracker> turned(document, ids, {0, 0, 0}, 0, OdGeVector3d::kXAxis, OdGeVector3d::kZAxis,
                                               false);
    // (2, 3, 1) lies on the line of sight through (1, 2, 0).
    EXPECT_NEAR(turned.AngleAt({2, 3, 1}), std::atan2(2.0, 1.0), 1e-12);
}

// The viewport covers (0, 0) to (4, 2). A turn by 90 degrees takes (x, y) to (-y, x), so the
// corner (4, 2) goes to (-2, 4) and the centre (2, 1) to (-1, 2). The last constructor argument
// chooses between a polyline of the border and the viewport itself.
TEST_F(TransformPreviews, AViewportCanTurnAsItsOutline)
{
    OdDbViewportPtr viewport = OdDbViewport::createObject();
    viewport->setCenterPoint({2, 1, 0});
    viewport->setWidth(4);
    viewport->setHeight(2);
    const OdDbObjectIdArray sheet{drawing.add(viewport, database()->getPaperSpaceId())};
    // Lets go of the new object before the tracker opens it by its id.
    viewport = nullptr;

    Shown<CLuSelectionSetRotateTracker> outline(document, sheet, {0, 0, 0}, 0, OdGeVector3d::kXAxis,
                                                OdGeVector3d::kZAxis, true);
    outline.setValue({0, 5, 0});
    EXPECT_THAT(outline.entities(), ElementsAre(IsPolyline({{-2, 0}, {-2, 4}, {0, 4}, {0, 0}}, kClosedCurve)));

    Shown<CLuSelectionSetRotateTracker> whole(document, sheet, {0, 0, 0}, 0, OdGeVector3d::kXAxis, OdGeVector3d::kZAxis,
                                              false);
    whole.setValue({0, 5, 0});
    ASSERT_THAT(whole.entities(), SizeIs(1));
    const auto turned = OdDbViewport::cast(whole.entities().front().get());
    ASSERT_TRUE(turned);
    EXPECT_THAT(turned->centerPoint(), IsNear({-1, 2, 0}));
}

// The points turn with the object, but the horizontal rotation must keep its 0.25; if the 90
// degrees were added to it, the text would turn too.
TEST_F(TransformPreviews, ATurnedDimensionKeepsItsTextHorizontal)
{
    OdDbAlignedDimensionPtr dimension = OdDbAlignedDimension::createObject();
    dimension->setXLine1Point({0, 0, 0});
    dimension->setXLine2Point({4, 0, 0});
    dimension->setHorizontalRotation(0.25);
    const OdDbObjectIdArray measured{drawing.add(dimension)};
    dimension = nullptr;

    Shown<CLuSelectionSetRotateTracker> turned(document, measured, {0, 0, 0}, 0, OdGeVector3d::kXAxis,
                                               OdGeVector3d::kZAxis, false);
    turned.setValue({0, 5, 0});
    ASSERT_THAT(turned.entities(), SizeIs(1));
    const auto shown = OdDbAlignedDimension::cast(turned.entities().front().get());
    ASSERT_TRUE(shown);
    EXPECT_THAT(shown->xLine2Point(), IsNear({0, 4, 0}));
    EXPECT_DOUBLE_EQ(shown->horizontalRotation(), 0.25);
}

// Compares the picture made for the preview with the one the ROTATE command leaves, once for text
// held horizontal and once for text along the dimension line. Unturned, both have the direction
// (1, 0, 0), so only the turn brings out the difference.
TEST_F(TransformPreviews, ATurnedDimensionShowsItsTextAsRotateLeavesIt)
{
    // Takes the dimension's picture apart and returns the direction of the first text in it.
    // Without a text the test fails, and the returned vector only lets the lambda finish.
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
    for (const bool heldHorizontal : {true, false}) {
        SCOPED_TRACE(heldHorizontal ? "text inside held horizontal" : "text inside along the line");
        auto made = OdDbRotatedDimension::createObject();
        made->setDatabaseDefaults(database());
        made->setXLine1Point({10, 0, 0});
        made->setXLine2Point({40, 0, 0});
        made->setDimLinePoint({25, 5, 0});
        made->setDimtih(heldHorizontal);
        const OdDbObjectIdArray measured{drawing.add(made)};
        // Builds the picture that is taken apart on the next line.
        ASSERT_EQ(made->recomputeDimBlock(), eOk);
        EXPECT_THAT(textDirection(*made), IsNear({1, 0, 0}));
        made = nullptr;

        Shown<CLuSelectionSetRotateTracker> turned(document, measured, {0, 0, 0}, 0, OdGeVector3d::kXAxis,
                                                   OdGeVector3d::kZAxis, false);
        turned.setValue({0, 5, 0});
        ASSERT_THAT(turned.entities(), SizeIs(1));
        const auto shown = OdDbDimension::cast(turned.entities().front().get());
        ASSERT_TRUE(shown);
        // Kept before the command runs, because the command turns the dimension in the drawing.
        const OdGeVector3d previewed = textDirection(*shown);

        type("ROTATE", "L", "", "0,0", "90");
        const auto result = measured[0].openAs<OdDbRotatedDimension>();
        EXPECT_THAT(result->xLine2Point(), IsNear({0, 40, 0}));
        EXPECT_THAT(textDirection(*result), IsNear({previewed.x, previewed.y, previewed.z}))
            << "the preview shows what the command leaves";
        // Held text stays along X after the turn, while text along the line now stands upright.
        // This rules out that preview and command agree only because neither handles the setting.
        EXPECT_EQ(previewed.isParallelTo(OdGeVector3d::kXAxis), heldHorizontal);
    }
}

// The cursor (3, 4) is 5 from the base point, and 5 / 2 = 2.5.
TEST_F(TransformPreviews, TheScaleFactorIsTheDistanceInReferenceLengths)
{
    Shown<CLuSelectionSetScaleTracker> scaled(document, ids, {0, 0, 0}, 2);
    scaled.setValue({3, 4, 0});
    EXPECT_THAT(scaled.entities(), ElementsAre(IsLine({0, 0}, {2.5, 0})));
    EXPECT_TRUE(scaled.GetTransformMatrix(0) == OdGeMatrix3d::scaling(2.5));

    // On the base point there is no factor, and the last one stays.
    scaled.setValue({0, 0, 0});
    EXPECT_TRUE(scaled.GetTransformMatrix(0) == OdGeMatrix3d::scaling(2.5));
}

// Covers a reference length of 0, which allows no division and leaves the identity, and a
// selection whose only object has been erased.
TEST_F(TransformPreviews, AReferenceOfNoLengthOrNothingToPreviewShowsNothingNew)
{
    Shown<CLuSelectionSetScaleTracker> flat(document, ids, {0, 0, 0}, 0);
    flat.setValue({3, 4, 0});
    EXPECT_TRUE(flat.GetTransformMatrix(0) == OdGeMatrix3d::kIdentity);

    const OdDbObjectIdArray gone{drawing.addLine({5, 5}, {6, 6})};
    gone.first().openObject(OdDb::kForWrite)->erase();
    Shown<CLuSelectionSetScaleTracker> scale(document, gone, {0, 0, 0}, 1);
    Shown<CLuSelectionSetRotateTracker> rotate(document, gone, {0, 0, 0}, 0, OdGeVector3d::kXAxis, OdGeVector3d::kZAxis,
                                               false);
    Shown<CLuSelectionSetTranslateTracker> move(document, gone, {0, 0, 0}, 2, true);
    // The point is that a move does no harm with nothing to show. The scale still works out its
    // factor, 2 / 1 = 2, because the matrix does not depend on there being entities.
    for (CLuSelectionSetTransformTracker* preview :
         std::initializer_list<CLuSelectionSetTransformTracker*>{&scale, &rotate, &move})
        preview->setValue({2, 0, 0});
    EXPECT_THAT(scale.entities(), IsEmpty());
    EXPECT_TRUE(scale.GetTransformMatrix(0) == OdGeMatrix3d::scaling(2));
}

// Runs the whole commands. The 4 counts the original, so fitting the array into 9 leaves three
// gaps of 3. A reference of 2 and a new length of 5 give the factor 2.5.
TEST_F(TransformPreviews, CopyLaysAnArrayAndScaleTakesAReference)
{
    type("COPY", "ALL", "", "0,0", "Array", "4", "Fit", "9,0");
    EXPECT_THAT(drawing.entities(), ElementsAre(IsLine({0, 0}, {1, 0}), IsLine({3, 0}, {4, 0}), IsLine({6, 0}, {7, 0}),
                                                IsLine({9, 0}, {10, 0})));

    // The function runs at its place in the input, after the erasing and before SCALE selects, so
    // that ALL finds only the new line.
    type(
        "ERASE", "ALL", "",
        [&] {
            drawing.addLine({0, 0}, {1, 0});
        },
        "SCALE", "ALL", "", "0,0", "Reference", "2", "5");
    EXPECT_THAT(drawing.entities(), ElementsAre(IsLine({0, 0}, {2.5, 0})));
}

TEST_F(TransformPreviews, WhileTheCursorMovesTheObjectsAreShownWhereTheyWouldGo)
{
    // Each point lies within the line as previewed. MOVE goes by (5, 2), so the middle of the line
    // comes to (5.5, 2). ROTATE turns it by 45 degrees about (1, 0), which brings the middle to
    // (0.646, -0.354). SCALE has the cursor 3 from the base point (0, 1), so the line runs from
    // (0, -2) to (3, -2).
    const struct {
        const char* command;
        const char* base;
        TestPoint cursor;
        TestPoint shown; // on the previewed line, clear of the cursor and of the line itself
    } rows[] = {
        {"MOVE", "0,1", {5, 3}, {5.5, 2}},
        {"COPY", "0,1", {5, 3}, {5.5, 2}},
        {"ROTATE", "1,0", {6, 5}, {0.646, -0.354}},
        {"SCALE", "0,1", {0, 4}, {2, -2}},
    };
    // All points are checked before the first command, so ink found later must come from a
    // preview.
    for (const auto& row : rows)
        EXPECT_FALSE(isInkNear(row.shown)) << row.command;
    for (const auto& row : rows) {
        bool during = false;
        // The screen is read while the command still waits for its point. Cancelling then leaves
        // the line as it was for the next row.
        type(
            row.command, "ALL", "", row.base, moveTo(row.cursor), [&] { during = isInkNear(row.shown); }, "^C");
        EXPECT_TRUE(during) << row.command;
    }
}

TEST_F(TransformPreviews, EscapeWhileTheObjectsFollowTheCursorLeavesTheDrawingAsItWas)
{
    for (const char* command : {"MOVE", "COPY", "ROTATE", "SCALE"}) {
        type(command, "ALL", "", "0,0", moveTo({5, 3}), "^C");
        EXPECT_THAT(drawing.entities(), ElementsAre(IsLine({0, 0}, {1, 0}))) << command;
    }
    // A cancelled command must not leave a step that could be undone, even if the objects look
    // untouched.
    EXPECT_FALSE(database()->undoHistory().hasUndo());
}
