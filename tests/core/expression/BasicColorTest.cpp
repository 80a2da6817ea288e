// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/expression/BasicColor.h"

#include "core/JsonReader.h"
#include "core/JsonWriter.h"
#include "core/expression/NodeTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace quorvane {
namespace {

using Kind = DecodingError::Kind;
using testing::DecodingFailure;
using testing::expectDecodingFailures;

// The list of names is in the order of the enum, so one index checks the value, the name, the
// lookup by name and the JSON form. Coral, for example, has the value 5.
TEST(BasicColor, SixteenCasesInOrderEachWritingAndReadingItsName)
{
    const char* names[] = {"red",  "orange", "yellow", "green",  "lime", "coral", "teal",  "cyan",
                           "blue", "indigo", "purple", "pink",   "brown", "gray", "black", "white"};
    // Checked first and fatal, because the loop indexes names by the size of allBasicColors.
    ASSERT_EQ(allBasicColors.size(), std::size(names));
    for (std::size_t index = 0; index < allBasicColors.size(); ++index) {
        const BasicColor color = allBasicColors[index];
        SCOPED_TRACE(names[index]);
        EXPECT_EQ(static_cast<std::size_t>(color), index);
        EXPECT_EQ(rawValue(color), names[index]);
        EXPECT_EQ(basicColorFromRawValue(names[index]), color);
        EXPECT_EQ(encodeJsonText(color), '"' + std::string(names[index]) + '"');
        EXPECT_EQ(decodeJsonText<BasicColor>(encodeJsonText(color)), color);
    }
}

TEST(BasicColor, ComponentsOfTheLandmarkCases)
{
    // Compared exactly, so the components must be these rounded decimals: 220 / 255 is 0.8627...,
    // which would not equal 0.863.
    EXPECT_EQ(rgbComponents(BasicColor::red), (RGBComponents{0.863, 0.149, 0.149}));
    EXPECT_EQ(rgbComponents(BasicColor::blue), (RGBComponents{0.145, 0.388, 0.922}));
    EXPECT_EQ(rgbComponents(BasicColor::black), (RGBComponents{0.0, 0.0, 0.0}));
    EXPECT_EQ(rgbComponents(BasicColor::white), (RGBComponents{1.0, 1.0, 1.0}));
    // Two cases share a component; the colours still differ.
    EXPECT_EQ(rgbComponents(BasicColor::yellow).green, 0.8);
    EXPECT_EQ(rgbComponents(BasicColor::lime).green, 0.8);
    EXPECT_NE(rgbComponents(BasicColor::green), rgbComponents(BasicColor::lime));
    // Covers the cases without a landmark above, for which only the range from 0 to 1 is checked.
    for (BasicColor color : allBasicColors) {
        SCOPED_TRACE(rawValue(color));
        const RGBComponents components = rgbComponents(color);
        for (double component : {components.red, components.green, components.blue}) {
            EXPECT_GE(component, 0.0);
            EXPECT_LE(component, 1.0);
        }
    }
}

// The alias exists in JSON reading alone. A file that says "mint" is saved again with "coral",
// while basicColorFromRawValue knows just the sixteen names.
TEST(BasicColor, MintIsReadAsCoralButNeverWrittenOrLookedUp)
{
    EXPECT_EQ(decodeJsonText<BasicColor>(R"("mint")"), BasicColor::coral);
    EXPECT_EQ(encodeJsonText(decodeJsonText<BasicColor>(R"("mint")")), R"("coral")");
    EXPECT_EQ(basicColorFromRawValue("mint"), std::nullopt);
}

TEST(BasicColor, ReadingFailures)
{
    // Names must match exactly, in case and in spaces, and the message repeats the text as read; "
    // red" therefore shows two spaces after the colon. The number 8 is a type mismatch even though
    // it is the enum value of blue.
    const DecodingFailure cases[] = {
        {R"("Red")", Kind::dataCorrupted, "(root)", "Unknown BasicColor: Red"},
        {R"("")", Kind::dataCorrupted, "(root)", "Unknown BasicColor: "},
        {R"("MINT")", Kind::dataCorrupted, "(root)", "Unknown BasicColor: MINT"},
        {R"(" red")", Kind::dataCorrupted, "(root)", "Unknown BasicColor:  red"},
        {R"("grey")", Kind::dataCorrupted, "(root)", "Unknown BasicColor: grey"},
        {R"(8)", Kind::typeMismatch, "(root)", nullptr},
        {R"(["red"])", Kind::typeMismatch, "(root)", nullptr},
        {R"(null)", Kind::valueNotFound, "(root)", nullptr},
    };
    expectDecodingFailures<BasicColor>(cases);
}

} // namespace
} // namespace quorvane
