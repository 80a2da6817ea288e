// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/progress/WorkspacePersistenceSnapshot.h"
#include "game/session/SessionTestSupport.h"

#include "core/workspace/WorkspaceTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace quorvane {
namespace {

using testing::SessionFixture;
using testing::idFor;

// The identifiers of a saved rule "x >= 3": Color <- Greater Than Or Equal <- (Variable X, Number).
struct SavedRule {
    // Fixed ids let a test name the same block in the author's workspace, in the saved copy and in
    // the session that loads it.
    static Uuid rule() { return idFor(0x01); }
    static Uuid comparison() { return idFor(0x02); }
    static Uuid x() { return idFor(0x03); }
    static Uuid number() { return idFor(0x04); }
};

// Tests load into the inherited session, while savedRule() writes the model in a separate one. A
// test's own workspace therefore starts empty, and whatever it holds after loading came from the
// saved model.
class LevelLoadingTest : public ::testing::Test, protected SessionFixture {
protected:
    // The rule as a level's saved session holds it, written by another session.
    static WorkspaceModel savedRule()
    {
        // This second session ends with the function. The model returned is a JSON round trip of
        // its workspace, as a file would give it, and shares no block objects with it.
        SessionFixture author;
        const Uuid comparison = author.place("Greater Than Or Equal", {100, 190}, SavedRule::comparison());
        author.connect(author.place("Variable X", {40, 280}, SavedRule::x()), comparison, 0);
        author.connect(author.place("Number", {160, 280}, SavedRule::number()), comparison, 1);
        author.controller().setNumberValue(SavedRule::number(), 3);
        author.connect(comparison, author.place("Color", {100, 100}, SavedRule::rule()), 0);
        return *SceneViewModel::jsonRoundTrip(author.workspace());
    }

    // Both the block and its node id must exist, since both are dereferenced unchecked.
    Uuid nodeOf(const WorkspaceModel& model, const Uuid& blockID) { return *model.block(blockID)->astNodeID().get(); }

