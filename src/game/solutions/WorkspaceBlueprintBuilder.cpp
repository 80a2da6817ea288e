// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/solutions/WorkspaceBlueprintBuilder.h"

#include "game/layout/RowPacking.h"

#include <algorithm>
#include <cctype>

namespace quorvane {
namespace {

// Tree layout: the condition's root sits below its Color block; each level
// down narrows the spread, but never below a minimum.
constexpr Point conditionRoot{0.0, 92.0};
// Each pair of operands sits spread units either side of its parent, and that spread is the width
// for the next level: 130 * 0.58 = 75.4, then 43.7, then 25.4, which the minimum raises to 42.
constexpr double conditionWidth = 130.0;
constexpr double levelStep = 88.0;
constexpr double spreadFactor = 0.58;
// Multiplied with spreadFactor, not used instead of it: under a single operand a width of 130
// becomes 130 * 0.58 * 0.68, about 51.3.
constexpr double singleOperandFactor = 0.68;
constexpr double minimumSpread = 42.0;

// Fragment bounds: room for a block around its centre.
constexpr double boundsMarginX = 74.0;
constexpr double boundsMarginY = 54.0;

// Row packing and placement. Trees side by side differ slightly in height
// (the stagger) so that reading order (top to bottom, then left to right)
// never depends on a tie.
constexpr RowPacking::Measures rowMeasures{.gap = 42.0,
                                           .usableWidth = 1056.0,
                                           .wideLimit = 704.0,
                                           .leftMargin = 72.0,
                                           .firstRowTop = 140.0,
                                           .rowGap = 68.0,
                                           .stagger = 0.001};

// "Greater Than Or Equal" -> "greater_than_or_equal", "AND" -> "and".
std::string keyPrefix(const std::string& definitionName)
{
    std::string prefix;
    // std::tolower accepts only unsigned char values and EOF, while a plain char may be negative,
    // hence the inner cast.
    for (char c : definitionName)
        prefix += c == ' ' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return prefix;
}

// The text serves twice, as the block's definition name and, through keyPrefix, as the start of
// its key, so changing a name here also changes the keys.
const char* conditionBlockName(BooleanExpr::Kind kind)
{
    switch (kind) {
    case BooleanExpr::Kind::equals: return "Equals";
    case BooleanExpr::Kind::greaterThan: return "Greater Than";
    case BooleanExpr::Kind::lessThan: return "Less Than";
    case BooleanExpr::Kind::greaterThanOrEqual: return "Greater Than Or Equal";
    case BooleanExpr::Kind::lessThanOrEqual: return "Less Than Or Equal";
    case BooleanExpr::Kind::and_: return "AND";
    case BooleanExpr::Kind::or_: return "OR";
    }
    // Reached only by a kind that none of the cases handles. Without a default label, compilers
    // that check enum switches can point out a kind left out above.
    return "";
}

// Numeric key prefixes are listed rather than derived, because some differ from what keyPrefix
// would give: "Number" uses "num" and "Variable X" uses "x".
struct NumericBlock {
    const char* definitionName;
    const char* keyPrefix;
};

NumericBlock numericBlock(NumericExpr::Kind kind)
{
    using Kind = NumericExpr::Kind;
    switch (kind) {
    case Kind::number: return {"Number", "num"};
    case Kind::add: return {"Add", "add"};
    case Kind::subtract: return {"Subtract", "subtract"};
    case Kind::multiply: return {"Multiply", "multiply"};
    case Kind::divide: return {"Divide", "divide"};
    case Kind::modulo: return {"Modulo", "modulo"};
    case Kind::powerOfTwo: return {"power_of_two", "power_of_two"};
    case Kind::powerOfThree: return {"power_of_three", "power_of_three"};
    case Kind::grouping: return {"Grouping", "grouping"};
    case Kind::variableX: return {"Variable X", "x"};
    case Kind::variableY: return {"Variable Y", "y"};
    case Kind::variableZ: return {"Variable Z", "z"};
    }
    return {"", ""};
}

} // namespace

std::vector<std::pair<std::string, WorkspaceBlueprint>>
WorkspaceBlueprintBuilder::buildWorkspaceBlueprint(const std::map<std::string, std::vector<ColorRule>>& table)
{
    std::vector<std::pair<std::string, WorkspaceBlueprint>> blueprints;
    blueprints.reserve(table.size());
    for (const auto& [levelID, rules] : table)
        blueprints.emplace_back(levelID, buildLevel(levelID, rules));
    return blueprints;
}

WorkspaceBlueprint WorkspaceBlueprintBuilder::buildLevel(const std::string& levelID,
                                                         const std::vector<ColorRule>& rules)
{
    // Each level gets its own builder, so the lists start empty and the counter at 0. Keys may
    // therefore repeat between levels, but not within one.
    WorkspaceBlueprintBuilder builder;
    std::vector<RuleFragment> fragments;
    fragments.reserve(rules.size());
    for (const ColorRule& rule : rules)
        fragments.push_back(builder.emitRule(levelID, rule));
    // Each emitRule call leaves the builder's lists as it found them, so layoutRows starts from
    // empty lists and fills them with the placed blocks.
    if (!fragments.empty())
        builder.layoutRows(fragments);
    return {std::move(builder.blocks_), std::move(builder.connections_)};
}

WorkspaceBlueprintBuilder::RuleFragment WorkspaceBlueprintBuilder::emitRule(const std::string& levelID,
                                                                            const ColorRule& rule)
{
    // Positions are remembered as indices because the appends that follow may reallocate the
    // vectors and invalidate iterators.
    const std::size_t firstBlock = blocks_.size();
    const std::size_t firstConnection = connections_.size();

    // The Color block is the origin of the rule's own coordinates. Every tree is built around (0,
    // 0) and gets its final place only in layoutRows.
    const std::string colorKey = appendBlock("color_" + levelID, "Color", {0.0, 0.0}, rule.color);
    const std::string conditionKey = emitCondition(rule.condition, conditionRoot, conditionWidth);
    connections_.push_back({conditionKey, colorKey, 0});

    // The builder's lists are scratch space: the rule's part moves out into
    // the fragment, only the key counter carries on to the next rule.
    RuleFragment fragment;
    fragment.blocks.assign(std::make_move_iterator(blocks_.begin() + static_cast<std::ptrdiff_t>(firstBlock)),
                           std::make_move_iterator(blocks_.end()));
    fragment.connections.assign(
        std::make_move_iterator(connections_.begin() + static_cast<std::ptrdiff_t>(firstConnection)),
        std::make_move_iterator(connections_.end()));
    // Moving the elements out leaves emptied ones behind. Without this cut they would stay in the
    // list and end up in the finished blueprint ahead of the placed blocks.
    blocks_.resize(firstBlock);
    connections_.resize(firstConnection);
    fragment.bounds = fragmentBounds(fragment.blocks);
    return fragment;
}

// Emits one condition and returns the key of its top block. As the first rule of a level, x > 3
// gives the Color block number 1, then greater_than_2, x_3 and num_4; x_3 links to input 0 of
// greater_than_2 and num_4 to input 1. A comparison must have a left term and a logic node both
// conditions, as they are dereferenced unchecked.
std::string WorkspaceBlueprintBuilder::emitCondition(const BooleanExpr& condition, Point at, double width)
{
    if (!condition.isComparison())
        return emitLogic(conditionBlockName(condition.kind()), *condition.leftCondition(),
                         *condition.rightCondition(), at, width);
    const std::string name = conditionBlockName(condition.kind());
    const std::string key = appendBlock(keyPrefix(name), name, at);
    emitOperands(key, at, width, *condition.leftTerm(), condition.rightTerm());
    return key;
}

std::string WorkspaceBlueprintBuilder::emitLogic(const char* definitionName, const BooleanExpr& left,
                                                 const BooleanExpr& right, Point at, double width)
{
    const std::string key = appendBlock(keyPrefix(definitionName), definitionName, at);
    emitOperands(key, at, width, left, &right);
    return key;
}

std::string WorkspaceBlueprintBuilder::emitNumeric(const NumericExpr& term, Point at, double width)
{
    const NumericBlock block = numericBlock(term.kind());
    std::optional<WorkspaceBlueprint::Value> value;
    // Left empty for other kinds, so that an operator or variable block does not appear to carry a
    // constant of 0.
    if (term.kind() == NumericExpr::Kind::number)
        value = term.value();
    const std::string key = appendBlock(block.keyPrefix, block.definitionName, at, value);
    // A null left child marks a leaf, which ends the recursion.
    if (term.left())
        emitOperands(key, at, width, *term.left(), term.right());
    return key;
}

// This overload and the next let the emitOperands template recurse without knowing whether its
// operands are conditions or numeric terms.
std::string WorkspaceBlueprintBuilder::emitSubtree(const BooleanExpr& condition, Point at, double width)
{
    return emitCondition(condition, at, width);
}

std::string WorkspaceBlueprintBuilder::emitSubtree(const NumericExpr& term, Point at, double width)
{
    return emitNumeric(term, at, width);
}

// Emits the operands below their parent (the parent's block is already out),
// then links them: pre-order blocks, post-order connections.
template <class Operand>
void WorkspaceBlueprintBuilder::emitOperands(const std::string& parentKey, Point at, double width,
                                             const Operand& first, const Operand* second)
{
    const double y = at.y + levelStep;
    if (second) {
        const double spread = std::max(width * spreadFactor, minimumSpread);
        // The left subtree is finished before the right one starts. These are separate statements
        // because keys are numbered in call order, and the evaluation order of function arguments
        // would not be fixed.
        const std::string leftKey = emitSubtree(first, {at.x - spread, y}, spread);
        const std::string rightKey = emitSubtree(*second, {at.x + spread, y}, spread);
        // Both links wait until both subtrees are out, so the left operand's link also follows the
        // connections inside the right subtree.
        connections_.push_back({leftKey, parentKey, 0});
        connections_.push_back({rightKey, parentKey, 1});
    } else {
        // A lone operand sits straight below its parent; the spread only sets the width its own
        // operands start from.
        const double spread = std::max(width * spreadFactor * singleOperandFactor, minimumSpread);
        const std::string operandKey = emitSubtree(first, {at.x, y}, spread);
        connections_.push_back({operandKey, parentKey, 0});
    }
}

std::string WorkspaceBlueprintBuilder::appendBlock(const std::string& prefix, std::string definitionName,
                                                   Point at, std::optional<WorkspaceBlueprint::Value> value)
{
    // One counter serves all prefixes, so the number alone makes a key unique within the level,
    // whatever the prefix.
    ++keyCounter_;
    std::string key = prefix + "_" + std::to_string(keyCounter_);
    blocks_.push_back({key, std::move(definitionName), at, value});
    return key;
}

// For a comparison of two leaves the centres span x from -75.4 to 75.4 and y from 0 to 180. With
// the margins that gives an origin of (-149.4, -54) and a size of 298.8 x 288.
Rect WorkspaceBlueprintBuilder::fragmentBounds(const std::vector<Block>& blocks)
{
    if (blocks.empty())
        return {};
    double minX = blocks.front().position.x;
    double maxX = minX;
    double minY = blocks.front().position.y;
    double maxY = minY;
    for (const Block& block : blocks) {
        minX = std::min(minX, block.position.x);
        maxX = std::max(maxX, block.position.x);
        minY = std::min(minY, block.position.y);
        maxY = std::max(maxY, block.position.y);
    }
    // A single block, or blocks in one column, would otherwise span 0. One block alone comes out
    // as 149 x 109.
    const double width = std::max(maxX - minX, 1.0);
    const double height = std::max(maxY - minY, 1.0);
    return {minX - boundsMarginX, minY - boundsMarginY, width + 2 * boundsMarginX, height + 2 * boundsMarginY};
}

// Sizes keep the fragments' order, because layoutRows uses the placement's index to find the
// fragment again.
std::vector<Size> WorkspaceBlueprintBuilder::fragmentSizes(const std::vector<RuleFragment>& fragments)
{
    std::vector<Size> sizes;
    for (const RuleFragment& fragment : fragments)
        sizes.push_back(fragment.bounds.size);
    return sizes;
}

std::vector<WorkspaceBlueprintBuilder::RuleRow>
WorkspaceBlueprintBuilder::makeRows(const std::vector<RuleFragment>& fragments)
{
    std::vector<RuleRow> rows;
    for (RowPacking::Row& row : RowPacking::packRows(fragmentSizes(fragments), rowMeasures))
        rows.push_back({std::move(row.indices), row.width, row.height, rowMeasures.usableWidth});
    return rows;
}

void WorkspaceBlueprintBuilder::layoutRows(const std::vector<RuleFragment>& fragments)
{
    const std::vector<Size> sizes = fragmentSizes(fragments);
    const auto rows = RowPacking::packRows(sizes, rowMeasures);
    for (const RowPacking::Placement& place : RowPacking::placeRows(rows, sizes, rowMeasures)) {
        const RuleFragment& fragment = fragments[place.index];
        // The whole tree moves by one offset, so its shape is kept. With bounds starting at
        // (-149.4, -54) and a placement at (100, 140), the offset is (249.4, 194), which is also
        // where the Color block lands.
        const double dx = place.topLeft.x - fragment.bounds.origin.x;
        const double dy = place.topLeft.y - fragment.bounds.origin.y;
        // Taken by value because the fragments are const; the copy is shifted and then moved into
        // the list.
        for (Block block : fragment.blocks) {
            block.position = {block.position.x + dx, block.position.y + dy};
            blocks_.push_back(std::move(block));
        }
        // Connections name blocks by key, not by index or position, so they need no adjustment
        // after the move.
        connections_.insert(connections_.end(), fragment.connections.begin(), fragment.connections.end());
    }
}

} // namespace quorvane
