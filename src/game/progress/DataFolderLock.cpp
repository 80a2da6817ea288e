// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/progress/DataFolderLock.h"

#include "game/progress/ProgressDataFolder.h"
#include "game/progress/ProgressFile.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>
#include <utility>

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

// Whether the folder refuses new files, judged by the folder and not by what
// stands in it: an unnamed file (O_TMPFILE) leaves no trace; where the file
// system makes none, the kernel's own check of the rights. A folder that is
// not there refuses nothing: it is no folder to play in at all.
bool refusesNewFiles(const std::filesystem::path& folder)
{
    const int probe = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (probe >= 0) {
        ::close(probe);
        return false;
    }
    if (isWriteRefusal(errno))
        return true;
    return ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0 && isWriteRefusal(errno);
}

bool isRegularFile(int descriptor)
{
    struct stat status {};
    return ::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
}

bool isSameFile(const struct stat& one, const struct stat& other)
{
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

// Whether the path names the very file of that status.
bool names(const std::filesystem::path& path, const struct stat& file)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && isSameFile(status, file);
}

} // namespace

DataFolderLock::DataFolderLock(const std::filesystem::path& folder, const Clock& clock)
    : folder_(folder)
    , clock_(clock)
{
    // The folder itself first: its lock holds whatever becomes of the lock
    // file's name (deleted by a cleaning tool, replaced), and a copy refused
    // here touches nothing in the folder.
    folderDescriptor_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderDescriptor_ >= 0 && ::flock(folderDescriptor_, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        ::close(folderDescriptor_);
        folderDescriptor_ = -1;
        state_ = State::heldElsewhere;
        return;
    }
    // Any other failure is a file system without locks on folders (NFS
    // locks only what is open for writing): the lock file alone holds the
    // folder there.

    const std::filesystem::path path = folder / fileName;
    // Anything but a file there (a folder, a pipe, a link) could never be
    // locked, or not reliably: it goes aside like a damaged progress file.
    struct stat status {};
    if (::lstat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode)
        && !moveAside(path, clock, "which is not a file"))
        return;

    descriptor_ = openLockFile(path);
    int openError = errno;
    // A lock file this user may not open (its rights taken away, another
    // user's) in a folder that takes new files: kept aside the same way,
    // since no copy could lock it and every copy would play on unprotected.
    if (descriptor_ < 0 && openError == EACCES && ::lstat(path.c_str(), &status) == 0
        && !refusesNewFiles(folder)) {
        if (!moveAside(path, clock, "which cannot be opened"))
            return;
        descriptor_ = openLockFile(path);
        openError = errno;
    }
    if (descriptor_ < 0) {
        fail("cannot open " + path.string() + ": " + std::strerror(openError));
        return;
    }
    // Something else put there since the look above.
    if (!isRegularFile(descriptor_)) {
        ::close(descriptor_);
        descriptor_ = -1;
        fail("cannot lock " + path.string() + ", which is not a file");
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
        // Another copy holds the file alone (one that never locks folders).
        if (folderDescriptor_ >= 0)
            ::close(folderDescriptor_);
        folderDescriptor_ = -1;
        state_ = State::heldElsewhere;
        return;
    }
    fail("cannot lock " + path.string() + ": " + std::strerror(error));
}

DataFolderLock::~DataFolderLock()
{
    ProgressDataFolder::unfollow(this);
    // Closing the only descriptor of an open file drops its lock.
    if (descriptor_ >= 0)
        ::close(descriptor_);
    if (folderDescriptor_ >= 0)
        ::close(folderDescriptor_);
}

bool DataFolderLock::moveAside(const std::filesystem::path& path, const Clock& clock, const char* why)
{
    const std::filesystem::path target = ProgressFile::freeCorruptFilePath(path, clock.now());
    std::error_code error;
    std::filesystem::rename(path, target, error);
    if (error) {
        fail("cannot move " + path.string() + " aside, " + why + ": " + error.message());
        return false;
    }
    keptAsideFile_ = target;
    return true;
}

std::optional<std::filesystem::path> DataFolderLock::currentFolder()
{
    if (state_ != State::held)
        return std::nullopt;
    struct stat held {};
    if (folderDescriptor_ < 0 || ::fstat(folderDescriptor_, &held) != 0)
        return folder_; // known by its name alone
    if (names(folder_, held))
        return folder_;
    if (held.st_nlink == 0)
        return retake();
    // Once followed away, the folder stays followed: the new folder at the
    // path holds the other copy's progress, even after that copy ends.
    if (!isFollowedAway_) {
        if (auto remade = retake())
            return remade;
    }
    // Renamed, and another copy holds the folder at the path: the kernel
    // knows where this copy's folder is now.
    std::error_code error;
    const std::filesystem::path now =
        std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(folderDescriptor_), error);
    if (error || !names(now, held))
        return std::nullopt;
    isFollowedAway_ = true;
    return now;
}

std::optional<std::filesystem::path> DataFolderLock::retake()
{
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    if (error)
        return std::nullopt;
    DataFolderLock fresh(folder_, clock_);
    if (fresh.state_ != State::held)
        return std::nullopt;
    // The fresh lock's descriptors become this one's; it closes the old.
    std::swap(folderDescriptor_, fresh.folderDescriptor_);
    std::swap(descriptor_, fresh.descriptor_);
    ++renewals_;
    return folder_;
}

void DataFolderLock::fail(std::string failure)
{
    failure_ = std::move(failure);
    isFolderReadOnly_ = refusesNewFiles(folder_);
}

} // namespace quorvane
