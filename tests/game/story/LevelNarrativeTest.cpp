// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/story/LevelNarrative.h"

#include "localization/TextMeasure.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace quorvane {
namespace {

// Checks the story record that belongs to a level identifier, and the flavour text the record
// points to. Fixed examples and rejected identifiers cover the lookup itself. Two loops over two
// chapters of sixteen levels then build identifiers with the formatting helper: one compares the
// record's fields with values derived from chapter and order, the other fetches the English and
// Czech text and checks its length and line form. A second helper supplies the header that a
// chapter 2 text must open with, so its choice of orders has to change together with the texts.
std::string levelID(int chapter, int order)
{
    char buffer[16];
    // The order is padded to two digits: chapter 1, order 4 gives "ch1-l04".
    std::snprintf(buffer, sizeof buffer, "ch%d-l%02d", chapter, order);
    return buffer;
}

TEST(LevelNarrativeTest, FindsTheNarrativeOfALevel)
{
    // An empty optional is unequal to a record, so a failed lookup fails here too.
    EXPECT_EQ(LevelNarrative::forLevelID("ch1-l01"),
              (LevelNarrative{"ch1-l01", 1, 1, L10n::narrativeCh1L01Title, L10n::narrativeCh1L01Flavor,
                              StoryFontStyle::memoir, "story/story_lamp"}));

    const auto solidCube = LevelNarrative::forLevelID("ch2-l04");
    ASSERT_TRUE(solidCube.has_value());
    EXPECT_EQ(solidCube->fontStyle, StoryFontStyle::terminal);
    EXPECT_EQ(solidCube->illustrationAssetName, std::nullopt);

    const auto pillar = LevelNarrative::forLevelID("ch2-l01");
    ASSERT_TRUE(pillar.has_value());
    EXPECT_EQ(pillar->illustrationAssetName, "story/story_3d_pilar");
}

TEST(LevelNarrativeTest, IdentifiersOutsideTheTwoChaptersHaveNone)
{
    // Near misses show that the match is exact: orders 0 and 17 lie just outside the range, and
    // letter case, a missing zero or a trailing space is not forgiven.
    for (const char* id : {"ch3-l01", "ch1-l17", "ch1-l00", "", "CH1-L01", "ch1-l1", "ch1-l01 "})
        EXPECT_EQ(LevelNarrative::forLevelID(id), std::nullopt) << '"' << id << '"';
}

TEST(LevelNarrativeTest, EveryLevelHasARecordThatFollowsItsIdentifier)
{
    for (int chapter = 1; chapter <= 2; ++chapter) {
        for (int order = 1; order <= 16; ++order) {
            const std::string id = levelID(chapter, order);
            SCOPED_TRACE(id);
            const auto narrative = LevelNarrative::forLevelID(id);
            ASSERT_TRUE(narrative.has_value());
            EXPECT_EQ(narrative->id, id);
            EXPECT_EQ(narrative->chapter, chapter);
            EXPECT_EQ(narrative->levelOrder, order);
            char prefix[32];
            // For chapter 2, order 7 the prefix is "narrative_ch2_l07_", so a record wired to
            // another level's title or flavour text fails.
            std::snprintf(prefix, sizeof prefix, "narrative_ch%d_l%02d_", chapter, order);
            EXPECT_EQ(key(narrative->titleKey), std::string(prefix) + "title");
            EXPECT_EQ(key(narrative->flavorKey), std::string(prefix) + "flavor");
            EXPECT_EQ(narrative->fontStyle, chapter == 1 ? StoryFontStyle::memoir : StoryFontStyle::terminal);
            // Chapter 1 is illustrated throughout, chapter 2 only up to order 3: ch2-l03 must have
            // an image name and ch2-l04 must not.
            EXPECT_EQ(narrative->illustrationAssetName.has_value(), chapter == 1 || order <= 3);
        }
    }
}

// The header a terminal log opens with, per level of chapter 2.
std::string logHeader(int order, bool czech)
{
    if (order == 1)
        return czech ? "> SYSTÉM: " : "> SYSTEM: ";
    // Order 1 has already returned, so orders 2 to 5, 10, 12, 15 and 16 are left for the "Logged"
    // header.
    const bool reconstruction = (order >= 6 && order <= 9) || order == 11 || order == 13 || order == 14;
    if (reconstruction)
        return czech ? "> Rekonstrukce paměti: " : "> Memory reconstruction: ";
    return czech ? "> Zaznamenáno: " : "> Logged: ";
}

// Chapter 1 remembers in one short paragraph; chapter 2 logs on one line: a
// header, a short entry title, " > " and the entry.
TEST(LevelNarrativeTest, FlavourTextsKeepTheFormOfTheirChapter)
{
    for (int chapter = 1; chapter <= 2; ++chapter) {
        for (int order = 1; order <= 16; ++order) {
            const auto narrative = LevelNarrative::forLevelID(levelID(chapter, order));
            ASSERT_TRUE(narrative.has_value());
            for (const bool czech : {false, true}) {
                const std::string text = localizedString(key(narrative->flavorKey), czech ? "cs" : "en");
                SCOPED_TRACE(narrative->id + (czech ? " cs: " : " en: ") + text);
                // Malformed UTF-8 counts as 0 characters and so fails the lower bound below.
                const std::size_t length = testing::characterCount(text);
                EXPECT_EQ(text.find('\n'), std::string::npos);
                if (chapter == 1) {
                    EXPECT_GE(length, 110u);
                    EXPECT_LE(length, 200u);
                    continue;
                }
                EXPECT_GE(length, 185u);
                EXPECT_LE(length, 260u);
                const std::string header = logHeader(order, czech);
                ASSERT_TRUE(text.starts_with(header));
                // The search begins after the header, at offset 10 for "> Logged: ", so that the
                // distance to the separator is the length of the entry title.
                const std::size_t separator = text.find(" > ", header.size());
                ASSERT_NE(separator, std::string::npos);
                // This is a length in bytes, unlike the character count above: a Czech letter with
                // a diacritic takes more than one.
                const std::size_t entryTitleLength = separator - header.size();
                EXPECT_GT(entryTitleLength, 0u);
                EXPECT_LE(entryTitleLength, 40u);
                // The three bytes of " > " are included, so the entry itself needs at least 98
                // bytes.
                EXPECT_GT(text.size() - separator, 100u);
            }
        }
    }
}

} // namespace
} // namespace quorvane
