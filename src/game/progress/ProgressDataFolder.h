// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>

namespace quorvane {

// The folder that holds the game's progress files: "Quorvane" inside the
// user's data folder, which is $XDG_DATA_HOME when that is set to an absolute
// path and ~/.local/share otherwise (the XDG base directory rules).
struct ProgressDataFolder {
    static constexpr const char* folderName = "Quorvane";

    // The folder, created with its parents when missing. Throws
    // std::runtime_error (std::filesystem::filesystem_error for the file
    // system's own failures) when no home folder is known or the folder
    // cannot be made.
    static std::filesystem::path locate();
};

} // namespace quorvane
