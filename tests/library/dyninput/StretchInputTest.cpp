/*
 * Drives the stretch input against a real document, view and grip edit, and checks which value
 * boxes a dragged grip gets, what they hold and how keys move between them. The fixture connects a
 * tracker and a stretch input to the document; tests select objects, start a drag and make their
 * checks while the edit waits for its point. Within a drag the grip state is read first, then the
 * container is filled, and an update measures at the cursor. Later fixtures add a block with
 * parameters, and the tracker's own stretch input for saving, restoring and leaving commands.
 * Settings reach the boxes through system variables that the tracker is told to read again.
 */
#include "dyninput/LuDynamicInputTracker.h"
#include "dyninput/box/LuDynamicInputBox.h"
#include "dyninput/pointer/LuPointerInput.h"
#include "dyninput/prompt/LuPromptInput.h"
#include "dyninput/stretch/LuStretchInput.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/editing/LuModuleDynBlocks.h"
#include "kernel/services/LuResources.h"
#include "kernel/trackers/LuTrackerContext.h"
#include "library/trackers/grips/GripTest.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/variables/OdVar.h"
#include "sdk/entities/blocks/OdDbBlockReference.h"
#include "sdk/entities/curves/OdDbArc.h"
#include "sdk/entities/curves/OdDbCircle.h"
#include "sdk/entities/curves/OdDbEllipse.h"
#include "sdk/entities/curves/polylines/OdDbPolyline.h"
#include "sdk/geometry/OdGeConstants.h"
#include "support/sdk/ShownWindow.h"
#include "trackers/grips/LuDynamicInputGrips.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTest>
#include <QWidget>

#include <numbers>

using namespace testing;
using namespace LuDynamicInputValues;

namespace {

/// A box as the user sees it: what it holds and whether it is shown.
struct Shown {
    int type;
    bool shown;
    // The matchers compare whole boxes, so one ElementsAre checks order, type and visibility
    // together.
    bool operator==(const Shown&) const = default;
};

// GoogleTest finds this printer by argument-dependent lookup, so it has to stay in the same
// namespace as Shown; elsewhere a failure would print the raw bytes of the struct.
void PrintTo(const Shown& box, std::ostream* out)
{
    *out << box.type << (box.shown ? " shown" : " hidden");
}

/// A document whose dynamic input has a stretch input, with dimensional input on.
class StretchInput : public GripTest {
protected:
    /// A polyline from (0,0) to (10,0) to (10,10): its middle vertex lies between two straight segments.
    OdDbObjectId addCorner()
    {
        // The grip at (10,0) ends one segment of length 10 and starts another, so it gets two
        // groups of boxes. The segment middles, such as (5,0), carry grips too.
        const OdDbPolylinePtr corner = OdDbPolyline::createObject();
        corner->addVertexAt(0, {0, 0});
        corner->addVertexAt(1, {10, 0});
        corner->addVertexAt(2, {10, 10});
        return drawing.add(corner);
    }

    StretchInput()
    {
        // The document gets its view widget before the input boxes are created, because the boxes
        // become children of that widget.
        document->SetViewWidget(&view);
        view.resize(1280, 800);
        view.show();
        // The boxes hand the keys to each other through the focus, which only an active window has.
        view.activateWindow();
        EXPECT_TRUE(waitUntilActive(view));
        // Mode 3 turns on both pointer input and dimensional input; with mode 1 the stretch boxes
        // stay away. The tracker picks up the value in updateSystemVariables below.
        odSetVar(OdVar::DYNMODE, 3);
        // A tracker that the document already had is used as it stands. The fixture's own one is
        // initialised here and taken off the document again in the destructor, so the two
        // conditions must stay the same.
        if (&tracker == &ownTracker)
            ownTracker.Init(document.get());
        tracker.updateSystemVariables(document.get());
        // Without this flag checkInputVisibility turns the boxes down, even while a grip is being
        // dragged.
        tracker.setInsideStretchCommand(true);
        input.CreateInputBox(document.get());
    }
    ~StretchInput() override
    {
        // This runs before the members are destroyed, so the document has let go of ownTracker by
        // the time that object ends.
        if (&tracker == &ownTracker)
            CLuDynamicInputTracker::eraseTracker(document.get());
    }

    void showDimensions(int count, int choice)
    {
        // DYNDIVIS of 0 or 1 asks for one or two boxes at a time, and then the choice has no say.
        // With 2 the boxes come from the bits of DYNDIGRIP: 1 for the length, 2 for its change, 4
        // for the angle and 8 for its change.
        odSetVar(OdVar::DYNDIVIS, count);
        odSetVar(OdVar::DYNDIGRIP, choice);
        tracker.updateSystemVariables(document.get());
    }

    /// Selects the objects, drags the grip at the point, and runs the check while the grip edit waits for the point.
    void whileDragging(const OdDbObjectIdArray& objects, const TestPoint& grip, const std::function<void()>& check)
    {
        select(objects);
        // The click makes the grip hot and the edit then waits for a point, which is when the
        // lambda runs. Moving back to the grip leaves the cursor exactly on it, so nothing is
        // stretched yet. The final ^C cancels the edit and leaves the drawing as it was.
        type(
            moveTo(grip), click(grip), moveTo(grip),
            [&] {
                // The order matters: checkGripState takes in the dragged grips, and fillContainer
                // makes the boxes for them. No update is run here, so a check that needs measured
                // values calls update itself.
                input.checkGripState();
                input.fillContainer();
                check();
            },
            "^C");
    }

    /// The tracker's update of the stretch input at the cursor.
    void update()
    {
        CLuTrackerContext context(document.get(), document->GetActiveView());
        input.UpdateInputBox(&context, document->GetInputContext()->GetHitTestInfo());
    }

    std::vector<Shown> boxesOf(OdDbObjectId id) const
    {
        // The order of the result is the order of the boxes in the container, which the tests rely
        // on when they name a box by its position.
        std::vector<Shown> boxes;
        for (const CLuDynamicInputBox* box : input.getObjectInputBoxArray(id))
            boxes.push_back({box->inputType(), box->canDrawControl()});
        return boxes;
    }

    CLuDynamicInputBox* box(OdDbObjectId id, int type, int segment = 0) const
    {
        // The segment tells apart boxes of the same type at a polyline vertex: 0 is the segment
        // before the vertex and 1 the one after. Other objects have the one group, so 0 serves for
        // them.
        return input.getInputBox(id, type, segment);
    }

    bool pressTab()
    {
        // The key goes straight to the stretch input and not through a box. True means that the
        // input dealt with the Tab itself; false leaves the box to go on with its own handling.
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        return input.validateInputBoxKey(&tab, Qt::Key_Tab);
    }

    static void typeInto(CLuDynamicInputBox* box, const QString& text)
    {
        // The box is opened first, then filled, and marked as typed last, so that it ends in the
        // state that real typing leaves behind. Tab and the lock checks treat a Typed box
        // differently from one that is merely Active.
        box->setState(Active);
        box->setText(text);
        box->setState(Typed);
    }

    /// The document's own, when the host made one.
    static CLuDynamicInputTracker& trackerOf(const CLuDocument* document, CLuDynamicInputTracker& own)
    {
        // Falls back on the fixture's tracker when the document has none. The result is a
        // reference, so comparing its address with ownTracker tells later which of the two is in
        // use.
        CLuDynamicInputTracker* found = CLuDynamicInputTracker::GetTracker(document);
        return found ? *found : own;
    }

