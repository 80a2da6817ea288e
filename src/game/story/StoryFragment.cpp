// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/story/StoryFragment.h"

#include <algorithm>

namespace quorvane {

// Holds the story fragments as one constant list and selects those that follow a given level.
// fragmentsAfterLevel() filters the list from catalogue() and sorts its own copies, so the shared
// list keeps its order.
std::span<const StoryFragment> StoryFragment::catalogue()
{
    using enum StoryFragmentType;
    using enum StoryFontStyle;
    // Built on the first call and kept until the program ends, so the returned span does not
    // dangle after the function returns. Each row fills the struct by position: reordering the
    // fields of StoryFragment means reordering every row.
    static const std::vector<StoryFragment> fragments{
        {"ch1-memory-l04", 1, "ch1-l04", memory, L10n::storyCh1MemoryL04, memoir, std::nullopt, 1},
        {"ch1-memory-l08", 1, "ch1-l08", memory, L10n::storyCh1MemoryL08, memoir, std::nullopt, 1},
        {"ch1-memory-l12", 1, "ch1-l12", memory, L10n::storyCh1MemoryL12, memoir, std::nullopt, 1},
        {"ch1-outro-l16", 1, "ch1-l16", chapterOutro, L10n::storyCh1OutroL16, memoir, std::nullopt, 0},
        // Chapter 2 opens right after the last level of chapter 1.
        {"ch2-intro", 2, "ch1-l16", chapterIntro, L10n::storyCh2Intro, terminal, std::nullopt, 1},
        {"ch2-memory-l04", 2, "ch2-l04", memory, L10n::storyCh2MemoryL04, memoir, std::nullopt, 1},
        {"ch2-memory-l08", 2, "ch2-l08", memory, L10n::storyCh2MemoryL08, memoir, std::nullopt, 1},
        {"ch2-memory-l12", 2, "ch2-l12", memory, L10n::storyCh2MemoryL12, memoir, std::nullopt, 1},
        {"ch2-outro-l16", 2, "ch2-l16", chapterOutro, L10n::storyCh2OutroL16, memoir, std::nullopt, 1},
    };
    return fragments;
}

std::vector<StoryFragment> StoryFragment::fragmentsAfterLevel(std::string_view levelID)
{
    std::vector<StoryFragment> result;
    for (const StoryFragment& fragment : catalogue()) {
        // The trigger level decides, not the chapter: "ch2-intro" belongs to chapter 2 but is
        // triggered by "ch1-l16".
        if (fragment.triggerAfterLevel == levelID)
            result.push_back(fragment);
    }
    // For "ch1-l16" two entries match, the chapter 1 outro with order 0 and the chapter 2 intro
    // with order 1, so the old chapter closes before the new one opens.
    std::ranges::stable_sort(result, {}, &StoryFragment::sortOrder);
    return result;
}

} // namespace quorvane
