// SPDX-License-Identifier: GPL-3.0-or-later
#include "localization/LanguageTables.h"

#include "localization/TextMeasure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

namespace quorvane {
namespace {

// Applies the same checks to the English and the Czech table, then compares the two row by row.
// Each parameter carries a function that returns its table, so a further language needs only
// another parameter for the shared checks. The comparison pairs rows by index and therefore
// depends on both tables holding the keys in case order, which the first shared test establishes.
struct NamedTable {
    const char* language;
    std::span<const LanguageTableEntry> (*entries)();
};

void PrintTo(const NamedTable& table, std::ostream* os)
{
    *os << table.language;
}

class LanguageTableTest : public ::testing::TestWithParam<NamedTable> {};

TEST_P(LanguageTableTest, HoldsEveryKeyOnceInCaseOrder)
{
    const auto table = GetParam().entries();
    const auto cases = allL10nCases();
    // Equal sizes are required before the loop, which uses one index for both lists.
    ASSERT_EQ(table.size(), cases.size());
    for (std::size_t i = 0; i < table.size(); ++i)
        EXPECT_EQ(key(table[i].key), key(cases[i])) << "entry " << i;
}

TEST_P(LanguageTableTest, OnlyTheVideoTypeLabelIsEmpty)
{
    // Comparing two truth values works both ways: another text that is empty fails, and so does a
    // video label that is not.
    for (const LanguageTableEntry& entry : GetParam().entries()) {
        SCOPED_TRACE(std::string(key(entry.key)));
        EXPECT_EQ(entry.text.empty(), entry.key == L10n::storyTypeVideo);
    }
}

// Letters with diacritics must be single precomposed code points: a
// decomposed "č" would count as two characters in every typewriter reveal.
TEST_P(LanguageTableTest, TextsAreWellFormedUtf8WithPrecomposedLetters)
{
    for (const LanguageTableEntry& entry : GetParam().entries()) {
        SCOPED_TRACE(std::string(key(entry.key)));
        // Decoding gives nothing for malformed UTF-8, so the test stops before the code points are
        // read.
        const auto codePoints = testing::decodeUtf8(entry.text);
        ASSERT_TRUE(codePoints.has_value());
        // The range is the block of combining diacritical marks: "č" as U+010D passes, while "c"
        // followed by U+030C is found.
        const bool hasCombiningMark = std::any_of(codePoints->begin(), codePoints->end(),
                                                  [](char32_t c) { return c >= 0x300 && c <= 0x36F; });
        EXPECT_FALSE(hasCombiningMark);
        // The emptiness test must come first, as front() and back() are undefined on an empty
        // text.
        const bool hasStrayWhitespace = !entry.text.empty()
            && (entry.text.front() == ' ' || entry.text.back() == ' ' || entry.text.back() == '\n');
        EXPECT_FALSE(hasStrayWhitespace);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, LanguageTableTest,
                         ::testing::Values(NamedTable{"English", &englishTable}, NamedTable{"Czech", &czechTable}),
                         [](const ::testing::TestParamInfo<NamedTable>& info) { return info.param.language; });

// A narrative key needs both the prefix and the suffix: "narrative_ch1_l01_flavor" counts as
// prose, "narrative_ch1_l01_title" does not.
bool isProseKey(std::string_view keyString)
{
    return (keyString.starts_with("narrative_") && keyString.ends_with("_flavor"))
        || keyString.starts_with("story_ch") || keyString.starts_with("tutorial_ch")
        || keyString == "mission_brief_body";
}

// The story's prose is written for each language, not copied across, and
// stays within what the story views lay out.
TEST(LanguageTablesTest, ProseIsTranslatedAndWithinItsLength)
{
    const auto english = englishTable();
    const auto czech = czechTable();
    int proseKeys = 0;
    for (std::size_t i = 0; i < english.size(); ++i) {
        const std::string_view keyString = key(english[i].key);
        if (!isProseKey(keyString))
            continue;
        ++proseKeys;
        SCOPED_TRACE(std::string(keyString));
        // Identical texts mean that a passage was left untranslated.
        EXPECT_NE(english[i].text, czech[i].text);
        for (const std::string_view text : {english[i].text, czech[i].text}) {
            // Malformed UTF-8 counts as 0 and fails the lower bound.
            const std::size_t length = testing::characterCount(text);
            EXPECT_GE(length, 60u) << text;
            EXPECT_LE(length, 330u) << text;
        }
    }
    // Guards the filter: if keys were renamed so that it no longer matched, the loop would skip
    // them without any failure. The flavour texts of two chapters with sixteen levels already make
    // up 32.
    EXPECT_EQ(proseKeys, 55);
}

} // namespace
} // namespace quorvane
