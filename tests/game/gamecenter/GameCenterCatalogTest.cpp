// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/gamecenter/GameCenterCatalog.h"

#include <gtest/gtest.h>

#include <array>

namespace quorvane {
namespace {

using Percentages = std::array<double, 6>;

// Reduces the progress entries to their percentages in catalog order, so a whole row can be
// compared at once. The position alone tells which achievement a number belongs to.
Percentages percentagesOf(const std::set<std::string>& completed, const std::set<std::string>& seen)
{
    const auto progress = GameCenterCatalog::achievementProgress(completed, seen);
    // A wrong count is reported but does not stop the helper, so the loop below checks both
    // lengths and entries that are absent stay 0.
    EXPECT_EQ(progress.size(), 6u);
    Percentages values{};
    for (std::size_t index = 0; index < values.size() && index < progress.size(); ++index)
        values[index] = progress[index].percentComplete;
    return values;
}

TEST(GameCenterCatalogTest, SetsComeFromTheLevelsAndTheStory)
{
    EXPECT_EQ(GameCenterCatalog::allLevelIDs().size(), 32u);
    EXPECT_EQ(GameCenterCatalog::chapterOneLevelIDs().size(), 16u);
    EXPECT_TRUE(GameCenterCatalog::chapterOneLevelIDs().contains("ch1-l16"));
    EXPECT_EQ(GameCenterCatalog::storyFragmentIDs().size(), 9u);
}

TEST(GameCenterCatalogTest, AchievementsComeInAFixedOrder)
{
    // Empty progress still yields all six entries. The percentage rows in the other tests depend
    // on this order.
    const auto progress = GameCenterCatalog::achievementProgress({}, {});
    const std::vector<std::string> expected = {"qv_first_clear",     "qv_five_clears",  "qv_ch1_complete",
                                               "qv_dimension_shift", "qv_story_reader", "qv_all_clear"};
    std::vector<std::string> identifiers;
    for (const auto& entry : progress)
        identifiers.push_back(entry.identifier);
    EXPECT_EQ(identifiers, expected);
}

struct ProgressCase {
    const char* name;
    std::set<std::string> completed;
    std::set<std::string> seen;
    Percentages expected;
};

TEST(GameCenterCatalogTest, PercentagesFollowTheProgress)
{
    // One chapter-1 level gives 1/5 = 20, 1/16 = 6.25 and 1/32 = 3.125. In the fourth case six of
    // the nine ids are real levels: the five-clear goal stops at 100, four chapter-1 levels give
    // 25 and 6/32 gives 18.75. The fourth column stays 0 there because ch2-l02 and ch2-l03 do not
    // stand in for ch2-l01.
    const ProgressCase cases[] = {
        {"nothing yet", {}, {}, {0, 0, 0, 0, 0, 0}},
        {"one chapter-1 level", {"ch1-l05"}, {}, {100, 20, 6.25, 0, 0, 3.125}},
        {"the first solid level", {"ch2-l01"}, {}, {100, 20, 0, 100, 0, 3.125}},
        {"six levels and ids that name none",
         {"ch1-l01", "ch1-l02", "ch1-l03", "ch1-l04", "ch2-l02", "ch2-l03", "ch9-l01", "bogus", "ch1-l1"},
         {"ch1-memory-l04", "not-a-fragment"},
         {100, 100, 25, 0, 100.0 / 9.0, 18.75}},
        {"three of nine fragments", {}, {"ch1-memory-l04", "ch1-memory-l08", "ch2-intro"}, {0, 0, 0, 0, 33.33333333333333, 0}},
    };
    for (const ProgressCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The doubles are compared exactly, so the order of the arithmetic matters: 3.0 / 9 * 100
        // gives 33.33333333333333, while 300.0 / 9 rounds to the next double up.
        EXPECT_EQ(percentagesOf(c.completed, c.seen), c.expected);
    }
}

TEST(GameCenterCatalogTest, EverythingDoneIsAHundredEverywhere)
{
    EXPECT_EQ(percentagesOf(GameCenterCatalog::allLevelIDs(), GameCenterCatalog::storyFragmentIDs()),
              (Percentages{100, 100, 100, 100, 100, 100}));
}

struct LeaderboardCase {
    const char* levelID;
    std::optional<std::string> leaderboard;
};

TEST(GameCenterCatalogTest, LeaderboardIdentifierOfALevel)
{
    // Numbers are parsed and padded again to at least two digits, so l3, l03 and l003 share one
    // name while l123 keeps its three digits. Empty parts between dashes are ignored, but a third
    // non-empty part, a wrong prefix, a missing or impure number, or one too large to hold gives
    // no leaderboard.
    const LeaderboardCase cases[] = {
        {"ch1-l03", "qv_ch01_l03_time"},
        {"ch2-l16", "qv_ch02_l16_time"},
        {"ch1-l3", "qv_ch01_l03_time"},
        {"ch01-l003", "qv_ch01_l03_time"},
        {"ch1--l03", "qv_ch01_l03_time"},
        {"-ch1-l03-", "qv_ch01_l03_time"},
        {"ch12-l123", "qv_ch12_l123_time"},
        {"ch1-l03-x", std::nullopt},
        {"c1-l03", std::nullopt},
        {"ch1-03", std::nullopt},
        {"ch-l03", std::nullopt},
        {"chx-l03", std::nullopt},
        {"ch1-l3x", std::nullopt},
        {"ch1-l99999999999999999999", std::nullopt},
        {"ch1", std::nullopt},
        {"", std::nullopt},
    };
    for (const LeaderboardCase& c : cases) {
        SCOPED_TRACE(c.levelID);
        EXPECT_EQ(GameCenterCatalog::leaderboardIdentifier(c.levelID), c.leaderboard);
    }
}

TEST(GameCenterCatalogTest, EveryLevelHasItsOwnLeaderboard)
{
    std::set<std::string> leaderboards;
    // Names shared by two levels would shrink the set. One level without a name would add an empty
    // string and keep the count at 32, but that string would sort first and fail the check on the
    // first entry.
    for (const std::string& id : GameCenterCatalog::allLevelIDs())
        leaderboards.insert(GameCenterCatalog::leaderboardIdentifier(id).value_or(""));
    EXPECT_EQ(leaderboards.size(), 32u);
    // The two-digit padding makes text order match level order, so the ends of the set are the
    // first and last levels.
    EXPECT_EQ(*leaderboards.begin(), "qv_ch01_l01_time");
    EXPECT_EQ(*leaderboards.rbegin(), "qv_ch02_l16_time");
}

} // namespace
} // namespace quorvane
