// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/workspace/WorkspaceModel.h"

#include "WorkspaceTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace quorvane {
namespace {

using testing::BlockNotifications;
using testing::idFor;
using testing::makeBlock;
using IDSet = WorkspaceModel::IDSet;

// Two trees and a stray:
//   root R (100, 100)          separate S (500, 500)
//   ├── A (110, 100), rel (10, 0), in R's socket 1
//   │   └── C (115, 100), rel (5, 0), in A's socket 1
//   └── B (120, 100), rel (20, 0), in R's socket 2
// Each block has its own node; R's and S's nodes are marked as roots.
class WorkspaceModelTest : public ::testing::Test {
protected:
    // The tests use idFor(0x77) and idFor(0x88) for things the model does not hold, so new blocks
    // here must not take those tags.
    static inline const Uuid R = idFor(0x10), A = idFor(0x11), B = idFor(0x12), C = idFor(0x13), S = idFor(0x14);
    static inline const Uuid rSocket1 = idFor(0x21), rSocket2 = idFor(0x22), aSocket1 = idFor(0x23),
                             output = idFor(0x2F);
    static inline const Uuid rToA = idFor(0x31), rToB = idFor(0x32), aToC = idFor(0x33);

    // Derives the node's identifier from the block's first byte: R, all 0x10, gives 0x40, 0x10 and
    // then zeros. idFor repeats one byte throughout, so no node identifier equals a block's.
    static Uuid nodeOf(const Uuid& blockID) { return Uuid(Uuid::Bytes{0x40, blockID.bytes()[0]}); }

    void SetUp() override { build(); }

    void build()
    {
        // Starts from an empty model, because the table tests call build again for each case after
        // the previous one moved or removed blocks.
        model = WorkspaceModel{};
        place(R, {100, 100});
        place(A, {110, 100}, R, Point{10, 0});
        place(B, {120, 100}, R, Point{20, 0});
        place(C, {115, 100}, A, Point{5, 0});
        place(S, {500, 500});
        // Connections run from the child's output to the parent's socket. The blocks share one
        // output identifier, so the block identifier beside it tells the sources apart.
        model.addConnection({rToA, A, output, R, rSocket1});
        model.addConnection({rToB, B, output, R, rSocket2});
        model.addConnection({aToC, C, output, A, aSocket1});
        model.addRootNodeID(nodeOf(R));
        model.addRootNodeID(nodeOf(S));
    }

    // Stores both positions as given. The caller keeps them consistent: A stands at R's (100, 100)
    // plus its relative (10, 0), which is (110, 100).
    void place(const Uuid& id, Point position, std::optional<Uuid> parent = std::nullopt,
               std::optional<Point> relative = std::nullopt)
    {
        model.addBlock(makeBlock(id, position, parent, relative, nodeOf(id)));
        model.setASTNode(AnyASTNode(NumberNode{nodeOf(id), 1.0}));
    }

    // The block must be in the model; the result of the lookup is dereferenced unchecked.
    Point positionOf(const Uuid& id) const { return model.block(id)->position().get(); }

    // Collects into a set so that expectations do not depend on the order in which the model
    // returns blocks.
    static IDSet idsOf(const WorkspaceModel::Blocks& blocks)
    {
        IDSet ids;
        for (const auto& block : blocks)
            ids.insert(block->id());
        return ids;
    }

    static IDSet connectionIDs(const WorkspaceModel::Connections& connections)
    {
        IDSet ids;
        for (const auto& connection : connections)
            ids.insert(connection.id);
        return ids;
    }

    static IDSet keysOf(const auto& map)
    {
        IDSet keys;
        for (const auto& [key, value] : map)
            keys.insert(key);
        return keys;
    }

