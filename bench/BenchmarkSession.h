// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Diagnostics.h"
#include "core/Scheduler.h"
#include "core/workspace/WorkspaceModel.h"
#include "game/levels/GameLevel.h"
#include "game/session/SceneViewModel.h"

#include <string_view>

namespace quorvane {

// A game session over the built-in blocks, set up as the game sets it up,
// with the levels' reference workspaces built through it.
class BenchmarkSession {
public:
    BenchmarkSession();

    SceneViewModel& session() noexcept { return session_; }
    // Runs what the session leaves for later (the history's disposals).
    ManualScheduler& scheduler() noexcept { return scheduler_; }

    // Throws std::invalid_argument for a level without a reference solution
    // or one whose blueprint does not build: a benchmark must not measure
    // an empty picture by mistake.
    static const GameLevel& level(std::string_view levelID);
    WorkspaceModel referenceWorkspace(std::string_view levelID) const;

    // The reference workspace with every block measured as the canvas leaves
    // it: a frame, and a frame for each input socket of its definition.
    WorkspaceModel measuredReferenceWorkspace(std::string_view levelID) const;

    // Starts the level from its reference workspace, as a saved one, and
    // measures its blocks; edits then record checkpoints as the game's do.
    void playReference(std::string_view levelID);

private:
    void measure(const WorkspaceModel& workspace) const;

    Diagnostics::ScopedSink quiet_; // the controller's progress lines, during set-up
    ManualScheduler scheduler_;
    SceneViewModel session_;
};

} // namespace quorvane
