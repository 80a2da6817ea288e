// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Signal.h"
#include "game/gamecenter/GameCenterPlatform.h"
#include "game/progress/ProgressFile.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace quorvane {

// Leaderboards and achievements kept on this machine, in "game_center.json"
// in the game's data folder: the best (lowest) score per leaderboard and the
// highest percentage reported per achievement. Signing in always succeeds, as
// the local player. The access point is a flag here; the game's window draws
// it (and the panel it opens) while the flag is on.
//
// Every change is saved at once and atomically. A change that cannot be saved
// (a full disk) is kept all the same and stays pending: lastSaveFailure()
// says so, the save observer hears of every write, and the next save (of any
// change, or save() itself) writes it with the rest. No call fails for it. A file that cannot be read
// is moved aside and the scores start empty (see ProgressFile); so is one
// holding a number its field cannot take (a time that is negative, fractional
// or beyond 64 bits, a percentage outside 0 to 100), which is never read as
// another number.
class LocalGameCenter final : public GameCenterPlatform {
public:
    static constexpr const char* fileName = "game_center.json";
    static constexpr const char* localAlias = "Local Player";
    // The largest file read (and written): the longest time on every
    // leaderboard and every achievement complete take 1.7 KB.
    static constexpr std::size_t maxFileBytes = 16 * 1024;

    explicit LocalGameCenter(std::optional<std::filesystem::path> folderOverride = std::nullopt,
                             const Clock& clock = SystemClock::shared());

    bool isAuthenticated() const override { return isAuthenticated_; }
    std::string alias() const override { return isAuthenticated_ ? localAlias : ""; }
    void setAuthenticateHandler(AuthenticationHandler handler) override;
    void setAccessPointActive(bool active) override;
    bool isAccessPointActive() const { return isAccessPointActive_; }

    PersonalBest loadPersonalBest(const std::string& leaderboardID) override;
    std::optional<GameCenterError> submitScore(std::int64_t score, const std::string& leaderboardID) override;
    std::optional<GameCenterError> reportAchievements(const std::vector<AchievementReport>& achievements) override;

    const std::map<std::string, std::int64_t>& bestScores() const noexcept { return state_.bestScores; }
    const std::map<std::string, double>& achievements() const noexcept { return state_.achievements; }

    // What loading did with an unreadable file, so the player can be told:
    // where it was kept aside, or where it stays because it could not be moved.
    const std::optional<std::filesystem::path>& keptAsideFile() const noexcept { return file_.keptAsideFile(); }
    // A file read that has other names too, which the next save leaves behind (see ProgressFile).
    const std::optional<std::filesystem::path>& hardLinkedFile() const noexcept { return file_.hardLinkedFile(); }
    const std::optional<std::filesystem::path>& untouchedFile() const noexcept { return file_.untouchedFile(); }
    // A link put in the file's place while the game ran, kept aside by a save (see ProgressFile).
    const std::optional<std::filesystem::path>& linkKeptAsideWhileRunning() const noexcept override
    {
        return file_.linkKeptAsideWhileRunning();
    }

    // Writes everything kept, pending changes included; false (with the
    // save line printed) when the write failed again.
    bool save();
    // Why the last write failed; nothing once one succeeded, so the scores
    // on the disk are as in memory.
    const std::optional<SaveFailure>& lastSaveFailure() const noexcept { return file_.lastSaveFailure(); }
    bool hasFailedSave() const noexcept { return file_.hasUnsavedChanges(); }
    void setSaveObserver(ProgressFile::SaveObserver observer) override { file_.setSaveObserver(std::move(observer)); }
    void retryFailedSave() override
    {
        if (hasFailedSave())
            save();
    }
    void saveAgain() override { save(); }

    // Emitted after the access point's flag, a best score or an achievement
    // changed (also when the change is still pending on the disk); never for
    // a call that changed nothing.
    Signal<> changed;

private:
    struct State {
        std::map<std::string, std::int64_t> bestScores;
        std::map<std::string, double> achievements;
    };

    void load();
    std::optional<GameCenterError> commit(State next);

    ProgressFile file_;
    State state_;
    bool isAuthenticated_ = false;
    bool isAccessPointActive_ = false;
};

} // namespace quorvane
