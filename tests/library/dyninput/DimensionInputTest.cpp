/*
 * Exercises the dimension input shown at the cursor: its boxes, the keys and states they take, the
 * answer they send, the point they lock the cursor to, and the dimensions painted for hovered
 * grips or supplied by a command. setDimensionType() builds the boxes, setVisiblity() shows them,
 * enter() stands in for typing, and accept() queues an answer that answers() takes out again. The
 * tracker is the state they share: its flags say which kind of command runs and whether custom
 * records apply, and the input reports there when another kind of input should take over. The line
 * and circle fixtures run a real request through ask() and update the input while that request
 * waits. The painting tests collect a layer on a transparent picture and look for painted pixels.
 */
#include "dyninput/LuDynamicInputTracker.h"
#include "dyninput/LuDynamicInputUtils.h"
#include "dyninput/box/LuDynamicInputBox.h"
#include "dyninput/dimension/LuCustomDimInput.h"
#include "dyninput/dimension/LuCustomDimInputData.h"
#include "dyninput/dimension/LuDimensionInput.h"
#include "kernel/input/LuInputQueue.h"
#include "kernel/trackers/LuInputContext.h"
#include "kernel/trackers/LuTrackerContext.h"
#include "kernel/trackers/LuTrackerLayer.h"
#include "sdk/database/variables/OdVar.h"
#include "sdk/entities/dimensions/OdDb3PointAngularDimension.h"
#include "sdk/entities/dimensions/OdDbAlignedDimension.h"
#include "sdk/entities/dimensions/OdDbRotatedDimension.h"
#include "sdk/geometry/OdGeConstants.h"
#include "support/kernel/DocumentTest.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>

#include <gmock/gmock.h>

using namespace LuDynamicInputValues;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

namespace {

MATCHER_P(IsPoint, expected, "")
{
    *result_listener << "(" << arg.x << ", " << arg.y << ", " << arg.z << ")";
    // The points come from computed lengths and directions, so they are compared by distance and
    // not for equality.
    return arg.distanceTo(expected) < 1e-6;
}

// Reduces the boxes to their types, so that one matcher checks number, kind and order together.
std::vector<int> typesOf(const std::vector<CLuDynamicInputBox*>& boxes)
{
    std::vector<int> types;
    for (const CLuDynamicInputBox* box : boxes)
        types.push_back(box->inputType());
    return types;
}

class DimensionInput : public DocumentTest {
protected:
    // The view is set on the document before CreateInputBox(), since the boxes become children of
    // that view. An input that never had CreateInputBox() called makes no boxes at all.
    DimensionInput()
    {
        view.resize(800, 600);
        document->SetViewWidget(&view);
        view.show();
        QApplication::setActiveWindow(&view);
        tracker.Init(document.get());
        input.CreateInputBox(document.get());
    }
    // Runs before the members and the base class are destroyed, so the document it names still
    // exists.
    ~DimensionInput() override { CLuDynamicInputTracker::eraseTracker(document.get()); }

    // at() throws for an index beyond the boxes, so a box that was not made ends the test with an
    // error instead of a read past the vector.
    CLuDynamicInputBox* box(std::size_t index) const { return input.boxes().at(index); }

    /// The answers that the input has queued for the waiting request, as typed text.
    std::vector<std::string> answers() const
    {
        // Polls until the queue is empty. A second call in the same test therefore returns only
        // what was queued since the first.
        std::vector<std::string> texts;
        while (const std::optional<CLuAnswer> answer = document->GetInputQueue()->Poll())
            texts.push_back(answer->text.toStdString());
        return texts;
    }

    /// Gives a box the text the user typed, and the state that typing and Tab leave.
    static void enter(CLuDynamicInputBox* box, const QString& text, eState state)
    {
        box->setText(text);
        box->setState(state);
    }

    // The view, the tracker and the input are declared in this order so that they go in reverse:
    // the input, which holds a pointer to the tracker, goes first, and the view, the parent of the
    // boxes, last.
    QWidget view;
    CLuDynamicInputTracker tracker;
    CLuDimensionInput input{&tracker};
};

TEST_F(DimensionInput, BuildsTheBoxesOfEachTypeInTheirOrder)
{
    // The custom type and a number that stands for no type both give no boxes, yet dimensionType()
    // still returns what was set.
    const std::pair<int, std::vector<int>> rows[] = {
        {CLuDimensionInput::kLengthAndAngle, {DimLength, DimAngle}},
        {CLuDimensionInput::kLengthOnly, {DimLengthOnly}},
        {CLuDimensionInput::kAngleOnly, {DimAngleOnly}},
        {CLuDimensionInput::kCustom, {}},
        {7, {}},
    };
    for (const auto& [type, expected] : rows) {
        SCOPED_TRACE(type);
        input.setDimensionType(type);
        EXPECT_EQ(input.dimensionType(), type);
        EXPECT_THAT(typesOf(input.boxes()), ElementsAreArray(expected));
        for (const CLuDynamicInputBox* made : input.boxes()) {
            EXPECT_EQ(made->inputMode(), Dimension);
            EXPECT_EQ(made->parentWidget(), &view);
        }
    }
}

// Tab in a box of its own: a box alone keeps the focus, and a positive length typed over a negative one turns the
// dimension to the other side.
TEST_F(DimensionInput, TabStaysInALoneBoxAndNotesALengthTypedOverToTheOtherSide)
{
    // `before` is the value the box held earlier and `typed` is the new text. `otherSide` tells
    // whether the input must note a change of sign.
    struct Row {
        int dimensionType;
        eState state;
        double before;
        const char* typed;
        CLuInputBase::TabRule rule;
        bool otherSide;
    };
    using Rule = CLuInputBase::TabRule;
    // In the first row -5 becomes 3, so the dimension turns over. From 5 to 3 and from -5 to -3
    // the sign stays. A box that is alone gets kStay and notes nothing, even for the same -5 and
    // "3".
    const Row rows[] = {
        {CLuDimensionInput::kLengthAndAngle, Typed, -5, "3", Rule::kMoveOn, true},
        {CLuDimensionInput::kLengthAndAngle, Typed, 5, "3", Rule::kMoveOn, false},
        {CLuDimensionInput::kLengthAndAngle, Typed, -5, "-3", Rule::kMoveOn, false},
        {CLuDimensionInput::kLengthAndAngle, Typed, -5, "x", Rule::kMoveOn, false},  // not a length
        {CLuDimensionInput::kLengthAndAngle, Active, -5, "3", Rule::kMoveOn, false}, // nothing typed
        {CLuDimensionInput::kLengthOnly, Typed, -5, "3", Rule::kStay, false},
        {CLuDimensionInput::kAngleOnly, Typed, -5, "3", Rule::kStay, false},
    };
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.dimensionType << " " << row.before << " " << row.typed);
        // Cleared for each row, so that the true of the first row cannot be taken for the result
        // of a later one.
        input.setValueSignedChanged(false);
        // The same type again keeps the same boxes, so text, state and previous value are all
        // written anew below.
        input.setDimensionType(row.dimensionType);
        CLuDynamicInputBox* first = box(0);
        enter(first, row.typed, row.state);
        first->setPreviousValue(row.before);
        EXPECT_EQ(input.tabRule(*first, &tab), row.rule);
        EXPECT_EQ(input.valueSignedChanged(), row.otherSide);
    }
    // The same numbers as in the first row, but in the angle box: Tab still moves on, and the
    // change of sign is not noted.
    input.setDimensionType(CLuDimensionInput::kLengthAndAngle);
    enter(box(1), "3", Typed);
    box(1)->setPreviousValue(-5);
    EXPECT_EQ(input.tabRule(*box(1), &tab), CLuInputBase::TabRule::kMoveOn);
    EXPECT_FALSE(input.valueSignedChanged()) << "an angle";
}

