// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/session/SceneViewModel.h"

#include "core/workspace/WorkspaceCopy.h"

namespace quorvane {

std::optional<WorkspaceModel> SceneViewModel::jsonRoundTrip(const WorkspaceModel& workspace)
{
    return WorkspaceCopy::jsonRoundTrip(workspace);
}

void SceneViewModel::recordUndoCheckpoint()
{
    // The newest snapshot lends the new one every block the edit since left
    // alone. Without a copy the edit simply goes ahead without an undo step.
    const WorkspaceModel& workspace = controller().workspace().get();
    const std::vector<WorkspaceModel>& history = undoManager().undoStack().get();
    std::optional<WorkspaceModel> copy = history.empty()
        ? WorkspaceCopy::make(workspace)
        : WorkspaceCopy::make(workspace, history.back(), recycledSnapshot_);
    if (!copy)
        return;
    std::vector<WorkspaceModel> released = undoManager().record(std::move(*copy));
    // Once the history is full every checkpoint lets one snapshot go: kept,
    // it lends its entries to the next checkpoint, which then allocates and
    // the scheduler frees only what the two documents differ by.
    if (!released.empty())
        std::swap(recycledSnapshot_, released.front());
    disposeLater(std::move(released));
}

void SceneViewModel::disposeLater(std::vector<WorkspaceModel> documents)
{
    if (documents.empty())
        return;
    // The task owns them, so they go when the scheduler is done with it,
    // whether or not this view model is still there.
    auto owned = std::make_shared<std::vector<WorkspaceModel>>(std::move(documents));
    scheduler_.post([owned = std::move(owned)]() mutable { owned.reset(); });
}

bool SceneViewModel::undo()
{
    return restoreFromHistory(false);
}

bool SceneViewModel::redo()
{
    return restoreFromHistory(true);
}

bool SceneViewModel::restoreFromHistory(bool redo)
{
    WorkspaceController& editor = controller();
    std::optional<WorkspaceModel> current = WorkspaceCopy::make(editor.workspace().get());
    if (!current)
        return false;
    UndoManager& history = undoManager();
    std::optional<WorkspaceModel> restored =
        redo ? history.redo(std::move(*current)) : history.undo(std::move(*current));
    if (!restored)
        return false;
    // Its blocks may still stand in other snapshots, which edits of the
    // workspace must leave as they are.
    WorkspaceCopy::unshare(*restored);
    editor.setWorkspace(std::move(*restored));
    editor.refreshBlockCount();
    editor.incrementASTVersion();
    return true;
}

std::function<void()> SceneViewModel::undoCheckpointAction()
{
    return whileAlive([](SceneViewModel& viewModel) { viewModel.recordUndoCheckpoint(); });
}

void SceneViewModel::requestFitToContent()
{
    if (controller().workspace().get().blocks.empty()) {
        setPendingFitToContentAfterCanvasLayout(false);
        return;
    }
    if (hasUsableCanvasFrame()) {
        setPendingFitToContentAfterCanvasLayout(false);
        scheduleOnMain();
        return;
    }
    setPendingFitToContentAfterCanvasLayout(true);
}

void SceneViewModel::scheduleOnMain()
{
    controller().zoomToFit();
    scheduler_.post(whileAlive([](SceneViewModel& viewModel) { viewModel.controller().zoomToFit(); }));
}

void SceneViewModel::fitToContentIfPending(Rect canvasFrame)
{
    setCanvasGlobalFrame(canvasFrame);
    controller().updateViewportSize(Size{canvasFrame.width(), canvasFrame.height()});
    if (pendingFitToContentAfterCanvasLayout_.get() && hasUsableCanvasFrame()) {
        setPendingFitToContentAfterCanvasLayout(false);
        scheduler_.post(whileAlive([](SceneViewModel& viewModel) { viewModel.scheduleOnMain(); }));
    }
}

} // namespace quorvane
