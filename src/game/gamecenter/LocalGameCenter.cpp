// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/gamecenter/LocalGameCenter.h"

#include "core/JsonReader.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <string_view>

namespace quorvane {
namespace {

constexpr const char* kSaveFailure = "Failed to save scores";

// A table of the file: an object of identifier to number, each number read
// by readValue. A number out of its field's range makes the whole file
// unreadable rather than turn into another number.
template<class Value>
std::map<std::string, Value> readTable(const JsonReader& root, std::string_view key,
                                      Value (*readValue)(const JsonReader&))
{
    std::map<std::string, Value> table;
    if (const auto object = root.find(key)) {
        for (const auto& [identifier, value] : object->members())
            table.insert_or_assign(std::string(identifier), readValue(value));
    }
    return table;
}

// A best time in milliseconds: a whole number from 0 up.
std::int64_t readScore(const JsonReader& value)
{
    const auto score = value.as<std::int64_t>();
    if (score < 0)
        value.failDataCorrupted("A time cannot be negative.");
    return score;
}

// A percentage of an achievement: from 0 to 100.
double readPercent(const JsonReader& value)
{
    const double percent = value.as<double>();
    if (!(percent >= 0 && percent <= 100))
        value.failDataCorrupted("A percentage lies between 0 and 100.");
    return percent;
}

} // namespace

LocalGameCenter::LocalGameCenter(std::optional<std::filesystem::path> folderOverride, const Clock& clock)
    : file_(fileName, std::move(folderOverride), {"LocalGameCenter", "Failed to load scores", kSaveFailure}, clock, maxFileBytes)
{
    load();
}

void LocalGameCenter::load()
{
    file_.load([this](std::string_view text) {
        const Json json = parseJson(text);
        const JsonReader root(json);
        root.expectObject();
        State loaded;
        loaded.bestScores = readTable(root, "leaderboards", &readScore);
        loaded.achievements = readTable(root, "achievements", &readPercent);
        state_ = std::move(loaded);
    });
}

void LocalGameCenter::setAuthenticateHandler(AuthenticationHandler handler)
{
    isAuthenticated_ = true;
    if (handler)
        handler(std::nullopt);
}

void LocalGameCenter::setAccessPointActive(bool active)
{
    if (isAccessPointActive_ == active)
        return;
    isAccessPointActive_ = active;
    changed.emit();
}

GameCenterPlatform::PersonalBest LocalGameCenter::loadPersonalBest(const std::string& leaderboardID)
{
    const auto found = state_.bestScores.find(leaderboardID);
    if (found == state_.bestScores.end())
        return {};
    return {found->second, std::nullopt};
}

std::optional<GameCenterError> LocalGameCenter::submitScore(std::int64_t score, const std::string& leaderboardID)
{
    State next = state_;
    const auto [entry, inserted] = next.bestScores.emplace(leaderboardID, score);
    if (!inserted)
        entry->second = std::min(entry->second, score);
    return commit(std::move(next));
}

std::optional<GameCenterError> LocalGameCenter::reportAchievements(const std::vector<AchievementReport>& achievements)
{
    State next = state_;
    for (const AchievementReport& report : achievements) {
        // Progress never goes back, as on any achievement service.
        const double percent = std::clamp(std::isnan(report.percentComplete) ? 0.0 : report.percentComplete, 0.0, 100.0);
        double& kept = next.achievements[report.identifier];
        kept = std::max(kept, percent);
    }
    return commit(std::move(next));
}

std::optional<GameCenterError> LocalGameCenter::commit(State next)
{
    const bool differs = next.bestScores != state_.bestScores || next.achievements != state_.achievements;
    // Kept whether or not the disk takes it: a failed write leaves it pending
    // (lastSaveFailure()), and the next save writes it with the rest.
    state_ = std::move(next);
    save();
    if (differs)
        changed.emit();
    return std::nullopt;
}

bool LocalGameCenter::save()
{
    const nlohmann::json root = {{"leaderboards", state_.bestScores}, {"achievements", state_.achievements}};
    return file_.save([&] { return root.dump(2) + "\n"; });
}

} // namespace quorvane
