/*
 * Checks what the status bar is told to show as the cursor moves, and when a regeneration gives
 * way to typed input. The fixture registers itself as the application's main frame, so coordinates
 * sent to the frame land in its own record. Each coordinate test sets COORDS first, then moves or
 * presses the mouse and compares that record with the expected point, command state and base
 * point.
 */
#include "kernel/input/LuInputQueue.h"
#include "kernel/services/LuApplicationFrame.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/views/LuView.h"
#include "sdk/database/layouts/OdAbstractViewPE.h"
#include "sdk/database/variables/OdVar.h"
#include "support/sdk/Matchers.h"
#include "support/workbench/WorkbenchTest.h"
#include "trackers/keys/LuStatusBarTracker.h"

#include <optional>

namespace {

/// A status bar that remembers what it was last told to show.
class StatusBar : public WorkbenchTest, private CLuApplicationFrame {
protected:
    struct Shown {
        OdGePoint3d point;
        bool inCommand;
        std::optional<OdGePoint3d> base;
    };

    // The zoom puts the points the tests use, such as (3, 4), inside the view.
    StatusBar()
    {
        GetLuSystemServices()->SetMainFrame(this);
        zoomTo({-20, -12}, {20, 12});
    }
    // The services hold a plain pointer to this fixture, so it is taken back before the object
    // goes.
    ~StatusBar() override { GetLuSystemServices()->SetMainFrame(nullptr); }

    // Empty until the first report, and overwritten by each later one.
    std::optional<Shown> shown;

private:
    void ShowCoordinates(const OdGePoint3d& point, bool inCommand, const OdGePoint3d* base) override
    {
        // The base point is copied rather than its pointer kept, so a test can read it after the
        // call; null becomes an empty optional.
        shown = Shown{point, inCommand, base ? std::optional(*base) : std::nullopt};
    }
    QWidget* GetMainWindow() const override { return nullptr; }
    QWidget* GetFocusWidget() const override { return nullptr; }
    bool IsHistoryShown() const override { return false; }
    void ShowHistory(bool) override {}
    int GetVisibleHistoryLines() const override { return 10; }
    void SetStatusMessage(const CLuString&) override {}
    CLuString ChooseFile(const CLuString&, const CLuString&, const CLuString&, bool) override { return {}; }
};

TEST_F(StatusBar, ShowsTheCursorInTheUsersCoordinatesAsCoordsAsks)
{
    using Mode = CLuStatusBarTracker::DisplayMode;
    odSetVar(OdVar::COORDS, Mode::kAlways);
    type(moveTo({3, 4}));
    ASSERT_TRUE(shown);
    EXPECT_THAT(shown->point, IsNear({3, 4}));
    EXPECT_FALSE(shown->inCommand);
    EXPECT_FALSE(shown->base);

    // Without a base point the polar form shows the point as it stands.
    odSetVar(OdVar::COORDS, Mode::kPolarFromBase);
    type(moveTo({-2, 1}));
    EXPECT_THAT(shown->point, IsNear({-2, 1}));

    // Only a press or a drag reaches it in the quietest mode, and an unknown one shows nothing.
    for (const int mode : {int(Mode::kWhilePressed), 3}) {
        odSetVar(OdVar::COORDS, mode);
        // Without this, the point from the move before would still be there and hide that nothing
        // was reported.
        shown.reset();
        type(moveTo({5, 5}));
        EXPECT_FALSE(shown) << mode;
    }
    odSetVar(OdVar::COORDS, Mode::kWhilePressed);
    type(press({6, 2}));
    ASSERT_TRUE(shown);
    EXPECT_THAT(shown->point, IsNear({6, 2}));
}

TEST_F(StatusBar, GivesTheBasePointOfAWaitingRequestForTheDistanceAndAngle)
{
    odSetVar(OdVar::COORDS, CLuStatusBarTracker::kPolarFromBase);
    // In the user's coordinates the cursor is elsewhere, but distance and angle are taken between world points.
    CLuView* view = document->GetActiveView();
    // With the origin at (10, 0, 0), world (4, 5) reads as (4 - 10, 5) = (-6, 5) in the user's
    // coordinates.
    view->queryX<OdAbstractViewPE>()->setUcs(view, {OdGePoint3d(10, 0, 0)});
    const OdGePoint3d base(1, 1, 0);
    OdGePoint3d picked;
    // Taken while the request still waits, since later reports replace the record.
    std::optional<Shown> during;
    ask([&] { return io()->GetPoint("Specify second point", nullptr, &base, &picked); }, moveTo({4, 5}),
        [&] { during = shown; }, "^C");
    ASSERT_TRUE(during);
    EXPECT_THAT(during->point, IsNear({4, 5}));
    EXPECT_TRUE(during->inCommand);
    ASSERT_TRUE(during->base);
    EXPECT_THAT(*during->base, IsNear({1, 1}));

    odSetVar(OdVar::COORDS, CLuStatusBarTracker::kAlways);
    type(moveTo({4, 5}));
    // The same cursor position as during the request, now given in the user's coordinates.
    EXPECT_THAT(shown->point, IsNear({-6, 5}));
}

TEST_F(StatusBar, ARegenerationGivesWayToAnswersTypedAhead)
{
    const CLuStatusBarTracker tracker;
    EXPECT_FALSE(tracker.CheckRegenAbort(nullptr));
    // The answer stays queued with no request to take it, which alone turns the next result to
    // true.
    document->GetInputQueue()->Push(CLuAnswer::Typed("LINE"));
    EXPECT_TRUE(tracker.CheckRegenAbort(nullptr));
}

} // namespace
