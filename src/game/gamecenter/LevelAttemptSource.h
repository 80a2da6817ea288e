// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace quorvane {

// How a level was opened for an attempt; only a fresh one may post a time.
enum class LevelAttemptSource {
    fresh,           // a new attempt, also the one a replay starts
    restoredSession, // opened with its saved unfinished session
    completedReplay, // opened as already completed
};

} // namespace quorvane
