// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/levels/GameLevel.h"

#include "game/levels/ChapterMetadata.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace quorvane {
namespace {

// Checks the list of levels: their identifiers, the parsing of those, lookup, order and unlocking.
// makeID is pinned to literal strings in one test, and the others build their expected ids with
// it, so a fault there spreads to them. lookup falls back from the exact id to the parsed numbers,
// while nextLevel and isUnlocked take exact ids only. A chapter without levels yields
// placeholders, which lookup finds but which are never unlocked.
std::vector<std::string> idsOf(const std::vector<GameLevel>& levels)
{
    std::vector<std::string> ids;
    for (const GameLevel& level : levels)
        ids.push_back(level.id);
    return ids;
}

// Orders count from 1 to 16, so the entry at index i has order i + 1.
std::vector<std::string> chapterIDs(int chapter)
{
    std::vector<std::string> ids;
    for (int order = 1; order <= 16; ++order)
        ids.push_back(GameLevel::makeID(chapter, order));
    return ids;
}

// A set, the form in which the unlocking functions take completed levels; passing it stands for a
// player who has finished everything.
std::set<std::string> allIDs()
{
    const auto ids = idsOf(GameLevel::allLevels());
    return {ids.begin(), ids.end()};
}

TEST(GameLevelTest, IdentifierPadsTheOrderToTwoDigits)
{
    // Only the order is padded: chapter 1 stays "ch1", while order 9 becomes "l09".
    EXPECT_EQ(GameLevel::makeID(1, 9), "ch1-l09");
    EXPECT_EQ(GameLevel::makeID(1, 10), "ch1-l10");
    EXPECT_EQ(GameLevel::makeID(12, 3), "ch12-l03");
}

struct ParseCase {
    const char* id;
    // Empty where the text must be refused.
    std::optional<GameLevel::Number> expected;
};

class ParseLevelIDTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseLevelIDTest, ReadsChapterAndOrder)
{
    EXPECT_EQ(GameLevel::parseLevelID(GetParam().id), GetParam().expected);
}

// The largest chapter number that is accepted; the case with one more yields nothing.
constexpr auto maxInt = std::numeric_limits<std::int64_t>::max();

// Parsing judges the form, not whether the level exists, so ch2-l17 gives 2 and 17. Leading zeros,
// one plus sign and hyphens in front of the id are tolerated. Zero, negative numbers, a doubled
// hyphen in the middle, extra parts and capital letters are refused.
INSTANTIATE_TEST_SUITE_P(
    Ids, ParseLevelIDTest,
    testing::Values(
        ParseCase{"ch1-l01", GameLevel::Number{1, 1}}, ParseCase{"ch2-l16", GameLevel::Number{2, 16}},
        ParseCase{"ch1-l1", GameLevel::Number{1, 1}}, ParseCase{"ch01-l001", GameLevel::Number{1, 1}},
        ParseCase{"ch+1-l+5", GameLevel::Number{1, 5}}, ParseCase{"ch2-l17", GameLevel::Number{2, 17}},
        ParseCase{"-ch1-l01", GameLevel::Number{1, 1}}, ParseCase{"--ch3-l04", GameLevel::Number{3, 4}},
        ParseCase{"ch9223372036854775807-l01", GameLevel::Number{maxInt, 1}},
        // Numbers beyond 64 bits are no numbers, never wrapped ones (2^64 + 1).
        ParseCase{"ch9223372036854775808-l01", std::nullopt},
        ParseCase{"ch1-l18446744073709551617", std::nullopt},
        ParseCase{"ch1-l00", std::nullopt}, ParseCase{"ch0-l01", std::nullopt},
        ParseCase{"ch1-l-5", std::nullopt}, ParseCase{"ch1-l+-5", std::nullopt},
        ParseCase{"ch1-l+", std::nullopt}, ParseCase{"ch-l01", std::nullopt},
        ParseCase{"ch1-l", std::nullopt}, ParseCase{"ch1l01", std::nullopt},
        ParseCase{"ch1-l01-x", std::nullopt}, ParseCase{"ch1--l01", std::nullopt},
        ParseCase{"ch1-", std::nullopt}, ParseCase{"-", std::nullopt}, ParseCase{"", std::nullopt},
        ParseCase{"CH1-l01", std::nullopt}, ParseCase{"ch1-L01", std::nullopt},
        ParseCase{"ch1-l 1", std::nullopt}, ParseCase{"ch1.5-l01", std::nullopt}));