    // The members depend on their order: tracker may refer to ownTracker, and input keeps a
    // pointer to tracker. They are destroyed in reverse, so the input goes before the tracker it
    // points to, and both go before the view whose children the boxes are.
    QWidget view;
    CLuDynamicInputTracker ownTracker;
    CLuDynamicInputTracker& tracker = trackerOf(document.get(), ownTracker);
    CLuStretchInput input{&tracker};
};

struct LineCase {
    int count;
    int choice;
    // One flag for each box in container order: length change, length, angle, angle change. This
    // is not the order of the DYNDIGRIP bits.
    std::vector<bool> shown;
};

class StretchInputLine : public StretchInput, public WithParamInterface<LineCase> {};

TEST_P(StretchInputLine, KeepsAllFourBoxesOfALineEndAndShowsThoseThatTheSettingsAskFor)
{
    const LineCase& setting = GetParam();
    showDimensions(setting.count, setting.choice);
    const OdDbObjectId line = drawing.addLine({0, 0}, {10, 0});
    // The four boxes exist whatever the settings say; the settings decide which of them may be
    // drawn. A hidden box can therefore still hold a lock or a value for the visible ones.
    whileDragging({line}, {10, 0}, [&] {
        const std::vector<bool>& shown = setting.shown;
        EXPECT_THAT(boxesOf(line), ElementsAre(Shown{StretchLength, shown[0]}, Shown{DimLength, shown[1]},
                                               Shown{DimAngle, shown[2]}, Shown{StretchAngle, shown[3]}));
    });
}

// The rows with count 0 and 1 show that the choice is then ignored: 31 with count 0 still shows
// the length change alone. With count 2, a choice of 1 shows the length, 2 its change, 4 the
// angle, 8 the angle change and 0 nothing. A negative count hides all four.
INSTANTIATE_TEST_SUITE_P(
    , StretchInputLine,
    Values(LineCase{0, 31, {true, false, false, false}}, LineCase{1, 0, {true, true, false, false}},
           LineCase{2, 0, {false, false, false, false}}, LineCase{2, 15, {true, true, true, true}},
           LineCase{2, 1, {false, true, false, false}}, LineCase{2, 2, {true, false, false, false}},
           LineCase{2, 4, {false, false, true, false}}, LineCase{2, 8, {false, false, false, true}},
           LineCase{-1, 15, {false, false, false, false}}));

TEST_F(StretchInput, GivesAnArcOneBoxForItsGripAndACircleTwoForItsQuadrant)
{
    showDimensions(1, 0);
    const OdDbArcPtr arc = OdDbArc::createObject();
    arc->setCenter({0, 0, 0});
    arc->setRadius(5);
    arc->setStartAngle(0);
    arc->setEndAngle(std::numbers::pi);
    const OdDbObjectId arcId = drawing.add(arc);
    const OdDbCirclePtr circle = OdDbCircle::createObject();
    circle->setCenter({20, 0, 0});
    circle->setRadius(5);
    const OdDbObjectId circleId = drawing.add(circle);

    // The point (0,5) is the middle of the half circle and asks for a radius; (5,0) is its start
    // and asks for an angle. Emptying the container after a drag keeps the boxes of one grip out
    // of the next check.
    whileDragging({arcId}, {0, 5}, [&] { EXPECT_THAT(boxesOf(arcId), ElementsAre(Shown{DimLengthOnly, true})); });
    input.eraseContainer();
    whileDragging({arcId}, {5, 0}, [&] { EXPECT_THAT(boxesOf(arcId), ElementsAre(Shown{DimAngleOnly, true})); });
    input.eraseContainer();
    // The middle of an arc that does not start at the x axis.
    const OdDbArcPtr leftHalf = OdDbArc::createObject();
    // The arc runs from 90 to 270 degrees about (0,20), so its middle is at 180 degrees, the point
    // (-5,20). Taking the middle from the angles without the start would miss it.
    leftHalf->setCenter({0, 20, 0});
    leftHalf->setRadius(5);
    leftHalf->setStartAngle(std::numbers::pi / 2);
    leftHalf->setEndAngle(3 * std::numbers::pi / 2);
    const OdDbObjectId leftHalfId = drawing.add(leftHalf);
    whileDragging({leftHalfId}, {-5, 20}, [&] {
        EXPECT_THAT(boxesOf(leftHalfId), ElementsAre(Shown{DimLengthOnly, true}));
    });
    input.eraseContainer();
    whileDragging({circleId}, {25, 0}, [&] {
        EXPECT_THAT(boxesOf(circleId), ElementsAre(Shown{DimLength, true}, Shown{StretchLength, true}));
    });
    input.eraseContainer();
    // The centre grip moves the circle without changing a dimension, so it gets no boxes at all.
    whileDragging({circleId}, {20, 0}, [&] { EXPECT_TRUE(input.getInputBoxArray().empty()); });
}

TEST_F(StretchInput, GivesAPolylineVertexOneGroupOfBoxesForEachStraightSegmentAtIt)
{
    showDimensions(1, 0);
    const OdDbPolylinePtr straight = OdDbPolyline::createObject();
    straight->addVertexAt(0, {0, 0});
    straight->addVertexAt(1, {10, 0});
    straight->addVertexAt(2, {10, 10});
    const OdDbObjectId straightId = drawing.add(straight);
    const OdDbPolylinePtr bent = OdDbPolyline::createObject();
    bent->addVertexAt(0, {30, 0});
    // A bulge of 1 makes the segment from (40,0) to (40,10) a half circle. That leaves the line
    // from (30,0) as the one straight segment at the vertex, and so one group of four boxes.
    bent->addVertexAt(1, {40, 0}, 1.0);
    bent->addVertexAt(2, {40, 10});
    const OdDbObjectId bentId = drawing.add(bent);

    whileDragging({straightId}, {10, 0}, [&] {
        EXPECT_THAT(boxesOf(straightId),
                    ElementsAre(Shown{DimLength, true}, Shown{StretchAngle, true}, Shown{StretchLength, false},
                                Shown{DimAngle, false}, Shown{DimLength, false}, Shown{StretchAngle, false},
                                Shown{StretchLength, false}, Shown{DimAngle, false}));
        // The position is four times the segment plus the place in the group. The length change is
        // third in its group, so it is at 0 + 2 = 2 for the first segment and at 4 + 2 = 6 for the
        // second.
        EXPECT_EQ(box(straightId, StretchLength, 1), input.getObjectInputBoxArray(straightId)[6]);
        EXPECT_EQ(box(straightId, StretchLength, 0), input.getObjectInputBoxArray(straightId)[2]);
    });
    input.eraseContainer();
    whileDragging({bentId}, {40, 0}, [&] { EXPECT_EQ(boxesOf(bentId).size(), 4u); });
}

TEST_F(StretchInput, AMiddleGripEndsTheWalkOverTheDraggedGripsButAPointLikeLineDoesNot)
{
    showDimensions(1, 0);
    const OdDbObjectId line = drawing.addLine({0, 0}, {10, 0});
    // Start, middle and end of this line fall on the same point. Its middle grip therefore must
    // not end the walk, and it has no length to measure.
    const OdDbObjectId point = drawing.addLine({5, 0}, {5, 0});
    const OdDbObjectId other = drawing.addLine({5, 0}, {5, 10});
    // The grips are walked from the last dragged to the first: the other line's, the dot's, then the first line's.
    whileDragging({line, point, other}, {5, 0}, [&] {
        EXPECT_THAT(boxesOf(other), SizeIs(4));
        EXPECT_THAT(boxesOf(point), IsEmpty());
        EXPECT_THAT(boxesOf(line), IsEmpty()) << "its middle grip is dragged";
    });
    input.eraseContainer();
    const OdDbObjectId crossing = drawing.addLine({0, 0}, {10, 0});
    // Here the middle grip of the crossing line is walked first and ends the walk before the other
    // line's end is reached, so even that end gets no boxes.
    whileDragging({other, crossing}, {5, 0}, [&] { EXPECT_THAT(input.getInputBoxArray(), IsEmpty()); });
}

// With two dimensions wanted, an ellipse's one box leaves room for the next object's.
TEST_F(StretchInput, AnEllipseDraggedWithALineLeavesTheLineItsBoxesWhenTwoAreWanted)
{
    showDimensions(1, 0);
    const OdDbObjectId line = drawing.addLine({10, 0}, {20, 0});
    const OdDbEllipsePtr ellipse = OdDbEllipse::createObject();
    // The major axis of length 10 puts a quadrant of the ellipse at (10,0), exactly on the start
    // of the line, so one click takes both grips.
    ellipse->set({0, 0, 0}, OdGeVector3d::kZAxis, {10, 0, 0}, 0.5);
    const OdDbObjectId ellipseId = drawing.add(ellipse);
    // The grips are walked from the last dragged to the first: the ellipse's first.
    whileDragging({line, ellipseId}, {10, 0}, [&] {
        // The ellipse gives one box for the radius at its grip. The line behind it still gets its
        // full group of four, so a single box does not count as the two that were wanted.
        EXPECT_THAT(boxesOf(ellipseId), ElementsAre(Shown{DimLengthOnly, true}));
        EXPECT_THAT(boxesOf(line), SizeIs(4));
    });
}

// A grip that the stretch boxes cannot measure leaves the point to the pointer boxes.
TEST_F(StretchInput, TellsWhichDraggedGripsItCanMeasure)
{
    showDimensions(1, 0);
    const OdDbObjectId line = drawing.addLine({0, 0}, {10, 0});
    const OdDbCirclePtr circle = OdDbCircle::createObject();
    circle->setCenter({30, 0, 0});
    circle->setRadius(5);
    const OdDbObjectId circleId = drawing.add(circle);
    const OdDbArcPtr arc = OdDbArc::createObject();
    arc->setCenter({60, 0, 0});
    arc->setRadius(5);
    arc->setStartAngle(0);
    arc->setEndAngle(std::numbers::pi);
    const OdDbObjectId arcId = drawing.add(arc);
    const OdDbObjectId corner = addCorner();
    // The middle of a line or segment and the centre of a circle or arc move the object as a whole
    // or have no single dimension, and so are marked as not measured.
    const std::tuple<const char*, OdDbObjectId, TestPoint, bool> cases[] = {
        {"line end", line, {10, 0}, true},
        {"line middle", line, {5, 0}, false},
        {"circle quadrant", circleId, {35, 0}, true},
        {"circle centre", circleId, {30, 0}, false},
        {"arc end", arcId, {65, 0}, true},
        {"arc centre", arcId, {60, 0}, false},
        {"polyline vertex", corner, {10, 0}, true},
        {"polyline middle", corner, {5, 0}, false},
    };
    for (const auto& [what, id, grip, measured] : cases) {
        input.eraseContainer();
        // The flag starts as the opposite of what is expected, and so does the local copy. The row
        // can then pass only if the drag ran and the update itself wrote the flag.
        tracker.setValidStretchPointInternally(!measured);
        bool valid = !measured;
        whileDragging({id}, grip, [&] {
            update();
            valid = tracker.isvalidStretchPointInternally();
        });
        EXPECT_EQ(valid, measured) << what;
    }
}

// A locked change of a line's length pulls its length into the lock: with one box shown the length becomes the box
// being typed in, with two it is only held.
TEST_F(StretchInput, ALockedLengthChangeLocksTheLengthAsTheShownBoxesAskFor)
{
    const OdDbObjectId line = drawing.addLine({0, 0}, {10, 0});
    // With one box shown there is no room for a second, so the locked length also becomes the box
    // to type in: LockedActive. With two shown it becomes plain Locked.
    for (const auto& setting : {std::pair(0, LockedActive), std::pair(1, Locked)}) {
        const int divisions = setting.first;
        const eState expected = setting.second;
        showDimensions(divisions, 0);
        input.eraseContainer();
        whileDragging({line}, {10, 0}, [&] {
            // The length starts Live and its change Locked, so a lock on the length afterwards can
            // have come from getLockPoint alone.
            box(line, DimLength)->setState(Live);
            box(line, StretchLength)->setState(Locked);
            OdGePoint3d point;
            input.getLockPoint(line, point);
            EXPECT_EQ(box(line, DimLength)->state(), expected) << "DYNDIVIS " << divisions;
        });
    }
}

// The update that follows a box losing the focus leaves the boxes as they were; the one after measures again.
TEST_F(StretchInput, MeasuresAgainAfterTheUpdateThatFollowsALostFocus)
{
    showDimensions(1, 0);
    const OdDbObjectId line = drawing.addLine({0, 0}, {10, 0});
    select({line});
    // The first update measures 13 with the cursor at (13,0), which gives the box a value that can
    // be told apart from the 16 of the next position.
    type(
        moveTo({10, 0}), click({10, 0}), moveTo({13, 0}), [&] { update(); }, moveTo({16, 0}),
        [&] {
            // The flag holds for a single update. The first one after it keeps 13 although the
            // cursor is at 16; the second finds the flag gone and measures 16.
            tracker.setFocusOut(true);
            update();
            EXPECT_DOUBLE_EQ(box(line, DimLength)->getValue(), 13.0) << "not measured";
            update();
            EXPECT_DOUBLE_EQ(box(line, DimLength)->getValue(), 16.0);
        },
        "^C");
}

// While a vertex's length is typed, the point that is drawn keeps following the cursor's direction.
TEST_F(StretchInput, AVertexWithATypedLengthFollowsTheCursorsDirectionUntilAccepted)
{
    showDimensions(1, 0);
    const OdDbObjectId corner = addCorner();
    select({corner});
    type(
        moveTo({10, 0}), click({10, 0}), moveTo({12, 4}),
        [&] {
            // The update measures the vertex at the cursor before the length is typed, so the lock
            // point has a direction to be taken along.
            update();
            typeInto(box(corner, DimLength, 0), "5");
            OdGePoint3d point;
            ASSERT_TRUE(input.getLockPoint(corner, point));
            // The cross product of two parallel vectors is zero. A point 5 from the origin towards
            // (12,4), about (4.74, 1.58), meets this, while one left on the x axis would not. The
            // distance itself is not checked here.
            const OdGeVector3d towardsCursor = OdGePoint3d(12, 4, 0) - OdGePoint3d::kOrigin;
            EXPECT_NEAR(towardsCursor.crossProduct(point - OdGePoint3d::kOrigin).length(), 0.0, 1e-6)
                << point.x << "," << point.y;
        },
        "^C");
}

// The boxes that go while the mouse is away come back with the focus where it was: typing goes on in the same box.
TEST_F(StretchInput, TheBoxTypedInKeepsTheFocusWhileTheMouseIsAway)
{
    showDimensions(1, 0);
    const OdDbCirclePtr circle = OdDbCircle::createObject();
    circle->setCenter({20, 0, 0});
    circle->setRadius(5);
    const OdDbObjectId id = drawing.add(circle);
    select({id});
    type(
        moveTo({25, 0}), click({25, 0}), moveTo({26, 0}),
        [&] {
            update();
            // The radius box has the focus from the first update on. This is the state that has to
            // survive the mouse leaving and coming back.
            ASSERT_TRUE(box(id, DimLength)->hasFocus());
            // After the leave, the update hides the boxes, and a hidden widget loses its focus.
            // The next update, back over the drawing, therefore has to give it back to the right
            // box.
            document->GetInputContext()->ProcessLeave();
            update();
        },
        moveTo({26.5, 0}),
        [&] {
            update();
            EXPECT_TRUE(box(id, DimLength)->hasFocus());
            // Had the focus passed through the radius change on its way back, that box would have
            // been opened and would no longer be Live.
            EXPECT_EQ(box(id, StretchLength)->state(), Live) << "the radius change was not opened on the way";
        },
        "^C");
}

TEST_F(StretchInput, FillsOncePerDrag)
{
    const OdDbObjectId line = drawing.addLine({0, 0}, {10, 0});
    whileDragging({line}, {10, 0}, [&] {
        // The pointers are compared, not the values, so the test would notice boxes that were
        // thrown away and made anew with the same contents.
        const std::vector<CLuDynamicInputBox*> first = input.getInputBoxArray();
        input.fillContainer();
        EXPECT_EQ(input.getInputBoxArray(), first);
        EXPECT_EQ(box(line, DimAngle), first[2]);
        // A type that the line has no box for gives null, and so does an object that is not being
        // dragged. Callers of getInputBox have to allow for both.
        EXPECT_EQ(box(line, Distance), nullptr);
        EXPECT_EQ(box(drawing.addLine({0, 0}, {1, 1}), DimLength), nullptr);
    });
}

TEST_F(StretchInput, BothEndsOfALineDraggedTogetherLeaveItOneSetOfBoxes)
{
    const OdDbObjectId line = drawing.addLine({0, 0}, {10, 0});
    select({line});
    // Holding Shift adds each end to the hot grips without starting the edit. The last click,
    // without Shift, starts the drag of both together.
    type(
        moveTo({0, 0}), click({0, 0}, Qt::ShiftModifier), moveTo({10, 0}), click({10, 0}, Qt::ShiftModifier),
        click({10, 0}),
        [&] {
            ASSERT_EQ(grips().FindByStatus(OdDbGripOperations::kDragImageGrip).size(), 2u);
            input.checkGripState();
            input.fillContainer();
            // Two dragged ends could give eight boxes. The object keeps one group of four, that of
            // the grip walked last.
            ASSERT_EQ(input.getInputBoxArray().size(), 4u);
            // A QPointer turns null when its widget is deleted, so a box destroyed too early shows
            // up as null and not as a dangling pointer.
            std::vector<QPointer<CLuDynamicInputBox>> kept;
            for (CLuDynamicInputBox* box : input.getInputBoxArray())
                kept.emplace_back(box);
            // Widgets released with deleteLater stay until their event is delivered. Sending those
            // events now makes the replaced boxes really go before the view's children are
            // counted.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_THAT(kept, Each(Ne(nullptr))) << "the boxes of the grip walked last stay";
            const QList<CLuDynamicInputBox*> all = view.findChildren<CLuDynamicInputBox*>();
            // The view can also hold boxes of the tracker's other inputs, so the count is limited
            // to those that belong to this one.
            const auto own = [&](const CLuDynamicInputBox* box) { return box->input() == &input; };
            EXPECT_EQ(std::ranges::count_if(all, own), 4) << "those it replaced are gone";
        },
        "^C");
}

TEST_F(StretchInput, TellsTheLocksOfTheVisibleBoxesApartFromThoseOfAnObject)
{
    const OdDbObjectId line = drawing.addLine({0, 0}, {10, 0});
    showDimensions(0, 0);
    whileDragging({line}, {10, 0}, [&] {
        // The check for one object also looks at its hidden boxes, because a hidden lock still
        // fixes the point. The two checks without an object look at the visible boxes.
        box(line, DimLength)->setState(Locked); // hidden
        EXPECT_TRUE(input.isLocked(line));
        EXPECT_FALSE(input.isLockedStrictly());
        EXPECT_FALSE(input.isLocked());

        // With DYNDIVIS 0 the length change is the box that the settings show. Locking it
        // satisfies the strict check, and it takes a typed value as well before isLocked without
        // an object and isControlOpenedForEditing say yes.
        CLuDynamicInputBox* shown = box(line, StretchLength);
        shown->setVisible(true);
        shown->setState(Locked);
        EXPECT_TRUE(input.isLockedStrictly());
        EXPECT_FALSE(input.isLocked()) << "a lock alone holds no typing";
        EXPECT_FALSE(input.isControlOpenedForEditing());
        typeInto(shown, "5");
        EXPECT_TRUE(input.isLocked());
        EXPECT_TRUE(input.isControlOpenedForEditing());
        EXPECT_TRUE(input.isEditorAvailableToCatchFocus());
    });
}

TEST_F(StretchInput, ShowsNothingWithoutDimensionalInputOrAfterAnAccept)
{
    const OdDbObjectId line = drawing.addLine({0, 0}, {10, 0});
    select({line});
    type(
        moveTo({10, 0}), click({10, 0}),
        [&] {
            const CLuHitTestInfo* hit = document->GetInputContext()->GetHitTestInfo();
            // The hit test shows the cursor over the drawing and a grip is being dragged, so the
            // boxes may be drawn. The steps that follow take away one condition at a time and
            // mostly put it back before the next.
            EXPECT_TRUE(input.checkInputVisibility(nullptr, hit));
            EXPECT_TRUE(input.canDrawStretch());

            // An accepted input stays out of sight until initialize clears the acceptance, so that
            // the boxes do not come up again over a point already given.
            input.setAccepted(true);
            EXPECT_FALSE(input.checkInputVisibility(nullptr, hit));
            input.initialize();
            EXPECT_TRUE(input.checkInputVisibility(nullptr, hit));
        },
        [&] {
            // The mouse leaves the drawing area: the boxes go with it, as the other inputs' do.
            document->GetInputContext()->ProcessLeave();
            // The hit test is fetched again after the leave, since it is the cursor's place over
            // the drawing that the check depends on.
            EXPECT_FALSE(input.checkInputVisibility(nullptr, document->GetInputContext()->GetHitTestInfo()));
            update();
            EXPECT_FALSE(input.isVisible());
        },
        moveTo({10, 0}),
        [&] {
            const CLuHitTestInfo* hit = document->GetInputContext()->GetHitTestInfo();
            EXPECT_TRUE(input.checkInputVisibility(nullptr, hit)) << "back in the drawing area";

            tracker.setHideTrackerWithInCommand(true);
            EXPECT_FALSE(input.checkInputVisibility(nullptr, hit)) << "while the command keeps dynamic input away";
            tracker.setHideTrackerWithInCommand(false);
            tracker.setOverrideStretchInputwithPointerType(true);
            EXPECT_FALSE(input.checkInputVisibility(nullptr, hit)) << "while the pointer boxes stand in";
            tracker.setOverrideStretchInputwithPointerType(false);

            // The variable takes effect once the tracker has read the settings again. Mode 1 turns
            // dimensional input off, and mode 3 brings it back for the last check of the drag.
            odSetVar(OdVar::DYNMODE, 1);
            tracker.updateSystemVariables(document.get());
            EXPECT_FALSE(input.checkInputVisibility(nullptr, hit)) << "pointer input only";
            odSetVar(OdVar::DYNMODE, 3);
            tracker.updateSystemVariables(document.get());

            tracker.setInsideStretchCommand(false);
            EXPECT_FALSE(input.checkInputVisibility(nullptr, hit));
        },
        "^C");
    const CLuHitTestInfo* idle = document->GetInputContext()->GetHitTestInfo();
    // The command flag is set again after the cancel, so the refusal here comes from there being
    // no dragged grip and not from the flag.
    tracker.setInsideStretchCommand(true);
    EXPECT_FALSE(input.checkInputVisibility(nullptr, idle)) << "no grip is dragged, and nothing is asked";
    EXPECT_FALSE(input.canDrawStretch());
}

TEST_F(StretchInput, TabFromATypedLengthChangeSetsTheLengthThatItGivesAndLocksIt)
{
    showDimensions(2, 15);
    const OdDbObjectId line = drawing.addLine({0, 0}, {10, 0});
    select({line});
    type(
        moveTo({10, 0}), click({10, 0}), moveTo({13, 0}),
        [&] {
            update();
            // The base point is where the dragged grip was, and the lock point follows the cursor.
            // Between them they give the change: from (10,0) to (13,0) the line grows by 3.
            EXPECT_TRUE(input.dragBasePoint().isEqualTo({10, 0, 0}));
            EXPECT_TRUE(input.lockPoint().isEqualTo({13, 0, 0}));
            box(line, StretchLength)->setVisible(true);
            // The cursor is beyond the old end, so the typed 5 is added to the original 10 and
            // gives 15. The 13 measured at the cursor plays no part in the sum.
            typeInto(box(line, StretchLength), "5");
            // With DYNDIVIS 2 the chosen boxes are visible together, so Tab has none to swap. The
            // stretch input works out the partner and leaves the move to the next box to the box
            // itself.
            EXPECT_FALSE(pressTab()) << "the box goes on with its own Tab";
            EXPECT_EQ(box(line, DimLength)->state(), Locked);
            EXPECT_DOUBLE_EQ(box(line, DimLength)->getValue(), 15.0);
        },
        "^C");
}

// A typed angle of a line, left with Tab, shows how far it turns the line in the angle change box.
TEST_F(StretchInput, TabFromATypedAngleShowsItsChangeFromTheLinesAngle)
{
    showDimensions(2, 15);
    const OdDbObjectId line = drawing.addLine({0, 0}, {10, 10});
    select({line});
    type(
        moveTo({10, 10}), click({10, 10}), moveTo({11, 12}),
        [&] {
            update();
            // With each box back to Live, a lock found after the Tab can be put down to the Tab.
            for (CLuDynamicInputBox* other : input.getObjectInputBoxArray(line))
                other->setState(Live);
            box(line, DimAngle)->setVisible(true);
            typeInto(box(line, DimAngle), "60");
            EXPECT_FALSE(pressTab());
            EXPECT_EQ(box(line, StretchAngle)->state(), Locked);
            // The line from (0,0) to (10,10) lies at 45 degrees, so a typed 60 turns it by 15
            // degrees, which is pi / 12. The text is in degrees and the value of the box in
            // radians.
            EXPECT_NEAR(box(line, StretchAngle)->getValue(), std::numbers::pi / 12, 1e-9);
        },
        "^C");
}

// Tab pressed in the box itself, as the user presses it.
TEST_F(StretchInput, TabInATypedLengthChangeBoxLocksTheLengthThatItGives)
{
    showDimensions(2, 15);
    const OdDbObjectId line = drawing.addLine({0, 0}, {10, 0});
    select({line});
    type(
        moveTo({10, 0}), click({10, 0}), moveTo({13, 0}),
        [&] {
            update();
            CLuDynamicInputBox* change = box(line, StretchLength);
            change->setVisible(true);
            // The focus is given to the box before the key is sent, since Tab moves on from the
            // box that has it.
            change->setFocus();
            typeInto(change, "5");
            // The key event goes to the widget, so the box's own Tab handling runs after the
            // stretch input's part. That is why the length ends as LockedActive here and as Locked
            // in the tests that call pressTab.
            QTest::keyClick(change, Qt::Key_Tab);
            // Locked, and the box that Tab went on to.
            EXPECT_EQ(box(line, DimLength)->state(), LockedActive);
            EXPECT_DOUBLE_EQ(box(line, DimLength)->getValue(), 15.0);
        },
        "^C");
}

// A change typed with a minus goes against the cursor: the line grows while the cursor shortens it, and shrinks while
// the cursor lengthens it. The change box then shows how far the line's length moved.
TEST_F(StretchInput, TabFromALengthChangeTypedWithAMinusGoesAgainstTheCursor)
{
    showDimensions(2, 15);
    const OdDbObjectId line = drawing.addLine({0, 0}, {10, 0});
    select({line});
    const struct {
        TestPoint cursor;
        double length;
    } cases[] = {{{7, 0}, 14}, {{13, 0}, 6}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.cursor.x);
        type(
            moveTo({10, 0}), click({10, 0}), moveTo(row.cursor),
            [&] {
                update();
                CLuDynamicInputBox* change = box(line, StretchLength);
                change->setVisible(true);
                typeInto(change, "-4");
                EXPECT_FALSE(pressTab());
                EXPECT_EQ(box(line, DimLength)->state(), Locked);
                EXPECT_DOUBLE_EQ(box(line, DimLength)->getValue(), row.length);
                // The change box is written back with the distance between the old and the new
                // length, without a sign: 14 and 6 are both 4 away from 10.
                EXPECT_DOUBLE_EQ(change->getValue(), 4);
            },
            "^C");
        input.eraseContainer();
    }
}

