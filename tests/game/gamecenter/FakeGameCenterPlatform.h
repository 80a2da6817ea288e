// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/gamecenter/GameCenterPlatform.h"

#include <map>
#include <string>
#include <vector>

namespace quorvane::testing {

// Records every call; signing in waits until the test answers through
// finishSignIn, as a real service answers later.
class FakeGameCenterPlatform final : public GameCenterPlatform {
public:
    bool signedIn = false;
    std::map<std::string, PersonalBest> personalBests; // by leaderboard
    std::optional<GameCenterError> submitError;
    std::optional<GameCenterError> reportError;

    // Counts calls, not sign-ins: a test reads it to tell whether a second sign-in attempt asked
    // the platform again.
    int handlerInstalls = 0;
    std::vector<bool> accessPointStates;
    std::vector<std::pair<std::int64_t, std::string>> submittedScores;
    std::vector<std::vector<AchievementReport>> reportedAchievements;
    // Rises by one in each override except alias(). The test's own helpers, finishSignIn and
    // takeHandler, leave it alone.
    int platformCalls = 0;

    bool isAuthenticated() const override
    {
        // The interface makes this query const, yet it must be counted like the others. The cast
        // is well defined as long as the fake itself was not created as a const object.
        ++const_cast<FakeGameCenterPlatform*>(this)->platformCalls;
        return signedIn;
    }
    std::string alias() const override { return signedIn ? "Ada" : ""; }
    void setAuthenticateHandler(AuthenticationHandler handler) override
    {
        ++platformCalls;
        ++handlerInstalls;
        // A later handler replaces the earlier one without calling it.
        handler_ = std::move(handler);
    }
    void setAccessPointActive(bool active) override
    {
        ++platformCalls;
        accessPointStates.push_back(active);
    }
    PersonalBest loadPersonalBest(const std::string& leaderboardID) override
    {
        ++platformCalls;
        // Looked up with find, so asking about an unknown leaderboard adds no entry. It yields a
        // default PersonalBest, which the service takes as no earlier time.
        const auto found = personalBests.find(leaderboardID);
        return found == personalBests.end() ? PersonalBest{} : found->second;
    }
    std::optional<GameCenterError> submitScore(std::int64_t score, const std::string& leaderboardID) override
    {
        ++platformCalls;
        // Recorded before the error is returned, so a refused score still shows up as one
        // submission.
        submittedScores.emplace_back(score, leaderboardID);
        return submitError;
    }
    std::optional<GameCenterError> reportAchievements(const std::vector<AchievementReport>& achievements) override
    {
        ++platformCalls;
        reportedAchievements.push_back(achievements);
        return reportError;
    }

    // Calls the installed handler as the service would after signing in.
    void finishSignIn(bool nowSignedIn, std::optional<GameCenterError> error = std::nullopt)
    {
        // Set before the handler runs: the handler receives only an error, so whoever handles it
        // must ask the platform whether the player is signed in.
        signedIn = nowSignedIn;
        if (handler_)
            handler_(std::move(error));
    }

    // The installed handler, handed out to outlive this platform.
    AuthenticationHandler takeHandler() { return std::move(handler_); }

private:
    // Empty until a handler is installed; finishSignIn then changes only signedIn. It stays in
    // place after being called, so one handler can answer several times.
    AuthenticationHandler handler_;
};

} // namespace quorvane::testing
