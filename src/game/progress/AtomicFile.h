// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/JsonLimits.h"

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace quorvane {

// Whole-file reading and writing for the progress files. Both throw
// std::system_error (description: what was done to which path, and why).
struct AtomicFile {
    // A file larger than maxBytes is refused (EFBIG) from its size, before
    // any of it is read; one that grows past it while being read, once
    // maxBytes + 1 bytes have come. Anything but a regular file (a named
    // pipe, a device, a socket, a folder) is refused at once (EINVAL),
    // without waiting for a writer or reading endless bytes.
    static std::string read(const std::filesystem::path& path,
                            std::size_t maxBytes = JsonLimits::maxDocumentBytes);

    // Replaces the file at path by bytes so that, whatever happens (a full
    // disk, a crash, the power going), the path holds either its old content
    // or the new one in full: the bytes go to a temporary file in the same
    // folder, are flushed to the disk, and the temporary file is then renamed
    // over the old one. On failure the temporary file is removed and the old
    // file is left as it was. The folder must exist.
    static void write(const std::filesystem::path& path, std::string_view bytes);

    // The prefix of the temporary files write() makes for a path, so that
    // leftovers of a killed process can be recognised.
    static std::string temporaryFilePrefix(const std::filesystem::path& path);

    // Deletes the temporary files that a process killed in the middle of
    // write() left beside path: regular files named by temporaryFilePrefix
    // plus six characters, last written at least minimumAge ago (a younger
    // one may belong to a save still under way in another copy of the game).
    // Never throws; a file that cannot be removed stays. Returns how many went.
    static std::size_t removeStaleTemporaryFiles(const std::filesystem::path& path,
                                                 std::chrono::seconds minimumAge = std::chrono::minutes(10));
};

} // namespace quorvane