    BlockConnection connectionInto(const WorkspaceModel& model, const Uuid& parent)
    {
        // Throws when nothing enters the block. The result is a copy, so a case can change its
        // fields freely and the model sees the change once the connection is added back.
        return model.filterConnections([&](const BlockConnection& c) { return c.toBlockID == parent; }).at(0);
    }
};

TEST_F(LevelLoadingTest, ASavedSessionLoadsAsItWasSaved)
{
    const WorkspaceModel saved = savedRule();
    // The moved viewport and the undo checkpoint are leftovers of an earlier level. Loading has to
    // reset both, which the expectations on the viewport and the undo manager check.
    controller().setViewport({{30, 40}, 2.0});
    session().recordUndoCheckpoint();
    // Read after the setup, so that the difference of 1 expected below is due to the load alone:
    // the four nodes arrive as one change, not as four.
    const std::int64_t astVersion = controller().astVersion().get();

    session().applySavedWorkspace(saved, true);
    // The encoded forms are compared because the loaded blocks are different objects from the
    // saved ones, as the pointer check further down requires.
    EXPECT_EQ(WorkspacePersistenceSnapshot::encodedData(workspace()), WorkspacePersistenceSnapshot::encodedData(saved));
    EXPECT_EQ(session().sessionBaselineFingerprint().get(), WorkspacePersistenceSnapshot::encodedData(saved));
    EXPECT_NE(workspace().block(SavedRule::rule()), saved.block(SavedRule::rule())) << "a detached copy";
    EXPECT_EQ(controller().blockCount().get(), 4);
    EXPECT_EQ(controller().astVersion().get(), astVersion + 1);
    EXPECT_EQ(controller().viewport().get(), ViewportState{});
    EXPECT_FALSE(session().undoManager().canUndo());
    EXPECT_FALSE(session().undoManager().canRedo());
    EXPECT_FALSE(session().hasUnsavedChanges());
    // The last index is x, and 3 is the first value for which x >= 3 holds. Blue is the colour of
    // a Color block whose value was not set.
    EXPECT_EQ(session().currentCubeColors()[0][0][3], BasicColor::blue);
}

// Every damaged file loads as an empty level; the valid one beside them
// (the last case) shows that none of the checks refuses a sound file.
TEST_F(LevelLoadingTest, AWorkspaceThatDoesNotFitLoadsEmpty)
{
    struct Case {
        const char* name;
        // Applied to a fresh savedRule() in each round, so damage does not add up from case to
        // case.
        std::function<void(WorkspaceModel&)> damage;
        bool loads;
    };
    const Case cases[] = {
        {"a block of an unregistered kind",
         [](WorkspaceModel& m) {
             // The block is rebuilt with its own id, position, node and parent. Its definition id
             // is the one thing that changes, and no definition is registered under it.
             const auto x = m.block(SavedRule::x());
             m.addBlock(std::make_shared<WorkspaceBlock>(x->id(), idFor(0xEE), x->position().get(),
                                                         x->astNodeID().get(), x->parentBlockID().get(),
                                                         x->relativePosition().get()));
         },
         false},
        {"a connection leaving by a socket that is not the output",
         [this](WorkspaceModel& m) {
             // The connection keeps its id and both of its blocks, so the one thing wrong is a
             // socket id that the comparison's definition does not have.
             BlockConnection c = connectionInto(m, SavedRule::rule());
             c.fromSocketID = idFor(0x77);
             m.addConnection(c);
         },
         false},
        {"a connection entering by a socket that is not an input",
         [this](WorkspaceModel& m) {
             BlockConnection c = connectionInto(m, SavedRule::rule());
             c.toSocketID = idFor(0x77);
             m.addConnection(c);
         },
         false},
        {"a connection from a block that does not exist",
         [this](WorkspaceModel& m) {
             // With a new id this connection stands next to the sound one, so the rule itself is
             // still complete and the refusal comes from the extra connection.
             BlockConnection c = connectionInto(m, SavedRule::rule());
             c.id = idFor(0x78);
             c.fromBlockID = idFor(0x79);
             m.addConnection(c);
         },
         false},
        {"a parent that does not exist",
         [](WorkspaceModel& m) { m.setParent(SavedRule::rule(), idFor(0x55), Point{}); }, false},
        {"parent links in a circle",
         [](WorkspaceModel& m) { m.setParent(SavedRule::rule(), SavedRule::x(), Point{}); }, false},
        {"a block that is its own parent",
         [](WorkspaceModel& m) { m.setParent(SavedRule::rule(), SavedRule::rule(), Point{}); }, false},
        {"a node that reaches itself through the table",
         [this](WorkspaceModel& m) {
             // The comparison's left operand names the Color node, whose
             // condition names the comparison again.
             const Uuid comparison = nodeOf(m, SavedRule::comparison());
             // A VariableNode serves here to carry the Color node's id: what the operand leads to
             // is found by looking that id up in the node table, not from the operand's own kind.
             const AnyASTNode colorByID(VariableNode{nodeOf(m, SavedRule::rule()), "x"});
             m.setASTNode(AnyASTNode(BooleanOperatorNode{comparison, BooleanOperator::greaterThanOrEqual, colorByID,
                                                         std::nullopt}));
         },
         false},
        {"undamaged", [](WorkspaceModel&) {}, true},
    };
    // All cases run in one session, so each load also has to replace what the case before it left
    // behind.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorkspaceModel saved = savedRule();
        c.damage(saved);
        session().applySavedWorkspace(saved, true);
        // Blocks, nodes and the published count are checked together, because a refused workspace
        // must not load in part. The sound rule has one node for each of its 4 blocks.
        EXPECT_EQ(workspace().blocks.size(), c.loads ? 4u : 0u);
        EXPECT_EQ(workspace().astNodes.size(), c.loads ? 4u : 0u);
        EXPECT_EQ(controller().blockCount().get(), c.loads ? 4 : 0);
        // The baseline is taken from what was really loaded, so a level emptied by a refused file
        // does not count as edited.
        EXPECT_FALSE(session().hasUnsavedChanges());
    }
}

TEST_F(LevelLoadingTest, UnsavedChangesAppearAfterAMoveAndGoAfterUndo)
{
    // Passing true takes the loaded workspace as the baseline that hasUnsavedChanges() compares
    // with.
    session().applySavedWorkspace(savedRule(), true);
    ASSERT_FALSE(session().hasUnsavedChanges());

    // The checkpoint has to precede the move, since it is the state that undo gives back.
    session().recordUndoCheckpoint();
    controller().moveBlockFromTo(SavedRule::rule(), {100, 100}, {300, 180});
    EXPECT_TRUE(session().hasUnsavedChanges());

    // Undo as the game screen applies it: swap in the recorded copy.
    const std::optional<WorkspaceModel> previous =
        session().undoManager().undo(*SceneViewModel::jsonRoundTrip(workspace()));
    ASSERT_TRUE(previous);
    controller().setWorkspace(*previous);
    // The restored copy encodes to the same data as the baseline. The comparison is by content, so
    // it does not matter that the workspace has been written twice since loading.
    EXPECT_FALSE(session().hasUnsavedChanges());
}

TEST_F(LevelLoadingTest, WithoutABaselineAnyBlockCountsAsAChange)
{
    // A session that has loaded nothing has no baseline, and its empty workspace counts as
    // unchanged. With false the load leaves the baseline unset, and then the mere presence of
    // blocks is a change.
    ASSERT_FALSE(session().sessionBaselineFingerprint().get());
    EXPECT_FALSE(session().hasUnsavedChanges());
    session().applySavedWorkspace(savedRule(), false);
    EXPECT_FALSE(session().sessionBaselineFingerprint().get());
    EXPECT_TRUE(session().hasUnsavedChanges());
}

