/*
 * Presses arrow and page keys with Shift over a selection and checks how far the objects move,
 * what the undo history records and which keys are ignored. The fixture sets three variables whose
 * product is the step, so the expected coordinates are multiples of 3 except where snap decides
 * the step. Objects have to be selected before the keys are played, as the selection is what a
 * nudge moves.
 */
#include "NavigationTest.h"

#include "kernel/selection/LuSelectionSet.h"
#include "sdk/database/tables/OdDbLayerTableRecord.h"
#include "sdk/database/undo/OdDbUndoHistory.h"
#include "support/sdk/Matchers.h"
#include "trackers/navigation/LuArrowNudgeTracker.h"

using namespace testing;

namespace {

class Nudge : public NavigationTest {
protected:
    Nudge()
    {
        // The step is the product of the three: 0.5 * 2.0 * 3 = 3 drawing units for each arrow
        // key.
        odSetVar(OdVar::NUDGEOFFSET, 0.5);
        odSetVar(OdVar::NUDGECONSTMULTIPLIER, 2.0);
        odSetVar(OdVar::NUDGEFACTOR, std::int16_t(3));
    }
    void select(const OdDbObjectIdArray& ids) { document->GetSelectionSet()->Select(ids); }
    UserStep shift(Qt::Key pressed) { return key(pressed, Qt::ShiftModifier); }

    // Member initialisers run before the constructor's body but after the base class is built, so
    // the drawing is ready to take the line.
    const OdDbObjectId line = drawing.addLine({0, 0}, {10, 0});
};

} // namespace

TEST_F(Nudge, ThreeStepsLeftAreUndoneAsOne)
{
    select({line});
    type(shift(Qt::Key_Left), shift(Qt::Key_Left), shift(Qt::Key_Left));
    // Three steps of 3 to the left move the line by -9: from 0..10 to -9..1.
    EXPECT_THAT(drawing.entities(), ElementsAre(IsLine({-9, 0}, {1, 0})));
    EXPECT_EQ(database()->undoHistory().undoNames(1), OdStringArray({"Arrow Key Movement"}));

    type("U");
    EXPECT_THAT(drawing.entities(), ElementsAre(IsLine({0, 0}, {10, 0})));
}

TEST_F(Nudge, AnEditInBetweenMakesTwoEntries)
{
    select({line});
    // The line is selected again after CIRCLE so that the last key has something to move. It then
    // moves 3 right and 3 up in two separate steps with the circle between them, which keeps these
    // from being joined into one undo entry.
    type(
        shift(Qt::Key_Right), "CIRCLE", "5,5", "1", [&] { select({line}); }, shift(Qt::Key_Up));
    EXPECT_THAT(drawing.entities(), ElementsAre(IsLine({3, 3}, {13, 3}), IsCircle({5, 5}, 1)));
    EXPECT_THAT(database()->undoHistory().undoNames(3),
                ElementsAre("Arrow Key Movement", "CIRCLE", "Arrow Key Movement"));
}

TEST_F(Nudge, KeysWithoutShiftOrWithoutASelectionAreLeftToOthers)
{
    // Shift with an arrow comes first, while nothing is selected; the plain arrow is tried both
    // without and with a selection.
    type(key(Qt::Key_Left), shift(Qt::Key_Right));
    select({line});
    type(key(Qt::Key_Left));
    EXPECT_THAT(drawing.entities(), ElementsAre(IsLine({0, 0}, {10, 0})));
    EXPECT_FALSE(database()->undoHistory().hasUndo());
}

TEST_F(Nudge, PageKeysChangeTheFactorWithinItsRange)
{
    // From 9 the first key gives 10 and the second stays at 10, yet each press reports the factor,
    // so the message appears twice.
    odSetVar(OdVar::NUDGEFACTOR, std::int16_t(9));
    type(shift(Qt::Key_PageUp), shift(Qt::Key_PageUp));
    EXPECT_EQ(odGetVar(OdVar::NUDGEFACTOR), 10);
    EXPECT_THAT(history(), HasSubstr("Arrow key movement factor set to 10.\nArrow key movement factor set to 10."));

    // The lower end is 1: a step down from there leaves the value and still reports it.
    odSetVar(OdVar::NUDGEFACTOR, std::int16_t(1));
    type(shift(Qt::Key_PageDown));
    EXPECT_EQ(odGetVar(OdVar::NUDGEFACTOR), 1);
    EXPECT_THAT(history(), EndsWith("Arrow key movement factor set to 1."));
}

TEST_F(Nudge, LockedObjectsStayWhereTheyAre)
{
    const OdDbObjectId locked = drawing.addLine({0, 5}, {10, 5});
    const OdDbObjectId layer = drawing.addLayer("Locked");
    locked.openAs<OdDbEntity>(OdDb::kForWrite)->setLayer(layer);
    layer.openAs<OdDbLayerTableRecord>(OdDb::kForWrite)->setIsLocked(true);
    select({line, locked});
    type(shift(Qt::Key_Down));
    // One step of 3 down moves the free line to y = -3, while its locked neighbour, selected along
    // with it, stays at y = 5.
    EXPECT_THAT(drawing.entities(), ElementsAre(IsLine({0, -3}, {10, -3}), IsLine({0, 5}, {10, 5})));
}

TEST_F(Nudge, InAFrontViewUpMovesAlongZByTheStep)
{
    OdGiCamera camera = view().GetCamera();
    // The camera stands 50 units in front of the target along negative Y with Z upwards, so up on
    // the screen is world Z.
    camera.position = camera.target + OdGeVector3d(0, -50, 0);
    camera.upVector = OdGeVector3d::kZAxis;
    view().SetCamera(camera);
    select({line});
    type(shift(Qt::Key_Up));
    EXPECT_THAT(drawing.entities(), ElementsAre(IsLine({0, 0, 3}, {10, 0, 3})));
}

TEST_F(Nudge, InPlaneModeTheStepIsTheSnapSpacing)
{
    database()->set(OdVar::SNAPMODE, true);
    // The spacing differs by axis to show which one is used: 0.25 to the right and 4 upwards, with
    // the step of 3 playing no part.
    database()->set(OdVar::SNAPUNIT, OdGePoint2d(0.25, 4));
    select({line});
    type(shift(Qt::Key_Right), shift(Qt::Key_Up));
    EXPECT_THAT(drawing.entities(), ElementsAre(IsLine({0.25, 4}, {10.25, 4})));
}

TEST_F(Nudge, TheCursorCanBeMovedByAVector)
{
    type(moveTo({2, 3}), [&] {
        // From (2,3) the vector (1,-1) leads to (3,2).
        CLuArrowNudgeTracker().MoveCursor({1, -1, 0});
        EXPECT_THAT(document->GetInputContext()->GetInputPointManager()->GetCursorPoint(), IsNear({3, 2, 0}, 1e-6));
    });
}
