// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Uuid.h"

#include "core/JsonReader.h"
#include "core/JsonWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

namespace quorvane {
namespace {

// Covers the text form, order, hash, random generation and JSON form of Uuid. Parsing takes the
// 36-character hyphenated shape in either letter case and printing always gives upper case, so
// text is compared with this upper-case constant. Malformed text gives an empty optional from
// fromString but a DecodingError when read from JSON.
constexpr const char* canonical = "E621E1F8-C36C-495A-93FC-0C247A3E6E5F";

TEST(Uuid, ReadsTheCanonicalShapeInAnyCase)
{
    const char* accepted[] = {
        "E621E1F8-C36C-495A-93FC-0C247A3E6E5F",
        "e621e1f8-c36c-495a-93fc-0c247a3e6e5f",
        "e621E1f8-C36c-495A-93fC-0c247A3E6e5F",
    };
    for (const char* text : accepted) {
        SCOPED_TRACE(text);
        const auto uuid = Uuid::fromString(text);
        // Stops this test on failure, because the next line dereferences the optional.
        ASSERT_TRUE(uuid.has_value());
        EXPECT_EQ(uuid->toString(), canonical);
    }
}

TEST(Uuid, RefusesEveryOtherShape)
{
    // Several of these have the right length of 36, so counting characters is not enough: the
    // hyphens must stand in their exact places and every other character must be a hex digit.
    const char* refused[] = {
        "",
        "E621E1F8-C36C-495A-93FC-0C247A3E6E5",       // 35 characters
        "E621E1F8-C36C-495A-93FC-0C247A3E6E5F0",     // 37 characters
        "E621E1F8C36C495A93FC0C247A3E6E5F",          // no hyphens
        "E621E1F8C-36C-495A-93FC-0C247A3E6E5F",      // hyphen moved
        "E621E1F8-C36C-495A-93FC0-C247A3E6E5F",      // hyphen moved
        "{E621E1F8-C36C-495A-93FC-0C247A3E6E5F}",    // braces
        "{E621E1F8-C36C-495A-93FC-0C247A3E6E}",      // braces, right length
        "G621E1F8-C36C-495A-93FC-0C247A3E6E5F",      // not hex
        "E621E1F8-C36C-495A-93FC-0C247A3E6E5 ",      // trailing space
        " E621E1F8-C36C-495A-93FC-0C247A3E6E5",      // leading space
        "E621E1F8_C36C_495A_93FC_0C247A3E6E5F",      // other separator
        "E621E1F8-C36C-495A-93FC--C247A3E6E5F",      // hyphen for a digit
        "urn:uuid:E621E1F8-C36C-495A-93FC-0C247A3E", // prefix
    };
    for (const char* text : refused) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Uuid::fromString(text).has_value());
    }
}

TEST(Uuid, RandomIdentifiersAreVersionFourAndDistinct)
{
    std::set<Uuid> seen;
    for (int i = 0; i < 1000; ++i) {
        const Uuid uuid = Uuid::random();
        const std::string text = uuid.toString();
        ASSERT_EQ(text.size(), 36U);
        // Index 14 opens the third group (8 + 1 + 4 + 1) and holds the version digit.
        EXPECT_EQ(text[14], '4');
        // Index 19 opens the fourth group. Its digit starts with the bits 10, the variant marker,
        // which leaves only 8, 9, A and B.
        EXPECT_NE(std::string("89AB").find(text[19]), std::string::npos) << text;
        EXPECT_EQ(text, Uuid::fromString(text)->toString());
        // Digits and hyphens pass; only lower-case hex letters fail.
        EXPECT_TRUE(std::all_of(text.begin(), text.end(), [](char c) { return !(c >= 'a' && c <= 'f'); }));
        seen.insert(uuid);
    }
    // A set drops duplicates, so the size shows that none of the 1000 identifiers repeated.
    EXPECT_EQ(seen.size(), 1000U);
}

TEST(Uuid, SeededGeneratorsRepeat)
{
    // Engines of the same type and seed yield the same sequence, so the results can differ only if
    // random draws on something besides the engine it is given.
    std::mt19937_64 first(42);
    std::mt19937_64 second(42);
    EXPECT_EQ(Uuid::random(first), Uuid::random(second));
}

