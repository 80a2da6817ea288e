// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/progress/WorkspacePersistenceSnapshot.h"
#include "game/session/SessionTestSupport.h"

#include <gtest/gtest.h>

#include <limits>

namespace quorvane {
namespace {

using testing::SessionFixture;

class UndoCheckpointTest : public ::testing::Test, protected SessionFixture {};

TEST_F(UndoCheckpointTest, TheInstalledActionRecordsOneCopyPerEdit)
{
    controller().setUndoCheckpoint(session().undoCheckpointAction());
    const Uuid first = place("Number", {0, 0});
    controller().undoCheckpoint().get().action();
    ASSERT_EQ(session().undoManager().undoStack().get().size(), 1u);
    EXPECT_TRUE(session().undoManager().undoStack().get().front().blocks.contains(first));

    // The oldest copies go beyond fifty.
    for (int step = 0; step < 50; ++step) {
        place("Number", {0, 10.0 * step});
        controller().undoCheckpoint().get().action();
    }
    const auto& stack = session().undoManager().undoStack().get();
    ASSERT_EQ(stack.size(), 50u);
    EXPECT_EQ(stack.front().blocks.size(), 2u) << "the copy with one block is gone";
    EXPECT_EQ(stack.back().blocks.size(), 51u);
}

TEST_F(UndoCheckpointTest, ACheckpointForgetsTheRedoSide)
{
    place("Number", {0, 0});
    session().recordUndoCheckpoint();
    session().undoManager().undo(workspace());
    ASSERT_TRUE(session().undoManager().canRedo());
    session().recordUndoCheckpoint();
    EXPECT_FALSE(session().undoManager().canRedo());
}

TEST_F(UndoCheckpointTest, ACopySharesNoBlockWithTheWorkspace)
{
    const Uuid block = place("Number", {10, 20});
    session().recordUndoCheckpoint();
    controller().moveBlock(block, {300, 400});
    const WorkspaceModel& copy = session().undoManager().undoStack().get().back();
    EXPECT_EQ(copy.block(block)->position().get(), (Point{10, 20}));
}

TEST_F(UndoCheckpointTest, AWorkspaceWithoutAJsonFormRecordsNothing)
{
    const Uuid number = place("Number", {0, 0});
    controller().notifyASTNodeChanged(
        AnyASTNode(NumberNode{*workspace().block(number)->astNodeID().get(), std::numeric_limits<double>::quiet_NaN()}));
    EXPECT_FALSE(SceneViewModel::jsonRoundTrip(workspace()));
    session().recordUndoCheckpoint();
    EXPECT_FALSE(session().undoManager().canUndo());
}

// Fitting waits for a canvas frame larger than 50 x 50 and then fits on two
// turns of the scheduler. Every fit writes the controller's viewport.
class FitToContentTest : public ::testing::Test, protected SessionFixture {
protected:
    FitToContentTest()
    {
        saved.addBlock(std::make_shared<WorkspaceBlock>(Uuid::random(), definition("Number").id(), Point{900, 700},
                                                        std::nullopt, std::nullopt, std::nullopt));
        watch = controller().viewport().didChange().connect([this] { ++viewportWrites; });
    }

    // Viewport writes made by the next turn of the scheduler.
    int fitsOnNextTurn()
    {
        viewportWrites = 0;
        scheduler.runNext();
        return viewportWrites;
    }

    WorkspaceModel saved;
    int viewportWrites = 0;
    Subscription watch;
};

TEST_F(FitToContentTest, ALoadBeforeTheCanvasIsLaidOutFitsOnceItIs)
{
    session().applySavedWorkspace(saved, true);
    EXPECT_TRUE(session().pendingFitToContentAfterCanvasLayout().get());
    EXPECT_EQ(scheduler.pendingCount(), 0u);

    viewportWrites = 0;
    session().fitToContentIfPending(Rect(0, 80, 50, 400));
    EXPECT_TRUE(session().pendingFitToContentAfterCanvasLayout().get()) << "50 wide is not usable";
    EXPECT_EQ(scheduler.pendingCount(), 0u);

    session().fitToContentIfPending(Rect(0, 80, 800, 600));
    EXPECT_FALSE(session().pendingFitToContentAfterCanvasLayout().get());
    EXPECT_EQ(viewportWrites, 0) << "not within the report itself";
    EXPECT_GT(fitsOnNextTurn(), 0);
    EXPECT_GT(fitsOnNextTurn(), 0);
    EXPECT_EQ(scheduler.pendingCount(), 0u);
    EXPECT_EQ(controller().viewportSize().get(), (Size{800, 600}));
}

TEST_F(FitToContentTest, ALoadWithAUsableCanvasFitsNowAndOnTheNextTurn)
{
    session().fitToContentIfPending(Rect(0, 80, 800, 600));
    viewportWrites = 0;
    session().applySavedWorkspace(saved, true);
    EXPECT_GT(viewportWrites, 1) << "the reset, then the fit";
    EXPECT_FALSE(session().pendingFitToContentAfterCanvasLayout().get());
    EXPECT_GT(fitsOnNextTurn(), 0);
    EXPECT_EQ(scheduler.pendingCount(), 0u);
}

TEST_F(FitToContentTest, AnEmptyLoadNeverFitsAndDropsAFitOwed)
{
    session().applySavedWorkspace(saved, true);
    ASSERT_TRUE(session().pendingFitToContentAfterCanvasLayout().get());
    session().applySavedWorkspace(WorkspaceModel{}, true);
    EXPECT_FALSE(session().pendingFitToContentAfterCanvasLayout().get());
    session().fitToContentIfPending(Rect(0, 80, 800, 600));
    EXPECT_EQ(scheduler.pendingCount(), 0u);
}

TEST_F(FitToContentTest, TheSameFrameAgainNotifiesNoOneButReachesTheController)
{
    session().fitToContentIfPending(Rect(0, 80, 800, 600));
    controller().setViewportSize({300, 300});
    int frameWrites = 0;
    const Subscription frame = session().canvasGlobalFrame().didChange().connect([&] { ++frameWrites; });
    session().fitToContentIfPending(Rect(0, 80, 800, 600));
    EXPECT_EQ(frameWrites, 0);
    EXPECT_EQ(controller().viewportSize().get(), (Size{800, 600}));
}

TEST_F(FitToContentTest, WorkQueuedForAViewModelThatIsGoneDoesNothing)
{
    session().fitToContentIfPending(Rect(0, 80, 800, 600));
    session().applySavedWorkspace(saved, true);
    const std::function<void()> checkpoint = session().undoCheckpointAction();
    ASSERT_EQ(scheduler.pendingCount(), 1u);
    watch.disconnect();

    viewModel.reset();
    EXPECT_EQ(scheduler.runDue(), 1u);
    checkpoint();
}

} // namespace
} // namespace quorvane
