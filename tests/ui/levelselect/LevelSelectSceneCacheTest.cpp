// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/levelselect/LevelSelectSceneCache.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

// The ids of a chapter's levels up to and including throughOrder: chapterIDs(1, 15) ends with
// ch1-l15, one short of the full sixteen. An order of 0 gives an empty set.
std::set<std::string> chapterIDs(int chapter, int throughOrder)
{
    std::set<std::string> ids;
    for (int order = 1; order <= throughOrder; ++order)
        ids.insert(GameLevel::makeID(chapter, order));
    return ids;
}

// Counts the boards a cache builds for one chapter as the player's
// completed levels change.
struct RebuildCounter {
    LevelSelectSceneCache cache;
    LevelSelectSceneCache::Scene last;
    int builds = 0;

    // Counts a build whenever the scene handed back differs from the one before; `last` starts
    // empty, so the first showing counts. Use one counter per chapter: switching between two would
    // count each switch, even for boards the cache had kept. A failed ASSERT_TRUE leaves only this
    // function, with `last` and `builds` unchanged.
    void show(int chapter, const std::set<std::string>& completed)
    {
        const auto scene = cache.builtScene(chapter, completed);
        ASSERT_TRUE(scene);
        if (scene != last)
            ++builds;
        last = scene;
    }
};

TEST(LevelSelectSceneCacheTest, rebuildsExactlyWhenWhatTheBoardShowsChanges)
{
    struct Step {
        const char* what;
        int chapter;
        std::set<std::string> completed;
        int buildsAfter;
    };
    // The steps run in order on one cache, so the counts add up. A solved ch2-l05 leaves chapter
    // 1's key as it was; the reset returns to the first step's key but still counts, as its board
    // differs from the one shown just before.
    const Step steps[] = {
        {"first showing", 1, {}, 1},
        {"same key again", 1, {}, 1},
        {"a level solved", 1, {"ch1-l01"}, 2},
        {"shown again after solving", 1, {"ch1-l01"}, 2},
        {"a level of another chapter solved", 1, {"ch1-l01", "ch2-l05"}, 2},
        {"progress reset", 1, {}, 3},
    };
    RebuildCounter counter;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        counter.show(step.chapter, step.completed);
        EXPECT_EQ(counter.builds, step.buildsAfter);
    }
}

TEST(LevelSelectSceneCacheTest, finishingChapterOneOpensChapterTwoAndRebuildsIt)
{
    RebuildCounter chapter2;
    chapter2.show(2, chapterIDs(1, 15));
    EXPECT_FALSE(chapter2.last->levelSlots[0].unlocked);
    chapter2.show(2, chapterIDs(1, 15));
    EXPECT_EQ(chapter2.builds, 1);

    // Chapter 2 has no solved level either time, so only its unlocked set, which goes from empty
    // to ch2-l01, tells the two keys apart.
    chapter2.show(2, chapterIDs(1, 16));
    EXPECT_EQ(chapter2.builds, 2);
    EXPECT_TRUE(chapter2.last->levelSlots[0].unlocked);
    EXPECT_FALSE(chapter2.last->levelSlots[1].unlocked);
}

TEST(LevelSelectSceneCacheTest, chaptersAreCachedSeparately)
{
    LevelSelectSceneCache cache;
    const auto first = cache.builtScene(1, {});
    const auto second = cache.builtScene(2, {});
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    // Chapter 2 was shown in between, so a cache that kept a single board would fail here.
    EXPECT_EQ(cache.builtScene(1, {}), first);
    EXPECT_EQ(first->chapter, 1);
    EXPECT_EQ(second->chapter, 2);
}

// Finishing chapter 2 opens nothing of chapter 3, which has no levels yet:
// its board of stand-ins stays locked and is not rebuilt.
TEST(LevelSelectSceneCacheTest, chaptersToComeKeepOneLockedBoard)
{
    std::set<std::string> both = chapterIDs(1, 16);
    both.merge(chapterIDs(2, 16));
    LevelSelectSceneCache cache;
    const auto fresh = cache.builtScene(3, {});
    ASSERT_TRUE(fresh);
    EXPECT_EQ(cache.builtScene(3, both), fresh);
    EXPECT_EQ(SceneCacheKey::make(3, both).unlockedLevelIDs, std::set<std::string>{});
    EXPECT_EQ(fresh->levelIDByNode.at("level_2"), "ch3-l02");
    ASSERT_TRUE(cache.builtScene(4, {}));
}

TEST(LevelSelectSceneCacheTest, keyHoldsOnlyTheChaptersOwnLevels)
{
    // ch1-l16 and ch9-l01 belong to other chapters and stay out of the completed set; solving
    // ch2-l01 is what opens ch2-l02.
    const SceneCacheKey key = SceneCacheKey::make(2, {"ch1-l16", "ch2-l01", "ch9-l01"});
    EXPECT_EQ(key.chapter, 2);
    EXPECT_EQ(key.completedLevelIDs, (std::set<std::string>{"ch2-l01"}));
    EXPECT_EQ(key.unlockedLevelIDs, (std::set<std::string>{"ch2-l01", "ch2-l02"}));

    const SceneCacheKey empty = SceneCacheKey::make(3, {"ch1-l16"});
    EXPECT_TRUE(empty.completedLevelIDs.empty());
    EXPECT_TRUE(empty.unlockedLevelIDs.empty());
}

} // namespace
} // namespace quorvane
