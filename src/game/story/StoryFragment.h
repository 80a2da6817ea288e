// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/story/StoryFontStyle.h"
#include "game/story/StoryFragmentType.h"
#include "localization/L10n.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

// One piece of the story told after a solved level.
struct StoryFragment {
    std::string id;                // stable; the story progress file stores it once seen
    int chapter = 1;               // the chapter it belongs to
    std::string triggerAfterLevel; // level identifier such as "ch1-l04"
    StoryFragmentType type = StoryFragmentType::memory;
    L10n textKey = L10n::storyCh1MemoryL04;
    StoryFontStyle fontStyle = StoryFontStyle::memoir;
    std::optional<std::string> videoAssetName; // only for type video
    int sortOrder = 0;             // among the fragments of one level, lower first

    bool operator==(const StoryFragment&) const = default;

    // The nine fragments of the game, in catalogue order (which breaks ties
    // between equal sort orders). Built once; constant.
    static std::span<const StoryFragment> catalogue();

    // The catalogue entries shown after a level (exact, case-sensitive match),
    // stably sorted by sort order; empty for a level without fragments.
    static std::vector<StoryFragment> fragmentsAfterLevel(std::string_view levelID);
};

} // namespace quorvane
