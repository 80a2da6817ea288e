// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Clock.h"

#include <filesystem>
#include <optional>
#include <string>

namespace quorvane {

// Holds the data folder for one running copy of the game, so that two copies
// never load the same progress and then save over each other's. An advisory
// lock (flock) on a lock file inside the folder: the kernel drops it when the
// holder ends in any way, so the lock of a killed game is simply taken over.
// The file stays behind, empty and never written; only the lock on it counts.
class DataFolderLock {
public:
    enum class State {
        held,          // this object holds the folder until it is destroyed
        heldElsewhere, // another process (or another lock object) holds it
        unavailable,   // no lock could be tried, see failure()
    };

    static constexpr const char* fileName = "running.lock";

    // Tries once, without waiting. A folder where the lock file cannot be
    // made but already exists (a read-only folder) is still locked through
    // the existing file. Anything else in the lock file's place (a folder, a
    // pipe, a link) is moved aside, named as a damaged progress file is by
    // the clock, and the lock is taken on a new file. The folder must exist.
    explicit DataFolderLock(const std::filesystem::path& folder, const Clock& clock = SystemClock::shared());
    // Releases the folder when held.
    ~DataFolderLock();

    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    State state() const noexcept { return state_; }
    // Why the lock is unavailable ("cannot open <path>: <reason>"); empty
    // in the other states.
    const std::string& failure() const noexcept { return failure_; }
    // The lock is unavailable because the folder takes no writes (a
    // read-only folder without a lock file): no copy can save there, so
    // none can overwrite another's progress either.
    bool isFolderReadOnly() const noexcept { return isFolderReadOnly_; }
    // Where what stood in the lock file's place was moved; nothing when
    // nothing was moved.
    const std::optional<std::filesystem::path>& keptAsideFile() const noexcept { return keptAsideFile_; }

private:
    int descriptor_ = -1;
    State state_ = State::unavailable;
    std::string failure_;
    std::optional<std::filesystem::path> keptAsideFile_;
    bool isFolderReadOnly_ = false;
};

} // namespace quorvane