TEST_F(StretchInput, TabFromATypedRadiusChangeGrowsTheCircleWhenTheCursorIsOutside)
{
    showDimensions(2, 15);
    const OdDbCirclePtr round = OdDbCircle::createObject();
    round->setRadius(10);
    const OdDbObjectId circle = drawing.add(round);
    select({circle});
    // Radius 10: the typed change adds outside the circle and is taken off inside it.
    // Inside, the change box is written back with what the new radius takes off.
    const std::vector<std::tuple<TestPoint, QString, double, std::optional<double>>> cases = {
        {{13, 0}, "5", 15, std::nullopt}, {{13, 0}, "-5", 5, std::nullopt}, {{6, 0}, "4", 6, 4}, {{6, 0}, "12", 2, 8}};
    for (const auto& row : cases) {
        const auto& [cursor, typed, radius, change] = row;
        type(
            moveTo({10, 0}), click({10, 0}), moveTo(cursor),
            [&, &typed = typed, radius = radius, change = change] {
                update();
                CLuDynamicInputBox* changeBox = box(circle, StretchLength);
                box(circle, DimLength)->setVisible(true);
                changeBox->setVisible(true);
                typeInto(changeBox, typed);
                EXPECT_FALSE(pressTab());
                EXPECT_EQ(box(circle, DimLength)->state(), Locked);
                EXPECT_DOUBLE_EQ(box(circle, DimLength)->getValue(), radius) << typed.toStdString();
                // The rows without a change leave the change box unchecked; for the cursor inside
                // the circle the value written back is part of what is expected.
                if (change) {
                    EXPECT_DOUBLE_EQ(changeBox->getValue(), *change) << typed.toStdString();
                }
            },
            "^C");
        input.eraseContainer();
    }
}

