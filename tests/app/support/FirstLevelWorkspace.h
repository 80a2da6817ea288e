// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#pragma push_macro("emit")
#undef emit
#include "core/workspace/WorkspaceModel.h"
#include "game/session/SceneViewModel.h"
#pragma pop_macro("emit")

#include <optional>

namespace quorvane::testing {

// ch1-l01's reference solution with its Color block red instead of blue: a
// whole workspace one colour away from solving the level. Nothing when the
// session cannot build the solution.
std::optional<WorkspaceModel> firstLevelOneColourAway(const SceneViewModel& session);

} // namespace quorvane::testing
