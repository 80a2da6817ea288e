// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/progress/StoryProgressStore.h"

#include <algorithm>

namespace quorvane {

StoryProgressStore::StoryProgressStore(std::optional<std::filesystem::path> folderOverride, const Clock& clock)
    : seen_(ProgressFile(fileName, std::move(folderOverride),
                         {"StoryProgressStore", "Failed to load progress", "Failed to save progress"}, clock,
                         maxFileBytes))
{
    load();
}

void StoryProgressStore::load()
{
    seen_.load();
}

void StoryProgressStore::save()
{
    seen_.save();
}

void StoryProgressStore::markSeen(const std::string& fragmentID)
{
    seen_.insert(fragmentID);
    // The result of insert is ignored, so marking a fragment again also retries a write that
    // failed before.
    save();
}

std::vector<StoryFragment> StoryProgressStore::unseenFragments(std::string_view levelID) const
{
    std::vector<StoryFragment> fragments = StoryFragment::fragmentsAfterLevel(levelID);
    // Filters against the set in memory, not the file, so a fragment whose save failed still
    // counts as seen. Erasing keeps the order of the rest: from A, B, C with B seen, A and C
    // remain.
    std::erase_if(fragments, [this](const StoryFragment& fragment) { return seen_.identifiers().contains(fragment.id); });
    return fragments;
}

void StoryProgressStore::reset()
{
    seen_.reset();
}

} // namespace quorvane
