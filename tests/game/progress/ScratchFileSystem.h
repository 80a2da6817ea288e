// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace quorvane::testing {

// A small file system of its own (tmpfs) mounted over a folder, in a mount
// namespace private to this process, so that a test can make the folder
// read-only or full and then give it back, for any user with the right to
// mount, root included (for whom permissions stop no write), and without
// touching the machine's own mounts. The namespace belongs to the calling
// thread: make it on the thread that writes, before the files are used.
class ScratchFileSystem {
public:
    // Mounts a tmpfs of that many bytes over the folder, which must exist.
    ScratchFileSystem(std::filesystem::path folder, std::size_t bytes)
        : folder_(std::move(folder))
    {
        // Once per process: afterwards the mounts are this process's own.
        static const std::string namespaceError = [] {
            if (::unshare(CLONE_NEWNS) != 0)
                return "no private mount namespace (" + std::string(std::strerror(errno)) + ")";
            if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
                return "the mounts cannot be made private (" + std::string(std::strerror(errno)) + ")";
            return std::string();
        }();
        if (!namespaceError.empty()) {
            unavailable_ = namespaceError;
            return;
        }
        const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
        if (::mount("tmpfs", folder_.c_str(), "tmpfs", 0, options.c_str()) != 0)
            unavailable_ = "no tmpfs can be mounted (" + std::string(std::strerror(errno)) + ")";
    }
    ~ScratchFileSystem()
    {
        if (unavailable_.empty())
            ::umount2(folder_.c_str(), MNT_DETACH);
    }
    ScratchFileSystem(const ScratchFileSystem&) = delete;
    ScratchFileSystem& operator=(const ScratchFileSystem&) = delete;

    // Why the file system could not be made; empty when it is mounted.
    const std::string& unavailable() const noexcept { return unavailable_; }

    bool setReadOnly(bool readOnly)
    {
        return ::mount(nullptr, folder_.c_str(), nullptr, MS_REMOUNT | (readOnly ? MS_RDONLY : 0), nullptr) == 0;
    }

    // Takes up every free byte with one file, so that the next write fails
    // as on a full disk (ENOSPC); true when it did.
    bool fill()
    {
        const int descriptor = ::open(fillerPath().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (descriptor < 0)
            return false;
        const std::string block(4096, 'f');
        std::size_t size = block.size();
        int error = 0;
        // Down to single bytes, so no partial block is left free.
        while (size > 0) {
            if (::write(descriptor, block.data(), size) < 0) {
                error = errno;
                if (error != ENOSPC)
                    break;
                size /= 2;
            }
        }
        ::close(descriptor);
        return error == ENOSPC;
    }
    // Frees what fill() took.
    bool release() { return ::unlink(fillerPath().c_str()) == 0; }

private:
    std::filesystem::path fillerPath() const { return folder_ / "disk-filler"; }

    std::filesystem::path folder_;
    std::string unavailable_;
};

} // namespace quorvane::testing
