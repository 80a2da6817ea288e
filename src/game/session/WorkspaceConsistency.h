// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/catalogue/TypeValidator.h"
#include "core/workspace/WorkspaceModel.h"

namespace quorvane {

// Whether a stored workspace may be handed to the editor as it is. It must
// fit the registered block definitions: every block's definition is known,
// and every connection leaves a block by its definition's output socket and
// enters one by an input socket of its definition. A damaged file must not
// get past either: every connection joins two blocks that exist, every
// parent a block names exists and the parent links form trees (no block is
// its own ancestor), no block's value flows back into itself through the
// connections, and no node reaches itself through the node table,
// where children are looked up by identifier. An empty workspace passes.
bool isWorkspaceConsistent(const WorkspaceModel& workspace, const TypeValidator::BlockDefinitions& definitions);

} // namespace quorvane
