// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/workspace/WorkspaceCopy.h"

#include "core/expression/ExpressionTreeBuilders.h"
#include "core/workspace/RichWorkspace.h"
#include "core/workspace/RoundTripComparison.h"
#include "core/workspace/WorkspaceTestSupport.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace quorvane::testing {
namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

// One Color rule whose condition holds the given node, with its block.
WorkspaceModel ruleHolding(const AnyASTNode& inner)
{
    const AnyASTNode rule = color(BasicColor::red, condition(BooleanOperator::equals, variable("x"), inner));
    WorkspaceModel workspace;
    workspace.addBlock(makeBlock(idFor(1), Point{10, 20}, std::nullopt, std::nullopt, rule.id()));
    workspace.setASTNode(rule);
    workspace.addRootNodeID(rule.id());
    return workspace;
}

// depth groupings (or one-argument functions) around a number.
AnyASTNode chain(int depth, bool functions)
{
    AnyASTNode node = number(1);
    for (int level = 0; level < depth; ++level)
        node = functions ? function(MathFunction::abs, {node}) : grouping(node);
    return node;
}

WorkspaceModel withChain(int depth, bool functions)
{
    WorkspaceModel workspace;
    workspace.setASTNode(chain(depth, functions));
    return workspace;
}

// Blocks added into maps made large beforehand, then partly removed, so the
// maps yield their entries in another order than maps filled from nothing.
WorkspaceModel grownAndShrunk()
{
    WorkspaceModel workspace;
    workspace.blocks.reserve(512);
    workspace.astNodes.reserve(512);
    workspace.rootNodeIDs.reserve(512);
    for (std::uint8_t tag = 1; tag < 60; ++tag) {
        const AnyASTNode node = number(tag, idFor(static_cast<std::uint8_t>(tag + 100)));
        workspace.addBlock(makeBlock(idFor(tag), Point{tag * 1.5, -tag * 0.25}, std::nullopt, std::nullopt, node.id()));
        workspace.setASTNode(node);
        workspace.addRootNodeID(node.id());
        workspace.addConnection({idFor(static_cast<std::uint8_t>(tag + 160)), idFor(tag), idFor(0xA0),
                                 idFor(static_cast<std::uint8_t>(tag % 7 + 1)), idFor(0xA1)});
    }
    for (std::uint8_t tag = 3; tag < 60; tag += 4)
        workspace.removeBlockTree(idFor(tag));
    return workspace;
}

// Numbers that text renders in unusual ways, in nodes and in every place a
// block keeps coordinates; a frame with a negative size stays as it is.
WorkspaceModel awkwardNumbers()
{
    WorkspaceModel workspace = ruleHolding(function(
        MathFunction::max, {number(-0.0), number(5e-324), number(DBL_MAX), number(0.1 + 0.2), number(1e16)}));
    const auto block = workspace.block(idFor(1));
    block->position().set(Point{-0.0, 4.9406564584124654e-324});
    block->relativePosition().set(Point{-DBL_MAX, 1.0 / 3.0});
    block->blockPosition().set(BlockPosition{Rect(10, 10, -5, -7), {{idFor(0x21), Rect(-0.0, 2e-310, 1e300, 3)}}});
    return workspace;
}

// Entries stored under keys that are not their own ids, and an envelope that
// names another function than its record, as a damaged file may hold them.
WorkspaceModel keysNamingOtherEntries()
{
    WorkspaceModel workspace;
    workspace.blocks.insert_or_assign(idFor(9), makeBlock(idFor(1), Point{1, 2}));
    workspace.blocks.insert_or_assign(idFor(1), makeBlock(idFor(1), Point{3, 4}));
    workspace.astNodes.insert_or_assign(idFor(7), number(2, idFor(8)));
    const AnyASTNode relabelled = withEnvelopePayload(function(MathFunction::abs, {number(-1)}), "min");
    workspace.astNodes.insert_or_assign(relabelled.id(), relabelled);
    workspace.connections.insert_or_assign(idFor(5), BlockConnection{idFor(6), idFor(1), idFor(2), idFor(9), idFor(3)});
    workspace.addRootNodeID(idFor(42));
    return workspace;
}

BlockPosition nanSocket()
{
    return BlockPosition{Rect(), {{idFor(0x21), Rect(nan, 0, 1, 1)}}};
}

// The rich workspace with one write to its hovered parent block.
WorkspaceModel withBlock(const std::function<void(WorkspaceBlock&)>& write)
{
    WorkspaceModel workspace = richWorkspace();
    write(*workspace.block(idFor(1)));
    return workspace;
}

