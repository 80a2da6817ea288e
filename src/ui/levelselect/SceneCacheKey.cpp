// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/levelselect/SceneCacheKey.h"

#include "game/levels/GameLevel.h"

namespace quorvane {

// Narrows the player's whole progress to one chapter's completed and open levels, so that progress
// elsewhere changes the key only when it opens a level here.
SceneCacheKey SceneCacheKey::make(std::int64_t chapter, const std::set<std::string>& completedLevelIDs)
{
    SceneCacheKey key;
    key.chapter = chapter;
    // Computed from the full set, since completions in another chapter can open a level of this
    // one.
    const std::set<std::string> unlocked = GameLevel::unlockedLevelIDs(completedLevelIDs);
    for (const GameLevel& level : GameLevel::levelsInChapter(chapter)) {
        if (completedLevelIDs.contains(level.id))
            key.completedLevelIDs.insert(level.id);
        if (unlocked.contains(level.id))
            key.unlockedLevelIDs.insert(level.id);
    }
    return key;
}

} // namespace quorvane
