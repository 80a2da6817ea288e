// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/gamecenter/GameCenterService.h"

#include "game/gamecenter/GameCenterCatalog.h"
#include "game/gamecenter/LocalGameCenter.h"

#include <cstdlib>

namespace quorvane {

using Kind = GameCenterSubmissionResult::Kind;

// The clock is kept by reference, so it must outlive the service.
GameCenterService::GameCenterService(std::unique_ptr<GameCenterPlatform> platform, const Clock& clock)
    : platform_(std::move(platform))
    , clock_(clock)
{
    // Tests the member, because the parameter has been moved from and is null by now.
    if (!platform_)
        authState_ = {GameCenterAuthState::Kind::restricted, testHostReason};
}

std::unique_ptr<GameCenterService> GameCenterService::makeDefault()
{
    if (std::getenv(testHostEnvironmentKey))
        return std::make_unique<GameCenterService>(nullptr);
    return std::make_unique<GameCenterService>(std::make_unique<LocalGameCenter>());
}

void GameCenterService::authenticate()
{
    if (!platform_)
        return;
    if (platform_->isAuthenticated()) {
        setAuthState({GameCenterAuthState::Kind::authenticated, platform_->alias()});
        updateAccessPoint();
        return;
    }
    if (isAuthenticating_)
        return;
    // Set before the handler is installed, because the platform may run it inside that call. Set
    // afterwards, the flag would stay true and block later sign-ins.
    isAuthenticating_ = true;
    setAuthState({GameCenterAuthState::Kind::authenticating, {}});
    // The handler holds only a weak reference, so a call that comes after the service is destroyed
    // fails to lock and does nothing; a captured this would dangle.
    std::weak_ptr<GameCenterService*> weakSelf = self_;
    platform_->setAuthenticateHandler([weakSelf](std::optional<GameCenterError> error) {
        if (const auto self = weakSelf.lock())
            (*self)->handleAuthentication(error);
    });
}

void GameCenterService::handleAuthentication(const std::optional<GameCenterError>& error)
{
    // Cleared on every outcome, so that authenticate() can try again after a failure.
    isAuthenticating_ = false;
    if (error) {
        setAuthState({error->isRestricted ? GameCenterAuthState::Kind::restricted : GameCenterAuthState::Kind::failed,
                       error->description});
    } else if (platform_->isAuthenticated()) {
        setAuthState({GameCenterAuthState::Kind::authenticated, platform_->alias()});
    } else {
        // No error and still not signed in: the player gave up, which is not a failure and carries
        // no text.
        setAuthState({GameCenterAuthState::Kind::unauthenticated, {}});
    }
    updateAccessPoint();
}

void GameCenterService::setAccessPointVisible(bool visible)
{
    // The wish is kept even while signed out; handleAuthentication applies it once sign-in has
    // ended.
    desiredAccessPointVisibility_ = visible;
    updateAccessPoint();
}

void GameCenterService::updateAccessPoint()
{
    if (platform_)
        platform_->setAccessPointActive(desiredAccessPointVisibility_ && platform_->isAuthenticated());
}

void GameCenterService::startAttempt(std::string levelID, LevelAttemptSource source)
{
    attemptTracker_.startAttempt(std::move(levelID), source, clock_.now());
    setLastSubmissionResult(std::nullopt);
}

GameCenterSubmissionResult GameCenterService::submitCompletion(const std::string& levelID,
                                                               const std::set<std::string>& completedLevelIDs,
                                                               const std::set<std::string>& seenStoryFragmentIDs)
{
    // Finished before any platform call, so the platform's own time is not measured. The attempt
    // is used up even if nothing gets posted.
    const auto finished = attemptTracker_.finishAttempt(levelID, clock_.now());
    // Independent of the attempt, so a hinted solve reports too. The level just solved counts only
    // if the caller has already put it in completedLevelIDs.
    syncAchievements(completedLevelIDs, seenStoryFragmentIDs);
    const GameCenterSubmissionResult result = postTime(finished, levelID);
    // Stored before the signal goes out, so a listener finds the tracker's copy already up to
    // date.
    attemptTracker_.lastSubmissionResult = result;
    setLastSubmissionResult(result);
    return result;
}

GameCenterSubmissionResult GameCenterService::postTime(
    const std::optional<LevelAttemptTracker::FinishedAttempt>& finished, const std::string& levelID)
{
    // The order of the checks decides the answer: a missing platform wins over a missing attempt,
    // and a missing attempt wins over being signed out.
    if (!platform_)
        return GameCenterSubmissionResult::of(Kind::skippedUnauthenticated);
    if (!finished)
        return GameCenterSubmissionResult::of(Kind::skippedIneligible);
    // Asked now: the player may have signed out since authState was set.
    if (!platform_->isAuthenticated())
        return GameCenterSubmissionResult::of(Kind::skippedUnauthenticated);
    if (!finished->isEligibleForLeaderboard)
        return GameCenterSubmissionResult::of(Kind::skippedIneligible);
    const auto leaderboard = GameCenterCatalog::leaderboardIdentifier(levelID);
    if (!leaderboard)
        return GameCenterSubmissionResult::of(Kind::skippedIneligible);

    // Read before submitting, since submitting may replace the best and the time would then be
    // compared with itself. If the read fails, nothing is submitted.
    const GameCenterPlatform::PersonalBest previous = platform_->loadPersonalBest(*leaderboard);
    if (previous.error)
        return GameCenterSubmissionResult::failed(previous.error->description);
    if (const auto error = platform_->submitScore(finished->elapsedMilliseconds, *leaderboard))
        return GameCenterSubmissionResult::failed(error->description);
    // Lower is better and a tie is no new best: against 9000 ms, 9000 is submitted and 8999 is
    // submittedNewBest.
    const bool isNewBest = !previous.score || finished->elapsedMilliseconds < *previous.score;
    return GameCenterSubmissionResult::of(isNewBest ? Kind::submittedNewBest : Kind::submitted);
}

void GameCenterService::syncAchievements(const std::set<std::string>& completedLevelIDs,
                                         const std::set<std::string>& seenStoryFragmentIDs)
{
    if (!platform_ || !platform_->isAuthenticated())
        return;
    std::vector<AchievementReport> reports;
    for (const auto& progress : GameCenterCatalog::achievementProgress(completedLevelIDs, seenStoryFragmentIDs)) {
        // A full count divides to exactly 1.0 and so gives exactly 100, which lets the banner test
        // do without a rounding margin.
        if (progress.percentComplete > 0)
            reports.push_back({progress.identifier, progress.percentComplete, progress.percentComplete >= 100});
    }
    if (!reports.empty())
        (void)platform_->reportAchievements(reports);
}

void GameCenterService::setAuthState(GameCenterAuthState state)
{
    // Both kind and text are compared, so a changed alias alone still emits.
    if (state == authState_)
        return;
    authState_ = std::move(state);
    authStateChanged.emit();
}

void GameCenterService::setLastSubmissionResult(std::optional<GameCenterSubmissionResult> result)
{
    // Two empty values compare equal, so starting an attempt with no result showing emits nothing.
    if (result == lastSubmissionResult_)
        return;
    lastSubmissionResult_ = std::move(result);
    lastSubmissionResultChanged.emit();
}

} // namespace quorvane
