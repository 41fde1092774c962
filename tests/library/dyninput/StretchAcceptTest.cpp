/*
 * Drags grips of real entities, types values into the stretch boxes and checks where the grip
 * lands. The usual path is dragAndEnter: it selects, starts the drag, lets update() fill the
 * boxes, types, and calls accept(), whose answer ends the drag; the test then reads the entity
 * back. Tests that look at boxes or lock points in mid-drag do so in a callback between the cursor
 * moves and a closing "^C", which cancels the drag. The boxes live in one CLuStretchInput per
 * test, so a test that drags several objects in turn empties it and clears the selection between
 * them.
 */
#include "dyninput/LuDynamicInputTracker.h"
#include "dyninput/LuDynamicInputUtils.h"
#include "dyninput/box/LuDynamicInputBox.h"
#include "dyninput/stretch/LuStretchInput.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/input/LuInputQueue.h"
#include "kernel/trackers/LuInputContext.h"
#include "kernel/trackers/LuMultiModesGripPE.h"
#include "kernel/trackers/LuTrackerContext.h"
#include "library/trackers/grips/GripTest.h"
#include "sdk/database/layouts/OdAbstractViewPE.h"
#include "sdk/database/undo/OdDbUndoHistory.h"
#include "sdk/database/variables/OdVar.h"
#include "sdk/entities/curves/OdDbArc.h"
#include "sdk/entities/curves/OdDbCircle.h"
#include "sdk/entities/curves/OdDbEllipse.h"
#include "sdk/entities/curves/OdDbLine.h"
#include "sdk/entities/curves/polylines/OdDbPolyline.h"
#include "sdk/entities/dimensions/OdDb3PointAngularDimension.h"
#include "sdk/entities/surfaces/OdDbPoint.h"
#include "sdk/runtime/OdRxClass.h"

#include <QWidget>

#include <cmath>
#include <numbers>

using namespace testing;
using namespace LuDynamicInputValues;
using std::numbers::pi;

namespace {

/// What the user types into one box of an object.
struct TypedText {
    OdDbObjectId object;
    int type;
    QString text;
    // Together with the object and the type this picks the box. Only the polyline tests give a
    // segment: 0 for the first side of the dragged vertex, 1 for the second.
    int segment = -1;
};

/// A document with every stretch box shown, whose grips the user drags and then types values for.
class StretchAccept : public GripTest {
protected:
    StretchAccept()
    {
        document->SetViewWidget(&view);
        view.resize(1280, 800);
        view.show();
        // The tracker works from cached variables, so these three must be set before
        // updateSystemVariables; a test that changes one later has to call it again.
        odSetVar(OdVar::DYNMODE, 3);
        odSetVar(OdVar::DYNDIVIS, 2);
        odSetVar(OdVar::DYNDIGRIP, 31);
        tracker().updateSystemVariables(document.get());
        tracker().setInsideStretchCommand(true);
        input.CreateInputBox(document.get());
    }

    CLuDynamicInputTracker& tracker() const { return *CLuDynamicInputTracker::GetTracker(document.get()); }

    /// The boxes of the drag as the tracker's update leaves them: filled, measured and placed.
    void update()
    {
        // The grip state is checked before the boxes are updated, and both need a drag in
        // progress, so call this from a callback inside type().
        input.checkGripState();
        CLuTrackerContext context(document.get(), document->GetActiveView());
        input.UpdateInputBox(&context, document->GetInputContext()->GetHitTestInfo());
    }

    /// Selects the objects, drags the grip towards the cursor, types into the boxes and presses Enter.
    void dragAndEnter(const OdDbObjectIdArray& objects, const TestPoint& grip, const TestPoint& cursor,
                      const std::vector<TypedText>& typed)
    {
        select(objects);
        // The callback runs as one step of the input, after the cursor has moved and while the
        // grip is still being dragged. The entity is changed only once type() has gone on to
        // process the answer, so callers check the geometry after this method returns.
        type(moveTo(grip), click(grip), moveTo(cursor), [&] {
            update();
            // The user goes to each box in turn, leaving the one that had the focus as it was.
            for (CLuDynamicInputBox* box : input.getInputBoxArray()) {
                if (box->state() == Active)
                    box->setState(Live);
            }
            for (const TypedText& entry : typed) {
                CLuDynamicInputBox* box = input.getInputBox(entry.object, entry.type, entry.segment);
                // A missing box leaves only this callback, not the test: accept() is then not
                // reached and the checks in the caller still run.
                ASSERT_NE(box, nullptr) << entry.type;
                // Follows a user's typing: the box gets the focus, then the text, and is then
                // marked as typed. Setting the text alone would leave its state unchanged.
                box->setState(Active);
                box->setText(entry.text);
                box->setState(Typed);
            }
            EXPECT_EQ(input.accept(), 1);
        });
    }