TEST_F(StretchInput, OpensTheFirstVisibleBoxForTypingAndGivesTheOthersTheirSavedStates)
{
    showDimensions(2, 15);
    const OdDbObjectId line = drawing.addLine({0, 0}, {10, 0});
    whileDragging({line}, {10, 0}, [&] {
        // Only visible boxes come into question for typing, and a drag without an update leaves
        // their visibility open, so it is set here.
        for (CLuDynamicInputBox* each : input.getInputBoxArray())
            each->setVisible(true);
        // The saved state is kept apart from the current one. The angle is therefore still Live
        // until openForEdit takes the saved lock back, while boxes without a saved lock end up
        // Live.
        box(line, DimAngle)->setStateBeforeFocusOut(Locked);
        input.openForEdit(true);
        // The length change comes first in the container of a line, so that is the box that is
        // opened.
        EXPECT_EQ(box(line, StretchLength)->state(), Active);
        EXPECT_EQ(box(line, DimLength)->state(), Live);
        EXPECT_EQ(box(line, DimAngle)->state(), Locked);
        EXPECT_EQ(box(line, StretchAngle)->state(), Live);
    });
}

TEST_F(StretchInput, TabWithTwoBoxesShownLocksTheTypedPairAndTurnsToTheAngles)
{
    showDimensions(1, 0);
    const OdDbObjectId line = drawing.addLine({0, 0}, {10, 0});
    whileDragging({line}, {10, 0}, [&] {
        CLuDynamicInputBox* length = box(line, DimLength);
        length->setVisible(true);
        typeInto(length, "12");
        // With two boxes shown Tab has to swap one for another, so the input takes the key itself
        // and returns true. It hides the length, locks it together with its change, and lets the
        // angle change be drawn in its place.
        EXPECT_TRUE(pressTab());
        EXPECT_EQ(length->state(), Locked);
        EXPECT_EQ(box(line, StretchLength)->state(), Locked);
        EXPECT_FALSE(length->isVisible());
        // The two checks differ: the first is the widget's own visibility, the second whether a
        // later update may draw it. Clearing just the first would let the box return at the next
        // update.
        EXPECT_FALSE(length->canDrawControl());
        EXPECT_TRUE(box(line, StretchAngle)->canDrawControl());
    });
}

