// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/levels/GameLevel.h"

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

// The game's leaderboards and achievements: which leaderboard a level posts
// its time to, and how far each achievement has come for a player's progress.
struct GameCenterCatalog {
    struct AchievementProgress {
        std::string identifier;
        double percentComplete = 0; // 0 to 100
        bool operator==(const AchievementProgress&) const = default;
    };

    static constexpr const char* firstClear = "qv_first_clear";
    static constexpr const char* fiveClears = "qv_five_clears";
    static constexpr const char* chapterOneComplete = "qv_ch1_complete";
    static constexpr const char* dimensionShift = "qv_dimension_shift";
    static constexpr const char* storyReader = "qv_story_reader";
    static constexpr const char* allClear = "qv_all_clear";

    // Built once from the level list and the story catalogue.
    static const std::set<std::string>& allLevelIDs();
    static const std::set<std::string>& chapterOneLevelIDs();
    static const std::set<std::string>& storyFragmentIDs();

    // Always the six achievements, in the order above. Identifiers that name
    // no level or no story fragment do not count.
    static std::vector<AchievementProgress> achievementProgress(const std::set<std::string>& completedLevelIDs,
                                                                const std::set<std::string>& seenStoryFragmentIDs);

    // "ch<chapter>-l<order>" split at every "-" (empty pieces dropped) into
    // exactly two pieces, each number whole decimal; nothing otherwise. Looser
    // than GameLevel::parseLevelID about dashes, stricter about extra pieces.
    static std::optional<GameLevel::Number> leaderboardLevelNumbers(std::string_view levelID);

    // "qv_ch01_l03_time" for "ch1-l03"; nothing when the id does not parse.
    static std::optional<std::string> leaderboardIdentifier(std::string_view levelID);
};

} // namespace quorvane
