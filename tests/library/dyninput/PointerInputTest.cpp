/*
 * Drives the pointer boxes of dynamic input as a user would and checks the layouts they take, the
 * text they send to a waiting request and the point they hold the cursor at. The first fixture
 * owns a tracker and a separate pointer input. A test starts a request with ask(), and its steps
 * lay out, fill and accept the boxes while that request waits. The second fixture answers whole
 * drawing commands through the document's own tracker instead. Settings are read through the
 * tracker, so a changed dynamic input variable must be followed by an update of the tracker before
 * the boxes are used.
 */
#include "dyninput/LuDynamicInputTracker.h"
#include "dyninput/box/LuDynamicInputBox.h"
#include "dyninput/pointer/LuPointerInput.h"
#include "dyninput/prompt/LuPromptInput.h"
#include "kernel/commands/LuCommandState.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocumentManager.h"
#include "kernel/input/LuInputPointManager.h"
#include "kernel/input/LuInputQueue.h"
#include "kernel/services/LuExecutionContext.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/trackers/LuHitTestInfo.h"
#include "kernel/trackers/LuInputContext.h"
#include "kernel/trackers/LuTrackerContext.h"
#include "kernel/views/LuView.h"
#include "sdk/database/layouts/OdAbstractViewPE.h"
#include "sdk/database/variables/OdVar.h"
#include "sdk/geometry/OdGeConstants.h"
#include "support/kernel/DocumentTest.h"
#include "support/sdk/Matchers.h"
#include "support/sdk/ShownWindow.h"
#include "support/workbench/WorkbenchTest.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>

#include <gmock/gmock.h>

using namespace LuDynamicInputValues;
using testing::AnyOf;
using testing::Contains;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::HasSubstr;

namespace {

using Tracker = CLuDynamicInputTracker;

/// A typed or locked text of one box; marks are passed by.
struct Entry {
    const char* text;
    // Locked by default, so {"3"} stands for a value the user has finished, while {"3", Live} is a
    // number the cursor wrote and {"3", Typed} one still being typed. Many expected points below
    // depend on that difference alone.
    eState state = Locked;
};

/// A document with dynamic input, and a pointer input whose boxes a test fills as a user would.
class PointerInput : public DocumentTest {
protected:
    // The view is attached before the tracker starts, and the variables are set before refresh(),
    // because the tracker works with the values it took over at its last update. The boxes are
    // then made for pointer input alone, absolute coordinates and Cartesian entry. Tests that need
    // another setting change it and refresh again.
    PointerInput()
    {
        // The row alignment tests count in these pixels: 1280 is the right edge and 800 the bottom
        // that a row of boxes must not pass.
        view.resize(1280, 800);
        document->SetViewWidget(&view);
        tracker.Init(document.get());
        odSetVar(OdVar::DYNMODE, 1);
        odSetVar(OdVar::DYNPICOORDS, 1);
        odSetVar(OdVar::DYNPIFORMAT, 1);
        refresh();
        input.CreateInputBox(document.get());
    }
    ~PointerInput() override
    {
        // The boxes go and the tracker is taken off the document while view, tracker and document
        // are all still alive. The members themselves are destroyed only after this body has run.
        input.deleteInputBoxes();
        Tracker::eraseTracker(document.get());
    }

    // Has to follow each change of DYNMODE, DYNPICOORDS, DYNPIFORMAT or DYNPIVIS in a test.
    // Without it the input goes on with the values of the update before.
    void refresh() { tracker.updateSystemVariables(document.get()); }

    std::vector<eInputType> types() const
    {
        std::vector<eInputType> result;
        for (const CLuDynamicInputBox* box : input.boxes())
            result.push_back(box->inputType());
        return result;
    }
    // The index counts marks as well: after "#" the X coordinate is box(1), not box(0). An index
    // past the end throws from at() and so fails the test instead of reading a stray pointer.
    CLuDynamicInputBox& box(std::size_t index) const { return *input.boxes().at(index); }

    /// Gives the boxes other than the marks their texts and states, in order.
    void fill(const std::vector<Entry>& entries)
    {
        // Boxes and entries are walked side by side, and a mark uses up no entry. With the boxes
        // AbsoluteMark, CoordX, CoordY the entries {"3"}, {"4"} land in X and Y. The walk ends at
        // the shorter of the two, so an empty list leaves the boxes as they were laid out.
        auto entry = entries.begin();
        for (CLuDynamicInputBox* box : input.boxes()) {
            if (entry == entries.end())
                break;
            if (isFixed(box->inputType()))
                continue;
            box->setText(entry->text);
            // Comes after the text, so that the box ends up in the state the entry names, whatever
            // setting the text did to it.
            box->setState(entry->state);
            ++entry;
        }
    }
    /// Lays the boxes out, fills them and presses Enter, while the request waits.
    UserStep enter(int pointerType, std::vector<Entry> entries, bool polar = false)
    {
        // The step runs later, inside ask(), when the arguments of enter() are gone, so type,
        // entries and flag are captured by copy.
        return [=, this] {
            // The flag must be set before the type, because the type's layout depends on it:
            // kRelativePolar lays out no box at all without it.
            input.setPolarFlagInternal(polar);
            // Two steps in a row may use the same type, and then the boxes of the first, with
            // their texts and states, would otherwise be kept for the second.
            input.setForceUpdate(true);
            input.setPointerType(pointerType);
            fill(entries);
            EXPECT_EQ(input.accept(), CLuInputBase::kAnswered);
        };
    }
    // A non-zero result means that the input has dealt with the key itself, as by changing the
    // layout; zero leaves the character to the box as ordinary text. The character also serves as
    // the key code, which works for the marks used here since Qt numbers ASCII punctuation by its
    // character code.
    int keyIn(int character)
    {
        QKeyEvent event(QEvent::KeyPress, character, Qt::NoModifier, QString(QChar(character)));
        return input.validateInputBoxKey(&event, character);
    }
    /// The current update: the cursor point as the hit information of a waiting request gives it.
    UserStep update()
    {
        // The hit information is built when the step runs, not when the test lists its steps, so
        // it is made after the moveTo that stands before it.
        return [this] {
            const CLuHitTestInfo hit(document.get(), {.type = CLuHitTestInfo::Type::Move, .inDrawingArea = true});
            input.UpdateInputBox(nullptr, &hit);
        };
    }
    // The base is copied into the returned function, and the request gets a pointer to that copy.
    // The caller's optional is gone by the time the request runs. Without a base the request gets
    // a null pointer, which makes it ask for a first point.
    std::function<int()> forPoint(std::optional<OdGePoint3d> base = std::nullopt)
    {
        return [=, this] { return io()->GetPoint("Point", nullptr, base ? &*base : nullptr, &point); };
    }

