// SPDX-License-Identifier: GPL-3.0-or-later
#include "FirstLevelWorkspace.h"

#pragma push_macro("emit")
#undef emit
#include "editor/WorkspaceController.h"
#include "game/solutions/LevelSolutionCatalog.h"
#pragma pop_macro("emit")

namespace quorvane::testing {

// Builds a level's reference workspace, recolours its one root block in an editor of its own and
// returns the edited workspace, or nothing when a step fails.
std::optional<WorkspaceModel> firstLevelOneColourAway(const SceneViewModel& session)
{
    const auto blueprint = LevelSolutionCatalog::solutionBlueprint("ch1-l01");
    const auto solution = blueprint ? session.buildReferenceWorkspace(*blueprint) : std::nullopt;
    // The edit below takes the front root block, so exactly one must be there.
    if (!solution || solution->rootBlocks().size() != 1)
        return std::nullopt;
    WorkspaceController editor(*solution, {}, WorkspaceController::defaultViewportSize,
                               session.controller().blockDefinitions().get());
    if (!editor.setColorValue(solution->rootBlocks().front()->id(), BasicColor::red))
        return std::nullopt;
    // Returned by value, so the result outlives the local editor.
    return editor.workspace().get();
}

} // namespace quorvane::testing
