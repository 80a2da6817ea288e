// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/JsonFwd.h"
#include "core/workspace/WorkspaceModel.h"
#include "game/progress/SaveStamp.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace quorvane {

// Longer than any level's name in either language. A stored name beyond it
// is cut when read, at a character's boundary: the title and the Continue
// button lay out whatever a file holds.
inline constexpr std::size_t maxStoredLevelNameBytes = 256;

// The unfinished workspace of one level, kept when the player left it.
struct PlayerLastSession {
    std::string levelID;   // also the key the session is stored under
    std::int64_t chapter = 0;
    std::string levelName; // as the caller handed it over; the continue button shows it
    WorkspaceModel workspace;
    SaveStamp savedAt;
    // Never written: the file named one identifier twice in the workspace
    // (a block, connection or node key, or a root), so reading it lost an
    // entry and the workspace is not the one saved.
    bool lostEntriesOnReading = false;
};

// {"levelID", "chapter", "levelName", "workspace", "savedAt"}, all required;
// savedAt is seconds since 2001-01-01 00:00:00 UTC (SaveStamp), written back
// exactly as read, and a moment the clock cannot hold is dataCorrupted;
// levelName is cut to maxStoredLevelNameBytes.
PlayerLastSession decodeJson(const JsonReader& json, JsonTag<PlayerLastSession>);
Json encodeJson(const PlayerLastSession& session);

} // namespace quorvane