    // Members are destroyed in reverse order, so the input goes first, then the tracker it points
    // to, and the view last. The order of these declarations matters for that reason.
    QWidget view;
    Tracker tracker;
    CLuPointerInput input{&tracker};
    OdGePoint3d point;
};

TEST_F(PointerInput, LaysOutTheBoxesOfEachPointerType)
{
    // An unknown number such as 42 gives an empty row, and so does kRelativePolar while the polar
    // flag is off.
    const std::pair<int, std::vector<eInputType>> layouts[] = {
        {CLuPointerInput::kString, {String}},
        {CLuPointerInput::kAngle, {Angle}},
        {CLuPointerInput::kDistance, {Distance}},
        {CLuPointerInput::kKeyword, {Keyword}},
        {CLuPointerInput::kPoint, {CoordX, CoordY}},
        {CLuPointerInput::kPoint3d, {CoordX, CoordY, CoordZ}},
        {CLuPointerInput::kPolar, {Distance, Angle}},
        {CLuPointerInput::kAbsolute, {AbsoluteMark, CoordX, CoordY}},
        {CLuPointerInput::kRelative, {RelativeMark, CoordX, CoordY}},
        {CLuPointerInput::kWorld, {WorldMark, CoordX, CoordY, CoordZ}},
        {CLuPointerInput::kRelativePolar, {}},
        {CLuPointerInput::kSelection, {Selection}},
        {42, {}},
    };
    // Neighbouring rows differ in type, so each call rebuilds the boxes without being forced.
    for (const auto& [type, expected] : layouts) {
        input.setPointerType(type);
        EXPECT_EQ(input.pointerType(), type);
        EXPECT_THAT(types(), ElementsAreArray(expected)) << "pointer type " << type;
    }

    // With the flag on, kRelativePolar has a mark before the length and another before the angle,
    // while kRelative turns into one mark with a length and an angle.
    input.setPolarFlagInternal(true);
    input.setPointerType(CLuPointerInput::kRelativePolar);
    EXPECT_THAT(types(), ElementsAre(RelativeMark, Distance, RelativeMark, Angle));
    input.setForceUpdate(true);
    input.setPointerType(CLuPointerInput::kRelative);
    EXPECT_THAT(types(), ElementsAre(RelativeMark, Distance, Angle));

    // The polar flag is still on here, yet coordinates are expected: the flag alone does not make
    // a plain point polar.
    database()->set(OdVar::ELEVATION, 2.5);
    refresh();
    input.setPointerType(CLuPointerInput::kPoint);
    EXPECT_THAT(types(), ElementsAre(CoordX, CoordY, CoordZ)) << "an elevation gives a third coordinate";
}

// An input works with the tracker of its own drawing, also while another drawing is the active one, as when an event
// of a drawing in the background reaches it.
TEST_F(PointerInput, StartsARequestWithTheStateOfItsOwnDrawingWhileAnotherIsActive)
{
    CLuDocumentManager& documents = *GetLuSystemServices()->GetDocuments();
    CLuDocument* active = documents.AddDocument(CLuDatabase::Create());
    documents.ActivateDocument(active);
    // A second tracker, tied to the active document. The input under test was built with the
    // fixture's tracker and has to go on using that one.
    Tracker activeTracker;
    activeTracker.Init(active);
    ASSERT_EQ(ACTIVE_DOCUMENT(), active);

    // Both trackers start with the same switches on, so what is left after initialize() tells
    // which of the two it reached.
    for (Tracker* each : {&tracker, &activeTracker})
        each->setPendingSwitches(true, true, false);
    input.initialize();
    EXPECT_FALSE(tracker.GetSwitchToPointerInput() || tracker.GetSwitchToPolarInput()) << "its own drawing's";
    EXPECT_TRUE(activeTracker.GetSwitchToPointerInput() && activeTracker.GetSwitchToPolarInput())
        << "the active drawing's are left alone";

    // The tracker is taken off the document while the document still exists; closing it first
    // would leave a dead pointer to look up.
    Tracker::eraseTracker(active);
    documents.CloseDocument(active);
}

// Keeping the boxes lets typed text survive repeated calls with the same type, as they come with
// cursor updates. Force is therefore needed wherever the same type must start empty or must take
// up a changed flag, as in enter().
TEST_F(PointerInput, RebuildsTheBoxesOfTheSameTypeOnlyWhenForced)
{
    input.setPointerType(CLuPointerInput::kDistance);
    const CLuDynamicInputBox* first = &box(0);
    input.setPointerType(CLuPointerInput::kDistance);
    EXPECT_EQ(&box(0), first);
    input.setForceUpdate(true);
    input.setPointerType(CLuPointerInput::kDistance);
    EXPECT_NE(&box(0), first);
}

TEST_F(PointerInput, ForgetsBoxesThatTheirViewTookAlong)
{
    input.setPointerType(CLuPointerInput::kPoint);
    // Stands for Qt deleting a child widget together with its parent. The input has to drop the
    // box from its list, or the rebuild below would delete it a second time.
    delete &box(0);
    EXPECT_THAT(types(), ElementsAre(CoordY));
    input.setPointerType(CLuPointerInput::kDistance);
    EXPECT_THAT(types(), ElementsAre(Distance));
}

TEST_F(PointerInput, AnswersEnterWithNothingTypedAsEnterOrTheLastPoint)
{
    // The default (2, 2) and the last point (5, 6) differ, so the result shows which of the two an
    // empty Enter stood for. Plain boxes take the default, while a relative entry without an
    // offset means the last point itself.
    const OdGePoint3d usual(2, 2, 0);
    const auto withDefault = [&] { return io()->GetPoint("Point", &usual, nullptr, &point); };
    database()->set(OdVar::LASTPOINT, {5, 6, 0});

    EXPECT_EQ(ask(withDefault, enter(CLuPointerInput::kPoint, {})), LuResult::kNormal);
    EXPECT_THAT(point, IsNear({2, 2}));
    EXPECT_EQ(ask(withDefault, enter(CLuPointerInput::kRelative, {})), LuResult::kNormal);
    EXPECT_THAT(point, IsNear({5, 6}));
    // Boxes that show the cursor's coordinates hold nothing typed.
    EXPECT_EQ(ask(withDefault, enter(CLuPointerInput::kPoint, {{"7.0000", Live}, {"8.0000", Live}})),
              LuResult::kNormal);
    // The boxes showed 7 and 8, but both were Live, so the answer is the default and not (7, 8).
    EXPECT_THAT(point, IsNear({2, 2}));
}

TEST_F(PointerInput, SendsTypedCoordinatesAsTheyWouldBeTyped)
{
    struct Case {
        // Names the row in a failure message; it takes no part in the entry.
        const char* what;
        int type;
        std::vector<Entry> entries;
        // Searched for in the command history. Where the text starts with ": " and ends with a
        // line break it must be the whole echo, so ": 5\n" rules out an answer of "5,2" that also
        // sent the Live box.
        const char* answer;
        TestPoint expected;
    };
    const Case cases[] = {
        {"relative", CLuPointerInput::kRelative, {{"3"}, {"4"}}, "@3,4", {13, 14}},
        {"absolute", CLuPointerInput::kAbsolute, {{"3"}, {"4"}}, "#3,4", {3, 4}},
        {"plain", CLuPointerInput::kPoint, {{"3"}, {"4"}}, ": 3,4\n", {3, 4}},
        {"a distance towards the cursor", CLuPointerInput::kPoint, {{"5", Typed}, {"2", Live}}, ": 5\n", {15, 10}},
        {"polar from the origin", CLuPointerInput::kPolar, {{"10"}, {"90", Typed}}, ": 10<90\n", {0, 10}},
        {"a polar length towards the cursor", CLuPointerInput::kPolar, {{"4", Typed}, {"90", Live}}, ": 4\n", {14, 10}},
        {"relative polar", CLuPointerInput::kRelative, {{"2"}, {"180", Typed}}, ": @2<180\n", {8, 10}},
    };
    // The request starts from (10, 10) with the cursor at (20, 10), so the direction to the cursor
    // is along +X. A lone typed 5 therefore ends at (15, 10) and a lone polar 4 at (14, 10).
    // Relative 3,4 gives (13, 14), and @2<180 goes back to (8, 10), while the plain 10<90 counts
    // from the origin and gives (0, 10).
    const OdGePoint3d base(10, 10, 0);
    for (const Case& row : cases) {
        // Set again for each row, because "@" counts from the last point and an earlier row must
        // not move it.
        database()->set(OdVar::LASTPOINT, base);
        // Two rows share kRelative, and the first text "2" is what marks the polar one. A new
        // Cartesian relative row must not begin with "2", and a change to that text in the table
        // needs the same change here.
        const bool polar = row.type == CLuPointerInput::kRelative && row.entries.front().text == std::string("2");
        EXPECT_EQ(ask(forPoint(base), moveTo({20, 10}), enter(row.type, row.entries, polar)), LuResult::kNormal)
            << row.what;
        EXPECT_THAT(point, IsNear(row.expected)) << row.what;
        EXPECT_THAT(history(), HasSubstr(row.answer)) << row.what;
    }
}

TEST_F(PointerInput, MakesPlainCoordinatesRelativeAfterAFirstPointWithRelativeDisplay)
{
    // With 0 a second point is shown and read relative to the one before, so plain boxes without a
    // mark must still answer with "@".
    odSetVar(OdVar::DYNPICOORDS, 0);
    refresh();
    const OdGePoint3d base(10, 10, 0);
    database()->set(OdVar::LASTPOINT, base);
    // The layout comes first, then setCoords() names the point the boxes count from, and then
    // Enter. enter() rebuilds the boxes, so the base has to outlast that rebuild: 3,4 from (10,
    // 10) is (13, 14).
    EXPECT_EQ(ask(
                  forPoint(base), [&] { input.setPointerType(CLuPointerInput::kPoint); },
                  [&] { input.setCoords(&base); }, enter(CLuPointerInput::kPoint, {{"3"}, {"4"}})),
              LuResult::kNormal);
    EXPECT_THAT(history(), HasSubstr("@3,4"));
    EXPECT_THAT(point, IsNear({13, 14}));
}

TEST_F(PointerInput, MakesEveryOppositeCornerRelativeWhereTheSettingSaysSo)
{
    // No row passes a base point to the request, so only the wording of the prompt can make the
    // answer relative. The second row shows that case and the keywords behind the prompt do not
    // matter, the third that DYNPICOORDS 1 overrules the wording, and the last that another prompt
    // stays absolute.
    const struct {
        const char* prompt;
        short coords;
        TestPoint expected;
        const char* shownX;
    } cases[] = {
        {"Specify opposite corner", 0, {14, 12}, "10"},
        {"specify OTHER corner or [Rotation]", 0, {14, 12}, "10"},
        {"Specify opposite corner", 1, {4, 2}, "20"},
        {"Specify next point", 0, {4, 2}, "20"},
    };
    for (const auto& [question, coords, expected, shownX] : cases) {
        const char* prompt = question;
        odSetVar(OdVar::DYNPICOORDS, coords);
        refresh();
        database()->set(OdVar::LASTPOINT, OdGePoint3d(10, 10, 0));
        // Read between the cursor update and Enter, since enter() writes its own texts. The
        // cursor's X of 20 shows as 10 when counted from the last point (10, 10), and as 20
        // otherwise.
        QString shown;
        EXPECT_EQ(ask([&] { return io()->GetPoint(prompt, nullptr, nullptr, &point); },
                      [&] {
                          // The tracker must have its inputs and the prompt before the layout is
                          // chosen, as the prompt is what tells a corner from another point.
                          tracker.createInputs(document.get());
                          tracker.updatePrompt(prompt);
                          input.setPointerType(CLuPointerInput::kPoint);
                      },
                      moveTo({20, 10}), update(), [&] { shown = box(0).text(); },
                      enter(CLuPointerInput::kPoint, {{"4"}, {"2"}})),
                  LuResult::kNormal);
        EXPECT_THAT(point, IsNear(expected)) << prompt << ", DYNPICOORDS " << coords;
        // Only the start is compared, which leaves the number of decimals to the drawing's
        // precision.
        EXPECT_TRUE(shown.startsWith(shownX)) << prompt << " shows " << shown.toStdString();
    }
}

// Typed values reach the request as they were meant, whatever the drawing shows: a coarse display precision does not
// round them, and feet and inches, grads and radians are read in their own units.
TEST_F(PointerInput, SendsTypedPolarValuesExactlyInEveryUnit)
{
    struct Case {
        // 2 stands for decimal lengths and 4 for feet and inches.
        int lunits;
        int luprec;
        // 0 stands for decimal degrees, 1 for degrees, minutes and seconds, 2 for grads, 3 for
        // radians and 4 for surveyor's bearings.
        int aunits;
        int auprec;
        const char* length;
        const char* angle;
        double expectedLength;
        double expectedDegrees;
    };
    const Case cases[] = {
        {2, 4, 0, 0, "10", "30.5", 10, 30.5},         {2, 4, 0, 1, "10", "30.25", 10, 30.25},
        {2, 0, 0, 0, "10.5", "90", 10.5, 90},         {2, 4, 2, 0, "10", "50", 10, 45},
        {2, 4, 3, 0, "10", "1", 10, 180 / kPi},       {4, 0, 0, 0, "1'6\"", "90", 18, 90},
        {2, 4, 1, 0, "2.125", "45d30'", 2.125, 45.5}, {2, 4, 0, 0, "10", "45d30'", 10, 45.5},
        {2, 4, 4, 2, "10", "N30dE", 10, 60},
    };
    // Each row sets all four variables, so none inherits a unit from the row before. In their own
    // units 50 grads are 45 degrees, 1'6" is 18 inches, 45d30' is 45.5 degrees, and N30dE, 30
    // degrees from north towards east, is 60 degrees from the X axis.
    for (const Case& row : cases) {
        database()->set(OdVar::LUNITS, row.lunits);
        database()->set(OdVar::LUPREC, row.luprec);
        database()->set(OdVar::AUNITS, row.aunits);
        database()->set(OdVar::AUPREC, row.auprec);
        // There is no base point and no mark, so the values count from the origin. With LUPREC 0
        // the length 10.5 would come out as a whole number if the answer were taken from the
        // displayed value.
        EXPECT_EQ(ask(forPoint(), enter(CLuPointerInput::kPolar, {{row.length}, {row.angle, Typed}})),
                  LuResult::kNormal)
            << row.length << "<" << row.angle;
        // The table holds degrees counter-clockwise from X, while the cosine and sine need
        // radians: 50 grads are listed as 45 and become pi / 4.
        const double radians = row.expectedDegrees * kPi / 180;
        EXPECT_THAT(point, IsNear({row.expectedLength * std::cos(radians), row.expectedLength * std::sin(radians)}))
            << row.length << "<" << row.angle;
    }
}

TEST_F(PointerInput, AddsUpTheAnglesOfRelativePolarAnswersWithinACommand)
{
    // All three points are asked within one function, so they count as one command and the turns
    // of the first segment are still known at the second. Each answer is the base of the next
    // request, and only the last one goes to the fixture's point.
    const auto twoSegments = [&] {
        OdGePoint3d first;
        if (io()->GetPoint("From", nullptr, nullptr, &first) != LuResult::kNormal ||
            io()->GetPoint("Next", nullptr, &first, &first) != LuResult::kNormal)
            return LuResult::kCancel;
        return io()->GetPoint("Next", nullptr, &first, &point);
    };
    // 4 at 90 degrees leads from the origin to (0, 4). The second 90 is a turn from that
    // direction, 180 in all, so a length of 3 ends at (-3, 4).
    ask(twoSegments, "0,0", enter(CLuPointerInput::kRelativePolar, {{"4"}, {"90", Typed}}, true),
        enter(CLuPointerInput::kRelativePolar, {{"3"}, {"90", Typed}}, true));
    EXPECT_THAT(point, IsNear({-3, 4})) << "the second turn adds to the first";

    // Each case starts from a cleared tracker, so that its first turn counts from zero and not
    // from the case before.
    tracker.clear();
    // The Live 9 and the Active angle were not entered, so the length 4 and the turn of 90 are
    // used again: 4 at 180 degrees from (0, 4) is (-4, 4).
    ask(twoSegments, "0,0", enter(CLuPointerInput::kRelativePolar, {{"4"}, {"90", Typed}}, true),
        enter(CLuPointerInput::kRelativePolar, {{"9", Live}, {"0", Active}}, true));
    EXPECT_THAT(point, IsNear({-4, 4})) << "an unlocked length and angle repeat the last ones";

    tracker.clear();
    // The same text "0" as in the case before, but in state Live instead of Active. Here it is a
    // direction of 0 degrees, and 3 from (0, 4) gives (3, 4).
    ask(twoSegments, "0,0", enter(CLuPointerInput::kRelativePolar, {{"4"}, {"90", Typed}}, true),
        enter(CLuPointerInput::kRelativePolar, {{"3"}, {"0", Live}}, true));
    EXPECT_THAT(point, IsNear({3, 4})) << "an angle that follows the cursor is the cursor's own, not a repeated turn";

    // A first length that was not typed is the cursor's; every turn repeated adds to the one before.
    const auto threeSegments = [&] {
        // One point more than in twoSegments, which lets a repeated turn be repeated itself.
        OdGePoint3d first;
        if (io()->GetPoint("From", nullptr, nullptr, &first) != LuResult::kNormal ||
            io()->GetPoint("Next", nullptr, &first, &first) != LuResult::kNormal ||
            io()->GetPoint("Next", nullptr, &first, &first) != LuResult::kNormal)
            return LuResult::kCancel;
        return io()->GetPoint("Next", nullptr, &first, &point);
    };
    tracker.clear();
    // The directions are 90, 180 and 270 degrees with a length of 4 each: (0, 4), then (-4, 4),
    // then (-4, 0). The 9 in the later boxes must not be used.
    ask(threeSegments, "0,0", enter(CLuPointerInput::kRelativePolar, {{"4", Live}, {"90", Typed}}, true),
        enter(CLuPointerInput::kRelativePolar, {{"9", Live}, {"0", Active}}, true),
        enter(CLuPointerInput::kRelativePolar, {{"9", Live}, {"0", Active}}, true));
    EXPECT_THAT(point, IsNear({-4, 0}));

    // A whole number of grads is a turn in grads, also when it is added to the next one.
    database()->set(OdVar::AUNITS, 2);
    database()->set(OdVar::AUPREC, 0);
    tracker.clear();
    // 100 grads are a quarter turn, so the path is that of the first case. Read as degrees, 100
    // and 200 would end elsewhere.
    ask(twoSegments, "0,0", enter(CLuPointerInput::kRelativePolar, {{"4"}, {"100", Typed}}, true),
        enter(CLuPointerInput::kRelativePolar, {{"3"}, {"100", Typed}}, true));
    EXPECT_THAT(point, IsNear({-3, 4})) << "two quarter turns in grads";
}

// The turns add up only in relative polar entry: a plain polar answer of the same command goes where it was typed.
TEST_F(PointerInput, TakesAPolarAnswerAfterRelativePolarOnesAsTyped)
{
    const auto twoSegments = [&] {
        OdGePoint3d first;
        if (io()->GetPoint("From", nullptr, nullptr, &first) != LuResult::kNormal ||
            io()->GetPoint("Next", nullptr, &first, &first) != LuResult::kNormal)
            return LuResult::kCancel;
        return io()->GetPoint("Next", nullptr, &first, &point);
    };
    // The polar flag stays on, so only the pointer type separates the two answers.
    ask(twoSegments, "0,0", enter(CLuPointerInput::kRelativePolar, {{"4"}, {"90", Typed}}, true),
        enter(CLuPointerInput::kPolar, {{"5"}, {"0", Typed}}, true));
    // 5 at 0 degrees from the origin. Adding the earlier turn of 90 would give (0, 5), and
    // counting from the last point would give (5, 4).
    EXPECT_THAT(point, IsNear({5, 0}));
}

TEST_F(PointerInput, SendsAWorldPointInTheUsersCoordinates)
{
    {
        // The block closes the viewport again before the request starts, since the object is
        // released at its end. The user's origin is (10, 0), with X along the world's Y and Y
        // along the world's minus X.
        const OdDbObjectPtr viewport = database()->activeViewportId().safeOpenObject(OdDb::kForWrite);
        viewport->queryX<OdAbstractViewPE>()->setUcs(viewport, {{10, 0, 0}, {0, 1, 0}, {-1, 0, 0}});
    }
    // For the user this world point is (2, 9, 3). Without the world mark 1,2,3 would be read in
    // the user's axes and lead to (8, 1, 3), so the result shows that the mark was honoured.
    EXPECT_EQ(ask(forPoint(), enter(CLuPointerInput::kWorld, {{"1"}, {"2"}, {"3"}})), LuResult::kNormal);
    EXPECT_THAT(point, IsNear({1, 2, 3}));
    EXPECT_THAT(history(), HasSubstr(": *1,2,3\n")) << "the echo repeats what was typed";
}

TEST_F(PointerInput, SendsTheFirstWordOfFreeTextWithOneEnterUnlessTheRequestTakesBlanks)
{
    CLuString answer;
    const auto forWord = [&] { return io()->GetString(false, "Name", {}, &answer); };
    // A request that takes no blanks ends at the first one, so the word behind it must neither
    // join the answer nor stay queued for the next request.
    EXPECT_EQ(ask(forWord, enter(CLuPointerInput::kString, {{"two words", Typed}})), LuResult::kNormal);
    EXPECT_EQ(answer, "two");
    EXPECT_EQ(document->GetInputQueue()->GetSize(), 0) << "no second Enter follows";

    const auto forText = [&] { return io()->GetString(true, "Name", {}, &answer); };
    EXPECT_EQ(ask(forText, enter(CLuPointerInput::kString, {{"two words", Typed}})), LuResult::kNormal);
    EXPECT_EQ(answer, "two words") << "the request takes blanks, as the command line does";
    EXPECT_EQ(document->GetInputQueue()->GetSize(), 0);

    CLuExpressionParser keepsBlanks;
    keepsBlanks.SetWhiteSpaceIgnored(true);
    // Lives until the end of the test, so its parser is the one in force when the last request
    // reads its text. The request is the same as the first one, which gave only "two".
    const CLuExecutionContext evaluation(&keepsBlanks);
    EXPECT_EQ(ask(forWord, enter(CLuPointerInput::kString, {{"two words", Typed}})), LuResult::kNormal);
    EXPECT_EQ(answer, "two words") << "a parser that keeps blanks takes the whole text";
    EXPECT_EQ(document->GetInputQueue()->GetSize(), 0);
}

// A word typed at a selection is answered, and the selection box opens again for the next one.
TEST_F(PointerInput, OpensTheSelectionBoxAgainAfterATypedWord)
{
    // No request waits in this test, so the accepted text stays in the input queue, where it can
    // be looked at.
    input.setPointerType(CLuPointerInput::kSelection);
    fill({{"L", Typed}});
    // The arguments stand for the pointer, polar and keyword switches in this order. Two of them
    // are on beforehand so that accept() has something to put back.
    tracker.setPendingSwitches(true, false, true);
    EXPECT_EQ(input.accept(), CLuInputBase::kAnswered);
    EXPECT_FALSE(tracker.GetSwitchToPointerInput());
    EXPECT_FALSE(tracker.GetSwitchToKeywordInput());
    // Active and not Typed: the box is open, but the word already sent no longer counts as its
    // content.
    EXPECT_EQ(box(0).state(), Active);
    // Taking the answer out of the queue also leaves nothing behind for a later request.
    const std::optional<CLuAnswer> answer = document->GetInputQueue()->Poll();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->text, "L");
}

