// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <set>
#include <string>

namespace quorvane {

// What a chapter's board shows: which of its levels are completed and which
// are open. Equal keys draw the same board.
struct SceneCacheKey {
    std::int64_t chapter = 0;
    std::set<std::string> completedLevelIDs; // of this chapter only
    std::set<std::string> unlockedLevelIDs;  // of this chapter only

    // From the player's completed levels of every chapter: a chapter's first
    // level opens when the chapter before it is finished.
    static SceneCacheKey make(std::int64_t chapter, const std::set<std::string>& completedLevelIDs);

    friend bool operator==(const SceneCacheKey&, const SceneCacheKey&) = default;
};

} // namespace quorvane
