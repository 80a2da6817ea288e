// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/gamecenter/GameCenterService.h"

#include "game/gamecenter/FakeGameCenterPlatform.h"
#include "game/progress/ProgressTestSupport.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

using namespace std::chrono_literals;
using AuthKind = GameCenterAuthState::Kind;
using ResultKind = GameCenterSubmissionResult::Kind;

// Gives each test a service on a fake platform and a clock that moves only when told. The fake
// starts signed out, so tests that expect a submission must set signedIn or finish a sign-in.
class GameCenterServiceTest : public ::testing::Test {
protected:
    GameCenterServiceTest()
    {
        auto owned = std::make_unique<testing::FakeGameCenterPlatform>();
        // The pointer is taken before ownership moves into the service, because owned is null
        // afterwards. It must not be used once the service is gone.
        platform = owned.get();
        service = std::make_unique<GameCenterService>(std::move(owned), clock);
    }

    // Lets 12345 ms pass and then reports the level as solved. Call startAttempt first, since the
    // time counts from there. The completed set defaults to ch1-l01 whatever level is passed, and
    // it feeds the achievements.
    GameCenterSubmissionResult solve(const std::string& levelID, std::set<std::string> completed = {"ch1-l01"})
    {
        clock.advance(12345ms);
        return service->submitCompletion(levelID, completed, {});
    }

    // Declared before the service, so it is built before the service receives it and destroyed
    // after it.
    ManualClock clock{Clock::TimePoint{} + 100h};
    testing::FakeGameCenterPlatform* platform = nullptr;
    std::unique_ptr<GameCenterService> service;
};

TEST_F(GameCenterServiceTest, SigningInInstallsTheHandlerOnceUntilItAnswers)
{
    EXPECT_EQ(service->authState().kind, AuthKind::unauthenticated);
    service->authenticate();
    // A second request while the first is still waiting must not install another handler.
    service->authenticate();
    EXPECT_EQ(platform->handlerInstalls, 1);
    EXPECT_EQ(service->authState().kind, AuthKind::authenticating);

    platform->finishSignIn(true);
    EXPECT_EQ(service->authState(), (GameCenterAuthState{AuthKind::authenticated, "Ada"}));
    EXPECT_FALSE(service->isAuthenticating());

    // Already signed in: the state is refreshed without a new handler.
    service->authenticate();
    EXPECT_EQ(platform->handlerInstalls, 1);
}

