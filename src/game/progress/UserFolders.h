// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <optional>

namespace quorvane {

// Where the player's configuration, data and caches live, by the XDG base
// directory rules: $XDG_CONFIG_HOME, $XDG_DATA_HOME and $XDG_CACHE_HOME when
// set to an absolute path, else ~/.config, ~/.local/share and ~/.cache.
// Nothing when neither gives a folder: a relative XDG value is invalid by the
// rules, and a home that is unset, empty, relative or the root folder (where
// a home no one has falls back to) is none (TrustedLink::playerHome), so the
// game never writes its files under the working folder or at the root.
// Paths are kept as the environment's bytes, whatever their encoding.
struct UserFolders {
    static std::optional<std::filesystem::path> configHome();
    static std::optional<std::filesystem::path> dataHome();
    static std::optional<std::filesystem::path> cacheHome();
};

} // namespace quorvane
