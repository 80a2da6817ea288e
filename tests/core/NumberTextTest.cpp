// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <ostream>
#include <string>

namespace quorvane {
namespace {

// Pins down how a double becomes text and when it converts to a 64-bit integer. Two case tables
// drive parameterized tests of numberText and wholeInt64, and a separate test parses the text back
// with std::stod. Both tables lean on this constant: it is one above the largest std::int64_t and
// exactly representable as a double, so it marks the first positive value that no longer fits.
constexpr double kTwoTo63 = 9223372036854775808.0;

struct NumberTextCase {
    // Also becomes the suffix of the generated test name, so it must be unique within its table
    // and use only letters, digits and underscores.
    const char* name;
    double value;
    const char* text;
};

// GoogleTest finds this by argument-dependent lookup; without it a failing case would be shown as
// a dump of the struct's bytes.
void PrintTo(const NumberTextCase& c, std::ostream* out)
{
    *out << c.name;
}

class NumberTextTest : public ::testing::TestWithParam<NumberTextCase> {
};

TEST_P(NumberTextTest, WritesTheValue)
{
    EXPECT_EQ(numberText(GetParam().value), GetParam().text);
}

// The cases sit on both sides of each change of form. Doubles just below 2^63 are 1024 apart,
// which gives 9223372036854774784 as the last one in range. 2^63 still comes out in full because
// its 19 digits are shorter than 9.223372036854776e+18, whereas 1e20 is shorter with an exponent.
// 4503599627370495.5 is 2^52 - 0.5, and from 2^52 on a double has no fraction. Infinity keeps its
// sign, but NaN loses it.
INSTANTIATE_TEST_SUITE_P(
    Boundaries, NumberTextTest,
    ::testing::Values(
        // Whole values: no point, no exponent, no sign on zero.
        NumberTextCase{"WholeValue", 3.0, "3"}, NumberTextCase{"NegativeWholeValue", -42.0, "-42"},
        NumberTextCase{"NegativeZero", -0.0, "0"},
        NumberTextCase{"LargestWholeBelow2To63", 9223372036854774784.0, "9223372036854774784"},
        NumberTextCase{"Minus2To63", -kTwoTo63, "-9223372036854775808"},
        // Beyond the 64-bit range: the shortest general form instead of a trap.
        NumberTextCase{"Exactly2To63", kTwoTo63, "9223372036854775808"},
        NumberTextCase{"HugeWholeValue", 1e20, "1e+20"}, NumberTextCase{"NegativeHugeWholeValue", -1e300, "-1e+300"},
        // Fractions: shortest round trip, positional down to 0.0001.
        NumberTextCase{"Half", 0.5, "0.5"}, NumberTextCase{"NegativeFraction", -2.25, "-2.25"},
        NumberTextCase{"RoundTripDigits", 0.1 + 0.2, "0.30000000000000004"},
        NumberTextCase{"LargestFraction", 4503599627370495.5, "4503599627370495.5"},
        NumberTextCase{"SmallestPositional", 0.0001, "0.0001"},
        NumberTextCase{"NegativeSmallestPositional", -0.0001, "-0.0001"},
        // Below 0.0001: exponent form with a two-digit exponent.
        NumberTextCase{"JustBelowPositional", 9.9999e-05, "9.9999e-05"},
        NumberTextCase{"OneHundredThousandth", 1e-05, "1e-05"},
        NumberTextCase{"FifteenMillionths", 1.5e-05, "1.5e-05"},
        NumberTextCase{"NegativeTiny", -1.5e-05, "-1.5e-05"},
        NumberTextCase{"ThreeDigitExponent", 1e-300, "1e-300"},
        NumberTextCase{"SmallestSubnormal", std::numeric_limits<double>::denorm_min(), "5e-324"},
        // Not finite.
        NumberTextCase{"PositiveInfinity", std::numeric_limits<double>::infinity(), "inf"},
        NumberTextCase{"NegativeInfinity", -std::numeric_limits<double>::infinity(), "-inf"},
        NumberTextCase{"QuietNaN", std::numeric_limits<double>::quiet_NaN(), "nan"},
        NumberTextCase{"NegativeNaN", -std::numeric_limits<double>::quiet_NaN(), "nan"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NumberTextRoundTripTest, FractionsReadBackAsTheSameDouble)
{
    // The list covers both positional and exponent forms. The last value is the double right after
    // 1e-5: neighbours there are about 1.7e-21 apart, so adding 1e-21 rounds up to the next one.
    for (const double value : {0.1, 1.0 / 3.0, 2.0 / 3.0 * 1e-7, 123456.789, 1e-5 + 1e-21}) {
        SCOPED_TRACE(value);
        // The comparison is exact on purpose: one digit too few would read back as a neighbouring
        // double.
        EXPECT_EQ(std::stod(numberText(value)), value);
    }
}

struct WholeInt64Case {
    const char* name;
    double value;
    // Empty means the value has no exact std::int64_t counterpart, which keeps a refusal apart
    // from a genuine 0.
    std::optional<std::int64_t> whole;
};

void PrintTo(const WholeInt64Case& c, std::ostream* out)
{
    *out << c.name;
}

class WholeInt64Test : public ::testing::TestWithParam<WholeInt64Case> {
};

TEST_P(WholeInt64Test, ConvertsOnlyWholeValuesInRange)
{
    EXPECT_EQ(wholeInt64(GetParam().value), GetParam().whole);
}

// The accepted range is half open: -2^63 converts, 2^63 does not. The largest std::int64_t, 2^63 -
// 1, rounds up to 2^63 as a double, so comparing against it with <= would let 2^63 through.
// Negative zero counts as whole and gives 0.
INSTANTIATE_TEST_SUITE_P(
    Boundaries, WholeInt64Test,
    ::testing::Values(WholeInt64Case{"Whole", 2.0, 2}, WholeInt64Case{"NegativeZero", -0.0, 0},
                      WholeInt64Case{"Fraction", 2.5, std::nullopt},
                      WholeInt64Case{"Minus2To63", -kTwoTo63, std::numeric_limits<std::int64_t>::min()},
                      WholeInt64Case{"LargestBelow2To63", 9223372036854774784.0, 9223372036854774784},
                      WholeInt64Case{"Exactly2To63", kTwoTo63, std::nullopt},
                      WholeInt64Case{"BelowMinus2To63", -1e19, std::nullopt},
                      WholeInt64Case{"Infinity", std::numeric_limits<double>::infinity(), std::nullopt},
                      WholeInt64Case{"NaN", std::numeric_limits<double>::quiet_NaN(), std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace quorvane
