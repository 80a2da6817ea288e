// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Clock.h"
#include "game/gamecenter/GameCenterSubmissionResult.h"
#include "game/gamecenter/LevelAttemptSource.h"

#include <cstdint>
#include <optional>
#include <string>

namespace quorvane {

// Times the one running level attempt and decides whether its time may go to
// the level's leaderboard. Starting an attempt replaces a running one without
// trace; finishing another level's attempt leaves the running one alone.
class LevelAttemptTracker {
public:
    struct Attempt {
        std::string levelID;
        LevelAttemptSource source = LevelAttemptSource::fresh;
        Clock::TimePoint startedAt{};
        bool usedHint = false;
        bool usedDebugSolution = false;
        bool operator==(const Attempt&) const = default;
    };

    struct FinishedAttempt {
        std::string levelID;
        LevelAttemptSource source = LevelAttemptSource::fresh;
        std::int64_t elapsedMilliseconds = 1; // at least 1
        bool isEligibleForLeaderboard = false;
        bool usedHint = false;
        bool usedDebugSolution = false;
        bool operator==(const FinishedAttempt&) const = default;
    };

    const std::optional<Attempt>& currentAttempt() const noexcept { return currentAttempt_; }

    // Written by the service after each submission, cleared by startAttempt.
    std::optional<GameCenterSubmissionResult> lastSubmissionResult;

    void startAttempt(std::string levelID, LevelAttemptSource source, Clock::TimePoint now);

    // Ends the attempt of levelID. Nothing when no attempt runs or it belongs
    // to another level (which then keeps running). The time is whole
    // milliseconds cut toward zero, at least 1 (also for a clock that went
    // backwards); only a fresh attempt without hint or debug solution is
    // eligible.
    std::optional<FinishedAttempt> finishAttempt(const std::string& levelID, Clock::TimePoint at);

    // Mark the running attempt; nothing without one.
    void markHintUsed();
    void markDebugSolutionLoaded();

private:
    std::optional<Attempt> currentAttempt_;
};

} // namespace quorvane
