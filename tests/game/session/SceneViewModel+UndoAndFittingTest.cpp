// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/JsonWriter.h"
#include "core/workspace/RoundTripComparison.h"
#include "game/progress/WorkspacePersistenceSnapshot.h"
#include "game/session/SessionTestSupport.h"
#include "game/solutions/LevelSolutionCatalog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace quorvane {
namespace {

using testing::SessionFixture;

// The text of the document the JSON round trip makes of the workspace now:
// what a checkpoint taken now must give back.
std::string roundTripText(const WorkspaceModel& workspace)
{
    // A workspace holding a value JSON can't express has no copy, and gives a text no document can
    // have.
    const std::optional<WorkspaceModel> copy = SceneViewModel::jsonRoundTrip(workspace);
    return copy ? encodeJsonText(*copy) : "<none>";
}

class UndoCheckpointTest : public ::testing::Test, protected SessionFixture {};

TEST_F(UndoCheckpointTest, TheInstalledActionRecordsOneCopyPerEdit)
{
    controller().setUndoCheckpoint(session().undoCheckpointAction());
    const Uuid first = place("Number", {0, 0});
    // Runs the action by hand, the way the controller holds it. The copy is taken at the time of
    // the call, so it already has the block just placed.
    controller().undoCheckpoint().get().action();
    ASSERT_EQ(session().undoManager().undoStack().get().size(), 1u);
    EXPECT_TRUE(session().undoManager().undoStack().get().front().blocks.contains(first));

    // The oldest copies go beyond fifty.
    for (int step = 0; step < 50; ++step) {
        // With the first copy this makes 51, holding 1 to 51 blocks. The limit of fifty pushes out
        // the one with a single block, so the stack runs from 2 to 51.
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
    // Goes to the manager directly, as only the move of the copy from the undo side to the redo
    // side matters here.
    session().undoManager().undo(workspace());
    ASSERT_TRUE(session().undoManager().canRedo());
    // A new checkpoint starts a new line of edits, so the states that were undone can no longer be
    // reached.
    session().recordUndoCheckpoint();
    EXPECT_FALSE(session().undoManager().canRedo());
}

TEST_F(UndoCheckpointTest, ACopySharesNoBlockWithTheWorkspace)
{
    const Uuid block = place("Number", {10, 20});
    session().recordUndoCheckpoint();
    // Moving after the checkpoint is the test: if the copy held the same block, it would read
    // (300, 400) as well.
    controller().moveBlock(block, {300, 400});
    const WorkspaceModel& copy = session().undoManager().undoStack().get().back();
    EXPECT_EQ(copy.block(block)->position().get(), (Point{10, 20}));
}

TEST_F(UndoCheckpointTest, AWorkspaceWithoutAJsonFormRecordsNothing)
{
    const Uuid number = place("Number", {0, 0});
    // JSON has no way to write NaN, so the round trip gives no copy, and the checkpoint must leave
    // the stack alone instead of storing something partial.
    controller().notifyASTNodeChanged(
        AnyASTNode(NumberNode{*workspace().block(number)->astNodeID().get(), std::numeric_limits<double>::quiet_NaN()}));
    EXPECT_FALSE(SceneViewModel::jsonRoundTrip(workspace()));
    session().recordUndoCheckpoint();
    EXPECT_FALSE(session().undoManager().canUndo());
}

TEST_F(UndoCheckpointTest, TheSnapshotsTheHistoryLetsGoAreDestroyedOnTheNextTurn)
{
    const Uuid block = place("Number", {0, 0});
    // With room for one, the second checkpoint lets the first snapshot go. The weak pointer
    // watches a block of that snapshot without keeping it alive.
    session().undoManager().maxUndoActions().set(1);
    session().recordUndoCheckpoint();
    const std::weak_ptr<WorkspaceBlock> oldest = session().undoManager().undoStack().get().front().block(block);
    controller().moveBlock(block, {5, 5}); // else the next snapshot keeps the same block
    session().recordUndoCheckpoint();
    ASSERT_EQ(session().undoManager().undoStack().get().size(), 1u);
    // The second checkpoint has already dropped the snapshot from the stack, yet its blocks are
    // still held by the task that waits in the scheduler.
    EXPECT_FALSE(oldest.expired()) << "not within the edit";

    viewModel.reset(); // whether or not the session is still there
    // That one task owns the old snapshot, so running it frees the blocks even with the view model
    // already destroyed.
    EXPECT_EQ(scheduler.runDue(), 1u);
    EXPECT_TRUE(oldest.expired());
}

// The snapshot let go lends its memory to the next checkpoint's copy, which
// lets go of what it held: its blocks live until then, not longer.
TEST_F(UndoCheckpointTest, TheNextCheckpointIsMadeInTheSnapshotLetGo)
{
    const Uuid block = place("Number", {0, 0});
    session().undoManager().maxUndoActions().set(1);
    session().recordUndoCheckpoint();
    const std::weak_ptr<WorkspaceBlock> oldest = session().undoManager().undoStack().get().front().block(block);
    controller().moveBlock(block, {5, 5});
    session().recordUndoCheckpoint();
    // Here the session is still alive when the task runs, so the snapshot is handed back for reuse
    // and not destroyed as in the test before.
    scheduler.runDue();
    EXPECT_FALSE(oldest.expired()) << "kept for the next checkpoint";

    controller().moveBlock(block, {6, 6});
    // Writing the new copy into the old snapshot replaces its contents, which releases the last
    // hold on the watched block.
    session().recordUndoCheckpoint();
    EXPECT_TRUE(oldest.expired());
    controller().moveBlock(block, {7, 7});
    // The undo shows that the reused snapshot carries the new state, (6, 6), and nothing of the
    // (0, 0) it held at first. With a limit of one there is no second step back.
    ASSERT_TRUE(session().undo());
    EXPECT_EQ(workspace().block(block)->position().get(), (Point{6, 6}));
    EXPECT_FALSE(session().undo());
}

// Snapshots share the blocks an edit left alone; the workspace an undo puts
// back must not, or its next edit would rewrite the older snapshots.
TEST_F(UndoCheckpointTest, EditsAfterAnUndoLeaveTheOlderSnapshotsAsTheyWere)
{
    const Uuid moved = place("Number", {0, 0});
    const Uuid still = place("Number", {100, 0});
    session().recordUndoCheckpoint();
    controller().moveBlock(moved, {10, 10});
    session().recordUndoCheckpoint();
    // Read before the undo below, which takes a snapshot off this stack.
    const auto& stack = session().undoManager().undoStack().get();
    ASSERT_EQ(stack.size(), 2u);
    // Compares pointers, not contents: both snapshots hold the very same block, while the moved
    // one has a separate block in each.
    EXPECT_EQ(stack[0].block(still), stack[1].block(still)) << "an untouched block is kept once";
    EXPECT_NE(stack[0].block(moved), stack[1].block(moved));
    controller().moveBlock(moved, {20, 20});

    ASSERT_TRUE(session().undo());
    // This is the edit that could do harm. The block at (100, 0) was shared by both snapshots, so
    // if the undo had put that very block into the workspace, the second undo would bring back
    // (300, 300).
    controller().moveBlock(still, {300, 300});
    controller().moveBlock(moved, {400, 400});
    ASSERT_TRUE(session().undo());
    EXPECT_EQ(workspace().block(still)->position().get(), (Point{100, 0}));
    EXPECT_EQ(workspace().block(moved)->position().get(), (Point{0, 0}));
}

TEST_F(UndoCheckpointTest, UndoAndRedoPutBackTheRoundTripDocuments)
{
    addRuleXAtLeast(BasicColor::red, 3, {100, 100});
    const std::string beforeEdit = roundTripText(workspace());
    session().recordUndoCheckpoint();
    placeNumber(7, {400, 400});
    const std::string afterEdit = roundTripText(workspace());
    // Undo restores the old document but not the old version number. The counter keeps rising, so
    // whoever compares versions sees that the nodes changed.
    const std::int64_t nodeVersion = controller().astVersion().get();

    ASSERT_TRUE(session().undo());
    // The live workspace is encoded directly here, without a round trip, and still has to give the
    // same text as the copy made before the edit.
    EXPECT_EQ(encodeJsonText(workspace()), beforeEdit);
    EXPECT_EQ(controller().blockCount().get(), 4);
    EXPECT_GT(controller().astVersion().get(), nodeVersion);
    EXPECT_FALSE(session().undo()) << "one checkpoint, one undo";

    // The redo needs the state with five blocks, which no checkpoint recorded; the undo itself
    // must have saved it.
    ASSERT_TRUE(session().redo());
    EXPECT_EQ(encodeJsonText(workspace()), afterEdit);
    EXPECT_EQ(controller().blockCount().get(), 5);
    EXPECT_FALSE(session().redo());
    // The redo puts the earlier state back on the undo side, so the pair can be repeated.
    EXPECT_TRUE(session().undoManager().canUndo());
}

TEST_F(UndoCheckpointTest, UndoRefusedWithoutACopyOfTheCurrentWorkspaceChangesNothing)
{
    const Uuid number = placeNumber(2, {0, 0});
    session().recordUndoCheckpoint();
    // Infinity has no JSON form either. Undo must first copy the current workspace for the redo
    // side; as that fails, it refuses and keeps its checkpoint, or the current state would be lost
    // for good.
    controller().notifyASTNodeChanged(
        AnyASTNode(NumberNode{*workspace().block(number)->astNodeID().get(), std::numeric_limits<double>::infinity()}));
    const std::int64_t version = controller().workspaceVersion().get();

    EXPECT_FALSE(session().undo());
    EXPECT_EQ(controller().workspaceVersion().get(), version);
    EXPECT_EQ(session().undoManager().undoStack().get().size(), 1u);
    EXPECT_FALSE(session().undoManager().canRedo());
}

// Every level's reference solution, loaded, measured and hovered as the
// canvas would leave it, then edited: the checkpoint copies, undo and redo
// are the documents the JSON round trip gives at each step.
class ReferenceWorkspaceHistoryTest : public ::testing::TestWithParam<std::string>, protected SessionFixture {
protected:
    // Gives the blocks differing frames, made-up sockets and hover states, so that the copies are
    // compared on workspaces that carry more than a fresh load. Widths run from 81 to 87 with
    // index % 7.
    void measureEveryBlock()
    {
        int index = 0;
        for (const auto& [key, block] : workspace().blocks) {
            const Point at = block->position().get();
            const Rect frame(at.x - 40.5, at.y - 20, 81 + index % 7, 40.25);
            const BlockPosition::SocketFrames sockets{{Uuid::random(), Rect(at.x - 30, at.y - 10, 20, 20)},
                                                      {Uuid::random(), Rect(at.x + 10, at.y, 20, 20)}};
            block->blockPosition().set(BlockPosition{frame, sockets});
            // Every third block is hovered at its own position, inside its frame. The others get a
            // point 100 lower, well past the frame's lower edge at 20.25 below the position.
            block->updateHover(Point{at.x, at.y + (index % 3 == 0 ? 0 : 100)});
            ++index;
        }
    }
};

TEST_P(ReferenceWorkspaceHistoryTest, CheckpointUndoAndRedoGiveTheRoundTripDocuments)
{
    const std::optional<WorkspaceBlueprint> blueprint = LevelSolutionCatalog::solutionBlueprint(GetParam());
    ASSERT_TRUE(blueprint);
    const std::optional<WorkspaceModel> reference = session().buildReferenceWorkspace(*blueprint);
    ASSERT_TRUE(reference);
    session().applySavedWorkspace(*reference, true);
    measureEveryBlock();
    // Compared once as loaded and measured, and again after a whole tree is removed, so that the
    // copy is checked against the round trip in both states.
    EXPECT_TRUE(testing::copyMatchesRoundTrip(workspace()));

    const std::string beforeEdit = roundTripText(workspace());
    session().recordUndoCheckpoint();
    // Asserted, since the undo below puts back this very copy and would fail for the same reason.
    ASSERT_EQ(encodeJsonText(session().undoManager().undoStack().get().back()), beforeEdit);

    // The first root in identifier order goes with its whole tree.
    std::vector<Uuid> roots;
    for (const auto& block : workspace().rootBlocks())
        roots.push_back(block->id());
    // The smallest identifier is picked so that the choice doesn't depend on the order
    // rootBlocks() returns. The identifiers are collected first, before the removal changes the
    // workspace.
    controller().removeBlockTree(std::ranges::min(roots));
    EXPECT_TRUE(testing::copyMatchesRoundTrip(workspace()));
    const std::string afterEdit = roundTripText(workspace());

    ASSERT_TRUE(session().undo());
    EXPECT_EQ(encodeJsonText(workspace()), beforeEdit);
    // After the redo the removed tree must be missing again, though no checkpoint was taken after
    // the removal.
    ASSERT_TRUE(session().redo());
    EXPECT_EQ(encodeJsonText(workspace()), afterEdit);
}

INSTANTIATE_TEST_SUITE_P(AllLevels, ReferenceWorkspaceHistoryTest, ::testing::ValuesIn(testing::allLevelIDs()),
                         testing::levelTestName);

// Fitting waits for a canvas frame larger than 50 x 50 and then fits on two
// turns of the scheduler. Every fit writes the controller's viewport.
class FitToContentTest : public ::testing::Test, protected SessionFixture {
protected:
    FitToContentTest()
    {
        // One block is enough to make a load worth fitting; an empty workspace is never fitted.
        saved.addBlock(std::make_shared<WorkspaceBlock>(Uuid::random(), definition("Number").id(), Point{900, 700},
                                                        std::nullopt, std::nullopt, std::nullopt));
        // Counts every write to the viewport, whoever makes it, so the tests reset the counter
        // just before the step they watch.
        watch = controller().viewport().didChange().connect([this] { ++viewportWrites; });
    }

    // Viewport writes made by the next turn of the scheduler.
    int fitsOnNextTurn()
    {
        // Runs a single queued turn, which lets a test tell the first fit from the second.
        viewportWrites = 0;
        scheduler.runNext();
        return viewportWrites;
    }

    WorkspaceModel saved;
    int viewportWrites = 0;
    // Declared after the counter its callback adds to, so it is destroyed before it.
    Subscription watch;
};

TEST_F(FitToContentTest, ALoadBeforeTheCanvasIsLaidOutFitsOnceItIs)
{
    // No canvas frame has been reported yet, so the load only notes that a fit is owed and queues
    // nothing.
    session().applySavedWorkspace(saved, true);
    EXPECT_TRUE(session().pendingFitToContentAfterCanvasLayout().get());
    EXPECT_EQ(scheduler.pendingCount(), 0u);

    viewportWrites = 0;
    // Both sides must be larger than 50. The height of 400 would do, but a width of exactly 50
    // doesn't, so the fit stays owed.
    session().fitToContentIfPending(Rect(0, 80, 50, 400));
    EXPECT_TRUE(session().pendingFitToContentAfterCanvasLayout().get()) << "50 wide is not usable";
    EXPECT_EQ(scheduler.pendingCount(), 0u);

    // The debt is cleared as soon as the work is queued, before any fit has run, so that another
    // report doesn't queue it twice.
    session().fitToContentIfPending(Rect(0, 80, 800, 600));
    EXPECT_FALSE(session().pendingFitToContentAfterCanvasLayout().get());
    EXPECT_EQ(viewportWrites, 0) << "not within the report itself";
    EXPECT_GT(fitsOnNextTurn(), 0);
    EXPECT_GT(fitsOnNextTurn(), 0);
    EXPECT_EQ(scheduler.pendingCount(), 0u);
    // Only the size of the frame reaches the controller; its origin at y 80 is no part of it.
    EXPECT_EQ(controller().viewportSize().get(), (Size{800, 600}));
}

TEST_F(FitToContentTest, ALoadWithAUsableCanvasFitsNowAndOnTheNextTurn)
{
    // With nothing loaded no fit is owed, so this report only makes the frame known. The counter
    // is reset after it to leave out any write it made.
    session().fitToContentIfPending(Rect(0, 80, 800, 600));
    viewportWrites = 0;
    session().applySavedWorkspace(saved, true);
    EXPECT_GT(viewportWrites, 1) << "the reset, then the fit";
    EXPECT_FALSE(session().pendingFitToContentAfterCanvasLayout().get());
    // One turn is left here, against two in the test before, as the first fit already ran within
    // the load.
    EXPECT_GT(fitsOnNextTurn(), 0);
    EXPECT_EQ(scheduler.pendingCount(), 0u);
}

TEST_F(FitToContentTest, AnEmptyLoadNeverFitsAndDropsAFitOwed)
{
    session().applySavedWorkspace(saved, true);
    ASSERT_TRUE(session().pendingFitToContentAfterCanvasLayout().get());
    // The earlier load still owed its fit. An empty one cancels it, so the usable frame that
    // follows finds nothing to do.
    session().applySavedWorkspace(WorkspaceModel{}, true);
    EXPECT_FALSE(session().pendingFitToContentAfterCanvasLayout().get());
    session().fitToContentIfPending(Rect(0, 80, 800, 600));
    EXPECT_EQ(scheduler.pendingCount(), 0u);
}

TEST_F(FitToContentTest, TheSameFrameAgainNotifiesNoOneButReachesTheController)
{
    session().fitToContentIfPending(Rect(0, 80, 800, 600));
    // Puts the controller's size out of step with the session's frame, which stays at 800 x 600.
    // The same report then changes nothing in the frame, yet must still pass the size on.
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
    // Leaves the second fit waiting in the scheduler, while the action taken below is held by the
    // caller, so both outlive the view model.
    session().applySavedWorkspace(saved, true);
    const std::function<void()> checkpoint = session().undoCheckpointAction();
    ASSERT_EQ(scheduler.pendingCount(), 1u);
    // The counter plays no part from here on and lets go of the viewport before the view model is
    // destroyed.
    watch.disconnect();

    viewModel.reset();
    // The queued turn is still run and counted, but it must notice that its view model is gone and
    // do nothing. The same holds for the checkpoint action; the test passes if both simply return.
    EXPECT_EQ(scheduler.runDue(), 1u);
    checkpoint();
}

} // namespace
} // namespace quorvane