TEST_F(PointerInput, TurnsTypedPrefixesIntoMarkBoxes)
{
    input.setPointerType(CLuPointerInput::kPoint);
    // Makes the first box ready for typing. A mark counts only at the start of a point, so the key
    // must arrive there.
    input.openForEdit(true);
    EXPECT_TRUE(keyIn('#'));
    EXPECT_THAT(types(), ElementsAre(AbsoluteMark, CoordX, CoordY));
    EXPECT_EQ(box(1).state(), Active);
    // The key is reported as taken although nothing changes; otherwise the character would end up
    // in the X box.
    EXPECT_TRUE(keyIn('#')) << "a second one is swallowed";
    EXPECT_EQ(input.pointerType(), CLuPointerInput::kAbsolute);
    // Emptying a mark has no effect, since its text belongs to the layout. Its validity must not
    // be judged as a number either, or "#" would block the entry.
    box(0).setTextString({});
    EXPECT_EQ(box(0).text(), "#");
    EXPECT_TRUE(box(0).isValid()) << "a mark is not refused as a distance";

    input.setPointerType(CLuPointerInput::kPoint);
    input.openForEdit(true);
    EXPECT_TRUE(keyIn('*'));
    EXPECT_THAT(types(), ElementsAre(WorldMark, CoordX, CoordY, CoordZ));
    // The index counts the mark, so 1 is the X coordinate. It is an ASSERT because the comparison
    // after the second "*" makes sense only from here.
    ASSERT_EQ(input.getActive(), 1);
    EXPECT_TRUE(keyIn('*')) << "a second one is swallowed";
    EXPECT_EQ(input.getActive(), 1) << "and leaves the typing where it was";

    input.setPointerType(CLuPointerInput::kPoint);
    input.openForEdit(true);
    // Puts the typing into the second coordinate, where "#" can no longer begin a point. Zero is
    // expected, and the layout stays that of a plain point.
    box(0).setState(Live);
    box(1).setState(Active);
    EXPECT_FALSE(keyIn('#')) << "a mark begins a point, and is typed into its second coordinate";
    EXPECT_EQ(input.pointerType(), CLuPointerInput::kPoint);

    input.setPointerType(CLuPointerInput::kPoint);
    input.openForEdit(true);
    EXPECT_TRUE(keyIn('@'));
    EXPECT_THAT(types(), ElementsAre(RelativeMark, CoordX, CoordY));
    EXPECT_TRUE(keyIn('@')) << "a second one makes the entry relative polar";
    EXPECT_EQ(input.pointerType(), CLuPointerInput::kRelativePolar);
    EXPECT_THAT(types(), ElementsAre(RelativeMark, Distance, RelativeMark, Angle));

    // The other way into relative polar entry: the flag gives one mark with a length and an angle,
    // and "@" typed after the length puts the second mark before the angle.
    input.setPolarFlagInternal(true);
    input.setForceUpdate(true);
    input.setPointerType(CLuPointerInput::kRelative);
    box(1).setText("7");
    box(1).setState(LockedActive);
    EXPECT_TRUE(keyIn('@'));
    EXPECT_THAT(types(), ElementsAre(RelativeMark, Distance, RelativeMark, Angle));
    // The boxes are laid out anew, so the length is carried over as a number and shown with four
    // decimals, where the user had typed "7".
    EXPECT_EQ(box(1).text(), "7.0000") << "the distance stays";
    EXPECT_EQ(input.pointerType(), CLuPointerInput::kRelativePolar);
}

