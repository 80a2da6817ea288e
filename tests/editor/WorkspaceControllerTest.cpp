// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/WorkspaceController.h"

#include "WorkspaceControllerTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace quorvane {
namespace {

using testing::CapturedLines;
using testing::ControllerFixture;
using testing::idFor;
using testing::makeBlock;
using testing::Timeline;
using Lines = std::vector<std::string>;

// A rule three blocks deep and a free Number:
//   color (100, 100)
//   └── lt "Less Than" (120, 130), in color's condition socket
//       └── x "Variable X" (140, 160), in lt's left socket
//   num (400, 300)
class ChainFixture : public ControllerFixture {
public:
    // Blocks are placed before they are seated because seat needs the ids that place returns. The
    // fixture ends with four blocks and two connections, which the expected counts below build on.
    // The name given to ghost only serves the printed lines; no block is made for it. Its
    // initializer runs before this body although it is declared last.
    ChainFixture()
    {
        color = place("color", "Color", {100, 100});
        lt = place("lt", "Less Than", {120, 130});
        x = place("x", "Variable X", {140, 160});
        num = place("num", "Number", {400, 300});
        seat(lt, color, 0);
        seat(x, lt, 0);
        name(ghost, "ghost");
    }

    Uuid color, lt, x, num;
    const Uuid ghost = idFor(0xEE); // in no table
};

TEST(WorkspaceController, NewControllerStartsAtRest)
{
    const WorkspaceController empty;
    EXPECT_EQ(empty.blockCount().get(), 0);
    EXPECT_EQ(empty.workspaceVersion().get(), 0);
    EXPECT_EQ(empty.astVersion().get(), 0);
    EXPECT_EQ(empty.userConnectCounter().get(), 0);
    EXPECT_EQ(empty.userDisconnectCounter().get(), 0);
    EXPECT_FALSE(empty.undoCheckpoint().get().action);
    EXPECT_TRUE(empty.paletteConfiguration().get().sections.empty());
    EXPECT_EQ(empty.viewport().get(), ViewportState{});
    EXPECT_EQ(empty.viewportSize().get(), (Size{1000, 800}));

    WorkspaceModel three;
    // The tags must differ, since the block count expected below is one for each distinct id.
    for (std::uint8_t tag = 1; tag <= 3; ++tag)
        three.addBlock(makeBlock(idFor(tag)));
    // Loading a model through the constructor sets the block count at once.
    const WorkspaceController loaded(three);
    EXPECT_EQ(loaded.blockCount().get(), 3);
    EXPECT_EQ(loaded.workspaceVersion().get(), 0); // the initial document is not a write
}

// Which observers hear a write of each property.
TEST(WorkspaceController, PropertyWritesNotifyByTheirOwnRules)
{
    struct Case {
        const char* name;
        std::function<void(ChainFixture&)> write;
        Lines heard;
    };
    // Whether a document is heard depends on its set of block ids, not on its content, while the
    // version moves on each write. modifyWorkspace announces the document even when the callback
    // changes nothing, because an edit in place leaves no earlier document to compare with. The
    // viewport has no equality filter, whereas the block count has one.
    const Case cases[] = {
        {"a document with the same block ids only moves the version",
         [](ChainFixture& f) { f.controller.setWorkspace(f.controller.workspace().get()); }, {"workspaceVersion"}},
        {"a document with other block ids is heard",
         [](ChainFixture& f) { f.controller.setWorkspace(WorkspaceModel{}); }, {"workspace", "workspaceVersion"}},
        {"an in-place edit of the document is always heard",
         [](ChainFixture& f) { f.controller.modifyWorkspace([](WorkspaceModel&) {}); },
         {"workspace", "workspaceVersion"}},
        {"an equal viewport is still heard",
         [](ChainFixture& f) { f.controller.setViewport(f.controller.viewport().get()); }, {"viewport"}},
        {"an equal block count is silent", [](ChainFixture& f) { f.controller.setBlockCount(4); }, {}},
        {"a refresh of a current block count is silent", [](ChainFixture& f) { f.controller.refreshBlockCount(); },
         {}},
        {"a stale block count is refreshed",
         [](ChainFixture& f) {
             // Makes the stored count wrong on purpose. The refresh then counts the four blocks of
             // the document, so both writes change the value and both are heard.
             f.controller.setBlockCount(9);
             f.controller.refreshBlockCount();
         },
         {"blockCount=9", "blockCount=4"}},
        {"the version moves for whoever swaps documents",
         [](ChainFixture& f) { f.controller.incrementASTVersion(); }, {"astVersion"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChainFixture f;
        // Read after the fixture is built, so that only the write under test is measured.
        const std::int64_t version = f.controller.workspaceVersion().get();
        // Starts listening after the fixture's own placing and seating, which would otherwise fill
        // the first entries.
        Timeline timeline(f);
        c.write(f);
        EXPECT_EQ(timeline.entries, c.heard);
        // The version must rise by one for each announcement expected: a row that lists
        // "workspaceVersion" once expects version + 1, and the viewport row expects no change.
        const auto versionWrites = std::ranges::count(c.heard, std::string("workspaceVersion"));
        EXPECT_EQ(f.controller.workspaceVersion().get(), version + versionWrites);
    }
}

TEST(WorkspaceController, EveryUndoCheckpointWriteIsHeard)
{
    WorkspaceController controller;
    int heard = 0;
    const Subscription subscription = controller.undoCheckpoint().didChange().connect([&] { ++heard; });
    int recorded = 0;
    controller.setUndoCheckpoint([&] { ++recorded; });
    controller.setUndoCheckpoint([&] { ++recorded; });
    // Runs the stored action once by hand. That recorded ends at 1 shows that setting a checkpoint
    // does not itself run it.
    controller.undoCheckpoint().get().action();
    controller.setUndoCheckpoint(nullptr);
    controller.setUndoCheckpoint(nullptr);
    // Two callables and two nulls make four notifications; null written over null counts too, so
    // observers cannot take a notification to mean that the value changed.
    EXPECT_EQ(heard, 4);
    EXPECT_EQ(recorded, 1);
    EXPECT_FALSE(controller.undoCheckpoint().get().action);
}

// What each operation tells its observers, in order: the document
// ("workspace", heard only when the set of block ids changes), the counters
// and the events.
TEST(WorkspaceController, OperationsCountAndAnnounceInOrder)
{
    struct Case {
        const char* name;
        std::function<void(ChainFixture&)> operation;
        Lines heard;
    };
    // Counts start from the fixture's four blocks: adding gives 5, removing one gives 3, and
    // removing lt with x beneath it gives 2. A value edit moves workspaceVersion before
    // astVersion, but emptying a parent's slot during a removal reports the node change first and
    // the document after it. Moves and removals of an unknown id are still announced, except by
    // moveBlockFromTo, which stays silent for unknown and seated blocks. Its tolerance lies
    // between 0.00005, which is dropped, and 0.0002, which is a move.
    const Case cases[] = {
        {"addBlock",
         [](ChainFixture& f) {
             // The id is named before the call so that the timeline can print "new" for it.
             f.name(idFor(0xA0), "new");
             f.controller.addBlock(makeBlock(idFor(0xA0)));
         },
         {"workspace", "workspaceVersion", "blockCount=5", "blockAdded(new)"}},
        {"addBlock replacing a block with the same id",
         [](ChainFixture& f) { f.controller.addBlock(makeBlock(f.num, {1, 1})); },
         {"workspaceVersion", "blockAdded(num)"}},
        {"moveBlock", [](ChainFixture& f) { f.controller.moveBlock(f.num, {10, 20}); },
         {"workspaceVersion", "blockMoved(num 10,20)"}},
        {"moveBlock to where the block stands", [](ChainFixture& f) { f.controller.moveBlock(f.num, {400, 300}); },
         {"workspaceVersion", "blockMoved(num 400,300)"}},
        {"moveBlock of an unknown id", [](ChainFixture& f) { f.controller.moveBlock(f.ghost, {1, 2}); },
         {"workspaceVersion", "blockMoved(ghost 1,2)"}},
        {"removeBlock of a root block", [](ChainFixture& f) { f.controller.removeBlock(f.num); },
         {"workspace", "workspaceVersion", "blockCount=3", "blockRemoved(num)"}},
        {"removeBlock of a seated block empties the parent's slot first",
         [](ChainFixture& f) { f.controller.removeBlock(f.x); },
         {"astVersion", "astNodeChanged(lt.node)", "workspace", "workspaceVersion", "blockCount=3",
          "blockRemoved(x)"}},
        {"removeBlockTree announces the block passed, not its subtree",
         [](ChainFixture& f) { f.controller.removeBlockTree(f.lt); },
         {"astVersion", "astNodeChanged(color.node)", "workspace", "workspaceVersion", "blockCount=2",
          "blockRemoved(lt)"}},
        {"removeBlock of an unknown id", [](ChainFixture& f) { f.controller.removeBlock(f.ghost); },
         {"workspaceVersion", "blockRemoved(ghost)"}},
        {"notifyASTNodeChanged",
         [](ChainFixture& f) {
             // This node belongs to no block in the document; the change is announced all the
             // same, under the node's own id.
             f.name(idFor(0xA1), "n");
             f.controller.notifyASTNodeChanged(AnyASTNode(NumberNode{idFor(0xA1), 1}));
         },
         {"workspaceVersion", "astVersion", "astNodeChanged(n)"}},
        {"setNumberValue", [](ChainFixture& f) { f.controller.setNumberValue(f.num, 2.5); },
         {"workspaceVersion", "astVersion", "astNodeChanged(num.node)"}},
        {"setNumberValue with the value held", [](ChainFixture& f) { f.controller.setNumberValue(f.num, 0.0); },
         {"workspaceVersion", "astVersion", "astNodeChanged(num.node)"}},
        {"setNumberValue refused", [](ChainFixture& f) { f.controller.setNumberValue(f.color, 1.0); }, {}},
        {"setColorValue", [](ChainFixture& f) { f.controller.setColorValue(f.color, BasicColor::red); },
         {"workspaceVersion", "astVersion", "astNodeChanged(color.node)"}},
        {"removeASTNode", [](ChainFixture& f) { f.controller.removeASTNode(f.nodeID(f.num)); },
         {"workspaceVersion", "astNodeRemoved(num.node)"}},
        {"clearWorkspace leaves blockCount to the caller", [](ChainFixture& f) { f.controller.clearWorkspace(); },
         {"workspace", "workspaceVersion", "workspaceCleared"}},
        {"setBlockPosition", [](ChainFixture& f) { f.controller.setBlockPosition(f.lt, {0, 0}); },
         {"workspaceVersion", "blockMoved(lt 0,0)"}},
        {"setBlockPosition of an unknown id", [](ChainFixture& f) { f.controller.setBlockPosition(f.ghost, {5, 5}); },
         {"workspaceVersion", "blockMoved(ghost 5,5)"}},
        {"moveBlockFromTo of a root block",
         [](ChainFixture& f) { f.controller.moveBlockFromTo(f.color, {100, 100}, {0, 0}); },
         {"workspaceVersion", "blockMoved(color 0,0)"}},
        {"moveBlockFromTo of a seated block",
         [](ChainFixture& f) { f.controller.moveBlockFromTo(f.lt, {120, 130}, {500, 500}); }, {}},
        {"moveBlockFromTo of an unknown id",
         [](ChainFixture& f) { f.controller.moveBlockFromTo(f.ghost, {0, 0}, {50, 50}); }, {}},
        {"moveBlockFromTo within the tolerance",
         [](ChainFixture& f) { f.controller.moveBlockFromTo(f.color, {10, 10}, {10.00005, 9.99995}); }, {}},
        {"moveBlockFromTo just past the tolerance",
         [](ChainFixture& f) { f.controller.moveBlockFromTo(f.color, {10, 10}, {10.0002, 10}); },
         {"workspaceVersion", "blockMoved(color 10.0002,10)"}},
        {"registerBlockDefinition",
         [](ChainFixture& f) { f.controller.registerBlockDefinition(f.definition("Pi")); }, {}},
        {"zoom", [](ChainFixture& f) { f.controller.zoom(2.0, {0, 0}); }, {"viewport"}},
        {"fitRect sets the scale, then the offset",
         [](ChainFixture& f) { f.controller.fitRect(Rect(0, 0, 10, 10), 0); }, {"viewport", "viewport"}},
        {"zoomToFit", [](ChainFixture& f) { f.controller.zoomToFit(); }, {"viewport", "viewport"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChainFixture f;
        // The timeline must exist before the operation runs and after the fixture is complete,
        // since it is compared as a whole: an extra, missing or reordered entry fails the row.
        Timeline timeline(f);
        c.operation(f);
        EXPECT_EQ(timeline.entries, c.heard);
    }
}

// root (100, 100) holds child (120, 130), which holds grandchild (140, 160).
TEST(WorkspaceController, MovesReachDirectChildrenOrWholeSubtrees)
{
    struct Positions {
        Point root, child, grandchild;
    };
    struct Case {
        const char* name;
        std::function<void(ChainFixture&)> move;
        Positions after;
    };
    // Moving color from (100, 100) to (150, 80) is a shift of (50, -20). The child goes from (120,
    // 130) to (170, 110), and the grandchild, where it is carried, from (140, 160) to (190, 140).
    // Moving lt to (0, 0) shifts x by (-120, -130), which gives (20, 30).
    const Case cases[] = {
        {"moveBlock carries direct children only", [](ChainFixture& f) { f.controller.moveBlock(f.color, {150, 80}); },
         {{150, 80}, {170, 110}, {140, 160}}},
        {"setBlockPosition carries the subtree",
         [](ChainFixture& f) { f.controller.setBlockPosition(f.color, {150, 80}); },
         {{150, 80}, {170, 110}, {190, 140}}},
        {"moveBlockFromTo commits a live drag of the root alone",
         [](ChainFixture& f) {
             // The root already stands at its target when the move is committed, so the shift for
             // its descendants has to come from the two points passed. Taken from the current
             // position it would be zero, and the children would stay behind.
             f.block(f.color)->position().set({150, 80}); // the view moved the block while dragging
             f.controller.moveBlockFromTo(f.color, {100, 100}, {150, 80});
         },
         {{150, 80}, {170, 110}, {190, 140}}},
        {"setBlockPosition on a middle block leaves its parent",
         [](ChainFixture& f) { f.controller.setBlockPosition(f.lt, {0, 0}); }, {{100, 100}, {0, 0}, {20, 30}}},
        {"moveBlockFromTo ignores a block in a socket",
         [](ChainFixture& f) { f.controller.moveBlockFromTo(f.lt, {120, 130}, {0, 0}); },
         {{100, 100}, {120, 130}, {140, 160}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChainFixture f;
        c.move(f);
        EXPECT_EQ(f.position(f.color), c.after.root);
        EXPECT_EQ(f.position(f.lt), c.after.child);
        EXPECT_EQ(f.position(f.x), c.after.grandchild);
        // Moves never touch the tree itself.
        EXPECT_EQ(f.block(f.lt)->parentBlockID().get(), f.color);
        // The relative position keeps the value it had from seating, even where moveBlock changed
        // the distance between lt and x.
        EXPECT_EQ(f.block(f.x)->relativePosition().get(), (Point{0, 0}));
    }
}

// lt holds x (left) and num (right) and sits in color.
class RemovalTest : public ::testing::Test {
protected:
    // Seats num in lt's second socket, the third connection after the two made by the fixture. lt
    // is an end of all three, which is why the removals below expect none to remain. If the ASSERT
    // fails here, GoogleTest skips the test body.
    void SetUp() override
    {
        f.seat(f.num, f.lt, 1);
        ASSERT_EQ(f.controller.workspace().get().connections.size(), 3u);
    }

    // Asks the controller again on each call, so a test that uses it after an operation reads the
    // document as it then stands.
    const WorkspaceModel& model() const { return f.controller.workspace().get(); }
    const ColorNode& colorNode() const { return *f.node(f.color).asColor(); }

    ChainFixture f;
};

TEST_F(RemovalTest, RemoveBlockFreesItsChildrenAsRootBlocks)
{
    // Removes one block out of four. Its children are detached rather than deleted: they lose
    // their parent and their relative position but keep their nodes.
    f.controller.removeBlock(f.lt);

    EXPECT_EQ(f.block(f.lt), nullptr);
    // The parent's condition must be emptied too, or color's node would go on holding the removed
    // comparison.
    EXPECT_FALSE(model().astNode(f.nodeID(f.color))->asColor()->content.has_value());
    for (const Uuid& child : {f.x, f.num}) {
        SCOPED_TRACE(f.nameOf(child));
        EXPECT_TRUE(f.block(child)->isRootBlock());
        EXPECT_FALSE(f.block(child)->relativePosition().get().has_value());
        EXPECT_TRUE(model().astNode(f.nodeID(child)).has_value());
    }
    EXPECT_TRUE(model().connections.empty());
    EXPECT_EQ(f.controller.blockCount().get(), 3);
}

TEST_F(RemovalTest, RemoveBlockTreeTakesTheSubtreeWithItsNodes)
{
    // Taken before the removal, because the id is read through the block x, which is gone
    // afterwards.
    const Uuid xNode = f.nodeID(f.x);
    f.controller.removeBlockTree(f.lt);

    EXPECT_EQ(model().blocks.size(), 1u);
    EXPECT_NE(f.block(f.color), nullptr);
    EXPECT_FALSE(colorNode().content.has_value());
    EXPECT_FALSE(model().astNode(xNode).has_value());
    // The one node left is color's, so the nodes of lt and num went along with that of x.
    EXPECT_EQ(model().astNodes.size(), 1u);
    EXPECT_TRUE(model().connections.empty());
    EXPECT_EQ(f.controller.blockCount().get(), 1);
}

TEST_F(RemovalTest, ParentWithoutADefinitionKeepsItsNodeButTheBlockGoes)
{
    // Works on a copy of the table and writes it back whole. Without its definition, color's block
    // is still in the document but its sockets can no longer be looked up.
    WorkspaceController::BlockDefinitions definitions = f.controller.blockDefinitions().get();
    definitions.erase(f.definition("Color").id());
    f.controller.setBlockDefinitions(definitions);
    // Read after the definitions were replaced, so the comparison at the end covers the removal
    // alone.
    const std::int64_t astVersion = f.controller.astVersion().get();

    f.controller.removeBlockTree(f.lt);

    EXPECT_EQ(f.block(f.lt), nullptr);
    // The removal goes through for the block while color's node still holds its old condition. As
    // that node was not edited, astVersion must not move either.
    EXPECT_TRUE(colorNode().content.has_value());
    EXPECT_EQ(f.controller.astVersion().get(), astVersion);
}

TEST(WorkspaceController, SetNumberValueRefusesWhatItCannotStore)
{
    struct Case {
        const char* name;
        std::function<Uuid(ChainFixture&)> block;
        double value;
        Lines printed;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    // Two kinds of refusal: a block that has no Number node to write to is refused without a
    // message, while a value that is not finite prints one line naming the value. Both return
    // false and notify nobody.
    const Case cases[] = {
        {"a Color block", [](ChainFixture& f) { return f.color; }, 1.0, {}},
        {"a Variable block", [](ChainFixture& f) { return f.x; }, 1.0, {}},
        {"a block without a node",
         [](ChainFixture& f) {
             f.controller.addBlock(makeBlock(idFor(0xA2)));
             return idFor(0xA2);
         },
         1.0, {}},
        {"a block whose node is gone",
         [](ChainFixture& f) {
             // The block goes on naming the removed node, so this row has an id that leads
             // nowhere, unlike the row above, whose block has no node at all.
             f.controller.removeASTNode(f.nodeID(f.num));
             return f.num;
         },
         1.0, {}},
        {"an unknown block", [](ChainFixture& f) { return f.ghost; }, 1.0, {}},
        {"NaN", [](ChainFixture& f) { return f.num; }, nan,
         {"❌ WorkspaceController.setNumberValue - value is not finite: nan"}},
        {"infinity", [](ChainFixture& f) { return f.num; }, infinity,
         {"❌ WorkspaceController.setNumberValue - value is not finite: inf"}},
        {"minus infinity", [](ChainFixture& f) { return f.num; }, -infinity,
         {"❌ WorkspaceController.setNumberValue - value is not finite: -inf"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChainFixture f;
        // Runs before the timeline and the capture begin, because some rows add a block or remove
        // a node here and those events are not part of the refusal.
        const Uuid block = c.block(f);
        Timeline timeline(f);
        CapturedLines captured;
        EXPECT_FALSE(f.controller.setNumberValue(block, c.value));
        EXPECT_EQ(timeline.entries, Lines{});
        EXPECT_EQ(captured.lines, c.printed);
    }

    ChainFixture f;
    EXPECT_EQ(f.node(f.num).asNumber()->value, 0.0);
    EXPECT_TRUE(f.controller.setNumberValue(f.num, -2.5));
    EXPECT_EQ(f.node(f.num).asNumber()->value, -2.5);
    // The value is replaced under the same node id, so references to the node by id still hold.
    EXPECT_EQ(f.node(f.num).id(), f.nodeID(f.num));
}

TEST(WorkspaceController, SetColorValueKeepsTheNodeAndItsCondition)
{
    ChainFixture f;
    const Uuid nodeID = f.nodeID(f.color);

    // The color node also carries the rule's condition, so a color change has to keep the content
    // along with the id. A node rebuilt from the color alone would lose the seated "Less Than".
    EXPECT_TRUE(f.controller.setColorValue(f.color, BasicColor::teal));

    const AnyASTNode node = f.node(f.color);
    EXPECT_EQ(node.id(), nodeID);
    EXPECT_EQ(node.asColor()->selectedColor, BasicColor::teal);
    ASSERT_TRUE(node.asColor()->content.has_value());
    EXPECT_EQ(node.asColor()->content->id(), f.nodeID(f.lt));
    // num has a node, but of another kind, and is refused.
    EXPECT_FALSE(f.controller.setColorValue(f.num, BasicColor::teal));
}

TEST(WorkspaceController, RemoveASTNodeAlsoDropsTheRootEntry)
{
    ChainFixture f;
    const Uuid nodeID = f.nodeID(f.color);
    // Lists color's node as a root by hand, so that the removal has an entry to drop.
    f.controller.modifyWorkspace([&](WorkspaceModel& model) { model.addRootNodeID(nodeID); });

    f.controller.removeASTNode(nodeID);

    EXPECT_FALSE(f.controller.workspace().get().astNode(nodeID).has_value());
    EXPECT_FALSE(f.controller.workspace().get().rootNodeIDs.contains(nodeID));
    EXPECT_EQ(f.block(f.color)->astNodeID().get(), nodeID); // the block still names it
}

TEST(WorkspaceController, RegisteringADefinitionReplacesOneWithItsId)
{
    WorkspaceController controller;
    // Serves only as a source of definitions. The controller under test is a separate one that
    // starts without "Pi", and f must outlive the reference taken next.
    const ControllerFixture f;
    const BlockDefinition& pi = f.definition("Pi");
    EXPECT_EQ(controller.blockDefinition(pi.id()), std::nullopt);

    int heard = 0;
    const Subscription subscription = controller.blockDefinitions().didChange().connect([&] { ++heard; });
    controller.registerBlockDefinition(pi);
    // Differs from pi in the name and in the argument passed as nullopt. It keeps the id, which is
    // the key of the table, so registering it replaces the entry and the size stays 1.
    const BlockDefinition renamed(pi.id(), "Tau", pi.category(), std::nullopt, pi.shape(), pi.inputSockets(),
                                  pi.outputSocket(), pi.astNode());
    controller.registerBlockDefinition(renamed);
    controller.registerBlockDefinition(renamed);

    EXPECT_EQ(heard, 3); // even an identical definition is an edit of the table
    EXPECT_EQ(controller.blockDefinitions().get().size(), 1u);
    EXPECT_EQ(controller.blockDefinition(pi.id()), renamed);
}

} // namespace
} // namespace quorvane
