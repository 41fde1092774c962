#include "dyninput/LuDynamicInputTracker.h"
#include "kernel/core/LuClock.h"
#include "kernel/selection/LuSelectionSets.h"
#include "kernel/trackers/LuInputContext.h"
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
        return [this] { now += 300; };
    }
    const OdDbObjectIdArray& selected() const { return document->GetSelectionSet()->GetIds(); }

    std::int64_t now = 0;
    CLuClockOverride clock{[this] { return now; }};
    const OdDbObjectId inside = drawing.addLine({2, 2}, {4, 2});
    const OdDbObjectId across = drawing.addLine({5, 3}, {25, 3});
};

} // namespace

TEST_F(SelectionFrame, BecomesALassoWhenDraggedAndSpaceChangesItsKind)
{
    type(press({0, 0}), wait(), moveTo({10, 0}), moveTo({10, 8}), moveTo({0, 8}), release({0, 8}));
    EXPECT_THAT(selected(), ElementsAre(inside));
    EXPECT_THAT(history(), HasSubstr("Window Lasso: Press Spacebar to cycle options"));

    type("^C", press({0, 0}), wait(), moveTo({10, 0}), moveTo({10, 8}), key(Qt::Key_Space), release({10, 8}));
    EXPECT_THAT(selected(), ElementsAre(across));
}

TEST_F(SelectionFrame, StaysABoxAfterAQuickDragAndPreviewsWhatItWouldSelect)
{
    const auto previews = [&] {
        EXPECT_THAT(document->GetSelectionSets()->GetPreview()->GetIds(), ElementsAre(inside, across));
    };
    type(press({10, 8}), moveTo({8, 6}), release({8, 6}), moveTo({0, 0}), previews, click({4.5, 0}));
    EXPECT_THAT(selected(), ElementsAre(across));
    EXPECT_TRUE(document->GetSelectionSets()->GetPreview()->IsEmpty());
}

TEST_F(SelectionFrame, EndsABoxAtTheReleaseWhenThereIsNoLasso)
{
    odSetVar(OdVar::PICKAUTO, 1);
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
        type(moveTo({-20, -15}));
        return screenshot();
    };

    const QImage plain = look();
    {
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
    EXPECT_TRUE(isLit({25, 0}) || isLit({25, -1}));

    odSetVar(OdVar::CURSORMODE, CLuCursor::kArrowStyle);
    EXPECT_FALSE(isLit({25, 0}) || isLit({25, -1}));
    EXPECT_TRUE(isLit({4, 9}));
}

TEST_F(SelectionFrame, AFrameWithoutPointsFollowsTheCursorFromItsStartAndBecomesNoLasso)
{
    odSetVar(OdVar::PICKAUTO, 7);
    for (const auto mode : {CLuFrameTracker::eRectangle, CLuFrameTracker::ePolygon, CLuFrameTracker::eFence}) {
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

    type("ERASE", moveTo({-5, -5}), press({-5, -5}), release({-5, -5}), moveTo({1, 1}), look(clickWindow),
         click({26, 8}), "");
    EXPECT_THAT(clickWindow.prompt, HasSubstr("Specify entities")) << "a click window brings the prompt back";
    EXPECT_FALSE(clickWindow.hidden);
    EXPECT_TRUE(across.isErased());
}
