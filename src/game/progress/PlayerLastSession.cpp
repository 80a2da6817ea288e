// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/progress/PlayerLastSession.h"

#include "core/JsonReader.h"
#include "core/JsonWriter.h"

namespace quorvane {

PlayerLastSession decodeJson(const JsonReader& json, JsonTag<PlayerLastSession>)
{
    PlayerLastSession session{
        .levelID = json.required<std::string>("levelID"),
        .chapter = json.required<std::int64_t>("chapter"),
        .levelName = json.required<std::string>("levelName"),
        .workspace = json.required<WorkspaceModel>("workspace"),
        .savedAt = {},
    };
    const JsonReader savedAt = json.at("savedAt");
    const auto stamp = SaveStamp::fromSecondsSinceReferenceDate(savedAt.as<double>());
    if (!stamp)
        savedAt.failDataCorrupted("The date lies outside the range the game can hold.");
    session.savedAt = *stamp;
    return session;
}

Json encodeJson(const PlayerLastSession& session)
{
    return JsonObjectWriter()
        .write("levelID", session.levelID)
        .write("chapter", session.chapter)
        .write("levelName", session.levelName)
        .write("workspace", session.workspace)
        .write("savedAt", session.savedAt.secondsSinceReferenceDate())
        .take();
}

} // namespace quorvane