// A comma closes the current coordinate and opens the next, adding a Z box after Y if there was
// none. A comma the input does not take returns zero and stays with the box as text.
TEST_F(PointerInput, MovesOnAtACommaAndAddsAThirdCoordinate)
{
    input.setPointerType(CLuPointerInput::kPoint);
    input.openForEdit(true);
    // Text and state are set by hand, because no real key press reaches the box. The state Typed
    // is what makes the "5" count as a value the comma can close.
    box(0).setText("5");
    box(0).setState(Typed);
    EXPECT_TRUE(keyIn(','));
    EXPECT_EQ(box(1).state(), Active);
    // As the box does when the keyboard takes the focus away.
    box(0).setState(Locked);

    box(1).setText("6");
    box(1).setState(Typed);
    EXPECT_TRUE(keyIn(','));
    EXPECT_THAT(types(), ElementsAre(CoordX, CoordY, CoordZ));
    EXPECT_EQ(box(2).state(), Active);
    box(1).setState(Locked);

    box(2).setText("7");
    box(2).setState(Typed);
    EXPECT_FALSE(keyIn(',')) << "there is no fourth coordinate";

    // A comma in the angle box means that the two values were coordinates after all: 5 moves from
    // the length to X, 7 from the angle to Y, and the comma itself opens Z.
    input.setPointerType(CLuPointerInput::kPolar);
    fill({{"5", Locked}, {"7", Typed}});
    EXPECT_TRUE(keyIn(',')) << "a comma in the angle box of polar entry";
    EXPECT_THAT(types(), ElementsAre(CoordX, CoordY, CoordZ));
    EXPECT_EQ(box(0).text(), "5");
    EXPECT_EQ(box(0).state(), Locked);
    EXPECT_EQ(box(1).text(), "7");
    EXPECT_EQ(box(2).state(), Active);

    // Forced, so that the boxes start empty instead of keeping the 5 and 7 from above.
    input.setForceUpdate(true);
    input.setPointerType(CLuPointerInput::kPoint);
    input.openForEdit(true);
    box(0).setText("abc");
    box(0).setState(Typed);
    EXPECT_FALSE(keyIn(',')) << "text that is no distance takes the comma";
}

TEST_F(PointerInput, KeepsTheTypedXOfEveryNumberFormAtACommaWhileTheCursorMoves)
{
    // With the focus really moving, as it does when the user types: leaving a box is what locks it.
    view.show();
    // Focus moves between boxes only in an active window. The test stops below if the window does
    // not become active, since locking on leaving a box could not happen then.
    view.activateWindow();
    ASSERT_TRUE(waitUntilActive(view));
    // The kernel learns that the cursor is over the drawing, where the boxes show.
    type(moveTo({1, 1}));
    // Puts the real pointer over the view, so that cursor updates have a position inside the
    // drawing to write from.
    QCursor::setPos(view.mapToGlobal(QPoint(400, 300)));
    // A selection request starts with a single box, which the comma must turn into X and Y, while
    // a point request has both already. The result has to be the same.
    for (const int request : {CLuPointerInput::kSelection, CLuPointerInput::kPoint}) {
        // Forms in which a number may be typed: with a sign, with an exponent and without a
        // leading zero. Text that passed through a number on the way would come back changed, as
        // "1e3" would as 1000.
        for (const char* typed : {"-1e7", "1e3", "-5", ".5", "1"}) {
            const std::string what =
                std::string(typed) + (request == CLuPointerInput::kSelection ? " at a selection" : " at a point");
            input.setForceUpdate(true);
            input.setPointerType(request);
            input.openForEdit(true);
            input.setVisiblity(true);
            box(0).setText(typed);
            box(0).setState(Typed);
            // Typing in the box of a selection request leaves the keyword switch on.
            if (request == CLuPointerInput::kSelection)
                tracker.SetSwitchToKeywordInput(true);
            EXPECT_TRUE(keyIn(',')) << what;
            ASSERT_THAT(types(), ElementsAre(CoordX, CoordY)) << what;
            EXPECT_EQ(box(0).state(), Locked) << what;
            EXPECT_EQ(box(1).state(), Active) << what;
            // Writes the cursor's coordinates into the boxes that follow it. X is Locked by now
            // and must keep the characters exactly as typed.
            input.fillControlValues();
            EXPECT_EQ(box(0).text().toStdString(), typed) << what << ": the cursor's X is not to replace the typed one";
        }
    }
}

// The length typed before "<" has to become the length of the polar entry, whichever box it was
// typed in. At a point and a distance request it keeps its text and state, while at an angle
// request it arrives as a locked number.
TEST_F(PointerInput, TurnsALengthAndALessThanSignIntoPolarEntry)
{
    input.setPointerType(CLuPointerInput::kPoint);
    input.openForEdit(true);
    box(0).setText("5");
    box(0).setState(Typed);
    EXPECT_TRUE(keyIn('<'));
    EXPECT_THAT(types(), ElementsAre(Distance, Angle));
    EXPECT_EQ(box(0).text(), "5");
    EXPECT_EQ(box(0).state(), Typed);
    EXPECT_EQ(box(1).state(), Active);
    EXPECT_TRUE(tracker.GetSwitchToPolarInput());

    input.setPointerType(CLuPointerInput::kDistance);
    box(0).setText("8");
    box(0).setState(Typed);
    EXPECT_TRUE(keyIn('<')) << "a length typed at a distance request";
    EXPECT_THAT(types(), ElementsAre(Distance, Angle));
    EXPECT_EQ(box(0).text(), "8");

    // The fixture's input is not the one the tracker holds. Switching the tracker to polar entry
    // lays out the tracker's own pointer input, so the angle request is tried on that one.
    tracker.createInputs(document.get());
    CLuPointerInput& own = *tracker.pointerInput();
    own.setPointerType(CLuPointerInput::kAngle);
    own.boxes().front()->setText("3");
    own.boxes().front()->setState(Typed);
    QKeyEvent less(QEvent::KeyPress, '<', Qt::NoModifier, "<");
    EXPECT_TRUE(own.validateInputBoxKey(&less, '<')) << "a distance typed at an angle request";
    EXPECT_TRUE(tracker.GetSwitchToPolarInput());
    ASSERT_EQ(own.boxes().size(), 2U);
    EXPECT_EQ(own.boxes()[0]->inputType(), Distance);
    // Shown with decimals and locked, because the number went through the tracker's switch; the
    // text "5" above went straight from box to box.
    EXPECT_EQ(own.boxes()[0]->text(), "3.0000");
    EXPECT_EQ(own.boxes()[0]->state(), Locked);
    EXPECT_EQ(own.boxes()[1]->state(), Active);

    // No number can be read from this text, so "<" has no length to carry over and the layout does
    // not change.
    input.setPointerType(CLuPointerInput::kAngle);
    box(0).setText("north");
    box(0).setState(Typed);
    EXPECT_FALSE(keyIn('<'));
    EXPECT_TRUE(box(0).text().isEmpty()) << "an angle request empties a box that holds no number";
}

// getLockPoint() builds a point from the boxes. One locked value is enough for a strict lock,
// while a value that is only Typed counts for isLocked() but not for isLockedStrictly().
TEST_F(PointerInput, LocksThePointOfTypedValues)
{
    database()->set(OdVar::LASTPOINT, {10, 10, 0});
    input.setPointerType(CLuPointerInput::kRelative);
    // No base point is given, so the offsets count from LASTPOINT.
    input.setCoords(nullptr);
    // X is 10 + 5 = 15 from the locked value and Y is 10 + 1 = 11 from the Live one, so a Live box
    // adds its shown number here.
    fill({{"5", Locked}, {"1", Live}});
    OdGePoint3d locked;
    EXPECT_TRUE(input.isLockedStrictly());
    ASSERT_TRUE(input.getLockPoint(locked, false));
    EXPECT_THAT(locked, IsNear({15, 11}));

    database()->set(OdVar::LUNITS, 4);
    input.setPointerType(CLuPointerInput::kAbsolute);
    input.setCoords(nullptr);
    // Absolute entry ignores the last point (10, 10): 1'6" is 18 inches and Y is 2.
    fill({{"1'6\"", Locked}, {"2", Locked}});
    ASSERT_TRUE(input.getLockPoint(locked, false));
    EXPECT_THAT(locked, IsNear({18, 2})) << "feet and inches are read as such";

    input.setPointerType(CLuPointerInput::kPolar);
    fill({{"10", Typed}, {"90", Live}});
    EXPECT_FALSE(input.isLockedStrictly()) << "only typed, not locked";
    EXPECT_TRUE(input.isLocked());
}

// While a value is being typed the cursor stays where the typing began; the text counts once it is taken.
TEST_F(PointerInput, HoldsTheCursorWhereTheTypingOfAPolarValueBegan)
{
    input.setPointerType(CLuPointerInput::kPolar);
    fill({{"", Live}, {"90"}});
    // The distance from the cursor, as the update writes it, and then the user's typing over it.
    box(0).setValue(5, true);
    // The box must be Live with the value 5 before it becomes Typed, because that value is where
    // the cursor is held during typing. With the angle locked at 90 this is (0, 5).
    box(0).setState(Live);
    box(0).setText("10");
    box(0).setState(Typed);
    OdGePoint3d locked;
    // With false the second argument asks for the point held during typing, with true for the
    // point the text itself gives: length 5 here, and 10 two lines on.
    ASSERT_TRUE(input.getLockPoint(locked, false));
    EXPECT_THAT(locked, IsNear({0, 5})) << "while typing";
    ASSERT_TRUE(input.getLockPoint(locked, true));
    EXPECT_THAT(locked, IsNear({0, 10})) << "from the text";

    // Ortho mode constrains nothing without a point to constrain from.
    database()->set(OdVar::ORTHOMODE, true);
    ASSERT_TRUE(input.getLockPoint(locked, true));
    EXPECT_THAT(locked, IsNear({0, 10})) << "ortho without a base point";
}

