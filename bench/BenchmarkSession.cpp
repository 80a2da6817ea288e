// SPDX-License-Identifier: GPL-3.0-or-later
#include "BenchmarkSession.h"

#include "game/solutions/LevelSolutionCatalog.h"
#include "plugins/DefaultBlocks.h"

#include <stdexcept>
#include <string>

namespace quorvane {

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
    return std::move(*workspace);
}

} // namespace quorvane
