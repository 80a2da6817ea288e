// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/session/SavedSessionCheck.h"

#include "game/session/WorkspaceConsistency.h"

namespace quorvane {

bool SavedSessionCheck::canOpen(const PlayerLastSession& session, const TypeValidator::BlockDefinitions& definitions)
{
    // The size first: the consistency walk is not to be run on a huge table.
    return !session.lostEntriesOnReading && session.workspace.blocks.size() <= maxBlocks
        && isWorkspaceConsistent(session.workspace, definitions);
}

} // namespace quorvane
