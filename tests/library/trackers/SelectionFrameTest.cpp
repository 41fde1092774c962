/*
 * Plays mouse gestures against the selection frame and checks what they select, preview, paint and
 * say. Time stands still except where a step moves it, and this decides the gesture: a press held
 * before the drag becomes a lasso, a quick drag leaves a box open for a second click. Two lines
 * give most of the answers, one short enough to lie within the usual area and one that runs out of
 * it on the right, so that a window and a crossing differ. Callbacks put between the steps look at
 * the state in the middle of a gesture.
 */
#include "dyninput/LuDynamicInputTracker.h"
#include "kernel/core/LuClock.h"
#include "kernel/documents/LuCommandLine.h"
#include "kernel/selection/LuSelectionSets.h"
#include "kernel/trackers/LuInputContext.h"
#include "kernel/views/LuView.h"
#include "sdk/database/values/OdCmColor.h"
#include "support/workbench/WorkbenchTest.h"
#include "trackers/cursor/LuCursor.h"
#include "trackers/highlight/LuHighlightSettings.h"
#include "trackers/selection/LuFrameTracker.h"

using namespace testing;

namespace {

class SelectionFrame : public WorkbenchTest {
protected:
    UserStep wait()
    {
        // The clock moves when the step is played, not when the list of steps is built. Left out
        // between press and move, no time passes and the drag counts as quick.
        return [this] { now += 300; };
    }
    const OdDbObjectIdArray& selected() const { return document->GetSelectionSet()->GetIds(); }

    // Declared before the clock that reads it, so it has its value by the time the clock is
    // installed.
    std::int64_t now = 0;
    CLuClockOverride clock{[this] { return now; }};
    // Against an area from (0, 0) to (10, 8) this line lies wholly within, while the next one
    // leaves it at (10, 3).
    const OdDbObjectId inside = drawing.addLine({2, 2}, {4, 2});
    const OdDbObjectId across = drawing.addLine({5, 3}, {25, 3});
};

} // namespace

TEST_F(SelectionFrame, BecomesALassoWhenDraggedAndSpaceChangesItsKind)
{
    type(press({0, 0}), wait(), moveTo({10, 0}), moveTo({10, 8}), moveTo({0, 8}), release({0, 8}));
    EXPECT_THAT(selected(), ElementsAre(inside));
    EXPECT_THAT(history(), HasSubstr("Window Lasso: Press Spacebar to cycle options"));

    // Space comes before the release. The path drawn cuts the long line at (10, 3); the short one
    // meets only the closing edge back to the start, at (2.5, 2), and is not selected, so that
    // edge does not count for the kind Space has changed to.
    type("^C", press({0, 0}), wait(), moveTo({10, 0}), moveTo({10, 8}), key(Qt::Key_Space), release({10, 8}));
    EXPECT_THAT(selected(), ElementsAre(across));
}

TEST_F(SelectionFrame, StaysABoxAfterAQuickDragAndPreviewsWhatItWouldSelect)
{
    const auto previews = [&] {
        EXPECT_THAT(document->GetSelectionSets()->GetPreview()->GetIds(), ElementsAre(inside, across));
    };
    // Drawn from right to left, the box takes what it touches. With the cursor at (0, 0) both
    // lines are previewed; the click narrows it to x from 4.5 to 10, which leaves out the short
    // line ending at 4 and still touches the long one starting at 5.
    type(press({10, 8}), moveTo({8, 6}), release({8, 6}), moveTo({0, 0}), previews, click({4.5, 0}));
    EXPECT_THAT(selected(), ElementsAre(across));
    EXPECT_TRUE(document->GetSelectionSets()->GetPreview()->IsEmpty());
}

TEST_F(SelectionFrame, EndsABoxAtTheReleaseWhenThereIsNoLasso)
{
    odSetVar(OdVar::PICKAUTO, 1);
    // The same wait that makes a lasso elsewhere makes a box here, and no second click is needed
    // to close it.
    type(press({0, 0}), wait(), moveTo({6, 6}), release({10, 8}));
    EXPECT_THAT(selected(), ElementsAre(inside));
}

TEST_F(SelectionFrame, ShowsWhatACallbackNamesOnlyWhileItIsInstalled)
{
    struct Callback final : CLuHighlightSettings::ISelectionCallback {
        OdDbFullSubentPathArray GetHighlightedPaths() const override { return {OdDbFullSubentPath({id})}; }
        OdDbObjectId id;
    } callback;
    callback.id = across;
    const auto look = [&] {
        // The cursor is part of the picture, so it goes to the same place each time; only the
        // highlight can then differ.
        type(moveTo({-20, -15}));
        return screenshot();
    };

    const QImage plain = look();
    {
        // The callback is in force until this object leaves its scope, and must outlive it.
        CLuHighlightSettings::SaveState state(CLuHighlightSettings::GetInstance(document));
        state.SetSelectionCallback(&callback);
        EXPECT_NE(look(), plain);
    }
    EXPECT_EQ(look(), plain);
}

