// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/expression/ASTBooleanEvaluator.h"

#include "core/expression/ExpressionTreeBuilders.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace quorvane {
namespace {

using namespace quorvane::testing;
using Bo = BooleanOperator;

const AnyASTNode* slot(const std::optional<AnyASTNode>& child) { return child ? &*child : nullptr; }

// Parents hold copies of their children taken when they were connected; the
// table holds the current version of every node.
class ASTBooleanEvaluatorResolver : public ::testing::Test {
protected:
    NodeTable table;
    NodeResolver resolver = table.resolver();
};

TEST_F(ASTBooleanEvaluatorResolver, TableVersionReplacesTheStoredChild)
{
    const Uuid childId = Uuid::random();
    const AnyASTNode parent = grouping(number(1, childId));

    EXPECT_EQ(ASTBooleanEvaluator::evaluateNumber(&parent, 0, 0, 0, resolver), 1.0) << "not in the table";
    table.put(number(2, childId));
    EXPECT_EQ(ASTBooleanEvaluator::evaluateNumber(&parent, 0, 0, 0, resolver), 2.0);
    EXPECT_EQ(ASTBooleanEvaluator::evaluateNumber(&parent, 0, 0, 0, {}), 1.0) << "no resolver";
}

// Each node is looked up as it is reached: the root, then the children of
// the root's table version, which are stale copies again.
TEST_F(ASTBooleanEvaluatorResolver, EveryLevelIsResolvedInTurn)
{
    const Uuid rootId = Uuid::random();
    const Uuid leftId = Uuid::random();
    const Uuid valueId = Uuid::random();
    const AnyASTNode staleRoot = condition(Bo::greaterThan, std::nullopt, std::nullopt, rootId);
    table.put(condition(Bo::greaterThan, grouping(std::nullopt, leftId), number(3), rootId));
    table.put(grouping(number(0, valueId), leftId));
    table.put(variable("x", valueId));

    EXPECT_TRUE(ASTBooleanEvaluator::evaluate(&staleRoot, 4, 0, 0, resolver));
    EXPECT_FALSE(ASTBooleanEvaluator::evaluate(&staleRoot, 3, 0, 0, resolver));
    EXPECT_TRUE(ASTBooleanEvaluator::isComplete(&staleRoot, resolver));
    EXPECT_FALSE(ASTBooleanEvaluator::isComplete(&staleRoot, {}));
}

// The lenient entry decides emptiness on the current versions too.
TEST_F(ASTBooleanEvaluatorResolver, StaleEmptySkeletonIsReadAsItsCurrentVersion)
{
    const Uuid andId = Uuid::random();
    const AnyASTNode staleAnd = condition(Bo::and_, std::nullopt, std::nullopt, andId);
    table.put(condition(Bo::and_, condition(Bo::lessThan, variable("x"), number(3)), std::nullopt, andId));

    EXPECT_FALSE(ASTBooleanEvaluator::isEmptyCondition(&staleAnd, resolver));
    EXPECT_TRUE(ASTBooleanEvaluator::isEmptyCondition(&staleAnd, {}));
    EXPECT_TRUE(ASTBooleanEvaluator::evaluate(&staleAnd, 2, 0, 0, resolver));
    EXPECT_FALSE(ASTBooleanEvaluator::evaluate(&staleAnd, 3, 0, 0, resolver));
}

// A node reached twice along different paths is no cycle.
TEST_F(ASTBooleanEvaluatorResolver, SharedNodeIsNotACycle)
{
    const Uuid sharedId = Uuid::random();
    table.put(number(4, sharedId));
    const AnyASTNode sum = arithmetic(ArithmeticOperator::add, number(0, sharedId), number(0, sharedId));
    EXPECT_EQ(ASTBooleanEvaluator::evaluateNumber(&sum, 0, 0, 0, resolver), 8.0);
}

TEST_F(ASTBooleanEvaluatorResolver, DeepWellFormedTreeIsEvaluatedInFull)
{
    AnyASTNode tree = variable("y");
    for (int level = 0; level < 500; ++level)
        tree = grouping(tree);
    EXPECT_EQ(ASTBooleanEvaluator::evaluateNumber(&tree, 0, 9, 0, resolver), 9.0);
    EXPECT_TRUE(ASTBooleanEvaluator::isComplete(&tree, resolver));
}

// A damaged table in which a node's current version names the node itself,
// or an ancestor, as a child. Every entry point stops instead of recursing
// until the stack runs out.
class ASTBooleanEvaluatorCyclicTable : public ASTBooleanEvaluatorResolver {
protected:
    // A child slot holding this is replaced by the table's node with that id.
    static AnyASTNode reference(const Uuid& id) { return number(0, id); }
};

TEST_F(ASTBooleanEvaluatorCyclicTable, NodeThatContainsItselfHasNoValue)
{
    const Uuid id = Uuid::random();
    const AnyASTNode& loop = table.put(grouping(reference(id), id));
    const AnyASTNode comparison = condition(Bo::lessThan, reference(id), number(1));

    EXPECT_FALSE(ASTBooleanEvaluator::evaluateNumber(&loop, 0, 0, 0, resolver).has_value());
    EXPECT_FALSE(ASTBooleanEvaluator::isComplete(&loop, resolver));
    EXPECT_FALSE(ASTBooleanEvaluator::evaluate(&comparison, 0, 0, 0, resolver));
}

TEST_F(ASTBooleanEvaluatorCyclicTable, JunctionsThatContainEachOtherAreFalse)
{
    const Uuid andId = Uuid::random();
    const Uuid orId = Uuid::random();
    const AnyASTNode& andNode = table.put(condition(Bo::and_, reference(orId), reference(orId), andId));
    table.put(condition(Bo::or_, reference(andId), std::nullopt, orId));

    EXPECT_FALSE(ASTBooleanEvaluator::evaluate(&andNode, 0, 0, 0, resolver));
    EXPECT_FALSE(ASTBooleanEvaluator::evaluateBoolean(andNode, 0, 0, 0, resolver));
    EXPECT_FALSE(ASTBooleanEvaluator::evaluateOperand(&andNode, 0, 0, 0, resolver, true));
    EXPECT_FALSE(ASTBooleanEvaluator::isEmptyCondition(&andNode, resolver));
    EXPECT_FALSE(ASTBooleanEvaluator::isComplete(&andNode, resolver));
}

// The path is kept by the identities looked up, so a table entry whose node
// carries another identity is caught as well.
TEST_F(ASTBooleanEvaluatorCyclicTable, EntryFiledUnderAnotherIdentityIsCaught)
{
    const Uuid key = Uuid::random();
    table.putUnder(key, fraction(number(1), arithmetic(ArithmeticOperator::add, number(1), reference(key))));
    const AnyASTNode entry = reference(key);
    EXPECT_FALSE(ASTBooleanEvaluator::evaluateNumber(&entry, 0, 0, 0, resolver).has_value());
    EXPECT_FALSE(ASTBooleanEvaluator::isComplete(&entry, resolver));
}

// Tables a hostile file can hold without any cycle: a chain of entries far
// deeper than any tree, and entries that each name the next one twice, which
// a walk would expand into 2^60 paths. Every entry point ends, with undefined
// or false, instead of exhausting the stack or running for ever.
TEST_F(ASTBooleanEvaluatorCyclicTable, TablesBeyondAnyRealTreeEnd)
{
    struct Case {
        const char* name;
        int entries;
        AnyASTNode (*entry)(const Uuid& next, const Uuid& id);
    };
    const Case cases[] = {
        {"chain", 20'000, [](const Uuid& next, const Uuid& id) { return grouping(reference(next), id); }},
        {"shared children", 60,
         [](const Uuid& next, const Uuid& id) {
             return arithmetic(ArithmeticOperator::add, reference(next), reference(next), id);
         }},
    };
    for (const Case& hostile : cases) {
        SCOPED_TRACE(hostile.name);
        table = NodeTable();
        std::vector<Uuid> ids(static_cast<std::size_t>(hostile.entries) + 1);
        for (Uuid& id : ids)
            id = Uuid::random();
        for (std::size_t index = 0; index + 1 < ids.size(); ++index)
            table.put(hostile.entry(ids[index + 1], ids[index]));
        table.put(number(1, ids.back()));
        const AnyASTNode first = reference(ids.front());
        const AnyASTNode comparison = condition(Bo::lessThan, number(0), reference(ids.front()));

        EXPECT_FALSE(ASTBooleanEvaluator::evaluateNumber(&first, 0, 0, 0, resolver).has_value());
        EXPECT_FALSE(ASTBooleanEvaluator::evaluate(&comparison, 0, 0, 0, resolver));
        EXPECT_FALSE(ASTBooleanEvaluator::isComplete(&comparison, resolver));
    }
}

// A flat level's picture, from a table built the way the editor builds it:
// each connection rewrites only the parent's entry, so the Color node and
// the `and` keep copies from before their operands were filled in.
TEST_F(ASTBooleanEvaluatorResolver, HandBuiltRulePaintsExactlyItsCells)
{
    const auto place = [&](const AnyASTNode& node) { return table.put(node).id(); };
    const auto connect = [&](const Uuid& parent, SocketPosition position, const Uuid& child) {
        const std::optional<AnyASTNode> changed = table.at(parent).withInput(position, std::nullopt, table.at(child));
        ASSERT_TRUE(changed.has_value());
        table.put(*changed);
    };
    const Uuid rule = place(color(BasicColor::teal, std::nullopt));
    const Uuid conjunction = place(condition(Bo::and_, std::nullopt, std::nullopt));
    const Uuid xAbove = place(condition(Bo::greaterThan, std::nullopt, std::nullopt));
    const Uuid yBelow = place(condition(Bo::lessThan, std::nullopt, std::nullopt));
    connect(rule, SocketPosition::bottom, conjunction);
    connect(conjunction, SocketPosition::left, xAbove);
    connect(conjunction, SocketPosition::right, yBelow);
    connect(xAbove, SocketPosition::left, place(variable("x")));
    connect(xAbove, SocketPosition::right, place(number(3)));
    connect(yBelow, SocketPosition::left, place(variable("y")));
    connect(yBelow, SocketPosition::right, place(number(2)));

    using Picture = std::array<std::array<std::optional<BasicColor>, 16>, 16>;
    const auto paint = [&](const NodeResolver& withResolver) {
        const ColorNode* colorRule = table.at(rule).asColor();
        Picture picture{};
        for (std::int64_t y = 0; y < 16; ++y)
            for (std::int64_t x = 0; x < 16; ++x)
                if (ASTBooleanEvaluator::evaluate(slot(colorRule->content), x, y, 0, withResolver))
                    picture[y][x] = colorRule->selectedColor;
        return picture;
    };
    Picture expected{};
    for (std::size_t y = 0; y < 2; ++y)
        for (std::size_t x = 4; x < 16; ++x)
            expected[y][x] = BasicColor::teal;

    EXPECT_EQ(paint(resolver), expected);
    EXPECT_EQ(paint({}), Picture{}) << "the stored copy alone is an empty `and`";
}

} // namespace
} // namespace quorvane
