// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/expression/RulePaintCache.h"

#include <algorithm>
#include <deque>
#include <stdexcept>

namespace quorvane {
namespace {

// The same node down to its record: a copy of it, not merely an equal one.
bool sameNode(const AnyASTNode& a, const AnyASTNode& b)
{
    return a.id() == b.id() && a.nodeType() == b.nodeType() && &a.node() == &b.node();
}

bool sameResolution(const AnyASTNode* now, const std::optional<AnyASTNode>& then)
{
    return now == nullptr ? !then.has_value() : then.has_value() && sameNode(*now, *then);
}

} // namespace

bool RulePaintCache::stillResolvesAlike(const Condition& condition, const NodeResolver& resolver)
{
    return std::ranges::all_of(condition.resolved, [&](const auto& entry) {
        return sameResolution(resolver ? resolver(entry.first) : nullptr, entry.second);
    });
}

std::optional<RulePaintCache::Condition> RulePaintCache::compiled(const AnyASTNode& node, const NodeResolver& resolver,
                                                                  ConditionProgram::Grid grid)
{
    Condition condition{node, {}, {}};
    const NodeResolver recording = [&](const Uuid& id) -> const AnyASTNode* {
        const AnyASTNode* found = resolver ? resolver(id) : nullptr;
        condition.resolved.emplace_back(id, found ? std::optional<AnyASTNode>(*found) : std::nullopt);
        return found;
    };
    // Any colour will do: only where the condition holds is kept.
    const ConditionProgram::Rule rule{BasicColor::red, &condition.node};
    std::optional<ConditionProgram> program = ConditionProgram::compile({&rule, 1}, recording, grid);
    if (!program)
        return std::nullopt;
    std::vector<std::optional<BasicColor>> cells(grid.cellCount());
    program->paint(cells);
    condition.holds.resize(cells.size());
    std::ranges::transform(cells, condition.holds.begin(),
                           [](const auto& cell) { return static_cast<std::uint8_t>(cell.has_value()); });

    // A walk resolves most nodes more than once, always alike.
    // The iterator forms: clang 14, which builds the sanitizer runs, cannot
    // compile std::ranges::unique's result with this standard library.
    auto& resolved = condition.resolved;
    std::stable_sort(resolved.begin(), resolved.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    resolved.erase(std::unique(resolved.begin(), resolved.end(),
                               [](const auto& a, const auto& b) { return a.first == b.first; }),
                   resolved.end());
    return condition;
}

bool RulePaintCache::paint(std::span<const ConditionProgram::Rule> rules, const NodeResolver& resolver,
                           ConditionProgram::Grid grid, std::span<std::optional<BasicColor>> cells)
{
    if (cells.size() != grid.cellCount())
        throw std::invalid_argument("RulePaintCache::paint: the span must hold one entry per cell of the grid");
    if (grid != grid_) {
        conditions_.clear();
        grid_ = grid;
    }
    compiledLastTime_ = 0;

    // Each rule's condition: one an earlier rule has, a kept one whose
    // nodes still resolve alike, or one compiled now. Nothing is moved
    // until all are found, so a picture that does not compile leaves what
    // is kept as it was.
    std::deque<Condition> fresh;
    std::vector<Condition*> ruleConditions(rules.size(), nullptr);
    for (std::size_t index = 0; index < rules.size(); ++index) {
        const AnyASTNode* node = rules[index].condition;
        if (node == nullptr)
            continue; // an empty slot holds nowhere
        Condition* condition = nullptr;
        for (std::size_t earlier = 0; earlier < index && condition == nullptr; ++earlier)
            if (ruleConditions[earlier] != nullptr && sameNode(ruleConditions[earlier]->node, *node))
                condition = ruleConditions[earlier];
        if (condition == nullptr) {
            const auto kept = conditions_.find(&node->node());
            if (kept != conditions_.end() && sameNode(kept->second.node, *node)
                && stillResolvesAlike(kept->second, resolver))
                condition = &kept->second;
        }
        if (condition == nullptr) {
            std::optional<Condition> made = compiled(*node, resolver, grid);
            ++compiledLastTime_;
            if (!made)
                return false;
            condition = &fresh.emplace_back(std::move(*made));
        }
        ruleConditions[index] = condition;
    }

    // Colour codes first (0 for none, else the colour plus one), a byte a
    // cell, from the last rule to the first so that the first that holds
    // wins: plain byte loops the vectoriser takes.
    const std::size_t count = cells.size();
    codes_.assign(count, 0);
    std::uint8_t* const painted = codes_.data();
    for (std::size_t index = rules.size(); index-- > 0;) {
        if (ruleConditions[index] == nullptr)
            continue;
        const std::uint8_t* const holds = ruleConditions[index]->holds.data();
        const auto code = static_cast<std::uint8_t>(static_cast<std::uint8_t>(rules[index].color) + 1);
        for (std::size_t cell = 0; cell < count; ++cell)
            painted[cell] = holds[cell] != 0 ? code : painted[cell];
    }
    for (std::size_t cell = 0; cell < count; ++cell)
        cells[cell] = painted[cell] == 0 ? std::nullopt : std::optional(static_cast<BasicColor>(painted[cell] - 1));

    // Keeps what this picture used and lets the rest go. Two conditions on
    // one record (under other identities or kinds) keep the first.
    std::vector<Key> keys(rules.size(), nullptr);
    for (std::size_t index = 0; index < rules.size(); ++index)
        if (ruleConditions[index] != nullptr)
            keys[index] = &ruleConditions[index]->node.node();
    std::unordered_map<Key, Condition> used;
    for (std::size_t index = 0; index < rules.size(); ++index)
        if (keys[index] != nullptr && !used.contains(keys[index]))
            used.emplace(keys[index], std::move(*ruleConditions[index]));
    conditions_ = std::move(used);
    return true;
}

} // namespace quorvane
