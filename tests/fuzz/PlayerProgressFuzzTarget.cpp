// SPDX-License-Identifier: GPL-3.0-or-later
// Hands "player_progress.json" to the player progress store as the game does
// at start-up, and checks the two promises the store makes about the file:
// progress it cannot read is kept beside it byte for byte, and whatever it
// did read survives its own save and the next start unchanged.

#include "FuzzSupport.h"

#include "core/Clock.h"
#include "core/JsonWriter.h"
#include "game/progress/PlayerProgressStore.h"

#include <nlohmann/json.hpp>

#include <filesystem>

using namespace quorvane;

namespace {

// The state with every workspace in its order-free form and without the
// stamps, which are compared apart (see sameStamps).
Json comparable(const PlayerProgressState& state)
{
    Json sessions = Json::object();
    for (const auto& [levelID, session] : state.sessionsByLevelID) {
        sessions[levelID] = JsonObjectWriter()
                                .write("levelID", session.levelID)
                                .write("chapter", session.chapter)
                                .write("levelName", session.levelName)
                                .writeJson("workspace", fuzz::orderFreeJson(session.workspace))
                                .take();
    }
    Json solutions = Json::object();
    for (const auto& [levelID, workspace] : state.completedSolutionsByLevelID)
        solutions[levelID] = fuzz::orderFreeJson(workspace);
    return JsonObjectWriter()
        .write("completedLevelIDs", state.completedLevelIDs)
        .writeJson("sessionsByLevelID", std::move(sessions))
        .writeJson("completedSolutionsByLevelID", std::move(solutions))
        .take();
}

// A stamp goes back to the file exactly as it was read.
void requireSameStamps(const PlayerProgressState& first, const PlayerProgressState& second)
{
    for (const auto& [levelID, session] : first.sessionsByLevelID) {
        if (session.savedAt != second.sessionsByLevelID.at(levelID).savedAt)
            fuzz::fail("a session's stamp survives a save", levelID);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const fuzz::ScratchFolder folder;
    const Clock& clock = fuzz::fixedClock();
    fuzz::silenceDiagnostics();
    const std::string original(fuzz::asText(data, size));
    const auto file = fuzz::placeInput(folder, PlayerProgressStore::fileName, original);

    PlayerProgressStore store(folder.path(), clock);
    if (fuzz::wentAside(file, original)) {
        if (comparable(store.state()) != comparable(PlayerProgressState{}))
            fuzz::fail("an unreadable progress file leaves the store empty");
        return 0;
    }

    store.latestSession();
    for (const auto& [levelID, session] : store.state().sessionsByLevelID)
        store.session(levelID);

    // The store's own save must read back: otherwise the next start would
    // find the player's whole progress unreadable.
    store.save();
    const PlayerProgressStore reloaded(folder.path(), clock);
    if (!std::filesystem::exists(file))
        fuzz::fail("the store reads back the file it saved", fuzz::filesStartingWith(folder.path(), "player_progress"));
    fuzz::requireEqual(comparable(store.state()), comparable(reloaded.state()),
                       "load -> save -> load gives the same progress");
    requireSameStamps(store.state(), reloaded.state());
    return 0;
}
