// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/progress/DataFolderLock.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace quorvane {

namespace {

// Close-on-exec, so that a program the game starts never keeps the lock alive.
int openLockFile(const std::filesystem::path& path)
{
    const int descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (descriptor >= 0 || (errno != EACCES && errno != EROFS))
        return descriptor;
    // flock needs no write access: a read-only folder can still be held.
    return ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
}

} // namespace

DataFolderLock::DataFolderLock(const std::filesystem::path& folder)
{
    const std::filesystem::path path = folder / fileName;
    descriptor_ = openLockFile(path);
    if (descriptor_ < 0) {
        failure_ = "cannot open " + path.string() + ": " + std::strerror(errno);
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
