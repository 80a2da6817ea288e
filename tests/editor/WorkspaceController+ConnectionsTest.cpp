// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/WorkspaceController.h"

#include "WorkspaceControllerTestSupport.h"
#include "core/JsonWriter.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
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

// Checks how the controller connects, reseats, detaches, removes and relinks blocks. A link lives
// in three places: the connection record, the child's parent link with its relative position, and
// the operand slot in the parent's node. The tests pin down which of the three an operation writes
// and in what order it announces the changes. They bring a new fixture to its starting state first
// and attach the Timeline and CapturedLines afterwards, so that setup is not recorded. A refused
// request must leave the workspace and the Timeline untouched.
const std::string create = "WorkspaceController.createConnection - ";

// Two Add blocks, two Numbers and a Less Than, all free.
class ConnectionFixture : public ControllerFixture {
public:
    ConnectionFixture()
    {
        add = place("add", "Add", {300, 200});
        add2 = place("add2", "Add", {600, 200});
        num = place("num", "Number", {50, 50});
        num2 = place("num2", "Number", {80, 80});
        lt = place("lt", "Less Than", {400, 400});
        // The ghost gets a name but no block, so looking it up in the workspace fails.
        name(ghost, "ghost");
    }

    // The operands of an Add block's node, by node id.
    std::optional<Uuid> operand(const Uuid& block, bool left) const
    {
        // The member call needs this-> because the local variable of the same name already hides
        // it inside its own initialiser. The result is used without a check, so pass a block whose
        // node is an arithmetic operator.
        const ArithmeticOperatorNode* node = this->node(block).asArithmeticOperator();
        const std::optional<AnyASTNode>& slot = left ? node->left : node->right;
        return slot ? std::optional(slot->id()) : std::nullopt;
    }

    // Turns the whole workspace into text, so that one comparison shows whether a request changed
    // something in it.
    std::string snapshot() const { return encodeJson(controller.workspace().get()).dump(); }

    // The two progress lines every request that finds both blocks prints.
    Lines opening(const Uuid& child, const Uuid& parent, const Uuid& socket) const
    {
        // Both blocks must exist, since their child flags are read here. The flags are those at
        // the time of this call, not at the time of the request, so lines built after a successful
        // connect can differ from what was printed.
        return {"🔗 " + create + "fromBlock: " + child.shortString() + ", toBlock: " + parent.shortString()
                    + ", toSocket: " + socket.shortString(),
                "🔗 " + create + "fromBlock.isChildBlock: " + flag(block(child)->isChildBlock())
                    + ", toBlock.isChildBlock: " + flag(block(parent)->isChildBlock())};
    }

    static std::string flag(bool value) { return value ? "true" : "false"; }

    Uuid add, add2, num, num2, lt;
    // Set before the constructor body runs, which is why the body can already name it.
    const Uuid ghost = idFor(0xEE);
};

// Lines of the diagnostic sink without the indented lines of a state report.
Lines headlines(const Lines& lines)
{
    Lines kept;
    // The detail lines of a state report begin with two spaces, so dropping those leaves the
    // progress lines, the errors and the report's heading.
    for (const std::string& line : lines) {
        if (!line.starts_with("  "))
            kept.push_back(line);
    }
    return kept;
}

