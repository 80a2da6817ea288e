// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/progress/TrustedLink.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

namespace quorvane {
namespace {

namespace fs = std::filesystem;

bool isInside(const fs::path& path, const fs::path& folder)
{
    const auto [end, rest] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
    return end == folder.end();
}

bool isLink(const fs::path& path)
{
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode);
}

// A home that is not a folder of this user's (HOME naming a shared folder
// such as /tmp or /usr, or another user's home) holds files others may have
// put there: none of its links is the player's own doing.
bool isPlayersOwnFolder(const fs::path& folder)
{
    struct stat status {};
    return ::stat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == ::geteuid();
}

} // namespace

std::optional<fs::path> TrustedLink::playerHome()
{
    const char* home = std::getenv("HOME");
    if (!home || !fs::path(home).is_absolute())
        return std::nullopt;
    const fs::path path(home);
    if (path == path.root_path())
        return std::nullopt;
    return path;
}

std::optional<fs::path> TrustedLink::target(const fs::path& link, const std::optional<fs::path>& home)
{
    if (!home || !isLink(link))
        return std::nullopt;
    std::error_code error;
    const fs::path named = fs::read_symlink(link, error);
    if (error || isLink(link.parent_path() / named)) // a relative name counts from the link's folder
        return std::nullopt;
    const fs::path target = fs::canonical(link, error);
    if (error)
        return std::nullopt; // dangling: a writer would make its target
    const fs::path ownHome = fs::canonical(*home, error);
    if (error || ownHome == ownHome.root_path() || !isPlayersOwnFolder(ownHome) || !isInside(target, ownHome))
        return std::nullopt;
    struct stat status {};
    if (::stat(target.c_str(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != ::geteuid())
        return std::nullopt;
    return target;
}

} // namespace quorvane
