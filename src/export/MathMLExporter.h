// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/expression/ASTBooleanEvaluator.h"
#include "core/expression/AnyASTNode.h"

#include <string>

// An expression as presentation MathML. Pure functions: unfinished trees are
// fine, an empty slot simply has no element.
namespace quorvane::MathMLExporter {

// The fragment: "<mrow><mo>(</mo><mi>x</mi><mo>+</mo><mn>1</mn><mo>)</mo></mrow>", ...
// The node itself is written as given; each child is looked up in
// nodeResolver first (see ExpressionNotation::write). Text content is
// escaped, so "<" and "<=" come out as &lt; and &lt;= and the result is always
// well-formed XML.
std::string mathML(const AnyASTNode& node, const NodeResolver& nodeResolver = {});

// The fragment inside <math xmlns="http://www.w3.org/1998/Math/MathML"> … </math>.
std::string document(const AnyASTNode& node, const NodeResolver& nodeResolver = {});

} // namespace quorvane::MathMLExporter
