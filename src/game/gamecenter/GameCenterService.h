// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Clock.h"
#include "core/Signal.h"
#include "game/gamecenter/GameCenterAuthState.h"
#include "game/gamecenter/GameCenterPlatform.h"
#include "game/gamecenter/GameCenterSubmissionResult.h"
#include "game/gamecenter/LevelAttemptTracker.h"

#include <memory>
#include <optional>
#include <set>
#include <string>

namespace quorvane {

// The one way the game talks to its score service: signs the player in,
// shows or hides the access point, times level attempts, and when a level is
// solved reports achievement progress and posts the attempt's time. Nothing
// here fails toward the player: outcomes are GameCenterAuthState and
// GameCenterSubmissionResult values.
//
// Without a platform the integration is off (a test host): authState stays
// restricted with testHostReason, no platform call is ever made, and a
// submission still consumes its attempt but answers skippedUnauthenticated.
class GameCenterService {
public:
    static constexpr const char* testHostReason = "Game Center disabled in tests";
    // Its presence in the environment marks a test host.
    static constexpr const char* testHostEnvironmentKey = "XCTestConfigurationFilePath";

    explicit GameCenterService(std::unique_ptr<GameCenterPlatform> platform,
                               const Clock& clock = SystemClock::shared());

    // A test host gets the integration-off service, anything else the local
    // score keeper in the game's data folder.
    static std::unique_ptr<GameCenterService> makeDefault();

    const GameCenterAuthState& authState() const noexcept { return authState_; }
    const std::optional<GameCenterSubmissionResult>& lastSubmissionResult() const noexcept { return lastSubmissionResult_; }
    bool isSystemIntegrationEnabled() const noexcept { return platform_ != nullptr; }
    // Null when the integration is off.
    GameCenterPlatform* platform() const noexcept { return platform_.get(); }
    bool desiredAccessPointVisibility() const noexcept { return desiredAccessPointVisibility_; }
    bool isAuthenticating() const noexcept { return isAuthenticating_; }
    // The shell marks hints and debug solutions on it.
    LevelAttemptTracker& attemptTracker() noexcept { return attemptTracker_; }

    // Signs in, or refreshes the state when already signed in. A sign-in
    // still under way is not started twice.
    void authenticate();
    void setAccessPointVisible(bool visible);
    void startAttempt(std::string levelID, LevelAttemptSource source);

    // Finishes the level's attempt, reports the achievements, then posts the
    // time when the attempt may be posted; see GameCenterSubmissionResult.
    GameCenterSubmissionResult submitCompletion(const std::string& levelID,
                                                const std::set<std::string>& completedLevelIDs,
                                                const std::set<std::string>& seenStoryFragmentIDs);

    // Reports every achievement above 0 percent in one call, only when signed
    // in; a failure to report is dropped (the next sync reports again).
    void syncAchievements(const std::set<std::string>& completedLevelIDs,
                          const std::set<std::string>& seenStoryFragmentIDs);

    // Emitted after authState or lastSubmissionResult changed.
    Signal<> authStateChanged;
    Signal<> lastSubmissionResultChanged;

private:
    void handleAuthentication(const std::optional<GameCenterError>& error);
    void updateAccessPoint();
    void setAuthState(GameCenterAuthState state);
    void setLastSubmissionResult(std::optional<GameCenterSubmissionResult> result);
    GameCenterSubmissionResult postTime(const std::optional<LevelAttemptTracker::FinishedAttempt>& finished,
                                        const std::string& levelID);

    std::unique_ptr<GameCenterPlatform> platform_;
    const Clock& clock_;
    GameCenterAuthState authState_;
    std::optional<GameCenterSubmissionResult> lastSubmissionResult_;
    bool desiredAccessPointVisibility_ = false;
    LevelAttemptTracker attemptTracker_;
    bool isAuthenticating_ = false;
    // The sign-in handler may outlive the service; it checks this first.
    std::shared_ptr<GameCenterService*> self_ = std::make_shared<GameCenterService*>(this);
};

} // namespace quorvane