TEST_F(DimensionInput, KeepsItsBoxesForTheSameTypeUntilAnAcceptForcesNewOnes)
{
    input.setDimensionType(CLuDimensionInput::kLengthAndAngle);
    // A copy of the pointers, to tell later whether the same boxes are still in use.
    const std::vector<CLuDynamicInputBox*> first = input.boxes();
    EXPECT_EQ(first[0]->state(), Active) << "the length box waits for typing";
    EXPECT_EQ(first[1]->state(), Live);

    input.setDimensionType(CLuDimensionInput::kLengthAndAngle);
    EXPECT_EQ(input.boxes(), first);

    // After an accept, even the same type gets new boxes, so text and states of the finished
    // answer do not reach the next request.
    input.accept();
    input.setDimensionType(CLuDimensionInput::kLengthAndAngle);
    EXPECT_NE(input.boxes()[0], first[0]);
    // The old box can still be read here because its deletion waits for the event loop, which does
    // not run in between.
    EXPECT_TRUE(first[0]->isHidden()) << "the old boxes are hidden at once and deleted later";
}

TEST_F(DimensionInput, MakesNoBoxesWithoutAViewOrWhileTheCommandSuppliesItsOwn)
{
    // CreateInputBox() was not called, so this input has no document and no view. The type it is
    // asked for is not taken over and stays kNoType.
    CLuDimensionInput homeless(&tracker);
    homeless.setDimensionType(CLuDimensionInput::kLengthAndAngle);
    EXPECT_EQ(homeless.dimensionType(), CLuDimensionInput::kNoType);

    // The tracker's switch wins over the type that is asked for: a request for kLengthOnly ends as
    // kCustom, with no boxes of the built-in kind.
    tracker.setCustomDimInput(true);
    input.setDimensionType(CLuDimensionInput::kLengthOnly);
    EXPECT_EQ(input.dimensionType(), CLuDimensionInput::kCustom);
    EXPECT_THAT(input.boxes(), IsEmpty());
}

TEST_F(DimensionInput, RecordedStatesComeBackWhenTheBoxesOpenAgain)
{
    input.setDimensionType(CLuDimensionInput::kLengthAndAngle);
    // openForEdit(true) gives each box the state recorded for it. After initialize(),
    // openForEdit(false) starts both boxes as Live.
    box(0)->setStateBeforeFocusOut(Locked);
    box(1)->setStateBeforeFocusOut(LockedActive);
    input.openForEdit(true);
    EXPECT_EQ(box(0)->state(), Locked);
    EXPECT_EQ(box(1)->state(), LockedActive);

    input.initialize();
    input.openForEdit(false);
    EXPECT_EQ(box(0)->state(), Live);
    EXPECT_EQ(box(1)->state(), Live);
}

TEST_F(DimensionInput, TheAngleStepOfAnArcShowsOnlyTheAngleBoxInTheLengthBoxsState)
{
    input.setDimensionType(CLuDimensionInput::kLengthAndAngle);
    // The starting point matters: the angle box must take over this very state when the length box
    // is hidden.
    ASSERT_EQ(box(0)->state(), Active);
    tracker.setShowOnlyAngleDimInArc(true);
    input.setVisiblity(true);
    EXPECT_TRUE(box(0)->isHidden());
    EXPECT_TRUE(box(1)->isVisible());
    EXPECT_EQ(box(1)->state(), Active) << "the angle box takes over where the user was";
}

TEST_F(DimensionInput, ATypedMarkHandsTheLockedValuesToThePointerInput)
{
    input.setDimensionType(CLuDimensionInput::kLengthAndAngle);
    input.setVisiblity(true);
    // Only the length is locked, so the tracker gets 12.5 for it, while the angle is passed on as
    // not locked and 0.
    enter(box(0), "12.5", Locked);

    // True means that the mark was used up and must not be typed. The event may be null, as the
    // character alone decides. 'x' is no mark and gives false.
    EXPECT_TRUE(input.validateInputBoxKey(nullptr, '@'));
    EXPECT_TRUE(tracker.isDimensionLengthLocked());
    EXPECT_DOUBLE_EQ(tracker.dimensionLength(), 12.5);
    EXPECT_FALSE(tracker.isDimensionAngleLocked());
    EXPECT_EQ(tracker.dimensionAngle(), 0);
    EXPECT_TRUE(tracker.GetSwitchToPointerInput());
    EXPECT_TRUE(box(0)->isHidden());

    EXPECT_FALSE(input.validateInputBoxKey(nullptr, 'x'));
}

TEST_F(DimensionInput, EachMarkSwitchesThePointerInputToItsCoordinates)
{
    // Gives the tracker a pointer input of its own, whose type can then be checked as well. The
    // test above shows that the switch is set even without one.
    tracker.createInputs(document.get());
    ASSERT_NE(tracker.pointerInput(), nullptr);
    input.setDimensionType(CLuDimensionInput::kLengthAndAngle);
    const std::pair<char, CLuPointerInput::PointerType> marks[] = {
        {'#', CLuPointerInput::kAbsolute}, {'@', CLuPointerInput::kRelative}, {'*', CLuPointerInput::kWorld}};
    for (const auto& [mark, expected] : marks) {
        SCOPED_TRACE(mark);
        // Each mark hides the boxes, so they are shown again before the next one.
        input.setVisiblity(true);
        EXPECT_TRUE(input.validateInputBoxKey(nullptr, mark));
        EXPECT_TRUE(tracker.GetSwitchToPointerInput());
        EXPECT_EQ(tracker.GetPointerInputPrefix(), expected);
        EXPECT_EQ(tracker.pointerInput()->pointerType(), expected);
        // Clears the switch, so that the next mark has to set it again for its own check to pass.
        tracker.refereshInput();
    }
}

