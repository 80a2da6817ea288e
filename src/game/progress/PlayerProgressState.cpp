// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/progress/PlayerProgressState.h"

#include "core/JsonReader.h"
#include "core/JsonWriter.h"

namespace quorvane {

// Turns the whole progress state into one JSON object and back, leaving each session and workspace
// to its own conversion. Reading also takes the older single-session form, while writing knows
// just the map, so an old file changes form at its next save.
PlayerProgressState decodeJson(const JsonReader& json, JsonTag<PlayerProgressState>)
{
    using Sessions = std::map<std::string, PlayerLastSession>;
    PlayerProgressState state;
    state.completedLevelIDs = json.optional<std::set<std::string>>("completedLevelIDs").value_or(std::set<std::string>{});
    // An empty object counts as present here, so "lastSession" is then not looked at.
    if (auto sessions = json.optional<Sessions>("sessionsByLevelID")) {
        state.sessionsByLevelID = std::move(*sessions);
    } else if (auto lastSession = json.optional<PlayerLastSession>("lastSession")) {
        // The key is copied out first because the session that holds it is moved from in the next
        // statement.
        std::string levelID = lastSession->levelID;
        state.sessionsByLevelID.emplace(std::move(levelID), std::move(*lastSession));
    }
    state.completedSolutionsByLevelID = json.optional<std::map<std::string, WorkspaceModel>>("completedSolutionsByLevelID")
                                            .value_or(std::map<std::string, WorkspaceModel>{});
    return state;
}

Json encodeJson(const PlayerProgressState& state)
{
    return JsonObjectWriter()
        .write("completedLevelIDs", state.completedLevelIDs)
        .write("sessionsByLevelID", state.sessionsByLevelID)
        .write("completedSolutionsByLevelID", state.completedSolutionsByLevelID)
        .take();
}

} // namespace quorvane