TEST(GameLevelTest, ChaptersHoldSixteenLevelsInOrder)
{
    EXPECT_EQ(idsOf(GameLevel::chapter1Levels()), chapterIDs(1));
    EXPECT_EQ(idsOf(GameLevel::chapter2Levels()), chapterIDs(2));

    // Chapter 1 comes complete before chapter 2; the step from ch1-l16 to ch2-l01 in the tests
    // below rests on this order.
    auto expected = chapterIDs(1);
    const auto second = chapterIDs(2);
    expected.insert(expected.end(), second.begin(), second.end());
    EXPECT_EQ(idsOf(GameLevel::allLevels()), expected);
}

TEST(GameLevelTest, EveryLevelCarriesItsNumbersNameKeyAndDimension)
{
    for (const GameLevel& level : GameLevel::allLevels()) {
        SCOPED_TRACE(level.id);
        EXPECT_EQ(GameLevel::makeID(level.chapter, level.order), level.id);
        EXPECT_EQ(level.is3D, level.chapter == 2);
        // For ch1-l04 this builds narrative_ch1-l04_title and then turns the hyphen into an
        // underscore, giving narrative_ch1_l04_title.
        std::string expectedKey = "narrative_" + level.id + "_title";
        std::replace(expectedKey.begin(), expectedKey.end(), '-', '_');
        EXPECT_EQ(key(level.nameKey), expectedKey);
        EXPECT_EQ(level.targetGrid.size(), 16u);
    }
}

TEST(GameLevelTest, LevelsInChapterSortsByOrder)
{
    EXPECT_EQ(idsOf(GameLevel::levelsInChapter(2)), chapterIDs(2));
}

TEST(GameLevelTest, ChapterWithoutLevelsGetsPlaceholdersModelledOnChapterOne)
{
    const auto placeholders = GameLevel::levelsInChapter(4);
    // ASSERT, because the loop uses the same index for the placeholders and for the chapter 1
    // levels.
    ASSERT_EQ(idsOf(placeholders), chapterIDs(4));
    const auto& models = GameLevel::chapter1Levels();
    for (std::size_t i = 0; i < placeholders.size(); ++i) {
        SCOPED_TRACE(placeholders[i].id);
        EXPECT_EQ(placeholders[i].chapter, 4);
        EXPECT_EQ(placeholders[i].order, static_cast<std::int64_t>(i + 1));
        // A placeholder has its own id and numbers but borrows the name and picture of the chapter
        // 1 level with the same order.
        EXPECT_EQ(placeholders[i].nameKey, models[i].nameKey);
        EXPECT_EQ(placeholders[i].targetGrid, models[i].targetGrid);
        EXPECT_FALSE(placeholders[i].is3D);
    }
}

struct LookupCase {
    const char* id;
    // Can differ from the id asked for: ch1-l1 must find the level whose id is ch1-l01.
    std::optional<std::string> expectedID; // none: the lookup yields nothing
};

class LookupTest : public testing::TestWithParam<LookupCase> {};

TEST_P(LookupTest, FindsByExactIdThenByNumbers)
{
    const auto level = GameLevel::lookup(GetParam().id);
    // Compares presence first, so that the expected id is dereferenced only when there is one.
    ASSERT_EQ(level.has_value(), GetParam().expectedID.has_value());
    if (level) {
        EXPECT_EQ(level->id, *GetParam().expectedID);
    }
}

// ch2-l17 parses but finds nothing, as chapter 2 has levels and none with order 17. Chapter 3 has
// no levels at all, so ch3-l04 gets a placeholder.
INSTANTIATE_TEST_SUITE_P(
    Ids, LookupTest,
    testing::Values(LookupCase{"ch1-l01", "ch1-l01"}, LookupCase{"ch2-l16", "ch2-l16"},
                    LookupCase{"ch1-l1", "ch1-l01"}, LookupCase{"ch01-l01", "ch1-l01"},
                    LookupCase{"ch+1-l01", "ch1-l01"}, LookupCase{"-ch1-l01", "ch1-l01"},
                    LookupCase{"ch3-l04", "ch3-l04"}, LookupCase{"ch2-l17", std::nullopt},
                    LookupCase{"ch1-l00", std::nullopt}, LookupCase{"ch0-l01", std::nullopt},
                    LookupCase{"ch-l01", std::nullopt}, LookupCase{"ch1l01", std::nullopt},
                    LookupCase{"ch1-l01-x", std::nullopt}, LookupCase{"", std::nullopt}));

