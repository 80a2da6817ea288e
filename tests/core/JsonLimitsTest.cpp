// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/JsonLimits.h"

#include "core/JsonReader.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace quorvane {
namespace {

std::string repeated(std::string_view part, std::size_t count)
{
    std::string text;
    text.reserve(part.size() * count);
    for (std::size_t index = 0; index < count; ++index)
        text += part;
    return text;
}

// A depth of 2 gives "[[]]".
std::string nestedArrays(std::size_t depth)
{
    return std::string(depth, '[') + std::string(depth, ']');
}

// The description parseJson refuses text with, or nothing when it parses.
std::optional<std::string> refusalOf(std::string_view text)
{
    try {
        parseJson(text);
    } catch (const DecodingError& error) {
        // Both limits speak about the document as a whole, so a refusal carries an empty path.
        EXPECT_EQ(error.kind(), DecodingError::Kind::dataCorrupted);
        EXPECT_TRUE(error.codingPath().empty());
        return error.description();
    }
    return std::nullopt;
}

TEST(JsonLimits, NestingIsCountedOutsideStringsOnly)
{
    const std::string tooDeep = "The data opens more than 514 arrays and objects inside one another.";
    // The counts trace to 514 or 515 open at once. 514 objects around "{}" make 515, as do 257
    // pairs around "[]". One array around two runs of 513 opens 1027 in total but never more than
    // 514 together. In the last row the string ends after the escaped backslash, so the 514 arrays
    // behind it count on top of the outer one.
    const struct {
        const char* name;
        std::string text;
        bool refused;
    } cases[] = {
        {"arrays at the limit", nestedArrays(514), false},
        {"arrays one deeper", nestedArrays(515), true},
        {"objects one deeper", repeated(R"({"k":)", 514) + "{}" + std::string(514, '}'), true},
        {"objects and arrays mixed", repeated(R"([{"k":)", 257) + "[]" + repeated("}]", 257), true},
        {"a document that is only opened", std::string(50'000, '['), true},
        {"closed arrays give their depth back", "[" + nestedArrays(513) + "," + nestedArrays(513) + "]", false},
        {"brackets inside a string", R"([")" + std::string(1000, '[') + R"("])", false},
        {"an escaped quote keeps the string open", R"([ "\")" + std::string(1000, '{') + R"("])", false},
        {"an escaped backslash lets the quote close it", R"([ "\\", )" + nestedArrays(514) + "]", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto refusal = refusalOf(c.text);
        if (c.refused)
            EXPECT_EQ(refusal, tooDeep);
        else
            EXPECT_EQ(refusal, std::nullopt);
    }
}

TEST(JsonLimits, DocumentsLargerThan32MiBAreRefusedBeforeParsing)
{
    // One digit followed by spaces is a valid document of exactly 33554432 bytes, the largest size
    // allowed.
    std::string text(32 * 1024 * 1024, ' ');
    text.front() = '0';
    // Parsing 32 MiB takes a second; the limit alone is what is checked here.
    EXPECT_NO_THROW(JsonLimits::check(text));

    // One more space keeps the JSON valid, so nothing but its size can be the ground for refusing
    // it.
    text.insert(text.begin(), ' ');
    EXPECT_EQ(refusalOf(text), "The data holds 33554433 bytes, more than the 33554432 any document may hold.");
}

} // namespace
} // namespace quorvane
