// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/expression/ASTBooleanEvaluator.h"

#include "core/expression/ExpressionTreeBuilders.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

namespace quorvane {
namespace {

using namespace quorvane::testing;
using Op = ArithmeticOperator;
using Fn = MathFunction;

// Checks the numeric half of ASTBooleanEvaluator: the value evaluateNumber gives a tree at one
// cell, and when it gives none. Each table row pairs a tree with its expected result, and
// expectValues evaluates the rows at one fixed cell and passes each result to expectValue. Three
// outcomes are kept apart throughout: no value, a value that is NaN, and an ordinary or infinite
// number. Results are compared exactly, sign of zero included, unless a row allows a tolerance.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

// Three different coordinates, so that a swapped variable shows.
constexpr std::int64_t cellX = 5;
constexpr std::int64_t cellY = 2;
// The expected values of the variable rows depend on these coordinates: 5, 2 and 7 for the single
// variables, 10 for x times y, and 7 for z in nested groupings. Change them together.
constexpr std::int64_t cellZ = 7;

// An empty expected value and a NaN are different expectations: the first demands that no number
// comes back, the second that a NaN does.
struct NumberCase {
    const char* name;
    AnyASTNode tree;
    std::optional<double> expected; // nothing: undefined
    double tolerance = 0.0; // 0: exactly this double, the sign of zero and NaN included
};

// Checks run from the coarsest difference to the finest: presence, NaN, tolerance, then equality
// and sign.
void expectValue(std::optional<double> actual, const NumberCase& testCase)
{
    if (!testCase.expected) {
        // The message reads the value only when the check fails, and then there is one to read.
        EXPECT_FALSE(actual.has_value()) << "got " << *actual;
        return;
    }
    // ASSERT leaves this function on failure, so the lines below never read an empty optional. The
    // remaining rows still run.
    ASSERT_TRUE(actual.has_value()) << "undefined";
    const double expected = *testCase.expected;
    // NaN needs its own branch before the comparisons, because it is not equal even to itself.
    if (std::isnan(expected))
        EXPECT_TRUE(std::isnan(*actual)) << *actual;
    else if (testCase.tolerance > 0.0)
        EXPECT_NEAR(*actual, expected, testCase.tolerance);
    else {
        EXPECT_EQ(*actual, expected);
        // 0.0 and -0.0 compare equal, so the check above cannot tell them apart. Several rows
        // depend on the sign.
        EXPECT_EQ(std::signbit(*actual), std::signbit(expected)) << "sign of zero";
    }
}

void expectValues(const std::vector<NumberCase>& cases)
{
    for (const NumberCase& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // The tree's address points into the table row, and the resolver is empty.
        expectValue(ASTBooleanEvaluator::evaluateNumber(&testCase.tree, cellX, cellY, cellZ, {}), testCase);
    }
}

TEST(ASTBooleanEvaluatorNumber, LeavesGiveTheirValues)
{
    // A variable is known only by the exact names x, y and z. A capital letter or a trailing space
    // already makes it undefined, with no trimming and no fallback to zero.
    expectValues({
        {"number", number(-2.5), -2.5},
        {"x is the column", variable("x"), 5.0},
        {"y is the row", variable("y"), 2.0},
        {"z is the layer", variable("z"), 7.0},
        {"names are case-sensitive", variable("X"), std::nullopt},
        {"no fourth variable", variable("w"), std::nullopt},
        {"empty name", variable(""), std::nullopt},
        {"whole name only", variable("x "), std::nullopt},
        {"pi", constant(MathConstant::pi), 3.141592653589793},
        {"e", constant(MathConstant::e), 2.718281828459045},
    });
}

// Comparing the 64 bits pins each constant to one particular double, without relying on how a
// decimal literal is rounded.
TEST(ASTBooleanEvaluatorNumber, ConstantsHaveTheirExactBitPatterns)
{
    const AnyASTNode pi = constant(MathConstant::pi);
    const AnyASTNode e = constant(MathConstant::e);
    // The coordinates are zero because a constant reads none of them.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(*ASTBooleanEvaluator::evaluateNumber(&pi, 0, 0, 0, {})),
              0x400921FB54442D18u);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(*ASTBooleanEvaluator::evaluateNumber(&e, 0, 0, 0, {})),
              0x4005BF0A8B145769u);
}