    /// Turns the user's coordinate system a quarter about Z and moves its origin to (100,50).
    void turnUserCoordinates()
    {
        const OdDbObjectPtr viewport = database()->activeViewportId().safeOpenObject(OdDb::kForWrite);
        // The user's X axis now points along world Y and the user's Y axis along world -X. World
        // point (0,15) is therefore (-35,100) to the user, so an answer given in the wrong
        // coordinates misses by a wide margin.
        viewport->queryX<OdAbstractViewPE>()->setUcs(viewport, {{100, 50, 0}, {0, 1, 0}, {-1, 0, 0}});
    }

    QWidget view;
    // The document belongs to the base class and already exists when this initializer asks for its
    // tracker.
    CLuStretchInput input{CLuDynamicInputTracker::GetTracker(document.get())};
};

} // namespace

TEST_F(StretchAccept, ALineEndLandsAtTheTypedLengthAndAngleWrittenPreciselyAndCounterClockwise)
{
    const OdDbObjectId line = drawing.addLine({0, 0}, {10, 0});
    // One decimal must affect only what the command line shows. The end is at x = 15 * cos 30° =
    // 12.990381, printed as 13.0, while the line itself is compared to 1e-7.
    database()->set(OdVar::LUPREC, std::int16_t(1));
    // With ANGDIR set the drawing counts angles clockwise, yet the typed 30 has to land above the
    // X axis, at y = 7.5. The setting must still be on afterwards.
    database()->set(OdVar::ANGDIR, true);
    dragAndEnter({line}, {10, 0}, {12, 3}, {{line, DimLength, "15"}, {line, DimAngle, "30"}});

    EXPECT_THAT(line.openAs<OdDbLine>(), IsLine({0, 0}, {15 * std::cos(pi / 6), 15 * std::sin(pi / 6)}, 1e-7));
    EXPECT_THAT(history(), testing::HasSubstr(" 13.0,7.5,0.0\n")) << "the command line shows the drawing's precision";
    EXPECT_EQ(database()->get(OdVar::LUPREC), 1);
    EXPECT_TRUE(database()->get(OdVar::ANGDIR));
}

TEST_F(StretchAccept, ALinesAngleIsReadInTheDrawingsAngularUnits)
{
    const OdDbObjectId line = drawing.addLine({0, 0}, {10, 0});
    database()->set(OdVar::AUNITS, std::int16_t(2));
    dragAndEnter({line}, {10, 0}, {12, 3}, {{line, DimLength, "4"}, {line, DimAngle, "50"}});
    EXPECT_THAT(line.openAs<OdDbLine>(), IsLine({0, 0}, {4 * std::cos(pi / 4), 4 * std::sin(pi / 4)}, 1e-7))
        << "50 grads are half a right angle";
}

TEST_F(StretchAccept, TheAnswerIsTheWorldPointInTheUsersCoordinates)
{
    const OdDbObjectId line = drawing.addLine({0, 0}, {10, 0});
    turnUserCoordinates();
    // Angle 0 is the user's X direction, which is world Y here, so a length of 15 from (0,0) ends
    // at world (0,15).
    dragAndEnter({line}, {10, 0}, {12, 0}, {{line, DimLength, "15"}, {line, DimAngle, "0"}});
    EXPECT_THAT(line.openAs<OdDbLine>(), IsLine({0, 0}, {0, 15}, 1e-7)) << "along the user's X axis";
}

