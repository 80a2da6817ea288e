// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/workspace/WorkspaceCopy.h"

#include "core/expression/ExpressionTreeBuilders.h"
#include "core/workspace/RichWorkspace.h"
#include "core/workspace/RoundTripComparison.h"
#include "core/workspace/WorkspaceTestSupport.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <functional>
#include <limits>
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
