// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Clock.h"

#include <filesystem>
#include <optional>
#include <string>

namespace quorvane {

// Holds the data folder for one running copy of the game, so that two copies
// never load the same progress and then save over each other's. Advisory
// locks (flock) on the folder itself and on a lock file inside it: the kernel
// drops them when the holder ends in any way, so the lock of a killed game is
// simply taken over. The folder's own lock outlives whatever happens to the
// lock file's name (a cleaning tool deleting it, a new file in its place);
// the file's holds where the file system locks no folders. The file stays
// behind, empty and never written; only the lock on it counts.
class DataFolderLock {
public:
    enum class State {
        held,          // this object holds the folder until it is destroyed
        heldElsewhere, // another process (or another lock object) holds it
        unavailable,   // no lock could be tried, see failure()
    };

    static constexpr const char* fileName = "running.lock";

    // Tries once, without waiting; a copy refused by the folder's lock
    // touches nothing. A folder where the lock file cannot be made but
    // already exists (a read-only folder) is still locked through the
    // existing file. Anything else in the lock file's place (a folder, a
    // pipe, a link), and a lock file this user may not open in a folder that
    // takes new files, is moved aside, named as a damaged progress file is
    // by the clock, and the lock is taken on a new file. The folder must
    // exist.
    explicit DataFolderLock(const std::filesystem::path& folder, const Clock& clock = SystemClock::shared());
    // Releases what it holds, and stops ProgressDataFolder following it. The folder's own lock is kept while the lock
    // file could not be had, so a copy played on anyway still keeps out a
    // second one.
    ~DataFolderLock();

    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    State state() const noexcept { return state_; }
    // Why the lock is unavailable ("cannot open <path>: <reason>"); empty
    // in the other states.
    const std::string& failure() const noexcept { return failure_; }
    // The lock is unavailable and the folder takes no new file (read-only,
    // or not this user's to write), judged by the folder, not by the lock
    // file: no copy can save there, so none can overwrite another's
    // progress either.
    bool isFolderReadOnly() const noexcept { return isFolderReadOnly_; }
    // Where what stood in the lock file's place was moved; nothing when
    // nothing was moved.
    const std::optional<std::filesystem::path>& keptAsideFile() const noexcept { return keptAsideFile_; }

    // Where the held folder is now, known by its device and inode rather
    // than its name: the path it was locked by while that still names it.
    // After it was deleted or renamed while held, the folder at that path,
    // made when missing and held afresh (the next start looks there, so the
    // progress must be there), unless another copy holds it. Then a renamed
    // folder is followed to its new path, which this copy still holds, for
    // as long as this copy runs (the folder at the path keeps the other
    // copy's progress, even once it ended); a deleted one is nowhere, and so
    // is the folder when not held.
    std::optional<std::filesystem::path> currentFolder();
    // How often the folder was made afresh at its path by currentFolder():
    // whatever the game keeps there must then be written again.
    int renewals() const noexcept { return renewals_; }

private:
    // Moves what stands at the lock file's path aside; false, with the
    // failure set, when it cannot be moved.
    bool moveAside(const std::filesystem::path& path, const Clock& clock, const char* why);
    // Unavailable, for that reason.
    void fail(std::string failure);
    // Holds the folder at its path again, its old one deleted.
    std::optional<std::filesystem::path> retake();

    std::filesystem::path folder_;
    const Clock& clock_;
    // The folder's own, locked while held where its file system locks
    // folders; kept open where it does not, so the folder is known wherever
    // it is moved.
    int folderDescriptor_ = -1;
    int descriptor_ = -1;       // the lock file's
    State state_ = State::unavailable;
    std::string failure_;
    std::optional<std::filesystem::path> keptAsideFile_;
    bool isFolderReadOnly_ = false;
    int renewals_ = 0;
    bool isFollowedAway_ = false;
};

} // namespace quorvane