TEST_F(StretchAccept, AnArcAnswersWithItsOwnPointInTheUsersCoordinatesToo)
{
    const OdDbObjectId arc = drawing.add(makeArc({0, 0}, 10, 0, pi / 2));
    turnUserCoordinates();
    // The 180 is not counted from the user's X axis. Counted from there it would point along world
    // -Y and put the end at (0,-10); counted from world X, where this arc also starts, it gives
    // (-10,0).
    dragAndEnter({arc}, {0, 10}, {-2, 12}, {{arc, DimAngleOnly, "180"}});
    OdGePoint3d end;
    arc.openAs<OdDbArc>()->getEndPoint(end);
    EXPECT_TRUE(end.isEqualTo({-10, 0, 0}, OdGeTol(1e-6))) << end.x << "," << end.y;
}

TEST_F(StretchAccept, AnArcsAngleIsTakenOnTheSideOfTheCentreWhereTheCursorIs)
{
    const OdDbObjectId arc = drawing.add(makeArc({0, 0}, 10, 0, pi / 2));
    // The cursor is below the centre, so 90 is measured downwards from the X axis and means 270
    // degrees, the point (0,-10).
    dragAndEnter({arc}, {0, 10}, {-3, -8}, {{arc, DimAngleOnly, "90"}});
    OdGePoint3d end;
    arc.openAs<OdDbArc>()->getEndPoint(end);
    OdGePoint3d start;
    arc.openAs<OdDbArc>()->getStartPoint(start);
    // Either end may be the one at 270 degrees, so the check does not fix which end of the arc is
    // the start afterwards.
    EXPECT_TRUE(end.isEqualTo({0, -10, 0}, OdGeTol(1e-6)) || start.isEqualTo({0, -10, 0}, OdGeTol(1e-6)))
        << "the point at 270 degrees";
}

TEST_F(StretchAccept, ACirclesRadiusChangesByTheTypedAmountAwayFromTheCursor)
{
    const OdDbObjectId circle = drawing.add(makeCircle({0, 0}, 10));
    dragAndEnter({circle}, {10, 0}, {12, 0}, {{circle, StretchLength, "5"}});
    EXPECT_THAT(circle.openAs<OdDbCircle>(), IsCircle({0, 0}, 15, 1e-7));
}

// The sign of a typed change says which way the radius goes; without one, the cursor's side of the circle does. A
// circle never shrinks to nothing or past its centre.
TEST_F(StretchAccept, ACirclesRadiusChangeGoesTheWayOfItsSignOrOfTheCursor)
{
    // The circle has radius 10. Without a sign, a cursor inside it at 7 turns "5" into 10 - 5 = 5,
    // while "+5" from the same place gives 15. "12" from inside would give -2 and "-15" would give
    // -5, so both leave the radius at 10.
    const std::tuple<TestPoint, const char*, double> cases[] = {
        {{12, 0}, "-5", 5}, {{7, 0}, "5", 5}, {{7, 0}, "+5", 15}, {{7, 0}, "12", 10}, {{12, 0}, "-15", 10},
    };
    for (const auto& [cursor, typed, radius] : cases) {
        SCOPED_TRACE(typed);
        const OdDbObjectId circle = drawing.add(makeCircle({0, 0}, 10));
        dragAndEnter({circle}, {10, 0}, cursor, {{circle, StretchLength, typed}});
        EXPECT_THAT(circle.openAs<OdDbCircle>(), IsCircle({0, 0}, radius, 1e-7)) << cursor.x;
        // The boxes and the accepted state are shared by the passes. Without this reset and the
        // cleared selection, the next circle would be dragged together with what the previous pass
        // left.
        input.eraseContainer();
        input.initialize();
        selection().Clear();
    }
}

TEST_F(StretchAccept, ALinesLengthChangeTypedWhileTheCursorShortensItShortensTheLineByThatMuch)
{
    // The cursor at 7 is short of the end at 10, so the plain "4" already means shortening. The
    // minus sign agrees with that direction and does not reverse it: both give 10 - 4 = 6.
    for (const char* typed : {"4", "-4"}) {
        SCOPED_TRACE(typed);
        const OdDbObjectId line = drawing.addLine({0, 0}, {10, 0});
        dragAndEnter({line}, {10, 0}, {7, 0}, {{line, StretchLength, typed}});
        EXPECT_THAT(line.openAs<OdDbLine>(), IsLine({0, 0}, {6, 0}, 1e-7));
        input.eraseContainer();
        input.initialize();
        selection().Clear();
    }
}

