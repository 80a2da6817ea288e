// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/expression/ASTBooleanEvaluator.h"
#include "core/expression/AnyASTNode.h"
#include "core/workspace/WorkspaceModel.h"

#include <string>
#include <vector>

// An expression as one line of plain text. Pure functions: unfinished trees
// are fine, an empty slot is written as nothing between its delimiters.
namespace quorvane::PlainTextExporter {

// "(x + 1)", "(1)/(2)", "nthroot(x, 3)", ... The node itself is written as
// given; each child is looked up in nodeResolver first (see
// ExpressionNotation::write). Nothing is escaped.
std::string text(const AnyASTNode& node, const NodeResolver& nodeResolver = {});

// One line per root block that has an expression node in the workspace, in
// the order WorkspaceModel::rootBlocks gives; children are looked up in the
// workspace's node table. Blocks without a node, or whose node is missing,
// give no line.
std::vector<std::string> lines(const WorkspaceModel& workspace);

} // namespace quorvane::PlainTextExporter
