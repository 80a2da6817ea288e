// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Clock.h"

#include <filesystem>
#include <optional>

namespace quorvane {

// The preferences file gets the care the progress files get, before anything
// reads or writes it. The settings writer replaces a file whole and follows
// a symbolic link to do so: a link to a device or to another user's file
// would have that replaced. So a preferences file that is not a regular file,
// a link TrustedLink does not follow, or a file that cannot be read, is moved
// aside under its "corrupt" name (the link itself, never what it points to)
// and the game starts without it.
// One that cannot be moved stays where it is, untouched, and the game keeps
// its preferences in a folder of its own for this run instead.
class PreferencesFileGuard {
public:
    struct Outcome {
        std::optional<std::filesystem::path> keptAside;
        std::optional<std::filesystem::path> untouched;
    };

    // Checks the file at that path; home is the player's home folder (none:
    // no link is trusted).
    static Outcome check(const std::filesystem::path& file, const std::optional<std::filesystem::path>& home,
                         const Clock& clock = SystemClock::shared());

    // The game's own preferences file and the player's home, as this process
    // finds it for the progress files too (TrustedLink::playerHome); when the file cannot stay, the settings are sent elsewhere
    // for this run. Before the first settings object is made.
    static Outcome guardGamePreferences();
};

} // namespace quorvane
