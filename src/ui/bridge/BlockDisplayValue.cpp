// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/bridge/BlockDisplayValue.h"

#include "core/NumberText.h"
#include "core/catalogue/BlockDefinition.h"
#include "core/expression/ColorNode.h"
#include "core/expression/NumberNode.h"
#include "core/workspace/WorkspaceBlock.h"
#include "core/workspace/WorkspaceModel.h"

#include <optional>

namespace quorvane {
namespace {

// Resolves a placed block to the value its face shows, reading it from the workspace's expression
// nodes on each call and storing nothing. nodeOf goes from the block to its node identifier to the
// node, numberOf narrows that to a numeric value, and displayLabel and numberValue build on
// numberOf. swatchColor narrows the same lookup to a colour node. A failed lookup travels up as an
// empty optional, which the three public functions turn into their fallbacks.
std::optional<AnyASTNode> nodeOf(const WorkspaceBlock& block, const WorkspaceModel& workspace)
{
    const std::optional<Uuid>& nodeID = block.astNodeID().get();
    if (!nodeID)
        return std::nullopt;
    return workspace.astNode(*nodeID);
}

std::optional<double> numberOf(const WorkspaceBlock& block, const WorkspaceModel& workspace)
{
    const std::optional<AnyASTNode> node = nodeOf(block, workspace);
    // The node's type and the typed pointer are both tested before the value is read, so a
    // mismatch in either ends in nullopt.
    if (node && node->nodeType() == NodeType::number()) {
        if (const NumberNode* number = node->asNumber())
            return number->value;
    }
    return std::nullopt;
}

} // namespace

std::string displayLabel(const BlockDefinition& definition, const WorkspaceBlock& block,
                         const WorkspaceModel& workspace)
{
    if (definition.astNode() == NodeType::number()) {
        if (const std::optional<double> number = numberOf(block, workspace))
            return numberText(*number);
    }
    return definition.label();
}

double numberValue(const WorkspaceBlock& block, const WorkspaceModel& workspace)
{
    return numberOf(block, workspace).value_or(0.0);
}

BasicColor swatchColor(const WorkspaceBlock& block, const WorkspaceModel& workspace)
{
    const std::optional<AnyASTNode> node = nodeOf(block, workspace);
    if (node && node->nodeType() == NodeType::color()) {
        if (const ColorNode* color = node->asColor())
            return color->selectedColor;
    }
    return BasicColor::blue;
}

} // namespace quorvane
