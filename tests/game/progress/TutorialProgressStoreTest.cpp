// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/progress/TutorialProgressStore.h"

#include "game/progress/ProgressTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace quorvane {
namespace {

using testing::CapturedLines;
using testing::ScopedFileSizeLimit;
using testing::TemporaryFolder;

// Runs the tutorial progress store against a real file in a temporary folder, with log lines
// captured from before the store is built. The tests follow a level id from a mark to the file and
// back through a second store. They also cover a write that fails, a file that cannot be parsed,
// and a reset.
class TutorialProgressStoreTest : public ::testing::Test {
protected:
    std::filesystem::path file() const { return folder / TutorialProgressStore::fileName; }

    TemporaryFolder folder;
    CapturedLines captured;
};

TEST_F(TutorialProgressStoreTest, MarkingSeenWritesOnlyANewLevel)
{
    TutorialProgressStore store(folder.path());
    testing::WriteCounter writes(file());

    writes.run([&] { store.markSeen("ch1-l01"); });
    writes.run([&] { store.markSeen("ch1-l01"); });
    writes.run([&] { store.markSeen("ch2-l01"); });

    // Three marks give two writes, because the repeat of ch1-l01 finds the level already saved and
    // skips the file.
    EXPECT_EQ(writes.count(), 2);
    EXPECT_EQ(TutorialProgressStore(folder.path()).seenLevelIDs(), (std::set<std::string>{"ch1-l01", "ch2-l01"}));
}

TEST_F(TutorialProgressStoreTest, AFailedWriteIsRetriedByTheNextMarkOfTheSameLevel)
{
    TutorialProgressStore store(folder.path());
    {
        // The limit lasts only for this block, so the mark after it can write again.
        ScopedFileSizeLimit diskFull(2);
        store.markSeen("ch1-l01");
    }
    ASSERT_EQ(captured.lines().size(), 1u);
    EXPECT_TRUE(captured.lines()[0].starts_with("TutorialProgressStore: Failed to save (")) << captured.lines()[0];
    // A failed save must not leave a partial file under the real name, where the next load would
    // find it.
    EXPECT_FALSE(std::filesystem::exists(file()));

    // A repeated mark is normally skipped, so this one writes only because the failed save did not
    // count the level as saved.
    store.markSeen("ch1-l01");

    EXPECT_EQ(TutorialProgressStore(folder.path()).seenLevelIDs(), std::set<std::string>{"ch1-l01"});
}

TEST_F(TutorialProgressStoreTest, AnUnreadableFileStartsEmptyAndIsKeptWhenOverwritten)
{
    // The closing bracket is missing, so the text is not JSON at all and is reported as corrupted
    // data.
    testing::writeText(file(), "[\"ch1-l01\"");
    TutorialProgressStore store(folder.path());

    EXPECT_TRUE(store.seenLevelIDs().empty());
    ASSERT_FALSE(captured.lines().empty());
    EXPECT_TRUE(captured.lines()[0].starts_with("TutorialProgressStore: Failed to load (Data corrupted"))
        << captured.lines()[0];

    store.markSeen("ch2-l01");
    // Nothing is salvaged from the broken text: ch1-l01 is absent although it could be read by
    // eye.
    EXPECT_EQ(testing::readText(file()), R"(["ch2-l01"])");
    // Two files now: the new one and the unreadable one, kept aside.
    EXPECT_EQ(folder.fileNames().size(), 2u);
}

TEST_F(TutorialProgressStoreTest, ResetEmptiesTheSetAndDeletesTheFile)
{
    TutorialProgressStore store(folder.path());
    store.markSeen("ch1-l01");

    store.reset();

    EXPECT_TRUE(store.seenLevelIDs().empty());
    EXPECT_FALSE(std::filesystem::exists(file()));
    EXPECT_TRUE(captured.lines().empty());
}

} // namespace
} // namespace quorvane