TEST(ASTBooleanEvaluatorNumber, EmptySlotIsUndefined)
{
    // A null pointer stands for an empty slot here as well, and it yields no value rather than 0.
    EXPECT_FALSE(ASTBooleanEvaluator::evaluateNumber(nullptr, 0, 0, 0, {}).has_value());
}

// Undefined and infinite are separate outcomes: dividing by zero has no value, while an
// overflowing product is infinity.
TEST(ASTBooleanEvaluatorNumber, ArithmeticOperators)
{
    // A divisor of 0.0 or -0.0 gives no value, but a NaN divisor goes through and yields NaN.
    // Modulo truncates the quotient: -7 by 3 has quotient -2 and remainder -7 + 6 = -1, and 7 by
    // -3 leaves 7 - 6 = 1. An undefined operand is not absorbed by a zero factor. The tolerance
    // for 1 / 1e-7 allows for rounding, since 1e-7 has no exact double.
    expectValues({
        {"add", arithmetic(Op::add, number(2), number(3)), 5.0},
        {"subtract", arithmetic(Op::subtract, number(2), number(3)), -1.0},
        {"multiply", arithmetic(Op::multiply, number(2), number(3)), 6.0},
        {"divide", arithmetic(Op::divide, number(7), number(2)), 3.5},
        {"divide by zero", arithmetic(Op::divide, number(7), number(0)), std::nullopt},
        {"divide by negative zero", arithmetic(Op::divide, number(7), number(-0.0)), std::nullopt},
        {"divide zero", arithmetic(Op::divide, number(0), number(5)), 0.0},
        {"only exact zero is caught", arithmetic(Op::divide, number(1), number(1e-7)), 1e7, 1e-6},
        {"NaN divisor divides", arithmetic(Op::divide, number(1), number(nan)), nan},
        {"modulo by zero", arithmetic(Op::modulo, number(7), number(0)), std::nullopt},
        {"modulo by negative zero", arithmetic(Op::modulo, number(7), number(-0.0)), std::nullopt},
        {"remainder takes the dividend's sign", arithmetic(Op::modulo, number(-7), number(3)), -1.0},
        {"negative divisor", arithmetic(Op::modulo, number(7), number(-3)), 1.0},
        {"fractional remainder", arithmetic(Op::modulo, number(7.5), number(2)), 1.5},
        {"negative zero dividend", arithmetic(Op::modulo, number(-0.0), number(3)), -0.0},
        {"variables", arithmetic(Op::multiply, variable("x"), variable("y")), 10.0},
        {"empty left", arithmetic(Op::add, std::nullopt, number(1)), std::nullopt},
        {"empty right", arithmetic(Op::add, number(1), std::nullopt), std::nullopt},
        {"undefined left", arithmetic(Op::multiply, undefinedNumber(), number(0)), std::nullopt},
        {"undefined right", arithmetic(Op::multiply, number(0), undefinedNumber()), std::nullopt},
        {"overflow is a value", arithmetic(Op::multiply, number(1e308), number(10)), infinity},
    });
}

// Most rows expect exact results; tolerances appear only where rounding in the math library may
// differ.
TEST(ASTBooleanEvaluatorNumber, OneArgumentFunctions)
{
    // The double for pi lies slightly below the true value, so its sine is about 1.2e-16 and must
    // not be rounded to 0. For the same reason tan near pi/2 is huge but finite; doubles are 2
    // apart at that size, hence the wide tolerance. log and ln have no value for NaN, unlike
    // division, so a check that merely rejects arguments at or below zero would let NaN through.
    // An undefined second argument does no harm, because it is not evaluated.
    expectValues({
        {"sin of pi is not zero", function(Fn::sin, {constant(MathConstant::pi)}), 1.2246467991473532e-16, 1e-30},
        {"cos", function(Fn::cos, {number(0)}), 1.0},
        {"tan near pi/2 is finite",
         function(Fn::tan, {arithmetic(Op::divide, constant(MathConstant::pi), number(2))}), 1.633123935319537e16,
         1e3},
        {"log is base 10", function(Fn::log, {number(100)}), 2.0},
        {"log of zero", function(Fn::log, {number(0)}), std::nullopt},
        {"log of negative zero", function(Fn::log, {number(-0.0)}), std::nullopt},
        {"log of a negative", function(Fn::log, {number(-1)}), std::nullopt},
        {"log of NaN", function(Fn::log, {number(nan)}), std::nullopt},
        {"ln of e", function(Fn::ln, {constant(MathConstant::e)}), 1.0, 1e-15},
        {"ln of zero", function(Fn::ln, {number(0)}), std::nullopt},
        {"ln of NaN", function(Fn::ln, {number(nan)}), std::nullopt},
        {"ln of a tiny positive", function(Fn::ln, {number(1e-300)}), -690.7755278982137, 1e-9},
        {"abs of negative zero", function(Fn::abs, {number(-0.0)}), 0.0},
        {"abs", function(Fn::abs, {number(-3)}), 3.0},
        {"no arguments", function(Fn::sin, {}), std::nullopt},
        {"undefined argument", function(Fn::abs, {undefinedNumber()}), std::nullopt},
        {"a second argument is never read", function(Fn::sin, {number(0), undefinedNumber()}), 0.0},
    });
}