// Each case gets its own service and fake, so no state carries over. The second field of the error
// separates a restricted account from an ordinary failure, and the state's text is the alias or
// the error's message.
TEST_F(GameCenterServiceTest, SignInOutcomes)
{
    struct Case {
        const char* name;
        bool signedIn;
        std::optional<GameCenterError> error;
        GameCenterAuthState expected;
    };
    const Case cases[] = {
        {"signed in", true, std::nullopt, {AuthKind::authenticated, "Ada"}},
        {"gave up", false, std::nullopt, {AuthKind::unauthenticated, ""}},
        {"restricted", false, GameCenterError{"Not allowed", true}, {AuthKind::restricted, "Not allowed"}},
        {"other error", false, GameCenterError{"Offline", false}, {AuthKind::failed, "Offline"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto owned = std::make_unique<testing::FakeGameCenterPlatform>();
        auto* fake = owned.get();
        GameCenterService fresh(std::move(owned), clock);
        fresh.authenticate();
        fake->finishSignIn(c.signedIn, c.error);
        EXPECT_EQ(fresh.authState(), c.expected);
        // A later try installs a new handler.
        if (!c.signedIn) {
            // An answer without a sign-in ends the waiting state, so this call installs handler
            // number two instead of being ignored as a repeat.
            fresh.authenticate();
            EXPECT_EQ(fake->handlerInstalls, 2);
        }
    }
}

TEST(GameCenterServiceLifetime, AHandlerThatOutlivesTheServiceDoesNothing)
{
    GameCenterPlatform::AuthenticationHandler handler;
    {
        auto owned = std::make_unique<testing::FakeGameCenterPlatform>();
        auto* fake = owned.get();
        GameCenterService shortLived(std::move(owned));
        shortLived.authenticate();
        // Moved out of the fake, because the fake is destroyed together with the service at the
        // end of this block.
        handler = fake->takeHandler();
    }
    ASSERT_TRUE(handler);
    // There is no value to compare: the test passes if the call returns without touching the
    // destroyed service.
    handler(std::nullopt); // a late answer for a service that is gone
}

TEST_F(GameCenterServiceTest, AccessPointIsActiveOnlyWhenWantedAndSignedIn)
{
    // Asked for while signed out, so the platform is told false. Signing in then sends true
    // without a new request, and hiding it sends the last false.
    service->setAccessPointVisible(true);
    service->authenticate();
    platform->finishSignIn(true);
    service->setAccessPointVisible(false);
    EXPECT_EQ(platform->accessPointStates, (std::vector<bool>{false, true, false}));
}

TEST_F(GameCenterServiceTest, SubmissionOutcomes)
{
    struct Case {
        const char* name;
        bool signedIn;
        LevelAttemptSource source;
        bool hint;
        const char* solvedLevel;
        std::optional<std::int64_t> previousBest;
        std::optional<GameCenterError> submitError;
        GameCenterSubmissionResult expected;
        // Kept apart from the expected result because a submission that fails has still reached
        // the platform.
        bool submits;
    };
    using R = GameCenterSubmissionResult;
    // Every attempt lasts 12345 ms, so a previous best of 12346 is beaten, while 12345 is only
    // equalled and counts as no new best. The last row fixes the order of the checks: an
    // ineligible completion is reported as such even when the player is also signed out.
    const Case cases[] = {
        {"first time", true, LevelAttemptSource::fresh, false, "ch1-l01", std::nullopt, std::nullopt, R::of(ResultKind::submittedNewBest), true},
        {"faster by 1 ms", true, LevelAttemptSource::fresh, false, "ch1-l01", 12346, std::nullopt, R::of(ResultKind::submittedNewBest), true},
        {"equal to the best", true, LevelAttemptSource::fresh, false, "ch1-l01", 12345, std::nullopt, R::of(ResultKind::submitted), true},
        {"slower", true, LevelAttemptSource::fresh, false, "ch1-l01", 9000, std::nullopt, R::of(ResultKind::submitted), true},
        {"submit fails", true, LevelAttemptSource::fresh, false, "ch1-l01", std::nullopt, GameCenterError{"disk full"}, R::failed("disk full"), true},
        {"other level", true, LevelAttemptSource::fresh, false, "ch1-l02", std::nullopt, std::nullopt, R::of(ResultKind::skippedIneligible), false},
        {"restored session", true, LevelAttemptSource::restoredSession, false, "ch1-l01", std::nullopt, std::nullopt, R::of(ResultKind::skippedIneligible), false},
        {"completed replay", true, LevelAttemptSource::completedReplay, false, "ch1-l01", std::nullopt, std::nullopt, R::of(ResultKind::skippedIneligible), false},
        {"hint used", true, LevelAttemptSource::fresh, true, "ch1-l01", std::nullopt, std::nullopt, R::of(ResultKind::skippedIneligible), false},
        {"signed out", false, LevelAttemptSource::fresh, false, "ch1-l01", std::nullopt, std::nullopt, R::of(ResultKind::skippedUnauthenticated), false},
        {"signed out, other level", false, LevelAttemptSource::fresh, false, "ch1-l02", std::nullopt, std::nullopt, R::of(ResultKind::skippedIneligible), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto owned = std::make_unique<testing::FakeGameCenterPlatform>();
        auto* fake = owned.get();
        // Set directly, without authenticate(): submitting goes by what the platform says at that
        // moment, not by an earlier sign-in through the service.
        fake->signedIn = c.signedIn;
        fake->submitError = c.submitError;
        if (c.previousBest)
            fake->personalBests["qv_ch01_l01_time"].score = c.previousBest;
        GameCenterService fresh(std::move(owned), clock);
        // The order matters: the attempt must exist before a hint can be marked on it, and the
        // clock advances only after it has started, so the full 12345 ms count.
        fresh.startAttempt("ch1-l01", c.source);
        if (c.hint)
            fresh.attemptTracker().markHintUsed();
        clock.advance(12345ms);

        EXPECT_EQ(fresh.submitCompletion(c.solvedLevel, {"ch1-l01"}, {}), c.expected);
        // The result is returned, kept by the service and kept by its tracker; the three must
        // agree.
        EXPECT_EQ(fresh.lastSubmissionResult(), c.expected);
        EXPECT_EQ(fresh.attemptTracker().lastSubmissionResult, c.expected);
        EXPECT_EQ(fake->submittedScores.size(), c.submits ? 1u : 0u);
        if (c.submits)
            EXPECT_EQ(fake->submittedScores[0], (std::pair<std::int64_t, std::string>{12345, "qv_ch01_l01_time"}));
        // Another level's completion leaves the attempt running.
        EXPECT_EQ(fresh.attemptTracker().currentAttempt().has_value(), std::string(c.solvedLevel) != "ch1-l01");
    }
}

TEST_F(GameCenterServiceTest, AFailedLookupOfThePreviousBestPostsNothing)
{
    platform->signedIn = true;
    // The lookup error must not be mistaken for an empty leaderboard, which would post the time as
    // a new best. The lookup's own message becomes the failure text.
    platform->personalBests["qv_ch01_l01_time"].error = GameCenterError{"unreachable"};
    service->startAttempt("ch1-l01", LevelAttemptSource::fresh);
    EXPECT_EQ(solve("ch1-l01"), GameCenterSubmissionResult::failed("unreachable"));
    EXPECT_TRUE(platform->submittedScores.empty());
}

TEST_F(GameCenterServiceTest, AnUnparsableLevelIsSkipped)
{
    platform->signedIn = true;
    // The attempt is fresh, matches the solved level and the player is signed in, so the only
    // reason left to skip is that this id gives no leaderboard name.
    service->startAttempt("level-one-x", LevelAttemptSource::fresh);
    EXPECT_EQ(solve("level-one-x"), GameCenterSubmissionResult::of(ResultKind::skippedIneligible));
}

TEST_F(GameCenterServiceTest, AchievementsAreReportedFirstAndOnlyAboveZero)
{
    platform->signedIn = true;
    service->startAttempt("ch1-l01", LevelAttemptSource::fresh);
    // Reported even though this completion posts no time.
    EXPECT_EQ(solve("ch1-l09"), GameCenterSubmissionResult::of(ResultKind::skippedIneligible));
    ASSERT_EQ(platform->reportedAchievements.size(), 1u);
    // The solid-level and story achievements are at 0 and left out, so four of the six remain in
    // catalog order. The last field is true only for the one that has reached 100.
    EXPECT_EQ(platform->reportedAchievements[0],
              (std::vector<AchievementReport>{{"qv_first_clear", 100, true},
                                              {"qv_five_clears", 20, false},
                                              {"qv_ch1_complete", 6.25, false},
                                              {"qv_all_clear", 3.125, false}}));

    // Nothing above zero: no report call at all; a failing report is dropped.
    platform->reportError = GameCenterError{"offline"};
    // An unknown fragment id counts for nothing, so all six percentages are 0 and no call is made.
    service->syncAchievements({}, {"unknown"});
    service->syncAchievements({"ch1-l01"}, {});
    // One report from the completion above and one from the second sync. The fake records a report
    // before refusing it, so the failing one counts too.
    EXPECT_EQ(platform->reportedAchievements.size(), 2u);

    platform->signedIn = false;
    service->syncAchievements({"ch1-l01"}, {});
    EXPECT_EQ(platform->reportedAchievements.size(), 2u);
}

TEST_F(GameCenterServiceTest, StartingAnAttemptClearsTheLastResult)
{
    service->startAttempt("ch1-l01", LevelAttemptSource::fresh);
    // The player is signed out here, but a skipped submission also leaves a result, which is all
    // this test needs.
    solve("ch1-l01");
    ASSERT_TRUE(service->lastSubmissionResult());
    int notified = 0;
    // Connected after the solve, so only the change made by the next startAttempt is counted. The
    // subscription is kept in a variable to stay connected until the test ends.
    const Subscription subscription = service->lastSubmissionResultChanged.connect([&] { ++notified; });
    service->startAttempt("ch1-l02", LevelAttemptSource::fresh);
    EXPECT_FALSE(service->lastSubmissionResult());
    EXPECT_EQ(notified, 1);
}

TEST(GameCenterServiceTestHost, MakesNoPlatformCallAndStillConsumesTheAttempt)
{
    // Must be set before makeDefault(), which decides there whether the system service is used.
    testing::ScopedEnvironmentVariable testHost(GameCenterService::testHostEnvironmentKey, "/tmp/x");
    const auto service = GameCenterService::makeDefault();
    ASSERT_FALSE(service->isSystemIntegrationEnabled());
    EXPECT_EQ(service->authState(), (GameCenterAuthState{AuthKind::restricted, "Game Center disabled in tests"}));

    service->authenticate();
    service->setAccessPointVisible(true);
    service->startAttempt("ch1-l01", LevelAttemptSource::fresh);
    // The attempt is fresh and matches the level, so it passes the eligibility check and stops at
    // the sign-in check. It is used up all the same, as the next line checks.
    EXPECT_EQ(service->submitCompletion("ch1-l01", {"ch1-l01"}, {}),
              GameCenterSubmissionResult::of(ResultKind::skippedUnauthenticated));
    EXPECT_FALSE(service->attemptTracker().currentAttempt());
    // The earlier authenticate() must not have moved the state away from restricted.
    EXPECT_EQ(service->authState().kind, AuthKind::restricted);
}

} // namespace
} // namespace quorvane