TEST_F(StretchAccept, TheLastVertexOfAClosedPolylineMeasuresItsSecondSideFromTheFirstVertex)
{
    const OdDbPolylinePtr square = OdDbPolyline::createObject();
    for (const OdGePoint2d& corner : {OdGePoint2d(0, 0), OdGePoint2d(10, 0), OdGePoint2d(10, 10), OdGePoint2d(0, 10)})
        square->addVertexAt(square->numVerts(), corner, 0, -1, -1);
    square->setClosed(true);
    const OdDbObjectId id = drawing.add(square);
    // Vertex 3 is dragged, and its second side is the closing one, from (0,10) to vertex 0 at
    // (0,0). A length of 5 is measured from (0,0) along that side, giving (0,5), although the
    // cursor is off it at (1,12).
    dragAndEnter({id}, {0, 10}, {1, 12}, {{id, DimLength, "5", 1}});
    OdGePoint3d moved;
    id.openAs<OdDbPolyline>()->getPointAt(3, moved);
    EXPECT_TRUE(moved.isEqualTo({0, 5, 0}, OdGeTol(1e-6))) << moved.x << "," << moved.y;
}

// The first side of a vertex between two straight segments is the segment from the vertex before it; a typed length
// keeps that segment's direction.
TEST_F(StretchAccept, AnOpenPolylinesVertexLandsAtTheTypedLengthOfItsFirstSide)
{
    const OdDbPolylinePtr corner = OdDbPolyline::createObject();
    for (const OdGePoint2d& vertex : {OdGePoint2d(0, 0), OdGePoint2d(10, 0), OdGePoint2d(10, 10)})
        corner->addVertexAt(corner->numVerts(), vertex, 0, -1, -1);
    const OdDbObjectId id = drawing.add(corner);
    // Segment 0 runs from (0,0) to the dragged vertex. Its direction stays along X even though the
    // cursor is at (12,1), so a length of 5 gives (5,0).
    dragAndEnter({id}, {10, 0}, {12, 1}, {{id, DimLength, "5", 0}});
    OdGePoint3d moved;
    id.openAs<OdDbPolyline>()->getPointAt(1, moved);
    EXPECT_TRUE(moved.isEqualTo({5, 0, 0}, OdGeTol(1e-6))) << moved.x << "," << moved.y;
}

TEST_F(StretchAccept, NothingTypedAnswersTheEmptyAnswer)
{
    const OdDbObjectId line = drawing.addLine({0, 0}, {10, 0});
    select({line});
    type(
        moveTo({10, 0}), click({10, 0}), moveTo({12, 3}),
        [&] {
            update();
            // Counted just before accept(), so that the check sees only what accept() adds and not
            // input that was already waiting.
            const int queued = document->GetInputQueue()->GetSize();
            EXPECT_EQ(input.accept(), 1);
            EXPECT_EQ(document->GetInputQueue()->GetSize(), queued + 1) << "the empty answer waits for the request";
            EXPECT_FALSE(tracker().isvalidStretchPoint());
            EXPECT_TRUE(input.isAccepted());
        },
        "^C");
    EXPECT_THAT(line.openAs<OdDbLine>(), IsLine({0, 0}, {10, 0}));
}

TEST_F(StretchAccept, MeasuringTheDragLeavesTheDrawingsSettingsAndItsUndoAlone)
{
    const OdDbObjectId circle = drawing.add(makeCircle({0, 0}, 10));
    database()->set(OdVar::ANGDIR, true);
    database()->set(OdVar::ANGBASE, 1.0);
    select({circle});
    // Builds a callback that runs later, inside type(). It captures valid by value because the
    // parameter is gone by the time the callback runs.
    const auto measure = [&](bool valid) {
        return [this, valid] {
            update();
            CLuTrackerContext drawables(document.get(), document->GetActiveView());
            input.DrawRQInputBox(&drawables, document->GetInputContext()->GetHitTestInfo());
            EXPECT_EQ(tracker().isvalidStretchPointInternally(), valid);
            EXPECT_TRUE(database()->get(OdVar::ANGDIR));
            EXPECT_DOUBLE_EQ(database()->get(OdVar::ANGBASE), 1.0);
        };
    };
    // Taken after the circle is added, so the comparison at the end covers only the two cancelled
    // drags.
    const OdStringArray steps = database()->undoHistory().undoNames();
    type(moveTo({10, 0}), click({10, 0}), moveTo({12, 1}), measure(true), "^C");
    // The centre grip moves the whole circle, and measuring it yields no valid stretch point,
    // unlike the grip on the circumference above.
    type(moveTo({0, 0}), click({0, 0}), moveTo({1, 1}), measure(false), "^C");
    EXPECT_EQ(database()->undoHistory().undoNames(), steps) << "a dimension pass is no edit";
}

