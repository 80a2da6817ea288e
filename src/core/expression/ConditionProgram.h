// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/expression/ASTBooleanEvaluator.h"
#include "core/expression/AnyASTNode.h"
#include "core/expression/BasicColor.h"
#include "core/expression/LaneProgram.h"

#include <cstddef>
#include <optional>
#include <span>

namespace quorvane {

// Color rules compiled for a whole grid, the fast way to paint a picture.
//
// Compiling walks each rule's condition once, the way
// ASTBooleanEvaluator::evaluate walks it at a single point: every node
// resolved through the resolver, the lenient reading of unfinished `and`
// and `or`, the strict reading below them, the same stops at cycles and at
// overlong paths. As none of that depends on the point, the walk is done once
// and what is left (the arithmetic, the functions, the comparisons) becomes
// a LaneProgram that computes it at every point together. A painted cell is
// therefore always the colour the per-point evaluator gives it; that
// evaluator stays the reference.
//
// The program holds no pointer into the nodes or the resolver's table: those
// may change or go once compile() returns, and the program keeps painting the
// picture of the table as it was.
class ConditionProgram {
public:
    using Grid = LaneProgram::Grid;

    // A Color rule: its colour and its condition (null for an empty slot),
    // as stored in the Color node.
    struct Rule {
        BasicColor color;
        const AnyASTNode* condition = nullptr;
    };

    // Rules are taken in the order given: where several hold, the first wins.
    // Every extent of grid must be at least 1 (std::invalid_argument).
    // Nothing when a rule's condition takes the evaluator past its bound on
    // nodes visited in one walk (ASTBooleanEvaluator::maxWalkNodes), which
    // only a hostile node table does: where the evaluator stops then depends
    // on the point, so such rules must be asked of it point by point.
    static std::optional<ConditionProgram> compile(std::span<const Rule> rules, const NodeResolver& resolver,
                                                   Grid grid);

    const Grid& grid() const noexcept { return program_.grid(); }

    // What one paint costs: the lane operations left after folding.
    std::size_t instructionCount() const noexcept { return program_.instructionCount(); }

    // Writes every cell (grid().cellCount() of them, x innermost): the colour
    // of the first rule that holds at its point, or empty. A span of another
    // size is refused (std::invalid_argument). Allocates nothing: it works in
    // the program's own scratch lanes, so one program paints one picture at a
    // time.
    void paint(std::span<std::optional<BasicColor>> cells);

private:
    explicit ConditionProgram(LaneProgram program);

    LaneProgram program_;
};

} // namespace quorvane