// With ortho mode the typed length goes from the last point along the ortho direction; a text that cannot be read
// holds the cursor at the last point.
TEST_F(PointerInput, LaysATypedPolarLengthAlongTheOrthoDirection)
{
    database()->set(OdVar::ORTHOMODE, true);
    const OdGePoint3d base(10, 10, 0);
    database()->set(OdVar::LASTPOINT, base);
    // The cursor lies at (3, 4), which is 7 to the left of the base and 6 below it. The larger
    // part wins, so the ortho direction is minus X and 5 leads to (5, 10). The unreadable text has
    // no length to lay off and gives the base itself.
    const std::pair<Entry, TestPoint> cases[] = {{{"5", Typed}, {5, 10}}, {{"x", Invalid}, {10, 10}}};
    for (const auto& [length, expected] : cases) {
        OdGePoint3d locked;
        // Asked inside a waiting request, since ortho needs the request's base point and the
        // cursor position from the update before.
        ask(forPoint(base), moveTo({3, 4}), update(), [&, length = length] {
            input.setPointerType(CLuPointerInput::kPolar);
            fill({length, {"0", Live}});
            EXPECT_TRUE(input.getLockPoint(locked, false));
        });
        EXPECT_THAT(locked, IsNear(expected)) << length.text;
    }
}

TEST_F(PointerInput, LocksTypedValuesInATurnedCoordinateSystem)
{
    {
        const OdDbObjectPtr viewport = database()->activeViewportId().safeOpenObject(OdDb::kForWrite);
        viewport->queryX<OdAbstractViewPE>()->setUcs(viewport, {{10, 0, 0}, {0, 1, 0}, {-1, 0, 0}});
    }
    // This point has the same coordinates in both systems: the origin (10, 0) plus 5 along (0, 1)
    // plus 5 along (-1, 0) is (5, 5) again. The expected result thus depends only on the direction
    // of the offset.
    database()->set(OdVar::LASTPOINT, {5, 5, 0});
    OdGePoint3d locked;
    // An offset of 5,0 and a length of 5 at angle 0 mean the same thing, five along the user's X.
    // That axis is the world's Y, hence (5, 10).
    for (const int type : {CLuPointerInput::kRelative, CLuPointerInput::kRelativePolar}) {
        const bool polar = type == CLuPointerInput::kRelativePolar;
        input.setPolarFlagInternal(polar);
        input.setForceUpdate(true);
        input.setPointerType(type);
        input.setCoords(nullptr);
        fill({{"5"}, {"0"}});
        ASSERT_TRUE(input.getLockPoint(locked, false));
        EXPECT_THAT(locked, IsNear({5, 10})) << "five along the user's x axis, " << (polar ? "polar" : "cartesian");
    }
}

TEST_F(PointerInput, HoldsALockedLengthOrAngleAndTakesTheRestFromTheCursor)
{
    // Returns a step for one pair of entries. The entries are copied into it because it runs only
    // after the cursor has moved, and the result leaves it through the fixture's point.
    const auto lockAt = [&](Entry length, Entry angle) {
        return [=, this] {
            input.setPointerType(CLuPointerInput::kPolar);
            fill({length, angle});
            OdGePoint3d locked;
            EXPECT_TRUE(input.getLockPoint(locked, false));
            point = locked;
        };
    };
    // The cursor at (3, 4) is 5 from the origin in the direction (0.6, 0.8), so a length of 10
    // gives (6, 8). The "0" in the Live angle box is not used.
    ask([&] { return io()->WaitForTrackers("Wait", nullptr); }, moveTo({3, 4}), update(), lockAt({"10"}, {"0", Live}));
    EXPECT_THAT(point, IsNear({6, 8})) << "the locked length along the cursor's direction";
    // The angle of 90 holds and the distance is the cursor's 5, not the "1" that the Live box
    // shows.
    ask([&] { return io()->WaitForTrackers("Wait", nullptr); }, moveTo({3, 4}), update(), lockAt({"1", Live}, {"90"}));
    EXPECT_THAT(point, IsNear({0, 5})) << "the locked angle at the cursor's distance";
}

// A point taken from a base point shows a distance and an angle where DYNPIFORMAT asks for polar entry; a distance
// from a base point keeps its own box, and a first point its coordinates.
TEST_F(PointerInput, ShowsASecondPointInPolarEntryWhereTheSettingAsksForIt)
{
    const OdGePoint3d base(1, 1, 0);
    // DYNPIFORMAT 0 asks for polar and 1 for Cartesian entry. DYNMODE 1 and 3 appear side by side,
    // because dimensional input being on as well must not change the outcome.
    const struct {
        int dynMode;
        int dynPiFormat;
        bool distance;
        bool hasBase;
        int expected;
    } rows[] = {
        {1, 0, false, true, CLuPointerInput::kPolar},   {3, 0, false, true, CLuPointerInput::kPolar},
        {1, 1, false, true, CLuPointerInput::kPoint},   {3, 1, false, true, CLuPointerInput::kPoint},
        {3, 0, false, false, CLuPointerInput::kPoint},  {1, 0, true, true, CLuPointerInput::kDistance},
        {3, 0, true, true, CLuPointerInput::kDistance},
    };
    for (const auto& row : rows) {
        odSetVar(OdVar::DYNMODE, row.dynMode);
        odSetVar(OdVar::DYNPIFORMAT, row.dynPiFormat);
        refresh();
        // Starts with no type, so a step that never ran cannot pass for a right answer.
        int shown = CLuPointerInput::kNoType;
        const auto request = [&, this] {
            double distance = 0;
            const OdGePoint3d* from = row.hasBase ? &base : nullptr;
            return row.distance ? io()->GetDist("Distance", nullptr, from, &distance)
                                : io()->GetPoint("Point", nullptr, from, &point);
        };
        // Sets the type the request as such calls for. The change to polar entry comes with the
        // cursor update that follows, which is why the type is read only after update().
        const UserStep asked = [&, this] {
            input.initialize();
            input.setPointerType(row.distance ? CLuPointerInput::kDistance : CLuPointerInput::kPoint);
        };
        std::vector<eInputType> afterAt;
        ask(request, moveTo({4, 5}), asked, update(), [&, this] {
            shown = input.pointerType();
            if (!row.distance && row.hasBase) {
                // Opens the first box so that "@" stands at the start of a point. The key is tried
                // after the type has been read, since it changes the type.
                box(0).setState(Active);
                keyIn('@');
                afterAt = types();
            }
        });
        const std::string what = "DYNMODE " + std::to_string(row.dynMode) + ", DYNPIFORMAT " +
                                 std::to_string(row.dynPiFormat) + (row.distance ? ", distance" : ", point") +
                                 (row.hasBase ? " from a base" : "");
        EXPECT_EQ(shown, row.expected) << what;
        // A relative point typed after "@" keeps the form of entry.
        if (!row.distance && row.hasBase) {
            EXPECT_THAT(afterAt, row.dynPiFormat == 0 ? ElementsAre(RelativeMark, Distance, Angle)
                                                      : ElementsAre(RelativeMark, CoordX, CoordY))
                << what;
        }
    }
}

// A length or angle locked in the dimension boxes before a typed mark switched to the pointer boxes still holds there,
// in Cartesian and in polar entry alike, from the last point.
TEST_F(PointerInput, KeepsTheLengthOrAngleThatTheDimensionBoxesLocked)
{
    database()->set(OdVar::LASTPOINT, {1, 1, 0});
    // The cursor at (4, 5) is 3 across and 4 up from the last point (1, 1), a distance of 5. A
    // locked length of 10 gives (1 + 6, 1 + 8) = (7, 9), a locked angle of 90 gives (1, 6), and
    // both together give (1, 11).
    const struct {
        const char* what;
        int pointerType;
        bool lengthLocked;
        bool angleLocked;
        TestPoint expected;
    } rows[] = {
        {"length, cartesian", CLuPointerInput::kPoint, true, false, {7, 9}},
        {"angle, cartesian", CLuPointerInput::kPoint, false, true, {1, 6}},
        {"both, cartesian", CLuPointerInput::kPoint, true, true, {1, 11}},
        {"length, polar", CLuPointerInput::kRelativePolar, true, false, {7, 9}},
        {"angle, polar", CLuPointerInput::kRelativePolar, false, true, {1, 6}},
    };
    for (const auto& row : rows) {
        OdGePoint3d locked;
        bool wasLocked = false;
        ask(forPoint(OdGePoint3d(1, 1, 0)), moveTo({4, 5}), update(), [&, this] {
            // Comes before the layout, in the order in which a user locks a dimension box first
            // and then types the mark.
            tracker.setDimensionInputControlStates(row.lengthLocked, 10, row.angleLocked, kPi / 2);
            input.setPolarFlagInternal(row.pointerType == CLuPointerInput::kRelativePolar);
            input.setForceUpdate(true);
            input.setPointerType(row.pointerType);
            input.setCoords(nullptr);
            // Neither pointer box is locked, so a lock can come only from the dimension states
            // above, and the two zeros must not be taken for values.
            fill({{"0", Live}, {"0", Live}});
            wasLocked = input.isLocked();
            input.getLockPoint(locked, false);
            // Dropped before the step ends, so that these locks do not reach the rest of the
            // request or the next row.
            tracker.setDimensionInputControlStates(false, 0, false, 0);
        });
        EXPECT_TRUE(wasLocked) << row.what;
        EXPECT_THAT(locked, IsNear(row.expected)) << row.what;
    }
}

TEST_F(PointerInput, ShowsTheCursorRelativeToTheLastPointWithRelativeDisplay)
{
    const OdGePoint3d base(10, 10, 0);
    // The cursor at (13, 14) is 3 and 4 away from the base (10, 10), which relative display shows.
    // Absolute display shows the coordinates themselves.
    for (const auto& [coords, x, y] : {std::tuple{0, "3.0000", "4.0000"}, {1, "13.0000", "14.0000"}}) {
        odSetVar(OdVar::DYNPICOORDS, coords);
        refresh();
        database()->set(OdVar::LASTPOINT, base);
        ask(
            forPoint(base), [&] { input.setPointerType(CLuPointerInput::kPoint); }, moveTo({13, 14}), update(),
            [&, x = x, y = y, coords = coords] {
                // An ASSERT leaves only this step; it keeps the comparisons below from reaching
                // for a box that is not there.
                ASSERT_EQ(input.boxes().size(), 2U);
                EXPECT_EQ(box(0).text(), x) << "DYNPICOORDS " << coords;
                EXPECT_EQ(box(1).text(), y) << "DYNPICOORDS " << coords;
            });
    }
}

