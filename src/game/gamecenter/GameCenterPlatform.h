// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/progress/ProgressFile.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quorvane {

// A failure of the platform. A restricted one means the player may not use
// the service at all (parental controls and the like).
struct GameCenterError {
    std::string description;
    bool isRestricted = false;
    bool operator==(const GameCenterError&) const = default;
};

// One achievement's progress as handed to the platform.
struct AchievementReport {
    std::string identifier;
    double percentComplete = 0;
    bool showsCompletionBanner = false;
    bool operator==(const AchievementReport&) const = default;
};

// What GameCenterService needs of the service that keeps scores and
// achievements; LocalGameCenter keeps them on this machine, tests fake it.
// Every call is made on the game's one thread.
class GameCenterPlatform {
public:
    // Called with no error once the player is signed in (or has given up),
    // with one when signing in failed. May be called more than once.
    using AuthenticationHandler = std::function<void(std::optional<GameCenterError>)>;

    struct PersonalBest {
        std::optional<std::int64_t> score; // none: no entry on that leaderboard yet
        std::optional<GameCenterError> error;
    };

    virtual ~GameCenterPlatform() = default;

    virtual bool isAuthenticated() const = 0;
    virtual std::string alias() const = 0;
    // Starts signing in; the handler may run before this returns or later.
    virtual void setAuthenticateHandler(AuthenticationHandler handler) = 0;
    virtual void setAccessPointActive(bool active) = 0;

    // The local player's best score on a leaderboard, in its unit.
    virtual PersonalBest loadPersonalBest(const std::string& leaderboardID) = 0;
    virtual std::optional<GameCenterError> submitScore(std::int64_t score, const std::string& leaderboardID) = 0;
    virtual std::optional<GameCenterError> reportAchievements(const std::vector<AchievementReport>& achievements) = 0;

    // A platform that writes what it keeps to the data folder tells the
    // observer of every write, and writes again on retryFailedSave() what
    // a failed write left pending; one that keeps nothing here does neither.
    virtual void setSaveObserver(ProgressFile::SaveObserver) {}
    virtual void retryFailedSave() {}
    // Writes everything it keeps, as when its folder was made afresh.
    virtual void saveAgain() {}
    // A link put in its file's place while the game ran, kept aside by a
    // save (see ProgressFile); nothing otherwise.
    virtual const std::optional<std::filesystem::path>& linkKeptAsideWhileRunning() const noexcept
    {
        static const std::optional<std::filesystem::path> none;
        return none;
    }
};

} // namespace quorvane
