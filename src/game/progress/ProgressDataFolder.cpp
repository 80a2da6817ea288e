// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/progress/ProgressDataFolder.h"

#include "core/Diagnostics.h"
#include "game/progress/DataFolderLock.h"
#include "game/progress/UserFolders.h"

#include <optional>
#include <stdexcept>

namespace quorvane {

namespace {

// The lock the game plays under: one per process.
DataFolderLock* followed = nullptr;
// Where the followed folder was last said to be, so a move is told once.
std::optional<std::filesystem::path> toldAt;
// Worked out afresh by locate() while a lock is followed, and cleared when the followed lock
// changes or is let go.
std::optional<std::filesystem::path> displaced;

std::filesystem::path userDataFolder()
{
    if (std::optional<std::filesystem::path> folder = UserFolders::dataHome())
        return *folder;
    throw std::runtime_error("No data folder: XDG_DATA_HOME is not an absolute path and no home folder is known");
}

} // namespace

std::filesystem::path ProgressDataFolder::locate()
{
    // Needed with a followed lock too, as the path its folder is compared with, so an unknown data
    // folder throws in both cases.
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
    // Goes back to nothing once the held folder is at its usual path again.
    displaced = *held != folder ? held : std::nullopt;
    // A move to A is printed once and later calls stay silent; a further move to B is printed
    // again. So is a return to A after a call that found the folder at its usual path, since
    // toldAt records that path as well.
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
    // Only the address is kept, so the lock must be unfollowed before it is destroyed.
    followed = &lock;
    toldAt.reset();
    displaced.reset();
}

void ProgressDataFolder::unfollow(const DataFolderLock* lock)
{
    // Letting go of a lock that is not the followed one changes nothing.
    if (followed == lock) {
        followed = nullptr;
        displaced.reset();
    }
}

int ProgressDataFolder::renewals()
{
    // The count belongs to the followed lock, so it can drop when that lock changes; a caller
    // should look for a different number, not a larger one.
    return followed ? followed->renewals() : 0;
}

const std::optional<std::filesystem::path>& ProgressDataFolder::displacedFolder()
{
    // The reference is to the shared variable itself, so what it shows can change with the next
    // locate(), follow() or unfollow().
    return displaced;
}

} // namespace quorvane
