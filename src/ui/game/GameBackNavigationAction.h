// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/workspace/WorkspaceModel.h"

#include <optional>

namespace quorvane {

// How the player leaves a level; the shell stores, removes or keeps the
// level's session by it. Only saveAndLeave carries a workspace: the one of
// the moment the player chose to save.
struct GameBackNavigationAction {
    enum class Kind { saveAndLeave, discardAndLeave, leaveWithoutSaving };

    Kind kind = Kind::leaveWithoutSaving;
    std::optional<WorkspaceModel> workspace;

    static GameBackNavigationAction saveAndLeave(WorkspaceModel workspace) { return {Kind::saveAndLeave, std::move(workspace)}; }
    static GameBackNavigationAction discardAndLeave() { return {Kind::discardAndLeave, std::nullopt}; }
    static GameBackNavigationAction leaveWithoutSaving() { return {Kind::leaveWithoutSaving, std::nullopt}; }
};

} // namespace quorvane
