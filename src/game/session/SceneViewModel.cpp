// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/session/SceneViewModel.h"

#include <stdexcept>
#include <utility>

namespace quorvane {

SceneViewModel::SceneViewModel(Scheduler& scheduler)
    : scheduler_(scheduler)
    , controller_(std::make_unique<WorkspaceController>())
    , undoManager_(std::make_unique<UndoManager>())
    , self_(std::make_shared<SceneViewModel*>(this))
{
}

SceneViewModel::~SceneViewModel() = default;

void SceneViewModel::setController(std::unique_ptr<WorkspaceController> controller)
{
    if (!controller)
        throw std::invalid_argument("SceneViewModel needs a workspace controller");
    controller_.set(std::move(controller));
    // The cached picture is keyed by the old controller's version, which the
    // new one may well share.
    cachedCubeColorsVersion_.set(-1);
}

void SceneViewModel::setUndoManager(std::unique_ptr<UndoManager> undoManager)
{
    if (!undoManager)
        throw std::invalid_argument("SceneViewModel needs an undo manager");
    undoManager_.set(std::move(undoManager));
}

void SceneViewModel::setPaletteDropTarget(std::optional<PaletteDropTarget> target)
{
    // The game screen rewrites the target as the pointer moves and listens
    // for every write, so this one has no equality test.
    paletteDropTarget_.modify([&](std::optional<PaletteDropTarget>& stored) { stored = target; });
}

void SceneViewModel::setCurrentLevelIs3D(bool is3D)
{
    currentLevelIs3D_.set(is3D);
    // -1 never equals a controller version, which starts at 0 and only grows.
    if (cachedCubeColorsVersion_.get() != -1)
        cachedCubeColorsVersion_.set(-1);
}

Scheduler::Task SceneViewModel::whileAlive(WeakTask action)
{
    return [self = std::weak_ptr<SceneViewModel*>(self_), action = std::move(action)] {
        if (const auto alive = self.lock())
            action(**alive);
    };
}

bool SceneViewModel::hasUsableCanvasFrame() const
{
    const Rect& frame = canvasGlobalFrame_.get();
    return frame.width() > minimumUsableCanvasExtent && frame.height() > minimumUsableCanvasExtent;
}

} // namespace quorvane
