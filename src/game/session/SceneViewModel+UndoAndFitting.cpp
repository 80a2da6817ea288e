// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/session/SceneViewModel.h"

#include "core/DecodingError.h"
#include "core/JsonReader.h"
#include "core/JsonWriter.h"

#include <string>

namespace quorvane {

std::optional<WorkspaceModel> SceneViewModel::jsonRoundTrip(const WorkspaceModel& workspace)
{
    try {
        const std::string text = encodeJsonText(workspace);
        return decodeJsonText<WorkspaceModel>(text);
    } catch (const EncodingError&) {
        return std::nullopt;
    } catch (const DecodingError&) {
        return std::nullopt;
    }
}

void SceneViewModel::recordUndoCheckpoint()
{
    // Without a copy the edit simply goes ahead without an undo step.
    if (std::optional<WorkspaceModel> copy = jsonRoundTrip(controller().workspace().get()))
        undoManager().record(std::move(*copy));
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
