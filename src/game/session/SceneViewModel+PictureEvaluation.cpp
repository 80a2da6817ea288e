// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/session/SceneViewModel.h"

#include "core/expression/ASTBooleanEvaluator.h"
#include "game/session/BlockReadingOrder.h"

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
    std::vector<std::optional<BasicColor>> cells(program->grid().cellCount());
    program->paint(cells);

    ColorGrid grid = ColorGridHelper::emptyGrid();
    auto cell = cells.begin();
    for (int z = 0; z < layerCount(is3D); ++z)
        for (auto& row : grid[static_cast<std::size_t>(z)])
            for (auto& color : row)
                color = *cell++;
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
        // An edit that leaves the picture as it was notifies no viewer of it.
        setCachedCubeColors(evaluateColorGrid(controller().workspace().get(), currentLevelIs3D_.get()));
        setCachedCubeColorsVersion(version);
    }
    return cachedCubeColors_.get();
}

} // namespace quorvane
