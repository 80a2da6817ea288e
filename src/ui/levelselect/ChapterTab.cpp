// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/levelselect/ChapterTab.h"

#include "game/levels/ChapterMetadata.h"
#include "game/story/StoryFragment.h"

namespace quorvane {

// Joins the chapter table with the story catalogue: each chapter, available or not, yields one tab
// in table order, with its fragments counted against the seen IDs.
std::vector<ChapterTab> ChapterTab::all(std::int64_t chosenChapter, const std::set<std::string>& seenFragmentIDs)
{
    std::vector<ChapterTab> tabs;
    for (const ChapterMetadata& chapter : ChapterMetadata::all) {
        ChapterTab tab;
        tab.number = chapter.number;
        tab.titleKey = chapter.titleKey;
        tab.subtitleKey = chapter.subtitleKey;
        tab.isAvailable = chapter.isAvailable;
        tab.isSelected = chapter.number == chosenChapter;
        // Walking the catalogue and not the seen set means that a seen ID the catalogue lacks
        // counts nowhere, and seenFragments cannot exceed totalFragments.
        for (const StoryFragment& fragment : StoryFragment::catalogue()) {
            if (fragment.chapter != chapter.number)
                continue;
            ++tab.totalFragments;
            tab.seenFragments += seenFragmentIDs.contains(fragment.id) ? 1 : 0;
        }
        tab.showsFragmentCounter = tab.isAvailable && tab.totalFragments > 0;
        tabs.push_back(tab);
    }
    return tabs;
}

} // namespace quorvane
