// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/gamecenter/LocalGameCenter.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace quorvane {
namespace {

constexpr const char* kSaveFailure = "Failed to save scores";

template<class Value>
std::map<std::string, Value> readTable(const nlohmann::json& root, const char* key, auto isValid)
{
    std::map<std::string, Value> table;
    if (!root.contains(key))
        return table;
    if (!root.at(key).is_object())
        throw std::runtime_error(std::string(key) + ": not an object");
    for (const auto& [identifier, value] : root.at(key).items()) {
        if (!isValid(value))
            throw std::runtime_error(std::string(key) + "." + identifier + ": not a valid value");
        table.emplace(identifier, value.template get<Value>());
    }
    return table;
}

} // namespace

LocalGameCenter::LocalGameCenter(std::optional<std::filesystem::path> folderOverride, const Clock& clock)
    : file_(fileName, std::move(folderOverride), {"LocalGameCenter", "Failed to load scores", kSaveFailure}, clock)
{
    load();
}

void LocalGameCenter::load()
{
    file_.load([this](std::string_view text) {
        const nlohmann::json root = nlohmann::json::parse(text);
        if (!root.is_object())
            throw std::runtime_error("the file holds no object");
        State loaded;
        loaded.bestScores = readTable<std::int64_t>(root, "leaderboards",
                                                    [](const nlohmann::json& v) { return v.is_number_integer(); });
        loaded.achievements = readTable<double>(root, "achievements", [](const nlohmann::json& v) {
            return v.is_number() && v.get<double>() >= 0 && v.get<double>() <= 100;
        });
        state_ = std::move(loaded);
    });
}

void LocalGameCenter::setAuthenticateHandler(AuthenticationHandler handler)
{
    isAuthenticated_ = true;
    if (handler)
        handler(std::nullopt);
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
    nlohmann::json root = {{"leaderboards", next.bestScores}, {"achievements", next.achievements}};
    if (!file_.save([&] { return root.dump(2) + "\n"; }))
        return GameCenterError{kSaveFailure, false};
    state_ = std::move(next);
    return std::nullopt;
}

} // namespace quorvane