// A value without a canonical form cannot be compared, so it is never
// taken for "nothing changed".
TEST_F(LevelLoadingTest, AWorkspaceWithoutACanonicalFormCountsAsChanged)
{
    session().captureSessionBaseline();
    const Uuid number = place("Number", {0, 0});
    // The new node reuses the id of the block's node, so it takes that node's place in the table
    // and the workspace now holds the infinite value.
    controller().notifyASTNodeChanged(
        AnyASTNode(NumberNode{*workspace().block(number)->astNodeID().get(), std::numeric_limits<double>::infinity()}));
    EXPECT_TRUE(session().hasUnsavedChanges());
}

TEST_F(LevelLoadingTest, RestartingEmptiesTheLevel)
{
    session().applySavedWorkspace(savedRule(), true);
    session().recordUndoCheckpoint();
    session().setPendingFitToContentAfterCanvasLayout(true);

    // This call does more than record a baseline: it empties the workspace, forgets the undo steps
    // and drops the pending fit. Tests that run several cases in one session use it to start each
    // case afresh.
    session().captureSessionBaseline();
    EXPECT_TRUE(workspace().blocks.empty());
    EXPECT_EQ(controller().blockCount().get(), 0);
    EXPECT_FALSE(session().undoManager().canUndo());
    EXPECT_FALSE(session().pendingFitToContentAfterCanvasLayout().get());
    // The baseline is the encoding of an empty model rather than no baseline at all, so the next
    // block placed is measured against it.
    EXPECT_EQ(session().sessionBaselineFingerprint().get(), WorkspacePersistenceSnapshot::encodedData(WorkspaceModel{}));
    EXPECT_FALSE(session().hasUnsavedChanges());
}

TEST_F(LevelLoadingTest, ChangingTheLayerCountInvalidatesThePictureOnce)
{
    // Called for its effect: it evaluates the untouched workspace and caches the picture under
    // version 0, so there is something to invalidate.
    session().currentCubeColors();
    ASSERT_EQ(session().cachedCubeColorsVersion().get(), 0);
    int notifications = 0;
    // Both subscriptions feed one counter, so 2 below means one notification from the flag and one
    // from the cached version.
    const Subscription flag = session().currentLevelIs3D().didChange().connect([&] { ++notifications; });
    const Subscription version = session().cachedCubeColorsVersion().didChange().connect([&] { ++notifications; });

    session().setCurrentLevelIs3D(false);
    EXPECT_FALSE(session().currentLevelIs3D().get());
    // Workspace versions start at 0, so -1 matches none of them and the next read has to evaluate.
    EXPECT_EQ(session().cachedCubeColorsVersion().get(), -1);
    EXPECT_EQ(notifications, 2);

    // Setting the value already held returns without a write. The count stays at 2 and a valid
    // picture would not be thrown away for nothing.
    session().setCurrentLevelIs3D(false);
    EXPECT_EQ(notifications, 2);
}

TEST_F(LevelLoadingTest, APaletteChangeEndsADragOfABlockItNoLongerOffers)
{
    struct Case {
        const char* dragged;
        bool dragContinues;
    };
    // The first level offers Color, AND, Equals, Variable X, Variable Y and Number.
    for (const Case& c : {Case{"Equals", true}, Case{"Cos", false}}) {
        SCOPED_TRACE(c.dragged);
        session().setDraggingDefinition(definition(c.dragged));
        session().setDragPreviewLocation(Point{5, 5});
        // The two ids belong to no block or socket in this workspace; the target just has to be
        // set so that its clearing can be seen.
        session().setPaletteDropTarget(SceneViewModel::PaletteDropTarget{idFor(1), idFor(2)});
        int targetWrites = 0;
        // Connected after the target was set, so that write is not counted. The subscription ends
        // with the round, before the counter it refers to.
        const Subscription watch = session().paletteDropTarget().didChange().connect([&] { ++targetWrites; });

        session().applyLevelPalette("ch1-l01", {});
        EXPECT_EQ(session().visiblePaletteBlockNames().get()->size(), 6u);
        EXPECT_EQ(session().draggingDefinition().get().has_value(), c.dragContinues);
        EXPECT_EQ(session().dragPreviewLocation().get().has_value(), c.dragContinues);
        EXPECT_EQ(session().paletteDropTarget().get().has_value(), c.dragContinues);
        // A drag that goes on must leave the target unwritten, not write the same value again,
        // while a drag that ends clears it in a single write.
        EXPECT_EQ(targetWrites, c.dragContinues ? 0 : 1);
    }
}

} // namespace
} // namespace quorvane
