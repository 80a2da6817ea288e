// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>

namespace quorvane {

class DataFolderLock;

// The folder that holds the game's progress files: "Quorvane" inside the
// user's data folder (UserFolders::dataHome).
struct ProgressDataFolder {
    static constexpr const char* folderName = "Quorvane";

    // The folder, created with its parents when missing. While a lock is
    // followed, the folder that lock holds, wherever it is now (see
    // DataFolderLock::currentFolder): a folder renamed while the game runs
    // keeps its saves, said once on the diagnostic channel, and no folder is
    // made in its old place for a second copy to share. Throws
    // std::runtime_error (std::filesystem::filesystem_error for the file
    // system's own failures) when no home folder is known, the folder cannot
    // be made, or the followed lock's folder can be had no more.
    static std::filesystem::path locate();

    // The lock this process plays under, followed by locate() until it is
    // destroyed or unfollowed. One at a time; the game gives the one it holds.
    static void follow(DataFolderLock& lock);
    static void unfollow(const DataFolderLock* lock);
};

} // namespace quorvane