struct CopyCase {
    const char* name;
    std::function<WorkspaceModel()> make;
    bool hasCopy;
};

// The direct copy against the round trip, case by case: documents it copies
// itself, documents it hands to the round trip (a non-ASCII name, deep
// trees), and documents that have no copy because they cannot be written
// (non-finite numbers anywhere, text that is not UTF-8) or read back
// (nesting beyond the reader's limit).
TEST(WorkspaceCopyTest, GivesExactlyWhatTheJsonRoundTripGives)
{
    const std::vector<CopyCase> cases{
        {"empty", [] { return WorkspaceModel{}; }, true},
        {"every node kind, measured and hovered", richWorkspace, true},
        {"maps grown and shrunk", grownAndShrunk, true},
        {"awkward numbers", awkwardNumbers, true},
        {"keys naming other entries", keysNamingOtherEntries, true},
        {"a name beyond ASCII", [] { return ruleHolding(variable("\xc3\xbc")); }, true},
        {"a name that is not UTF-8", [] { return ruleHolding(variable("\xff")); }, false},
        {"NaN deep in a rule",
         [] { return ruleHolding(grouping(arithmetic(ArithmeticOperator::add, number(1), number(nan)))); }, false},
        {"infinite position", [] { return withBlock([](WorkspaceBlock& b) { b.position().set({infinity, 0}); }); },
         false},
        {"NaN relative position",
         [] { return withBlock([](WorkspaceBlock& b) { b.relativePosition().set(Point{0, nan}); }); }, false},
        {"infinite frame",
         [] { return withBlock([](WorkspaceBlock& b) { b.blockPosition().set({Rect(0, 0, infinity, 1), {}}); }); },
         false},
        {"NaN socket frame", [] { return withBlock([](WorkspaceBlock& b) { b.blockPosition().set(nanSocket()); }); },
         false},
        {"128 groupings", [] { return withChain(128, false); }, true},
        {"129 groupings", [] { return withChain(129, false); }, true},
        {"200 groupings", [] { return withChain(200, false); }, true},
        {"300 groupings", [] { return withChain(300, false); }, false},
        {"200 functions", [] { return withChain(200, true); }, false},
    };
    for (const CopyCase& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const WorkspaceModel workspace = testCase.make();
        EXPECT_EQ(WorkspaceCopy::jsonRoundTrip(workspace).has_value(), testCase.hasCopy);
        EXPECT_TRUE(copyMatchesRoundTrip(workspace));
    }
}

struct SharingCase {
    const char* name;
    std::function<void(WorkspaceModel&)> edit; // made after the earlier copy
    bool sharesParent;
};

void writeParent(WorkspaceModel& workspace, const std::function<void(WorkspaceBlock&)>& write)
{
    write(*workspace.block(idFor(1)));
}