    WorkspaceModel model;
};

TEST_F(WorkspaceModelTest, TreeQueries)
{
    EXPECT_EQ(idsOf(model.rootBlocks()), (IDSet{R, S}));
    EXPECT_TRUE(model.isRootBlock(R));
    EXPECT_FALSE(model.isRootBlock(A));
    // An unknown identifier is answered with false, and further down with an empty set, rather
    // than with an error.
    EXPECT_FALSE(model.isRootBlock(idFor(0x77)));
    EXPECT_EQ(model.parentBlock(C)->id(), A);
    EXPECT_EQ(model.parentBlock(R), nullptr);
    EXPECT_EQ(idsOf(model.childBlocks(R)), (IDSet{A, B}));
    // Includes C, two levels down, but not the starting block itself.
    EXPECT_EQ(model.descendantBlockIDs(R), (IDSet{A, B, C}));
    EXPECT_EQ(model.descendantBlockIDs(idFor(0x77)), IDSet{});
    // A is the source of rToA and the target of aToC; both ends count as involvement.
    EXPECT_EQ(connectionIDs(model.connectionsInvolvingBlock(A)), (IDSet{rToA, aToC}));
    // A's own socket holds C; the socket of R in which A sits is R's, not A's.
    EXPECT_EQ(model.connectedSocketIDs(A), IDSet{aSocket1});
    EXPECT_EQ(model.connectedSocketIDs(R), (IDSet{rSocket1, rSocket2}));
}

TEST_F(WorkspaceModelTest, ParentOfAMissingParentIsNull)
{
    // Takes out R alone, so A keeps its link to it. A then has no parent block to return, yet is
    // no root either, because a root is a block without a parent link.
    model.takeBlock(R);
    EXPECT_EQ(model.parentBlock(A), nullptr);
    EXPECT_FALSE(model.isRootBlock(A));
}

TEST_F(WorkspaceModelTest, AddingABlockUnderAnExistingIdReplacesIt)
{
    const auto replacement = makeBlock(A, {0, 0});
    model.addBlock(replacement);
    EXPECT_EQ(model.blocks.size(), 5u);
    // Compares addresses: the model holds the very object it was given.
    EXPECT_EQ(model.block(A), replacement);
}

TEST_F(WorkspaceModelTest, RootNodesSkipIdsWithoutANode)
{
    model.addRootNodeID(idFor(0x88));
    std::vector<Uuid> rootNodeIDs;
    for (const AnyASTNode& node : model.rootNodes())
        rootNodeIDs.push_back(node.id());
    // The order of rootNodes is not part of the expectation, so it is sorted away.
    std::ranges::sort(rootNodeIDs);
    EXPECT_EQ(rootNodeIDs, (std::vector<Uuid>{nodeOf(R), nodeOf(S)}));

    // Removing a node that is not there still clears its root entry.
    model.removeASTNode(idFor(0x88));
    EXPECT_FALSE(model.rootNodeIDs.contains(idFor(0x88)));
}

TEST_F(WorkspaceModelTest, MovingATree)
{
    // dx and dy are the shift expected for each block of the tree.
    struct Case {
        const char* name;
        std::optional<Point> target;
        std::optional<WorkspaceModel::Offset> offset;
        double dx;
        double dy;
    };
    // A target is turned into a shift from where the root stands: (130, 90) less (100, 100) is
    // (30, -10). In the third case (101, 100) gives (1, 0), and the offset of (50, 50) is ignored.
    const Case cases[] = {
        {"to a target", Point{130, 90}, std::nullopt, 30, -10},
        {"by an offset", std::nullopt, WorkspaceModel::Offset{-5, 7}, -5, 7},
        {"a target wins over an offset", Point{101, 100}, WorkspaceModel::Offset{50, 50}, 1, 0},
        {"neither", std::nullopt, std::nullopt, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        build();
        model.moveBlockTree(R, c.target, c.offset);
        EXPECT_EQ(positionOf(R), (Point{100 + c.dx, 100 + c.dy}));
        EXPECT_EQ(positionOf(A), (Point{110 + c.dx, 100 + c.dy}));
        EXPECT_EQ(positionOf(C), (Point{115 + c.dx, 100 + c.dy}));
        EXPECT_EQ(positionOf(S), (Point{500, 500}));
        // Parent and child shift by the same amount, so the relative position must stay as it was.
        EXPECT_EQ(model.block(A)->relativePosition().get(), (Point{10, 0}));
    }
}

TEST_F(WorkspaceModelTest, MovingATreeToWhereItStandsNotifiesNoOne)
{
    BlockNotifications onRoot(*model.block(R));
    BlockNotifications onChild(*model.block(C));
    // The target equals the present position, so the shift is zero, and neither the root nor a
    // block two levels down may notify.
    model.moveBlockTree(R, Point{100, 100}, std::nullopt);
    EXPECT_EQ(onRoot.total() + onChild.total(), 0);
}

TEST_F(WorkspaceModelTest, SettingAPositionMovesTheBlockAlone)
{
    model.setBlockPosition(R, {0, 0});
    EXPECT_EQ(positionOf(R), (Point{0, 0}));
    // The child stays at its absolute place, unlike with moveBlockTree, so its position no longer
    // equals R's plus its relative one.
    EXPECT_EQ(positionOf(A), (Point{110, 100}));
}

TEST_F(WorkspaceModelTest, DetachingAChild)
{
    model.setBlockPosition(R, {200, 300}); // A's own position is now stale
    EXPECT_TRUE(model.detachFromParent(A));
    const auto a = model.block(A);
    // Computed from the parent's current position: (200, 300) plus the relative (10, 0) gives
    // (210, 300), not the stale (110, 100).
    EXPECT_EQ(a->position().get(), (Point{210, 300}));
    EXPECT_EQ(a->parentBlockID().get(), std::nullopt);
    EXPECT_EQ(a->relativePosition().get(), std::nullopt);
    // Only the link to the parent goes; A keeps C in its own socket.
    EXPECT_EQ(keysOf(model.connections), (IDSet{rToB, aToC}));
    EXPECT_EQ(keysOf(model.astNodes).size(), 5u);
}

TEST_F(WorkspaceModelTest, DetachingFromAMissingParentKeepsThePosition)
{
    model.takeBlock(R);
    EXPECT_TRUE(model.detachFromParent(A));
    // With no parent to add the relative position to, the block's last own position stands.
    EXPECT_EQ(positionOf(A), (Point{110, 100}));
    EXPECT_EQ(model.block(A)->parentBlockID().get(), std::nullopt);
    EXPECT_EQ(model.block(A)->relativePosition().get(), std::nullopt);
    // The connection to the absent parent is removed too, although taking R out had left it in
    // place.
    EXPECT_EQ(keysOf(model.connections), (IDSet{rToB, aToC}));
}

TEST_F(WorkspaceModelTest, DetachingARootOrUnknownBlockChangesNothing)
{
    // Covers both ways to have nothing to detach from: R has no parent, and the other identifier
    // names no block.
    for (const Uuid& id : {R, idFor(0x77)}) {
        BlockNotifications notifications(*model.block(R));
        EXPECT_FALSE(model.detachFromParent(id));
        EXPECT_EQ(notifications.total(), 0);
        EXPECT_EQ(model.connections.size(), 3u);
    }
}

TEST_F(WorkspaceModelTest, RemovingABlockKeepsItsChildrenAsRoots)
{
    model.removeBlockKeepingChildren(R);
    EXPECT_EQ(keysOf(model.blocks), (IDSet{A, B, C, S}));
    for (const Uuid& child : {A, B}) {
        EXPECT_TRUE(model.isRootBlock(child));
        EXPECT_EQ(model.block(child)->relativePosition().get(), std::nullopt);
    }
    // R has not moved, so its position plus the relative one, 100 + 10 and 100 + 20, gives the
    // places the children already had.
    EXPECT_EQ(positionOf(A), (Point{110, 100}));
    EXPECT_EQ(positionOf(B), (Point{120, 100}));
    EXPECT_EQ(model.parentBlock(C)->id(), A);
    EXPECT_EQ(keysOf(model.connections), IDSet{aToC});
    EXPECT_EQ(keysOf(model.astNodes), (IDSet{nodeOf(A), nodeOf(B), nodeOf(C), nodeOf(S)}));
    // A and B are root blocks now, but their nodes are not marked as roots. Being a root block and
    // having a root node are separate facts.
    EXPECT_EQ(model.rootNodeIDs, IDSet{nodeOf(S)});
}

TEST_F(WorkspaceModelTest, RemovingATreeRemovesEveryLevelAndLeavesOtherTrees)
{
    model.removeBlockTree(R);
    EXPECT_EQ(keysOf(model.blocks), IDSet{S});
    // All three connections lie inside R's tree, so none is left.
    EXPECT_TRUE(model.connections.empty());
    EXPECT_EQ(keysOf(model.astNodes), IDSet{nodeOf(S)});
    EXPECT_EQ(model.rootNodeIDs, IDSet{nodeOf(S)});
}

// A damaged file may link blocks into a cycle; every walk must still end.
TEST_F(WorkspaceModelTest, WalksEndOnCyclicParentLinks)
{
    struct Case {
        const char* name;
        std::function<void(WorkspaceModel&)> damage;
        IDSet descendantsOfR;
    };
    // In the first case the links run in a ring from R to A to C and back to R. R is never listed
    // among its own descendants, even when it is its own child. In the last case C hangs only from
    // itself, so it has left R's tree and is not expected.
    const Case cases[] = {
        {"R's parent is C", [](WorkspaceModel& m) { m.setParent(R, C, Point{1, 1}); }, IDSet{A, B, C}},
        {"R is its own parent", [](WorkspaceModel& m) { m.setParent(R, R, Point{1, 1}); }, IDSet{A, B, C}},
        {"C is its own parent", [](WorkspaceModel& m) { m.setParent(C, C, Point{1, 1}); }, IDSet{A, B}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        build();
        c.damage(model);
        EXPECT_EQ(model.descendantBlockIDs(R), c.descendantsOfR);

        // Each block moves once, however many ways lead to it.
        model.moveBlockTree(R, std::nullopt, WorkspaceModel::Offset{1, 0});
        EXPECT_EQ(positionOf(R), (Point{101, 100}));
        for (const Uuid& id : c.descendantsOfR)
            EXPECT_EQ(positionOf(id).x, (id == A ? 111 : id == B ? 121 : 116));

        model.removeBlockTree(R);
        EXPECT_FALSE(model.blocks.contains(R));
        for (const Uuid& id : c.descendantsOfR)
            EXPECT_FALSE(model.blocks.contains(id));
    }
}

TEST_F(WorkspaceModelTest, PlainCopiesShareBlocks)
{
    // Copies the maps but not the blocks they point to: moving S through the copy shows in model,
    // while removing a connection from the copy does not.
    WorkspaceModel copy = model;
    copy.setBlockPosition(S, {1, 1});
    EXPECT_EQ(positionOf(S), (Point{1, 1}));
    copy.removeConnection(rToA);
    EXPECT_TRUE(model.connections.contains(rToA));
}

TEST_F(WorkspaceModelTest, EqualityComparesBlockIdentifiersOnly)
{
    WorkspaceModel other;
    for (const Uuid& id : {R, A, B, C, S})
        other.addBlock(makeBlock(id, {-1, -1}));
    // Equal although other has different positions and no parents, nodes or connections. Tests
    // that need those compared must do so themselves.
    EXPECT_EQ(model, other);

    other.takeBlock(S);
    EXPECT_NE(model, other);
    // Brings the count back to five with a different identifier, so comparing sizes alone would
    // not be enough.
    other.addBlock(makeBlock(idFor(0x77)));
    EXPECT_NE(model, other);
}

} // namespace
} // namespace quorvane
