// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/catalogue/TypeValidator.h"
#include "game/progress/PlayerLastSession.h"

#include <cstddef>

namespace quorvane {

// Whether a saved session can be opened as it was saved. One that cannot
// would open as an empty workspace, or take the game to gigabytes before
// its first frame, so the player is told and its file kept instead.
struct SavedSessionCheck {
    // Four times the blocks of the largest level's reference solution (256):
    // about 0.3 MB of memory goes to each block shown, so 3 000 blocks took
    // the game to a gigabyte.
    static constexpr std::size_t maxBlocks = 1024;

    // False for a session read with entries lost (see PlayerLastSession), one
    // whose workspace is inconsistent (see isWorkspaceConsistent), and one
    // of more than maxBlocks blocks.
    static bool canOpen(const PlayerLastSession& session, const TypeValidator::BlockDefinitions& definitions);
};

} // namespace quorvane