TEST_F(StretchAccept, AnObjectDraggedByTwoGripsHasNoDimensionsToTellWhereEachGoes)
{
    const OdDbObjectId line = drawing.addLine({0, 0}, {10, 0});
    select({line});
    const auto measured = [&] {
        update();
        EXPECT_FALSE(tracker().isvalidStretchPointInternally());
    };
    // The two clicks with Shift make both end grips hot, and the plain click then starts the drag
    // with both of them. One typed length could not say where each end goes, so no stretch point
    // may be valid.
    type(click({0, 0}, Qt::ShiftModifier), click({10, 0}, Qt::ShiftModifier), click({10, 0}), moveTo({12, 3}), measured,
         "^C");
}

TEST_F(StretchAccept, TheBoxesOfADraggedObjectShowWhatTheDragChanges)
{
    const OdDbObjectId circle = drawing.add(makeCircle({0, 0}, 10));
    const OdDbObjectId line = drawing.addLine({20, 0}, {30, 0});
    // Reads the number back from the box's text, so the checks cover what the user sees. That is
    // why they allow 1e-3 and not a geometric tolerance.
    const auto valueOf = [this](OdDbObjectId id, int type) {
        int status = 0;
        return CLuDynamicInputUtils::getLinearText(input.getInputBox(id, type, -1)->text(), status);
    };
    select({circle});
    type(
        moveTo({10, 0}), click({10, 0}), moveTo({12, 0}),
        [&] {
            update();
            EXPECT_NEAR(valueOf(circle, DimLength), 12, 1e-3) << "the radius to the cursor";
            EXPECT_NEAR(valueOf(circle, StretchLength), 2, 1e-3) << "from the circle to the cursor";
        },
        "^C");

    input.eraseContainer();
    selection().Clear();
    select({line});
    type(
        moveTo({30, 0}), click({30, 0}), moveTo({36, 8}),
        [&] {
            update();
            // The fixed end is (20,0) and the cursor (36,8), so the line is drawn 16 across and 8
            // up, about 17.889 long. The change box shows that less the original 10.
            const double shown = std::hypot(16.0, 8.0);
            EXPECT_NEAR(valueOf(line, DimLength), shown, 1e-3) << "as the drag shows the line";
            EXPECT_NEAR(valueOf(line, StretchLength), shown - 10, 1e-3);
        },
        "^C");
}

namespace {

/// Arcs whose end grips do something other than stretch the arc.
class OtherArcModes : public OdStaticRxObject<CLuMultiModesGripPE> {
public:
    // Reports one mode and names it as the current one, so the arc's grip is offered without a
    // stretching mode.
    bool GetGripModes(OdDbEntity*, const OdDbGripDataPtr&, OdArray<GripMode>& modes, unsigned& current) const override
    {
        modes = {GripMode{.Mode = 0x68, .Name = "Lengthen"}};
        current = 0x68;
        return true;
    }
    bool SetCurrentMode(OdDbEntity*, const OdDbGripDataPtr&, unsigned) override { return false; }
    void Reset(OdDbEntity*) override {}
};

} // namespace

TEST_F(StretchAccept, AnArcEndGripThatDoesNotStretchShowsItsAngleWithoutABox)
{
    const OdDbObjectId arc = drawing.add(makeArc({0, 0}, 10, 0, pi / 2));
    // Keeps the extension registered for arcs alive while the one below takes its place.
    const OdRxObjectPtr stretching = OdDbArc::desc()->getX(CLuMultiModesGripPE::desc());
    OtherArcModes other;
    // The arc class description is shared by the whole process, so from here on other code that
    // asks for grip modes of arcs also gets this object.
    OdDbArc::desc()->addX(CLuMultiModesGripPE::desc(), &other);
    select({arc});
    type(
        moveTo({0, 10}), click({0, 10}), moveTo({-3, 9}),
        [&] {
            update();
            const CLuDynamicInputBox* angle = input.getInputBox(arc, DimAngleOnly, -1);
            ASSERT_NE(angle, nullptr);
            EXPECT_FALSE(angle->isVisible());
            EXPECT_TRUE(tracker().isvalidStretchPointInternally()) << "the arc is still measured";
        },
        "^C");
    // Has to run before the test returns: `other` is a local object, and the class would otherwise
    // keep pointing at it after it is destroyed. A failed ASSERT in the callback above leaves only
    // the callback, so this line is still reached.
    OdDbArc::desc()->addX(CLuMultiModesGripPE::desc(), stretching);
}

