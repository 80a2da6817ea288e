// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/expression/ASTBooleanEvaluator.h"
#include "core/expression/AnyASTNode.h"
#include "core/expression/BasicColor.h"
#include "core/expression/ConditionProgram.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

namespace quorvane {

// Paints pictures one after another, as ConditionProgram paints them, but
// keeps for each rule's condition the cells where it held: the next picture
// compiles only the conditions whose walk would now meet another node. An
// edit of one block's value thus compiles and paints one rule, not all.
//
// A condition's cells are kept with the condition node itself and every
// node its walk resolved (or found missing), each kept alive here so that
// "the same" means the very same immutable record, identity and kind. As
// compiling depends on nothing else, a kept condition whose nodes all still
// resolve alike holds where it held.
class RulePaintCache {
public:
    // Writes every cell (grid.cellCount() of them, x innermost) with the
    // colour of the first rule that holds there, or empty, exactly as
    // ConditionProgram::compile(rules, resolver, grid) then paint would;
    // false, with the cells untouched, where that compile gives nothing.
    // A span of another size is refused (std::invalid_argument).
    bool paint(std::span<const ConditionProgram::Rule> rules, const NodeResolver& resolver,
               ConditionProgram::Grid grid, std::span<std::optional<BasicColor>> cells);

    // How many conditions the last paint compiled.
    std::size_t compiledLastTime() const noexcept { return compiledLastTime_; }

private:
    struct Condition {
        AnyASTNode node;
        std::vector<std::pair<Uuid, std::optional<AnyASTNode>>> resolved; // by identity, each once
        std::vector<std::uint8_t> holds;                                   // per cell, 1 where it holds
    };

    // The record's address: kept alive by the node held, never reused meanwhile.
    using Key = const ASTNodeRecord*;

    static bool stillResolvesAlike(const Condition& condition, const NodeResolver& resolver);
    static std::optional<Condition> compiled(const AnyASTNode& node, const NodeResolver& resolver,
                                             ConditionProgram::Grid grid);

    ConditionProgram::Grid grid_;
    std::unordered_map<Key, Condition> conditions_;
    std::vector<std::uint8_t> codes_; // scratch, one a cell
    std::size_t compiledLastTime_ = 0;
};

} // namespace quorvane