TEST_F(PointerInput, TakesBackTheLastRelativePolarTurnWithUndo)
{
    // The turns are those of the running command, which forgets them when it ends: they are read before it does.
    std::vector<double> angles, lengths;
    const auto withKeywords = [&](CLuKeywordArray keywords) {
        return [=, &angles, &lengths, this] {
            tracker.clear();
            // Two turns of one command, the later one on top. Undo takes the 2.0 off each stack
            // and leaves 1.0, while another keyword clears both.
            for (const double value : {1.0, 2.0}) {
                tracker.m_relativePolarAngles.push(value);
                tracker.m_relativePolarLengths.push(value);
            }
            io()->SetKeywords(0, keywords);
            const int result = io()->GetPoint("Next", nullptr, nullptr, &point);
            // The vectors are shared by the calls, so what an earlier request left in them is
            // dropped first.
            angles.clear();
            lengths.clear();
            // Works on a copy, because a stack can be read only by popping it, and the tracker's
            // own must stay whole.
            for (auto left = tracker.m_relativePolarAngles; !left.empty(); left.pop())
                angles.push_back(left.top());
            for (auto left = tracker.m_relativePolarLengths; !left.empty(); left.pop())
                lengths.push_back(left.top());
            return result;
        };
    };

    EXPECT_EQ(ask(withKeywords({"Undo", "Close"}), enter(CLuPointerInput::kKeyword, {{"Undo", Typed}})),
              LuResult::kKeyword);
    // The keyword comes back with a leading underscore, although the box held the plain word.
    EXPECT_EQ(io()->GetEnteredKeyword(), "_Undo");
    EXPECT_EQ(angles, std::vector<double>{1.0});
    EXPECT_EQ(lengths.size(), 1U);

    EXPECT_EQ(ask(withKeywords({"Close"}), enter(CLuPointerInput::kKeyword, {{"Close", Typed}})), LuResult::kKeyword);
    EXPECT_TRUE(angles.empty()) << "another keyword starts the turns afresh";
    EXPECT_TRUE(lengths.empty());
}

TEST_F(PointerInput, TakesTheLayoutsThatTheTrackersSwitchesAskFor)
{
    // The switches act on the input the tracker itself holds, so the fixture's input would show
    // nothing of them.
    tracker.createInputs(document.get());
    CLuPointerInput& own = *tracker.pointerInput();
    const auto ownTypes = [&] {
        std::vector<eInputType> result;
        for (const CLuDynamicInputBox* box : own.boxes())
            result.push_back(box->inputType());
        return result;
    };

    // The number typed elsewhere becomes X, shown with four decimals and locked, and typing goes
    // on in Y. kNoType means that no mark was typed with it.
    tracker.SetSwitchToPointerInput(true, 7.5, CLuPointerInput::kNoType);
    ASSERT_THAT(ownTypes(), ElementsAre(CoordX, CoordY));
    EXPECT_EQ(own.boxes()[0]->text(), "7.5000");
    EXPECT_EQ(own.boxes()[0]->state(), Locked);
    EXPECT_EQ(own.boxes()[1]->state(), Active);
    EXPECT_EQ(tracker.GetPointerInputPrefix(), CLuPointerInput::kNoType);

    // The same hand-over for a length: 2 is locked as the distance and the angle is opened.
    tracker.SetSwitchToPolarInput(true, 2, CLuPointerInput::kNoType);
    ASSERT_THAT(ownTypes(), ElementsAre(Distance, Angle));
    EXPECT_EQ(own.boxes()[0]->text(), "2.0000");
    EXPECT_EQ(own.boxes()[0]->state(), Locked);
    EXPECT_EQ(own.boxes()[1]->state(), Active);

    // The word arrives as Typed and not as Locked, as the user is still in the middle of it.
    tracker.SetSwitchToKeywordInput(true, "Close");
    ASSERT_THAT(ownTypes(), ElementsAre(Keyword));
    EXPECT_EQ(own.boxes()[0]->text(), "Close");
    EXPECT_EQ(own.boxes()[0]->state(), Typed);
    EXPECT_FALSE(tracker.GetSwitchToPointerInput()) << "a keyword switch ends a pointer switch";
    EXPECT_EQ(tracker.getCurrentKeywordEntered(), "Close") << "the keyword list is narrowed to it";
    // The list was narrowed to "Close" just before. The text of a length box must clear that
    // filter, not become a new one.
    own.setPointerType(CLuPointerInput::kDistance);
    own.boxes()[0]->setText("5");
    EXPECT_TRUE(tracker.getCurrentKeywordEntered().isEmpty()) << "a length typed narrows no keyword list";

    // Drops the polar and the keyword switch, so that a later request starts with its own layout.
    tracker.refereshInput();
    EXPECT_FALSE(tracker.GetSwitchToPolarInput() || tracker.GetSwitchToKeywordInput());
}

TEST_F(PointerInput, AnswersAValueCarriedFromAnotherBoxAsTyped)
{
    // The carried value shows at the drawing's precision but is answered with every digit typed, until it is edited.
    struct Case {
        const char* what;
        bool polar;
        // Text the user types over the carried value, or null to leave it. The third row types
        // just what the box shows, and that must count as 1.2346, not as the exact number behind
        // it.
        const char* edit;
        TestPoint expected;
    };
    const Case cases[] = {
        {"coordinates", false, nullptr, {1.23456, 2.34567}},
        {"a distance and an angle", true, nullptr, {0, 1.23456}},
        {"coordinates whose carried box was retyped", false, "1.2346", {1.2346, 2.34567}},
    };
    for (const Case& row : cases) {
        const UserStep answer = [&, this] {
            // Rows may share a layout, and a box kept from the row before would bring its old text
            // and carried value along.
            input.setForceUpdate(true);
            if (row.polar)
                input.switchToPolarInput(1.23456, CLuPointerInput::kNoType);
            else
                input.switchToPointerInput(1.23456, CLuPointerInput::kNoType);
            EXPECT_EQ(box(0).text(), "1.2346") << row.what;
            if (row.edit) {
                // What the line edit tells of the user's typing, here of the very text it shows.
                box(0).setText(row.edit);
                // QLineEdit sends this signal only for edits by the user and not for setText(), so
                // it has to be sent by hand for the carried value to be given up.
                emit box(0).textEdited(row.edit);
            }
            box(1).setText(row.polar ? "90" : "2.34567");
            box(1).setState(Typed);
            EXPECT_EQ(input.accept(), CLuInputBase::kAnswered) << row.what;
        };
        EXPECT_EQ(ask(forPoint(), answer), LuResult::kNormal) << row.what;
        // The shown 1.2346 and the carried 1.23456 differ by 4e-5, so the tolerance has to be far
        // smaller to tell them apart.
        EXPECT_NEAR(point.x, row.expected.x, 1e-9) << row.what;
        EXPECT_NEAR(point.y, row.expected.y, 1e-9) << row.what;
    }
}

TEST_F(PointerInput, TellsTheTrackerWhetherABoxIsBeingEdited)
{
    input.setPointerType(CLuPointerInput::kPoint);
    // The boxes are marked as shown by hand, because being edited depends on it and no cursor
    // update brings them up here.
    for (CLuDynamicInputBox* shown : input.boxes())
        shown->setVisible(true);
    EXPECT_FALSE(input.isControlOpenedForEditing());
    EXPECT_FALSE(input.isEditorAvailableToCatchFocus()) << "all boxes follow the cursor";

    // Active means open but still empty of typing: the box can take the focus, yet it is not being
    // edited. Only Typed makes it so.
    box(1).setState(Active);
    EXPECT_FALSE(input.isControlOpenedForEditing());
    EXPECT_TRUE(input.isEditorAvailableToCatchFocus());

    box(1).setState(Typed);
    EXPECT_TRUE(input.isControlOpenedForEditing());
    QKeyEvent key(QEvent::KeyPress, Qt::Key_7, Qt::NoModifier, "7");
    EXPECT_TRUE(input.sendEvent(&key)) << "a key goes to the box being typed in";

    box(1).setVisible(false);
    EXPECT_FALSE(input.isControlOpenedForEditing()) << "a hidden box is not being edited";
    EXPECT_FALSE(input.sendEvent(&key));

    // With 0 the boxes show only once they are typed into, so the focus can be caught although the
    // box was hidden above.
    odSetVar(OdVar::DYNPIVIS, 0);
    refresh();
    EXPECT_TRUE(input.isEditorAvailableToCatchFocus());
}

TEST_F(PointerInput, ShowsTheDistanceAndTheAngleFromTheBasePoint)
{
    odSetVar(OdVar::DYNPICOORDS, 0);
    refresh();
    const OdGePoint3d base(0, 0, 0);
    double value = 0;
    ask([&] { return io()->GetDist("Length", nullptr, &base, &value); },
        [&] { input.setPointerType(CLuPointerInput::kDistance); }, moveTo({3, 4}), update(),
        [&] { EXPECT_EQ(box(0).text(), "5.0000"); });

    // A default that the request offers stays in the box; the cursor's distance shows only where a point is asked.
    tracker.createInputs(document.get());
    // "2.5" now counts as the request's own default. The box shows the same text, and the cursor's
    // distance of 5 may replace it only while a point is asked for.
    tracker.promptInput()->setDefaultValue("2.5");
    for (const bool pointRequest : {false, true}) {
        tracker.m_bPointRequestActive = pointRequest;
        ask([&] { return io()->GetDist("Length", nullptr, &base, &value); },
            [&] {
                input.setPointerType(CLuPointerInput::kDistance);
                box(0).setText("2.5");
            },
            moveTo({3, 4}), update(),
            [&] { EXPECT_EQ(box(0).text(), pointRequest ? "5.0000" : "2.5") << "point request " << pointRequest; });
    }
    // Both are put back before the angle is tried, so that neither the flag nor the default has a
    // say in it.
    tracker.m_bPointRequestActive = false;
    tracker.promptInput()->setDefaultValue({});

    // 359.6 degrees round to 360 when shown without decimals, and a full turn is to show as "0".
    const double almostAFullTurn = 359.6 * kPi / 180;
    ask([&] { return io()->GetAngle("Angle", nullptr, &base, &value); },
        [&] { input.setPointerType(CLuPointerInput::kAngle); },
        moveTo({10 * std::cos(almostAFullTurn), 10 * std::sin(almostAFullTurn)}), update(),
        [&] { EXPECT_EQ(box(0).text(), "0") << "an angle that shows as a full turn shows as none"; });
}

// A value being typed is the user's: the cursor moves on under it and changes only the boxes that follow it.
TEST_F(PointerInput, LeavesTheValueBeingTypedAloneWhileTheCursorMoves)
{
    ask(
        forPoint(),
        [&] {
            input.setPointerType(CLuPointerInput::kPoint);
            box(0).setText("5");
            box(0).setState(Typed);
        },
        moveTo({13, 14}), update(),
        [&] {
            // Box 0 is Typed and keeps its text under the cursor's X of 13; box 1 still follows
            // the cursor and shows its Y.
            EXPECT_EQ(box(0).text(), "5");
            EXPECT_EQ(box(1).text(), "14.0000");
        });
}

