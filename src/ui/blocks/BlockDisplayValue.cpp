// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/blocks/BlockDisplayValue.h"

#include "core/NumberText.h"
#include "core/catalogue/BlockDefinition.h"
#include "core/expression/ColorNode.h"
#include "core/expression/NumberNode.h"
#include "core/workspace/WorkspaceBlock.h"
#include "core/workspace/WorkspaceModel.h"

#include <optional>

namespace quorvane {
namespace {

// Works out what a placed block shows, its label or its colour swatch, from the node it refers to
// in the workspace. Both public functions go through the lookup here and fall back to a fixed
// value when the block has no node or the node is of another kind.
std::optional<AnyASTNode> nodeOf(const WorkspaceBlock& block, const WorkspaceModel& workspace)
{
    const std::optional<Uuid>& nodeID = block.astNodeID().get();
    if (!nodeID)
        return std::nullopt;
    return workspace.astNode(*nodeID);
}

} // namespace

std::string displayLabel(const BlockDefinition& definition, const WorkspaceBlock& block,
                         const WorkspaceModel& workspace)
{
    // The kind is tested on the definition first, then on the node: a "Number" block whose node
    // holds a value shows that value, and without a number node it shows the catalogue label "5".
    if (definition.astNode() == NodeType::number()) {
        const std::optional<AnyASTNode> node = nodeOf(block, workspace);
        if (node && node->nodeType() == NodeType::number()) {
            if (const NumberNode* number = node->asNumber())
                return numberText(number->value);
        }
    }
    return definition.label();
}

BasicColor swatchColor(const WorkspaceBlock& block, const WorkspaceModel& workspace)
{
    const std::optional<AnyASTNode> node = nodeOf(block, workspace);
    if (node && node->nodeType() == NodeType::color()) {
        if (const ColorNode* color = node->asColor())
            return color->selectedColor;
    }
    // Also reached when the block has no node at all.
    return BasicColor::blue;
}

} // namespace quorvane