TEST_F(SelectionFrame, TheCursorShowsACrossHairOrAnArrow)
{
    const QPoint pixel = pixelOf({-20, -15}).toPoint();
    const auto isLit = [&](const QPoint& offset) { return screenshot().pixelColor(pixel + offset) == Qt::white; };
    odSetVar(OdVar::CURSORSIZE, 20);
    type(moveTo({-20, -15}));
    // A point 25 pixels out is on the cross hair's arm. The arm may be painted on either of two
    // pixel rows, so both are accepted.
    EXPECT_TRUE(isLit({25, 0}) || isLit({25, -1}));

    odSetVar(OdVar::CURSORMODE, CLuCursor::kArrowStyle);
    EXPECT_FALSE(isLit({25, 0}) || isLit({25, -1}));
    EXPECT_TRUE(isLit({4, 9}));
}

TEST_F(SelectionFrame, AFrameWithoutPointsFollowsTheCursorFromItsStartAndBecomesNoLasso)
{
    odSetVar(OdVar::PICKAUTO, 7);
    for (const auto mode : {CLuFrameTracker::eRectangle, CLuFrameTracker::ePolygon, CLuFrameTracker::eFence}) {
        // Built without points, it starts at the origin. The input context is given the address of
        // this local object and has to let go of it before the round ends.
        CLuFrameTracker frame(document->GetSelectionSet(), nullptr, mode, CLuFrameTracker::eByDirection, {}, true);
        EXPECT_EQ(frame.GetStartPoint(), OdGePoint3d::kOrigin);
        document->GetInputContext()->AddTracker(&frame);
        type(moveTo({1, 1}), press({1, 1}), wait(), moveTo({6, 6}), release({6, 6}));
        EXPECT_FALSE(screenshot().isNull());
        EXPECT_TRUE(frame.GetLassoSelectionPoints().empty()) << mode;
        document->GetInputContext()->RemoveTracker(&frame);
    }
}

TEST_F(SelectionFrame, TheDynamicInputPromptStandsAsideWhileTheFrameSettlesThePress)
{
    CLuDynamicInputTracker* tracker = CLuDynamicInputTracker::GetTracker(document.get());
    ASSERT_NE(tracker, nullptr);
    struct Seen {
        std::string prompt;
        bool hidden = false;
    };
    const auto look = [tracker](Seen& seen) {
        // The step writes through a reference when it is played, so the variable must live until
        // the whole sequence has run.
        return [tracker, &seen] {
            CLuString text;
            tracker->getPromptString(text);
            seen = {text.toStdString(), tracker->hideTrackerWithInCommand()};
        };
    };

    Seen before, drawing, clickWindow, after;
    type("ERASE", moveTo({-5, -5}), look(before), press({0, 0}), wait(), moveTo({10, 0}), moveTo({10, 8}),
         look(drawing), moveTo({0, 8}), release({0, 8}), look(after), "");
    EXPECT_THAT(before.prompt, HasSubstr("Specify entities"));
    EXPECT_FALSE(before.hidden);
    EXPECT_EQ(drawing.prompt, "") << "a lasso hides the prompt";
    EXPECT_TRUE(drawing.hidden);
    EXPECT_FALSE(after.hidden) << "the frame shows it again when it ends";
    EXPECT_TRUE(inside.isErased());
    EXPECT_FALSE(across.isErased());

    // Press and release on one spot open a box, which the click at (26, 8) closes. It runs from
    // left to right and holds the long line, ending at x = 25, completely.
    type("ERASE", moveTo({-5, -5}), press({-5, -5}), release({-5, -5}), moveTo({1, 1}), look(clickWindow),
         click({26, 8}), "");
    EXPECT_THAT(clickWindow.prompt, HasSubstr("Specify entities")) << "a click window brings the prompt back";
    EXPECT_FALSE(clickWindow.hidden);
    EXPECT_TRUE(across.isErased());
}

TEST_F(SelectionFrame, AWindowAndACrossingAreFilledInTheirOwnColoursAtTheOpacityAsked)
{
    odSetVar(OdVar::SELECTIONAREAOPACITY, 50);
    // Within the area but off both lines, which lie at y = 2 and y = 3, so the pixel shows nothing
    // but the fill over the background.
    const QPoint middle = pixelOf({7, 6}).toPoint();
    const QColor background = screenshot().pixelColor(middle);
    // Opacity 50 is an alpha of 127.
    const auto filled = [&](int index) {
        OdCmColor color;
        color.setColorIndex(index);
        // The weights add up to 255: black under a full 255 gives 127, and 255 under black gives
        // 128.
        const auto mix = [](int under, int over) { return (under * 128 + over * 127) / 255; };
        return QColor(mix(background.red(), color.red()), mix(background.green(), color.green()),
                      mix(background.blue(), color.blue()));
    };
    const struct {
        TestPoint from, to;
        int area;
        QColor seen;
    } rows[] = {
        {{0, 0}, {10, 8}, 1, filled(odGetVar(OdVar::WINDOWAREACOLOR))},
        {{10, 8}, {0, 0}, 1, filled(odGetVar(OdVar::CROSSINGAREACOLOR))},
        {{0, 0}, {10, 8}, 0, background},
    };
    for (const auto& row : rows) {
        odSetVar(OdVar::SELECTIONAREA, row.area);
        QColor seen;
        // The colour is read while the button is still down; the cancel afterwards clears box and
        // selection for the next row.
        type(
            press(row.from), moveTo(row.to), [&] { seen = screenshot().pixelColor(middle); }, release(row.to), "^C");
        EXPECT_NEAR(seen.red(), row.seen.red(), 2) << row.area << " " << row.from.x;
        EXPECT_NEAR(seen.green(), row.seen.green(), 2) << row.area << " " << row.from.x;
        EXPECT_NEAR(seen.blue(), row.seen.blue(), 2) << row.area << " " << row.from.x;
    }
}

