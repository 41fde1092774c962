#include "kernel/selection/LuSelectionSet.h"
#include "kernel/trackers/LuInputContext.h"
#include "kernel/trackers/LuTracker.h"
#include "kernel/trackers/LuTrackerContext.h"
#include "support/kernel/DocumentTest.h"

namespace {

struct Probe : CLuTracker {
    void Update(CLuTrackerContext*, CLuHitTestInfo* hit) override
    {
        ++updates;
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

    std::function<void()> onUpdate;
    bool takesPicks = false;
    bool eager = false;
    double radius = 5;
    int updates = 0;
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
    first.onUpdate = [&] { context.RemoveTracker(&second); };
    type(moveTo({1, 1}));
    EXPECT_EQ(first.updates, 1);
    EXPECT_EQ(second.updates, 0);
}

TEST_F(TrackerCycle, LetsAnEagerTrackerTakeAPickBeforeSelection)
{
    drawing.addLine({0, 0}, {10, 0});
    second.takesPicks = true;
    type(click({5, 0}));
    EXPECT_TRUE(document->GetSelectionSet()->IsEmpty());
}

TEST_F(TrackerCycle, ShowsRecordedDrawablesUntilAskedToRedraw)
{
    const QImage before = screenshot();
    first.radius = 9;
    type(moveTo({1, 1}));
    EXPECT_EQ(screenshot(), before);
    EXPECT_EQ(first.recordings, 1);

    context.RedrawTracker(&first);
    EXPECT_NE(screenshot(), before);
    EXPECT_EQ(second.recordings, 1);
}
