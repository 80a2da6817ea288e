// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/progress/ProgressDataFolder.h"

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
    };
    for (const FolderCase& folderCase : cases) {
        SCOPED_TRACE(folderCase.name);
        TemporaryFolder folder;
        auto absolute = [&](const std::optional<std::string>& relative) -> std::optional<std::string> {
            if (!relative)
                return std::nullopt;
            if (relative->empty())
                return std::string();
            // "relative/..." stays relative on purpose.
            return relative->starts_with("relative") ? *relative : (folder / *relative).string();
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

} // namespace
} // namespace quorvane
