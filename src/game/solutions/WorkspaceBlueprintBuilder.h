// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/solutions/ColorRule.h"
#include "game/solutions/WorkspaceBlueprint.h"

#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace quorvane {

// Turns a level's colour rules into a blueprint: every node of a rule becomes
// exactly one block, in the tree's own shape (nothing is flattened, no
// grouping is added or dropped). Each rule is laid out as a top-down binary
// tree under its Color block; the trees of a level are packed into centred
// rows. Deep subtrees may overlap; nothing corrects that.
class WorkspaceBlueprintBuilder {
public:
    using Block = WorkspaceBlueprint::BlockSpec;
    using Connection = WorkspaceBlueprint::ConnectionSpec;

    // One rule's tree before layout, with the box that encloses it.
    struct RuleFragment {
        std::vector<Block> blocks;
        std::vector<Connection> connections;
        Rect bounds;
    };

    // One row of the layout: fragment indices ascending, the packed width and
    // the tallest fragment's height.
    struct RuleRow {
        std::vector<std::size_t> fragmentIndices;
        double width = 0.0;
        double height = 0.0;
        double usableWidth = 1056.0;
    };

    // One blueprint per (level id, rules) entry, in the table's order.
    static std::vector<std::pair<std::string, WorkspaceBlueprint>>
    buildWorkspaceBlueprint(const std::map<std::string, std::vector<ColorRule>>& table);

    // The blueprint of one level; no rules give an empty blueprint. Keys
    // count from 1 for every level ("color_ch1-l02_1", "equals_2", ...).
    static WorkspaceBlueprint buildLevel(const std::string& levelID, const std::vector<ColorRule>& rules);

    // The positions' bounding box grown by 74 left and right and 54 above and
    // below, at least 1 x 1 before growing; no blocks give the zero rectangle.
    static Rect fragmentBounds(const std::vector<Block>& blocks);

    // Greedy packing in fragment order: a fragment joins the current row when
    // it is at most 704 wide and the row, with a gap of 42, stays within 1056;
    // a wider fragment always gets a row of its own.
    static std::vector<RuleRow> makeRows(const std::vector<RuleFragment>& fragments);

private:
    RuleFragment emitRule(const std::string& levelID, const ColorRule& rule);
    std::string emitCondition(const BooleanExpr& condition, Point at, double width);
    std::string emitLogic(const char* definitionName, const BooleanExpr& left, const BooleanExpr& right,
                          Point at, double width);
    std::string emitNumeric(const NumericExpr& term, Point at, double width);
    std::string emitSubtree(const BooleanExpr& condition, Point at, double width);
    std::string emitSubtree(const NumericExpr& term, Point at, double width);
    template <class Operand>
    void emitOperands(const std::string& parentKey, Point at, double width, const Operand& first,
                      const Operand* second);
    std::string appendBlock(const std::string& keyPrefix, std::string definitionName, Point at,
                            std::optional<WorkspaceBlueprint::Value> value = std::nullopt);
    void layoutRows(const std::vector<RuleFragment>& fragments);
    static std::vector<Size> fragmentSizes(const std::vector<RuleFragment>& fragments);

    std::vector<Block> blocks_;
    std::vector<Connection> connections_;
    int keyCounter_ = 0;
};

} // namespace quorvane
