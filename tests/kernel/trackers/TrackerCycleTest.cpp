/*
 * Follows trackers through the input cycle: holding the input point, being updated, taking picks
 * and recording what they draw. Probe trackers count their calls and are installed in the
 * document's input context, and simulated mouse input drives them. Points are held before updates
 * run, so a tracker sees a point that another one has set. Drawings are recorded once and reused
 * until a redraw is requested or, for the keyed tracker, the view changes.
 */
#include "kernel/input/LuInputPointManager.h"
#include "kernel/input/LuUserIO.h"
#include "kernel/selection/LuSelectionSet.h"
#include "kernel/trackers/LuInputContext.h"
#include "kernel/trackers/LuKeptDrawing.h"
#include "kernel/trackers/LuTracker.h"
#include "kernel/trackers/LuTrackerContext.h"
#include "kernel/views/LuViewManager.h"
#include "support/kernel/DocumentTest.h"

namespace {

// A tracker whose behaviour a test sets through its fields and whose calls it reads back from
// them. Holding a point, taking picks and the callback are all off by default.
struct Probe : CLuTracker {
    void HoldInputPoint(CLuTrackerContext* context, const CLuHitTestInfo*) override
    {
        if (holds)
            context->GetInputPointManager()->SetInputPoint(*holds);
    }
    void Update(CLuTrackerContext* context, CLuHitTestInfo* hit) override
    {
        ++updates;
        seen = context->GetInputPointManager()->GetInputPoint();
        // Eagerness is decided anew at each update, so it holds for the pick event itself and is
        // gone at the next movement.
        eager = takesPicks && hit->IsPickEvent();
        if (onUpdate)
            onUpdate();
    }
    bool IsEager() const override { return eager; }
    bool DoAction(CLuTrackerContext*, CLuHitTestInfo*) override { return true; }
    void DrawRQTracker(CLuTrackerContext* context, const CLuHitTestInfo*) const override
    {
        ++recordings;
        context->DrawObject(makeCircle({0, 0}, radius));
    }

    std::optional<OdGePoint3d> holds;
    OdGePoint3d seen;
    std::function<void()> onUpdate;
    bool takesPicks = false;
    bool eager = false;
    double radius = 5;
    int updates = 0;
    // Mutable because drawing is a const operation that still has to be counted.
    mutable int recordings = 0;
};

/// A tracker that tells what it draws by a key, and draws a drawable of its own through a kept drawing.
struct KeyedProbe : CLuTracker {
    // The key stays 1 even when the radius changes, so it cannot be what reveals a new drawing.
    std::optional<std::uint64_t> GetDrawingKey() const override { return 1; }
    void DrawRQTracker(CLuTrackerContext* context, const CLuHitTestInfo*) const override
    {
        ++recordings;
        // The circle is kept in a member because the context receives a plain pointer to it,
        // together with the revision and the kept drawing.
        circle = makeCircle({0, 0}, radius);
        context->DrawObject(circle.get(), revision, kept);
    }

    double radius = 5;
    std::uint64_t revision = 1;
    mutable OdDbCirclePtr circle;
    mutable CLuKeptDrawing kept;
    mutable int recordings = 0;
};

class TrackerCycle : public DocumentTest {
protected:
    TrackerCycle()
    {
        context.AddTracker(&first);
        context.AddTracker(&second);
    }
    ~TrackerCycle() override
    {
        // The context belongs to the document and was given plain pointers, so the probes must be
        // taken out before they are destroyed.
        context.RemoveTracker(&first);
        context.RemoveTracker(&second);
    }

    CLuInputContext& context = *document->GetInputContext();
    Probe first;
    Probe second;
};

} // namespace

TEST_F(TrackerCycle, SkipsATrackerThatAnotherHasJustRemoved)
{
    // The removal happens in the middle of the update pass, after the first probe is counted and
    // before the second one's turn.
    first.onUpdate = [&] { context.RemoveTracker(&second); };
    type(moveTo({1, 1}));
    EXPECT_EQ(first.updates, 1);
    EXPECT_EQ(second.updates, 0);
}

TEST_F(TrackerCycle, GivesTheRequestsTrackersAndTheClickThePointThatAnInstalledTrackerHolds)
{
    second.holds = OdGePoint3d(3, 4, 0);
    Probe preview;
    OdGePoint3d point;
    ask(
        [&] {
            CLuUserIO::Trackers trackers{&preview};
            return io()->GetPoint("Point", nullptr, nullptr, &point, nullptr, {}, false, &trackers);
        },
        click({7, 1}));
    EXPECT_EQ(preview.seen, *second.holds) << "the request's own trackers are updated first";
    EXPECT_EQ(first.seen, *second.holds);
    EXPECT_EQ(point, *second.holds);
}

TEST_F(TrackerCycle, LetsAnEagerTrackerTakeAPickBeforeSelection)
{
    drawing.addLine({0, 0}, {10, 0});
    second.takesPicks = true;
    // The click falls on the line, so without the eager tracker it would be a pick that could
    // select it.
    type(click({5, 0}));
    EXPECT_TRUE(document->GetSelectionSet()->IsEmpty());
}

TEST_F(TrackerCycle, ShowsRecordedDrawablesUntilAskedToRedraw)
{
    const QImage before = screenshot();
    first.radius = 9;
    // The move updates the tracker but does not record it again, so the new radius stays invisible
    // and the count stays 1.
    type(moveTo({1, 1}));
    EXPECT_EQ(screenshot(), before);
    EXPECT_EQ(first.recordings, 1);

    context.RedrawTracker(&first);
    EXPECT_NE(screenshot(), before);
    // The request concerns one tracker; the other keeps its earlier recording.
    EXPECT_EQ(second.recordings, 1);
}

TEST_F(TrackerCycle, RecordsAgainTheDrawablesOfAKeyedTrackerThatAreNotTheDrawingsOwn)
{
    KeyedProbe keyed;
    context.AddTracker(&keyed);
    screenshot();
    // Three separate reasons to record again: a request for this tracker, a zoom and a redraw of
    // the whole view.
    const std::vector<std::function<void()>> changes{[&] { context.RedrawTracker(&keyed); },
                                                     [&] {
                                                         zoomTo({-40, -25}, {40, 25});
                                                     },
                                                     [&] { document->GetViewManager()->Redraw(); }};
    for (const auto& change : changes) {
        keyed.radius += 2;
        ++keyed.revision;
        const int before = keyed.recordings;
        change();
        const QImage shown = screenshot();
        EXPECT_EQ(keyed.recordings, before + 1);
        // Taking the tracker out and putting it back must give the same picture, which shows that
        // the one before was not stale.
        context.RemoveTracker(&keyed);
        context.AddTracker(&keyed);
        EXPECT_EQ(screenshot(), shown);
    }
    // The tracker is local to this test, so the context must let go of it before it is destroyed.
    context.RemoveTracker(&keyed);
}
