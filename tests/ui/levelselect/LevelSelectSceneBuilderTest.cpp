// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/levelselect/LevelSelectSceneBuilder.h"

#include "ui/levelselect/LevelSelectLights.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

// Builds chapter 2 with nothing solved and checks the four corner slots and one inner slot against
// places worked out by hand, so a mix-up of column and row or a flipped y shows.
TEST(LevelSelectSceneBuilderTest, slotsSitInAFourByFourGridNamedBySlotNumber)
{
    const auto scene = LevelSelectSceneBuilder::build(2, {}, {});
    ASSERT_TRUE(scene);
    ASSERT_EQ(scene->levelSlots.size(), 16u);

    struct Case {
        int index;
        const char* name;
        const char* levelID;
        BoardVector position;
    };
    // Slots are 1.7 apart about the origin, with y pointing up: x is (column - 1.5) * 1.7 and y is
    // (1.5 - row) * 1.7. Index 5 is column 1, row 1, which gives -0.85 and 0.85. Names and ids
    // count from 1, indices from 0.
    const Case cases[] = {
        {0, "level_1", "ch2-l01", {-2.55, 2.55, 0}},
        {3, "level_4", "ch2-l04", {2.55, 2.55, 0}},
        {5, "level_6", "ch2-l06", {-0.85, 0.85, 0}},
        {12, "level_13", "ch2-l13", {-2.55, -2.55, 0}},
        {15, "level_16", "ch2-l16", {2.55, -2.55, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LevelSelectSlot& slot = scene->levelSlots[std::size_t(c.index)];
        EXPECT_EQ(slot.name, c.name);
        EXPECT_EQ(slot.levelID, c.levelID);
        EXPECT_NEAR(slot.position.x, c.position.x, 1e-9);
        EXPECT_NEAR(slot.position.y, c.position.y, 1e-9);
        EXPECT_EQ(slot.position.z, 0);
        EXPECT_EQ(scene->levelIDByNode.at(c.name), c.levelID);
        EXPECT_EQ(scene->levelNameKeyByNode.at(c.name), GameLevel::lookup(c.levelID)->nameKey);
        EXPECT_EQ(scene->imageData.at(c.name), GameLevel::lookup(c.levelID)->targetGrid);
    }
    // The cases look up five nodes only; the sizes show that each map holds sixteen entries and no
    // extra node.
    EXPECT_EQ(scene->imageData.size(), 16u);
    EXPECT_EQ(scene->levelIDByNode.size(), 16u);
    EXPECT_EQ(scene->levelNameKeyByNode.size(), 16u);
}

// Completion and unlocking are applied independently.
TEST(LevelSelectSceneBuilderTest, slotStatesFollowTheCompletedAndUnlockedSets)
{
    // The two sets share ch1-l01 only, so the first four slots cover the four combinations. The
    // badge follows the completed set, while the lock and the mask both follow the unlocked set:
    // slot 2 wears its badge and its lock at once.
    const std::set<std::string> completed{"ch1-l01", "ch1-l03"};
    const std::set<std::string> unlocked{"ch1-l01", "ch1-l02"};
    const auto scene = LevelSelectSceneBuilder::build(1, completed, unlocked);
    ASSERT_TRUE(scene);

    struct Case {
        int index;
        bool badge;
        bool lock;
        int thumbnailMask;
    };
    const Case cases[] = {
        {0, true, false, BoardMask::openThumbnail},    // completed and open
        {1, false, false, BoardMask::openThumbnail},   // open only
        {2, true, true, BoardMask::lockedThumbnail},   // completed yet locked
        {3, false, true, BoardMask::lockedThumbnail},  // neither
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        const LevelSelectSlot& slot = scene->levelSlots[std::size_t(c.index)];
        EXPECT_EQ(slot.showsBadge(), c.badge);
        EXPECT_EQ(slot.showsLock(), c.lock);
        EXPECT_EQ(slot.thumbnailMask(), c.thumbnailMask);
    }
}

// A chapter still to come has a board of its own ids over the first
// chapter's pictures, every slot locked even when all else is solved.
TEST(LevelSelectSceneBuilderTest, chaptersToComeHaveABoardOfLockedStandIns)
{
    std::set<std::string> everything;
    for (const GameLevel& level : GameLevel::allLevels())
        everything.insert(level.id);
    // Each listed level is solved and all that this unlocks is open, so a lock found below cannot
    // come from missing progress.
    const std::set<std::string> unlocked = GameLevel::unlockedLevelIDs(everything);
    for (const std::int64_t chapter : {3, 4}) {
        SCOPED_TRACE(chapter);
        const auto scene = LevelSelectSceneBuilder::build(chapter, everything, unlocked);
        ASSERT_TRUE(scene);
        ASSERT_EQ(scene->levelSlots.size(), 16u);
        for (int index : {0, 6, 15}) {
            SCOPED_TRACE(index);
            const LevelSelectSlot& slot = scene->levelSlots[std::size_t(index)];
            // Ids are the chapter's own, while pictures are borrowed by position: in chapter 3,
            // index 6 is ch3-l07 with the seventh picture of chapter 1.
            EXPECT_EQ(slot.levelID, GameLevel::makeID(chapter, index + 1));
            EXPECT_TRUE(slot.showsLock());
            EXPECT_FALSE(slot.showsBadge());
            EXPECT_EQ(slot.thumbnailMask(), BoardMask::lockedThumbnail);
            EXPECT_EQ(scene->imageData.at(slot.name), GameLevel::chapter1Levels()[std::size_t(index)].targetGrid);
            EXPECT_FALSE(slot.thumbnail.cells.empty());
        }
    }
}

// Three gaps of 1.7 plus one slot cube of side 1 make the extent of 6.1. The scale is half the
// framed height: 6.1 / 2 * 1.25 = 3.8125. BoardPixels.h uses the same 3.8125 and 1.7 to find slots
// in a picture, so a change here has to be made there too.
TEST(LevelSelectSceneBuilderTest, cameraFramesTheGridWithAQuarterOfMargin)
{
    const auto scene = LevelSelectSceneBuilder::build(1, {}, {});
    ASSERT_TRUE(scene);
    EXPECT_DOUBLE_EQ(LevelSelectSceneBuilder::boardExtent, 6.1);
    EXPECT_DOUBLE_EQ(scene->camera.orthographicScale, 3.8125);
    EXPECT_NEAR(scene->camera.distance, 38.2, 1e-5);
}

// Each thumbnail keeps one cube per coloured cell of its level's picture.
TEST(LevelSelectSceneBuilderTest, thumbnailsHoldOneCubePerColouredCell)
{
    const auto chapter1 = LevelSelectSceneBuilder::build(1, {}, {});
    const auto chapter2 = LevelSelectSceneBuilder::build(2, {}, {});
    ASSERT_TRUE(chapter1 && chapter2);
    for (const auto* scene : {&*chapter1, &*chapter2})
        for (const LevelSelectSlot& slot : scene->levelSlots) {
            SCOPED_TRACE(slot.levelID);
            std::size_t coloured = 0;
            for (const auto& layer : scene->imageData.at(slot.name))
                for (const auto& row : layer)
                    for (const auto& cell : row)
                        coloured += cell ? 1 : 0;
            EXPECT_EQ(slot.thumbnail.cells.size(), coloured);
            // Without this, an empty picture would pass the comparison above as 0 against 0.
            EXPECT_GT(coloured, 0u);
        }
}

} // namespace
} // namespace quorvane
