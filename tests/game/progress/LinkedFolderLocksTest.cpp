// SPDX-License-Identifier: GPL-3.0-or-later
// Two copies of the game whose progress files link into one folder, played
// in one process here: an advisory lock refuses a second open of the same
// folder even from the process that holds it, as it refuses another copy.
#include "game/progress/LinkedFolderLocks.h"

#include "game/progress/DataFolderLock.h"
#include "game/progress/ProgressTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace quorvane {
namespace {

namespace fs = std::filesystem;
using testing::TemporaryFolder;

const std::vector<std::string> names = {"player_progress.json", "tutorial_progress.json"};

// A player's home holding two data folders and a synced folder.
class LinkedFolderLocksTest : public ::testing::Test {
protected:
    LinkedFolderLocksTest()
    {
        for (const fs::path& folder : {first, second, sync})
            fs::create_directories(folder);
    }
    // The data folder's file, a link to a file of that name in the folder.
    static void link(const fs::path& data, const std::string& name, const fs::path& into)
    {
        testing::writeText(into / name, "[]");
        fs::create_symlink(into / name, data / name);
    }

    TemporaryFolder home, outside;
    const fs::path first = home / "first/Quorvane";
    const fs::path second = home / "second/Quorvane";
    const fs::path sync = home / "Sync";
};

TEST_F(LinkedFolderLocksTest, ASecondCopyLinkedIntoAFolderTheFirstWritesIsKeptOut)
{
    link(first, names[0], sync);
    // Another file of the same folder: a copy may write any file there, and
    // a synced folder is kept as one.
    link(second, names[1], sync);
    std::optional<LinkedFolderLocks> playing(std::in_place, first, names, home.path());
    EXPECT_FALSE(playing->heldElsewhere());
    EXPECT_EQ(playing->heldFolders(), std::vector<fs::path>{sync});

    {
        const LinkedFolderLocks refused(second, names, home.path());
        EXPECT_EQ(refused.heldElsewhere(), sync);
        EXPECT_TRUE(refused.heldFolders().empty());
        // Nor can a copy whose own data folder is the synced one start.
        EXPECT_EQ(DataFolderLock(sync).state(), DataFolderLock::State::heldElsewhere);
    }

    // Once the first copy ends, the second plays.
    playing.reset();
    const LinkedFolderLocks next(second, names, home.path());
    EXPECT_FALSE(next.heldElsewhere());
    EXPECT_EQ(next.heldFolders(), std::vector<fs::path>{sync});
}

TEST_F(LinkedFolderLocksTest, ALinkIntoTheDataFolderOfACopyThatPlaysIsKeptOut)
{
    const DataFolderLock other(second);
    ASSERT_EQ(other.state(), DataFolderLock::State::held);
    link(first, names[0], second);

    const LinkedFolderLocks refused(first, names, home.path());
    EXPECT_EQ(refused.heldElsewhere(), second);
}

// The copy's own data folder, a folder two of its links lead into, and a
// link it does not follow never keep the copy itself out.
TEST_F(LinkedFolderLocksTest, ACopyNeverKeepsItselfOut)
{
    const DataFolderLock own(first);
    ASSERT_EQ(own.state(), DataFolderLock::State::held);
    const std::vector<std::string> four = {"a.json", "b.json", "c.json", "d.json"};
    link(first, four[0], sync);
    link(first, four[1], home / "Sync/../Sync");
    testing::writeText(first / "kept.json", "[]");
    fs::create_symlink(first / "kept.json", first / four[2]);
    link(first, four[3], outside.path());
    const DataFolderLock outsiders(outside.path());

    const LinkedFolderLocks locks(first, four, home.path());
    EXPECT_FALSE(locks.heldElsewhere());
    EXPECT_EQ(locks.heldFolders(), std::vector<fs::path>{sync});
}

} // namespace
} // namespace quorvane
