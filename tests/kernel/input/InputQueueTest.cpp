#include "kernel/input/LuInputQueue.h"

#include <QCoreApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <thread>
#include <vector>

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

    // One Escape is enough to stop what asks.
    queue.Push({point(3), CLuAnswer::Cancel()});
    EXPECT_TRUE(queue.TakeCancels());
    ASSERT_EQ(queue.GetSize(), 1);
    EXPECT_EQ(queue.Poll()->point, OdGePoint3d(3, 0, 0));
}

// A request waits for the user's answer and counts as waiting meanwhile, so that leaving the drawing ends it.
TEST(InputQueue, WaitsForTheUsersAnswerAndCountsAsWaitingMeanwhile)
{
    CLuInputQueue queue;
    bool waitingMeanwhile = false;
    QTimer::singleShot(0, &queue, [&] {
        waitingMeanwhile = queue.IsWaiting();
        queue.Push(point(4));
    });
    const auto answer = queue.Wait();
    EXPECT_TRUE(waitingMeanwhile);
    EXPECT_FALSE(queue.IsWaiting());
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->point, OdGePoint3d(4, 0, 0));
}

// A command's arguments that it left are dropped from the front, and what it queued behind them stays: a count of
// none drops nothing, and one beyond the queue drops all of it.
TEST(InputQueue, DropsAsManyOfTheFirstAnswersAsToldAndNoMore)
{
    struct Case {
        int count;
        std::vector<double> left;
    };
    for (const Case& each : {Case{0, {1, 2, 3}}, Case{-1, {1, 2, 3}}, Case{2, {3}}, Case{5, {}}}) {
        CLuInputQueue queue;
        queue.Push({point(1), point(2), point(3)});
        queue.Drop(each.count);
        std::vector<double> left;
        while (const auto answer = queue.Poll())
            left.push_back(answer->point.x);
        EXPECT_EQ(left, each.left) << "dropping " << each.count;
    }
}

// Input that has ended, as when the drawing is left or closed, holds nothing more: what was queued is dropped, and
// what comes later is refused.
TEST(InputQueue, InputThatHasEndedDropsWhatWasQueuedAndRefusesMore)
{
    CLuInputQueue queue;
    queue.Push({point(1), CLuAnswer::Cancel()});
    queue.End();
    EXPECT_TRUE(queue.HasEnded());
    EXPECT_EQ(queue.GetSize(), 0);
    queue.Push(point(2));
    queue.PushFront({point(3)});
    EXPECT_FALSE(queue.Poll().has_value());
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

// A request made during a search waits inside the search's wait: the Escape typed for it ends that request, and the
// search, which takes Escapes to stop, does not see it. Once the request is over the search is asked again.
TEST(InputQueue, AWaitInsideAnotherHasTheAnswersThatComeWhileItGoesOn)
{
    CLuInputQueue queue;
    std::optional<CLuAnswer> inner;
    bool searchStopped = false;
    bool innerOver = false;
    QTimer::singleShot(0, &queue, [&] {
        QTimer::singleShot(0, &queue, [&] { queue.Push(CLuAnswer::Cancel()); });
        // Should the Escape be lost, this ends the inner wait all the same.
        QTimer::singleShot(500, &queue, [&] { queue.Push(point(9)); });
        inner = queue.Wait();
        innerOver = true;
    });
    EXPECT_TRUE(queue.WaitUntil([&] {
        if (queue.TakeCancels())
            searchStopped = true;
        return innerOver;
    }));
    ASSERT_TRUE(inner.has_value());
    EXPECT_EQ(inner->kind, CLuAnswer::Kind::Cancel);
    EXPECT_FALSE(searchStopped) << "the Escape was the inner request's";
    EXPECT_FALSE(queue.IsWaiting());
}

// Work that ends while a request made during its wait goes on wakes that request's wait, not its own: its wait asks
// again once the request is over, with nothing more to come, and ends.
TEST(InputQueue, AWaitWhoseWorkEndedDuringAWaitInsideItEndsOnceThatOneIsOver)
{
    CLuInputQueue queue;
    std::atomic<bool> done = false;
    std::optional<CLuAnswer> inner;
    bool forced = false;
    std::thread work;
    QTimer::singleShot(0, &queue, [&] {
        QTimer::singleShot(0, &queue, [&] {
            work = std::thread([&] {
                done = true;
                queue.Wake();
            });
        });
        QTimer::singleShot(20, &queue, [&] {
            work.join();
            queue.Push(point(1));
        });
        inner = queue.Wait();
        // Ends the outer wait should nothing ask it again, so that a failure does not wait for ever.
        QTimer::singleShot(1000, &queue, [&] {
            forced = true;
            queue.Push(point(2));
        });
    });
    EXPECT_TRUE(queue.WaitUntil([&] { return done.load(); }));
    ASSERT_TRUE(inner.has_value());
    EXPECT_EQ(inner->point, OdGePoint3d(1, 0, 0));
    EXPECT_FALSE(forced) << "asked again only when the next answer came";
    EXPECT_FALSE(queue.IsWaiting());
}

} // namespace
