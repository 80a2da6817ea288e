// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/session/SessionTestSupport.h"

#include "core/workspace/WorkspaceTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace quorvane {
namespace {

using testing::idFor;

// Checks the starting state, the change notifications and the replacement of owned parts in
// SceneViewModel. Each test builds its own ManualScheduler and then the view model on top of it,
// in that order, so the scheduler is destroyed last. State is read through property getters, and
// changes are counted by connected callbacks whose Subscription is held in a local for as long as
// the count matters. One test is driven by a table of watch and write pairs, and the last one
// covers the setters that take ownership.
TEST(SceneViewModelTest, StartsWithAnEmptyWorkspaceAndNoPicture)
{
    ManualScheduler scheduler;
    const SceneViewModel viewModel(scheduler);
    const WorkspaceController& controller = viewModel.controller();
    EXPECT_TRUE(controller.workspace().get().blocks.empty());
    EXPECT_TRUE(controller.blockDefinitions().get().empty());
    EXPECT_EQ(controller.viewportSize().get(), (Size{1000, 800}));
    EXPECT_EQ(controller.viewport().get(), ViewportState{});
    EXPECT_EQ(viewModel.undoManager().maxUndoActions().get(), 50);
    EXPECT_FALSE(viewModel.undoManager().canUndo());
    EXPECT_TRUE(viewModel.cachedCubeColors().get().empty());
    EXPECT_EQ(viewModel.cachedCubeColorsVersion().get(), -1);
    EXPECT_TRUE(viewModel.currentLevelIs3D().get());
    EXPECT_FALSE(viewModel.pendingFitToContentAfterCanvasLayout().get());
    EXPECT_FALSE(viewModel.sessionBaselineFingerprint().get());
    EXPECT_FALSE(viewModel.visiblePaletteBlockNames().get());
    EXPECT_EQ(viewModel.canvasGlobalFrame().get(), Rect());
    // Construction on its own must leave nothing queued on the scheduler.
    EXPECT_EQ(scheduler.pendingCount(), 0u);
}

// How many notifications two writes of the same value send.
TEST(SceneViewModelTest, RepeatedWritesNotifyByEachFieldsEquality)
{
    struct Case {
        const char* field;
        std::function<Subscription(SceneViewModel&, int&)> watch;
        std::function<void(SceneViewModel&)> write;
        int notifications;
    };
    // The counter is captured by reference, so the int handed in must outlive the connection. The
    // loop below declares notifications before watching, which is therefore destroyed first.
    const auto counting = [](int& count) { return [&count] { ++count; }; };
    // A count of 1 means the second, equal write was silent; 2 means both writes notified. The
    // empty name set still counts once, because that field starts as nullopt, which differs from a
    // set with nothing in it.
    const Case cases[] = {
        {"canvasGlobalFrame",
         [&](SceneViewModel& m, int& n) { return m.canvasGlobalFrame().didChange().connect(counting(n)); },
         [](SceneViewModel& m) { m.setCanvasGlobalFrame(Rect(1, 2, 300, 400)); }, 1},
        {"paletteDropTarget",
         [&](SceneViewModel& m, int& n) { return m.paletteDropTarget().didChange().connect(counting(n)); },
         [](SceneViewModel& m) { m.setPaletteDropTarget(SceneViewModel::PaletteDropTarget{idFor(1), idFor(2)}); }, 2},
        {"paletteDropTarget cleared twice",
         [&](SceneViewModel& m, int& n) { return m.paletteDropTarget().didChange().connect(counting(n)); },
         [](SceneViewModel& m) { m.setPaletteDropTarget(std::nullopt); }, 2},
        {"visiblePaletteBlockNames",
         [&](SceneViewModel& m, int& n) { return m.visiblePaletteBlockNames().didChange().connect(counting(n)); },
         [](SceneViewModel& m) { m.setVisiblePaletteBlockNames(std::set<std::string>{}); }, 1},
        {"sessionBaselineFingerprint",
         [&](SceneViewModel& m, int& n) { return m.sessionBaselineFingerprint().didChange().connect(counting(n)); },
         [](SceneViewModel& m) { m.setSessionBaselineFingerprint(std::string("{}")); }, 1},
        {"lastAddedBlockID",
         [&](SceneViewModel& m, int& n) { return m.lastAddedBlockID().didChange().connect(counting(n)); },
         [](SceneViewModel& m) { m.setLastAddedBlockID(idFor(3)); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        // A new view model for each case puts every field back at its starting value, so no case
        // depends on what an earlier one wrote.
        ManualScheduler scheduler;
        SceneViewModel viewModel(scheduler);
        int notifications = 0;
        const Subscription watching = c.watch(viewModel, notifications);
        c.write(viewModel);
        c.write(viewModel);
        EXPECT_EQ(notifications, c.notifications);
    }
}

TEST(SceneViewModelTest, TheControllerAndUndoManagerAreReplacedWhole)
{
    ManualScheduler scheduler;
    SceneViewModel viewModel(scheduler);
    int replaced = 0;
    const Subscription controller = viewModel.controllerProperty().didChange().connect([&] { ++replaced; });
    const Subscription undo = viewModel.undoManagerProperty().didChange().connect([&] { ++replaced; });

    auto fresh = std::make_unique<UndoManager>();
    // Taken before the move, which leaves fresh null. The pointer owns nothing and serves only to
    // compare addresses.
    UndoManager* freshManager = fresh.get();
    viewModel.setUndoManager(std::move(fresh));
    viewModel.setController(std::make_unique<WorkspaceController>());
    EXPECT_EQ(&viewModel.undoManager(), freshManager);
    EXPECT_EQ(replaced, 2);

    // Null is refused without side effects: the manager set above stays in place and the count
    // stays at 2, so neither callback ran.
    EXPECT_THROW(viewModel.setController(nullptr), std::invalid_argument);
    EXPECT_THROW(viewModel.setUndoManager(nullptr), std::invalid_argument);
    EXPECT_EQ(&viewModel.undoManager(), freshManager);
    EXPECT_EQ(replaced, 2);
}

} // namespace
} // namespace quorvane
