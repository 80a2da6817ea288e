// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/progress/ProgressDataFolder.h"

#include "core/Diagnostics.h"
#include "game/progress/DataFolderLock.h"

#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace quorvane {

namespace {

// The lock the game plays under: one per process.
DataFolderLock* followed = nullptr;
// Where the followed folder was last said to be, so a move is told once.
std::optional<std::filesystem::path> toldAt;
std::optional<std::filesystem::path> displaced;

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
    if (!followed) {
        std::filesystem::create_directories(folder);
        return folder;
    }
    const std::optional<std::filesystem::path> held = followed->currentFolder();
    if (!held)
        throw std::runtime_error("The data folder " + folder.string()
                                 + " that this game holds was moved or deleted while it ran and cannot be found, "
                                   "and another copy of the game may hold the one in its place");
    displaced = *held != folder ? held : std::nullopt;
    if (*held != folder && *held != toldAt)
        Diagnostics::print("ProgressDataFolder: The data folder " + folder.string() + " was moved to "
                           + held->string()
                           + " while the game ran, and another copy holds the folder at its old path; progress is "
                             "saved where it was moved.");
    toldAt = *held;
    return *held;
}

void ProgressDataFolder::follow(DataFolderLock& lock)
{
    followed = &lock;
    toldAt.reset();
    displaced.reset();
}

void ProgressDataFolder::unfollow(const DataFolderLock* lock)
{
    if (followed == lock) {
        followed = nullptr;
        displaced.reset();
    }
}

int ProgressDataFolder::renewals()
{
    return followed ? followed->renewals() : 0;
}

const std::optional<std::filesystem::path>& ProgressDataFolder::displacedFolder()
{
    return displaced;
}

} // namespace quorvane
