// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/progress/ProgressDataFolder.h"

#include <cstdlib>
#include <stdexcept>
#include <string_view>

namespace quorvane {

namespace {

std::filesystem::path userDataFolder()
{
    // A relative XDG_DATA_HOME is invalid by the XDG rules and must be ignored.
    if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome && std::filesystem::path(dataHome).is_absolute())
        return dataHome;
    const char* home = std::getenv("HOME");
    if (!home || std::string_view(home).empty())
        throw std::runtime_error("No data folder: neither XDG_DATA_HOME nor HOME is set");
    return std::filesystem::path(home) / ".local" / "share";
}

} // namespace

std::filesystem::path ProgressDataFolder::locate()
{
    std::filesystem::path folder = userDataFolder() / folderName;
    std::filesystem::create_directories(folder);
    return folder;
}

} // namespace quorvane
