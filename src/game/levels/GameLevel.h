// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/levels/ColorGrid.h"
#include "localization/L10n.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

// One level of the compiled-in catalogue: two chapters of 16, flat pictures
// in chapter 1 and voxel pictures in chapter 2. The queries never report an
// error: a malformed or unknown id gives nothing, false or an empty answer.
struct GameLevel {
    std::string id;           // "ch" + chapter + "-l" + two-digit order, e.g. "ch1-l05"
    std::int64_t chapter = 0;
    std::int64_t order = 0;   // 1-based within the chapter
    L10n nameKey{};
    ColorGrid targetGrid;     // always 16 x 16 x 16; flat levels use layer 0 only
    bool is3D = false;

    // The (chapter, order) pair a level id names.
    struct Number {
        std::int64_t chapter = 0;
        std::int64_t order = 0;
        bool operator==(const Number&) const = default;
    };

    // "ch<chapter>-l<order>", the order padded to two digits.
    static std::string makeID(std::int64_t chapter, std::int64_t order);

    // Reads "ch<chapter>-l<order>" back. Both numbers are decimal with an
    // optional sign and leading zeros ("ch01-l1", "ch+1-l01" name ch1-l01),
    // must be at least 1 and must fit in 64 bits; leading empty pieces before
    // the first "-" are dropped ("-ch1-l01" parses). Anything else: nothing.
    static std::optional<Number> parseLevelID(std::string_view id);

    // The lists, each built once per process with its target pictures.
    static const std::vector<GameLevel>& chapter1Levels();
    static const std::vector<GameLevel>& chapter2Levels();
    // Both chapters: the game's global order, "ch1-l01" first, "ch2-l16" last.
    static const std::vector<GameLevel>& allLevels();

    // The levels of a chapter by order. A chapter without levels gets 16
    // placeholders that carry the chapter-1 levels' names and pictures under
    // their own ids ("ch4-l01" ...), so locked chapters can still be drawn.
    static std::vector<GameLevel> levelsInChapter(std::int64_t chapter);

    // By exact id first, then by parsed (chapter, order), placeholders included.
    static std::optional<GameLevel> lookup(std::string_view id);

    // The level after an exact id in the global order; none after the last.
    static std::optional<GameLevel> nextLevel(std::string_view id);

    // The first level is always open; every other one once its predecessor in
    // the global order is completed. Ids outside the catalogue are locked.
    static bool isUnlocked(std::string_view id, const std::set<std::string>& completedLevelIDs);
    static std::set<std::string> unlockedLevelIDs(const std::set<std::string>& completedLevelIDs);
};

} // namespace quorvane