TEST_F(StretchInput, TabWithOneBoxShownMovesACircleBetweenItsRadiusAndItsChange)
{
    showDimensions(0, 0);
    const OdDbCirclePtr circle = OdDbCircle::createObject();
    circle->setRadius(5);
    const OdDbObjectId id = drawing.add(circle);
    whileDragging({id}, {5, 0}, [&] {
        CLuDynamicInputBox* radius = box(id, DimLength);
        CLuDynamicInputBox* change = box(id, StretchLength);
        // The update that would show the box is not run here, so the radius box is shown and
        // opened by hand to give Tab something to leave.
        radius->setVisible(true);
        radius->setState(Active);
        EXPECT_TRUE(pressTab());
        EXPECT_FALSE(radius->isVisible());
        EXPECT_TRUE(change->isVisible());
        change->setState(Active);
        // The first Tab can leave a state on the radius box. Setting it Live makes the change the
        // one open box, so the second Tab has to go back the other way.
        radius->setState(Live);
        EXPECT_TRUE(pressTab());
        EXPECT_TRUE(radius->isVisible());
        EXPECT_FALSE(change->isVisible());
    });
}

struct LineTabCase {
    // Types of boxes, as numbers: the box that Tab leaves, its partner that must lock with it, a
    // box of the other pair locked beforehand, the one that must follow that lock, and the one
    // that comes into view.
    int left;
    int lockedWith;
    int partnerLocked;
    int follows;
    int shown;
};

class StretchInputLineTab : public StretchInput, public WithParamInterface<LineTabCase> {};

TEST_P(StretchInputLineTab, TabWithTwoBoxesLocksTheTypedPairAndShowsTheNextBoxOfTheTurn)
{
    const LineTabCase& turn = GetParam();
    showDimensions(1, 0);
    const OdDbObjectId line = drawing.addLine({0, 0}, {10, 0});
    // The pairs are length with its change and angle with its change. Leaving a typed box locks
    // both of its pair, because either value fixes the other.
    whileDragging({line}, {10, 0}, [&] {
        for (CLuDynamicInputBox* each : input.getObjectInputBoxArray(line))
            each->setControlToDraw(false);
        // One half of the other pair is locked in advance, to show that Tab also completes that
        // pair and not just the one that was typed in.
        box(line, turn.partnerLocked)->setState(Locked);
        CLuDynamicInputBox* left = box(line, turn.left);
        left->setControlToDraw(true);
        left->setVisible(true);
        typeInto(left, "5");
        EXPECT_TRUE(pressTab());
        EXPECT_TRUE(left->isHidden());
        for (CLuDynamicInputBox* each : input.getObjectInputBoxArray(line))
            EXPECT_EQ(each->canDrawControl(), each->inputType() == turn.shown) << each->inputType();
        EXPECT_EQ(left->state(), Locked);
        EXPECT_EQ(box(line, turn.lockedWith)->state(), Locked);
        EXPECT_EQ(box(line, turn.follows)->state(), Locked) << "the other pair follows a lock of its own";
    });
}

// The first row leaves the length: its change locks with it, the angle change follows the angle
// locked beforehand, and the angle change comes into view. The turn runs from length to angle
// change to length, and from angle to length change to angle, so it crosses to the other pair at
// each step.
INSTANTIATE_TEST_SUITE_P(EachBoxOfALine, StretchInputLineTab,
                         Values(LineTabCase{DimLength, StretchLength, DimAngle, StretchAngle, StretchAngle},
                                LineTabCase{DimAngle, StretchAngle, DimLength, StretchLength, StretchLength},
                                LineTabCase{StretchLength, DimLength, StretchAngle, DimAngle, DimAngle},
                                LineTabCase{StretchAngle, DimAngle, StretchLength, DimLength, DimLength}));

// A typed change of angle or length gives its partner the line's own angle or length with the change added, turned the
// way the cursor went.
TEST_F(StretchInput, TabFromATypedChangeGivesThePartnerTheLinesOwnValueWithTheChange)
{
    showDimensions(1, 0);
    const OdDbObjectId line = drawing.addLine({0, 0}, {10, 0});
    const struct {
        int typed;
        int partner;
        const char* text;
        double value;
    } cases[] = {
        {StretchAngle, DimAngle, "30", OdGe::toRadians(30)},
        {StretchLength, DimLength, "4", 14},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.text);
        whileDragging({line}, {10, 0}, [&] {
            // Without an update the base point and the line's own values would not have been
            // measured, and the change would have nothing to be added to.
            update();
            ASSERT_TRUE(input.dragBasePoint().isEqualTo({10, 0, 0}));
            for (CLuDynamicInputBox* other : input.getObjectInputBoxArray(line)) {
                // Both drawing and state are reset, so a lock or a shown box from the pass before
                // cannot influence which partner is filled.
                other->setControlToDraw(false);
                other->setState(Live);
            }
            CLuDynamicInputBox* typed = box(line, each.typed);
            typed->setControlToDraw(true);
            typed->setVisible(true);
            typeInto(typed, each.text);
            pressTab();
            EXPECT_NEAR(box(line, each.partner)->getValue(), each.value, 1e-9);
        });
    }
}

// A vertex between two straight segments has, for each segment, its length, angle change, length change and angle;
// DYNDIVIS and DYNDIGRIP pick those that show, as at a line's end.
TEST_F(StretchInput, ShowsTheBoxesOfAPolylineVertexThatTheSettingsAskFor)
{
    const OdDbObjectId id = addCorner();
    const struct {
        int count;
        int choice;
        std::vector<bool> shown;
    } rows[] = {
        {0, 0, {true, false, false, false, false, false, false, false}},
        {1, 0, {true, true, false, false, false, false, false, false}},
        {2, 1, {true, false, false, false, true, false, false, false}},
        {2, 2, {false, false, true, false, false, false, true, false}},
        {2, 8, {false, true, false, false, false, true, false, false}},
    };
    for (const auto& row : rows) {
        showDimensions(row.count, row.choice);
        input.eraseContainer();
        std::vector<bool> shown;
        whileDragging({id}, {10, 0}, [&] {
            // The flags are collected during the drag and compared after it. If the drag had not
            // run, the list would be empty and the comparison would fail.
            for (const CLuDynamicInputBox* own : input.getObjectInputBoxArray(id))
                shown.push_back(own->canDrawControl());
        });
        EXPECT_EQ(shown, row.shown) << "DYNDIVIS " << row.count << ", DYNDIGRIP " << row.choice;
    }
}

TEST_F(StretchInput, TabWithOneBoxShownWalksAPolylineVertexPastItsAbsoluteAngles)
{
    showDimensions(0, 0);
    const OdDbObjectId id = addCorner();
    whileDragging({id}, {10, 0}, [&] {
        const std::vector<CLuDynamicInputBox*> own = input.getObjectInputBoxArray(id);
        ASSERT_EQ(own.size(), 8u);
        // Reads the positions from the widgets' visibility, so it can tell both that a new box
        // came up and that the old one went.
        const auto shownPositions = [&own] {
            std::vector<int> positions;
            for (std::size_t i = 0; i < own.size(); ++i)
                if (!own[i]->isHidden())
                    positions.push_back(static_cast<int>(i));
            return positions;
        };
        own[0]->setVisible(true);
        std::vector<int> visited;
        for (int step = 0; step < 6; ++step) {
            // The visible box is opened and the hidden ones are set back to Live, because Tab
            // starts from the open box and the locks of the last step would otherwise remain.
            for (CLuDynamicInputBox* each : own)
                each->setState(each->isHidden() ? Live : Active);
            EXPECT_TRUE(pressTab());
            const std::vector<int> shown = shownPositions();
            ASSERT_EQ(shown.size(), 1u);
            visited.push_back(shown.front());
        }
        // Six presses go once round: 0 to 1, 2, 4, 5, 6 and back to 0. The starting position is
        // not in the list, as it is the result of a step that is recorded.
        EXPECT_THAT(visited, ElementsAre(1, 2, 4, 5, 6, 0)) << "positions 3 and 7 hold the absolute angles";
    });
}

// A vertex between two straight segments has the length, angle change, length change and angle of each, in that order.
// Two boxes at a time, Tab shows the next box of the turn: after the first segment's angle change its second length,
// after the second segment's the first length again; an angle, which is only shown, keeps its place.
TEST_F(StretchInput, TabWithTwoBoxesTurnsAVertexThroughTheBoxesOfBothItsSegments)
{
    showDimensions(1, 0);
    const OdDbObjectId id = addCorner();
    whileDragging({id}, {10, 0}, [&] {
        const std::vector<CLuDynamicInputBox*> own = input.getObjectInputBoxArray(id);
        ASSERT_EQ(own.size(), 8u);
        // As pairs on the screen this slides along the turn 0, 1, 2, 4, 5, 6: with 0 and 1 shown,
        // leaving 0 brings 2, then leaving 1 brings 4. At the end, leaving 5 brings 0 and leaving
        // 6 brings 1. Position 3 is an absolute angle outside the turn and stays where it is.
        const std::pair<int, int> turns[] = {{0, 2}, {1, 4}, {2, 5}, {3, 3}, {4, 6}, {5, 0}, {6, 1}};
        for (const auto& [left, next] : turns) {
            for (CLuDynamicInputBox* each : own) {
                each->setControlToDraw(false);
                each->setVisible(false);
                each->setState(Live);
            }
            // Just the box being left is drawn, though two would be shown in use. Whatever is
            // drawn after the Tab is then the single box that it brought in.
            own[left]->setControlToDraw(true);
            own[left]->setVisible(true);
            own[left]->setState(Active);
            EXPECT_TRUE(pressTab()) << "from " << left;
            std::vector<int> drawn;
            for (std::size_t i = 0; i < own.size(); ++i)
                if (own[i]->canDrawControl())
                    drawn.push_back(static_cast<int>(i));
            EXPECT_THAT(drawn, ElementsAre(next)) << "from " << left;
        }
    });
}

TEST_F(StretchInput, TabWithTwoBoxesTurnsTheActiveLineOfSeveralWithinItsOwnBoxes)
{
    showDimensions(1, 0);
    const OdDbObjectId first = drawing.addLine({0, 0}, {10, 0});
    const OdDbObjectId second = drawing.addLine({10, 0}, {10, 10});
    whileDragging({first, second}, {10, 0}, [&] {
        ASSERT_EQ(input.getInputBoxArray().size(), 8u);
        // The boxes of the object that comes second in the container.
        const OdDbObjectId later = std::max(first, second);
        const OdDbObjectId earlier = std::min(first, second);
        CLuDynamicInputBox* length = box(later, DimLength);
        length->setVisible(true);
        length->setState(Active);
        EXPECT_TRUE(pressTab());
        EXPECT_TRUE(box(later, StretchAngle)->canDrawControl());
        // The earlier line has a box of the same type, and it must stay hidden: Tab looks for the
        // next box among those of the active object.
        EXPECT_FALSE(box(earlier, StretchAngle)->canDrawControl());
    });
}

