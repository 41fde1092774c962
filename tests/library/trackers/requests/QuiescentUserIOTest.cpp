/*
 * Checks a proxy that lets code ask the user for input while no command is running. An idle
 * request starts a dummy command, which replays the request through the active proxy and so fills
 * the caller's variable; inside a running command the request needs no such detour. The fixture
 * queues typed answers ahead of the call and counts the commands that start, which shows the route
 * a request took. Which proxy is active is shared between all of them, so building or destroying a
 * second one affects the first.
 */
#include "kernel/commands/LuCommandState.h"
#include "kernel/input/LuAnswer.h"
#include "kernel/input/LuInputQueue.h"
#include "sdk/runtime/commands/OdEdCommandStack.h"
#include "support/workbench/WorkbenchTest.h"
#include "trackers/requests/LuQuiescentUserIO.h"

namespace {

/// Counts the commands that start.
class CommandCounter : public OdEdCommandStackReactor {
public:
    // The command stack holds a plain pointer to this reactor, so the destructor has to take it
    // off again before the object goes.
    CommandCounter() { odedRegCmds()->addReactor(this); }
    ~CommandCounter() override { odedRegCmds()->removeReactor(this); }

    void commandWillStart(OdEdCommand* command, OdEdCommandContext*) override
    {
        names.push_back(command->globalName().toStdString());
    }

    std::vector<std::string> names;
};

class QuiescentUserIO : public WorkbenchTest {
protected:
    /// As a person would type it, for the next request.
    void answer(const char* text) { document->GetInputQueue()->Push(CLuAnswer::Typed(text)); }

    // Declared before the proxy, so it is already listening when the proxy is built and goes after
    // it.
    CommandCounter commands;
    CLuQuiescentUserIO proxy{document.get()};
};

TEST_F(QuiescentUserIO, AnIdleRequestWaitsInTheDummyCommandAndFillsTheCallersPoint)
{
    // Queued first, because GetPoint returns only once the request has been answered.
    answer("3,4");
    OdGePoint3d point;
    EXPECT_EQ(proxy.GetPoint("Specify a point", nullptr, nullptr, &point), LuResult::kNormal);
    EXPECT_EQ(point, OdGePoint3d(3, 4, 0));
    EXPECT_THAT(commands.names, testing::ElementsAre("_DUMMYIO"));
    EXPECT_TRUE(document->GetCommandState()->IsQuiescent());

    answer("^C");
    EXPECT_EQ(proxy.GetPoint("Specify a point", nullptr, nullptr, &point), LuResult::kCancel);
}

TEST_F(QuiescentUserIO, EveryKindOfRequestReachesTheUserInputWithItsOwnArguments)
{
    int count = 0;
    const int defaultCount = 7;
    double distance = 0;
    const OdGePoint3d base(1, 1, 0);
    CLuString text;
    OdGePoint3d corner;

    answer("12");
    EXPECT_EQ(proxy.GetInt("Count", &defaultCount, &count), LuResult::kNormal);
    EXPECT_EQ(count, 12);
    // An empty answer takes the default, so count goes from the 12 of the request before to 7.
    answer("");
    EXPECT_EQ(proxy.GetInt("Count", &defaultCount, &count), LuResult::kNormal);
    EXPECT_EQ(count, 7);
    // Measured from the base 1,1 to 4,5: 3 across and 4 up give 5.
    answer("4,5");
    EXPECT_EQ(proxy.GetDist("Distance", nullptr, &base, &distance), LuResult::kNormal);
    EXPECT_DOUBLE_EQ(distance, 5);
    answer("two words");
    EXPECT_EQ(proxy.GetString(true, "Name", {}, &text), LuResult::kNormal);
    EXPECT_EQ(text, CLuString("two words"));
    answer("5,5");
    EXPECT_EQ(proxy.GetCorner("Other corner", nullptr, &base, &corner), LuResult::kNormal);
    EXPECT_EQ(corner, OdGePoint3d(5, 5, 0));
    // Five requests, five commands: an idle request starts one of its own and shares none.
    EXPECT_EQ(commands.names.size(), 5U);
}

TEST_F(QuiescentUserIO, InsideACommandRequestsGoStraightToTheUserInput)
{
    OdGePoint3d point;
    int result = 0;
    // The request is made while the _TEST command runs, and that name alone is recorded, so no
    // dummy command was started inside it.
    ask([&] { return result = proxy.GetPoint("Specify a point", nullptr, nullptr, &point); }, "5,6");
    EXPECT_EQ(result, LuResult::kNormal);
    EXPECT_EQ(point, OdGePoint3d(5, 6, 0));
    EXPECT_THAT(commands.names, testing::ElementsAre("_TEST"));
}

TEST_F(QuiescentUserIO, ADummyCommandThatDoesNotReplayGivesAnErrorAndNotTheFormerAnswer)
{
    OdGePoint3d point;
    // Leaves a successful result and a point behind, which the failing request below must not hand
    // out again.
    answer("3,4");
    ASSERT_EQ(proxy.GetPoint("Specify a point", nullptr, nullptr, &point), LuResult::kNormal);

    // A newer proxy that has gone leaves none active, so the command finds nothing to replay.
    {
        const CLuQuiescentUserIO newer(document.get());
    }
    EXPECT_EQ(CLuQuiescentUserIO::GetActiveIO(), nullptr);
    // Cleared so that a stale 3,4 written by the next request would show.
    point = {};
    EXPECT_EQ(proxy.GetPoint("Specify a point", nullptr, nullptr, &point), LuResult::kError);
    EXPECT_EQ(point, OdGePoint3d());
    // The dummy command started the second time too; it was the replay inside it that failed.
    EXPECT_EQ(commands.names.size(), 2U);
}

TEST_F(QuiescentUserIO, TheNewestProxyIsActiveAndNothingIsReplayedOutsideARequest)
{
    EXPECT_EQ(CLuQuiescentUserIO::GetActiveIO(), &proxy);
    // Called directly, with no request pending, Execute has nothing to replay and the stored
    // result is an error too.
    EXPECT_EQ(proxy.Execute(), LuResult::kError);
    EXPECT_EQ(proxy.GetResult(), LuResult::kError);
    {
        CLuQuiescentUserIO newer(document.get());
        EXPECT_EQ(CLuQuiescentUserIO::GetActiveIO(), &newer);
    }
    // The newer proxy clears the active place when it goes and does not give it back to the older
    // one, which is still alive here.
    EXPECT_EQ(CLuQuiescentUserIO::GetActiveIO(), nullptr);
}

} // namespace