// A copy made against an earlier one takes over each block the edit since
// left exactly as it was, and is still the document a plain copy gives.
// Every field counts; so does the order of the socket frames, and a frame
// stored unstandardized, which Rect's own equality takes as the same.
TEST(WorkspaceCopyTest, ACopyAgainstAnEarlierOneTakesOverTheBlocksNoEditTouched)
{
    const auto write = [](std::function<void(WorkspaceBlock&)> f) {
        return [f](WorkspaceModel& workspace) { writeParent(workspace, f); };
    };
    const std::vector<SharingCase> cases{
        {"nothing", [](WorkspaceModel&) {}, true},
        {"a measured frame written again, equal", write([](WorkspaceBlock& b) {
             b.blockPosition().set(BlockPosition{Rect(10, 20, 120, 60), b.blockPosition().get().socketsPositions});
         }), true},
        {"position", write([](WorkspaceBlock& b) { b.position().set({0.1, -7.0}); }), false},
        {"node", write([](WorkspaceBlock& b) { b.astNodeID().set(idFor(0x77)); }), false},
        {"parent", write([](WorkspaceBlock& b) { b.parentBlockID().set(idFor(3)); }), false},
        {"relative position", write([](WorkspaceBlock& b) { b.relativePosition().set(Point{1, 1}); }), false},
        {"hover", write([](WorkspaceBlock& b) { b.isHovered().set(false); }), false},
        {"hovered socket", write([](WorkspaceBlock& b) { b.hoveredSocket().set(idFor(0x21)); }), false},
        {"frame unstandardized", write([](WorkspaceBlock& b) {
             b.blockPosition().set(BlockPosition{Rect(130, 80, -120, -60), b.blockPosition().get().socketsPositions});
         }), false},
        {"a socket frame moved", write([](WorkspaceBlock& b) {
             b.blockPosition().set(BlockPosition{
                 Rect(10, 20, 120, 60), {{idFor(0x21), Rect(15, 25, 30, 20)}, {idFor(0x22), Rect(61, 25, 30, 20)}}});
         }), false},
        {"a socket more", write([](WorkspaceBlock& b) {
             BlockPosition measured = b.blockPosition().get();
             measured.socketsPositions.emplace(idFor(0x23), Rect(90, 25, 30, 20));
             b.blockPosition().set(measured);
         }), false},
        {"the same sockets in the other order", write([](WorkspaceBlock& b) {
             const BlockPosition::SocketFrames& now = b.blockPosition().get().socketsPositions;
             BlockPosition::SocketFrames turned;
             for (const auto& entry : now)
                 turned.insert(entry);
             EXPECT_NE(turned.begin()->first, now.begin()->first) << "the fixture no longer turns the order";
             b.blockPosition().set(BlockPosition{Rect(10, 20, 120, 60), turned});
         }), false},
        {"another block under the same id",
         [](WorkspaceModel& workspace) {
             const auto& old = *workspace.block(idFor(1));
             auto other = std::make_shared<WorkspaceBlock>(idFor(1), idFor(0xEE), old.position().get(),
                                                           old.astNodeID().get(), old.parentBlockID().get(),
                                                           old.relativePosition().get());
             other->blockPosition().set(old.blockPosition().get());
             other->isHovered().set(old.isHovered().get());
             other->hoveredSocket().set(old.hoveredSocket().get());
             workspace.addBlock(other);
         },
         false},
    };
    for (const SharingCase& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        WorkspaceModel workspace = richWorkspace();
        const std::optional<WorkspaceModel> earlier = WorkspaceCopy::make(workspace);
        ASSERT_TRUE(earlier);
        testCase.edit(workspace);

        const std::optional<WorkspaceModel> copy = WorkspaceCopy::make(workspace, *earlier);
        ASSERT_TRUE(copy);
        EXPECT_EQ(encodeJsonText(*copy), encodeJsonText(*WorkspaceCopy::make(workspace)));
        EXPECT_EQ(copy->block(idFor(1)) == earlier->block(idFor(1)), testCase.sharesParent);
        for (const std::uint8_t other : {2, 3})
            EXPECT_EQ(copy->block(idFor(other)), earlier->block(idFor(other))) << "block " << int(other);
        for (const auto& [key, block] : copy->blocks)
            EXPECT_NE(block, workspace.block(key)) << "shares a block with the workspace";
    }
}

struct NodeEditCase {
    const char* name;
    std::function<void(WorkspaceModel&)> edit; // made after the earlier copy
    bool hasCopy;
};

// A copy made against an earlier one checks again every node the edit since
// replaced or added, even under a key the earlier copy holds; only the very
// nodes the earlier copy holds go unchecked.
TEST(WorkspaceCopyTest, ACopyAgainstAnEarlierOneChecksTheNodesEditedSince)
{
    const Uuid edited = idFor(0x50);
    const auto put = [](AnyASTNode node) { return [node](WorkspaceModel& workspace) { workspace.setASTNode(node); }; };
    const std::vector<NodeEditCase> cases{
        {"nothing", [](WorkspaceModel&) {}, true},
        {"the same number in a new record", put(number(1, edited)), true},
        {"NaN under the same identity", put(number(nan, edited)), false},
        {"a new node holding NaN", put(number(nan, idFor(0x51))), false},
        {"300 groupings under the same key",
         [edited](WorkspaceModel& workspace) { workspace.astNodes.insert_or_assign(edited, chain(300, false)); },
         false},
        {"a name beyond ASCII under the same identity", put(variable("\xc3\xbc", edited)), true},
    };
    for (const NodeEditCase& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        WorkspaceModel workspace = richWorkspace();
        workspace.setASTNode(number(1, edited));
        const std::optional<WorkspaceModel> earlier = WorkspaceCopy::make(workspace);
        ASSERT_TRUE(earlier);
        testCase.edit(workspace);

        const std::optional<WorkspaceModel> copy = WorkspaceCopy::make(workspace, *earlier);
        const std::optional<WorkspaceModel> expected = WorkspaceCopy::jsonRoundTrip(workspace);
        ASSERT_EQ(expected.has_value(), testCase.hasCopy);
        ASSERT_EQ(copy.has_value(), testCase.hasCopy);
        if (copy)
            EXPECT_EQ(encodeJsonText(*copy), encodeJsonText(*expected));
    }
}

std::size_t entryCount(const WorkspaceModel& document)
{
    return document.blocks.size() + document.connections.size() + document.astNodes.size()
        + document.rootNodeIDs.size();
}