TEST_F(PointerInput, KeepsTheRowInsideTheView)
{
    input.setPointerType(CLuPointerInput::kPoint);
    int width = 0;
    int height = 0;
    input.getPointInputFrameSize(width, height, {0, 0});
    // The frame starts at the given point and not at the first box: 30 pixels lie between the two,
    // as the position checked at the end shows, and 5 more go to the row itself.
    EXPECT_EQ(width, box(0).width() + box(1).width() + 30 + 5);
    EXPECT_EQ(height, box(0).height());

    // 1270 + 30 would already lie past the right edge, so the whole row is moved left.
    input.AlignInputBoxes({1270, 100});
    // QRect::right() gives the last pixel inside the box, hence the 1 to reach the edge itself.
    EXPECT_EQ(box(1).geometry().right() + 1, 1280) << "the row ends at the right edge";
    EXPECT_EQ(box(0).y(), 110);

    // Ten pixels below 790 the row would start at the very bottom of the view. It moves up by 45
    // instead: the returned point is at 745, and the boxes sit 10 below it at 755.
    const QPoint end = input.AlignInputBoxes({100, 790});
    EXPECT_EQ(end.y(), 745) << "a row that would leave the view at the bottom goes up";
    EXPECT_EQ(box(0).pos(), QPoint(130, 755));
}

// A viewport of a sheet zoomed far in reaches millions of pixels past the drawing area; the row still keeps to the
// area.
TEST_F(PointerInput, KeepsTheRowInsideTheAreaWhenTheViewReachesFarPastIt)
{
    CLuView* active = document->GetActiveView();
    ASSERT_NE(active, nullptr);
    // 3e9 does not fit a 32-bit int, whose largest value is 2147483647. The bounds have to be
    // limited to the area before they become pixels, and the positions must then be those of the
    // ordinary view above.
    active->SetScreen(QRectF(-3e9, -3e9, 6e9, 6e9), {});
    input.setPointerType(CLuPointerInput::kPoint);

    input.AlignInputBoxes({1270, 100});
    EXPECT_EQ(box(1).geometry().right() + 1, 1280) << "the row ends at the area's right edge";
    const QPoint end = input.AlignInputBoxes({100, 790});
    EXPECT_EQ(end.y(), 745) << "and goes up at its bottom";
}

TEST_F(PointerInput, GivesBackSavedBoxesOnlyWhenTheyMatch)
{
    input.setPointerType(CLuPointerInput::kPolar);
    fill({{"12", Typed}, {"0.5", Locked}});
    const std::vector<CLuDynamicInputSettings> saved = input.getInputBoxes();
    ASSERT_EQ(saved.size(), 2U);
    // The saved settings remember the state from before the focus left, which is how a Typed box
    // can be typed in again after it is given back.
    EXPECT_EQ(saved[0].stateBeforeFocusOut(), Typed);

    input.setForceUpdate(true);
    input.setPointerType(CLuPointerInput::kPolar);
    input.updateState(saved);
    EXPECT_EQ(box(0).text(), "12");
    EXPECT_EQ(box(0).state(), Typed) << "typing goes on where it stopped";
    EXPECT_EQ(box(1).state(), Locked);

    // A point layout has two boxes just like the polar one, so a match by number alone would
    // wrongly write "12" into X.
    input.setPointerType(CLuPointerInput::kPoint);
    box(0).setText("1");
    input.updateState(saved);
    EXPECT_EQ(box(0).text(), "1") << "boxes of another kind are left alone";
}

TEST_F(PointerInput, GivesBackASavedAngleUnchangedInEveryLengthUnit)
{
    // 37 in an angle box must not be read or written as a length. In feet and inches it would come
    // back as 3'-1".
    for (const int16_t lunits : {2, 4, 5}) {
        database()->set(OdVar::LUNITS, lunits);
        input.setForceUpdate(true);
        input.setPointerType(CLuPointerInput::kPolar);
        fill({{"12", Locked}, {"37", Locked}});
        const std::vector<CLuDynamicInputSettings> saved = input.getInputBoxes();

        input.setForceUpdate(true);
        input.setPointerType(CLuPointerInput::kPolar);
        input.updateState(saved);
        EXPECT_EQ(box(1).text(), "37") << "length units " << lunits;
    }
}

TEST_F(PointerInput, ShowsOnlyWhenTheSettingsAndTheRequestLetIt)
{
    struct Case {
        // 0 switches dynamic input off, 1 gives the pointer boxes, 2 the dimension boxes and 3
        // both. That is why a point under 2 shows only once the pointer switch is on.
        int dynMode;
        int dynPiVis;
        bool pointerSwitch;
        int type;
        bool visible;
    };
    const Case cases[] = {
        {0, 1, false, CLuPointerInput::kPoint, false},     {2, 1, false, CLuPointerInput::kPoint, false},
        {2, 1, true, CLuPointerInput::kPoint, true},       {1, 1, false, CLuPointerInput::kPoint, true},
        {1, 1, false, CLuPointerInput::kSelection, false}, {1, 0, false, CLuPointerInput::kPoint, false},
        {1, 0, false, CLuPointerInput::kDistance, true},   {1, 1, false, CLuPointerInput::kDisplay, false},
        {1, 2, false, CLuPointerInput::kDisplay, true},
    };
    for (const Case& row : cases) {
        odSetVar(OdVar::DYNMODE, row.dynMode);
        odSetVar(OdVar::DYNPIVIS, row.dynPiVis);
        refresh();
        // Sets the flag alone. SetSwitchToPointerInput() would also lay out boxes and carry a
        // value, which is not wanted in this table.
        tracker.m_bSwitchToPointerInput = row.pointerSwitch;
        input.setPointerType(row.type);
        EXPECT_EQ(input.checkInputVisibility(nullptr, nullptr), row.visible)
            << "DYNMODE " << row.dynMode << ", DYNPIVIS " << row.dynPiVis << ", pointer type " << row.type;
    }

    odSetVar(OdVar::DYNMODE, 1);
    refresh();
    // The check uses the flag up: the first call after Escape answers no, the second yes. A caller
    // that asks twice in one update would therefore see the boxes again.
    tracker.m_bEscapePressed = true;
    EXPECT_FALSE(input.checkInputVisibility(nullptr, nullptr)) << "Escape hides the boxes once";
    EXPECT_TRUE(input.checkInputVisibility(nullptr, nullptr));

    // The last row of the table still applies here, with display boxes and DYNPIVIS 2, so the
    // boxes would show if nothing stood against it.
    tracker.setTooltipInfo(true);
    EXPECT_FALSE(input.checkInputVisibility(nullptr, nullptr)) << "a tool-tip shown in place of the prompt";
    tracker.m_bSwitchToPointerInput = true;
    EXPECT_TRUE(input.checkInputVisibility(nullptr, nullptr)) << "unless a point is being typed";
    tracker.m_bSwitchToPointerInput = false;
    tracker.setTooltipInfo(false);

    // Built without inDrawingArea, so the cursor counts as outside the drawing.
    const CLuHitTestInfo offTheDrawing(document.get(), {.type = CLuHitTestInfo::Type::Move});
    EXPECT_FALSE(input.checkInputVisibility(nullptr, &offTheDrawing));
    tracker.m_bMouseButtonHeld = true;
    EXPECT_TRUE(input.checkInputVisibility(nullptr, &offTheDrawing)) << "unless a button is held, as in a drag";
}

// Boxes that the settings no longer let show go, the display boxes between requests as well.
TEST_F(PointerInput, HidesItsBoxesOnceTheyMayNoLongerShow)
{
    // 2 lets the display boxes show between requests. Setting 1 below takes that away while they
    // are on screen, and the next cursor update has to hide them.
    odSetVar(OdVar::DYNPIVIS, 2);
    refresh();
    input.setPointerType(CLuPointerInput::kDisplay);
    for (CLuDynamicInputBox* shown : input.boxes())
        shown->setVisible(true);
    odSetVar(OdVar::DYNPIVIS, 1);
    refresh();
    // No request waits when this is built, so the update takes the path for a cursor between
    // requests.
    const CLuHitTestInfo noRequest(document.get(), {.type = CLuHitTestInfo::Type::Move, .inDrawingArea = true});
    input.UpdateInputBox(nullptr, &noRequest);
    EXPECT_FALSE(input.isVisible()) << "the coordinates between requests are switched off";

    input.setPointerType(CLuPointerInput::kDistance);
    box(0).setVisible(true);
    odSetVar(OdVar::DYNMODE, 0);
    refresh();
    // Here no cursor update comes at all: the visibility is worked out directly after the setting
    // has changed.
    input.updateInputVisibility();
    EXPECT_FALSE(input.isVisible()) << "dynamic input is switched off";
}

// After a first point the pointer boxes give way to an object snap when dimensional input is on too, or when they
// show only while typed into; with pointer input alone they stay.
TEST_F(PointerInput, GivesWayToASnapAfterAFirstPointOnlyWhereTheSettingsSaySo)
{
    struct Case {
        int dynMode;
        int dynPiVis;
        bool visible;
    };
    const Case cases[] = {{1, 1, true}, {3, 1, false}, {1, 0, false}};
    for (const Case& row : cases) {
        odSetVar(OdVar::DYNMODE, row.dynMode);
        odSetVar(OdVar::DYNPIVIS, row.dynPiVis);
        refresh();
        // Starts as the opposite of what is expected, so the row fails if the step never runs.
        bool visible = !row.visible;
        ask(forPoint(OdGePoint3d(0, 0, 0)), [&] {
            // The snap is set within the waiting request, whose base point makes this the point
            // after the first.
            document->GetInputContext()->GetInputPointManager()->SetOsnapPoint(
                CLuOsnapPoint(OdDb::kOsModeEnd, OdGePoint3d(3, 4, 0), {}));
            input.setPointerType(CLuPointerInput::kPoint);
            CLuTrackerContext context(document.get(), nullptr);
            visible = input.checkInputVisibility(&context, nullptr);
        });
        EXPECT_EQ(visible, row.visible) << "DYNMODE " << row.dynMode << ", DYNPIVIS " << row.dynPiVis;
    }
}

// While the command is being left, boxes that also show between requests become the display of the cursor's
// coordinates at once; the others keep their layout for the next request.
TEST_F(PointerInput, ShowsTheCursorAsBetweenRequestsWhileTheCommandIsLeft)
{
    for (const int dynPiVis : {1, 2}) {
        odSetVar(OdVar::DYNPIVIS, dynPiVis);
        refresh();
        // A value that neither row expects, so a step that did not run is noticed.
        int type = -2;
        ask(forPoint(), [&] {
            input.setPointerType(CLuPointerInput::kPoint);
            // Switched on only around the update and off again before the request goes on, so that
            // the Enter or cancel that ends it is handled as usual.
            tracker.setExitFromCommand(true);
            const CLuHitTestInfo hit(document.get(), {.type = CLuHitTestInfo::Type::Move, .inDrawingArea = true});
            input.UpdateInputBox(nullptr, &hit);
            tracker.setExitFromCommand(false);
            type = input.pointerType();
        });
        EXPECT_EQ(type, dynPiVis == 2 ? CLuPointerInput::kDisplay : CLuPointerInput::kPoint) << "DYNPIVIS " << dynPiVis;
    }
}

