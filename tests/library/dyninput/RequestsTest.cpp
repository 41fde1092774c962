/*
 * Makes requests for points, distances, angles, numbers, text, keywords and picks in a workbench
 * document, and reads what dynamic input shows while they wait. A test gives ask a function that
 * makes the request, followed by a script of cursor moves, answers and callbacks. The callbacks
 * copy the state of the boxes into locals, which are checked once the request is over. The fixture
 * packs the usual script, a move, a look and a cancel, into one helper. Some tests call the
 * context reactor directly or set the tracker's nesting count by hand to reach states that a plain
 * request does not. The tracker stays with its document from one request to the next, so several
 * tests check what an earlier request leaves behind.
 */
#include "dyninput/LuDynamicInputTracker.h"
#include "dyninput/box/LuDynamicInputBox.h"
#include "dyninput/dimension/LuDimensionInput.h"
#include "dyninput/pointer/LuPointerInput.h"
#include "dyninput/prompt/LuPromptInput.h"
#include "dyninput/reactors/LuDynamicInputContextReactor.h"
#include "dyninput/reactors/LuDynamicInputDocumentManagerReactor.h"
#include "kernel/input/LuUserIO.h"
#include "kernel/selection/LuSelectionSet.h"
#include "kernel/trackers/LuHitTestInfo.h"
#include "kernel/trackers/LuInputContext.h"
#include "kernel/trackers/LuTrackerContext.h"
#include "kernel/trackers/LuTrackerLayer.h"
#include "sdk/database/variables/OdVar.h"
#include "sdk/geometry/OdGeConstants.h"
#include "support/sdk/Entities.h"
#include "support/workbench/WorkbenchTest.h"

#include <gmock/gmock.h>

#include <QKeyEvent>
#include <QWidget>

#include <functional>

namespace {

using Tracker = CLuDynamicInputTracker;

/// What the boxes of dynamic input were while a request waited.
struct Seen {
    // The tests expect neither -2 nor the question mark, so a look that never took place shows up
    // as a failure.
    int pointerType = -2;
    int dimensionType = -2;
    bool pointRequest = false;
    CLuString text = "?";
};

/// Requests of commands in the workbench, as a person meets them.
class DynamicInputRequests : public WorkbenchTest {
protected:
    DynamicInputRequests()
    {
        view.resize(1280, 800);
        document->SetViewWidget(&view);
        // The cursor has a place in the drawing before the first request, and the later move to
        // (2, 2) is a real change of position.
        type(moveTo({1, 1}));
    }

    // The tracker is looked up at each call and dereferenced at once, so the document must have
    // one.
    Tracker& tracker() { return *Tracker::GetTracker(document.get()); }

    /// Runs the request as a command, and looks at the boxes once the cursor has moved while it waits.
    Seen whileWaiting(const std::function<int()>& request)
    {
        Seen seen;
        // The order is fixed: the request begins, the move brings an update, the callback takes
        // its look, and ^C ends the wait. The result of the request is not examined, since it is
        // always cancelled.
        ask(
            request, moveTo({2, 2}),
            [&] {
                seen.pointerType = tracker().pointerInput()->pointerType();
                seen.dimensionType = tracker().dimensionInput()->dimensionType();
                seen.pointRequest = tracker().m_bPointRequestActive;
                seen.text = tracker().GetText();
            },
            "^C");
        return seen;
    }

    /// The request, in a command that first does what a command of its kind does once it has started.
    static std::function<int()> inCommand(std::function<void()> start, std::function<int()> request)
    {
        // The lambda keeps copies of both functions, because it is called after the parameters are
        // gone.
        return [=] {
            start();
            return request();
        };
    }

    std::function<int()> point()
    {
        // The point given is dropped, and only the status of the request goes back to the caller.
        return [this] {
            OdGePoint3d point;
            return io()->GetPoint("Specify first point", nullptr, nullptr, &point);
        };
    }