TEST(WorkspaceControllerConnections, RefusalsChangeNothingAndSayWhy)
{
    // Carries the four arguments of createConnection. Child and parent sockets are free to belong
    // to other blocks, which is how the cases build mismatched requests.
    struct Request {
        Uuid child;
        Socket childSocket;
        Uuid parent;
        Socket parentSocket;
    };
    // The request function may also prepare the fixture, for example by filling a socket. The
    // printed function runs after the attempt and gives the expected headlines.
    struct Case {
        const char* name;
        std::function<Request(ConnectionFixture&)> request;
        std::function<Lines(ConnectionFixture&, const Request&)> printed;
    };
    const auto opening = [](ConnectionFixture& f, const Request& r) {
        return f.opening(r.child, r.parent, r.parentSocket.id);
    };
    // Copies both the opening function and the extra lines into the returned function, because
    // that one is called long after this call has ended.
    const auto withOpening = [opening](Lines more) {
        return [opening, more](ConnectionFixture& f, const Request& r) {
            Lines lines = opening(f, r);
            lines.insert(lines.end(), more.begin(), more.end());
            return lines;
        };
    };
    // Written out here because the opening helper reads both blocks and one of them is missing. A
    // failed lookup also comes before the second progress line, so that line is not expected.
    const auto notFound = [](ConnectionFixture&, const Request& r) {
        return Lines{"🔗 " + create + "fromBlock: " + r.child.shortString() + ", toBlock: " + r.parent.shortString()
                         + ", toSocket: " + r.parentSocket.id.shortString(),
                     "❌ " + create + "blocks not found"};
    };
    // The cases follow the order of the checks: lookup, self-connection, sockets with definition
    // and node, occupancy, then validation. Where two reasons apply, the earlier one is printed:
    // an unknown block offered to itself is "not found". The cases that expect just the opening
    // lines are refused without a printed reason.
    const Case cases[] = {
        {"an unknown child",
         [](ConnectionFixture& f) { return Request{f.ghost, f.outputSocket(f.num), f.add, f.inputSocket(f.add, 0)}; },
         notFound},
        {"an unknown parent",
         [](ConnectionFixture& f) { return Request{f.num, f.outputSocket(f.num), f.ghost, f.inputSocket(f.add, 0)}; },
         notFound},
        {"an unknown block offered to itself: the lookups come first",
         [](ConnectionFixture& f) { return Request{f.ghost, f.outputSocket(f.add), f.ghost, f.inputSocket(f.add, 0)}; },
         notFound},
        {"a block offered to itself",
         [](ConnectionFixture& f) { return Request{f.add, f.outputSocket(f.add), f.add, f.inputSocket(f.add, 0)}; },
         withOpening({"❌ " + create + "cannot connect block to itself"})},
        {"a child socket that is not the child's output",
         [](ConnectionFixture& f) { return Request{f.add2, f.inputSocket(f.add2, 0), f.add, f.inputSocket(f.add, 0)}; },
         opening},
        {"a parent socket that is not one of the parent's inputs",
         [](ConnectionFixture& f) { return Request{f.num, f.outputSocket(f.num), f.add, f.inputSocket(f.lt, 0)}; },
         opening},
        {"a block whose definition is unknown",
         [](ConnectionFixture& f) {
             // The block is given num2's node id, so a missing node is not what the request fails
             // on.
             f.controller.addBlock(makeBlock(idFor(0xA0), {}, std::nullopt, std::nullopt, f.nodeID(f.num2)));
             return Request{idFor(0xA0), f.outputSocket(f.num), f.add, f.inputSocket(f.add, 0)};
         },
         opening},
        {"a child without a node",
         [](ConnectionFixture& f) {
             // Here the definition is known, and the empty value after the position is the missing
             // node id.
             f.controller.addBlock(std::make_shared<WorkspaceBlock>(idFor(0xA1), f.definition("Number").id(), Point{},
                                                                    std::nullopt, std::nullopt, std::nullopt));
             return Request{idFor(0xA1), f.outputSocket(f.num), f.add, f.inputSocket(f.add, 0)};
         },
         opening},
        {"an occupied socket",
         [](ConnectionFixture& f) {
             // Puts num in the left socket first, so that num2 finds it taken. Of the report that
             // follows, just the heading is expected, because headlines drops the indented lines.
             f.connect(f.num, f.add, 0);
             return Request{f.num2, f.outputSocket(f.num2), f.add, f.inputSocket(f.add, 0)};
         },
         withOpening({"❌ " + create + "socket already connected",
                      "🧭 WorkspaceController.debugConnectionState - socket occupancy snapshot"})},
        {"a kind the socket does not take",
         [](ConnectionFixture& f) { return Request{f.lt, f.outputSocket(f.lt), f.add, f.inputSocket(f.add, 0)}; },
         withOpening({"🔗 " + create + "validationResult: invalidType",
                      "❌ " + create + "validation failed: invalidType"})},
        {"a parent that sits below the child",
         [](ConnectionFixture& f) {
             // With add2 seated in add, putting add into add2 would close a loop. The socket asked
             // for is free, so the request gets past the occupancy check and reaches validation.
             f.connect(f.add2, f.add, 0);
             return Request{f.add, f.outputSocket(f.add), f.add2, f.inputSocket(f.add2, 1)};
         },
         withOpening({"🔗 " + create + "validationResult: circularConnection",
                      "❌ " + create + "validation failed: circularConnection"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConnectionFixture f;
        // Must run before the snapshot and the recorders, because some requests add blocks or make
        // a first connection.
        const Request r = c.request(f);
        const std::string before = f.snapshot();
        Timeline timeline(f);
        CapturedLines captured;

        EXPECT_FALSE(f.controller.createConnection(r.child, r.childSocket, r.parent, r.parentSocket));

        // Built after the refusal, which is sound here because a refusal leaves the child flags as
        // they were.
        EXPECT_EQ(headlines(captured.lines), c.printed(f, r));
        EXPECT_EQ(timeline.entries, Lines{});
        EXPECT_EQ(f.snapshot(), before);
    }
}

TEST(WorkspaceControllerConnections, ConnectingLinksBlocksConnectionAndNode)
{
    ConnectionFixture f;
    Timeline timeline(f);
    CapturedLines captured;

    ASSERT_TRUE(f.connect(f.num, f.add, 0));

    // The node edit is announced first, then the workspace change, and connectionCreated comes
    // last.
    EXPECT_EQ(timeline.entries,
              (Lines{"astVersion", "astNodeChanged(add.node)", "workspaceVersion", "connect",
                     "connectionCreated(num->add)"}));
    // By now num is a child, so the helper would write true for it. The line was printed before
    // the link was made, so it is replaced with both flags false.
    Lines expected = f.opening(f.num, f.add, f.inputSocket(f.add, 0).id);
    expected[1] = "🔗 " + create + "fromBlock.isChildBlock: false, toBlock.isChildBlock: false";
    expected.push_back("🔗 " + create + "validationResult: valid");
    expected.push_back("✅ " + create + "connection created successfully");
    expected.push_back("📥 Block inserted into parent: block " + f.num.shortString() + " → parent "
                       + f.add.shortString() + ", socket " + f.inputSocket(f.add, 0).id.shortString());
    EXPECT_EQ(captured.lines, expected);

    const auto connections = f.connectionsBetween(f.num, f.add);
    ASSERT_EQ(connections.size(), 1u);
    EXPECT_EQ(connections[0].fromSocketID, f.outputSocket(f.num).id);
    EXPECT_EQ(connections[0].toSocketID, f.inputSocket(f.add, 0).id);
    EXPECT_EQ(f.block(f.num)->parentBlockID().get(), f.add);
    // A seated block sits at offset (0, 0) from its parent. Its own position keeps the old value
    // of (50, 50), which is not where it is drawn while it has a parent.
    EXPECT_EQ(f.block(f.num)->relativePosition().get(), (Point{0, 0}));
    EXPECT_EQ(f.position(f.num), (Point{50, 50}));
    EXPECT_EQ(f.operand(f.add, true), f.nodeID(f.num));
    EXPECT_EQ(f.operand(f.add, false), std::nullopt);
}

// A parent whose node has no slot at the socket's side, or no node at all,
// still gets the connection and the link; only the node edit is missing.
TEST(WorkspaceControllerConnections, MissingNodeEditStillConnects)
{
    ConnectionFixture f;
    const Uuid sideways = idFor(0xB0);
    // The socket sits on top, a side for which the grouping node made below accepts no input. That
    // is what makes the node edit fail while the request itself is valid.
    const Socket top{idFor(0xB1), SocketType::expression, SocketPosition::top, std::nullopt};
    f.controller.registerBlockDefinition(BlockDefinition(sideways, "Sideways", BlockCategory::structures, std::nullopt,
                                                         BlockShape::rounded, {top}, f.outputSocket(f.num),
                                                         NodeType::grouping()));
    const AnyASTNode grouping = f.controller.blockDefinition(sideways)->makeASTNode();
    // Hands the node to the controller before the block that refers to it by id is added; the last
    // check of this test reads it back through that block.
    f.controller.notifyASTNodeChanged(grouping);
    f.name(idFor(0xB2), "odd");
    f.controller.addBlock(
        std::make_shared<WorkspaceBlock>(idFor(0xB2), sideways, Point{}, grouping.id(), std::nullopt, std::nullopt));
    Timeline timeline(f);
    CapturedLines captured;

    EXPECT_TRUE(f.connect(f.num, idFor(0xB2), 0));

    // Without a node edit there is no astVersion or astNodeChanged, but the other signals arrive
    // as for a normal connection.
    EXPECT_EQ(timeline.entries, (Lines{"workspaceVersion", "connect", "connectionCreated(num->odd)"}));
    EXPECT_TRUE(std::ranges::find(captured.lines, "⚠️ " + create
                                                      + "withInput returned nil (parentNodeType: grouping, "
                                                        "socketPosition: top, socketIndex: Optional(0))")
                != captured.lines.end());
    EXPECT_EQ(f.block(f.num)->parentBlockID().get(), idFor(0xB2));
    // The grouping's content stays empty, although the child is now linked to the block.
    EXPECT_FALSE(f.node(idFor(0xB2)).asGrouping()->content.has_value());
}

TEST(WorkspaceControllerConnections, ReseatingEmptiesTheOldSlot)
{
    struct Case {
        const char* name;
        bool sameParent;
        Lines heard;
    };
    // Two node edits are heard, one emptying the old slot and one filling the new, followed by a
    // single workspaceVersion for the whole move. Within one parent both edits name add, since
    // each is announced separately.
    const Case cases[] = {
        {"into another parent", false,
         {"astVersion", "astNodeChanged(add.node)", "astVersion", "astNodeChanged(add2.node)", "workspaceVersion",
          "connect", "connectionCreated(num->add2)"}},
        {"into another socket of the same parent", true,
         {"astVersion", "astNodeChanged(add.node)", "astVersion", "astNodeChanged(add.node)", "workspaceVersion",
          "connect", "connectionCreated(num->add)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConnectionFixture f;
        ASSERT_TRUE(f.connect(f.num, f.add, 0));
        const Uuid newParent = c.sameParent ? f.add : f.add2;
        // Socket 1 is the right operand. The same parent needs it because num already sits in
        // socket 0; the other parent is empty and takes socket 0.
        const std::size_t newSocket = c.sameParent ? 1 : 0;
        Timeline timeline(f);
        CapturedLines captured;

        ASSERT_TRUE(f.connect(f.num, newParent, newSocket));

        EXPECT_EQ(timeline.entries, c.heard);
        EXPECT_TRUE(std::ranges::find(captured.lines, "🔄 " + create + "extracting fromBlock " + f.num.shortString()
                                                          + " from current parent " + f.add.shortString())
                    != captured.lines.end());
        // Old parent: slot empty. New parent: the child in the new slot.
        EXPECT_EQ(f.operand(f.add, true), std::nullopt);
        // Operands are looked up by side, so socket 0 is translated to left and socket 1 to right.
        EXPECT_EQ(f.operand(newParent, newSocket == 0), f.nodeID(f.num));
        // The old connection must be gone and not just joined by a new one.
        EXPECT_EQ(f.controller.workspace().get().connections.size(), 1u);
        ASSERT_EQ(f.connectionsBetween(f.num, newParent).size(), 1u);
        EXPECT_EQ(f.connectionsBetween(f.num, newParent)[0].toSocketID, f.inputSocket(newParent, newSocket).id);
        EXPECT_EQ(f.block(f.num)->parentBlockID().get(), newParent);
        EXPECT_EQ(f.block(f.num)->relativePosition().get(), (Point{0, 0}));
        EXPECT_EQ(f.position(f.num), (Point{300, 200})); // drawn on its old parent when it was taken out
    }
}

TEST(WorkspaceControllerConnections, DetachingFreesTheBlockWhereItWasDrawn)
{
    struct Case {
        const char* name;
        std::function<Uuid(ConnectionFixture&)> setUp; // returns the block to detach
        bool detached;
        Lines heard;
        Point position;
    };
    // A freed block gets its parent's position plus its own offset: add is at (300, 200), so
    // offset (0, 0) gives (300, 200) and offset (20, 10) gives (320, 210). Blocks that are not
    // children give false and no signals.
    const Case cases[] = {
        {"a seated child lands on its parent",
         [](ConnectionFixture& f) {
             f.connect(f.num, f.add, 0);
             return f.num;
         },
         true, {"astVersion", "astNodeChanged(add.node)", "workspaceVersion", "disconnect", "blockMoved(num 300,200)"},
         {300, 200}},
        {"a relative position is kept",
         [](ConnectionFixture& f) {
             f.connect(f.num, f.add, 0);
             // Changed after connecting, because connect sets the offset to (0, 0).
             f.block(f.num)->relativePosition().set(Point{20, 10});
             return f.num;
         },
         true, {"astVersion", "astNodeChanged(add.node)", "workspaceVersion", "disconnect", "blockMoved(num 320,210)"},
         {320, 210}},
        {"a root block", [](ConnectionFixture& f) { return f.num; }, false, {}, {50, 50}},
        {"an unknown block", [](ConnectionFixture& f) { return f.ghost; }, false, {}, {}},
        {"a child whose parent is gone keeps its place; the stale block count is refreshed",
         [](ConnectionFixture& f) {
             f.connect(f.num, f.add, 0);
             // Taking add out of the model directly leaves num with a link to a block that no
             // longer exists. There is no parent position to add, so num stays at (50, 50). Four
             // of the five placed blocks remain, and that count is first announced during the
             // detach.
             f.controller.modifyWorkspace([&](WorkspaceModel& model) { model.takeBlock(f.add); });
             return f.num;
         },
         true, {"workspaceVersion", "blockCount=4", "disconnect", "blockMoved(num 50,50)"}, {50, 50}},
        {"a parent link without a connection",
         [](ConnectionFixture& f) {
             // Writes the parent link but no connection and no operand, so detaching has no node
             // to edit and no astVersion is expected.
             f.controller.relinkChildBlock(f.num, f.add, f.inputSocket(f.add, 1).id);
             return f.num;
         },
         true, {"workspaceVersion", "disconnect", "blockMoved(num 300,200)"}, {300, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConnectionFixture f;
        const Uuid block = c.setUp(f);
        Timeline timeline(f);

        EXPECT_EQ(f.controller.detachBlock(block), c.detached);

        EXPECT_EQ(timeline.entries, c.heard);
        // The unknown block has nothing to look at, so its case rests on the return value and the
        // silent Timeline. The root block passes the same checks without having been detached.
        if (const auto detached = f.block(block)) {
            EXPECT_EQ(detached->position().get(), c.position);
            EXPECT_TRUE(detached->isRootBlock());
            EXPECT_FALSE(detached->relativePosition().get().has_value());
        }
        EXPECT_TRUE(f.connectionsBetween(block, f.add).empty());
    }
}

TEST(WorkspaceControllerConnections, DetachingAMiddleBlockKeepsItsOwnChild)
{
    ConnectionFixture f;
    // Builds a chain of three: num in add2's right socket, add2 in add's left socket.
    ASSERT_TRUE(f.connect(f.add2, f.add, 0));
    ASSERT_TRUE(f.connect(f.num, f.add2, 1));

    ASSERT_TRUE(f.controller.detachBlock(f.add2));

    // Just the link above add2 is cut: add loses its left operand, while add2 keeps its node with
    // num as right operand.
    EXPECT_EQ(f.operand(f.add, true), std::nullopt);
    EXPECT_EQ(f.operand(f.add2, false), f.nodeID(f.num));
    EXPECT_EQ(f.block(f.num)->parentBlockID().get(), f.add2);
    EXPECT_EQ(f.connectionsBetween(f.num, f.add2).size(), 1u);
    // Still a child, num keeps its stored position; the detach writes a position for add2 and not
    // for the blocks below it.
    EXPECT_EQ(f.position(f.num), (Point{50, 50}));
}

TEST(WorkspaceControllerConnections, DetachingAFunctionArgumentShortensTheArguments)
{
    ConnectionFixture f;
    const Uuid sin = f.place("sin", "Sin", {0, 0});
    ASSERT_TRUE(f.connect(f.num, sin, 0));
    ASSERT_EQ(f.node(sin).asFunction()->arguments.size(), 1u);

    ASSERT_TRUE(f.controller.detachBlock(f.num));

    // A function keeps its inputs in a list, so the argument is taken out of it. An operator's
    // slot, by contrast, stays and becomes empty.
    EXPECT_TRUE(f.node(sin).asFunction()->arguments.empty());
}

TEST(WorkspaceControllerConnections, RemovingAConnection)
{
    using Expect = std::function<std::optional<Uuid>(ConnectionFixture&)>;
    // For the cases where the slot or the parent link is expected to be empty.
    const Expect nothing = [](ConnectionFixture&) { return std::nullopt; };
    // The meanwhile step runs between connecting and removing, and may upset the state the removal
    // works on. The expected ids are functions because they differ from fixture to fixture.
    struct Case {
        const char* name;
        std::function<void(ConnectionFixture&)> meanwhile;
        Lines heard;
        Expect leftOperandOfAdd;
        Expect parentOfNum;
        Point positionOfNum;
    };
    // Unlike detachBlock, removing a connection announces connectionRemoved, with neither
    // disconnect nor blockMoved, even when the child gets a new position.
    const Case cases[] = {
        {"empties the slot and frees the child where it was drawn", [](ConnectionFixture&) {},
         {"astVersion", "astNodeChanged(add.node)", "workspaceVersion", "connectionRemoved(num->add)"}, nothing,
         nothing, {300, 200}},
        {"without the parent's definition the node keeps the child",
         [](ConnectionFixture& f) {
             // Works on a copy of the definitions and then sets it as a whole. With Add's
             // definition gone the node edit is left out, so num stays the left operand, yet the
             // connection and the parent link are still removed.
             auto definitions = f.controller.blockDefinitions().get();
             definitions.erase(f.definition("Add").id());
             f.controller.setBlockDefinitions(definitions);
         },
         {"workspaceVersion", "connectionRemoved(num->add)"},
         [](ConnectionFixture& f) { return std::optional(f.nodeID(f.num)); }, nothing, {300, 200}},
        {"a child linked elsewhere meanwhile stays there",
         [](ConnectionFixture& f) { f.controller.relinkChildBlock(f.num, f.add2, f.inputSocket(f.add2, 0).id); },
         {"astVersion", "astNodeChanged(add.node)", "workspaceVersion", "connectionRemoved(num->add)"}, nothing,
         [](ConnectionFixture& f) { return std::optional(f.add2); }, {50, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConnectionFixture f;
        ASSERT_TRUE(f.connect(f.num, f.add, 0));
        // Fills the other socket too, so the test can show that removing one connection leaves its
        // neighbour's operand in place.
        ASSERT_TRUE(f.connect(f.num2, f.add, 1));
        // Read before the meanwhile step, which may change the links of num.
        const Uuid connection = f.connectionsBetween(f.num, f.add)[0].id;
        c.meanwhile(f);
        Timeline timeline(f);

        f.controller.removeConnection(connection);

        EXPECT_EQ(timeline.entries, c.heard);
        EXPECT_FALSE(f.controller.workspace().get().connections.contains(connection));
        // In the relinked case this slot is emptied as well: the removal clears add's operand but
        // leaves alone a parent link that no longer points to add, so num keeps add2 as parent and
        // its position of (50, 50).
        EXPECT_EQ(f.operand(f.add, true), c.leftOperandOfAdd(f));
        EXPECT_EQ(f.operand(f.add, false), f.nodeID(f.num2));
        EXPECT_EQ(f.block(f.num)->parentBlockID().get(), c.parentOfNum(f));
        EXPECT_EQ(f.position(f.num), c.positionOfNum);
    }

    ConnectionFixture f;
    Timeline timeline(f);
    // An id that belongs to no connection is ignored without a signal.
    f.controller.removeConnection(f.ghost);
    EXPECT_EQ(timeline.entries, Lines{});
}

TEST(WorkspaceControllerConnections, RelinkingWritesOnlyTheParentLink)
{
    ConnectionFixture f;
    const std::string before = f.snapshot();
    Timeline timeline(f);
    // Three refusals: a socket that belongs to another block, an unknown parent and an unknown
    // child. Each returns false, and the checks below show that none of them announced or wrote
    // something.
    EXPECT_FALSE(f.controller.relinkChildBlock(f.num, f.add, f.inputSocket(f.lt, 0).id));
    EXPECT_FALSE(f.controller.relinkChildBlock(f.num, f.ghost, f.inputSocket(f.add, 0).id));
    EXPECT_FALSE(f.controller.relinkChildBlock(f.ghost, f.add, f.inputSocket(f.add, 0).id));
    EXPECT_EQ(timeline.entries, Lines{});
    EXPECT_EQ(f.snapshot(), before);

    EXPECT_TRUE(f.controller.relinkChildBlock(f.num, f.add, f.inputSocket(f.add, 0).id));

    // blockMoved is announced although the stored position is still (50, 50); what changed is the
    // parent link and the offset.
    EXPECT_EQ(timeline.entries, (Lines{"workspaceVersion", "blockMoved(num 50,50)"}));
    EXPECT_EQ(f.block(f.num)->parentBlockID().get(), f.add);
    EXPECT_EQ(f.block(f.num)->relativePosition().get(), (Point{0, 0}));
    // No connection record and no operand are written, so a caller that needs the full link must
    // use createConnection instead.
    EXPECT_TRUE(f.controller.workspace().get().connections.empty());
    EXPECT_EQ(f.operand(f.add, true), std::nullopt);
}

} // namespace
} // namespace quorvane