TEST_F(DimensionInput, ASeparatorAfterATypedLengthSwitchesToCoordinatesOrPolar)
{
    input.setDimensionType(CLuDimensionInput::kLengthAndAngle);
    input.setVisiblity(true);
    enter(box(0), "10", Typed);
    // After a typed length '<' asks for polar input. This is a separate switch, so the prefix for
    // the pointer input stays at kNoType.
    EXPECT_TRUE(input.validateInputBoxKey(nullptr, '<'));
    EXPECT_TRUE(tracker.GetSwitchToPolarInput());
    EXPECT_EQ(tracker.GetPointerInputPrefix(), CLuPointerInput::kNoType);
    EXPECT_TRUE(box(0)->isHidden());
}

TEST_F(DimensionInput, ASeparatorInAnAngleThatIsNoNumberIsTypedAsText)
{
    input.setDimensionType(CLuDimensionInput::kLengthAndAngle);
    input.setVisiblity(true);
    // "4x" cannot be read as an angle, so the comma is not used as a separator: the result is
    // false, the box is emptied and no switch is set. With "45" the same comma switches to the
    // pointer input.
    enter(box(1), "4x", Typed);
    EXPECT_FALSE(input.validateInputBoxKey(nullptr, ','));
    EXPECT_EQ(box(1)->text(), "") << "the angle box is cleared";
    EXPECT_FALSE(tracker.GetSwitchToPointerInput());

    enter(box(1), "45", Typed);
    EXPECT_TRUE(input.validateInputBoxKey(nullptr, ','));
    EXPECT_TRUE(tracker.GetSwitchToPointerInput());
    EXPECT_TRUE(box(1)->isHidden());
}

TEST_F(DimensionInput, ASpaceAcceptsInsteadOfBeingTyped)
{
    input.setDimensionType(CLuDimensionInput::kLengthAndAngle);
    input.setVisiblity(true);
    // The event carries the blank as its text, just as a typed one would, so the box would take it
    // if the input did not accept first.
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
    EXPECT_TRUE(input.processEvent(&space));
    // An empty answer is what a bare Enter sends.
    EXPECT_THAT(answers(), ElementsAre("")) << "nothing typed: Enter";
    EXPECT_EQ(box(0)->text(), "");

    // With hidden boxes the event is not used and is left to others.
    input.setVisiblity(false);
    EXPECT_FALSE(input.processEvent(&space)) << "no shown box takes keys";
}

// A word finished by a blank is a keyword for the request; anything else is typed into the box.
TEST_F(DimensionInput, AWordEndedByABlankSwitchesToKeywordInput)
{
    input.setDimensionType(CLuDimensionInput::kLengthAndAngle);
    input.setVisiblity(true);
    // One event carries the whole word together with its closing blank, which marks it as a
    // keyword and not as text for the box.
    QKeyEvent word(QEvent::KeyPress, Qt::Key_U, Qt::NoModifier, "Undo ");
    EXPECT_TRUE(input.processEvent(&word));
    EXPECT_TRUE(tracker.GetSwitchToKeywordInput());
    EXPECT_EQ(box(0)->text(), "") << "the keyword is not typed into the box";
    EXPECT_THAT(answers(), IsEmpty());

    // Takes the switch to keyword input back, so that the digit below is handled by the boxes
    // again.
    tracker.refereshInput();
    QKeyEvent digit(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, "5");
    EXPECT_TRUE(input.processEvent(&digit));
    EXPECT_FALSE(tracker.GetSwitchToKeywordInput());
    EXPECT_EQ(box(0)->text(), "5") << "the first box open for typing takes it";
}

TEST_F(DimensionInput, SendsWhatCannotBeReadAsANumberAsTyped)
{
    input.setDimensionType(CLuDimensionInput::kLengthAndAngle);
    input.setVisiblity(true);
    // The expression is neither worked out nor refused: it goes to the request exactly as it
    // stands in the box, without the "@" and "<" of a composed answer.
    enter(box(0), "2*3", Typed);
    EXPECT_EQ(input.accept(), CLuInputBase::kAnswered);
    EXPECT_THAT(answers(), ElementsAre("2*3"));
}

TEST_F(DimensionInput, SendsNothingWhileABoxHoldsTextThatCannotBeRead)
{
    input.setDimensionType(CLuDimensionInput::kLengthAndAngle);
    input.setVisiblity(true);
    // One unreadable box holds back the whole answer, the readable angle included. The result is
    // still kAnswered, so the caller cannot tell from it that nothing was queued.
    enter(box(0), "5x", Invalid);
    enter(box(1), "30", Typed);
    EXPECT_EQ(input.accept(), CLuInputBase::kAnswered);
    EXPECT_THAT(answers(), IsEmpty());
    EXPECT_EQ(box(0)->state(), Invalid);

    enter(box(0), "-5.125", Invalid);
    // One decimal place would turn -5.125 into a rounded value. The answer has to keep all three
    // decimals, because it is made from the typed text.
    database()->set(OdVar::LUPREC, 1);
    input.accept();
    EXPECT_THAT(answers(), ElementsAre("@-5.125<30")) << "a value that the box refused can still be read, as typed";
}

// One answer to check: the boxes to fill in their order, the precision set as AUPREC, and the
// exact text the request must get.
struct AnswerCase {
    const char* name;
    int dimensionType;
    std::vector<std::pair<QString, eState>> boxes;
    int angularPrecision;
    std::string answer;
};

