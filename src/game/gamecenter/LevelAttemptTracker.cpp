// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/gamecenter/LevelAttemptTracker.h"

#include <algorithm>
#include <chrono>

namespace quorvane {

// Keeps at most one attempt: startAttempt overwrites it, the mark methods set flags on it, and
// finishAttempt turns it into a result and empties the slot. Marks therefore count only between
// start and finish. The caller passes in both times, which must come from the same clock.
void LevelAttemptTracker::startAttempt(std::string levelID, LevelAttemptSource source, Clock::TimePoint now)
{
    currentAttempt_ = Attempt{std::move(levelID), source, now, false, false};
    lastSubmissionResult.reset();
}

std::optional<LevelAttemptTracker::FinishedAttempt> LevelAttemptTracker::finishAttempt(const std::string& levelID,
                                                                                       Clock::TimePoint at)
{
    if (!currentAttempt_ || currentAttempt_->levelID != levelID)
        return std::nullopt;
    // Taken out before the reset destroys the stored attempt; a second finish for the same level
    // then gives nothing.
    const Attempt attempt = std::move(*currentAttempt_);
    currentAttempt_.reset();

    // 1.2349 s becomes 1234 ms; -0.5 s becomes -500, which the max below raises to 1.
    const double seconds = std::chrono::duration<double>(at - attempt.startedAt).count();
    // A clock span fits in 64 bits of nanoseconds, so its milliseconds do too.
    const auto milliseconds = static_cast<std::int64_t>(seconds * 1000.0);
    return FinishedAttempt{
        attempt.levelID,
        attempt.source,
        std::max<std::int64_t>(1, milliseconds),
        attempt.source == LevelAttemptSource::fresh && !attempt.usedHint && !attempt.usedDebugSolution,
        attempt.usedHint,
        attempt.usedDebugSolution,
    };
}

void LevelAttemptTracker::markHintUsed()
{
    if (currentAttempt_)
        currentAttempt_->usedHint = true;
}

void LevelAttemptTracker::markDebugSolutionLoaded()
{
    if (currentAttempt_)
        currentAttempt_->usedDebugSolution = true;
}

} // namespace quorvane
