// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/session/SceneViewModel.h"

#include "game/session/HintTestSupport.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

using testing::HintSession;

// Asks a session for hints on the first level and checks what is published, when observers are
// told and what stays untouched. The fixture holds a HintSession as the player and counts the
// notifications of its active hint from construction on. A held hint blocks further requests until
// it is cleared with setActiveHint, so the tests clear it themselves where they want a second one.
// The player's blocks come from blueprints passed to build().
class SceneViewModelHintsTest : public ::testing::Test {
protected:
    SceneViewModelHintsTest()
    {
        subscription_ = player.session().activeHint().didChange().connect([this] { ++notifications; });
    }

    // Members are destroyed in reverse order, so subscription_ goes before the session it listens
    // to and the counter its callback increments.
    HintSession player;
    int notifications = 0;

private:
    Subscription subscription_;
};

TEST_F(SceneViewModelHintsTest, RequestPublishesTheHintOnce)
{
    player.session().requestHint("ch1-l01");

    EXPECT_EQ(player.session().activeHint().get(), HintResult::addColorBlock());
    EXPECT_EQ(notifications, 1);
}

// A new hint only once the shown one has been cleared, even when the
// workspace changed in between.
TEST_F(SceneViewModelHintsTest, RequestWhileAHintIsHeldChangesNothing)
{
    player.session().requestHint("ch1-l01");
    player.build({{{"rule", "Color", {}, BasicColor::blue}}, {}});

    player.session().requestHint("ch1-l01");
    EXPECT_EQ(player.session().activeHint().get(), HintResult::addColorBlock());
    EXPECT_EQ(notifications, 1);

    // Clearing lets the next request look at the workspace as it is now: the Color block is there,
    // so the hint moves on to what should be connected to it.
    player.session().setActiveHint(std::nullopt);
    player.session().requestHint("ch1-l01");
    EXPECT_EQ(player.session().activeHint().get()->message, "Connect a AND block here");
}

TEST_F(SceneViewModelHintsTest, NoSolutionNoHint)
{
    // The last id lacks the zero of "ch1-l01", so a near match finds no solution either. The count
    // of 0 below shows that a request without a result does not even write an empty hint.
    for (const char* levelID : {"ch9-l01", "", "ch1-l1"}) {
        SCOPED_TRACE(levelID);
        player.session().requestHint(levelID);
        EXPECT_EQ(player.session().activeHint().get(), std::nullopt);
    }
    EXPECT_EQ(notifications, 0);
}

// Without the built-in definitions the solution cannot be built.
TEST_F(SceneViewModelHintsTest, UnbuildableSolutionNoHint)
{
    player.controller().setBlockDefinitions({});

    player.session().requestHint("ch1-l01");

    EXPECT_EQ(player.session().activeHint().get(), std::nullopt);
    EXPECT_EQ(notifications, 0);
}

// The game screen follows every write, an equal hint included.
TEST_F(SceneViewModelHintsTest, EveryWriteNotifies)
{
    player.session().setActiveHint(HintResult::structureLooksGood());
    player.session().setActiveHint(HintResult::structureLooksGood());
    player.session().setActiveHint(std::nullopt);
    player.session().setActiveHint(std::nullopt);

    EXPECT_EQ(notifications, 4);
}

TEST_F(SceneViewModelHintsTest, RequestLeavesThePlayersWorkspaceAlone)
{
    player.build({{{"rule", "Color", {}, BasicColor::blue}}, {}});
    const WorkspaceController& controller = player.controller();
    // The version would reveal an edit that was made and then taken back, which the block and
    // connection counts below could not.
    const std::int64_t version = controller.workspaceVersion().get();
    const std::size_t connections = controller.workspace().get().connections.size();
    const std::size_t undoSteps = player.session().undoManager().undoStack().get().size();

    player.session().requestHint("ch1-l01");

    EXPECT_EQ(controller.workspaceVersion().get(), version);
    EXPECT_EQ(controller.workspace().get().blocks.size(), 1u);
    EXPECT_EQ(controller.workspace().get().connections.size(), connections);
    EXPECT_EQ(player.session().undoManager().undoStack().get().size(), undoSteps);
}

} // namespace
} // namespace quorvane
