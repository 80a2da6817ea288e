// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/progress/LinkedFolderLocks.h"

#include "core/Diagnostics.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorvane {

namespace {

// Takes a flock lock on each folder that a linked progress file leads into. The constructor
// resolves each name to its target, opens the parent folder, drops folders it already knows and
// locks the rest. An open descriptor is what keeps a lock alive, so descriptors_ and heldFolders_
// grow and are cleared together. A conflict ends the pass through release(), which the destructor
// uses too.
bool isSameFolder(const struct stat& one, const struct stat& other)
{
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

} // namespace

LinkedFolderLocks::LinkedFolderLocks(const std::filesystem::path& dataFolder,
                                     const std::vector<std::string>& fileNames,
                                     const std::optional<std::filesystem::path>& home)
{
    // Known by device and inode: two names of one folder are one lock, and
    // a second lock of this process on a folder it holds would refuse itself.
    std::vector<struct stat> known;
    if (struct stat data {}; ::stat(dataFolder.c_str(), &data) == 0)
        known.push_back(data);
    for (const std::string& name : fileNames) {
        const auto target = TrustedLink::target(dataFolder / name, home);
        if (!target)
            continue;
        const std::filesystem::path folder = target->parent_path();
        const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        struct stat status {};
        // A folder that cannot be opened or identified is passed over without a message, unlike
        // one that refuses the lock.
        if (descriptor < 0 || ::fstat(descriptor, &status) != 0) {
            if (descriptor >= 0)
                ::close(descriptor);
            continue;
        }
        bool isKnown = false;
        for (const struct stat& held : known)
            isKnown = isKnown || isSameFolder(held, status);
        // With two files linked into one folder, the second descriptor ends here. The first one's
        // lock stays, because flock belongs to each open() separately.
        if (isKnown) {
            ::close(descriptor);
            continue;
        }
        if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
            // Saved first, since close() may overwrite errno.
            const int error = errno;
            ::close(descriptor);
            if (error == EWOULDBLOCK) {
                heldElsewhere_ = folder;
                // If the second folder is busy, the first one's lock is dropped too.
                // heldElsewhere_ survives, so the caller can still name the conflict.
                release();
                return;
            }
            Diagnostics::print("LinkedFolderLocks: cannot lock " + folder.string() + ", where "
                               + (dataFolder / name).string() + " leads (" + std::strerror(error)
                               + "); another copy of the game using it would not be noticed.");
            continue;
        }
        // Recorded only once locked, so the same device and inode are not locked twice.
        known.push_back(status);
        descriptors_.push_back(descriptor);
        heldFolders_.push_back(folder);
    }
}

LinkedFolderLocks::~LinkedFolderLocks()
{
    release();
}

void LinkedFolderLocks::release()
{
    // Closing the only descriptor of an open folder drops its lock.
    for (const int descriptor : descriptors_)
        ::close(descriptor);
    descriptors_.clear();
    heldFolders_.clear();
}

} // namespace quorvane
