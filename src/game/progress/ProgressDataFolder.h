// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <optional>

namespace quorvane {

class DataFolderLock;

// The folder that holds the game's progress files: "Quorvane" inside the
// user's data folder (UserFolders::dataHome).
struct ProgressDataFolder {
    static constexpr const char* folderName = "Quorvane";

    // The folder, created with its parents when missing. While a lock is
    // followed, the folder that lock holds, wherever it is now (see
    // DataFolderLock::currentFolder): a folder deleted or renamed while the
    // game runs is made afresh at its path, where the next start looks; one
    // renamed while another copy holds the new folder at its path keeps
    // getting the saves under its new name, said once on the diagnostic
    // channel and told by displacedFolder(). Throws
    // std::runtime_error (std::filesystem::filesystem_error for the file
    // system's own failures) when no home folder is known, the folder cannot
    // be made, or the followed lock's folder can be had no more.
    static std::filesystem::path locate();

    // The lock this process plays under, followed by locate() until it is
    // destroyed or unfollowed. One at a time; the game gives the one it holds.
    static void follow(DataFolderLock& lock);
    static void unfollow(const DataFolderLock* lock);

    // How often the followed folder was made afresh at its path: each time,
    // every file the game keeps is to be written again there, not just the
    // one whose save found the folder gone. 0 while no lock is followed.
    static int renewals();
    // Where the saves went last when that is not where the next start looks
    // (the followed folder renamed while another copy holds its path), so
    // the player can be told; nothing otherwise.
    static const std::optional<std::filesystem::path>& displacedFolder();
};

} // namespace quorvane
