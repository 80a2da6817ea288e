// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/progress/ProgressSaveStatus.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

using Kind = ProgressSaveStatus::Notice::Kind;
using Reason = SaveFailure::Reason;

// Both failures name the same folder, so the tests tell them apart by reason and message alone.
const SaveFailure readOnly{Reason::permissionDenied, "Cannot create: Read-only file system", "/data"};
const SaveFailure full{Reason::noSpace, "Cannot write: No space left on device", "/data"};

class ProgressSaveStatusTest : public ::testing::Test {
protected:
    // The callback captures this and only counts, so changes holds the number of times
    // noticeChanged fired, whatever the notice was.
    ProgressSaveStatusTest()
        : subscription(status.noticeChanged.connect([this] { ++changes; }))
    {
    }

    ProgressSaveStatus status;
    int changes = 0;
    // Declared last on purpose: members are built in order and destroyed in reverse, so the
    // callback is connected once status and changes exist and the subscription goes before either
    // of them.
    Subscription subscription;
};

TEST_F(ProgressSaveStatusTest, SavesThatNeverFailedTellNothing)
{
    status.record("player_progress.json", std::nullopt);
    status.record("story_progress.json", std::nullopt);

    EXPECT_FALSE(status.notice());
    EXPECT_FALSE(status.isFailing());
    EXPECT_EQ(changes, 0);
}

TEST_F(ProgressSaveStatusTest, AFailureIsToldWithItsReasonAndOnlyANewReasonIsToldAgain)
{
    status.record("player_progress.json", readOnly);
    EXPECT_EQ(status.notice(), (ProgressSaveStatus::Notice{Kind::saveFailed, readOnly}));
    EXPECT_EQ(changes, 1);
    // Dismissing a shown notice fires the signal too, which takes the count from 1 to 2.
    status.dismiss();
    EXPECT_FALSE(status.notice());
    EXPECT_EQ(changes, 2);

    // The same reason again, from any file: the player already knows.
    status.record("player_progress.json", readOnly);
    status.record("tutorial_progress.json", readOnly);
    EXPECT_FALSE(status.notice());
    EXPECT_EQ(changes, 2);

    // This file was already failing, yet the new reason, noSpace after permissionDenied, is enough
    // to bring a notice back.
    status.record("player_progress.json", full);
    EXPECT_EQ(status.notice(), (ProgressSaveStatus::Notice{Kind::saveFailed, full}));
    EXPECT_TRUE(status.isFailing());
}

TEST_F(ProgressSaveStatusTest, SavedAgainIsToldOnceWhenEveryFailedFileIsWritten)
{
    status.record("player_progress.json", readOnly);
    status.record("tutorial_progress.json", readOnly);
    status.dismiss();
    // Taken after the dismissal, so the later comparison covers just the two successful saves that
    // follow.
    const int before = changes;

    // Another file, or one of the two, written: the other still lags.
    status.record("story_progress.json", std::nullopt);
    status.record("player_progress.json", std::nullopt);
    EXPECT_FALSE(status.notice());
    EXPECT_TRUE(status.isFailing());
    EXPECT_EQ(changes, before);

    // The last file still failing is now written, which ends the failing state and raises the
    // savedAgain notice.
    status.record("tutorial_progress.json", std::nullopt);
    EXPECT_EQ(status.notice(), (ProgressSaveStatus::Notice{Kind::savedAgain, std::nullopt}));
    EXPECT_FALSE(status.isFailing());
    status.dismiss();
    // With nothing failing any more, one more success is silent, so the dismissed savedAgain does
    // not return.
    status.record("tutorial_progress.json", std::nullopt);
    EXPECT_FALSE(status.notice());

    // A later failure is news again, even for a reason told before.
    status.record("story_progress.json", readOnly);
    EXPECT_EQ(status.notice(), (ProgressSaveStatus::Notice{Kind::saveFailed, readOnly}));
}

TEST_F(ProgressSaveStatusTest, ASaveThatSucceedsBeforeTheFailureWasReadReplacesIt)
{
    status.record("player_progress.json", full);
    status.record("player_progress.json", std::nullopt);

    EXPECT_EQ(status.notice(), (ProgressSaveStatus::Notice{Kind::savedAgain, std::nullopt}));
    // One change for the failure and one for savedAgain: the notice is swapped in a single step,
    // with no signal for an empty notice in between.
    EXPECT_EQ(changes, 2);
}

} // namespace
} // namespace quorvane
