// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/gamecenter/GameCenterSubmissionResult.h"

namespace quorvane {

// Maps each outcome to a fixed line, leaving errorSummary out; the views point at string literals,
// so they outlive the result, and the final return covers a value outside the enum.
std::string_view GameCenterSubmissionResult::statusLine() const noexcept
{
    switch (kind) {
    case Kind::failed:
        return "Game Center submission failed";
    case Kind::submitted:
        return "Submitted to Game Center";
    case Kind::submittedNewBest:
        return "New personal best";
    case Kind::skippedIneligible:
        return "Leaderboard skipped for this attempt";
    case Kind::skippedUnauthenticated:
        return "Sign in to Game Center to submit scores";
    }
    return {};
}

} // namespace quorvane
