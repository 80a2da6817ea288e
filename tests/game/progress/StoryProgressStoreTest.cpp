// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/progress/StoryProgressStore.h"

#include "game/progress/ProgressTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorvane {
namespace {

using testing::CapturedLines;
using testing::TemporaryFolder;

// Runs the story progress store against a real file in a temporary folder, covering loading,
// marking, filtering a level's fragments, resetting and failing. The fixture builds a new folder
// and log capture before the test body builds its store, because the constructor already loads the
// file and may log. What was saved is checked through a second store on the same folder, which can
// know only what is on disk. Fragments are reduced to their ids in the order given, so expected
// lists can be written as plain strings and a wrong order fails.
std::vector<std::string> idsOf(const std::vector<StoryFragment>& fragments)
{
    std::vector<std::string> ids;
    for (const StoryFragment& fragment : fragments)
        ids.push_back(fragment.id);
    return ids;
}

class StoryProgressStoreTest : public ::testing::Test {
protected:
    std::filesystem::path file() const { return folder / StoryProgressStore::fileName; }

    TemporaryFolder folder;
    CapturedLines captured;
};

TEST_F(StoryProgressStoreTest, StartsEmptyAndSilentWithoutAFile)
{
    StoryProgressStore store(folder.path());

    EXPECT_TRUE(store.seenFragmentIDs().empty());
    EXPECT_TRUE(captured.lines().empty());
    EXPECT_FALSE(std::filesystem::exists(file()));
}

TEST_F(StoryProgressStoreTest, ReadsAnArrayOfStringsOnceEach)
{
    // The file has to exist before the store is built. Its three strings hold one id twice, so the
    // set ends up with two.
    testing::writeText(file(), R"(["ch1-memory-l04","ch2-intro","ch1-memory-l04"])");
    StoryProgressStore store(folder.path());

    EXPECT_EQ(store.seenFragmentIDs(), (std::set<std::string>{"ch1-memory-l04", "ch2-intro"}));
}

TEST_F(StoryProgressStoreTest, MarkingSeenSavesEveryTime)
{
    StoryProgressStore store(folder.path());
    testing::WriteCounter writes(file());

    writes.run([&] { store.markSeen("ch1-memory-l04"); });
    writes.run([&] { store.markSeen("ch1-memory-l04"); });

    // The second mark adds nothing to the set but still writes, so two marks of one id count as
    // two writes.
    EXPECT_EQ(writes.count(), 2);
    EXPECT_EQ(StoryProgressStore(folder.path()).seenFragmentIDs(), std::set<std::string>{"ch1-memory-l04"});
}

TEST_F(StoryProgressStoreTest, UnseenFragmentsLeaveOutWhatWasSeen)
{
    struct Case {
        const char* name;
        std::vector<std::string> seen;
        std::string levelID;
        std::vector<std::string> expected;
    };
    // Expected lists compare in order. Level ch1-l16 has two fragments, so marking ch1-outro-l16
    // leaves just ch2-intro.
    const Case cases[] = {
        {"nothing seen keeps the story order", {}, "ch1-l16", {"ch1-outro-l16", "ch2-intro"}},
        {"one of two seen", {"ch1-outro-l16"}, "ch1-l16", {"ch2-intro"}},
        {"all seen", {"ch1-outro-l16", "ch2-intro"}, "ch1-l16", {}},
        {"a level without fragments", {}, "ch1-l01", {}},
        {"seen after another level still counts", {"ch1-memory-l04"}, "ch1-l04", {}},
    };
    for (const Case& storyCase : cases) {
        SCOPED_TRACE(storyCase.name);
        // With a shared folder, the marks saved by one case would be loaded by the next case's
        // store.
        TemporaryFolder caseFolder;
        StoryProgressStore store(caseFolder.path());
        for (const std::string& id : storyCase.seen)
            store.markSeen(id);

        EXPECT_EQ(idsOf(store.unseenFragments(storyCase.levelID)), storyCase.expected);
    }
}

TEST_F(StoryProgressStoreTest, ResetForgetsAndDeletesTheFileUntilTheNextMark)
{
    StoryProgressStore store(folder.path());
    store.markSeen("ch2-intro");

    store.reset();
    // Loading again would bring ch2-intro back if reset had cleared only the memory and left the
    // file.
    store.load();
    EXPECT_TRUE(store.seenFragmentIDs().empty());
    EXPECT_FALSE(std::filesystem::exists(file()));

    store.markSeen("ch2-outro-l16");
    EXPECT_EQ(StoryProgressStore(folder.path()).seenFragmentIDs(), std::set<std::string>{"ch2-outro-l16"});
    EXPECT_TRUE(captured.lines().empty());
}

TEST_F(StoryProgressStoreTest, FailuresAreWordedForTheStoryStore)
{
    // This is valid JSON but an object instead of an array, hence a type mismatch rather than
    // corrupted data.
    testing::writeText(file(), R"({"seen": []})");
    StoryProgressStore store(folder.path());
    ASSERT_FALSE(captured.lines().empty());
    EXPECT_TRUE(captured.lines()[0].starts_with("StoryProgressStore: Failed to load progress (Type mismatch"))
        << captured.lines()[0];
    EXPECT_TRUE(store.seenFragmentIDs().empty());

    captured.clear();
    // A non-empty folder in the file's place refuses both writing and deleting.
    std::filesystem::create_directories(file() / "occupied");
    store.markSeen("ch2-intro");
    store.reset();
    // One line per call, in call order: the mark fails to save, then the reset fails to delete.
    // Neither call throws.
    ASSERT_EQ(captured.lines().size(), 2u);
    EXPECT_TRUE(captured.lines()[0].starts_with("StoryProgressStore: Failed to save progress (")) << captured.lines()[0];
    EXPECT_TRUE(captured.lines()[1].starts_with("StoryProgressStore: Failed to delete file (")) << captured.lines()[1];
}

} // namespace
} // namespace quorvane
