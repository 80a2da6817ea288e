// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/scores/ScoreSummary.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

using LevelTime = ScoreSummary::LevelTime;
using Achievement = ScoreSummary::Achievement;

// The entries go in with chapter 2 first and must come out with chapter 1 first, so the order
// comes from the levels and not from the input. An id that matches no level is dropped without an
// error, and a level without an entry gets no row.
TEST(ScoreSummaryTest, ListsTheLevelsWithATimeInLevelOrderAndNothingElse)
{
    const ScoreSummary summary = ScoreSummary::make(
        {
            {"qv_ch02_l03_time", 61'005},
            {"qv_ch01_l01_time", 9'000},
            {"qv_ch09_l01_time", 500}, // no such level
            {"qv_first_clear", 100},   // not a leaderboard
        },
        {});
    EXPECT_EQ(summary.times, (std::vector<LevelTime>{
                                 {"ch1-l01", 1, 1, L10n::narrativeCh1L01Title, 9'000},
                                 {"ch2-l03", 2, 3, L10n::narrativeCh2L03Title, 61'005},
                             }));
    EXPECT_TRUE(ScoreSummary::make({}, {}).times.empty());
}

// Unlike the times, achievements are listed even when nothing was reported for them, with progress
// 0 and not completed. An id outside the six is ignored.
TEST(ScoreSummaryTest, ListsAllSixAchievementsInOrderWithTheirProgressRoundedDown)
{
    // Progress is cut to a whole percent, never rounded up: 99.9 gives 99 and stays uncompleted,
    // and 3.125 gives 3. Only the entry at 100 is marked completed.
    const ScoreSummary summary = ScoreSummary::make({}, {
                                                            {"qv_all_clear", 3.125},
                                                            {"qv_ch1_complete", 6.25},
                                                            {"qv_first_clear", 100},
                                                            {"qv_story_reader", 99.9},
                                                            {"qv_someone_elses", 100},
                                                        });
    EXPECT_EQ(summary.achievements,
              (std::vector<Achievement>{
                  {"qv_first_clear", L10n::scoresAchievementFirstClear, L10n::scoresAchievementFirstClearDetail, 100,
                   true},
                  {"qv_five_clears", L10n::scoresAchievementFiveClears, L10n::scoresAchievementFiveClearsDetail, 0,
                   false},
                  {"qv_ch1_complete", L10n::scoresAchievementChapterOne, L10n::scoresAchievementChapterOneDetail, 6,
                   false},
                  {"qv_dimension_shift", L10n::scoresAchievementDimensionShift,
                   L10n::scoresAchievementDimensionShiftDetail, 0, false},
                  {"qv_story_reader", L10n::scoresAchievementStoryReader, L10n::scoresAchievementStoryReaderDetail,
                   99, false},
                  {"qv_all_clear", L10n::scoresAchievementAllClear, L10n::scoresAchievementAllClearDetail, 3, false},
              }));
}

TEST(ScoreSummaryTest, TimesReadAsMinutesSecondsAndHundredthsNeverBetterThanTheyWere)
{
    // Digits below a hundredth are cut off, so 9 ms reads as 0:00.00 and 61'005 ms as 1:01.00.
    // Minutes are not carried into hours: 3'600'000 ms is 60:00.00. A negative time reads as zero.
    const struct {
        std::int64_t milliseconds;
        const char* expected;
    } cases[] = {
        {0, "0:00.00"},           {9, "0:00.00"},          {59'999, "0:59.99"},
        {61'005, "1:01.00"},      {754'321, "12:34.32"},   {3'600'000, "60:00.00"},
        {-5, "0:00.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.milliseconds);
        EXPECT_EQ(ScoreSummary::timeText(c.milliseconds), c.expected);
    }
}

} // namespace
} // namespace quorvane
