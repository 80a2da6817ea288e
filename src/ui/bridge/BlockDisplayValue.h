// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/expression/BasicColor.h"

#include <string>

namespace quorvane {

class BlockDefinition;
class WorkspaceBlock;
struct WorkspaceModel;

// What a placed block shows of its own node. Missing data falls back quietly,
// so a half-loaded or damaged workspace still draws.

// A Number block whose node is a number shows the value as numberText writes
// it (4, 0 for -0.0, 4.25, 1e-05, inf, nan): the same text the exports use.
// Every other block, and a Number block without a usable node, shows the
// definition's label.
std::string displayLabel(const BlockDefinition& definition, const WorkspaceBlock& block,
                         const WorkspaceModel& workspace);

// The number a Number block's node holds, which the value picker starts
// from; 0 when the block has no node, the node is missing or it is not a
// number node.
double numberValue(const WorkspaceBlock& block, const WorkspaceModel& workspace);

// The colour a Color block's node selects; blue when the block has no node,
// the node is missing or it is not a colour node.
BasicColor swatchColor(const WorkspaceBlock& block, const WorkspaceModel& workspace);

} // namespace quorvane
