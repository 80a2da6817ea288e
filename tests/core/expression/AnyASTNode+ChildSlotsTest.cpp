// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/expression/AnyASTNode.h"

#include "core/JsonReader.h"
#include "core/expression/NodeTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace quorvane {
namespace {

using testing::nodeId;
using testing::nodeIdText;

// A leaf whose short id names it in the contents below.
AnyASTNode leaf(std::uint8_t id)
{
    // Each leaf has the value 0, so only the identity tells two of them apart. That is enough
    // here, because putSlot and argumentNames read identities and not values.
    return testing::numberNode(id, 0);
}

// What a node holds besides its identity: each filled slot by the short id
// of its child, arguments by position, and the settings a slot edit must keep.
using Contents = std::map<std::string, std::string>;

// An empty slot adds no key, so "emptied" and "never filled" look the same in the map, and a test
// can describe an emptied slot by erasing its key.
void putSlot(Contents& contents, const char* name, const std::optional<AnyASTNode>& child)
{
    // The text of an identity has 36 characters, so what follows the first 34 is its last byte as
    // two hex digits: leaf(2) shows as "02" and leaf(0x99) as "99".
    if (child)
        contents[name] = child->id().toString().substr(34);
}

// Asks the typed views one after another; a view is null unless the node holds that record, so at
// most one branch runs. A number, variable or constant matches none and gives an empty map, which
// is right for a node without child slots.
Contents contentsOf(const AnyASTNode& node)
{
    Contents contents;
    if (const auto* record = node.asArithmeticOperator()) {
        contents["operator"] = rawValue(record->op);
        putSlot(contents, "left", record->left);
        putSlot(contents, "right", record->right);
    } else if (const auto* record = node.asBooleanOperator()) {
        contents["operator"] = rawValue(record->op);
        putSlot(contents, "left", record->left);
        putSlot(contents, "right", record->right);
    } else if (const auto* record = node.asFraction()) {
        putSlot(contents, "numerator", record->numerator);
        putSlot(contents, "denominator", record->denominator);
    } else if (const auto* record = node.asPower()) {
        putSlot(contents, "base", record->base);
        putSlot(contents, "exponent", record->exponent);
        // The fixed exponent is a setting beside the slots, so it gets its own key. For the power
        // in the table below, placing a child at the top must turn "exponent" from "03" to "99"
        // while "fixedExponent" stays "2".
        if (record->fixedExponent)
            contents["fixedExponent"] = std::to_string(*record->fixedExponent);
    } else if (const auto* record = node.asRoot()) {
        putSlot(contents, "radicand", record->radicand);
        putSlot(contents, "index", record->index);
        if (record->fixedDegree)
            contents["fixedDegree"] = std::to_string(*record->fixedDegree);
    } else if (const auto* record = node.asGrouping()) {
        putSlot(contents, "content", record->content);
    } else if (const auto* record = node.asColor()) {
        contents["selectedColor"] = rawValue(record->selectedColor);
        putSlot(contents, "content", record->content);
    }
    return contents;
}

// The order must match the columns of slotAt in the test below, since both are indexed by the same
// side number.
constexpr SocketPosition positions[] = {SocketPosition::top, SocketPosition::bottom, SocketPosition::left,
                                        SocketPosition::right};

// Tries each parent with the four positions, with and without an argument index. The expected
// contents are the parent's own with a single key changed, so an edit that reaches a second slot
// or drops an operator, colour or fixed number fails too.
TEST(AnyASTNodeChildSlots, EachPositionReachesTheSlotOfTheTable)
{
    struct Row {
        AnyASTNode parent; // every slot filled, so a wrong slot shows
        const char* slotAt[4]; // top, bottom, left, right; null: no slot there
    };
    // The parents have identity 1 and their children 2 and 3. Operators answer to two pairs of
    // positions: top means left and bottom means right. A root takes its radicand from either
    // side, and a grouping only from the left.
    const Row rows[] = {
        {leaf(1), {nullptr, nullptr, nullptr, nullptr}},
        {AnyASTNode(VariableNode{nodeId(1), "x"}), {nullptr, nullptr, nullptr, nullptr}},
        {AnyASTNode(ConstantNode{nodeId(1), MathConstant::pi}), {nullptr, nullptr, nullptr, nullptr}},
        {AnyASTNode(ArithmeticOperatorNode{nodeId(1), ArithmeticOperator::divide, leaf(2), leaf(3)}),
         {"left", "right", "left", "right"}},
        {AnyASTNode(BooleanOperatorNode{nodeId(1), BooleanOperator::and_, leaf(2), leaf(3)}),
         {"left", "right", "left", "right"}},
        {AnyASTNode(FractionNode{nodeId(1), leaf(2), leaf(3)}), {"numerator", "denominator", nullptr, nullptr}},
        {AnyASTNode(PowerNode{nodeId(1), leaf(2), leaf(3), 2}), {"exponent", nullptr, "base", nullptr}},
        {AnyASTNode(RootNode{nodeId(1), leaf(2), leaf(3), 4}), {"index", nullptr, "radicand", "radicand"}},
        {AnyASTNode(GroupingNode{nodeId(1), leaf(2)}), {nullptr, nullptr, "content", nullptr}},
        {AnyASTNode(ColorNode{nodeId(1), BasicColor::indigo, leaf(2)}), {nullptr, "content", nullptr, nullptr}},
    };
    // An identity that no row uses, so the placed child cannot be mistaken for one that was
    // already there.
    const AnyASTNode child = leaf(0x99);
    for (const Row& row : rows) {
        // Taken before the edits, as it serves both as the base of the expected contents and as
        // the proof that the parent stayed the same.
        const Contents before = contentsOf(row.parent);
        for (std::size_t side = 0; side < 4; ++side) {
            const SocketPosition position = positions[side];
            SCOPED_TRACE(::testing::PrintToString(row.parent.nodeType()) + " at " + std::string(rawValue(position)));
            const char* slot = row.slotAt[side];
            // An argument index means nothing to a parent that is no function.
            for (std::optional<std::int64_t> argumentIndex : {std::optional<std::int64_t>(), std::optional<std::int64_t>(5)}) {
                const std::optional<AnyASTNode> placed = row.parent.withInput(position, argumentIndex, child);
                const std::optional<AnyASTNode> emptied = row.parent.removingChild(position, argumentIndex);
                // Without a slot at the position both edits give nothing, rather than an unchanged
                // copy of the parent.
                if (!slot) {
                    EXPECT_EQ(placed, std::nullopt);
                    EXPECT_EQ(emptied, std::nullopt);
                    continue;
                }
                // Must stop the test on failure, because both optionals are dereferenced below.
                ASSERT_TRUE(placed && emptied);
                // For the fraction at the top, {numerator 02, denominator 03} becomes {numerator
                // 99, denominator 03} when placing and {denominator 03} when emptying.
                Contents expectPlaced = before;
                expectPlaced[slot] = "99";
                EXPECT_EQ(contentsOf(*placed), expectPlaced);
                Contents expectEmptied = before;
                expectEmptied.erase(slot);
                EXPECT_EQ(contentsOf(*emptied), expectEmptied);
                for (const AnyASTNode& result : {*placed, *emptied}) {
                    EXPECT_EQ(result.id(), row.parent.id());
                    EXPECT_EQ(result.nodeType(), row.parent.nodeType());
                }
            }
            EXPECT_EQ(contentsOf(row.parent), before); // the parent itself never changes
        }
    }
}

// Tells two outcomes apart: a position that has a slot gives a node even if there was nothing to
// remove, while nullopt is kept for positions without a slot.
TEST(AnyASTNodeChildSlots, EmptyingAnEmptySlotStillGivesTheNode)
{
    const AnyASTNode fraction(FractionNode{nodeId(1), std::nullopt, std::nullopt});
    const std::optional<AnyASTNode> emptied = fraction.removingChild(SocketPosition::top, std::nullopt);
    ASSERT_TRUE(emptied);
    EXPECT_EQ(contentsOf(*emptied), Contents{});
}

// Arguments named by letters: p, q and the child r.
AnyASTNode argument(char name)
{
    // The character code becomes the last byte of the identity, which argumentNames turns back
    // into the letter: 'p' is stored as 0x70.
    return leaf(static_cast<std::uint8_t>(name));
}

// One argument per letter, in the order of the string; an empty string gives a function without
// arguments.
AnyASTNode functionOf(const std::string& names)
{
    std::vector<AnyASTNode> arguments;
    for (char name : names)
        arguments.push_back(argument(name));
    return AnyASTNode(FunctionNode{nodeId(1), MathFunction::max, std::move(arguments)});
}

// The node must be a function, since the view is dereferenced without a check.
std::string argumentNames(const AnyASTNode& function)
{
    std::string names;
    for (const AnyASTNode& argument : function.asFunction()->arguments)
        names += static_cast<char>(argument.id().bytes()[15]);
    return names;
}

// An index of zero or more picks the argument directly. Without one, or with a negative one, the
// side decides: right means index 1, the other three mean index 0. Placing replaces an argument,
// appends when the index equals the count, and gives nothing beyond that. Removing at an index
// that holds no argument leaves the list as it was.
TEST(AnyASTNodeChildSlots, FunctionArgumentsFollowTheIndexRule)
{
    struct Row {
        const char* arguments;
        SocketPosition position;
        std::optional<std::int64_t> index;
        const char* afterPlacingR; // null: nothing
        const char* afterRemoving;
    };
    using enum SocketPosition;
    // With "p" and right, the index is 1 and equals the count, so r is appended and removing finds
    // nothing to take. With "" and right, index 1 lies past the count of 0, so placing gives
    // nothing.
    const Row rows[] = {
        {"pq", top, 0, "rq", "q"},
        {"pq", left, 1, "pr", "p"},
        {"pq", bottom, 2, "pqr", "pq"},  // appended at the end
        {"pq", top, 3, nullptr, "pq"},   // past the end: no gaps
        {"pq", left, 5, nullptr, "pq"},
        {"pq", right, 0, "rq", "q"},     // a given index wins over the side
        {"pq", top, std::nullopt, "rq", "q"},
        {"pq", bottom, std::nullopt, "rq", "q"},
        {"pq", left, std::nullopt, "rq", "q"},
        {"pq", right, std::nullopt, "pr", "p"},
        {"pq", right, -1, "pr", "p"},    // a negative index is no index
        {"pq", top, -7, "rq", "q"},
        {"", left, std::nullopt, "r", ""},
        {"", top, std::nullopt, "r", ""},
        {"", bottom, std::nullopt, "r", ""},
        {"", right, std::nullopt, nullptr, ""},
        {"p", right, std::nullopt, "pr", "p"},
        {"p", top, std::nullopt, "r", ""},
        {"p", left, std::nullopt, "r", ""},
    };
    for (const Row& row : rows) {
        const AnyASTNode function = functionOf(row.arguments);
        SCOPED_TRACE(std::string("(") + row.arguments + ") at " + std::string(rawValue(row.position)) + " index "
                     + (row.index ? std::to_string(*row.index) : "none"));
        const std::optional<AnyASTNode> placed = function.withInput(row.position, row.index, argument('r'));
        if (row.afterPlacingR) {
            ASSERT_TRUE(placed);
            EXPECT_EQ(argumentNames(*placed), row.afterPlacingR);
            EXPECT_EQ(placed->id(), function.id());
        } else {
            EXPECT_EQ(placed, std::nullopt);
        }
        // Works on the original function and not on the placed one, so afterRemoving is the
        // starting list less at most one letter.
        const std::optional<AnyASTNode> emptied = function.removingChild(row.position, row.index);
        ASSERT_TRUE(emptied); // removing never gives nothing for a function
        EXPECT_EQ(argumentNames(*emptied), row.afterRemoving);
        EXPECT_EQ(argumentNames(function), row.arguments);
    }
}

TEST(AnyASTNodeChildSlots, TheEditedNodeTakesItsKindFromItsRecord)
{
    // Read from a file whose envelope says add while the record says multiply.
    const std::string text = "{\"id\":\"" + nodeIdText(1)
        + "\",\"nodeType\":{\"arithmeticOperator\":{\"_0\":\"+\"}},\"nodeData\":{\"id\":\"" + nodeIdText(1)
        + "\",\"operator\":\"\xC3\x97\"}}";
    // Reading keeps the kind that the envelope gives, here add, beside a record whose operator is
    // multiply.
    const AnyASTNode read = decodeJsonText<AnyASTNode>(text);
    // The edit makes a new node around the changed record, and the kind is derived from that
    // record again. The disagreement ends there: the edited node is a multiply, while the node it
    // came from still says add.
    const std::optional<AnyASTNode> placed = read.withInput(SocketPosition::left, std::nullopt, leaf(2));
    ASSERT_TRUE(placed);
    EXPECT_EQ(read.nodeType(), NodeType::arithmeticOperator(ArithmeticOperator::add));
    EXPECT_EQ(placed->nodeType(), NodeType::arithmeticOperator(ArithmeticOperator::multiply));
}

} // namespace
} // namespace quorvane