TEST(GameLevelTest, LookupOfAnEmptyChapterYieldsItsPlaceholder)
{
    const auto level = GameLevel::lookup("ch3-l04");
    ASSERT_TRUE(level);
    EXPECT_EQ(level->chapter, 3);
    EXPECT_EQ(level->order, 4);
    EXPECT_EQ(level->nameKey, L10n::narrativeCh1L04Title);
    // Index 3 is the fourth level, matching order 4.
    EXPECT_EQ(level->targetGrid, GameLevel::chapter1Levels()[3].targetGrid);
    EXPECT_FALSE(level->is3D);
}

TEST(GameLevelTest, NextLevelFollowsTheGlobalOrderByExactId)
{
    EXPECT_EQ(GameLevel::nextLevel("ch1-l01")->id, "ch1-l02");
    EXPECT_EQ(GameLevel::nextLevel("ch1-l16")->id, "ch2-l01");
    EXPECT_FALSE(GameLevel::nextLevel("ch2-l16"));
    // lookup would accept this short form, but here it finds no next level. The placeholder id
    // below has none either, as it is not in the global list.
    EXPECT_FALSE(GameLevel::nextLevel("ch1-l1"));
    EXPECT_FALSE(GameLevel::nextLevel("ch3-l01"));
}

TEST(GameLevelTest, IsUnlockedWhenThePreviousLevelIsCompleted)
{
    // The first level has no predecessor and is open from the start.
    EXPECT_TRUE(GameLevel::isUnlocked("ch1-l01", {}));
    EXPECT_FALSE(GameLevel::isUnlocked("ch1-l02", {}));
    EXPECT_TRUE(GameLevel::isUnlocked("ch1-l02", {"ch1-l01"}));
    // The predecessor is taken across the chapter border, so the last level of chapter 1 opens the
    // first of chapter 2.
    EXPECT_TRUE(GameLevel::isUnlocked("ch2-l01", {"ch1-l16"}));
    EXPECT_FALSE(GameLevel::isUnlocked("ch2-l02", {"ch1-l16"}));
    // A placeholder stays locked even when every real level is completed.
    EXPECT_FALSE(GameLevel::isUnlocked("ch3-l01", allIDs()));
    EXPECT_FALSE(GameLevel::isUnlocked("ch1-l2", allIDs())); // exact ids only
}

TEST(GameLevelTest, UnlockedLevelIDsFollowsTheCompletedSet)
{
    EXPECT_EQ(GameLevel::unlockedLevelIDs({}), std::set<std::string>{"ch1-l01"});
    // Only the direct predecessor counts: completing ch1-l03 opens ch1-l04, yet ch1-l02 and
    // ch1-l03 itself stay locked, since ch1-l01 and ch1-l02 are not completed.
    EXPECT_EQ(GameLevel::unlockedLevelIDs({"ch1-l03"}), (std::set<std::string>{"ch1-l01", "ch1-l04"}));
    // An id that names no level is ignored and opens nothing.
    EXPECT_EQ(GameLevel::unlockedLevelIDs({"ch1-l16", "not-a-level"}),
              (std::set<std::string>{"ch1-l01", "ch2-l01"}));
    EXPECT_EQ(GameLevel::unlockedLevelIDs(allIDs()), allIDs());
}

// Only the chapters that hold levels are offered; the others show placeholders.
TEST(GameLevelTest, ChaptersAreAvailableExactlyWhenTheyHoldLevels)
{
    for (std::size_t i = 0; i < ChapterMetadata::all.size(); ++i) {
        const ChapterMetadata& chapter = ChapterMetadata::all[i];
        SCOPED_TRACE(chapter.number);
        // Chapters are listed by number without gaps, index 0 holding chapter 1.
        EXPECT_EQ(chapter.number, static_cast<std::int64_t>(i + 1));
        // Worked out from the levels themselves, so adding levels to a chapter without changing
        // its flag fails here.
        const bool holdsLevels = std::any_of(GameLevel::allLevels().begin(), GameLevel::allLevels().end(),
                                             [&](const GameLevel& level) { return level.chapter == chapter.number; });
        EXPECT_EQ(chapter.isAvailable, holdsLevels);
        EXPECT_EQ(key(chapter.titleKey), "chapter_" + std::to_string(chapter.number) + "_title");
        EXPECT_EQ(key(chapter.subtitleKey), "chapter_" + std::to_string(chapter.number) + "_subtitle");
    }
}

} // namespace
} // namespace quorvane
