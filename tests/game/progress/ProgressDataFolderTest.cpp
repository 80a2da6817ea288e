// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/progress/ProgressDataFolder.h"

#include "game/progress/DataFolderLock.h"
#include "game/progress/ProgressFile.h"
#include "game/progress/ProgressTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace quorvane {
namespace {

using testing::ScopedEnvironmentVariable;
using testing::TemporaryFolder;

struct FolderCase {
    const char* name;
    // Relative to the temporary folder; "" stands for the folder itself.
    std::optional<std::string> dataHome;
    std::optional<std::string> home;
    std::optional<std::string> expected; // nothing: no folder can be found
};

TEST(ProgressDataFolderTest, FollowsTheDataHomeRules)
{
    const FolderCase cases[] = {
        {"data home wins", "data", "home", "data/Quorvane"},
        {"no data home", std::nullopt, "home", "home/.local/share/Quorvane"},
        {"relative data home is ignored", "relative/data", "home", "home/.local/share/Quorvane"},
        {"empty data home is ignored", "", "home", "home/.local/share/Quorvane"},
        {"neither is set", std::nullopt, std::nullopt, std::nullopt},
        // Under the working folder, or at the root, no start would find it again.
        {"a relative home is none", std::nullopt, "relative/home", std::nullopt},
        {"the root folder as home is none", std::nullopt, "/", std::nullopt},
    };
    for (const FolderCase& folderCase : cases) {
        SCOPED_TRACE(folderCase.name);
        TemporaryFolder folder;
        auto absolute = [&](const std::optional<std::string>& relative) -> std::optional<std::string> {
            if (!relative)
                return std::nullopt;
            if (relative->empty())
                return std::string();
            // "relative/..." stays relative on purpose, and the root the root.
            return relative->starts_with("relative") || *relative == "/" ? *relative : (folder / *relative).string();
        };
        ScopedEnvironmentVariable dataHome("XDG_DATA_HOME", absolute(folderCase.dataHome));
        ScopedEnvironmentVariable home("HOME", absolute(folderCase.home));

        if (!folderCase.expected) {
            EXPECT_THROW(ProgressDataFolder::locate(), std::runtime_error);
            continue;
        }
        const std::filesystem::path located = ProgressDataFolder::locate();
        EXPECT_EQ(located, folder / *folderCase.expected);
        EXPECT_TRUE(std::filesystem::is_directory(located));
    }
}

TEST(ProgressDataFolderTest, AFileInThePlaceOfTheFolderIsAnError)
{
    TemporaryFolder folder;
    testing::writeText(folder / "Quorvane", "not a folder");
    ScopedEnvironmentVariable dataHome("XDG_DATA_HOME", folder.path().string());

    EXPECT_THROW(ProgressDataFolder::locate(), std::filesystem::filesystem_error);
}

// A game's data folder renamed while it plays: its saves go where the next
// start looks, into a folder made afresh at the old path, and the folder
// renamed is let go. Only when another copy holds a new folder there first
// do they follow the folder renamed, told once on the output and by
// displacedFolder(). Once the lock goes, the folder is the one the
// environment names again.
TEST(ProgressDataFolderTest, WhileALockIsFollowedSavesGoToTheFolderWhereTheNextStartLooks)
{
    namespace fs = std::filesystem;
    for (const bool anotherCopyTakesThePath : {false, true}) {
        SCOPED_TRACE(anotherCopyTakesThePath ? "another copy holds the old path" : "nothing at the old path");
        TemporaryFolder data;
        ScopedEnvironmentVariable dataHome("XDG_DATA_HOME", data.path().string());
        const fs::path named = data / "Quorvane";
        const fs::path moved = data / "Quorvane renamed";
        ProgressFile file("progress.json", std::nullopt, {"TestStore", "Failed to load", "Failed to save"});
        testing::CapturedLines captured;
        {
            DataFolderLock lock(ProgressDataFolder::locate());
            ASSERT_EQ(lock.state(), DataFolderLock::State::held);
            ProgressDataFolder::follow(lock);
            ASSERT_TRUE(file.save([] { return std::string("before"); }));
            fs::rename(named, moved);
            std::optional<DataFolderLock> otherCopy;
            if (anotherCopyTakesThePath) {
                fs::create_directory(named);
                otherCopy.emplace(named);
                ASSERT_EQ(otherCopy->state(), DataFolderLock::State::held);
            }
            const fs::path savedIn = anotherCopyTakesThePath ? moved : named;

            for (const char* text : {"after", "later"}) {
                EXPECT_TRUE(file.save([&] { return std::string(text); }));
                EXPECT_EQ(testing::readText(savedIn / "progress.json"), text);
            }
            EXPECT_EQ(testing::readText(moved / "progress.json"), anotherCopyTakesThePath ? "later" : "before");
            EXPECT_EQ(ProgressDataFolder::renewals(), anotherCopyTakesThePath ? 0 : 1);
            if (anotherCopyTakesThePath) {
                EXPECT_EQ(ProgressDataFolder::displacedFolder(), moved);
                EXPECT_EQ(captured.lines(),
                          std::vector<std::string>{"ProgressDataFolder: The data folder " + named.string()
                                                   + " was moved to " + moved.string()
                                                   + " while the game ran, and another copy holds the folder at its "
                                                     "old path; progress is saved where it was moved."});
            } else {
                EXPECT_EQ(ProgressDataFolder::displacedFolder(), std::nullopt);
                EXPECT_TRUE(captured.lines().empty());
            }
        }
        EXPECT_EQ(ProgressDataFolder::displacedFolder(), std::nullopt);
        EXPECT_EQ(ProgressDataFolder::locate(), named);
        EXPECT_TRUE(fs::is_directory(named));
    }
}

} // namespace
} // namespace quorvane
