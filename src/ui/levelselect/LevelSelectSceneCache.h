// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/levelselect/LevelSelectSceneBuilder.h"
#include "ui/levelselect/SceneCacheKey.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace quorvane {

// One built board per chapter, rebuilt only when what it shows changes: a
// level of the chapter completed or opened (or no longer so after a reset).
// A change of language never rebuilds: the board holds name keys.
class LevelSelectSceneCache {
public:
    using Scene = std::shared_ptr<const LevelSelectSceneBuilder::BuiltScene>;

    // The chapter's board, the cached one while its key is unchanged. Null
    // for a chapter without levels, which has no board.
    Scene builtScene(std::int64_t chapter, const std::set<std::string>& completedLevelIDs);

private:
    struct CachedScene {
        SceneCacheKey key;
        Scene builtScene;
    };

    std::map<std::int64_t, CachedScene> cache_;
};

} // namespace quorvane
