// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/progress/PlayerLastSession.h"

#include "core/JsonReader.h"
#include "core/JsonWriter.h"

namespace quorvane {
namespace {

// Converts a last session to and from JSON. Decoding shortens the level name, rejects a date that
// SaveStamp cannot hold, and compares the raw workspace arrays with the decoded model to flag lost
// entries. Encoding writes the five stored fields but not that flag, which decoding works out
// anew.
std::string cutLevelName(std::string name)
{
    if (name.size() <= maxStoredLevelNameBytes)
        return name;
    // name[end] is the first byte cut off, in range because the name is longer than the limit. If
    // the limit falls after two bytes of a three-byte UTF-8 character, end moves back two and the
    // whole character goes.
    std::size_t end = maxStoredLevelNameBytes;
    // Back to the first byte of the character that would be split.
    while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80)
        --end;
    name.resize(end);
    return name;
}

// Identifier-keyed tables are arrays alternating keys and values, and a key
// given twice keeps only its later value.
bool lostEntries(const JsonReader& workspace, const WorkspaceModel& read)
{
    // Six elements make three pairs; if two share a key, the model holds two entries and the
    // counts differ. rootNodeIDs is compared unhalved, being a plain list.
    const auto pairs = [&](const char* key) { return workspace.at(key).size() / 2; };
    return pairs("blocks") != read.blocks.size() || pairs("connections") != read.connections.size()
        || pairs("astNodes") != read.astNodes.size() || workspace.at("rootNodeIDs").size() != read.rootNodeIDs.size();
}

} // namespace

PlayerLastSession decodeJson(const JsonReader& json, JsonTag<PlayerLastSession>)
{
    // savedAt stays empty until its range check below has passed.
    PlayerLastSession session{
        .levelID = json.required<std::string>("levelID"),
        .chapter = json.required<std::int64_t>("chapter"),
        .levelName = cutLevelName(json.required<std::string>("levelName")),
        .workspace = json.required<WorkspaceModel>("workspace"),
        .savedAt = {},
    };
    const JsonReader savedAt = json.at("savedAt");
    const auto stamp = SaveStamp::fromSecondsSinceReferenceDate(savedAt.as<double>());
    if (!stamp)
        savedAt.failDataCorrupted("The date lies outside the range the game can hold.");
    session.savedAt = *stamp;
    session.lostEntriesOnReading = lostEntries(json.at("workspace"), session.workspace);
    return session;
}

Json encodeJson(const PlayerLastSession& session)
{
    // The name is written uncut, as the length limit applies on reading.
    return JsonObjectWriter()
        .write("levelID", session.levelID)
        .write("chapter", session.chapter)
        .write("levelName", session.levelName)
        .write("workspace", session.workspace)
        .write("savedAt", session.savedAt.secondsSinceReferenceDate())
        .take();
}

} // namespace quorvane
