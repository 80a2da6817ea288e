// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <exception>
#include <filesystem>
#include <string>
#include <system_error>

namespace quorvane {

// Why a progress file could not be written, in the terms the player is told:
// the kind of reason, taken from the system's error number, and the system's
// own description for the log (and for the player when no kind fits).
struct SaveFailure {
    enum class Reason {
        // No permission to write, or a read-only file system.
        permissionDenied,
        // The disk, or the player's quota on it, is full.
        noSpace,
        // A damaged file that could not be moved aside stays, so nothing may
        // be written over it.
        unreadableFileKept,
        other,
    };

    Reason reason = Reason::other;
    std::string description;
    // Where the player can look: the folder that could not be written, or
    // for unreadableFileKept the damaged file; empty when even that is unknown.
    std::filesystem::path path;

    static Reason reasonFor(std::error_code error);
    // A std::system_error (std::filesystem::filesystem_error included) gives
    // its error number's reason; any other exception is Reason::other. Without
    // a folder, a file system error's own path stands in.
    static SaveFailure fromException(const std::exception& error, std::filesystem::path folder);

    bool operator==(const SaveFailure&) const = default;
};

} // namespace quorvane