// Text composed by an input method starts a keyword, whatever the boxes were: the keyword box is opened for typing
// also when it was already there but had been left.
TEST_F(PointerInput, OpensAKeywordBoxForComposedText)
{
    for (const int type : {CLuPointerInput::kPoint, CLuPointerInput::kKeyword}) {
        SCOPED_TRACE(type);
        // The first round leaves the keyword switch on; without this the second would find it set
        // before any text was composed.
        tracker.m_bSwitchToKeywordInput = false;
        input.setForceUpdate(true);
        input.setPointerType(type);
        // Live stands for a box the user has left. For kKeyword the layout is right already, so
        // only opening the box again can bring it to Active or Typed.
        for (CLuDynamicInputBox* each : input.boxes())
            each->setState(Live);
        QInputMethodEvent composed;
        composed.setCommitString("\u4e2d\u6587");
        input.inputMethodEvent(&composed);
        EXPECT_THAT(types(), ElementsAre(Keyword));
        EXPECT_TRUE(tracker.GetSwitchToKeywordInput());
        EXPECT_THAT(box(0).state(), AnyOf(Active, Typed)) << "open for typing, or typed into where the box shows";
    }
}

TEST_F(PointerInput, StartsTypingAKeywordOrAPointFromAKeyThatNoBoxTook)
{
    // With 0 the boxes stay hidden until something is typed, so a key arrives here without a box
    // to take it.
    odSetVar(OdVar::DYNPIVIS, 0);
    refresh();
    const auto keyOf = [](Qt::Key key, const char* text) {
        return QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, QString(text));
    };
    // While a point is asked for, a letter can only begin a keyword and a digit a coordinate.
    tracker.m_bPointRequestActive = true;
    QKeyEvent letter = keyOf(Qt::Key_C, "c");
    input.processEvent(&letter);
    EXPECT_THAT(types(), ElementsAre(Keyword));
    EXPECT_TRUE(tracker.GetSwitchToKeywordInput());

    tracker.m_bSwitchToKeywordInput = false;
    QKeyEvent digit = keyOf(Qt::Key_4, "4");
    input.processEvent(&digit);
    EXPECT_THAT(types(), ElementsAre(CoordX, CoordY)) << "a digit starts a point";
    EXPECT_TRUE(tracker.GetSwitchToPointerInput());

    // Without a point request the bracket is free to begin an expression, and the keyword switch
    // is dropped so that the letter typed before does not decide the layout.
    tracker.m_bPointRequestActive = false;
    tracker.m_bSwitchToKeywordInput = false;
    QKeyEvent parenthesis = keyOf(Qt::Key_ParenLeft, "(");
    input.processEvent(&parenthesis);
    EXPECT_THAT(types(), ElementsAre(String)) << "an expression is free text";
}

} // namespace

namespace {

/// The drawing commands of the workbench, answered through the pointer boxes of the document's dynamic input.
class PointerInputInCommands : public WorkbenchTest {
protected:
    // The workbench document brings its own tracker, so none is made here. DYNPICOORDS 0 is what
    // makes the values typed into the second and later points of the commands below relative. The
    // tracker may be missing, hence the check before it is updated.
    PointerInputInCommands()
    {
        view.resize(1280, 800);
        document->SetViewWidget(&view);
        odSetVar(OdVar::DYNMODE, 1);
        odSetVar(OdVar::DYNPICOORDS, 0);
        odSetVar(OdVar::DYNPIFORMAT, 1);
        // A snap under the cursor hides the boxes; these values are typed, not picked.
        odSetVar(OdVar::OSMODE, 0);
        if (Tracker* tracker = Tracker::GetTracker(document.get()))
            tracker->updateSystemVariables(document.get());
    }

    /// Fills the boxes that the request shows, as a user types and locks them, and presses Enter. Without a
    /// display the cursor is never over the view, so the boxes are shown here as they would be.
    UserStep enter(std::vector<const char*> texts)
    {
        // Tracker and boxes are looked up when the step runs. The command lays them out for its
        // current request, and a pointer taken earlier could belong to boxes that are gone.
        return [=, this] {
            Tracker* tracker = Tracker::GetTracker(document.get());
            ASSERT_TRUE(tracker && tracker->pointerInput()) << "the document follows its requests";
            CLuPointerInput& input = *tracker->pointerInput();
            auto text = texts.begin();
            for (CLuDynamicInputBox* box : input.boxes()) {
                if (text == texts.end())
                    break;
                // Marks are shown too but take no text, so the texts count only the boxes a user
                // can type in.
                box->setVisible(true);
                if (isFixed(box->inputType()))
                    continue;
                box->setText(*text++);
                box->setState(Locked);
            }
            input.accept();
        };
    }

    QWidget view;
};

TEST_F(PointerInputInCommands, DrawLinesCirclesAndRectanglesFromTypedValues)
{
    // 3,4 from (1, 1) ends the line at (4, 5), and the empty answer ends the command. The radius
    // 2.5 goes into the single distance box, and 4,2 from (10, 10) puts the opposite corner at
    // (14, 12).
    type("LINE", "1,1", moveTo({5, 5}), enter({"3", "4"}), "");
    type("CIRCLE", "0,0", moveTo({2, 0}), enter({"2.5"}));
    type("RECTANGLE", "10,10", moveTo({15, 12}), enter({"4", "2"}));
    EXPECT_THAT(drawing.entities(), Contains(IsLine({1, 1}, {4, 5})));
    EXPECT_THAT(drawing.entities(), Contains(IsCircle({0, 0}, 2.5)));
    EXPECT_THAT(history(), HasSubstr("@4,2")) << "the other corner is relative to the first";
    EXPECT_THAT(drawing.entities(), Contains(IsPolyline({{10, 10}, {10, 12}, {14, 12}, {14, 10}}, true)));
}

TEST_F(PointerInputInCommands, DrawArcsAndPolylinesFromTypedValues)
{
    // Each pair counts from the point before it. The arc passes through (20, 0), (22, 2) and (24,
    // 0), which all lie 2 from (22, 0). The polyline goes from (0, 10) by 5,0 to (5, 10) and by
    // 0,5 to (5, 15).
    type("ARC", "20,0", moveTo({21, 1}), enter({"2", "2"}), moveTo({23, 1}), enter({"2", "-2"}));
    type("POLYLINE", "0,10", moveTo({3, 10}), enter({"5", "0"}), moveTo({5, 12}), enter({"0", "5"}), "");
    EXPECT_THAT(drawing.entities(), Contains(IsArc({22, 0}, 2)));
    EXPECT_THAT(drawing.entities(), Contains(IsPolyline({{0, 10}, {5, 10}, {5, 15}})));
}

} // namespace

namespace {

TEST_F(PointerInputInCommands, ShowTheArrowWhileABoxIsTypedInAndLeaveACursorThatWasSetMeanwhile)
{
    // Looked up afresh on each call, since the boxes can be replaced between two steps.
    const auto box = [&] { return Tracker::GetTracker(document.get())->pointerInput()->boxes().front(); };
    const auto typeIn = [&] {
        box()->setVisible(true);
        box()->setText("3");
        box()->setState(Typed);
    };
    // Starts with a shape that none of the checks expects, so a step that did not run fails.
    Qt::CursorShape typing = Qt::BitmapCursor, after = Qt::BitmapCursor, kept = Qt::BitmapCursor;
    view.setCursor(Qt::BlankCursor);
    // Each shape is read after a cursor move, as the move is what applies a changed box state. The
    // typing box brings the arrow, leaving it brings back the blank cursor the view had, and the
    // second round changes the cursor while the arrow is up.
    type(
        "LINE", "0,0", moveTo({5, 5}), typeIn, moveTo({5, 6}), [&] { typing = view.cursor().shape(); },
        [&] { box()->setState(Live); }, moveTo({5, 7}), [&] { after = view.cursor().shape(); }, typeIn, moveTo({5, 8}),
        [&] {
            // Set by someone else in the meantime. Going back to the remembered blank cursor now
            // would wipe it out, so the wait cursor has to stay.
            view.setCursor(Qt::WaitCursor);
            box()->setState(Live);
        },
        moveTo({5, 9}), [&] { kept = view.cursor().shape(); }, "^C");
    EXPECT_EQ(typing, Qt::ArrowCursor);
    EXPECT_EQ(after, Qt::BlankCursor) << "the view draws its own cross-hair again";
    EXPECT_EQ(kept, Qt::WaitCursor);
}

TEST_F(PointerInputInCommands, StayAwayWhileATransparentCommandTypedIntoThemRuns)
{
    const auto input = [&]() -> CLuPointerInput& { return *Tracker::GetTracker(document.get())->pointerInput(); };
    // With the tracker hidden, as the note editor hides it, a box that stays shown was passed by.
    const auto boxStaysShown = [&] {
        // Tells whether the input still follows its requests. With the tracker hidden, an input at
        // work hides its box even when asked to show it, and the result is false. An input that
        // stays out of the way leaves the box as it was, which gives true. The tracker's
        // visibility is put back before returning.
        Tracker& tracker = *Tracker::GetTracker(document.get());
        CLuDynamicInputBox* shown = input().boxes().front();
        shown->setVisible(true);
        tracker.setTrackerVisibility(false);
        input().setVisiblity(true);
        tracker.setTrackerVisibility(true);
        // isHidden() looks at the box alone. isVisible() would be false in both cases, because the
        // view around it is never shown.
        return !shown->isHidden();
    };
    // Both start as the opposite of what is expected, so a skipped step cannot pass.
    bool duringZoom = false;
    bool afterZoom = true;
    type(
        "LINE", "0,0", moveTo({5, 5}),
        [&] {
            // The free text box passes the leading apostrophe on unchanged, and that is what lets
            // the zoom run inside the line command.
            input().setPointerType(CLuPointerInput::kString);
            CLuDynamicInputBox* box = input().boxes().front();
            box->setVisible(true);
            box->setText("'_ZOOM");
            box->setState(Typed);
            input().accept();
        },
        [&] {
            // Confirms that the zoom really runs at this moment; without it the next check would
            // say nothing about a command in between.
            EXPECT_EQ(document->GetCommandState()->GetCommandName(), "_ZOOM");
            duringZoom = boxStaysShown();
        },
        "^C",
        [&] {
            // The first "^C" has ended the zoom only, so the line still waits for its next point
            // here. The second one ends the line as well.
            input().setPointerType(CLuPointerInput::kPoint);
            afterZoom = boxStaysShown();
        },
        "^C");
    EXPECT_TRUE(duringZoom) << "the zoom's requests do not bring the boxes up";
    EXPECT_FALSE(afterZoom) << "once it has ended they follow the line's request again";
}

} // namespace
