// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace quorvane {

// What became of a level's time when the level was solved. Failures are
// values, never thrown: the completion overlay shows statusLine().
struct GameCenterSubmissionResult {
    enum class Kind {
        failed,                 // loading the previous best or submitting failed
        submitted,              // submitted, not better than the previous best
        submittedNewBest,       // submitted, and no previous best or a lower time
        skippedIneligible,      // no matching attempt, not eligible, or no leaderboard
        skippedUnauthenticated, // integration off, or the player is not signed in
    };

    Kind kind = Kind::skippedIneligible;
    std::string errorSummary; // only for failed: the failure's description

    static GameCenterSubmissionResult failed(std::string errorSummary) { return {Kind::failed, std::move(errorSummary)}; }
    static GameCenterSubmissionResult of(Kind kind) { return {kind, {}}; }

    // The line shown to the player; a failure shows the generic line only.
    std::string_view statusLine() const noexcept;

    bool operator==(const GameCenterSubmissionResult&) const = default;
};

} // namespace quorvane
