// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/session/SceneViewModel.h"

#include "game/session/HintEngine.h"
#include "game/solutions/LevelSolutionCatalog.h"

namespace quorvane {

void SceneViewModel::setActiveHint(std::optional<HintResult> hint)
{
    // The game screen restarts its presentation on every write, so an equal
    // hint notifies too.
    activeHint_.modify([&](std::optional<HintResult>& stored) { stored = std::move(hint); });
}

void SceneViewModel::requestHint(std::string_view levelID)
{
    // One hint at a time: the shown one must be cleared before another is
    // worked out, however often the button is pressed.
    if (activeHint_.get())
        return;
    const std::optional<WorkspaceBlueprint> blueprint = LevelSolutionCatalog::solutionBlueprint(levelID);
    if (!blueprint)
        return;
    // Built afresh for every request and dropped with it: nothing of it
    // reaches the player's controller.
    const std::optional<WorkspaceModel> reference = buildReferenceWorkspace(*blueprint);
    if (!reference)
        return;
    const WorkspaceController& player = controller();
    setActiveHint(HintEngine::hintStructural(player.workspace().get(), *reference, player.blockDefinitions().get()));
}

} // namespace quorvane