// Typed values go as exactly as typed, whatever precision the drawing shows.
TEST_F(DimensionInput, AnswersWithTheTypedValuesAtFullPrecision)
{
    const AnswerCase cases[] = {
        {"locked length, typed angle",
         CLuDimensionInput::kLengthAndAngle,
         {{"12.5", Locked}, {"-30", Typed}},
         4,
         "@12.5<-30"},
        {"whole degrees, typed angle",
         CLuDimensionInput::kLengthAndAngle,
         {{"10", Locked}, {"30.5", Typed}},
         0,
         "@10<30.5"},
        // The length follows the cursor: it goes as the box shows it.
        {"whole degrees, live length",
         CLuDimensionInput::kLengthAndAngle,
         {{"10", Live}, {"30.5", Typed}},
         0,
         "@10.0<30.5"},
        {"length only", CLuDimensionInput::kLengthOnly, {{"12.125", Typed}}, 0, "12.125"},
        {"angle only", CLuDimensionInput::kAngleOnly, {{"-22.75", Typed}}, 0, "-22.75"},
    };
    // With one decimal place for lengths, a Live "10" goes out as "10.0", while a Locked "10" goes
    // out as it was typed.
    database()->set(OdVar::LUPREC, 1);
    for (const AnswerCase& entry : cases) {
        SCOPED_TRACE(entry.name);
        database()->set(OdVar::AUPREC, entry.angularPrecision);
        // Three cases in a row use the same type and would otherwise keep their boxes; forcing new
        // ones gives each case a fresh start.
        input.setForceUpdate(true);
        input.setDimensionType(entry.dimensionType);
        input.setVisiblity(true);
        // An index is used because the order of the entries is the order of the boxes: length
        // first, then angle.
        for (std::size_t index = 0; index < entry.boxes.size(); ++index)
            enter(box(index), entry.boxes[index].first, entry.boxes[index].second);
        input.accept();
        EXPECT_THAT(answers(), ElementsAre(entry.answer));
    }
}

TEST_F(DimensionInput, RestoresSavedBoxesOnlyWhenTheyMatch)
{
    input.setDimensionType(CLuDimensionInput::kLengthAndAngle);
    input.setVisiblity(true);
    enter(box(0), "7", Locked);
    enter(box(1), "45", Locked);
    // The settings are copies, and each box's present state is stored as its state before focus
    // was lost. Changing the boxes afterwards does not alter them.
    std::vector<CLuDynamicInputSettings> saved = input.getInputBoxes();
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[0].inputType(), DimLength);
    EXPECT_EQ(saved[0].textString(), "7");
    EXPECT_EQ(saved[0].stateBeforeFocusOut(), Locked);
    EXPECT_TRUE(saved[0].visiblityBeforeFocusOut());

    // Other values and states, so that a restore can be told from boxes that merely kept their
    // contents.
    enter(box(0), "1", Live);
    enter(box(1), "2", Live);
    // Three settings for two boxes: a list of the wrong size is refused as a whole, so even the
    // first box keeps its "1".
    std::vector<CLuDynamicInputSettings> tooMany = saved;
    tooMany.push_back(saved[0]);
    input.updateState(tooMany);
    EXPECT_EQ(box(0)->text(), "1");

    input.updateState(saved);
    EXPECT_EQ(box(0)->text(), "7");
    EXPECT_EQ(box(0)->state(), Locked);
    EXPECT_EQ(box(1)->text(), "45") << "the angle is read and written again in the drawing's units";
    EXPECT_EQ(box(1)->state(), Locked);

    // Typing goes on where it stopped.
    enter(box(1), "30", Typed);
    // Saved while the angle was still being typed, so the restore has to bring back the Typed
    // state and the focus as well as the text.
    saved = input.getInputBoxes();
    enter(box(1), "2", Live);
    input.updateState(saved);
    EXPECT_EQ(box(1)->state(), Typed);
    EXPECT_TRUE(box(1)->hasFocus());
}

// A line from the origin: the length box locked at 5 holds the cursor on the way to (6,8).
class DimensionInputInALine : public DimensionInput {
protected:
    // DYNMODE 3 switches on pointer and dimensional input. The tracker is told to read the
    // variables after the change, and it has to know a line command before the boxes are of use.
    DimensionInputInALine()
    {
        odSetVar(OdVar::DYNMODE, 3);
        tracker.updateSystemVariables(document.get());
        tracker.setLinearCommand(true);
        input.setDimensionType(CLuDimensionInput::kLengthAndAngle);
    }

    // A test that wants another kind of command clears this member; a flag set straight on the
    // tracker would be overwritten when follow() starts its command.
    bool lineCommand = true;

    /// Follows the cursor at the point, in a request for the second point of a line from `base`.
    void follow(const TestPoint& base, const TestPoint& cursor, const std::function<void()>& check)
    {
        // ask() gets three parts: the request to run, the cursor movement to feed it, and the
        // check to make while it still waits.
        ask(
            [&] {
                // Every command that starts is classified afresh: the test's command is a line command as well.
                tracker.setLinearCommand(lineCommand);
                OdGePoint3d point;
                const OdGePoint3d from = base;
                io()->GetPoint("Specify next point", nullptr, &from, &point);
                return 0;
            },
            moveTo(cursor),
            [&] {
                // The context is made here, while the request is waiting, and the update gets the
                // hit test of the cursor that has just been moved.
                CLuTrackerContext context(document.get(), document->GetActiveView());
                input.UpdateInputBox(&context, document->GetInputContext()->GetHitTestInfo());
                check();
            });
    }

    // getLockPoint() also fills a text, which these tests do not look at.
    OdGePoint3d lockPoint()
    {
        CLuString unused;
        return input.getLockPoint(unused, false);
    }
};

TEST_F(DimensionInputInALine, ShowsItsBoxesAndFollowsTheCursor)
{
    follow({0, 0}, {6, 8}, [&] {
        EXPECT_TRUE(input.isVisible());
        EXPECT_FALSE(input.isLocked());
    });
}

TEST_F(DimensionInputInALine, ALockedLengthHoldsTheCursorOnItsWay)
{
    follow({0, 0}, {6, 8}, [&] {
        enter(box(0), "5", Locked);
        EXPECT_TRUE(input.isLockedStrictly());
        // The cursor is 10 away from the base, so a length of 5 ends halfway, at (3,4).
        EXPECT_THAT(lockPoint(), IsPoint(OdGePoint3d(3, 4, 0)));
        // The same text in the Typed state does not hold the cursor: a length counts as a lock
        // only once it is Locked.
        enter(box(0), "5", Typed);
        EXPECT_FALSE(input.isLockedStrictly());
        EXPECT_THAT(lockPoint(), IsPoint(OdGePoint3d(6, 8, 0))) << "while typing the cursor is free";
    });
}

// The box that asked for the focus while the cursor was in the drawing takes it at the next update, and only that one:
// the focus does not jump to the first box.
TEST_F(DimensionInputInALine, GivesTheFocusToTheBoxThatAskedForIt)
{
    follow({0, 0}, {6, 8}, [&] {
        ASSERT_TRUE(input.isVisible());
        // The second box asks, because focus on the first one would not show whether the request
        // was heeded.
        box(1)->setFocusWhenCursorOnGA(true);
        input.updateInputVisibility();
        EXPECT_FALSE(box(1)->getFocusWhenCursorOnGA()) << "the request was met";
        EXPECT_FALSE(box(0)->getFocusWhenCursorOnGA());
        EXPECT_TRUE(box(1)->hasFocus());
        EXPECT_FALSE(box(0)->hasFocus());
    });
}

