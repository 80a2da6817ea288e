// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/levels/LevelPalette.h"

#include "game/levels/GameLevel.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

using Names = std::set<std::string>;

// Checks which named entries a level's palette offers. Levels of chapter 2 and placeholders start
// from these six names and gain more as the number of completed levels grows, up to 31. Chapter 1
// levels have fixed lists that progress does not touch, and an id without a list of its own gets
// just the six.
const Names basePalette{"Color", "Equals", "Greater Than Or Equal", "Less Than Or Equal", "Variable X",
                        "Variable Y"};

// Takes the first levels of the global order, so count may be at most 32, the length of that list.
std::set<std::string> completedSet(int count)
{
    std::set<std::string> ids;
    for (int i = 0; i < count; ++i)
        ids.insert(GameLevel::allLevels()[static_cast<std::size_t>(i)].id);
    return ids;
}

struct PaletteCase {
    const char* levelID;
    int completedCount;
    // The size of the whole palette, the six base names included.
    std::size_t expectedSize;
};

class TieredPaletteTest : public testing::TestWithParam<PaletteCase> {};

TEST_P(TieredPaletteTest, OpensOneTierPerCompletedLevel)
{
    const Names palette = levelPalette(GetParam().levelID, completedSet(GetParam().completedCount));
    EXPECT_EQ(palette.size(), GetParam().expectedSize);
    // The size alone would not show a base name replaced by another one.
    for (const std::string& name : basePalette)
        EXPECT_TRUE(palette.contains(name)) << name;
}

// The sizes are 6, 9 and 14 for none, one and two completed levels, then 24 for four and 31 for
// five. Twenty completed levels still give 31, so nothing more opens after the fifth.
INSTANTIATE_TEST_SUITE_P(Tiers, TieredPaletteTest,
                         testing::Values(PaletteCase{"ch2-l01", 0, 6}, PaletteCase{"ch2-l01", 1, 9},
                                         PaletteCase{"ch2-l05", 2, 14}, PaletteCase{"ch2-l09", 4, 24},
                                         PaletteCase{"ch2-l16", 5, 31}, PaletteCase{"ch2-l16", 20, 31},
                                         // A placeholder level of an empty chapter takes the same path.
                                         PaletteCase{"ch3-l01", 1, 9}));

TEST(LevelPaletteTest, SecondTierAddsTheArithmetic)
{
    const Names palette = levelPalette("ch2-l03", completedSet(2));
    // Fourteen names, the size expected above for two completed levels, here spelled out in full.
    const Names expected{"Color", "Equals", "Greater Than Or Equal", "Less Than Or Equal", "Variable X",
                         "Variable Y", "Number", "Greater Than", "Less Than", "Add", "Subtract", "Multiply",
                         "Divide", "Modulo"};
    EXPECT_EQ(palette, expected);
}

TEST(LevelPaletteTest, IdsWithoutAListOfTheirOwnGetTheBasePalette)
{
    // ch1-l5 lacks the padding zero and so misses the chapter 1 list. With all 32 levels
    // completed, progress would add names to these palettes if it counted.
    for (const char* id : {"", "ch9-x", "level-1", "ch2-l17", "ch1-l5"}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(levelPalette(id, completedSet(32)), basePalette);
    }
}

TEST(LevelPaletteTest, ChapterOneListsIgnoreProgress)
{
    const Names expected{"Color", "Less Than Or Equal", "Add", "Subtract", "power_of_two", "Variable X",
                         "Variable Y", "Number"};
    // No progress and full progress are the two extremes, and both must give the same list.
    EXPECT_EQ(levelPalette("ch1-l16", {}), expected);
    EXPECT_EQ(levelPalette("ch1-l16", completedSet(32)), expected);
    EXPECT_EQ(levelPalette("ch1-l01", {}),
              (Names{"Color", "AND", "Equals", "Variable X", "Variable Y", "Number"}));
}

TEST(LevelPaletteTest, ChapterOneListsDifferWhereTheLevelsNeedIt)
{
    // Collecting the ids and comparing whole sets catches a list that lost the name as well as one
    // that gained it.
    Names withoutVariableY;
    Names withoutNumber;
    for (const GameLevel& level : GameLevel::chapter1Levels()) {
        const Names palette = levelPalette(level.id, {});
        EXPECT_TRUE(palette.contains("Color")) << level.id;
        if (!palette.contains("Variable Y"))
            withoutVariableY.insert(level.id);
        if (!palette.contains("Number"))
            withoutNumber.insert(level.id);
    }
    EXPECT_EQ(withoutVariableY, Names{"ch1-l07"});
    EXPECT_EQ(withoutNumber, (Names{"ch1-l02", "ch1-l03"}));
}

} // namespace
} // namespace quorvane