    QWidget view;
};

TEST_F(DynamicInputRequests, AsksForAPointWithCoordinatesAndALengthAndAngleOnTheObject)
{
    // One point request fills two groups of boxes: coordinates at the cursor, and a length with an
    // angle on the object being drawn.
    const Seen flat = whileWaiting(point());
    EXPECT_EQ(flat.pointerType, CLuPointerInput::kPoint);
    EXPECT_EQ(flat.dimensionType, CLuDimensionInput::kLengthAndAngle);
    EXPECT_TRUE(flat.pointRequest);
    EXPECT_TRUE(flat.text.isEmpty()) << "coordinates are no free text";
    EXPECT_FALSE(tracker().m_bPointRequestActive);

    // As a command of 3D points, or one that asks for a length only, sets it once it has started.
    EXPECT_EQ(whileWaiting(inCommand([this] { tracker().set3dPoint(true); }, point())).pointerType,
              CLuPointerInput::kPoint3d);
    // The two kLengthOnly values belong to different enumerations: the tracker's type is what a
    // command sets, and the dimension input's type is what comes of it.
    EXPECT_EQ(
        whileWaiting(inCommand([this] { tracker().setTrackerType(Tracker::kLengthOnly); }, point())).dimensionType,
        CLuDimensionInput::kLengthOnly);
}

TEST_F(DynamicInputRequests, AsksForADistanceWithALengthBox)
{
    const auto distance = [this] {
        double value = 0;
        return io()->GetDist("Specify distance", nullptr, nullptr, &value);
    };
    const Seen seen = whileWaiting(distance);
    EXPECT_EQ(seen.pointerType, CLuPointerInput::kDistance);
    EXPECT_EQ(seen.dimensionType, CLuDimensionInput::kLengthOnly);
    EXPECT_FALSE(seen.pointRequest);

    // A distance shows a length alone unless the command asks for more, so the type is set just
    // before the same request is made again.
    EXPECT_EQ(
        whileWaiting(inCommand([this] { tracker().setTrackerType(Tracker::kLengthAndAngle); }, distance)).dimensionType,
        CLuDimensionInput::kLengthAndAngle)
        << "a command that shows the angle as well";
}

TEST_F(DynamicInputRequests, AsksForAnAngleWithAnAngleBoxAndFollowsNoPointItIsShownBy)
{
    // No default is passed here, and that is what makes the request one that is shown by points.
    const Seen seen = whileWaiting([this] {
        double value = 0;
        return io()->GetAngle("Specify angle", nullptr, nullptr, &value);
    });
    EXPECT_EQ(seen.pointerType, CLuPointerInput::kAngle);
    EXPECT_EQ(seen.dimensionType, CLuDimensionInput::kAngleOnly);
    EXPECT_TRUE(seen.pointRequest) << "without a default it is shown by points, which are not followed";
    EXPECT_FALSE(tracker().m_bPointRequestActive);
}

TEST_F(DynamicInputRequests, ShowsTheDefaultOfTheRequestInItsBox)
{
    // The request takes its default by address, so the value has to outlive the call.
    const double four = 4;
    const Seen number = whileWaiting([&] {
        double value = 0;
        return io()->GetDist("Specify distance", &four, nullptr, &value);
    });
    EXPECT_EQ(number.pointerType, CLuPointerInput::kDistance);

    CLuString defaultText;
    int pointer = -2;
    ask(
        [this] {
            double value = 0;
            return io()->GetOrient("Specify rotation", nullptr, nullptr, &value);
        },
        moveTo({2, 2}),
        [&] {
            pointer = tracker().pointerInput()->pointerType();
            const std::vector<CLuDynamicInputBox*>& boxes = tracker().pointerInput()->boxes();
            // GetText gives only free text, so the value is read from the first box. A missing box
            // turns into an empty text, which fails the comparison and does not crash.
            defaultText = boxes.empty() ? CLuString() : CLuString(boxes.front()->text());
        },
        "^C");
    EXPECT_EQ(pointer, 5);
    EXPECT_EQ(defaultText, "0") << "an orientation without a default starts from 0";

    // A default shows in the drawing's angle units.
    const double thirty = OdGe::toRadians(30);
    ask(
        [&] {
            double value = 0;
            return io()->GetOrient("Specify rotation", &thirty, nullptr, &value);
        },
        moveTo({2, 2}),
        [&] {
            const std::vector<CLuDynamicInputBox*>& boxes = tracker().pointerInput()->boxes();
            defaultText = boxes.empty() ? CLuString() : CLuString(boxes.front()->text());
        },
        "^C");
    EXPECT_EQ(defaultText, "30");
}

TEST_F(DynamicInputRequests, ShowsTheDefaultOfANumberRequestInItsOwnBox)
{
    const int seven = 7;
    const double half = 0.5;
    // Each row pairs a request with the kind of box and the text expected in it. A default passed
    // as an argument is shown in both number boxes. One that stands only in the prompt, as in <2>,
    // fills the box of a real but leaves that of an integer empty. Where any answer goes, the
    // integer box becomes a free-text box and still shows the 7.
    const struct {
        const char* name;
        std::function<int()> request;
        int pointerType;
        CLuString text;
    } cases[] = {
        {"integer",
         [&] {
             int value = 0;
             return io()->GetInt("Specify number of rows", &seven, &value);
         },
         CLuPointerInput::kInteger, "7"},
        {"real, in the drawing's units",
         [&] {
             double value = 0;
             return io()->GetDouble("Specify scale factor", &half, &value);
         },
         CLuPointerInput::kReal, "0.5000"},
        {"integer without a default",
         [&] {
             int value = 0;
             return io()->GetInt("Specify number of rows", nullptr, &value);
         },
         CLuPointerInput::kInteger, ""},
        {"real whose prompt alone names a default",
         [&] {
             double value = 0;
             return io()->GetDouble("Specify scale factor <2>", nullptr, &value);
         },
         CLuPointerInput::kReal, "2"},
        {"integer whose prompt alone names a default",
         [&] {
             int value = 0;
             return io()->GetInt("Specify number of rows <2>", nullptr, &value);
         },
         CLuPointerInput::kInteger, ""},
        {"integer where any answer goes",
         [&] {
             // The flags are set immediately before the request that they are meant for, inside
             // the same command.
             io()->SetInputFlags(CLuUserIO::kArbitraryInput);
             int value = 0;
             return io()->GetInt("Specify number of rows", &seven, &value);
         },
         CLuPointerInput::kString, "7"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        int pointer = -2;
        CLuString shown = "?";
        ask(
            each.request, moveTo({2, 2}),
            [&] {
                pointer = tracker().pointerInput()->pointerType();
                const std::vector<CLuDynamicInputBox*>& boxes = tracker().pointerInput()->boxes();
                // Two rows expect an empty text, so a missing box is given a text of its own to
                // tell the two apart.
                shown = boxes.empty() ? CLuString("no box") : CLuString(boxes.front()->text());
            },
            "^C");
        EXPECT_EQ(pointer, each.pointerType);
        EXPECT_EQ(shown, each.text);
    }
}

TEST_F(DynamicInputRequests, AsksForFreeTextWhereTheRequestTakesAnyAnswerButKeepsCoordinateBoxes)
{
    const double four = 4;
    const Seen distance = whileWaiting([&] {
        io()->SetInputFlags(CLuUserIO::kArbitraryInput);
        double value = 0;
        return io()->GetDist("Specify distance", &four, nullptr, &value);
    });
    EXPECT_EQ(distance.pointerType, CLuPointerInput::kString);
    EXPECT_EQ(distance.text, "4.0000") << "the default, as the prompt writes it, stands in the one box";
    // A quarter turn is passed as about 1.5708 and is expected in the free-text box as 90, in
    // degrees like the numeric boxes.
    const double right = OdGe::toRadians(90);
    const Seen angle = whileWaiting([&] {
        io()->SetInputFlags(CLuUserIO::kArbitraryInput);
        double value = 0;
        return io()->GetAngle("Specify angle", &right, nullptr, &value);
    });
    EXPECT_EQ(angle.pointerType, CLuPointerInput::kString);
    EXPECT_EQ(angle.text, "90");

    // Coordinate boxes that show already stay for a point request.
    const Seen point = whileWaiting(inCommand([this] { io()->SetInputFlags(CLuUserIO::kArbitraryInput); },
                                              [this] {
                                                  // The coordinate boxes are put up by hand after the
                                                  // flags are set and before the point is asked for,
                                                  // so the request finds them already showing.
                                                  tracker().pointerInput()->setPointerType(CLuPointerInput::kPoint);
                                                  OdGePoint3d at;
                                                  return io()->GetPoint("Specify point", nullptr, nullptr, &at);
                                              }));
    EXPECT_EQ(point.pointerType, CLuPointerInput::kPoint);
}

// A point request that takes any answer, after another request that showed a free-text box, shows its own default
// in that box and not what was left from before.
TEST_F(DynamicInputRequests, AsksForFreeTextWithItsOwnDefaultAfterAnotherRequest)
{
    // This default is the text that could be left over: if it stayed in the box, the second
    // request would show the distance and not Centre.
    const double four = 4;
    int pointer = -2;
    QString shown = "?";
    ask(
        [&] {
            io()->SetInputFlags(CLuUserIO::kArbitraryInput);
            double distance = 0;
            // Without a distance the second request is not made, so a failed first step cannot
            // pass for a result of the second.
            if (io()->GetDist("Specify distance", &four, nullptr, &distance) != LuResult::kNormal)
                return LuResult::kCancel;
            io()->SetInputFlags(CLuUserIO::kArbitraryInput);
            OdGePoint3d at;
            // No default point is passed, so the name in the angle brackets of the prompt is the
            // only source for the text in the box.
            return io()->GetPoint("Specify point or name <Centre>", nullptr, nullptr, &at);
        },
        "5", moveTo({2, 2}),
        [&] {
            pointer = tracker().pointerInput()->pointerType();
            shown = tracker().GetText();
        },
        "^C");
    EXPECT_EQ(pointer, CLuPointerInput::kString);
    EXPECT_EQ(shown, "Centre");
}

TEST_F(DynamicInputRequests, ShowsAnotherTrackersPromptOnlyWhenItChanges)
{
    type(moveTo({2, 2}));
    // The prompt is handed over directly, with no request waiting.
    tracker().updatePrompt("Specify next point");
    CLuString shown;
    ASSERT_TRUE(tracker().getPromptString(shown));
    EXPECT_THAT(shown.toStdString(), testing::HasSubstr("Specify next point"));
    // Only the case of the letters differs, so the prompt read next must still have the letters of
    // the first text.
    tracker().updatePrompt("SPECIFY NEXT POINT");
    CLuString again;
    tracker().getPromptString(again);
    EXPECT_EQ(again, shown) << "the same text in other letters changes nothing";
}

TEST_F(DynamicInputRequests, AsksForAFileNameTypedOnTheCommandLineWithAFreeTextBox)
{
    // With FILEDIA at 0 the name is asked for on the command line; otherwise a file dialog would
    // open, and there would be no box to look at.
    odSetVar(OdVar::FILEDIA, 0);
    const Seen seen = whileWaiting([this] {
        CLuString path;
        return io()->GetFileName("Enter name of file to open", "plan.dxf", &path, CLuUserIO::kOpenFile,
                                 "Drawings (*.dxf)", "dxf");
    });
    EXPECT_EQ(seen.pointerType, CLuPointerInput::kString);
}

TEST_F(DynamicInputRequests, AsksForAPickWithOneBoxAndForgetsTheErrorPrompt)
{
    // The message is set before the pick begins, so its absence in the callback shows that the
    // start of the request clears it.
    tracker().setErrorPrompt("Requires a point.");
    CLuString error = "?";
    int pointer = -2;
    CLuSelectionSet set{document};
    ask(
        [&] {
            OdGePoint3d pick;
            bool byPoint = false;
            return io()->DoEntsel("Select object", &set, nullptr, pick, byPoint);
        },
        moveTo({2, 2}),
        [&] {
            pointer = tracker().pointerInput()->pointerType();
            error = tracker().errorPrompt();
        },
        "^C");
    EXPECT_EQ(pointer, 15);
    EXPECT_TRUE(error.isEmpty());
}

TEST_F(DynamicInputRequests, MarksTheFirstCornerOfARectangleOnceItIsGiven)
{
    // It starts as true, so the false after the cancelled run has to be read from the tracker.
    bool accepted = true;
    // The rectangle command, once it has started, asks for its first corner.
    const auto firstCorner = [&] {
        tracker().setInsideRectangCommand(true);
        const int result = point()();
        // Read between the answer and the end of the command, while the rectangle command still
        // runs.
        accepted = tracker().m_bRectangleCornerAccepted;
        return result;
    };
    ask(firstCorner, "^C");
    EXPECT_FALSE(accepted) << "a cancelled point gives no corner";
    ask(firstCorner, "3,4");
    EXPECT_TRUE(accepted);
}

TEST_F(DynamicInputRequests, AnAcceptedKeywordTakesThePointerBoxesAwayAndACancelledOneLeavesThem)
{
    // N is short for the keyword No and is accepted; ^C gives up the request. The second value
    // says whether the boxes should still show afterwards.
    for (const auto& [answer, shown] : {std::pair{"N", false}, std::pair{"^C", true}}) {
        SCOPED_TRACE(answer);
        bool pending = false;
        // It starts as the opposite of what the row expects, so the check depends on the value
        // read after the request.
        bool visible = !shown;
        ask(
            [&] {
                io()->SetKeywords(0, {"Yes", "No"});
                CLuString chosen;
                const int result = io()->GetKeyword("Enter an option [Yes/No] <Yes>", "Yes", &chosen);
                // The request is over here but its command is not, so this shows what the answer
                // itself did to the boxes.
                visible = tracker().pointerInput()->isVisible();
                return result;
            },
            moveTo({2, 2}), [&] { pending = tracker().m_bKeywordListPending; }, answer);
        EXPECT_TRUE(pending) << "the list of keywords is offered while the request waits";
        EXPECT_FALSE(tracker().m_bKeywordListPending);
        EXPECT_EQ(visible, shown);
    }
}

// The keyword list takes the focus from the box when it opens, which keeps the box to come back with the focus. Once
// the command has ended that box belongs to no request: the next command's box without a default starts empty.
TEST_F(DynamicInputRequests, AKeywordRequestWithoutADefaultShowsNoAnswerOfTheCommandBefore)
{
    type("DIMLINEAR", "0,0", "10,0", "5,5");
    // The call stands for the opening of the keyword list, which takes the focus to another window
    // and makes the tracker save its state.
    const auto listTakesTheFocus = [&] { tracker().saveStateAsTheFocusLeaves(Tracker::FocusGoesTo::AnotherWindow); };
    // ALL picks the dimension and the empty answer ends the selection. The focus then leaves while
    // the keyword request waits, and the last empty answer accepts what it offers.
    type("ANNOTATIVE", "ALL", "", moveTo({2, 2}), listTakesTheFocus, "");
    QString shown = "?";
    type(
        "-OBJECTSCALE", "ALL", "", moveTo({3, 3}), [&] { shown = tracker().GetText(); }, "^C");
    // The empty box means something only if the script really got through, so the message about
    // the one changed object is checked first.
    EXPECT_THAT(history(), testing::HasSubstr("1 of 1 objects changed"));
    EXPECT_TRUE(shown.isEmpty()) << shown.toStdString();
}

TEST_F(DynamicInputRequests, ARefusedAnswerIsNoLongerToldOnceThePointNumberOrKeywordIsGiven)
{
    // Each row ends its request in a different way, with a point, a number or a keyword, since the
    // message has to go after each of them.
    const struct {
        const char* name;
        std::function<int()> request;
        const char* answer;
    } cases[] = {
        {"point",
         [&] {
             OdGePoint3d at;
             return io()->GetPoint("Specify first point", nullptr, nullptr, &at);
         },
         "3,4"},
        {"integer",
         [&] {
             int rows = 0;
             return io()->GetInt("Specify number of rows", nullptr, &rows);
         },
         "3"},
        {"keyword",
         [&] {
             CLuString chosen;
             io()->SetKeywords(0, CLuKeywordArray{"Yes", "No"});
             return io()->GetKeyword("Delete it [Yes/No]", {}, &chosen);
         },
         "Yes"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        CLuString told;
        CLuString later = "?";
        ask(
            [&] {
                // The second request is made only after a good answer, because the message is
                // expected to be gone on account of that answer.
                if (each.request() != LuResult::kNormal)
                    return LuResult::kCancel;
                double distance = 0;
                return io()->GetDist("Specify distance", nullptr, nullptr, &distance);
            },
            moveTo({2, 2}),
            [&] {
                // The message is set while the first request waits, and reading it back proves
                // that it was showing. The answer then ends that request, and the next move and
                // look fall into the distance request.
                tracker().setErrorPrompt("Requires a value.");
                told = tracker().promptInput()->errorPrompt();
            },
            each.answer, moveTo({5, 5}), [&] { later = tracker().promptInput()->errorPrompt(); }, "^C");
        EXPECT_EQ(told, "Requires a value.");
        EXPECT_TRUE(later.isEmpty()) << "the next request is asked without it";
    }
}

// While grips are dragged the view shows a grey copy of each object that they stretch, whether dynamic input is
// on or off.
TEST_F(DynamicInputRequests, ShowsTheCopiesOfWhatAGripDragStretchesOnlyWhileItRuns)
{
    // Lets the tracker draw into an empty layer of its own and asks whether anything has landed
    // there, so no painting on the screen is needed.
    const auto drawn = [&] {
        CLuTrackerLayer layer;
        CLuTrackerContext context(document.get(), document->GetActiveView(), nullptr, &layer);
        tracker().DrawRQTracker(&context, document->GetInputContext()->GetHitTestInfo());
        return !layer.IsEmpty();
    };
    type(moveTo({5, 3}));
    // Nothing is being stretched yet, so this also shows that dynamic input adds nothing else to
    // the layer that could be mistaken for a copy.
    EXPECT_FALSE(drawn());
    for (const short dynMode : {3, 0}) {
        SCOPED_TRACE(dynMode);
        odSetVar(OdVar::DYNMODE, dynMode);
        tracker().setInsideStretchCommand(true);
        // The map leads from an object to its stretched copy: the line from (0, 0) to (4, 0) is
        // paired with one from (0, 0) to (6, 2).
        tracker().m_selectionMap.try_emplace(OdDbEntityPtr(makeLine({0, 0}, {4, 0})),
                                             OdDbEntityPtr(makeLine({0, 0}, {6, 2})), true);
        EXPECT_TRUE(drawn());
        // The pair is still in the map at this point, so it is the mode alone that stops the
        // drawing.
        tracker().setInsideStretchCommand(false);
        EXPECT_FALSE(drawn()) << "only while a stretch runs";
        // The entry was put in by hand and is taken out by hand, so the round with dynamic input
        // off starts with an empty map.
        tracker().m_selectionMap.clear();
    }
    odSetVar(OdVar::DYNMODE, short(3));
}

TEST_F(DynamicInputRequests, FollowsNoTextRequestWhileItStandsAsideAndNoKeyThatNoBoxTakes)
{
    CLuDynamicInputContextReactor* reactor =
        CLuDynamicInputDocumentManagerReactor::Get()->contextReactorOf(document.get());
    int pointer = -2;
    bool stoodAside = false;
    // A click on an empty spot while no command runs begins a selection window, and inside it the
    // tracker stands aside.
    type(
        click({5, 5}),
        [&] {
            stoodAside = tracker().standsAside();
            // A known type is set first, so a text request that was followed after all would show
            // as a change.
            tracker().pointerInput()->setPointerType(CLuPointerInput::kPoint);
            reactor->BeginGetString(io());
            pointer = tracker().pointerInput()->pointerType();
        },
        "^C");
    ASSERT_TRUE(stoodAside) << "inside a selection window";
    EXPECT_EQ(pointer, CLuPointerInput::kPoint);

    // Enter and Escape handed over from the command line go on there when no box has been typed into.
    std::vector<bool> taken;
    ask(
        point(), moveTo({2, 2}),
        [&] {
            for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
                QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
                // The result tells whether a box took the key. Nothing has been typed into the
                // boxes, so both keys must come back as not taken.
                taken.push_back(tracker().sendEvent(&event));
            }
        },
        "^C");
    EXPECT_THAT(taken, testing::ElementsAre(false, false));
}

TEST_F(DynamicInputRequests, ACommandThatSuppliesItsOwnDimensionsTakesTheBuiltInBoxesAwayAtOnce)
{
    int before = -2;
    int during = -2;
    bool boxes = true;
    ask(
        point(), moveTo({2, 2}),
        [&] {
            // All three looks fall into one waiting request with no cursor move between them, so
            // the change cannot come from a later update.
            before = tracker().dimensionInput()->dimensionType();
            tracker().setCustomDimInput(true);
            during = tracker().dimensionInput()->dimensionType();
            boxes = !tracker().dimensionInput()->boxes().empty();
            // The tracker outlives the request, so the setting is taken back before the cancel.
            tracker().setCustomDimInput(false);
        },
        "^C");
    EXPECT_EQ(before, CLuDimensionInput::kLengthAndAngle);
    EXPECT_EQ(during, CLuDimensionInput::kCustom);
    EXPECT_FALSE(boxes);
}

TEST_F(DynamicInputRequests, AClickInAFreeTextRequestPutsItsDefaultBackInTheBox)
{
    int pointer = -2;
    QString shown;
    // The box first gets a text that differs from the default, and the press at (3, 3) must then
    // bring the default back. Press and release are separate steps, so the look falls while the
    // button is still down.
    ask(
        [&] {
            CLuString text;
            return io()->GetString(true, "Enter text <hello>", "hello", &text);
        },
        moveTo({2, 2}), [&] { tracker().pointerInput()->boxes().front()->setText("abc"); }, press({3, 3}),
        [&] {
            pointer = tracker().pointerInput()->pointerType();
            shown = tracker().pointerInput()->boxes().front()->text();
        },
        release({3, 3}), "^C");
    EXPECT_EQ(pointer, CLuPointerInput::kString);
    EXPECT_EQ(shown, "hello");
}

TEST_F(DynamicInputRequests, TakesUpTheRequestOfANestedCommandAtTheNextUpdate)
{
    // Raising the count by hand makes the tracker behave as it does inside a nested command,
    // without running one.
    tracker().m_nNestingCount = 1;
    CLuDynamicInputContextReactor* reactor =
        CLuDynamicInputDocumentManagerReactor::Get()->contextReactorOf(document.get());
    reactor->BeginGetDistance(io());
    // The request is kept as a mode and the boxes stay as they are until the next cursor move.
    EXPECT_EQ(tracker().inputContextMode(), Tracker::kDistance) << "noted, and not followed at once";
    EXPECT_NE(tracker().pointerInput()->pointerType(), CLuPointerInput::kDistance);

    // The move uses up the noted request: the mode falls back to none and the distance box
    // appears.
    type(moveTo({2, 2}));
    EXPECT_EQ(tracker().inputContextMode(), Tracker::kNone);
    EXPECT_EQ(tracker().pointerInput()->pointerType(), CLuPointerInput::kDistance) << "followed at the next update";

    reactor->BeginGetPoint(io());
    EXPECT_EQ(tracker().inputContextMode(), Tracker::kPoint) << "a point, where no object is being picked";
    // The point request noted above is taken up by this move while the count is still 1, and only
    // then does the count go back to 0.
    type(moveTo({3, 3}));
    tracker().m_nNestingCount = 0;
}

TEST_F(DynamicInputRequests, FollowsAPointRequestAfterAnAngleOrNumberThatEndedWhileNestedOrStandingAside)
{
    CLuDynamicInputContextReactor* reactor =
        CLuDynamicInputDocumentManagerReactor::Get()->contextReactorOf(document.get());
    // The beginning and the end are separate functions, so that each test step can choose the
    // state in which the end arrives.
    struct Case {
        const char* name;
        std::function<void()> begin;
        std::function<void()> end;
    };
    const Case cases[] = {
        {"angle", [&] { reactor->BeginGetAngle(io()); }, [&] { reactor->EndGetAngle(LuResult::kNormal, io(), 0.0); }},
        {"real", [&] { reactor->BeginGetReal(nullptr, io()); },
         [&] { reactor->EndGetReal(LuResult::kNormal, io(), 0.0); }},
    };
    for (const Case& request : cases) {
        SCOPED_TRACE(request.name);

        // Ended inside a selection window begun while no command runs, where the tracker stands aside.
        request.begin();
        // An angle or a real number marks a point request as active for as long as it waits,
        // because it may be shown by points that are not to be followed. The mark has to go when
        // the request ends, in whatever state the tracker is then.
        ASSERT_TRUE(tracker().m_bPointRequestActive);
        bool stoodAside = false;
        bool stillActive = true;
        type(
            click({5, 5}),
            [&] {
                stoodAside = tracker().standsAside();
                // The end arrives while the tracker stands aside, and the flag is read straight
                // after it, before the cancel could change anything.
                request.end();
                stillActive = tracker().m_bPointRequestActive;
            },
            "^C");
        ASSERT_TRUE(stoodAside);
        EXPECT_FALSE(stillActive);

        // Ended in a nested command, with no other end to follow until the next point request.
        request.begin();
        // The count is 1 only around the end of the request, so the beginning was followed in the
        // usual way and just the end falls into the nested state.
        tracker().m_nNestingCount = 1;
        request.end();
        tracker().m_nNestingCount = 0;
        // If the mark had stayed, this request would be taken for the points of the earlier angle
        // or number, and the coordinate boxes would not appear.
        const Seen seen = whileWaiting(point());
        EXPECT_EQ(seen.pointerType, CLuPointerInput::kPoint) << "the point request was followed";
        EXPECT_TRUE(seen.pointRequest);
    }
}
} // namespace
