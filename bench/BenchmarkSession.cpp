// SPDX-License-Identifier: GPL-3.0-or-later
#include "BenchmarkSession.h"

#include "game/solutions/LevelSolutionCatalog.h"
#include "plugins/DefaultBlocks.h"

#include <stdexcept>
#include <string>

namespace quorvane {

// Builds levels' reference workspaces through a real session and gives their blocks frames without
// a canvas. The constructor registers the built-in definitions first, because measure looks up the
// definition of each block it visits. referenceWorkspace hands the caller a workspace of its own,
// while playReference loads one into the session and leaves it there for edits.
BenchmarkSession::BenchmarkSession()
    : quiet_([](std::string_view) {})
    , session_(scheduler_)
{
    const DefaultBlocks blocks;
    session_.controller().setBlockDefinitions({blocks.definitionMap().begin(), blocks.definitionMap().end()});
}

const GameLevel& BenchmarkSession::level(std::string_view levelID)
{
    for (const GameLevel& level : GameLevel::allLevels())
        if (level.id == levelID)
            return level;
    throw std::invalid_argument("no level " + std::string(levelID));
}

WorkspaceModel BenchmarkSession::referenceWorkspace(std::string_view levelID) const
{
    const std::optional<WorkspaceBlueprint> blueprint = LevelSolutionCatalog::solutionBlueprint(levelID);
    if (!blueprint)
        throw std::invalid_argument("no reference solution for " + std::string(levelID));
    std::optional<WorkspaceModel> workspace = session_.buildReferenceWorkspace(*blueprint);
    if (!workspace)
        throw std::invalid_argument("the reference solution of " + std::string(levelID) + " does not build");
    // Without the move the workspace would be copied, since *workspace does not name a local
    // variable.
    return std::move(*workspace);
}


WorkspaceModel BenchmarkSession::measuredReferenceWorkspace(std::string_view levelID) const
{
    WorkspaceModel workspace = referenceWorkspace(levelID);
    measure(workspace);
    return workspace;
}

void BenchmarkSession::playReference(std::string_view levelID)
{
    session_.setCurrentLevelIs3D(level(levelID).is3D);
    session_.applySavedWorkspace(referenceWorkspace(levelID), true);
    session_.controller().setUndoCheckpoint(session_.undoCheckpointAction());
    // Measured last, through the controller, so the frames land on the blocks that the session now
    // holds.
    measure(session_.controller().workspace().get());
}

void BenchmarkSession::measure(const WorkspaceModel& workspace) const
{
    const auto& definitions = session_.controller().blockDefinitions().get();
    for (const auto& [key, block] : workspace.blocks) {
        const Point at = block->position().get();
        // The frame is centred on the block's position: at (100, 100) it starts at (40, 75) and is
        // 120 by 50. The first socket then starts at x 45 and the second at 90, each 40 wide with
        // a gap of 5.
        BlockPosition measured{Rect(at.x - 60, at.y - 25, 120, 50), {}};
        double left = at.x - 55;
        for (const Socket& socket : definitions.at(block->definitionID()).inputSockets()) {
            measured.socketsPositions.emplace(socket.id, Rect(left, at.y - 15, 40, 30));
            left += 45;
        }
        block->blockPosition().set(std::move(measured));
    }
}

} // namespace quorvane
