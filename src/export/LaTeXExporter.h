// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/expression/ASTBooleanEvaluator.h"
#include "core/expression/AnyASTNode.h"

#include <string>

// An expression as LaTeX math, for pasting into a document. Pure functions:
// unfinished trees are fine, an empty slot is written as nothing between its
// delimiters.
namespace quorvane::LaTeXExporter {

// "\left( x + 1 \right)", "\frac{ 1 }{ 2 }", "\sqrt[ 3 ]{ x }", ... The node
// itself is written as given; each child is looked up in nodeResolver first
// (see ExpressionNotation::write). A % (the modulo sign, or in a name) is
// written as \%, as are the other characters that would break the source.
std::string latex(const AnyASTNode& node, const NodeResolver& nodeResolver = {});

} // namespace quorvane::LaTeXExporter