TEST_F(DimensionInputInALine, HidesItsBoxesWhenTheBaseLiesOffThePlane)
{
    // The tolerance lies between the two offsets: 2e-6 off the plane hides the boxes, 5e-7 still
    // counts as lying in it. The last call repeats the first from a state in which the boxes are
    // showing.
    follow({0, 0, 2e-6}, {6, 8}, [&] { EXPECT_FALSE(input.isVisible()); });
    follow({0, 0, 5e-7}, {6, 8}, [&] { EXPECT_TRUE(input.isVisible()); });
    follow({0, 0, 2e-6}, {6, 8}, [&] { EXPECT_FALSE(input.isVisible()) << "shown boxes go as well"; });
}

// Ortho holds the cursor in the working plane, wherever that lies: raised, the boxes stay.
TEST_F(DimensionInputInALine, ShowsItsBoxesWithOrthoInARaisedPlane)
{
    // Base, cursor and working plane all lie at height 3, so the height alone must not count as
    // lying off the plane.
    database()->set(OdVar::ELEVATION, 3.0);
    database()->set(OdVar::ORTHOMODE, true);
    follow({0, 0, 3}, {6, 8, 3}, [&] {
        EXPECT_TRUE(input.isVisible());
        enter(box(0), "5", Locked);
        // From the base the cursor is 6 away along X and 8 along Y, so ortho takes the Y axis. The
        // locked 5 is measured along it and the height stays at 3.
        EXPECT_THAT(lockPoint(), IsPoint(OdGePoint3d(0, 5, 3))) << "along the ortho axis nearer the cursor";
    });
}

TEST_F(DimensionInputInALine, StaysHiddenOutsideDrawingCommands)
{
    // Set before follow(), which classifies the command with it as soon as the command starts.
    lineCommand = false;
    follow({0, 0}, {6, 8}, [&] { EXPECT_FALSE(input.isVisible()); });
}

// A pan or a dynamic zoom moves the view under the boxes: they stand aside while it runs.
TEST_F(DimensionInputInALine, StaysHiddenWhileAViewCommandMovesTheView)
{
    // Set outside the request, and still in force when the command inside follow() starts. Once it
    // is cleared, the next request shows the boxes again, so nothing of the hiding is left behind.
    tracker.setHideTrackerWithInCommand(true);
    follow({0, 0}, {6, 8}, [&] { EXPECT_FALSE(input.isVisible()); });
    tracker.setHideTrackerWithInCommand(false);
    follow({0, 0}, {6, 8}, [&] { EXPECT_TRUE(input.isVisible()); });
}

// A typed mark or separator hands the entry to the pointer boxes: the dimension boxes stand aside meanwhile.
TEST_F(DimensionInputInALine, StaysHiddenWhileThePointerBoxesTakeTheEntry)
{
    follow({0, 0}, {6, 8}, [&] {
        ASSERT_TRUE(input.isVisible());
        // The switch is set directly because a typed mark would hide the boxes itself. This way
        // the check below depends on UpdateInputBox() alone.
        tracker.m_bSwitchToPointerInput = true;
        CLuTrackerContext context(document.get(), document->GetActiveView());
        input.UpdateInputBox(&context, document->GetInputContext()->GetHitTestInfo());
        EXPECT_FALSE(input.isVisible());
        // Put back while the request is still open, so that the rest of the request runs with
        // dimension input.
        tracker.m_bSwitchToPointerInput = false;
    });
}

// The circle command: the cursor's distance from the centre is the radius, or the diameter.
class DimensionInputInACircle : public DimensionInput {
protected:
    // The same preparation as for a line, but with the two circle flags and a single box for the
    // length.
    DimensionInputInACircle()
    {
        odSetVar(OdVar::DYNMODE, 3);
        tracker.updateSystemVariables(document.get());
        tracker.setCircularCommand(true);
        tracker.setInsideCircleCommand(true);
        input.setDimensionType(CLuDimensionInput::kLengthOnly);
    }

    // The prompt is a parameter because its wording is what tells a radius from a diameter here:
    // the request, the centre and the kind of value stay the same.
    void askSize(const char* prompt, const TestPoint& cursor, const std::function<void()>& check)
    {
        ask(
            [&] {
                // As the circle command is classified when it starts.
                tracker.setCircularCommand(true);
                tracker.setInsideCircleCommand(true);
                double size = 0;
                const OdGePoint3d centre = OdGePoint3d::kOrigin;
                // The origin is the base point of the distance, so the cursor's distance from it
                // is the value in the box.
                io()->GetDist(prompt, nullptr, &centre, &size);
                return 0;
            },
            moveTo(cursor),
            [&] {
                CLuTrackerContext context(document.get(), document->GetActiveView());
                // The second update places the box by the width that its text gave it.
                for (int update = 0; update < 2; ++update)
                    input.UpdateInputBox(&context, document->GetInputContext()->GetHitTestInfo());
                check();
            });
    }
};

TEST_F(DimensionInputInACircle, MeasuresARadiusFromTheCentreAndCentresADiameterOnIt)
{
    // Each prompt comes with the point where its box must sit. A radius from the centre to (10,0)
    // has its middle at (5,0); a diameter has its middle on the centre. In all three rows the
    // value is the cursor's distance, 10.
    const std::pair<const char*, TestPoint> rows[] = {
        {"Specify radius", {5, 0}},
        {"Specify diameter", {0, 0}},
        {"Specify base diameter", {0, 0}},
    };
    for (const auto& row : rows) {
        const char* prompt = row.first;
        const TestPoint middle = row.second;
        SCOPED_TRACE(prompt);
        askSize(prompt, {10, 0}, [&] {
            ASSERT_TRUE(box(0)->isVisible());
            EXPECT_NEAR(box(0)->getValue(), 10, 1e-6) << "the cursor's distance";
            // Two pixels of leeway for rounding, as the box can sit only on whole pixels.
            EXPECT_NEAR(box(0)->geometry().center().x(), pixelOf(middle).x(), 2) << "the box sits on the middle";
        });
    }
}

// `validBefore` is set on the tracker ahead of the drawing. It is mostly the opposite of the
// expected result, so that a flag left untouched would be noticed.
struct HoverCase {
    const char* name;
    std::function<void(CLuDimensionInput&, const OdGePoint3d&)> draw;
    TestPoint grip;
    bool validBefore;
    bool validAfter;
};