TEST_F(StretchAccept, AnEllipsesDistanceIsReadInTheDrawingsUnits)
{
    const OdDbObjectId ellipse = drawing.add(makeEllipse({0, 0}, 20, 10));
    database()->set(OdVar::LUNITS, std::int16_t(4));
    // The half axis goes from 20 to 12, still more than the other one of 10, so it remains the
    // major axis and its length can be read directly.
    dragAndEnter({ellipse}, {20, 0}, {25, 1}, {{ellipse, DimLengthOnly, "1'"}});
    EXPECT_NEAR(ellipse.openAs<OdDbEllipse>()->majorAxis().length(), 12, 1e-6) << "a foot is twelve inches";
}

TEST_F(StretchAccept, AnEllipseAnswersWithItsOwnPointInTheUsersCoordinatesToo)
{
    const OdDbObjectId ellipse = drawing.add(makeEllipse({0, 0}, 20, 10));
    turnUserCoordinates();
    // The distance runs from the centre towards the grip, so the point is world (12,0), which is
    // (-50,88) to the user. The half axis comes out as 12 only if the answer is converted between
    // the two.
    dragAndEnter({ellipse}, {20, 0}, {25, 1}, {{ellipse, DimLengthOnly, "12"}});
    EXPECT_NEAR(ellipse.openAs<OdDbEllipse>()->majorAxis().length(), 12, 1e-6);
}

TEST_F(StretchAccept, AGripWithItsOwnAngleTurnsItsFirstPointAboutTheCentre)
{
    const OdSmartPtr<OdDbPoint> made = OdDbPoint::createObject();
    made->setPosition({10, 0, 0});
    const OdDbObjectId point = drawing.add(made);
    select({point});
    // The point is selected and the cursor brought to it first, so that its grips are there to be
    // fetched on the next line.
    type(moveTo({10, 0}));
    // Gives the grip its own dimension, which the drag then asks for and shows as the Custom3 box.
    grips().GetGripsOfEntity(point)[0]->GetGripData()->hotGripDimensions = [](OdDbGripData*, OdDbObjectId, double,
                                                                              OdDbDimDataPtrArray& dimensions) {
        const OdSmartPtr<OdDb3PointAngularDimension> angle = OdDb3PointAngularDimension::createObject();
        angle->setXLine1Point({10, 0, 0});
        // Its distance from the centre, 8, differs from the 10 of the first point on purpose of
        // the check: turning (10,0) by 90 degrees at its own radius would give (0,10), not the
        // expected (0,8).
        angle->setXLine2Point({0, 8, 0});
        angle->setCenterPoint({0, 0, 0});
        dimensions.append(new OdDbDimData(OdDbEntityPtr(angle.get()), OdDbDimData::kDimIsResultantAngle));
    };
    dragAndEnter({point}, {10, 0}, {9, 3}, {{point, Custom3, "90"}});
    EXPECT_TRUE(point.openAs<OdDbPoint>()->position().isEqualTo({0, 8, 0}, OdGeTol(1e-6)))
        << "a quarter turn, at the radius of the second point";
}

TEST_F(StretchAccept, ATypedLengthHoldsTheLengthItHadUntilItIsAccepted)
{
    const OdDbObjectId line = drawing.addLine({0, 0}, {10, 0});
    select({line});
    // The cursor is at (0,6), so neither 7 nor 20 can come from the cursor's distance.
    type(
        moveTo({10, 0}), click({10, 0}), moveTo({0, 6}),
        [&] {
            update();
            CLuDynamicInputBox* length = input.getInputBox(line, DimLength, -1);
            ASSERT_NE(length, nullptr);
            length->setState(Active);
            length->setPreviousValue(7);
            length->setText("20");
            length->setState(Typed);
            // Set again after the typing, so that the value tested is 7 whatever the changes of
            // text and state did to it.
            length->setPreviousValue(7);
            input.getInputBox(line, DimAngle, -1)->setText("90");

            OdGePoint3d point;
            ASSERT_TRUE(input.getLockPoint(line, point));
            EXPECT_TRUE(point.isEqualTo({0, 7, 0}, OdGeTol(1e-6)))
                << "while drawing, the length before the typing: " << point.x << "," << point.y;
            // Switches the same boxes from drawing to accepting without calling accept(), so both
            // readings can be compared within one drag.
            input.setAccepted(true);
            ASSERT_TRUE(input.getLockPoint(line, point));
            EXPECT_TRUE(point.isEqualTo({0, 20, 0}, OdGeTol(1e-6))) << "accepting: " << point.x << "," << point.y;
        },
        "^C");
}

