// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/expression/ASTBooleanEvaluator.h"

#include "core/expression/ExpressionTreeBuilders.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

namespace quorvane {
namespace {

using namespace quorvane::testing;
using Bo = BooleanOperator;

// Checks the yes-or-no half of ASTBooleanEvaluator: how conditions are decided at a cell, and what
// it says about a tree's shape. Builders make small trees, tables pair each with its expected
// answer, and shared helpers run the tables. Conditions are compared with plain predicates over a
// grid, once through the lenient entry and once through the strict reading, because the two differ
// on empty slots. Comparisons that need no cell, and questions about shape, are asked once per
// row. The resolver argument is empty throughout.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();
// Each grid case covers 16 x 16 = 256 cells. The limits used in the conditions, 2 and 3, lie well
// inside, so both sides of every limit are met.
constexpr std::int64_t gridSize = 16;

// Holds in columns 4 to 15, and its partner yLessThan2 in rows 0 and 1. They read different
// variables, so a junction that drops one side or swaps the coordinates gives a visibly wrong
// pattern.
AnyASTNode xGreaterThan3() { return condition(Bo::greaterThan, variable("x"), number(3)); }
AnyASTNode yLessThan2() { return condition(Bo::lessThan, variable("y"), number(2)); }
// Passing std::nullopt for a side leaves that operand slot empty, which is how the unfinished
// trees below are built.
AnyASTNode both(Child left, Child right) { return condition(Bo::and_, std::move(left), std::move(right)); }
AnyASTNode either(Child left, Child right) { return condition(Bo::or_, std::move(left), std::move(right)); }

using CellTest = std::function<bool(std::int64_t x, std::int64_t y)>;
// The expected answers are written in plain C++ and do not go through the evaluator, so the test
// never compares it with itself.
const CellTest nowhere = [](std::int64_t, std::int64_t) { return false; };
const CellTest everywhere = [](std::int64_t, std::int64_t) { return true; };
const CellTest xAbove3 = [](std::int64_t x, std::int64_t) { return x > 3; };
const CellTest yBelow2 = [](std::int64_t, std::int64_t y) { return y < 2; };

// Joins a tree with the predicate that its evaluation has to match on the whole grid.
struct ConditionCase {
    const char* name;
    AnyASTNode tree;
    CellTest holds;
};

using Evaluation = std::function<bool(const AnyASTNode& node, std::int64_t x, std::int64_t y)>;

// Every cell of a flat level, so that a rule that is right by accident on
// a few cells still shows.
void expectOnEveryCell(const std::vector<ConditionCase>& cases, const Evaluation& evaluation)
{
    for (const ConditionCase& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // Mismatches are counted and checked once per case, so a broken rule gives one message
        // instead of up to 256.
        int wrongCells = 0;
        for (std::int64_t y = 0; y < gridSize; ++y)
            for (std::int64_t x = 0; x < gridSize; ++x)
                if (evaluation(testCase.tree, x, y) != testCase.holds(x, y))
                    ++wrongCells;
        EXPECT_EQ(wrongCells, 0);
    }
}

// Adapts evaluate, which takes a pointer so that a null can stand for an empty slot, to the common
// signature. The layer is fixed at 0, since no condition run through it reads z.
const Evaluation lenientEntry = [](const AnyASTNode& node, std::int64_t x, std::int64_t y) {
    return ASTBooleanEvaluator::evaluate(&node, x, y, 0, {});
};
// Same signature for evaluateBoolean, which takes a reference and so has no empty-slot case of its
// own.
const Evaluation strictReading = [](const AnyASTNode& node, std::int64_t x, std::int64_t y) {
    return ASTBooleanEvaluator::evaluateBoolean(node, x, y, 0, {});
};

// The operands are kept apart from the operator, and the comparison is put together in the loop.
struct ComparisonCase {
    const char* name;
    Bo op;
    AnyASTNode left;
    AnyASTNode right;
    bool holds;
};

TEST(ASTBooleanEvaluatorCondition, ComparisonsAndTheirTolerance)
{
    // Equality means a difference strictly below 1e-9: 0.1 + 0.2 misses 0.3 by about 5.6e-17 and
    // is equal, while 0 and 1e-9 are not. The strict operators have no tolerance, so 2.9999999999
    // is both equal to 3 and less than 3. Infinity minus infinity is NaN, which fails the
    // tolerance test, so >= and <= on equal infinities also need a direct comparison. An undefined
    // operand makes every operator tried here false.
    const std::vector<ComparisonCase> cases = {
        {"0.1 + 0.2 equals 0.3", Bo::equals, arithmetic(ArithmeticOperator::add, number(0.1), number(0.2)),
         number(0.3), true},
        {"sin(pi) equals 0", Bo::equals, function(MathFunction::sin, {constant(MathConstant::pi)}), number(0), true},
        {"a difference of 2e-9 is not equal", Bo::equals, number(1), number(1.000000002), false},
        {"a difference of exactly the tolerance is not equal", Bo::equals, number(0), number(1e-9), false},
        {"just inside the tolerance is equal", Bo::equals, number(0), number(0.99e-9), true},
        {"2.9999999999 equals 3", Bo::equals, number(2.9999999999), number(3), true},
        {"3 > 3", Bo::greaterThan, number(3), number(3), false},
        {"> has no tolerance", Bo::greaterThan, number(2.9999999999), number(3), false},
        {"> is strict only", Bo::greaterThan, number(3.0000000001), number(3), true},
        {"3 < 3", Bo::lessThan, number(3), number(3), false},
        {"< has no tolerance", Bo::lessThan, number(3.0000000001), number(3), false},
        {"< is strict only", Bo::lessThan, number(2.9999999999), number(3), true},
        {"3 >= 3", Bo::greaterThanOrEqual, number(3), number(3), true},
        {">= within the tolerance", Bo::greaterThanOrEqual, number(2.9999999999), number(3), true},
        {">= at the tolerance", Bo::greaterThanOrEqual, number(0), number(1e-9), false},
        {">= below", Bo::greaterThanOrEqual, number(2.999999), number(3), false},
        {"3 <= 3", Bo::lessThanOrEqual, number(3), number(3), true},
        {"<= within the tolerance", Bo::lessThanOrEqual, number(3.0000000001), number(3), true},
        {"<= at the tolerance", Bo::lessThanOrEqual, number(1e-9), number(0), false},
        {"<= above", Bo::lessThanOrEqual, number(3.000001), number(3), false},
        {"NaN equals nothing, itself included", Bo::equals, number(nan), number(nan), false},
        {"NaN >= itself", Bo::greaterThanOrEqual, number(nan), number(nan), false},
        {"NaN from a power", Bo::lessThanOrEqual, power(number(-8), number(0.5), std::nullopt), number(1), false},
        {"equal infinities are not equal", Bo::equals, number(infinity), number(infinity), false},
        {"equal infinities are >=", Bo::greaterThanOrEqual, number(infinity), number(infinity), true},
        {"equal negative infinities are <=", Bo::lessThanOrEqual, number(-infinity), number(-infinity), true},
        {"undefined left ==", Bo::equals, undefinedNumber(), number(1), false},
        {"undefined right <=", Bo::lessThanOrEqual, number(1), undefinedNumber(), false},
        {"undefined >=", Bo::greaterThanOrEqual, undefinedNumber(), number(1), false},
        {"ln of a negative is not below 0", Bo::lessThan, function(MathFunction::ln, {number(-1)}), number(0),
         false},
        {"a condition is no operand", Bo::equals, xGreaterThan3(), number(0), false},
    };
    for (const ComparisonCase& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const AnyASTNode comparison = condition(testCase.op, testCase.left, testCase.right);
        // Cell 0 matters for the row with a condition as operand: x > 3 is false there, and
        // reading false as the number 0 would make it equal to 0.
        EXPECT_EQ(ASTBooleanEvaluator::evaluateBoolean(comparison, 0, 0, 0, {}), testCase.holds);
    }
}

// Column 3 is where the strict and the inclusive operators part: x >= 3 and x <= 3 hold there, x >
// 3 and x < 3 do not.
TEST(ASTBooleanEvaluatorCondition, ComparisonsAtTheirBoundaryCell)
{
    // The x == y row holds on the diagonal alone, 16 of the 256 cells.
    expectOnEveryCell(
        {
            {"x > 3", xGreaterThan3(), xAbove3},
            {"x >= 3", condition(Bo::greaterThanOrEqual, variable("x"), number(3)),
             [](std::int64_t x, std::int64_t) { return x >= 3; }},
            {"x < 3", condition(Bo::lessThan, variable("x"), number(3)),
             [](std::int64_t x, std::int64_t) { return x < 3; }},
            {"x <= 3", condition(Bo::lessThanOrEqual, variable("x"), number(3)),
             [](std::int64_t x, std::int64_t) { return x <= 3; }},
            {"x == y", condition(Bo::equals, variable("x"), variable("y")),
             [](std::int64_t x, std::int64_t y) { return x == y; }},
        },
        lenientEntry);
}

// What a Color rule paints while the player is still building its condition.
TEST(ASTBooleanEvaluatorCondition, EntryReadsUnfinishedConditionsLeniently)
{
    // An and skips operands that are empty or empty skeletons: with an empty or on the left it
    // leaves y < 2, though that or alone is false. If nothing remains, the condition is false at
    // the top. Below an or, however, an and of nothing counts as true, so that or holds
    // everywhere. An or takes absent operands as false. A half-built comparison is not empty, so
    // it makes its and false instead of being skipped.
    expectOnEveryCell(
        {
            {"comparison without right", condition(Bo::greaterThan, variable("x"), std::nullopt), nowhere},
            {"comparison without operands", condition(Bo::equals, std::nullopt, std::nullopt), nowhere},
            {"and of nothing", both(std::nullopt, std::nullopt), nowhere},
            {"and, right empty", both(xGreaterThan3(), std::nullopt), xAbove3},
            {"and, left empty", both(std::nullopt, xGreaterThan3()), xAbove3},
            {"and of two empty skeletons", both(both(std::nullopt, std::nullopt), either(std::nullopt, std::nullopt)),
             nowhere},
            {"and, an empty or counts as empty", both(either(std::nullopt, std::nullopt), yLessThan2()), yBelow2},
            {"and, an empty and counts as empty", both(both(std::nullopt, std::nullopt), xGreaterThan3()), xAbove3},
            {"and, a half-built comparison is not empty",
             both(xGreaterThan3(), condition(Bo::lessThan, variable("y"), std::nullopt)), nowhere},
            {"and below and, absent operand", both(xGreaterThan3(), both(std::nullopt, yLessThan2())),
             [](std::int64_t x, std::int64_t y) { return x > 3 && y < 2; }},
            {"or below and, absent operand", both(xGreaterThan3(), either(yLessThan2(), std::nullopt)),
             [](std::int64_t x, std::int64_t y) { return x > 3 && y < 2; }},
            {"or of nothing", either(std::nullopt, std::nullopt), nowhere},
            {"or, right absent", either(xGreaterThan3(), std::nullopt), xAbove3},
            {"or, left absent", either(std::nullopt, yLessThan2()), yBelow2},
            {"or holding an and of nothing", either(both(std::nullopt, std::nullopt), xGreaterThan3()), everywhere},
            {"or holding a nested and of nothing",
             either(both(both(std::nullopt, std::nullopt), std::nullopt), std::nullopt), everywhere},
            {"or holding an or of nothing", either(either(std::nullopt, std::nullopt), yLessThan2()), yBelow2},
            {"or holding a half-filled and", either(both(xGreaterThan3(), std::nullopt), yLessThan2()),
             [](std::int64_t x, std::int64_t y) { return x > 3 || y < 2; }},
            {"finished and", both(xGreaterThan3(), yLessThan2()),
             [](std::int64_t x, std::int64_t y) { return x > 3 && y < 2; }},
            {"finished or", either(xGreaterThan3(), yLessThan2()),
             [](std::int64_t x, std::int64_t y) { return x > 3 || y < 2; }},
            {"a number is no condition", number(1), nowhere},
            {"a variable is no condition", variable("x"), nowhere},
            {"a Color node is no condition", color(BasicColor::red, xGreaterThan3()), nowhere},
        },
        lenientEntry);
}

// Several of these trees also stand in the lenient table, so the two tables together show where
// the readings part.
TEST(ASTBooleanEvaluatorCondition, StrictReadingCountsAbsentOperandsFalse)
{
    // With the right side absent, x > 3 and nothing is false everywhere here, while the lenient
    // entry still gives x > 3. An empty and is false even below an or. Finished conditions read
    // the same both ways.
    expectOnEveryCell(
        {
            {"and, right absent", both(xGreaterThan3(), std::nullopt), nowhere},
            {"or, right absent", either(xGreaterThan3(), std::nullopt), xAbove3},
            {"and of an empty and", both(both(std::nullopt, std::nullopt), xGreaterThan3()), nowhere},
            {"or of an empty and", either(both(std::nullopt, std::nullopt), std::nullopt), nowhere},
            {"finished and", both(xGreaterThan3(), yLessThan2()),
             [](std::int64_t x, std::int64_t y) { return x > 3 && y < 2; }},
            {"a number", number(1), nowhere},
        },
        strictReading);
}

TEST(ASTBooleanEvaluatorCondition, EmptySlotsAtTheEntries)
{
    // A null pointer stands for an empty slot, and both entries answer false for it.
    EXPECT_FALSE(ASTBooleanEvaluator::evaluate(nullptr, 0, 0, 0, {}));
    EXPECT_FALSE(ASTBooleanEvaluator::evaluateOptional(nullptr, 0, 0, 0, {}));
    // The last argument is the answer for an empty slot. An and needs true there, so that the slot
    // does not decide the result, and an or needs false.
    EXPECT_TRUE(ASTBooleanEvaluator::evaluateOperand(nullptr, 0, 0, 0, {}, true));
    EXPECT_FALSE(ASTBooleanEvaluator::evaluateOperand(nullptr, 0, 0, 0, {}, false));

    // A named variable, because the entries take the node's address and it has to outlive the
    // calls.
    const AnyASTNode holdsAt5 = xGreaterThan3();
    EXPECT_TRUE(ASTBooleanEvaluator::evaluateOptional(&holdsAt5, 5, 0, 0, {}));
    // Column 3 is the limit itself, which the strict comparison excludes.
    EXPECT_FALSE(ASTBooleanEvaluator::evaluateOptional(&holdsAt5, 3, 0, 0, {}));
}

// The junction itself decides how its empty operands count, whatever the
// operand it stands in counts empty slots as.
TEST(ASTBooleanEvaluatorCondition, OperandJunctionsOverrideTheEmptyValue)
{
    // The empty and gives true and the empty or false, each being the value that leaves its other
    // operand to decide.
    const AnyASTNode emptyAnd = both(std::nullopt, std::nullopt);
    const AnyASTNode emptyOr = either(std::nullopt, std::nullopt);
    // Both values are tried on the same nodes. If the passed value leaked into the junction's own
    // slots, one of the two rounds would fail.
    for (const bool emptyValue : {true, false}) {
        SCOPED_TRACE(emptyValue);
        EXPECT_TRUE(ASTBooleanEvaluator::evaluateOperand(&emptyAnd, 0, 0, 0, {}, emptyValue));
        EXPECT_FALSE(ASTBooleanEvaluator::evaluateOperand(&emptyOr, 0, 0, 0, {}, emptyValue));
    }
}

// A yes-or-no question about a tree's shape, asked without a resolver.
struct ShapeCase {
    // A tree without a value stands for an empty slot, which expectAnswers turns into a null
    // pointer.
    const char* name;
    std::optional<AnyASTNode> tree;
    bool answer;
};

// A plain function pointer is enough, because the questions are static members that need no cell
// and no captured state.
void expectAnswers(const std::vector<ShapeCase>& cases, bool (*question)(const AnyASTNode*, const NodeResolver&))
{
    for (const ShapeCase& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // The address points into the table row, so the node lives as long as the question needs
        // it.
        EXPECT_EQ(question(testCase.tree ? &*testCase.tree : nullptr, {}), testCase.answer);
    }
}

// This is the test for what a lenient and may skip, so its answers have to agree with the grid
// cases above.
TEST(ASTBooleanEvaluatorCondition, IsEmptyCondition)
{
    // A tree is empty when it holds nothing but and/or junctions down to its empty slots. A
    // comparison counts as content even without operands, and so does a bare number, although
    // neither can ever hold as a condition.
    expectAnswers({
        {"empty slot", std::nullopt, true},
        {"and of nothing", both(std::nullopt, std::nullopt), true},
        {"or of nothing", either(std::nullopt, std::nullopt), true},
        {"nested skeleton", both(either(std::nullopt, std::nullopt), std::nullopt), true},
        {"skeleton with a comparison", both(xGreaterThan3(), std::nullopt), false},
        {"comparison without operands", condition(Bo::lessThan, std::nullopt, std::nullopt), false},
        {"a number", number(1), false},
        {"skeleton around a number", either(std::nullopt, number(1)), false},
    }, ASTBooleanEvaluator::isEmptyCondition);
}

// Completeness concerns filled slots, not values: 1 over 0 is complete though it has no value, and
// so is a variable whose name is unknown.
TEST(ASTBooleanEvaluatorCondition, IsComplete)
{
    using Fn = MathFunction;
    // A slot only counts if it is needed. sin needs its first argument and ignores a second, min
    // and max need two, a fixed exponent makes the exponent child irrelevant, and a root may do
    // without any degree. A gap deeper down spreads upward: the fraction without a denominator
    // makes the addition, and then the grouping around it, incomplete. A Color node is incomplete
    // even when its condition is finished.
    expectAnswers({
        {"empty slot", std::nullopt, false},
        {"number", number(1), true},
        {"a variable's name is not examined", variable("w"), true},
        {"constant", constant(MathConstant::e), true},
        {"comparison", xGreaterThan3(), true},
        {"comparison without right", condition(Bo::greaterThan, variable("x"), std::nullopt), false},
        {"and with a half-built side", both(xGreaterThan3(), condition(Bo::lessThan, std::nullopt, number(2))),
         false},
        {"and", both(xGreaterThan3(), yLessThan2()), true},
        {"arithmetic without left", arithmetic(ArithmeticOperator::add, std::nullopt, number(1)), false},
        {"sin", function(Fn::sin, {number(1)}), true},
        {"sin without arguments", function(Fn::sin, {}), false},
        {"sin's second argument is not examined", function(Fn::sin, {number(1), grouping(std::nullopt)}), true},
        {"sin of an incomplete argument", function(Fn::sin, {grouping(std::nullopt)}), false},
        {"min of one argument", function(Fn::min, {number(1)}), false},
        {"min", function(Fn::max, {number(1), number(2)}), true},
        {"min with an incomplete second argument", function(Fn::min, {number(1), grouping(std::nullopt)}), false},
        {"fraction without denominator", fraction(number(1), std::nullopt), false},
        {"fraction", fraction(number(1), number(0)), true},
        {"squared needs no exponent", power(number(2), std::nullopt, 2), true},
        {"fixed exponent ignores an incomplete exponent", power(number(2), grouping(std::nullopt), 2), true},
        {"power without any exponent", power(number(2), std::nullopt, std::nullopt), false},
        {"power with an incomplete exponent", power(number(2), grouping(std::nullopt), std::nullopt), false},
        {"power without base", power(std::nullopt, std::nullopt, 2), false},
        {"root needs no degree", root(number(9), std::nullopt, std::nullopt), true},
        {"root with an incomplete index", root(number(9), grouping(std::nullopt), std::nullopt), false},
        {"fixed degree, even zero, ignores the index", root(number(9), grouping(std::nullopt), 0), true},
        {"root without radicand", root(std::nullopt, std::nullopt, 2), false},
        {"grouping", grouping(number(1)), true},
        {"empty grouping", grouping(std::nullopt), false},
        {"deep gap", grouping(arithmetic(ArithmeticOperator::add, number(1), fraction(number(1), std::nullopt))),
         false},
        {"Color node", color(BasicColor::red, xGreaterThan3()), false},
    }, ASTBooleanEvaluator::isComplete);
}

// A comparison read from a file compares as its envelope's kind says.
TEST(ASTBooleanEvaluatorCondition, KindPayloadDecidesTheComparison)
{
    // The record says 5 < 3, which is false. The payload turns it into 5 > 3, which is true, so
    // the result shows which one was used.
    const AnyASTNode readAsGreater = withEnvelopePayload(condition(Bo::lessThan, number(5), number(3)), ">");
    EXPECT_TRUE(ASTBooleanEvaluator::evaluateBoolean(readAsGreater, 0, 0, 0, {}));
    // A bare number is no condition and counts as false, so the record's and would be false at x =
    // 5. Only the or from the payload lets x > 3 decide.
    const AnyASTNode readAsOr = withEnvelopePayload(both(number(1), xGreaterThan3()), "or");
    EXPECT_TRUE(ASTBooleanEvaluator::evaluate(&readAsOr, 5, 0, 0, {}));
}

} // namespace
} // namespace quorvane
