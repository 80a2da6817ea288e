// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/progress/TrustedLink.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace quorvane {

// The data folder's lock keeps a second copy of the game out of that folder,
// but a progress file may be a link (see TrustedLink) into a folder that
// another copy writes too: two data folders linked to one synced file, or
// a link into another copy's data folder. Each would replace the file over
// the other's saves unseen. So the folders the links lead into are held too,
// for as long as the game runs, by the same kind of advisory lock the data
// folder has on itself (flock): the kernel drops it with its holder. No file
// is made there: the folder is the player's, and a synced one would carry a
// lock file to every machine.
class LinkedFolderLocks {
public:
    // Holds the folder of each trusted link among fileNames in dataFolder,
    // each folder once and never the data folder itself, which its own lock
    // holds. Tries once, without waiting; stops at the first folder another
    // copy holds, then holding none. A folder whose file system has no such
    // locks is played unprotected, said on the diagnostic channel.
    LinkedFolderLocks(const std::filesystem::path& dataFolder, const std::vector<std::string>& fileNames,
                      const std::optional<std::filesystem::path>& home = TrustedLink::playerHome());
    ~LinkedFolderLocks();

    LinkedFolderLocks(const LinkedFolderLocks&) = delete;
    LinkedFolderLocks& operator=(const LinkedFolderLocks&) = delete;

    // The folder a link leads into that another copy holds; nothing when none.
    const std::optional<std::filesystem::path>& heldElsewhere() const noexcept { return heldElsewhere_; }
    // The folders held, in the order of fileNames.
    const std::vector<std::filesystem::path>& heldFolders() const noexcept { return heldFolders_; }

private:
    void release();

    std::vector<int> descriptors_;
    std::vector<std::filesystem::path> heldFolders_;
    std::optional<std::filesystem::path> heldElsewhere_;
};

} // namespace quorvane