struct RecyclingCase {
    const char* name;
    std::function<WorkspaceModel()> document;
    std::function<WorkspaceModel()> recycled;
    std::size_t entriesLeft; // in the recycled document's four containers together
};

// A copy made in the entries of a document let go is still exactly the
// round trip's document, each container yielding its entries in the round
// trip's order. It takes as many entries as it needs, and none when the
// round trip makes the copy or there is none. The rich workspace has 9
// entries; the grown and shrunk one 163 (44 blocks, 31 connections, 44
// nodes, 44 root ids).
TEST(WorkspaceCopyTest, ACopyMadeInARecycledDocumentIsTheRoundTripsDocument)
{
    const auto nothing = [] { return WorkspaceModel{}; };
    const std::vector<RecyclingCase> cases{
        {"nothing to recycle", grownAndShrunk, nothing, 0},
        {"fewer entries than the copy needs", grownAndShrunk, richWorkspace, 0},
        {"more entries than the copy needs", richWorkspace, grownAndShrunk, 154},
        {"another copy of the same blocks and connections", richWorkspace, richWorkspace, 0},
        {"keys naming other entries", keysNamingOtherEntries, grownAndShrunk, 157},
        {"a name beyond ASCII, copied by the round trip", [] { return ruleHolding(variable("\xc3\xbc")); },
         grownAndShrunk, 163},
        {"no copy", [] { return withBlock([](WorkspaceBlock& b) { b.relativePosition().set(Point{0, nan}); }); },
         grownAndShrunk, 163},
    };
    for (const RecyclingCase& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const WorkspaceModel workspace = testCase.document();
        const WorkspaceModel earlier = WorkspaceCopy::make(workspace).value_or(WorkspaceModel{});
        WorkspaceModel recycled = testCase.recycled();

        const std::optional<WorkspaceModel> copy = WorkspaceCopy::make(workspace, earlier, recycled);
        const std::optional<WorkspaceModel> expected = WorkspaceCopy::jsonRoundTrip(workspace);
        ASSERT_EQ(copy.has_value(), expected.has_value());
        if (copy)
            EXPECT_EQ(encodeJsonText(*copy), encodeJsonText(*expected));
        EXPECT_EQ(entryCount(recycled), testCase.entriesLeft);
    }
}

// A snapshot taken back out of the history gets blocks of its own before it
// is edited, equal in every field, socket order included.
TEST(WorkspaceCopyTest, UnsharingGivesNewObjectsOnlyForBlocksHeldElsewhere)
{
    WorkspaceModel workspace = richWorkspace();
    const std::optional<WorkspaceModel> earlier = WorkspaceCopy::make(workspace);
    workspace.block(idFor(2))->position().set(Point{1, 1});
    std::optional<WorkspaceModel> copy = WorkspaceCopy::make(workspace, *earlier);
    ASSERT_TRUE(copy && earlier);
    const std::string text = encodeJsonText(*copy);
    const WorkspaceBlock* ownBlock = copy->block(idFor(2)).get(); // not a holder itself
    ASSERT_NE(ownBlock, earlier->block(idFor(2)).get());

    WorkspaceCopy::unshare(*copy);
    EXPECT_EQ(encodeJsonText(*copy), text);
    EXPECT_EQ(copy->block(idFor(2)).get(), ownBlock);
    for (const std::uint8_t shared : {1, 3}) {
        EXPECT_NE(copy->block(idFor(shared)), earlier->block(idFor(shared))) << "block " << int(shared);
        copy->block(idFor(shared))->position().set(Point{99, 99});
        EXPECT_NE(earlier->block(idFor(shared))->position().get(), (Point{99, 99}));
    }
}

// What the JSON form leaves out: whoever observes the original's blocks.
TEST(WorkspaceCopyTest, TheCopysBlocksNotifyNoObserverOfTheOriginal)
{
    const WorkspaceModel original = richWorkspace();
    WorkspaceBlock& block = *original.block(idFor(1));
    const BlockNotifications heard(block);
    const std::optional<WorkspaceModel> copy = WorkspaceCopy::make(original);
    ASSERT_TRUE(copy);

    WorkspaceBlock& copied = *copy->block(idFor(1));
    copied.position().set(Point{500, 500});
    copied.isHovered().set(false);
    copied.blockPosition().set(BlockPosition{});
    EXPECT_EQ(heard.total(), 0);
    EXPECT_EQ(block.position().get(), (Point{0.1, -7.25}));
    EXPECT_TRUE(block.isHovered().get());
}

} // namespace
} // namespace quorvane::testing
