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
// and the game starts without it. So is one that holds a NUL byte (the
// settings reader then drops every key without a word) or is far larger than
// any the game writes (read and written whole at every start).
// One that cannot be moved stays where it is, untouched, and the game keeps
// its preferences in a folder of its own for this run instead.
class PreferencesFileGuard {
public:
    struct Outcome {
        std::optional<std::filesystem::path> keptAside;
        std::optional<std::filesystem::path> untouched;
    };

    // Larger than this, a preferences file is no file the game wrote.
    static constexpr long long sizeLimit = 1024 * 1024;

    // Whether the file at that path may be read and written as it stands:
    // none yet, or a regular file (or a link to one TrustedLink follows) that
    // can be read, with no NUL byte and within the size limit. Opens nothing
    // that waits, and moves nothing.
    static bool isUsable(const std::filesystem::path& file, const std::optional<std::filesystem::path>& home);

    // Moves the file aside under its "corrupt" name; untouched when it
    // cannot be moved.
    static Outcome keepAside(const std::filesystem::path& file, const Clock& clock = SystemClock::shared());

    // Sends the settings to a folder of this run's own, for a file that
    // cannot be written and cannot be moved either.
    static void useOwnFolder();

    // Checks the file at that path; home is the player's home folder (none:
    // no link is trusted).
    static Outcome check(const std::filesystem::path& file, const std::optional<std::filesystem::path>& home,
                         const Clock& clock = SystemClock::shared());

    // The game's own preferences file (SessionFolders) and the player's home,
    // as this process finds it for the progress files too
    // (TrustedLink::playerHome); when the file cannot stay, the settings are
    // sent elsewhere for this run. Before the first settings object is made;
    // every later read and write checks the file again (GuardedPreferences).
    static Outcome guardGamePreferences();
};

} // namespace quorvane
