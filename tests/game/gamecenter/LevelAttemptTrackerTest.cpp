// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/gamecenter/LevelAttemptTracker.h"

#include <gtest/gtest.h>

#include <chrono>

namespace quorvane {
namespace {

using namespace std::chrono_literals;

// Drives an attempt tracker through starting, marking and finishing with time points passed in by
// hand, so that no test waits on a real clock. A finish succeeds only for the level that is
// running; it then ends the attempt and returns the elapsed time, the marks and the eligibility
// for the leaderboard. The shared start lies 1000 hours after the clock's epoch, which leaves room
// for a finish that comes before it.
const Clock::TimePoint start = Clock::TimePoint{} + 1000h;

TEST(LevelAttemptTrackerTest, FinishingNeedsTheRunningAttemptOfThatLevel)
{
    LevelAttemptTracker tracker;
    // With nothing started, a finish returns nothing rather than an attempt of zero length.
    EXPECT_FALSE(tracker.finishAttempt("ch1-l01", start));

    tracker.startAttempt("ch1-l01", LevelAttemptSource::fresh, start);
    EXPECT_FALSE(tracker.finishAttempt("ch1-l02", start + 5s));
    // The other level's finish left the attempt running, timed from its start.
    const auto finished = tracker.finishAttempt("ch1-l01", start + 7s);
    // ASSERT, because the next check dereferences the result.
    ASSERT_TRUE(finished);
    EXPECT_EQ(finished->elapsedMilliseconds, 7000);
    // A successful finish removes the attempt, so repeating it a second later returns nothing.
    EXPECT_FALSE(tracker.currentAttempt());
    EXPECT_FALSE(tracker.finishAttempt("ch1-l01", start + 8s));
}

TEST(LevelAttemptTrackerTest, StartingReplacesTheRunningAttemptAndClearsTheLastResult)
{
    LevelAttemptTracker tracker;
    tracker.startAttempt("ch1-l01", LevelAttemptSource::fresh, start);
    // The mark and the stored result are traces of the first attempt, set here so that the restart
    // has something to clear.
    tracker.markHintUsed();
    tracker.lastSubmissionResult = GameCenterSubmissionResult::of(GameCenterSubmissionResult::Kind::submitted);

    // Level and source stay the same, so only the later start time and the cleared marks can tell
    // the new attempt from the old one.
    tracker.startAttempt("ch1-l01", LevelAttemptSource::fresh, start + 10s);

    EXPECT_EQ(tracker.currentAttempt(),
              (LevelAttemptTracker::Attempt{"ch1-l01", LevelAttemptSource::fresh, start + 10s, false, false}));
    EXPECT_FALSE(tracker.lastSubmissionResult);
}

struct ElapsedCase {
    const char* name;
    Clock::Duration elapsed;
    std::int64_t milliseconds;
};

TEST(LevelAttemptTrackerTest, ElapsedTimeIsWholeMillisecondsAndAtLeastOne)
{
    // Fractions are cut, not rounded: 2999900 ns is 2.9999 ms and gives 2. Whatever would come out
    // as zero or negative is raised to 1. The last row is 180000 + 250.
    const ElapsedCase cases[] = {
        {"no time at all", 0ns, 1},
        {"under a millisecond", 400us, 1},
        {"fraction cut off", 2999900ns, 2},
        {"clock went backwards", -3s, 1},
        {"minutes", 3min + 250ms, 180250},
    };
    for (const ElapsedCase& c : cases) {
        SCOPED_TRACE(c.name);
        LevelAttemptTracker tracker;
        tracker.startAttempt("ch2-l16", LevelAttemptSource::fresh, start);
        EXPECT_EQ(tracker.finishAttempt("ch2-l16", start + c.elapsed)->elapsedMilliseconds, c.milliseconds);
    }
}

struct EligibilityCase {
    const char* name;
    LevelAttemptSource source;
    bool hint;
    bool debugSolution;
    bool eligible;
};

TEST(LevelAttemptTrackerTest, OnlyAFreshUnaidedAttemptIsEligible)
{
    // Each row after the first changes one thing about the eligible attempt, so a failing row
    // names the condition that was missed.
    const EligibilityCase cases[] = {
        {"fresh", LevelAttemptSource::fresh, false, false, true},
        {"fresh with a hint", LevelAttemptSource::fresh, true, false, false},
        {"fresh with the debug solution", LevelAttemptSource::fresh, false, true, false},
        {"restored session", LevelAttemptSource::restoredSession, false, false, false},
        {"completed replay", LevelAttemptSource::completedReplay, false, false, false},
    };
    for (const EligibilityCase& c : cases) {
        SCOPED_TRACE(c.name);
        LevelAttemptTracker tracker;
        tracker.startAttempt("ch1-l03", c.source, start);
        if (c.hint)
            tracker.markHintUsed();
        if (c.debugSolution)
            tracker.markDebugSolutionLoaded();
        // The whole result is compared: source and marks are still reported when the attempt is
        // not eligible.
        EXPECT_EQ(tracker.finishAttempt("ch1-l03", start + 1s),
                  (LevelAttemptTracker::FinishedAttempt{"ch1-l03", c.source, 1000, c.eligible, c.hint, c.debugSolution}));
    }
}

TEST(LevelAttemptTrackerTest, MarkingWithoutAnAttemptChangesNothing)
{
    LevelAttemptTracker tracker;
    tracker.markHintUsed();
    tracker.markDebugSolutionLoaded();
    EXPECT_FALSE(tracker.currentAttempt());

    // The marks did not wait for the next attempt.
    tracker.startAttempt("ch1-l01", LevelAttemptSource::fresh, start);
    EXPECT_TRUE(tracker.finishAttempt("ch1-l01", start + 1s)->isEligibleForLeaderboard);
}

} // namespace
} // namespace quorvane
