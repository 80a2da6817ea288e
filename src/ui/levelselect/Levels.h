// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/levels/ColorGrid.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace quorvane {

// The level-select screen's plain rules: the level a click picks, a level's
// order from its id, and the chapter page shown.
struct Levels {
    // The level chosen on the level-select screen, as the rest of the game
    // receives it: the navigation's playing state, the level it offers to
    // continue and the level screen all hold this one record. Equal when all
    // six fields are.
    struct SelectedLevel {
        std::int64_t chapter = 1; // of the page it was picked on
        std::int64_t levelOrder = 1;
        std::string levelID;
        std::string levelName; // already in the current language
        ColorGrid imageData;   // the target picture
        bool is3D = false;

        friend bool operator==(const SelectedLevel&, const SelectedLevel&) = default;
    };

    // The catalogue's order for a catalogue id. Otherwise the number after the
    // "l" of a two-piece id "<a>-l<n>" (empty pieces dropped), at least 1;
    // 1 for anything else.
    static std::int64_t levelOrder(std::string_view levelID);

    // A picked slot's level on the page of `chapter`; the 3D flag comes from
    // the catalogue, true for an id the catalogue lacks.
    static SelectedLevel selectedLevel(std::int64_t chapter, std::string levelID, std::string levelName,
                                       ColorGrid imageData);

    // The page shown for a chosen chapter: clamped to 1 ... chapterCount
    // (chapterCount below 1 counts as 1).
    static std::int64_t clampedChapter(std::int64_t chapter, std::int64_t chapterCount);
};

} // namespace quorvane