// Not std::min/std::max/fmin/fmax: equal arguments give min the first and
// max the second, and a NaN anywhere gives the first argument.
TEST(ASTBooleanEvaluatorNumber, MinAndMaxFollowTheirOwnDefinitions)
{
    // The rows match picking the second argument when second < first for min, and when second >=
    // first for max, and the first otherwise. Zeros of either sign compare equal, so min(0, -0)
    // stays 0 and max(0, -0) becomes -0. Each comparison with NaN is false, so the first argument
    // is kept: min(1, NaN) is 1 and max(NaN, 1) is NaN. Both arguments must have a value, even the
    // one that is not picked.
    expectValues({
        {"min", function(Fn::min, {number(3), number(5)}), 3.0},
        {"min, smaller second", function(Fn::min, {number(5), number(3)}), 3.0},
        {"max", function(Fn::max, {number(3), number(5)}), 5.0},
        {"max, smaller second", function(Fn::max, {number(5), number(3)}), 5.0},
        {"min(0, -0) keeps the first", function(Fn::min, {number(0.0), number(-0.0)}), 0.0},
        {"min(-0, 0) keeps the first", function(Fn::min, {number(-0.0), number(0.0)}), -0.0},
        {"max(0, -0) takes the second", function(Fn::max, {number(0.0), number(-0.0)}), -0.0},
        {"max(-0, 0) takes the second", function(Fn::max, {number(-0.0), number(0.0)}), 0.0},
        {"min(NaN, 1)", function(Fn::min, {number(nan), number(1)}), nan},
        {"min(1, NaN)", function(Fn::min, {number(1), number(nan)}), 1.0},
        {"max(NaN, 1)", function(Fn::max, {number(nan), number(1)}), nan},
        {"max(1, NaN)", function(Fn::max, {number(1), number(nan)}), 1.0},
        {"min of one argument", function(Fn::min, {number(3)}), std::nullopt},
        {"max of one argument", function(Fn::max, {number(3)}), std::nullopt},
        {"a third argument is never read", function(Fn::min, {number(3), number(5), undefinedNumber()}), 3.0},
        {"undefined first", function(Fn::max, {undefinedNumber(), number(5)}), std::nullopt},
        {"undefined second", function(Fn::max, {number(5), undefinedNumber()}), std::nullopt},
    });
}

TEST(ASTBooleanEvaluatorNumber, Fractions)
{
    // The rules are those of the divide operator: a zero denominator of either sign gives no
    // value, and so does an empty slot on either side.
    expectValues({
        {"six over four", fraction(number(6), number(4)), 1.5},
        {"over zero", fraction(number(1), number(0)), std::nullopt},
        {"over negative zero", fraction(number(1), number(-0.0)), std::nullopt},
        {"empty numerator", fraction(std::nullopt, number(4)), std::nullopt},
        {"empty denominator", fraction(number(6), std::nullopt), std::nullopt},
    });
}

// A fixed exponent wins over the exponent child, which is then not even
// evaluated.
TEST(ASTBooleanEvaluatorNumber, PowerPrefersTheFixedExponent)
{
    // Being present is what counts, not being non-zero: with a fixed 0, the 7 gives 7^0 = 1
    // although the child says 5. The base is always needed. Results outside the real numbers
    // remain values: -8 to the 0.5 is NaN, and 0 to the -1 is infinity, although dividing by zero
    // has no value.
    expectValues({
        {"squared", power(number(-3), std::nullopt, 2), 9.0},
        {"cubed", power(number(-2), std::nullopt, 3), -8.0},
        {"fixed zero ignores the child", power(number(7), number(5), 0), 1.0},
        {"fixed exponent ignores an undefined child", power(number(3), undefinedNumber(), 2), 9.0},
        {"negative fixed exponent", power(number(2), std::nullopt, -1), 0.5},
        {"exponent child", power(number(2), number(3), std::nullopt), 8.0},
        {"no exponent at all", power(number(2), std::nullopt, std::nullopt), std::nullopt},
        {"undefined exponent child", power(number(2), undefinedNumber(), std::nullopt), std::nullopt},
        {"empty base", power(std::nullopt, number(2), 2), std::nullopt},
        {"negative base, fractional exponent is NaN", power(number(-8), number(0.5), std::nullopt), nan},
        {"zero to a negative power is infinite", power(number(0), number(-1), std::nullopt), infinity},
    });
}