// Whether the hovered grip is one whose dimensions the input draws, which the other inputs ask the tracker.
TEST_F(DimensionInput, TellsTheTrackerWhetherAHoveredGripHasDimensions)
{
    // There is no context to paint into, so these calls are made just for what they report to the
    // tracker.
    const auto circle = [](CLuDimensionInput& on, const OdGePoint3d& grip) {
        on.DrawDimension(makeCircle({0, 0}, 5), grip, nullptr, 3);
    };
    const auto arc = [](CLuDimensionInput& on, const OdGePoint3d& grip) {
        on.DrawDimension(makeArc({0, 0}, 5, 0, kHalfPi), grip, nullptr, 3);
    };
    const auto line = [](CLuDimensionInput& on, const OdGePoint3d& grip) {
        on.DrawDimension(makeLine({0, 0}, {10, 0}), grip, nullptr, 3);
    };
    // A line along Z leaves the flag as it was. Two rows are needed to show that, one starting
    // with true and one with false.
    const auto upright = [](CLuDimensionInput& on, const OdGePoint3d& grip) {
        on.DrawDimension(makeLine({0, 0, 0}, {0, 0, 5}), grip, nullptr, 3);
    };
    // Five vertices of an open polyline. (10,10) and (20,20) are among them, and (3,3) is not.
    const auto polyline = [](CLuDimensionInput& on, const OdGePoint3d& grip) {
        on.DrawDimension(makePolyline({{0, 0}, {10, 0}, {10, 10}, {20, 10}, {20, 20}}), grip, nullptr, 3);
    };
    const auto ellipse = [](CLuDimensionInput& on, const OdGePoint3d& grip) {
        on.DrawDimension(makeEllipse({0, 0}, 10, 5), grip, nullptr, 3);
    };
    // Half an ellipse, ending at (-10,0). Its end is refused, although an axis end of the full
    // ellipse is accepted.
    const auto ellipticalArc = [](CLuDimensionInput& on, const OdGePoint3d& grip) {
        on.DrawDimension(makeEllipse({0, 0}, 10, 5, 0, kPi), grip, nullptr, 3);
    };
    const HoverCase cases[] = {
        {"circle centre", circle, {0, 0}, true, false},
        {"circle quadrant", circle, {5, 0}, false, true},
        {"arc centre", arc, {0, 0}, true, false},
        {"arc end", arc, {5, 0}, false, true},
        {"line end", line, {10, 0}, false, true},
        {"line middle", line, {5, 0}, true, false},
        {"upright line", upright, {0, 0, 0}, true, true},
        {"upright line, other", upright, {0, 0, 0}, false, false},
        {"polyline vertex", polyline, {10, 10}, false, true},
        {"polyline end", polyline, {20, 20}, false, true},
        {"no vertex", polyline, {3, 3}, true, false},
        {"ellipse centre", ellipse, {0, 0}, true, false},
        {"ellipse axis end", ellipse, {10, 0}, false, true},
        {"open ellipse end", ellipticalArc, {-10, 0}, true, false},
    };
    for (const HoverCase& entry : cases) {
        SCOPED_TRACE(entry.name);
        tracker.setValidHoverPoint(entry.validBefore);
        entry.draw(input, entry.grip);
        EXPECT_EQ(tracker.isValidHoverPoint(), entry.validAfter);
    }
}

// Custom dimensions

struct KindCase {
    const char* name;
    bool angular;
    unsigned flags;
    bool first;
    int inputType;
};

// The dimension has no points set: the choice of a box depends on its class and on the flags
// alone.
OdDbDimData recordOf(bool angular, unsigned flags)
{
    OdDbEntityPtr dimension;
    if (angular)
        dimension = OdDb3PointAngularDimension::createObject();
    else
        dimension = OdDbAlignedDimension::createObject();
    return OdDbDimData(dimension, flags);
}

TEST(CustomDimInput, ChoosesTheBoxByTheDimensionAndItsValueFlags)
{
    // The flags choose the input type first, and the class decides when they do not settle it: a
    // resultant angle on an aligned dimension gives Custom3, while a plain length gives Custom1
    // and a plain angle Custom3. A resultant length gives Custom5 when it is not the first record.
    const KindCase cases[] = {
        {"resultant length, first", false, OdDbDimData::kDimIsResultantLength, true, Custom1},
        {"resultant length, later", false, OdDbDimData::kDimIsResultantLength, false, Custom5},
        {"delta length", false, OdDbDimData::kDimIsDeltaLength, true, Custom2},
        {"resultant angle on a length", false, OdDbDimData::kDimIsResultantAngle, false, Custom3},
        {"delta angle", false, OdDbDimData::kDimIsDeltaAngle, false, Custom4},
        {"plain length", false, OdDbDimData::kDimIsFocal, false, Custom1},
        {"angle, first resultant length", true, OdDbDimData::kDimIsResultantLength, true, Custom3},
        {"angle, later resultant length", true, OdDbDimData::kDimIsResultantLength, false, Custom5},
        {"delta angle on an angle", true, OdDbDimData::kDimIsDeltaAngle, true, Custom4},
        {"plain angle", true, 0, false, Custom3},
    };
    for (const KindCase& entry : cases) {
        SCOPED_TRACE(entry.name);
        const auto kind = CLuCustomDimInput::boxKindFor(recordOf(entry.angular, entry.flags), entry.first);
        ASSERT_TRUE(kind);
        EXPECT_EQ(kind->inputType, entry.inputType);
        // The unit follows the class of the dimension and not the flags, so "resultant angle on a
        // length" is still a distance.
        EXPECT_EQ(kind->unitType, entry.angular ? LuUnitType::kAngle : LuUnitType::kDistance);
    }
    // A record without a dimension, or with a rotated one, has no kind of box, and the caller has
    // to expect an empty result.
    EXPECT_FALSE(CLuCustomDimInput::boxKindFor(OdDbDimData(), true));
    EXPECT_FALSE(CLuCustomDimInput::boxKindFor(OdDbDimData(OdDbRotatedDimension::createObject()), true));
}

class CustomDimensions : public DimensionInput {
protected:
    // The first record has no dimension on purpose: it shifts the others, so that the index of a
    // box and the index of its record differ.
    CustomDimensions()
    {
        undimensioned.setBitFlags(OdDbDimData::kDimIsResultantLength);
        radius.setDimension(OdDbAlignedDimension::createObject());
        radius.setBitFlags(OdDbDimData::kDimIsResultantLength);
        // Adds a zero, so a text that went through this hook is easy to tell: "5" becomes "50".
        // The sweep has no hook.
        radius.SetCustomInputStringFunction([](const CLuString& text) { return CLuString(text + "0"); });
        sweep.setDimension(OdDb3PointAngularDimension::createObject());
        sweep.setBitFlags(OdDbDimData::kDimIsResultantAngle);
        // The tracker holds pointers to these records, so flags that a test changes later count
        // without handing the list over again.
        tracker.setCustomDimInputData({&undimensioned, &radius, &sweep});
    }

