// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace quorvane {

// The folders this run keeps its preferences, progress and caches in, settled
// once before anything reads or writes them (see UserFolders).
// - With no home and no XDG folder for one of them, nothing goes to the root
//   or the working folder: that one is a folder of this run's own, gone when
//   it ends, and the player is told that nothing will be kept.
// - A data folder that cannot be made (a read-only parent, say) is replaced
//   the same way, and told with the system's reason.
// - A configuration or cache folder whose name is not UTF-8 is reached
//   through a descriptor held open for the run, since Qt's paths would
//   replace its bytes and name a sibling folder instead.
class SessionFolders {
public:
    enum class Kept { everything, nothingNoHome, nothingFolderNotMade };

    struct Outcome {
        Kept kept = Kept::everything;
        // The data folder that could not be made, and the system's reason.
        std::filesystem::path folder;
        std::string reason;
        // The preferences file as its folder's own bytes name it.
        std::filesystem::path preferencesFile;
    };

    // Settles the folders on the first call (the environment and the
    // settings' path set for the rest of the run) and gives the same outcome
    // on every later one. Single-threaded at its first call, best before the
    // application object is made.
    static const Outcome& prepare();
    // The outcome once prepared; null before (and in tests that make no game).
    static const Outcome* settledOutcome();
};

} // namespace quorvane
