// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/levelselect/Levels.h"

#include "game/levels/GameLevel.h"
#include "ui/levelselect/ChapterTab.h"
#include "ui/levelselect/LevelSelectSceneBuilder.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

// Covers the steps from a level identifier or a clicked scene node to the level it stands for, and
// the chapter data shown around it. Order parsing, level selection and chapter clamping are called
// directly on Levels, while clicks go through a scene built for chapter 2. The chapter tabs are
// checked against a list of story fragment identifiers.
TEST(LevelsTest, levelOrderComesFromTheCatalogueOrTheIdentifier)
{
    struct Case {
        const char* levelID;
        std::int64_t order;
    };
    // Missing, non-numeric, overflowing or below-one numbers fall back to 1. Empty pieces between
    // dashes do no harm, so "--ch9--l7" still gives 7, but three filled pieces as in "a-b-l3" give
    // 1.
    const Case cases[] = {
        {"ch1-l05", 5}, {"ch2-l16", 16}, {"ch9-l12", 12}, {"ch9-l00", 1}, {"ch9-l-3", 1},
        {"ch9-lx", 1},  {"ch9", 1},      {"a-b-l3", 1},   {"--ch9--l7", 7}, {"ch9-l", 1},
        {"ch9-l+4", 4}, {"ch9-l99999999999999999999", 1}, {"", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levelID);
        EXPECT_EQ(Levels::levelOrder(c.levelID), c.order);
    }
}

TEST(LevelsTest, pickedLevelTakesThePagesChapterAndTheCataloguesDimension)
{
    // The lookup is dereferenced unchecked, so this test needs ch1-l03 to stay in the catalogue.
    const GameLevel level = *GameLevel::lookup("ch1-l03");
    const auto picked = Levels::selectedLevel(1, "ch1-l03", "The Staircase", level.targetGrid);
    EXPECT_EQ(picked, (Levels::SelectedLevel{1, 3, "ch1-l03", "The Staircase", level.targetGrid, false}));
    // The grid passed here is empty, yet the level counts as a solid, so the dimension cannot come
    // from the picture.
    EXPECT_TRUE(Levels::selectedLevel(2, "ch2-l07", "x", {}).is3D);

    // An id the catalogue lacks counts as a solid, even where the catalogue
    // would make up a stand-in for its chapter.
    const auto unknown = Levels::selectedLevel(4, "ch4-l02", "x", {});
    EXPECT_TRUE(unknown.is3D);
    // The order is still read from the identifier, where l02 gives 2.
    EXPECT_EQ(unknown.levelOrder, 2);
}

TEST(LevelsTest, selectedLevelsDifferingInOneCellAreUnequal)
{
    const GameLevel level = *GameLevel::lookup("ch2-l01");
    ColorGrid changed = level.targetGrid;
    // Flipping the cell between filled and empty makes the grids differ whatever the level holds
    // there. It is the very last cell, so a comparison that stops early would miss it.
    changed[15][15][15] = changed[15][15][15] ? std::nullopt : std::optional(BasicColor::pink);
    EXPECT_NE(Levels::selectedLevel(2, level.id, "n", level.targetGrid), Levels::selectedLevel(2, level.id, "n", changed));

    // The shape counts: one layer never equals sixteen, even when the rest are empty.
    ColorGrid flat = ColorGridHelper::emptyGrid();
    flat.resize(1);
    EXPECT_NE(flat, ColorGridHelper::emptyGrid());
}

TEST(LevelsTest, chosenChapterIsClampedToThePages)
{
    struct Case {
        std::int64_t selected;
        std::int64_t count;
        std::int64_t shown;
    };
    // With no pages the lower bound wins, so {2, 0} shows 1. A plain std::clamp would not do for
    // that case, because its upper bound must not be below its lower one.
    const Case cases[] = {{0, 4, 1}, {-3, 4, 1}, {1, 4, 1}, {3, 4, 3}, {4, 4, 4}, {9, 4, 4}, {2, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected);
        EXPECT_EQ(Levels::clampedChapter(c.selected, c.count), c.shown);
    }
}

TEST(LevelsTest, clickOnASlotLeadsToItsLevelAndAnythingElseToNothing)
{
    const auto scene = LevelSelectSceneBuilder::build(2, {}, {"ch2-l01"});
    ASSERT_TRUE(scene);
    // Only ch2-l01 was passed in the last argument to build, yet the third slot still resolves to
    // its level.
    const auto third = scene->levelAtNode("level_3");
    ASSERT_TRUE(third);
    EXPECT_EQ(third->levelID, "ch2-l03");
    EXPECT_EQ(third->nameKey, L10n::narrativeCh2L03Title);
    EXPECT_EQ(*third->imageData, GameLevel::lookup("ch2-l03")->targetGrid);

    // Slots run from 1 to 16, so level_0 and level_17 lie just outside. A level identifier is not
    // a node name either.
    for (const char* name : {"inner_content", "lock_overlay", "lock_icon", "completion_badge", "level_17", "level_0",
                             "level_", "", "ch2-l03"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(scene->levelAtNode(name));
    }
}

TEST(LevelsTest, chapterTabsCountTheirStoryFragments)
{
    // Fragments count towards the chapter they name: one for chapter 1, two for chapter 2, and
    // none for the unknown identifier.
    const auto tabs = ChapterTab::all(2, {"ch1-memory-l04", "ch2-intro", "ch2-outro-l16", "not-a-fragment"});
    struct Expected {
        std::int64_t number;
        bool available;
        bool selected;
        bool counter;
        int seen;
        int total;
    };
    const Expected expected[] = {
        {1, true, false, true, 1, 4},
        {2, true, true, true, 2, 5},
        {3, false, false, false, 0, 0},
        {4, false, false, false, 0, 0},
    };
    // Stops the test on a wrong size, since the loop below indexes four tabs.
    ASSERT_EQ(tabs.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(tabs[i].number, expected[i].number);
        EXPECT_EQ(tabs[i].isAvailable, expected[i].available);
        EXPECT_EQ(tabs[i].isSelected, expected[i].selected);
        EXPECT_EQ(tabs[i].showsFragmentCounter, expected[i].counter);
        EXPECT_EQ(tabs[i].seenFragments, expected[i].seen);
        EXPECT_EQ(tabs[i].totalFragments, expected[i].total);
    }
}

} // namespace
} // namespace quorvane
