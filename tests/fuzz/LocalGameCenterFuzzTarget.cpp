// SPDX-License-Identifier: GPL-3.0-or-later
// Hands "game_center.json" to the local score keeper as the game does at
// start-up, and checks what it promises about the file: scores it cannot
// read are kept beside it byte for byte; every number it does read is the
// number the file holds, never another one; and what it read survives its
// own save and the next start unchanged.

#include "FuzzSupport.h"

#include "core/JsonReader.h"
#include "game/gamecenter/LocalGameCenter.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

using namespace quorvane;

namespace {

// The file's own number, exactly as written, equals the time read from it.
bool isTheSameTime(const Json& written, std::int64_t time)
{
    switch (written.type()) {
    case Json::value_t::number_integer:
        return written.get<std::int64_t>() == time;
    case Json::value_t::number_unsigned:
        return time >= 0 && written.get<std::uint64_t>() == static_cast<std::uint64_t>(time);
    case Json::value_t::number_float:
        // A float is read only when it is a whole number, which converts exactly.
        return written.get<double>() == static_cast<double>(time);
    default:
        return false;
    }
}

template<class Value, class Same>
void requireTheFilesNumbers(const Json& file, const char* table, const std::map<std::string, Value>& read, Same same)
{
    const auto written = file.find(table);
    const std::size_t count = written == file.end() || written->is_null() ? 0 : written->size();
    if (read.size() != count)
        fuzz::fail("every entry of the file is read", table);
    for (const auto& [identifier, value] : read) {
        if (!same(written->at(identifier), value))
            fuzz::fail("a number is read as the file writes it", std::string(table) + "." + identifier);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const fuzz::ScratchFolder folder;
    fuzz::silenceDiagnostics();
    const std::string original(fuzz::asText(data, size));
    const auto file = fuzz::placeInput(folder, LocalGameCenter::fileName, original);

    LocalGameCenter center(folder.path(), fuzz::fixedClock());
    if (fuzz::wentAside(file, original)) {
        if (!center.bestScores().empty() || !center.achievements().empty())
            fuzz::fail("an unreadable score file leaves the scores empty");
        return 0;
    }

    Json written;
    try {
        written = parseJson(original);
    } catch (const DecodingError& error) {
        fuzz::fail("a file that is no JSON within the limits goes aside", error.what());
    }
    requireTheFilesNumbers(written, "leaderboards", center.bestScores(), isTheSameTime);
    requireTheFilesNumbers(written, "achievements", center.achievements(),
                           [](const Json& number, double percent) { return number.get<double>() == percent; });

    // Saves the whole file again with nothing changed: the next start must
    // read it back, or every score would be lost. Written out again, a file
    // near the cap may grow past it: then that save fails and the file stays.
    if (center.reportAchievements({}))
        fuzz::fail("the keeper takes what it read");
    if (center.hasFailedSave()) {
        if (!center.lastSaveFailure()->description.ends_with("the game reads back"))
            fuzz::fail("the keeper saves what it read", center.lastSaveFailure()->description);
        if (fuzz::filesStartingWith(folder.path(), "game_center") != original)
            fuzz::fail("a save refused as too large keeps the file", fuzz::filesStartingWith(folder.path(), "game_center"));
        return 0;
    }
    const LocalGameCenter reloaded(folder.path(), fuzz::fixedClock());
    if (!std::filesystem::exists(file))
        fuzz::fail("the keeper reads back the file it saved", fuzz::filesStartingWith(folder.path(), "game_center"));
    if (reloaded.bestScores() != center.bestScores() || reloaded.achievements() != center.achievements())
        fuzz::fail("load -> save -> load gives the same scores", fuzz::filesStartingWith(folder.path(), "game_center"));
    return 0;
}
