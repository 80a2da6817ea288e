// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/gamecenter/GameCenterSubmissionResult.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

using Kind = GameCenterSubmissionResult::Kind;

// Checks the exact line of text that each submission outcome gives, comparing whole strings so
// that any change of wording shows up here.
TEST(GameCenterSubmissionResultTest, StatusLines)
{
    // The failure case carries its own description, "disk full", which must not appear in the
    // expected line.
    const std::pair<GameCenterSubmissionResult, std::string_view> cases[] = {
        {GameCenterSubmissionResult::of(Kind::submitted), "Submitted to Game Center"},
        {GameCenterSubmissionResult::of(Kind::submittedNewBest), "New personal best"},
        {GameCenterSubmissionResult::of(Kind::skippedIneligible), "Leaderboard skipped for this attempt"},
        {GameCenterSubmissionResult::of(Kind::skippedUnauthenticated), "Sign in to Game Center to submit scores"},
        // The description of a failure is for the log, not for the player.
        {GameCenterSubmissionResult::failed("disk full"), "Game Center submission failed"},
    };
    // EXPECT rather than ASSERT lets one wrong line be reported without hiding the rows after it.
    for (const auto& [result, line] : cases)
        EXPECT_EQ(result.statusLine(), line);
}

} // namespace
} // namespace quorvane
