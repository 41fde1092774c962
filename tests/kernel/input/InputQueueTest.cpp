#include "kernel/input/LuInputQueue.h"

#include <QCoreApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

CLuAnswer point(double x)
{
    return {.kind = CLuAnswer::Kind::Point, .point = {x, 0, 0}};
}

TEST(InputQueue, TakesEveryEscapeAndKeepsTheOtherAnswersInTheirOrder)
{
    CLuInputQueue queue;
    queue.Push({CLuAnswer::Cancel(), point(1), CLuAnswer::Cancel(), CLuAnswer::Typed("LINE"), CLuAnswer::Cancel()});
    EXPECT_TRUE(queue.TakeCancels());
    ASSERT_EQ(queue.GetSize(), 2);
    EXPECT_EQ(queue.GetTakenCount(), 3);
    EXPECT_EQ(queue.Poll()->point, OdGePoint3d(1, 0, 0));
    EXPECT_EQ(queue.Poll()->text, "LINE");
    EXPECT_FALSE(queue.TakeCancels());
}

// A wait for work elsewhere counts as one for the user, and it ends when the work says so from its own thread, or
// looks again whenever an answer comes, without taking it.
TEST(InputQueue, WaitsUntilWorkOnAnotherThreadEndsOrAnAnswerComesLeavingTheAnswersQueued)
{
    CLuInputQueue queue;
    bool waitingMeanwhile = false;
    EXPECT_TRUE(queue.WaitUntil([] { return true; })) << "over at once";

    std::atomic<bool> done = false;
    int asked = 0;
    QTimer::singleShot(0, &queue, [&] {
        waitingMeanwhile = queue.IsWaiting();
        queue.Push(point(2));
    });
    std::thread work;
    QTimer::singleShot(20, &queue, [&] {
        work = std::thread([&] {
            done = true;
            queue.Wake();
        });
    });
    EXPECT_TRUE(queue.WaitUntil([&] {
        ++asked;
        return done.load();
    }));
    work.join();
    EXPECT_TRUE(waitingMeanwhile);
    EXPECT_FALSE(queue.IsWaiting());
    EXPECT_GE(asked, 3) << "first, at the answer, and at the wake";
    ASSERT_EQ(queue.GetSize(), 1);
    EXPECT_EQ(queue.Poll()->point, OdGePoint3d(2, 0, 0));
}

} // namespace
