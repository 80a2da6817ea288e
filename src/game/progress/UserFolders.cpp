// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/progress/UserFolders.h"

#include "game/progress/TrustedLink.h"

#include <cstdlib>

namespace quorvane {
namespace {

namespace fs = std::filesystem;

// The variable's folder is returned as it stands; underHome is appended only to the home folder.
// With home /home/player, an unset XDG_DATA_HOME gives /home/player/.local/share, while /srv/data
// gives just /srv/data.
std::optional<fs::path> folder(const char* variable, const fs::path& underHome)
{
    if (const char* value = std::getenv(variable)) {
        const fs::path path(value);
        // An empty value makes an empty path, which is not absolute, so it falls back to the home
        // folder as an unset one does.
        if (path.is_absolute() && path != path.root_path())
            return path;
    }
    if (const std::optional<fs::path> home = TrustedLink::playerHome())
        return *home / underHome;
    return std::nullopt;
}

} // namespace

std::optional<fs::path> UserFolders::configHome()
{
    return folder("XDG_CONFIG_HOME", ".config");
}

std::optional<fs::path> UserFolders::dataHome()
{
    return folder("XDG_DATA_HOME", fs::path(".local") / "share");
}

std::optional<fs::path> UserFolders::cacheHome()
{
    return folder("XDG_CACHE_HOME", ".cache");
}

} // namespace quorvane
