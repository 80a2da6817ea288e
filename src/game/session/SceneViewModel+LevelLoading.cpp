// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/session/SceneViewModel.h"

#include "game/levels/LevelPalette.h"
#include "game/progress/WorkspacePersistenceSnapshot.h"
#include "game/session/WorkspaceConsistency.h"

#include <utility>

namespace quorvane {

void SceneViewModel::applyLevelPalette(std::string_view levelID, const std::set<std::string>& completedLevelIDs)
{
    std::set<std::string> names = levelPalette(levelID, completedLevelIDs);
    const std::optional<BlockDefinition>& dragged = draggingDefinition_.get();
    // Decided before names is moved away in the next statement, after which its contents can no
    // longer be relied on.
    const bool dragEnds = dragged && !names.contains(dragged->name());
    setVisiblePaletteBlockNames(std::move(names));
    if (dragEnds) {
        setDraggingDefinition(std::nullopt);
        setDragPreviewLocation(std::nullopt);
        setPaletteDropTarget(std::nullopt);
    }
}

void SceneViewModel::applySavedWorkspace(const WorkspaceModel& workspace, bool recordBaseline)
{
    // Nothing is shared with the store's copy, so edits never reach it.
    WorkspaceModel copy = WorkspacePersistenceSnapshot::detachedCopy(workspace);
    // The check looks at the copy, whose blocks are already keyed by their own ids with duplicates
    // merged, since that is what the editor will receive.
    if (!isWorkspaceConsistent(copy, controller().blockDefinitions().get()))
        copy = WorkspaceModel{};
    // Passed without a move because the baseline below is still encoded from copy. After a failed
    // check that baseline is the one of an empty workspace.
    replaceWorkspace(copy);
    // Comes after the replacement, which resets the viewport.
    requestFitToContent();
    if (recordBaseline)
        setSessionBaselineFingerprint(WorkspacePersistenceSnapshot::encodedData(copy));
}

void SceneViewModel::captureSessionBaseline()
{
    setPendingFitToContentAfterCanvasLayout(false);
    replaceWorkspace(std::nullopt);
    // Encoded only after the workspace has been cleared, so blocks open before the call do not
    // count towards the baseline.
    setSessionBaselineFingerprint(WorkspacePersistenceSnapshot::encodedData(controller().workspace().get()));
}

void SceneViewModel::replaceWorkspace(std::optional<WorkspaceModel> workspace)
{
    WorkspaceController& editor = controller();
    editor.resetViewport();
    if (workspace)
        editor.setWorkspace(std::move(*workspace));
    else
        editor.clearWorkspace();
    editor.refreshBlockCount();
    editor.incrementASTVersion();
    // The undo history belongs to the workspace just replaced, so it is dropped together with it.
    undoManager().clear();
    recycledSnapshot_ = WorkspaceModel{};
}

bool SceneViewModel::hasUnsavedChanges() const
{
    const WorkspaceModel& workspace = controller().workspace().get();
    const std::optional<std::string>& baseline = sessionBaselineFingerprint_.get();
    // With no baseline to compare against, the presence of a block is what counts as a change.
    if (!baseline)
        return !workspace.blocks.empty();
    const std::optional<std::string> current = WorkspacePersistenceSnapshot::encodedData(workspace);
    // A workspace that cannot be encoded counts as changed. An edit that is reverted does not,
    // since equal content gives equal bytes.
    return !current || *current != *baseline;
}

} // namespace quorvane
