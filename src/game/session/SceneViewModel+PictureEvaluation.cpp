// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/session/SceneViewModel.h"

#include "core/expression/ASTBooleanEvaluator.h"
#include "game/session/BlockReadingOrder.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace quorvane {
namespace {

int layerCount(bool is3D)
{
    return is3D ? ColorGridHelper::gridSide : 1;
}

NodeResolver nodeTableResolver(const WorkspaceModel& workspace)
{
    return [&workspace](const Uuid& id) -> const AnyASTNode* {
        const auto found = workspace.astNodes.find(id);
        return found == workspace.astNodes.end() ? nullptr : &found->second;
    };
}

// The Color roots in reading order, each as its colour and its condition
// (null for an empty socket).
std::vector<ConditionProgram::Rule> paintingRules(const WorkspaceModel& workspace,
                                                  const SceneViewModel::BlockDefinitions& definitions)
{
    WorkspaceModel::Blocks colorRoots = workspace.rootBlocks();
    std::erase_if(colorRoots, [&](const auto& block) {
        const auto definition = definitions.find(block->definitionID());
        return definition == definitions.end() || definition->second.astNode().kind() != NodeType::Kind::color;
    });
    sortBlocksInReadingOrder(colorRoots);

    // The workspace does not change while it is painted, so each root's node
    // is looked up once rather than once per cell; roots without a Color
    // node in the table paint nothing.
    std::vector<ConditionProgram::Rule> rules;
    for (const auto& block : colorRoots) {
        const std::optional<Uuid> nodeID = block->astNodeID().get();
        const auto node = nodeID ? workspace.astNodes.find(*nodeID) : workspace.astNodes.end();
        if (node == workspace.astNodes.end() || node->second.nodeType().kind() != NodeType::Kind::color)
            continue;
        if (const ColorNode* colorNode = node->second.asColor())
            rules.push_back({colorNode->selectedColor, colorNode->content ? &*colorNode->content : nullptr});
    }
    return rules;
}

using Cells = std::vector<std::optional<BasicColor>>;

// 16 layers of 16 rows of 16 cells, as every evaluated picture is.
bool hasFullShape(const ColorGrid& grid)
{
    const auto side = static_cast<std::size_t>(ColorGridHelper::gridSide);
    return grid.size() == side && std::ranges::all_of(grid, [side](const auto& layer) {
               return layer.size() == side
                   && std::ranges::all_of(layer, [side](const auto& row) { return row.size() == side; });
           });
}

// Whether the grid is the picture of the painted cells (x innermost,
// layers layers), every layer past them empty.
bool gridHoldsCells(const ColorGrid& grid, const Cells& cells, int layers)
{
    if (!hasFullShape(grid))
        return false;
    auto cell = cells.begin();
    for (int z = 0; z < ColorGridHelper::gridSide; ++z)
        for (const auto& row : grid[static_cast<std::size_t>(z)])
            for (const auto& color : row)
                if (color != (z < layers ? *cell++ : std::nullopt))
                    return false;
    return true;
}

void writeCells(ColorGrid& grid, const Cells& cells, int layers)
{
    if (!hasFullShape(grid))
        grid = ColorGridHelper::emptyGrid();
    auto cell = cells.begin();
    for (int z = 0; z < ColorGridHelper::gridSide; ++z)
        for (auto& row : grid[static_cast<std::size_t>(z)])
            for (auto& color : row)
                color = z < layers ? *cell++ : std::nullopt;
}

} // namespace

std::optional<ConditionProgram> SceneViewModel::compileColorGrid(const WorkspaceModel& workspace, bool is3D) const
{
    const std::vector<ConditionProgram::Rule> rules = paintingRules(workspace, controller().blockDefinitions().get());
    const int side = ColorGridHelper::gridSide;
    return ConditionProgram::compile(rules, nodeTableResolver(workspace), {side, side, layerCount(is3D)});
}

ColorGrid SceneViewModel::evaluateColorGrid(const WorkspaceModel& workspace, bool is3D) const
{
    std::optional<ConditionProgram> program = compileColorGrid(workspace, is3D);
    if (!program)
        return evaluateColorGridPerCell(workspace, is3D);
    Cells cells(program->grid().cellCount());
    program->paint(cells);
    ColorGrid grid = ColorGridHelper::emptyGrid();
    writeCells(grid, cells, layerCount(is3D));
    return grid;
}

ColorGrid SceneViewModel::evaluateColorGridPerCell(const WorkspaceModel& workspace, bool is3D) const
{
    const std::vector<ConditionProgram::Rule> rules = paintingRules(workspace, controller().blockDefinitions().get());
    const NodeResolver resolver = nodeTableResolver(workspace);
    ColorGrid grid = ColorGridHelper::emptyGrid();
    for (int z = 0; z < layerCount(is3D); ++z)
        for (int y = 0; y < ColorGridHelper::gridSide; ++y)
            for (int x = 0; x < ColorGridHelper::gridSide; ++x)
                for (const ConditionProgram::Rule& rule : rules)
                    if (ASTBooleanEvaluator::evaluate(rule.condition, x, y, z, resolver)) {
                        grid[z][y][x] = rule.color;
                        break;
                    }
    return grid;
}

const ColorGrid& SceneViewModel::currentCubeColors()
{
    const std::int64_t version = controller().workspaceVersion().get();
    if (cachedCubeColorsVersion_.get() != version) {
        refreshCachedCubeColors();
        setCachedCubeColorsVersion(version);
    }
    return cachedCubeColors_.get();
}

void SceneViewModel::refreshCachedCubeColors()
{
    const WorkspaceModel& workspace = controller().workspace().get();
    const bool is3D = currentLevelIs3D_.get();
    const std::vector<ConditionProgram::Rule> rules = paintingRules(workspace, controller().blockDefinitions().get());
    const int side = ColorGridHelper::gridSide;
    const ConditionProgram::Grid grid{side, side, layerCount(is3D)};
    // Only the rules an edit reached are compiled and painted again.
    Cells cells(grid.cellCount());
    if (!paintedRules_.paint(rules, nodeTableResolver(workspace), grid, cells)) {
        setCachedCubeColors(evaluateColorGridPerCell(workspace, is3D));
        return;
    }
    // Painted over the cached picture rather than into a new one, which
    // saves a few hundred rows made and freed per edit. An edit that leaves
    // the picture as it was notifies no viewer of it, as storing an equal
    // picture would not.
    if (!gridHoldsCells(cachedCubeColors_.get(), cells, layerCount(is3D)))
        cachedCubeColors_.modify([&](ColorGrid& grid) { writeCells(grid, cells, layerCount(is3D)); });
}

} // namespace quorvane