    CLuCustomDimInputData undimensioned;
    CLuCustomDimInputData radius;
    CLuCustomDimInputData sweep;
    // Boxes made into this list are not among the input's own, so a test that fills it deletes
    // them itself.
    std::vector<CLuDynamicInputBox*> boxes;
};

TEST_F(CustomDimensions, DoNothingWhileTheCommandHasNotSwitchedThemOn)
{
    // False means that custom dimensions are not in use; the list is left as it was.
    EXPECT_FALSE(CLuCustomDimInput::CreateInputBox(document.get(), nullptr, &input, boxes));
    EXPECT_FALSE(CLuCustomDimInput::Update(document.get(), nullptr, &input, boxes, 2));
    EXPECT_THAT(boxes, IsEmpty());
}

// A record without a dimension gets no box; the boxes after it still belong to their own records.
TEST_F(CustomDimensions, EachBoxKeepsTheRecordItWasMadeFor)
{
    tracker.setCustomDimInput(true);
    EXPECT_TRUE(CLuCustomDimInput::CreateInputBox(document.get(), nullptr, &input, boxes));
    // Three records give two boxes. The radius gets Custom5 and not Custom1 because it is the
    // second record, even though its box is the first.
    EXPECT_THAT(typesOf(boxes), ElementsAre(Custom5, Custom3));
    // The box remembers the place of its record in the full list: box 0 belongs to record 1.
    EXPECT_EQ(CLuCustomDimInput::recordOf(boxes[0]), 1);
    EXPECT_EQ(CLuCustomDimInput::recordFor(boxes[1], tracker.getCustomDimInputData()), &sweep);
    for (const CLuDynamicInputBox* made : boxes)
        EXPECT_TRUE(made->canDrawControl());

    // Finds the boxes already there and updates them without adding any.
    EXPECT_TRUE(CLuCustomDimInput::Update(document.get(), nullptr, &input, boxes, 2));
    EXPECT_EQ(boxes.size(), 2u) << "made once";
    for (CLuDynamicInputBox* made : boxes)
        made->deleteLater();
}

TEST_F(CustomDimensions, TheRecordsHookTranslatesWhatIsTypedInItsBox)
{
    tracker.setCustomDimInput(true);
    CLuTrackerContext context(document.get(), document->GetActiveView());
    // accept() reads the input's own boxes, so the custom ones must be made in that list. It is
    // handed out as const, hence the cast.
    std::vector<CLuDynamicInputBox*>& own = const_cast<std::vector<CLuDynamicInputBox*>&>(input.boxes());
    CLuCustomDimInput::Update(document.get(), &context, &input, own, 2);
    ASSERT_EQ(own.size(), 2u);
    input.setVisiblity(true);
    enter(own[0], "5", Typed);
    input.accept();
    EXPECT_THAT(answers(), ElementsAre("50")) << "the radius record's hook, not that of the record without a box";

    // The radius text passes its hook and becomes "50", the sweep's "30" stays as it is, and the
    // two together form a polar answer.
    enter(own[0], "5", Typed);
    enter(own[1], "30", Typed);
    input.accept();
    EXPECT_THAT(answers(), ElementsAre("@50<30")) << "the sweep's box holds the angle";
}

TEST_F(CustomDimensions, ADimensionOfAnotherKindGetsNoBoxAndTellsTheStretchPointIsNotValid)
{
    CLuCustomDimInputData rotated;
    rotated.setDimension(OdDbRotatedDimension::createObject());
    tracker.setCustomDimInputData({&rotated, &radius});
    tracker.setCustomDimInput(true);
    // Starts as true, so that the false expected below can only come from the update that met the
    // rotated dimension.
    tracker.setValidStretchPointInternally(true);
    EXPECT_TRUE(CLuCustomDimInput::Update(document.get(), nullptr, &input, boxes, 2));
    // The rotated dimension has no box, but its record still counts as the first, so the radius is
    // given Custom5.
    EXPECT_THAT(typesOf(boxes), ElementsAre(Custom5));
    EXPECT_FALSE(tracker.isvalidStretchPointInternally());
    for (CLuDynamicInputBox* made : boxes)
        made->deleteLater();
}