TEST(Uuid, OrderIsTheOrderOfTheUpperCaseText)
{
    std::mt19937_64 generator(7);
    std::vector<Uuid> uuids;
    for (int i = 0; i < 200; ++i)
        uuids.push_back(Uuid::random(generator));
    // Digits sort before letters in the text: 9 < A.
    uuids.push_back(*Uuid::fromString("9FFFFFFF-FFFF-4FFF-BFFF-FFFFFFFFFFFF"));
    uuids.push_back(*Uuid::fromString("A0000000-0000-4000-8000-000000000000"));

    // Both vectors start as copies of one list, so they can differ only where the two orders
    // disagree. To match the text, the value order must compare bytes as unsigned numbers, first
    // byte first.
    std::vector<Uuid> byValue = uuids;
    std::sort(byValue.begin(), byValue.end());
    std::vector<Uuid> byText = uuids;
    std::sort(byText.begin(), byText.end(),
              [](const Uuid& a, const Uuid& b) { return a.toString() < b.toString(); });
    EXPECT_EQ(byValue, byText);
}

TEST(Uuid, HashesAgreeWithEquality)
{
    const Uuid a = *Uuid::fromString(canonical);
    const Uuid b = *Uuid::fromString("e621e1f8-c36c-495a-93fc-0c247a3e6e5f");
    EXPECT_EQ(std::hash<Uuid>{}(a), std::hash<Uuid>{}(b));
    // a and b come from the same identifier in different letter case and fall together, which
    // leaves two elements with the nil one.
    std::unordered_set<Uuid> set{a, b, Uuid()};
    EXPECT_EQ(set.size(), 2U);
}

// Equality is written by hand (word by word): a difference in any one byte counts.
TEST(Uuid, EqualOnlyWhenEveryByteIs)
{
    for (std::size_t index = 0; index < 16; ++index) {
        // All zero, like a default Uuid, apart from one byte. Moving that byte through all 16
        // positions exposes a comparison that leaves any of them out.
        Uuid::Bytes bytes{};
        bytes[index] = 0x80;
        const Uuid differing(bytes);
        EXPECT_NE(differing, Uuid()) << "byte " << index;
        EXPECT_EQ(differing, Uuid(bytes)) << "byte " << index;
        // The two operators must agree; if they did not, sorted and hashed containers would
        // disagree about duplicates.
        EXPECT_EQ(differing == Uuid(), (differing <=> Uuid()) == 0) << "byte " << index;
    }
}

TEST(Uuid, NilAndShortForms)
{
    EXPECT_TRUE(Uuid().isNil());
    EXPECT_EQ(Uuid().toString(), "00000000-0000-0000-0000-000000000000");
    // The short form is the first group, eight digits.
    EXPECT_EQ(Uuid::fromString(canonical)->shortString(), "E621E1F8");
}

TEST(Uuid, JsonIsTheUpperCaseString)
{
    const Uuid uuid = *Uuid::fromString("e621e1f8-c36c-495a-93fc-0c247a3e6e5f");
    EXPECT_EQ(encodeJsonText(uuid), std::string("\"") + canonical + "\"");
    EXPECT_EQ(decodeJsonText<Uuid>("\"e621e1f8-c36c-495a-93fc-0c247a3e6e5f\""), uuid);
}

TEST(Uuid, JsonFailures)
{
    struct Case {
        const char* json;
        DecodingError::Kind kind;
    };
    // The kind depends on how far the value gets: a string of the wrong shape is corrupted data,
    // another JSON type is a mismatch, and null counts as a missing value.
    const Case cases[] = {
        {R"("not-a-uuid")", DecodingError::Kind::dataCorrupted},
        {R"("{E621E1F8-C36C-495A-93FC-0C247A3E6E5F}")", DecodingError::Kind::dataCorrupted},
        {R"(42)", DecodingError::Kind::typeMismatch},
        {R"(["E621E1F8-C36C-495A-93FC-0C247A3E6E5F"])", DecodingError::Kind::typeMismatch},
        {R"(null)", DecodingError::Kind::valueNotFound},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            decodeJsonText<Uuid>(c.json);
            // Reached only when decoding succeeds, which would otherwise pass unnoticed.
            ADD_FAILURE() << "decoded";
        } catch (const DecodingError& error) {
            EXPECT_EQ(error.kind(), c.kind) << error.what();
        }
    }
}

} // namespace
} // namespace quorvane
