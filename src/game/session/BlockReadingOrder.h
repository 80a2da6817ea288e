// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/workspace/WorkspaceBlock.h"
#include "core/workspace/WorkspaceModel.h"

namespace quorvane {

// The order in which a reader meets blocks on the canvas: a comes before b
// when it stands higher (smaller y), at equal height further left (smaller
// x), and at the same position when its identifier's text sorts first. The
// picture, the hints and the root arrangement all take root blocks in this
// order, since the document's maps have none of their own.
bool blockReadingOrder(const WorkspaceBlock& a, const WorkspaceBlock& b);

// Sorts stably in reading order.
void sortBlocksInReadingOrder(WorkspaceModel::Blocks& blocks);

} // namespace quorvane
