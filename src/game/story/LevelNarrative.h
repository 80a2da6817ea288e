// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/story/StoryFontStyle.h"
#include "localization/L10n.h"

#include <optional>
#include <string>
#include <string_view>

namespace quorvane {

// The short titled text shown on the reward screen of a solved level.
struct LevelNarrative {
    std::string id;   // the level identifier, e.g. "ch1-l01"
    int chapter = 1;  // 1 or 2
    int levelOrder = 1; // 1 to 16
    L10n titleKey = L10n::narrativeCh1L01Title;
    L10n flavorKey = L10n::narrativeCh1L01Flavor;
    StoryFontStyle fontStyle = StoryFontStyle::memoir; // memoir in chapter 1, terminal in chapter 2
    std::optional<std::string> illustrationAssetName;

    bool operator==(const LevelNarrative&) const = default;

    // The narrative of a level, or none for an identifier outside the two
    // chapters (the game screen then shows its plain completion panel).
    static std::optional<LevelNarrative> forLevelID(std::string_view levelID);
};

} // namespace quorvane