TEST_F(StretchInput, TabWithTwoBoxesTurnsAPolylineWithinItsOwnBoxesWhenACircleIsStretchedToo)
{
    showDimensions(1, 0);
    const OdDbPolylinePtr bent = OdDbPolyline::createObject();
    bent->addVertexAt(0, {0, 0});
    // The bulge makes the segment after (15,0) an arc, so the vertex has one straight segment and
    // four boxes instead of eight.
    bent->addVertexAt(1, {15, 0}, 1.0);
    bent->addVertexAt(2, {15, 10});
    const OdDbObjectId polyline = drawing.add(bent);
    const OdDbCirclePtr round = OdDbCircle::createObject();
    // The circle about (10,0) with radius 5 has a quadrant at (15,0), on the polyline's vertex, so
    // both are dragged together and the container holds 4 + 2 = 6 boxes.
    round->setCenter({10, 0, 0});
    round->setRadius(5);
    const OdDbObjectId circle = drawing.add(round);
    whileDragging({polyline, circle}, {15, 0}, [&] {
        const std::vector<CLuDynamicInputBox*> own = input.getObjectInputBoxArray(polyline);
        ASSERT_EQ(own.size(), 4u);
        ASSERT_EQ(input.getInputBoxArray().size(), 6u);
        const std::vector<Shown> circleBoxes = boxesOf(circle);
        own[1]->setVisible(true);
        own[1]->setState(Active);
        EXPECT_TRUE(pressTab());
        // At a vertex with two segments the angle change at 1 is followed by position 4. This
        // polyline ends at position 3, so the turn goes back to its own length at 0; position 4 of
        // the container would be a box of the circle.
        EXPECT_TRUE(own[0]->canDrawControl());
        EXPECT_TRUE(own[1]->isHidden());
        EXPECT_EQ(boxesOf(circle), circleBoxes) << "the circle's boxes lie past the polyline's";
    });
}

TEST_F(StretchInput, ALoneBoxKeepsItsTab)
{
    const OdDbArcPtr arc = OdDbArc::createObject();
    arc->setRadius(5);
    arc->setEndAngle(std::numbers::pi / 2);
    const OdDbObjectId id = drawing.add(arc);
    // The end of an arc has its angle as the one box. There is nothing to turn to, so the input
    // returns false and the box handles the key.
    whileDragging({id}, {5, 0}, [&] {
        box(id, DimAngleOnly)->setState(Active);
        EXPECT_FALSE(pressTab());
    });
}

