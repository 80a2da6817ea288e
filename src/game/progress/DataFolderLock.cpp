// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/progress/DataFolderLock.h"

#include "game/progress/ProgressFile.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorvane {

namespace {

// Close-on-exec, so that a program the game starts never keeps the lock
// alive. Never through a link, and never waiting (a pipe put in its place).
int openLockFile(const std::filesystem::path& path)
{
    constexpr int flags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;
    const int descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | flags, 0644);
    if (descriptor >= 0 || (errno != EACCES && errno != EROFS))
        return descriptor;
    // flock needs no write access: a read-only folder can still be held.
    const int refusal = errno;
    const int existing = ::open(path.c_str(), O_RDONLY | flags);
    // Without a lock file, what failed is that none could be made.
    if (existing < 0 && errno == ENOENT)
        errno = refusal;
    return existing;
}

bool isWriteRefusal(int error)
{
    return error == EACCES || error == EROFS || error == EPERM;
}

bool isRegularFile(int descriptor)
{
    struct stat status {};
    return ::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
}

} // namespace

DataFolderLock::DataFolderLock(const std::filesystem::path& folder, const Clock& clock)
{
    const std::filesystem::path path = folder / fileName;
    // Anything but a file there (a folder, a pipe, a link) could never be
    // locked, or not reliably: it goes aside like a damaged progress file.
    struct stat status {};
    if (::lstat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
        const std::filesystem::path target = ProgressFile::freeCorruptFilePath(path, clock.now());
        std::error_code error;
        std::filesystem::rename(path, target, error);
        if (error) {
            failure_ = "cannot move " + path.string() + " aside, which is not a file: " + error.message();
            isFolderReadOnly_ = isWriteRefusal(error.value());
            return;
        }
        keptAsideFile_ = target;
    }

    descriptor_ = openLockFile(path);
    if (descriptor_ < 0) {
        isFolderReadOnly_ = isWriteRefusal(errno);
        failure_ = "cannot open " + path.string() + ": " + std::strerror(errno);
        return;
    }
    // Something else put there since the look above.
    if (!isRegularFile(descriptor_)) {
        ::close(descriptor_);
        descriptor_ = -1;
        failure_ = "cannot lock " + path.string() + ", which is not a file";
        return;
    }
    if (::flock(descriptor_, LOCK_EX | LOCK_NB) == 0) {
        state_ = State::held;
        return;
    }
    const int error = errno;
    ::close(descriptor_);
    descriptor_ = -1;
    if (error == EWOULDBLOCK) {
        state_ = State::heldElsewhere;
        return;
    }
    failure_ = "cannot lock " + path.string() + ": " + std::strerror(error);
}

DataFolderLock::~DataFolderLock()
{
    // Closing the only descriptor of the open file drops its lock.
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

} // namespace quorvane
