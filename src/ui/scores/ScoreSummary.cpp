// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/scores/ScoreSummary.h"

#include "game/gamecenter/GameCenterCatalog.h"
#include "game/levels/GameLevel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace quorvane {
namespace {

// Builds the rows for the scores panel out of two maps and formats a time for display. The loops
// run over the game's own lists, the levels and the table below, and look each entry up in the
// maps, so the lists set the row order and unknown map keys are passed over. A level without a
// time gives no row, while an achievement without a percentage gives one at 0.
struct AchievementTexts {
    const char* identifier;
    L10n titleKey;
    L10n detailKey;
};

// In the catalogue's order.
constexpr AchievementTexts achievementTexts[] = {
    {GameCenterCatalog::firstClear, L10n::scoresAchievementFirstClear, L10n::scoresAchievementFirstClearDetail},
    {GameCenterCatalog::fiveClears, L10n::scoresAchievementFiveClears, L10n::scoresAchievementFiveClearsDetail},
    {GameCenterCatalog::chapterOneComplete, L10n::scoresAchievementChapterOne,
     L10n::scoresAchievementChapterOneDetail},
    {GameCenterCatalog::dimensionShift, L10n::scoresAchievementDimensionShift,
     L10n::scoresAchievementDimensionShiftDetail},
    {GameCenterCatalog::storyReader, L10n::scoresAchievementStoryReader, L10n::scoresAchievementStoryReaderDetail},
    {GameCenterCatalog::allClear, L10n::scoresAchievementAllClear, L10n::scoresAchievementAllClearDetail},
};

} // namespace

ScoreSummary ScoreSummary::make(const std::map<std::string, std::int64_t>& bestScores,
                                const std::map<std::string, double>& achievementPercents)
{
    ScoreSummary summary;
    for (const GameLevel& level : GameLevel::allLevels()) {
        const auto leaderboard = GameCenterCatalog::leaderboardIdentifier(level.id);
        // A level with no leaderboard gets the end iterator, so the one check below covers both
        // that case and a missing time.
        const auto found = leaderboard ? bestScores.find(*leaderboard) : bestScores.end();
        if (found != bestScores.end())
            summary.times.push_back({level.id, level.chapter, level.order, level.nameKey, found->second});
    }
    for (const AchievementTexts& texts : achievementTexts) {
        const auto found = achievementPercents.find(texts.identifier);
        const double percent = found == achievementPercents.end() ? 0.0 : found->second;
        const bool isComplete = percent >= 100;
        // The upper clamp of 99 applies only below completion: 99.9 floors to 99, 100 or more
        // takes the fixed 100, and -0.5 floors to -1 and becomes 0.
        const int whole = isComplete ? 100 : std::clamp(static_cast<int>(std::floor(percent)), 0, 99);
        summary.achievements.push_back({texts.identifier, texts.titleKey, texts.detailKey, whole, isComplete});
    }
    return summary;
}

std::string ScoreSummary::timeText(std::int64_t milliseconds)
{
    // Negative times count as zero. For example, 83456 ms gives 8345 hundredths, which prints as
    // 1:23.45 with the last 6 ms dropped.
    const std::int64_t hundredths = std::max<std::int64_t>(milliseconds, 0) / 10;
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld.%02lld", static_cast<long long>(hundredths / 6000),
                  static_cast<long long>(hundredths / 100 % 60), static_cast<long long>(hundredths % 100));
    return text;
}

} // namespace quorvane