TEST_F(StretchInput, PrefixCharactersSwitchToThePointerInput)
{
    const OdDbObjectId line = drawing.addLine({0, 0}, {10, 0});
    whileDragging({line}, {10, 0}, [&] {
        CLuDynamicInputBox* change = box(line, StretchLength);
        change->setVisible(true);
        change->setState(Active);
        // The mark typed as the first character picks how the coordinates that follow are read, so
        // it becomes the prefix of the pointer input and not part of the box's text.
        const std::pair<Qt::Key, CLuPointerInput::PointerType> marks[] = {
            {Qt::Key_NumberSign, CLuPointerInput::kAbsolute},
            {Qt::Key_At, CLuPointerInput::kRelative},
            {Qt::Key_Asterisk, CLuPointerInput::kWorld}};
        for (const auto& [key, expected] : marks) {
            SCOPED_TRACE(key);
            // The mark before has hidden the box, so it is shown and opened again for each key.
            // Without an open box there would be nothing to switch away from.
            change->setVisible(true);
            change->setState(Active);
            // The Qt key codes of these three marks equal their character codes, so the same
            // constant serves as the key and as the text of the event.
            QKeyEvent mark(QEvent::KeyPress, key, Qt::NoModifier, QString(QChar(key)));
            EXPECT_TRUE(input.validateInputBoxKey(&mark, key));
            EXPECT_TRUE(tracker.GetSwitchToPointerInput());
            EXPECT_EQ(tracker.GetPointerInputPrefix(), expected);
            EXPECT_TRUE(change->isHidden());
            tracker.refereshInput();
        }

        change->setVisible(true);
        // The other marks come before a number; this one comes after it. A typed 10 followed by
        // "<" is the distance of a polar entry, so the switch is to polar input.
        typeInto(change, "10");
        tracker.refereshInput();
        QKeyEvent less(QEvent::KeyPress, Qt::Key_Less, Qt::NoModifier, "<");
        EXPECT_TRUE(input.validateInputBoxKey(&less, Qt::Key_Less));
        EXPECT_TRUE(tracker.GetSwitchToPolarInput());
        EXPECT_TRUE(change->isHidden());

        QKeyEvent letter(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
        // An ordinary letter is no prefix: the input returns false and the key goes on to the box.
        EXPECT_FALSE(input.validateInputBoxKey(&letter, Qt::Key_A));
    });
}

// The value typed before a comma becomes the first coordinate, read in the drawing's units.
TEST_F(StretchInput, ACommaAfterATypedRadiusTakesItInTheDrawingsUnitsAsTheFirstCoordinate)
{
    // Units of type 4 are architectural, feet and inches. The text 1'6" then reads as 12 + 6 = 18,
    // and a plain decimal reading would not give that.
    database()->set(OdVar::LUNITS, std::int16_t(4));
    const OdDbArcPtr arc = OdDbArc::createObject();
    arc->setCenter({0, 0, 0});
    arc->setRadius(5);
    arc->setStartAngle(0);
    arc->setEndAngle(std::numbers::pi);
    const OdDbObjectId id = drawing.add(arc);
    whileDragging({id}, {0, 5}, [&] {
        CLuDynamicInputBox* radius = box(id, DimLengthOnly);
        ASSERT_TRUE(radius);
        radius->setVisible(true);
        typeInto(radius, "1'6\"");
        QKeyEvent comma(QEvent::KeyPress, Qt::Key_Comma, Qt::NoModifier, ",");
        EXPECT_TRUE(input.validateInputBoxKey(&comma, Qt::Key_Comma));
        EXPECT_TRUE(tracker.GetSwitchToPointerInput());
        const CLuPointerInput* pointer = tracker.pointerInput();
        ASSERT_TRUE(pointer && !pointer->boxes().empty());
        EXPECT_DOUBLE_EQ(pointer->boxes().front()->getValue(), 18);
        // The first coordinate is locked, so the cursor no longer changes it while the second one
        // is typed.
        EXPECT_EQ(pointer->boxes().front()->state(), Locked);
    });
}

TEST_F(StretchInput, TellsTheSignOfATypedText)
{
    const std::vector<std::tuple<QString, bool, bool>> cases = {
        {"-5", false, false}, {"+5", true, true}, {"5", false, true}, {"", false, true}};
    for (const auto& [text, positive, notNegative] : cases) {
        // Both start as the opposite of what is expected, so a call that left one of them
        // unwritten would fail the row.
        bool first = !positive;
        bool second = !notNegative;
        CLuStretchInput::getSignOfIptBoxString(text, first, second);
        EXPECT_EQ(first, positive) << text.toStdString();
        EXPECT_EQ(second, notNegative) << text.toStdString();
    }
}

TEST_F(StretchInput, AKeyThatReachesTheTrackerAcceptsOnASpaceAndElseSwitchesToKeywords)
{
    const OdDbObjectId line = drawing.addLine({0, 0}, {10, 0});
    whileDragging({line}, {10, 0}, [&] {
        QKeyEvent letter(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, "b");
        // The drag is on, but no box is Active, so the letter is left to whoever is next in line.
        EXPECT_FALSE(input.processEvent(&letter)) << "no box is being entered";
        CLuDynamicInputBox* change = box(line, StretchLength);
        change->setVisible(true);
        change->setState(Active);
        // The same event is taken once a box is open. A letter is no part of a length, so it is
        // treated as the beginning of a keyword and the tracker is asked for keyword input.
        EXPECT_TRUE(input.processEvent(&letter));
        EXPECT_TRUE(tracker.GetSwitchToKeywordInput());
    });
}

TEST_F(StretchInput, SavedBoxesComeBackWithTheirTextsAndStates)
{
    const OdDbObjectId line = drawing.addLine({0, 0}, {10, 0});
    showDimensions(2, 15);
    whileDragging({line}, {10, 0}, [&] {
        typeInto(box(line, StretchLength), "4");
        box(line, DimAngle)->setTextString("0.5");
        box(line, DimAngle)->setState(Locked);
        // The records follow the order of the boxes, so the first is the length change typed
        // above. They are copies, and later edits of the boxes do not alter them.
        std::vector<CLuDynamicInputSettings> saved = input.getInputBoxes();
        ASSERT_EQ(saved.size(), 4u);
        EXPECT_EQ(saved[0].stateBeforeFocusOut(), Typed);

        // The text is taken back from the box after it has been set, since the box formats it in
        // its own way and "0.5" need not be what it shows.
        const QString angle = box(line, DimAngle)->textString();
        box(line, StretchLength)->setText("9");
        box(line, StretchLength)->setState(Live);
        box(line, DimAngle)->setState(Live);
        box(line, DimAngle)->setText("7");
        input.updateState(saved);
        EXPECT_EQ(box(line, StretchLength)->state(), Typed) << "a typed box is current again";
        EXPECT_DOUBLE_EQ(box(line, StretchLength)->getValue(), 4.0);
        // The whole text is selected again, so the next key replaces the value that came back
        // instead of adding to it.
        EXPECT_EQ(box(line, StretchLength)->selectedText(), box(line, StretchLength)->textString());
        EXPECT_EQ(box(line, DimAngle)->state(), Locked);
        EXPECT_EQ(box(line, DimAngle)->textString(), angle);

        // Three records for four boxes cannot be matched by position, so updateState leaves the
        // boxes alone and does not restore the first three.
        std::vector<CLuDynamicInputSettings> shorter(saved.begin(), saved.end() - 1);
        box(line, StretchLength)->setText("9");
        input.updateState(shorter);
        EXPECT_EQ(box(line, StretchLength)->textString(), "9") << "records that do not match change nothing";
        // The number of records fits here, but the second is now of another type than the box in
        // its place, and that box keeps its text.
        saved[1].setInputType(Distance);
        box(line, DimLength)->setText("9");
        input.updateState(saved);
        EXPECT_EQ(box(line, DimLength)->textString(), "9") << "nor does a record of another type";
    });
}

/// A reference at (100,0) of a block with parameters. Its grip at the base point is the one that a drag takes.
class StretchInputBlock : public StretchInput {
protected:
    using Kind = CLuModuleDynBlocks::ParameterKind;
    using Grip = CLuModuleDynBlocks::GripKind;

    StretchInputBlock()
    {
        blockId = drawing.addBlock("DOOR");
        drawing.addLine({0, 0}, {10, 0}, blockId);
        // The reference stands at (100,0), without turn or scale, so a point of the block is found
        // in the drawing 100 further along x. This keeps its grips apart from whatever lies at the
        // origin.
        const OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
        reference->setBlockTableRecord(blockId);
        reference->setPosition({100, 0, 0});
        door = drawing.add(reference);
    }
    // The product name is held by resources shared beyond the fixture, and some tests change it.
    // Putting it back keeps a change here from reaching the tests that follow.
    ~StretchInputBlock() override { GetLuResources()->SetProductName(productName); }

    void giveParameters(std::vector<CLuModuleDynBlocks::Parameter> parameters,
                        std::vector<CLuModuleDynBlocks::Grip> grips) const
    {
        // The block record is opened for writing, as the parameters and grips are stored with the
        // definition and not with the reference. A reference shows them because it points to that
        // record.
        CLuModuleDynBlocks::WriteGraph(*blockId.openAs<OdDbBlockTableRecord>(OdDb::kForWrite),
                                       {std::move(parameters), std::move(grips)});
    }
    /// One parameter whose grip is at the block's base point, from the other point.
    void giveParameterAtTheBase(Kind kind, Grip grip, const OdGePoint3d& other) const
    {
        // The last number in the grip is the index of its parameter in the list. The grip sits on
        // the parameter's first point, so the other point becomes the anchor that lengths and
        // angles are measured from.
        giveParameters({{kind, {0, 0, 0}, other, std::nullopt}}, {{grip, {0, 0, 0}, 0u}});
    }

    OdDbObjectId blockId;
    OdDbObjectId door;
    // Read when the fixture is made, before a test body can set another name.
    const CLuString productName = GetLuResources()->GetProductName();
};

TEST_F(StretchInputBlock, TellsWhatEachGripDrivesFromTheAnchor)
{
    // The reference exists, but its block has no parameters yet, so it counts as an ordinary block
    // until giveParameters has run.
    EXPECT_FALSE(input.isDynamicBlock(door));
    giveParameters({{Kind::kLinear, {0, 0, 0}, {10, 0, 0}, std::nullopt},
                    {Kind::kRotation, {0, 0, 0}, {0, 10, 0}, std::nullopt},
                    {Kind::kXY, {0, 0, 0}, {5, 5, 0}, std::nullopt},
                    {Kind::kConstraint, {0, 0, 0}, {3, 0, 0}, std::nullopt},
                    {Kind::kConstraint, {0, 0, 0}, {3, 0, 0}, OdGePoint3d(3, 3, 0)}},
                   {{Grip::kLinear, {10, 0, 0}, 0u},
                    {Grip::kRotation, {0, 10, 0}, 1u},
                    {Grip::kXY, {5, 5, 0}, 2u},
                    {Grip::kOther, {3, 0, 0}, 3u},
                    {Grip::kOther, {3, 0, 0}, 4u},
                    {Grip::kLinear, {7, 7, 0}, 2u},
                    {Grip::kLinear, {6, 6, 0}, 1u},
                    {Grip::kLinear, {8, 8, 0}, std::nullopt}});
    ASSERT_TRUE(input.isDynamicBlock(door));
    // A result of 1 stands for a length, 2 for an angle, 3 for both coordinates and 0 for a grip
    // that drives nothing. The points are the anchor followed by the grip, both in the drawing's
    // coordinates: the block's (10,0) is (110,0) here.
    const std::vector<std::tuple<OdGePoint3d, int, std::vector<OdGePoint3d>>> cases = {
        {{110, 0, 0}, 1, {{100, 0, 0}, {110, 0, 0}}},
        {{100, 10, 0}, 2, {{100, 0, 0}, {100, 10, 0}}},
        {{105, 5, 0}, 3, {{100, 0, 0}, {105, 5, 0}}},
        // A constraint whose tie is not known leaves the grip to the next node.
        {{103, 0, 0}, 1, {{103, 3, 0}, {103, 0, 0}}},
        {{107, 7, 0}, 0, {}},
        // A grip drives only a parameter of its own kind.
        {{106, 6, 0}, 0, {}},
        {{108, 8, 0}, 0, {}},
        {{101, 1, 0}, 0, {}},
    };
    for (const auto& [grip, kind, expected] : cases) {
        // The list starts with a point that fits no case, so the expected lists also show that old
        // contents are cleared, even when the grip drives nothing.
        QList<OdGePoint3d> points = {OdGePoint3d(-1, -1, -1)};
        EXPECT_EQ(input.dynBlockGripType(door, grip, points), kind) << grip.x << "," << grip.y;
        EXPECT_EQ(std::vector<OdGePoint3d>(points.begin(), points.end()), expected) << grip.x << "," << grip.y;
    }
}

TEST_F(StretchInputBlock, ABoxForEachParameterGripAndNoneInThePlainEdition)
{
    giveParameterAtTheBase(Kind::kXY, Grip::kXY, {-5, -5, 0});
    whileDragging({door}, {100, 0}, [&] {
        // An XY parameter has two values, one along each axis, so it gets two boxes where a linear
        // or rotation parameter gets one.
        EXPECT_THAT(boxesOf(door), ElementsAre(Shown{DimLength, true}, Shown{Distance, true}));
        // Typed values of an XY parameter fix no point of their own.
        box(door, DimLength)->setText("5");
        // Acceptance is turned on so that it cannot be the reason for the refusal; for a linear
        // parameter the same call gives a point.
        input.setAccepted(true);
        OdGePoint3d point;
        EXPECT_FALSE(input.getDynBlockLockPoint(door, point));
        input.setAccepted(false);
    });
    input.eraseContainer();
    // Whether a block counts as dynamic also depends on the product name. With this one the same
    // reference gets no boxes, though its parameters are still stored.
    GetLuResources()->SetProductName("Veltrane Draft");
    EXPECT_FALSE(input.isDynamicBlock(door));
    whileDragging({door}, {100, 0}, [&] { EXPECT_THAT(input.getInputBoxArray(), IsEmpty()); });
}

TEST_F(StretchInputBlock, ATypedLengthPutsTheGripThatFarFromTheAnchorOnlyWhileAccepting)
{
    // The anchor is at (-10,0) in the block and so at (90,0) in the drawing, with the grip 10 away
    // at (100,0). Lengths are laid off from the anchor towards the grip.
    giveParameterAtTheBase(Kind::kLinear, Grip::kLinear, {-10, 0, 0});
    whileDragging({door}, {100, 0}, [&] {
        CLuDynamicInputBox* length = box(door, DimLengthOnly);
        ASSERT_TRUE(length);
        length->setText("50");
        OdGePoint3d point(-1, -1, -1);
        // Until the value is accepted there is no lock point and the grip stays with the cursor,
        // even though the box already has a text.
        EXPECT_FALSE(input.getDynBlockLockPoint(door, point));
        input.setAccepted(true);
        ASSERT_TRUE(input.getDynBlockLockPoint(door, point));
        // A length of 50 from the anchor at 90 puts the grip at 140. Measured from the grip it
        // would have been 150.
        EXPECT_TRUE(point.isEqualTo({140, 0, 0}));

        length->setText("what");
        // Boxes that lost the focus have been saved; a value before typing is kept only outside a nested request.
        tracker.retrieveState();
        // The text "what" is no number, so the value held before typing is used: 90 + 20 = 110.
        length->setPreviousValue(20);
        ASSERT_TRUE(input.getDynBlockLockPoint(door, point));
        EXPECT_TRUE(point.isEqualTo({110, 0, 0})) << "an unreadable length falls back on the one before typing";
        GetLuResources()->SetProductName("Veltrane");
        // The input is still accepted and the box still has its value, so the refusal comes from
        // the product name alone.
        EXPECT_FALSE(input.getDynBlockLockPoint(door, point));
    });
}

// The angle of a rotation grip is drawn from where the grip was to where the cursor has turned it.
TEST_F(StretchInputBlock, TheAngleBoxStandsOnTheArcThatTheGripTurnsThrough)
{
    giveParameterAtTheBase(Kind::kRotation, Grip::kRotation, {0, -10, 0});
    select({door});
    type(
        moveTo({100, 0}), click({100, 0}), moveTo({110, -10}),
        [&] {
            update();
            CLuDynamicInputBox* angle = box(door, DimAngleOnly);
            ASSERT_TRUE(angle);
            // The anchor is (100,-10) and the grip starts straight above it, 10 away. The cursor
            // is to its right, so the middle of the arc between them is near (107,-3); (93,-3) is
            // its mirror image on the side not turned through.
            const QPointF centre = angle->geometry().center();
            const double turnedThrough = QLineF(centre, pixelOf({107, -3})).length();
            const double otherSide = QLineF(centre, pixelOf({93, -3})).length();
            // Distances are compared in pixels and not matched to a position, so the size of the
            // box and the zoom of the view do not matter.
            EXPECT_LT(turnedThrough, otherSide);
        },
        "^C");
}

TEST_F(StretchInputBlock, ATypedAngleTurnsTheGripAboutTheAnchor)
{
    giveParameterAtTheBase(Kind::kRotation, Grip::kRotation, {0, -10, 0});
    whileDragging({door}, {100, 0}, [&] {
        CLuDynamicInputBox* angle = box(door, DimAngleOnly);
        ASSERT_TRUE(angle);
        angle->setText("90");
        input.setAccepted(true);
        OdGePoint3d point;
        ASSERT_TRUE(input.getDynBlockLockPoint(door, point));
        // The grip starts above the anchor (100,-10) at a distance of 10. Turned by 90 degrees
        // counter-clockwise it comes to the left of it, at (90,-10). The typed angle is thus added
        // to where the grip was, and not measured from the x axis.
        EXPECT_TRUE(point.isEqualTo({90, -10, 0}));
    });
}

} // namespace

