// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "localization/L10n.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace quorvane {

// What the access point's panel lists of the local player's scores: the best
// time of every level that has one, in the game's level order, and the six
// achievements in the catalogue's order with how far each has come. Built
// from what the score keeper holds: best times by leaderboard identifier (in
// milliseconds) and achievement percentages by identifier. Entries that name
// no level or no achievement of the game are left out.
struct ScoreSummary {
    struct LevelTime {
        std::string levelID;
        std::int64_t chapter = 0;
        std::int64_t order = 0;
        L10n nameKey{};
        std::int64_t milliseconds = 0;
        bool operator==(const LevelTime&) const = default;
    };

    struct Achievement {
        std::string identifier;
        L10n titleKey{};
        L10n detailKey{};
        // Rounded down, so that an achievement reads 100 only once complete.
        int wholePercent = 0;
        bool isComplete = false;
        bool operator==(const Achievement&) const = default;
    };

    std::vector<LevelTime> times;
    std::vector<Achievement> achievements;

    static ScoreSummary make(const std::map<std::string, std::int64_t>& bestScores,
                             const std::map<std::string, double>& achievementPercents);

    // "m:ss.cc": whole minutes (as many as it takes), seconds and hundredths,
    // cut rather than rounded so a time never reads better than it was.
    static std::string timeText(std::int64_t milliseconds);
};

} // namespace quorvane