// What the layer holds, painted on a clear picture.
QImage paintedPicture(CLuDocument& document, CLuTrackerLayer& layer)
{
    QImage picture(1280, 800, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    layer.Paint(painter, *document.GetViewManager());
    // Ended before the picture is handed back, so that the painter no longer works on it.
    painter.end();
    return picture;
}

// The picture starts fully transparent, so a single pixel that is not means that something was
// painted, whatever its colour.
bool paintsAnything(CLuDocument& document, CLuTrackerLayer& layer)
{
    const QImage picture = paintedPicture(document, layer);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (qAlpha(picture.pixel(x, y)) != 0)
                return true;
    return false;
}

// What a pass hands to the view.
bool drawsAnything(CLuDocument& document, CLuDimensionInput& input, std::vector<CLuDynamicInputBox*>& boxes, int pass)
{
    // A new layer for each call, so that what an earlier pass drew is not counted again.
    CLuTrackerLayer layer;
    CLuTrackerContext context(&document, document.GetActiveView(), nullptr, &layer);
    CLuCustomDimInput::Update(&document, &context, &input, boxes, pass);
    return paintsAnything(document, layer);
}

TEST_F(CustomDimensions, AnInvisibleRecordPlacesItsBoxButDrawsNothing)
{
    // A length of 5 along X. Without these points the first check below would have no proper
    // dimension to find.
    OdDbAlignedDimension::cast(radius.dimension())->setXLine1Point({0, 0, 0});
    OdDbAlignedDimension::cast(radius.dimension())->setXLine2Point({5, 0, 0});
    OdDbAlignedDimension::cast(radius.dimension())->setDimLinePoint({5, 0, 0});
    tracker.setCustomDimInputData({&radius});
    tracker.setCustomDimInput(true);
    // Makes the box without a context, so nothing is drawn yet. The checks that follow use pass 3
    // for the drawing.
    CLuCustomDimInput::Update(document.get(), nullptr, &input, boxes, 2);
    ASSERT_EQ(boxes.size(), 1u);
    // Shows first that the visible record does draw, or the empty picture below would prove
    // nothing.
    EXPECT_TRUE(drawsAnything(*document, input, boxes, 3));

    // Adds to the flags instead of replacing them, so the record keeps its kind and its box.
    radius.setBitFlags(radius.bitFlags() | OdDbDimData::kDimIsInvisible);
    EXPECT_FALSE(drawsAnything(*document, input, boxes, 3));
    for (CLuDynamicInputBox* made : boxes)
        made->deleteLater();
}

// A hovered arc's middle grip: the arc is measured beyond the arc, reached by extension lines from its ends.
TEST_F(DimensionInput, DrawsTheExtensionLinesOfAHoveredArcsMiddle)
{
    const OdGePoint3d centre = OdGePoint3d::kOrigin;
    // The point at 45 degrees on a quarter arc of radius 5, about (3.54, 3.54).
    const OdGePoint3d middle(5 * std::cos(kPi / 4), 5 * std::sin(kPi / 4), 0);
    // How far outside the hovered arc the measuring arc lies. The extension lines run from radius
    // 5 to about 5 + reach, so a point at half of it lies on them and one at three times it lies
    // beyond.
    const double reach = CLuDynamicInputUtils::getOffsetDist(centre, middle);
    ASSERT_GT(reach, 0);
    CLuTrackerLayer layer;
    CLuTrackerContext context(document.get(), document->GetActiveView(), nullptr, &layer);
    input.DrawDimension(makeArc({0, 0}, 5, 0, kHalfPi), middle, &context, 3);

    const QImage picture = paintedPicture(*document, layer);
    // Looks at the nine pixels around the point, because a thin line may be rounded to the next
    // one.
    const auto paintedNear = [&](const TestPoint& at) {
        const QPoint pixel = pixelOf(at).toPoint();
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (qAlpha(picture.pixel(pixel + QPoint(dx, dy))) != 0)
                    return true;
        return false;
    };
    EXPECT_TRUE(paintedNear({5 + reach / 2, 0})) << "from the start";
    EXPECT_TRUE(paintedNear({0, 5 + reach / 2})) << "from the end";
    EXPECT_FALSE(paintedNear({5 + reach * 3, 0})) << "no further than the measuring arc";
}

// A corner of a closed outline measures the two sides that meet there, and no others, from outside the outline.
TEST_F(DimensionInput, MeasuresTheTwoSidesAtAHoveredCornerOfAClosedOutline)
{
    // Each corner of the square has its two sides measured outside it, the last corner's closing side too, already
    // the first time the corner is hovered; the far sides are not measured.
    const struct {
        // Points in `painted` must carry a measuring line and those in `clear` must not. At corner
        // (10,0) the lines run 2 below the bottom side and 2 to the right of the right side:
        // (4,-2) and (12,4). The point (8,4) lies as far inside the right side, and the others
        // belong to the two far sides.
        bool closed;
        TestPoint corner;
        std::vector<TestPoint> painted;
        std::vector<TestPoint> clear;
    } rows[] = {
        {true, {10, 0}, {{4, -2}, {12, 4}}, {{8, 4}, {4, 12}, {-2, 4}}},
        {true, {0, 10}, {{4, 12}, {-2, 4}}, {{2, 4}, {4, -2}, {12, 4}}},
        {true, {0, 0}, {{4, -2}, {-2, 4}}, {{2, 4}, {4, 12}, {12, 4}}},
        // The last vertex of an open outline has only the side that leads to it.
        {false, {0, 10}, {{4, 8}}, {{4, 12}, {-2, 4}, {2, 4}, {4, -2}, {12, 4}}},
    };
    for (const auto& row : rows) {
        CLuTrackerLayer layer;
        CLuTrackerContext context(document.get(), document->GetActiveView(), nullptr, &layer);
        // The outline is made anew for every row, so each corner is measured at its first hover.
        // In the last row the line runs at (4,8), on the other side of the top edge from where the
        // closed outline has it.
        input.DrawDimension(makePolyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, row.closed), OdGePoint3d(row.corner),
                            &context, 3);
        const QImage picture = paintedPicture(*document, layer);
        const auto paintedNear = [&](const TestPoint& at) {
            const QPoint pixel = pixelOf(at).toPoint();
            // Two pixels each way, since the points give the expected distance from the side only
            // roughly.
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx)
                    if (qAlpha(picture.pixel(pixel + QPoint(dx, dy))) != 0)
                        return true;
            return false;
        };
        for (const TestPoint& at : row.painted)
            EXPECT_TRUE(paintedNear(at)) << "corner " << row.corner.x << "," << row.corner.y << ", at " << at.x << ","
                                         << at.y;
        for (const TestPoint& at : row.clear)
            EXPECT_FALSE(paintedNear(at))
                << "corner " << row.corner.x << "," << row.corner.y << ", at " << at.x << "," << at.y;
    }
}

// A circle command with dimensions of its own: painting over the view adds no radius of the built-in kind.
TEST_F(DimensionInputInACircle, PaintsOnlyTheCommandsOwnDimensions)
{
    // The command's only dimension is invisible and draws nothing, so whatever is painted below
    // would have to be the built-in radius.
    CLuCustomDimInputData hidden;
    hidden.setDimension(OdDbAlignedDimension::createObject());
    hidden.setBitFlags(OdDbDimData::kDimIsInvisible);
    tracker.setCustomDimInputData({&hidden});
    tracker.setCustomDimInput(true);
    askSize("Specify radius", {10, 0}, [&] {
        // Shows that the custom record is in use. An empty picture without its box could have
        // other causes.
        ASSERT_EQ(input.boxes().size(), 1u) << "the command's box";
        CLuTrackerLayer layer;
        CLuTrackerContext context(document.get(), document->GetActiveView(), nullptr, &layer);
        input.DrawInputBox(&context, document->GetInputContext()->GetHitTestInfo());
        EXPECT_FALSE(paintsAnything(*document, layer));
    });
    // The tracker holds a pointer to the local record, so the list is emptied before that record
    // goes out of scope.
    tracker.setCustomDimInput(false);
    tracker.setCustomDimInputData({});
}

// The radius is painted while the boxes may show, and not once dimensional input is switched off.
TEST_F(DimensionInputInACircle, PaintsOnlyWhileDimensionalInputIsOn)
{
    askSize("Specify radius", {10, 0}, [&] {
        // Paints into a new layer at each call, so the two results can be compared within the same
        // request and with the cursor in the same place.
        const auto paints = [&] {
            CLuTrackerLayer layer;
            CLuTrackerContext context(document.get(), document->GetActiveView(), nullptr, &layer);
            input.DrawInputBox(&context, document->GetInputContext()->GetHitTestInfo());
            return paintsAnything(*document, layer);
        };
        EXPECT_TRUE(paints());
        // Leaves pointer input on and dimensional input off. The tracker has to read the variable
        // again before the change counts.
        odSetVar(OdVar::DYNMODE, 1);
        tracker.updateSystemVariables(document.get());
        EXPECT_FALSE(paints());
    });
}

} // namespace