TEST_F(StretchAccept, ATypedLineLengthLocksItsAngleAtZeroChangeUnlessThatChangeWasEntered)
{
    struct Case {
        const char* name;
        // The first state is what the StretchAngle box is given before the length is typed. The
        // other two are expected after accept(), for that box and for DimAngle.
        eState angleChange;
        eState angleChangeAfter;
        eState angleAfter;
    };
    const Case cases[] = {
        {"an idle angle change reads 0 and locks the angle", Live, Live, Locked},
        {"a locked angle change and the angle stay as they were", Locked, Locked, Live},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.name);
        const OdDbObjectId line = drawing.addLine({0, 0}, {10, 0});
        select({line});
        type(
            moveTo({10, 0}), click({10, 0}), moveTo({12, 3}),
            [&] {
                update();
                // Update may leave a box active; starting with all of them live means that states
                // found later come from this test's steps or from accept().
                for (CLuDynamicInputBox* box : input.getInputBoxArray())
                    box->setState(Live);
                CLuDynamicInputBox* length = input.getInputBox(line, DimLength, -1);
                CLuDynamicInputBox* turn = input.getInputBox(line, StretchAngle, -1);
                ASSERT_TRUE(length && turn);
                // A text other than zero shows which case applies: an idle box is overwritten with
                // 0, while a locked one keeps its 7 degrees.
                turn->setText("7");
                turn->setState(entry.angleChange);
                length->setState(Active);
                length->setText("15");
                length->setState(Typed);

                EXPECT_EQ(input.accept(), 1);
                int status = 0;
                const double change = CLuDynamicInputUtils::getAngleText(turn->text(), &status);
                // getAngleText answers in radians, so 7 degrees is compared as 7 * pi / 180, about
                // 0.122.
                EXPECT_NEAR(change, entry.angleChange == Live ? 0.0 : 7 * pi / 180, 1e-9) << turn->text().toStdString();
                EXPECT_EQ(turn->state(), entry.angleChangeAfter);
                EXPECT_EQ(input.getInputBox(line, DimAngle, -1)->state(), entry.angleAfter);
                EXPECT_EQ(input.getInputBox(line, StretchLength, -1)->state(), Locked) << "the length typed";
            },
            "^C");
        input.eraseContainer();
        input.initialize();
        selection().Clear();
    }
}

TEST_F(StretchAccept, AnEllipsesNegativeDistanceCountsAsItsSizeOnlyWithoutTheStrictReading)
{
    struct Case {
        int dynDiGrip;
        double xRadius;
        const char* why;
    };
    // 31 & ~4 is 27, so the two cases differ only in the bit of value 4. Without it "-4" is read
    // as a size of 4; with it the value is not above zero and the half axis stays at 20.
    for (const Case& entry : {Case{31 & ~4, 4, "4 from the centre towards the grip"},
                              Case{31, 20, "nothing above zero: the grip stays where the drag began"}}) {
        SCOPED_TRACE(entry.why);
        odSetVar(OdVar::DYNDIGRIP, entry.dynDiGrip);
        tracker().updateSystemVariables(document.get());
        const OdDbObjectId ellipse = drawing.add(makeEllipse({0, 0}, 20, 10));
        dragAndEnter({ellipse}, {20, 0}, {25, 1}, {{ellipse, DimLengthOnly, "-4"}});
        const OdSmartPtr<OdDbEllipse> stretched = ellipse.openAs<OdDbEllipse>();
        // The half axis along x, whichever of the two it now is.
        EXPECT_NEAR(std::abs(stretched->majorAxis().x) + std::abs(stretched->minorAxis().x), entry.xRadius, 1e-6);
        input.eraseContainer();
        input.initialize();
        selection().Clear();
        ellipse.openAs<OdDbEllipse>(OdDb::kForWrite)->erase();
    }
}

