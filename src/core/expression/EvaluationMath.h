// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/expression/ArithmeticOperator.h"
#include "core/expression/BooleanOperator.h"
#include "core/expression/MathConstant.h"
#include "core/expression/MathFunction.h"

#include <cmath>
#include <cstdint>
#include <optional>

// Every floating-point operation, library math call, conversion and domain
// test of expression evaluation lives here and nowhere else, so that any
// other evaluation path can call the very same functions and stay
// bit-identical. std::nullopt is the undefined value: the expression has no
// value at this point.
namespace quorvane::EvaluationMath {

inline constexpr double kPi = 3.141592653589793; // bits 0x400921FB54442D18
inline constexpr double kE = 2.718281828459045; // bits 0x4005BF0A8B145769

// Comparisons treat values closer than this as equal, so that 0.1 + 0.2
// equals 0.3 and sin(pi) equals 0.
inline constexpr double kComparisonTolerance = 1e-9;

// The degree of a root whose degree is missing, undefined or zero.
inline constexpr double kDefaultRootDegree = 2.0;

// Coordinates, fixed exponents and fixed degrees are integers.
inline double fromInteger(std::int64_t value) { return static_cast<double>(value); }

inline double constantValue(MathConstant constant)
{
    switch (constant) {
    case MathConstant::pi:
        return kPi;
    case MathConstant::e:
        return kE;
    }
    return kPi; // unreachable: every enumerator is handled above
}

// --- Arithmetic

// Only an exact zero (of either sign) is caught; a tiny or NaN divisor
// divides normally.
inline bool isZeroDivisor(double divisor) { return divisor == 0.0; }

inline std::optional<double> divide(double left, double right)
{
    if (isZeroDivisor(right))
        return std::nullopt;
    return left / right;
}

// The quotient is truncated toward zero, so the remainder has the sign of the
// dividend: -7 % 3 is -1.
inline std::optional<double> modulo(double left, double right)
{
    if (isZeroDivisor(right))
        return std::nullopt;
    return std::fmod(left, right);
}

inline std::optional<double> applyArithmetic(ArithmeticOperator op, double left, double right)
{
    switch (op) {
    case ArithmeticOperator::add:
        return left + right;
    case ArithmeticOperator::subtract:
        return left - right;
    case ArithmeticOperator::multiply:
        return left * right;
    case ArithmeticOperator::divide:
        return divide(left, right);
    case ArithmeticOperator::modulo:
        return modulo(left, right);
    }
    return std::nullopt;
}

// --- Functions

// `!(a > 0)` rather than `a <= 0`, so that NaN is undefined as well.
inline bool hasLogarithm(double value) { return value > 0.0; }

// Deliberately not std::min/std::max/fmin/fmax: with arguments that compare
// equal (0 and -0) minimum keeps the first and maximum takes the second, and
// when either is NaN both keep the first.
inline double minimum(double first, double second) { return second < first ? second : first; }
inline double maximum(double first, double second) { return first <= second ? second : first; }

// How many arguments a function reads; any further ones are ignored.
inline int argumentCount(MathFunction function)
{
    return function == MathFunction::min || function == MathFunction::max ? 2 : 1;
}

// The functions with argumentCount 1. Trigonometry is in radians and tan has
// no test near odd multiples of pi/2 (tan(pi/2) is a large finite value).
inline std::optional<double> applyOneArgumentFunction(MathFunction function, double argument)
{
    switch (function) {
    case MathFunction::sin:
        return std::sin(argument);
    case MathFunction::cos:
        return std::cos(argument);
    case MathFunction::tan:
        return std::tan(argument);
    case MathFunction::log:
        if (!hasLogarithm(argument))
            return std::nullopt;
        return std::log10(argument);
    case MathFunction::ln:
        if (!hasLogarithm(argument))
            return std::nullopt;
        return std::log(argument);
    case MathFunction::abs:
        return std::fabs(argument); // clears the sign bit: abs(-0) is +0
    case MathFunction::min:
    case MathFunction::max:
        break;
    }
    return std::nullopt;
}

// The functions with argumentCount 2.
inline std::optional<double> applyTwoArgumentFunction(MathFunction function, double first, double second)
{
    switch (function) {
    case MathFunction::min:
        return minimum(first, second);
    case MathFunction::max:
        return maximum(first, second);
    default:
        return std::nullopt;
    }
}

// --- Powers and roots

// pow's own special results (NaN for a negative base and a fractional
// exponent, infinity for zero to a negative power) are values, not undefined.
inline double power(double base, double exponent) { return std::pow(base, exponent); }

// Every root of a negative or NaN radicand is undefined, odd degrees
// included. Tested before the degree is worked out.
inline bool hasRealRoot(double radicand) { return radicand >= 0.0; }

// A degree of zero falls back to the square root; any other value (fractional,
// negative, even NaN) is used as it is.
inline bool isUsableRootDegree(double degree) { return degree != 0.0; }

inline double root(double radicand, double degree) { return std::pow(radicand, 1.0 / degree); }

// --- Comparisons

// Plain IEEE comparisons, so anything involving NaN is false, and two equal
// infinities are not `equals` (their difference is NaN).
inline bool isWithinTolerance(double left, double right)
{
    return std::fabs(left - right) < kComparisonTolerance;
}

inline bool isComparison(BooleanOperator op)
{
    return op != BooleanOperator::and_ && op != BooleanOperator::or_;
}

// The comparisons only (isComparison); `and` and `or` are no test of two
// numbers and give false.
inline bool compare(BooleanOperator op, double left, double right)
{
    switch (op) {
    case BooleanOperator::equals:
        return isWithinTolerance(left, right);
    case BooleanOperator::greaterThan:
        return left > right;
    case BooleanOperator::lessThan:
        return left < right;
    case BooleanOperator::greaterThanOrEqual:
        return left >= right || isWithinTolerance(left, right);
    case BooleanOperator::lessThanOrEqual:
        return left <= right || isWithinTolerance(left, right);
    case BooleanOperator::and_:
    case BooleanOperator::or_:
        break;
    }
    return false;
}

} // namespace quorvane::EvaluationMath