namespace {

/// The tracker's own stretch input, whose boxes a nested request interrupts.
class SavedInputState : public StretchInput {
protected:
    // Saving and restoring run through the tracker, which works on the inputs it created itself.
    // These tests therefore use its stretch input and not the member of the base fixture.
    SavedInputState() { tracker.createInputs(document.get()); }

    CLuStretchInput& stretch() const { return *tracker.stretchInput(); }

    void whileDraggingTheLineEnd(const std::function<void()>& check)
    {
        select({line});
        type(
            moveTo({10, 0}), click({10, 0}),
            [&] {
                // The same two steps as in whileDragging, but on the tracker's input, so that the
                // boxes checked are those that the tracker saves, restores and drops.
                stretch().checkGripState();
                stretch().fillContainer();
                check();
            },
            "^C");
    }

    const OdDbObjectId line = drawing.addLine({0, 0}, {10, 0});
};

/// Counts its own destruction.
class CountedDimData : public OdDbDimData {
public:
    explicit CountedDimData(int& destroyed) : m_destroyed(destroyed) {}
    // The count goes up once per destruction, so 0 shows that the object was left alone and a
    // value above 1 would show that it was deleted twice.
    ~CountedDimData() override { ++m_destroyed; }

private:
    // A reference to the test's counter, which therefore has to outlive the object.
    int& m_destroyed;
};

TEST_F(SavedInputState, ANestedRequestGetsTheBoxesBackOnceAsTheyWereAtTheLastSave)
{
    showDimensions(2, 15);
    whileDraggingTheLineEnd([&] {
        CLuDynamicInputBox* change = stretch().getInputBox(line, StretchLength, 0);
        change->setText("3");
        tracker.saveState();
        change->setText("4");
        // The second save replaces the first. The text 9 set afterwards was not saved, which makes
        // a restore visible.
        tracker.saveState();
        change->setText("9");

        // A transparent command runs inside the one that is waiting. Restoring during it would
        // bring the boxes back too early, so the save is kept until the flag is gone.
        tracker.setTransparentCommand(true);
        tracker.retrieveState();
        EXPECT_EQ(change->textString(), "9") << "not while the transparent command runs";
        tracker.setTransparentCommand(false);
        tracker.retrieveState();
        EXPECT_DOUBLE_EQ(change->getValue(), 4.0) << "the second save holds";

        change->setText("9");
        // The restore before this one used up the save, so a second call has nothing to bring back
        // and the 9 stays.
        tracker.retrieveState();
        EXPECT_EQ(change->textString(), "9") << "a save comes back once";
    });
}

TEST_F(SavedInputState, TheDraggedGripFollowsALockedLengthOnlyWhileAStretchRuns)
{
    showDimensions(2, 15);
    whileDraggingTheLineEnd([&] {
        CLuDynamicInputBox* length = stretch().getInputBox(line, DimLength, 0);
        ASSERT_TRUE(length);
        // The line is 10 long, and a locked 4 measured from its fixed end at the origin puts the
        // dragged end at (4,0), wherever the cursor is.
        length->setText("4");
        length->setState(Locked);
        CLuDynamicInputGrips* grips = CLuDynamicInputGrips::Of(document.get());
        ASSERT_NE(grips, nullptr);

        OdGePoint3d point(1, 2, 3);
        EXPECT_TRUE(grips->getStretchLockPoint(line, point));
        EXPECT_TRUE(point.isEqualTo({4, 0, 0})) << "the end the length holds: " << point.x << "," << point.y;

        tracker.setInsideStretchCommand(false);
        // The point is set to values that no lock would give. Finding them unchanged shows that a
        // refusal leaves the caller's point alone.
        point.set(1, 2, 3);
        EXPECT_FALSE(grips->getStretchLockPoint(line, point)) << "outside a stretch the grip stays with the cursor";
        EXPECT_EQ(point, OdGePoint3d(1, 2, 3));
        tracker.setInsideStretchCommand(true);
    });
}

TEST_F(SavedInputState, LeavingACommandDropsTheStretchBoxesOnlyWhileDynamicInputIsOn)
{
    whileDraggingTheLineEnd([&] {
        ASSERT_EQ(stretch().getInputBoxArray().size(), 4u);
        // These values are all set away from their resting state first, so that the checks below
        // can tell which ones clearValues resets and which it leaves.
        stretch().setAccepted(true);
        tracker.setTrackerType(5);
        tracker.setHidePtrOrthoOn(true);
        tracker.setReversePerpendicular(true);

        // With dynamic input off, the call still resets the command state, the acceptance and the
        // tracker type. It keeps the four boxes and does not record that a command was left.
        odSetVar(OdVar::DYNMODE, 0);
        tracker.clearValues(true);
        EXPECT_EQ(stretch().getInputBoxArray().size(), 4u);
        EXPECT_FALSE(tracker.isExitFromCommand());
        EXPECT_FALSE(tracker.IsInsideStretchCommand());
        EXPECT_FALSE(stretch().isAccepted());
        EXPECT_EQ(tracker.trackerType(), -1);
        EXPECT_FALSE(tracker.getHidePtrOrthoOn());
        EXPECT_TRUE(tracker.isReversePerpendicular()) << "left alone";
        EXPECT_TRUE(tracker.isvalidStretchPoint());

        odSetVar(OdVar::DYNMODE, 3);
        // The argument matters once dynamic input is on: false keeps the boxes, true drops them
        // and marks the exit from the command.
        tracker.clearValues(false);
        EXPECT_EQ(stretch().getInputBoxArray().size(), 4u) << "a command that is not followed starts";
        tracker.clearValues(true);
        EXPECT_THAT(stretch().getInputBoxArray(), IsEmpty());
        EXPECT_TRUE(tracker.isExitFromCommand());
    });
}

TEST_F(SavedInputState, ClearingTheValuesLeavesTheHotGripDimensionsToTheDragThatMadeThem)
{
    int destroyed = 0;
    auto data = std::make_unique<CountedDimData>(destroyed);
    // The array takes a plain pointer, while the unique_ptr stays the owner. Emptying the array
    // must therefore not delete what it points to, or reset would delete it a second time.
    tracker.getHotGripDimensions()->append(data.get());
    tracker.clearValues(true);
    EXPECT_TRUE(tracker.getHotGripDimensions()->empty());
    EXPECT_EQ(destroyed, 0);
    data.reset();
    EXPECT_EQ(destroyed, 1) << "deleted once, by its owner";
}

TEST_F(SavedInputState, AfterAViewCommandADistanceThatAlsoTakesWordsIsTypedAsTheWordOfItsDefault)
{
    ASSERT_TRUE(tracker.promptInput() && tracker.pointerInput());
    const auto typeAfterwards = [&](int flags, const char* defaultValue) {
        // The value -1 is none of the expected types, so a prompt whose check did not run would
        // show up in the result.
        int pointerType = -1;
        ask(
            [&] {
                io()->SetInputFlags(flags);
                double distance = 0;
                return io()->GetDist("Specify distance", nullptr, nullptr, &distance);
            },
            [&] {
                // The default is set while the prompt is waiting and before the tracker is
                // initialised again, since it is then that the default is looked at.
                tracker.promptInput()->setDefaultValue(defaultValue);
                tracker.reInitializeTracker(4);
                pointerType = tracker.pointerInput()->pointerType();
            },
            "^C");
        return pointerType;
    };
    // Type 7 comes out when the prompt takes arbitrary text and its default is a word. A default
    // that reads as a number, or a prompt without the flag, leaves the distance type 4 that was
    // asked for.
    EXPECT_EQ(typeAfterwards(CLuUserIO::kArbitraryInput, "Last"), 7);
    EXPECT_EQ(typeAfterwards(CLuUserIO::kArbitraryInput, "5"), 4);
    EXPECT_EQ(typeAfterwards(0, "Last"), 4);
}

TEST_F(SavedInputState, TypingARadiusIntoTheGripBoxOfACircleGivesItThatRadius)
{
    const OdDbCirclePtr round = OdDbCircle::createObject();
    round->setRadius(10);
    const OdDbObjectId circle = drawing.add(round);
    select({circle});
    // No ^C ends this one: the Return typed into the box accepts the value and finishes the grip
    // edit, so the circle is really changed.
    type(moveTo({10, 0}), click({10, 0}), moveTo({12, 0}), [&] {
        CLuDynamicInputBox* radius = stretch().getInputBox(circle, DimLength, 0);
        ASSERT_TRUE(radius);
        ASSERT_FALSE(radius->isHidden());
        // The keys go to the box as a user's would, without setting states or calling update by
        // hand, so the whole path from the box to the drawing is covered.
        QTest::keyClicks(radius, "15");
        QTest::keyClick(radius, Qt::Key_Return);
    });
    // The cursor stands at 12 from the centre, so a radius of 15 can have come from the typed
    // value alone.
    EXPECT_DOUBLE_EQ(circle.openAs<OdDbCircle>()->radius(), 15.0);
}

} // namespace
