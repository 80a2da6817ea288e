// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <optional>

namespace quorvane {

// A file the game keeps may be a symbolic link the player made, say to a copy
// in a synced folder. Writing through a link replaces what it leads to, so
// only one kind is followed: a single link (not a chain, whose middle link
// whoever owns its folder could turn elsewhere) to a regular file of this
// user's inside their home. Any other link is no place to write.
struct TrustedLink {
    // The player's home folder as this process finds it ($HOME), for every
    // file the game keeps, progress and preferences alike; nothing when it is
    // unset, empty, relative or the root folder (where a home no one has
    // falls back to, and inside which every file would lie), and then no link
    // is trusted.
    static std::optional<std::filesystem::path> playerHome();

    // The file the link at that path leads to, with every link on its way
    // resolved, when the link may stand for it; nothing otherwise, and for
    // anything that is not a link. A home that is the root folder, or not a
    // folder this user owns, is none.
    static std::optional<std::filesystem::path> target(const std::filesystem::path& link,
                                                       const std::optional<std::filesystem::path>& home);
};

} // namespace quorvane