// The radicand is tested first; then a non-zero fixed degree, else a
// non-zero index, else the square root.
TEST(ASTBooleanEvaluatorNumber, RootDegreeAndDomain)
{
    // The radicand comes first, so a negative or NaN one has no value whatever the degree, even
    // the cube root of -8. A fixed 0 passes the choice on to the index: 8 with index 3 gives 2. An
    // index that is zero or undefined falls back to the square root instead of making the result
    // undefined. For -0.0 the result is +0.0, as pow gives for exponent 0.5; std::sqrt would
    // return -0.0 and fail the sign check.
    expectValues({
        {"square root", root(number(9), std::nullopt, 2), 3.0},
        {"cube root", root(number(8), std::nullopt, 3), 2.0},
        {"odd root of a negative", root(number(-8), std::nullopt, 3), std::nullopt},
        {"root of NaN", root(number(nan), std::nullopt, 2), std::nullopt},
        {"root of zero", root(number(0), std::nullopt, 2), 0.0},
        {"root of negative zero", root(number(-0.0), std::nullopt, 2), 0.0},
        {"empty radicand", root(std::nullopt, number(2), std::nullopt), std::nullopt},
        {"no degree at all", root(number(9), std::nullopt, std::nullopt), 3.0},
        {"index child", root(number(16), number(4), std::nullopt), 2.0},
        {"negative index", root(number(4), number(-2), std::nullopt), 0.5},
        {"fractional index", root(number(4), number(0.5), std::nullopt), 16.0},
        {"zero index", root(number(9), number(0), std::nullopt), 3.0},
        {"undefined index", root(number(9), undefinedNumber(), std::nullopt), 3.0},
        {"fixed degree wins over the index", root(number(8), number(2), 3), 2.0},
        {"fixed zero uses the index", root(number(8), number(3), 0), 2.0},
        {"fixed zero and no index", root(number(9), std::nullopt, 0), 3.0},
        {"negative radicand with a fractional index", root(number(-4), number(0.5), std::nullopt), std::nullopt},
    });
}

// Conditions are not turned into 0 or 1 when a number is asked for.
TEST(ASTBooleanEvaluatorNumber, GroupingAndNodesWithoutNumericValue)
{
    // A grouping hands on its child's value, or the lack of one. The comparison 2 > 1 would hold,
    // yet it has no numeric value, and a Color node has none even with a number inside.
    expectValues({
        {"grouping", grouping(number(3)), 3.0},
        {"empty grouping", grouping(std::nullopt), std::nullopt},
        {"nested groupings", grouping(grouping(variable("z"))), 7.0},
        {"comparison", condition(BooleanOperator::greaterThan, number(2), number(1)), std::nullopt},
        {"and", condition(BooleanOperator::and_, number(1), number(1)), std::nullopt},
        {"color", color(BasicColor::red, number(1)), std::nullopt},
    });
}

// A node read from a file keeps its envelope's kind even when its record
// says otherwise; the kind's payload is what is computed.
TEST(ASTBooleanEvaluatorNumber, KindPayloadDecidesOverTheRecord)
{
    // Each row is chosen so that record and payload give different results: 2 and 3 make 6 by the
    // record but 5 by the payload, and sin(0) is 0 where cos(0) is 1. In the last row the payload
    // also decides how many arguments are read: abs would give 4 from the first alone, while min
    // compares -4 with 3 and gives -4.
    expectValues({
        {"constant", withEnvelopePayload(constant(MathConstant::e), "π"), 3.141592653589793},
        {"operator", withEnvelopePayload(arithmetic(Op::multiply, number(2), number(3)), "+"), 5.0},
        {"function", withEnvelopePayload(function(Fn::sin, {number(0)}), "cos"), 1.0},
        {"function count", withEnvelopePayload(function(Fn::abs, {number(-4), number(3)}), "min"), -4.0},
    });
}

} // namespace
} // namespace quorvane
