// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/levelselect/LevelSelectSceneCache.h"

namespace quorvane {

// Reduces the player's progress to a key for one chapter, then returns the stored board if the key
// is equal or builds and stores a new one.
LevelSelectSceneCache::Scene LevelSelectSceneCache::builtScene(std::int64_t chapter,
                                                               const std::set<std::string>& completedLevelIDs)
{
    SceneCacheKey key = SceneCacheKey::make(chapter, completedLevelIDs);
    if (const auto cached = cache_.find(chapter); cached != cache_.end() && cached->second.key == key)
        return cached->second.builtScene;

    auto built = LevelSelectSceneBuilder::build(chapter, key.completedLevelIDs, key.unlockedLevelIDs);
    if (!built)
        return nullptr;
    Scene scene = std::make_shared<const LevelSelectSceneBuilder::BuiltScene>(std::move(*built));
    // Replaces the chapter's older entry; whoever still holds that board keeps it alive through
    // the shared pointer.
    cache_[chapter] = {std::move(key), scene};
    return scene;
}

} // namespace quorvane
