// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/JsonFwd.h"
#include "core/workspace/WorkspaceModel.h"
#include "game/progress/PlayerLastSession.h"

#include <map>
#include <set>
#include <string>

namespace quorvane {

// Everything the player has achieved, keyed by level identifier ("ch1-l01").
struct PlayerProgressState {
    std::set<std::string> completedLevelIDs;
    std::map<std::string, PlayerLastSession> sessionsByLevelID;       // at most one per level
    std::map<std::string, WorkspaceModel> completedSolutionsByLevelID; // the workspace each level was last solved with
};

// Writes "completedLevelIDs", "sessionsByLevelID" and
// "completedSolutionsByLevelID", always, also when empty. Reads each as
// optional (missing or null is empty). Files of earlier versions kept a
// single "lastSession" instead: it is read, filed under its own levelID,
// only when "sessionsByLevelID" is missing or null, and never written.
PlayerProgressState decodeJson(const JsonReader& json, JsonTag<PlayerProgressState>);
Json encodeJson(const PlayerProgressState& state);

} // namespace quorvane