TEST_F(StretchAccept, AnArcRadiusOfNothingAnswersTheArcsOwnMiddle)
{
    const OdDbObjectId arc = drawing.add(makeArc({0, 0}, 10, 0, pi / 2));
    const OdGePoint3d middle(10 * std::cos(pi / 4), 10 * std::sin(pi / 4), 0);
    // A radius of 0 would put the middle on the centre. The arc's own middle, about (7.071,7.071),
    // is answered instead, so the arc stays as it was although the cursor is at (9,9).
    dragAndEnter({arc}, {middle.x, middle.y}, {9, 9}, {{arc, DimLengthOnly, "0"}});
    EXPECT_THAT(arc.openAs<OdDbArc>(), IsArc({0, 0}, 10, {10, 0}, {0, 10}, 1e-6));
}

TEST_F(StretchAccept, AnArcsTypedRadiusPutsItsMiddleThatFarFromTheCentre)
{
    const OdDbObjectId arc = drawing.add(makeArc({0, 0}, 10, 0, pi / 2));
    const OdGePoint3d middle(10 * std::cos(pi / 4), 10 * std::sin(pi / 4), 0);
    dragAndEnter({arc}, {middle.x, middle.y}, {9, 9}, {{arc, DimLengthOnly, "12"}});
    OdGePoint3d moved;
    const OdSmartPtr<OdDbArc> after = arc.openAs<OdDbArc>();
    double start = 0.0;
    double end = 0.0;
    after->getStartParam(start);
    after->getEndParam(end);
    // The point halfway between the start and end parameters is the arc's middle. It is compared
    // with a point 12 from the original centre (0,0), about (8.485,8.485); the radius of the
    // changed arc is not checked.
    after->getPointAtParam((start + end) / 2, moved);
    EXPECT_TRUE(moved.isEqualTo({12 * std::cos(pi / 4), 12 * std::sin(pi / 4), 0}, OdGeTol(1e-6)))
        << moved.x << "," << moved.y;
}

TEST_F(StretchAccept, ALockedValueFallsBackOnTheGeometryWhereItTellsNothing)
{
    const OdDbObjectId circle = drawing.add(makeCircle({0, 0}, 10));
    select({circle});
    type(
        moveTo({10, 0}), click({10, 0}), moveTo({0, 13}),
        [&] {
            update();
            CLuDynamicInputBox* radius = input.getInputBox(circle, DimLength, -1);
            ASSERT_NE(radius, nullptr);
            radius->setText("0");
            radius->setState(Locked);
            OdGePoint3d point;
            ASSERT_TRUE(input.getLockPoint(circle, point));
            // Only the direction comes from the cursor at (0,13). The distance is the circle's own
            // radius of 10, not the locked 0 and not the cursor's 13.
            EXPECT_TRUE(point.isEqualTo({0, 10, 0}, OdGeTol(1e-6)))
                << "a radius of nothing keeps the circle's: " << point.x << "," << point.y;
        },
        "^C");

    input.eraseContainer();
    selection().Clear();
    const OdDbObjectId line = drawing.addLine({0, 20}, {10, 20});
    select({line});
    type(
        moveTo({10, 20}), click({10, 20}), moveTo({0, 26}),
        [&] {
            update();
            CLuDynamicInputBox* length = input.getInputBox(line, DimLength, -1);
            CLuDynamicInputBox* angle = input.getInputBox(line, DimAngle, -1);
            ASSERT_TRUE(length && angle);
            length->setText("5");
            length->setState(Locked);
            // With the angle box neither visible nor drawn, the direction comes from the line
            // itself, along X, and not from the cursor straight above its start. The locked 5
            // therefore gives (5,20) and not (0,25).
            angle->setVisible(false);
            angle->setControlToDraw(false);
            OdGePoint3d point;
            ASSERT_TRUE(input.getLockPoint(line, point));
            EXPECT_TRUE(point.isEqualTo({5, 20, 0}, OdGeTol(1e-6)))
                << "without an angle shown, the direction the line had: " << point.x << "," << point.y;
        },
        "^C");
}
