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

// A game's data folder renamed while it plays: its saves go on into the
// folder it holds, told once, and no folder is made at the old path, where a
// second copy would find a fresh one of its own. Once the lock goes, the
// folder is the one the environment names again.
TEST(ProgressDataFolderTest, WhileALockIsFollowedSavesGoToTheFolderItHoldsWhereverItIsRenamed)
{
    namespace fs = std::filesystem;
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

        for (const char* text : {"after", "later"}) {
            EXPECT_TRUE(file.save([&] { return std::string(text); }));
            EXPECT_EQ(testing::readText(moved / "progress.json"), text);
            EXPECT_FALSE(fs::exists(named));
        }
        EXPECT_EQ(captured.lines(),
                  std::vector<std::string>{"ProgressDataFolder: The data folder " + named.string() + " was moved to "
                                           + moved.string() + " while the game ran; progress is saved there."});
    }
    EXPECT_EQ(ProgressDataFolder::locate(), named);
    EXPECT_TRUE(fs::is_directory(named));
}

} // namespace
} // namespace quorvane
