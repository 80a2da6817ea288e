// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Scheduler.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace quorvane {
namespace {

using namespace std::chrono_literals;

// Posting only queues a task, even when it is due at once. runDue runs what is due and returns how
// many tasks ran, so the second call reports 0.
TEST(ManualScheduler, NothingRunsUntilTheTestSaysSo)
{
    ManualScheduler scheduler;
    int runs = 0;
    scheduler.post([&] { ++runs; });
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(scheduler.pendingCount(), 1U);
    EXPECT_EQ(scheduler.runDue(), 1U);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(scheduler.runDue(), 0U);
}

// Tasks are ordered by due time, and those due at the same time by posting order. The clock stands
// still while the test posts, so every delay counts from the same instant.
TEST(ManualScheduler, OrderByDueTimeThenPostingOrder)
{
    ManualScheduler scheduler;
    std::vector<std::string> order;
    scheduler.postDelayed(2s, [&] { order.push_back("late"); });
    scheduler.post([&] { order.push_back("first"); });
    scheduler.postDelayed(500ms, [&] { order.push_back("half"); });
    scheduler.post([&] { order.push_back("second"); });
    scheduler.postDelayed(500ms, [&] { order.push_back("half-again"); });
    // A negative delay is treated as no delay: the task joins the end of those due now instead of
    // overtaking them.
    scheduler.postDelayed(-1s, [&] { order.push_back("negative-is-now"); });

    EXPECT_EQ(scheduler.runDue(), 3U);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "negative-is-now"}));
    // Both 500ms tasks fall within this second, in the order they were posted.
    EXPECT_EQ(scheduler.advance(1s), 2U);
    EXPECT_EQ(order.back(), "half-again");
    // The clock now stands at 1.999s, one millisecond short of the 2s task; the next step reaches
    // it exactly, so a task due right at the new time does run.
    EXPECT_EQ(scheduler.advance(999ms), 0U);
    EXPECT_EQ(scheduler.advance(1ms), 1U);
    EXPECT_EQ(order.back(), "late");
    EXPECT_EQ(scheduler.pendingCount(), 0U);
}

// advance moves the clock to each due time before running that task, so the tasks see 300ms and
// 2s, not 5s. Afterwards the clock covers the rest of the interval, even with nothing left to run.
TEST(ManualScheduler, TasksSeeTheClockAtTheirDueTime)
{
    ManualScheduler scheduler;
    const auto start = scheduler.now();
    std::vector<Clock::Duration> seen;
    const Clock& clock = scheduler.clock();
    scheduler.postDelayed(300ms, [&] { seen.push_back(clock.now() - start); });
    scheduler.postDelayed(2s, [&] { seen.push_back(clock.now() - start); });
    scheduler.advance(5s);
    EXPECT_EQ(seen, (std::vector<Clock::Duration>{300ms, 2s}));
    EXPECT_EQ(scheduler.now() - start, 5s);
}

TEST(ManualScheduler, TasksPostedWhileRunning)
{
    ManualScheduler scheduler;
    std::vector<std::string> order;
    scheduler.post([&] {
        order.push_back("a");
        scheduler.post([&] { order.push_back("a-next-turn"); });
        scheduler.postDelayed(1s, [&] { order.push_back("a-later"); });
    });
    scheduler.post([&] { order.push_back("b"); });

    // One turn at a time: the task posted by "a" comes after "b".
    EXPECT_TRUE(scheduler.runNext());
    EXPECT_EQ(order, (std::vector<std::string>{"a"}));
    // Runs "b" and "a-next-turn"; "a-later" is still a second away and stays queued.
    EXPECT_EQ(scheduler.runDue(), 2U);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "a-next-turn"}));
    EXPECT_EQ(scheduler.nextDueTime(), scheduler.now() + 1s);

    // Delayed tasks posted while advancing run in the same advance when due.
    scheduler.postDelayed(1500ms, [&] {
        order.push_back("chain");
        scheduler.postDelayed(100ms, [&] { order.push_back("chain-end"); });
    });
    // Counted from the start of this advance, "a-later" is due at 1s, "chain" at 1.5s and
    // "chain-end" at 1.5s + 100ms = 1.6s. A delay measured from the end of the advance would put
    // the last one at 2.1s, too late to run here.
    EXPECT_EQ(scheduler.advance(2s), 3U);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "a-next-turn", "a-later", "chain", "chain-end"}));
}

TEST(Clock, ManualClockMovesOnlyWhenTold)
{
    ManualClock clock(Clock::TimePoint(10s));
    EXPECT_EQ(clock.now().time_since_epoch(), 10s);
    clock.advance(250ms);
    EXPECT_EQ(clock.now().time_since_epoch(), 10250ms);
    // set may also move the clock backwards, here from 10.25s to 1s.
    clock.set(Clock::TimePoint(1s));
    EXPECT_EQ(clock.now().time_since_epoch(), 1s);
}

TEST(Clock, SystemClockFollowsTheWallClock)
{
    // Reading the wall clock on either side brackets the result, so no tolerance has to be chosen.
    const auto before = std::chrono::system_clock::now();
    const auto now = SystemClock::shared().now();
    const auto after = std::chrono::system_clock::now();
    EXPECT_LE(before, now);
    EXPECT_LE(now, after);
}

} // namespace
} // namespace quorvane