TEST_F(SelectionFrame, APolygonPreviewsWhatItsCornersAndTheCursorEnclose)
{
    const auto previews = [&](std::vector<OdDbObjectId> expected) {
        // Captures by value, because the step runs after the function that made it has returned
        // and its parameter is gone.
        return [=, this] {
            EXPECT_THAT(document->GetSelectionSets()->GetPreview()->GetIds(), ElementsAreArray(expected));
        };
    };
    // The cursor counts as a corner. The edge from (0, 8) to (10, 0) passes above the short line,
    // at 4.8 for x = 4, while the long line starts within the triangle and runs out of it.
    type("ERASE", "WP", click({0, 0}), click({10, 0}), moveTo({0, 8}), previews({inside}), click({0, 8}), "", "");
    EXPECT_TRUE(inside.isErased());
    EXPECT_FALSE(across.isErased());
    // With the cursor at (30, 8) the slanting edge is at 0.5 for x = 2 and 1.3 for x = 5, below
    // the start of both lines, so neither is enclosed. The corner at (0, 8) completes a rectangle
    // around both.
    type("_UNDO", "1", "ERASE", "WP", click({0, 0}), click({30, 0}), moveTo({30, 8}), previews({}), click({30, 8}),
         moveTo({0, 8}), previews({inside, across}), "", "");
}

TEST_F(SelectionFrame, ALassoGivesSpaceBackToTheCommandLineOnceItEndsOrIsCancelled)
{
    bool ignoredWhileDrawn = false;
    // Space changes the kind of lasso during the drag, so the command line must not take it as
    // Enter. Were this not undone at the end, Space could no longer finish the selection.
    type(
        "ERASE", press({0, 0}), wait(), moveTo({10, 0}), moveTo({10, 8}),
        [&] { ignoredWhileDrawn = document->GetCommandLine()->IsWhiteSpaceIgnored(); }, moveTo({0, 8}),
        release({0, 8}));
    EXPECT_TRUE(ignoredWhileDrawn);
    EXPECT_FALSE(document->GetCommandLine()->IsWhiteSpaceIgnored()) << "Space ends the selection again";

    type("ERASE", press({0, 0}), wait(), moveTo({10, 0}), moveTo({10, 8}), "^C");
    EXPECT_FALSE(document->GetCommandLine()->IsWhiteSpaceIgnored()) << "and after a lasso cancelled as it was drawn";
}

// As a command that asks for a lasso builds the frame: with the button already down, before any time has passed.
TEST_F(SelectionFrame, AForcedLassoStartsAtOnceAndADisabledFrameTakesNoGesture)
{
    const double pixel = document->GetActiveView()->GetPixelSize({0, 0, 0});
    for (const bool disabled : {false, true}) {
        SCOPED_TRACE(disabled);
        CLuFrameTracker frame(document->GetSelectionSet(), nullptr, {0, 0, 0}, true);
        frame.ForceLassoSelection();
        frame.DisableSelection(disabled);
        bool startedAtOnce = false;
        // The search starts at the present end of the history; otherwise the message from the
        // first round would be found in the second.
        const std::size_t seen = history().size();
        type(
            moveTo({0, 0}), press({0, 0}), [&] { document->GetInputContext()->AddTracker(&frame); },
            moveTo({3 * pixel, 0}), [&] { startedAtOnce = history().find("Window Lasso", seen) != std::string::npos; },
            moveTo({10, 0}), moveTo({10, 8}), moveTo({0, 8}), release({0, 8}));
        document->GetInputContext()->RemoveTracker(&frame);
        type("^C");

        EXPECT_EQ(frame.NeedCustomSelection(), !disabled);
        EXPECT_EQ(startedAtOnce, !disabled) << "three pixels from the press";
        OdGePoint3dArray used;
        bool found = false;
        // The frame keeps its lasso after it is taken out of the input context. Disabled, it
        // returns false and leaves both results as they were passed in.
        EXPECT_EQ(frame.DoCustomSelection(document->GetActiveView(), &used, &found), !disabled);
        EXPECT_EQ(found, !disabled) << "the lasso holds the short line";
        EXPECT_EQ(used.size(), disabled ? 0u : frame.GetLassoSelectionPoints().size());
    }
}
