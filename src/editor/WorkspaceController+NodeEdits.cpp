// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/WorkspaceController.h"

#include "core/Diagnostics.h"

#include <cmath>
#include <sstream>

namespace quorvane {

// Changes single nodes of the stored document and keeps the table of block definitions. A value
// edit goes from a block id through nodeOfBlock to a node of the expected kind, then hands a newly
// built node to notifyASTNodeChanged, which stores it, raises both versions and sends the event
// last.
void WorkspaceController::notifyASTNodeChanged(const AnyASTNode& node)
{
    editInPlace([&](WorkspaceModel& model) { model.setASTNode(node); });
    addOne(astVersion_);
    send(WorkspaceEvent::astNodeChanged(node.id()));
}

void WorkspaceController::removeASTNode(const Uuid& nodeID)
{
    editInPlace([&](WorkspaceModel& model) { model.removeASTNode(nodeID); });
    send(WorkspaceEvent::astNodeRemoved(nodeID));
}

// Follows block, node id and node in turn and gives nothing at the first missing link, so the
// setters need only one test.
std::optional<AnyASTNode> WorkspaceController::nodeOfBlock(const Uuid& blockID, NodeType::Kind kind) const
{
    const WorkspaceModel& model = workspace_.get();
    const auto block = model.block(blockID);
    if (!block)
        return std::nullopt;
    const std::optional<Uuid> nodeID = block->astNodeID().get();
    if (!nodeID)
        return std::nullopt;
    std::optional<AnyASTNode> node = model.astNode(*nodeID);
    if (!node || node->nodeType().kind() != kind)
        return std::nullopt;
    return node;
}

bool WorkspaceController::setNumberValue(const Uuid& blockID, double value)
{
    // Tested before any lookup, so NaN or an infinity is refused and printed even when the block
    // is unknown.
    if (!std::isfinite(value)) {
        std::ostringstream line;
        line << "❌ WorkspaceController.setNumberValue - value is not finite: " << value;
        Diagnostics::print(line.str());
        return false;
    }
    const std::optional<AnyASTNode> node = nodeOfBlock(blockID, NodeType::Kind::number);
    if (!node || !node->asNumber())
        return false;
    notifyASTNodeChanged(AnyASTNode(NumberNode{node->id(), value}));
    return true;
}

bool WorkspaceController::setColorValue(const Uuid& blockID, BasicColor color)
{
    const std::optional<AnyASTNode> node = nodeOfBlock(blockID, NodeType::Kind::color);
    // The pointer comes from the local node, which has to stay alive until the new ColorNode has
    // copied its id and content.
    const ColorNode* colorNode = node ? node->asColor() : nullptr;
    if (!colorNode)
        return false;
    notifyASTNodeChanged(AnyASTNode(ColorNode{colorNode->id, color, colorNode->content}));
    return true;
}

void WorkspaceController::clearWorkspace()
{
    // This goes through setWorkspace and not editInPlace because dropping the blocks changes the
    // set of ids, which observers of workspace must hear.
    setWorkspace(WorkspaceModel{});
    send(WorkspaceEvent::workspaceCleared());
}

std::optional<BlockDefinition> WorkspaceController::blockDefinition(const Uuid& definitionID) const
{
    const auto& definitions = blockDefinitions_.get();
    const auto found = definitions.find(definitionID);
    if (found == definitions.end())
        return std::nullopt;
    return found->second;
}

void WorkspaceController::registerBlockDefinition(const BlockDefinition& definition)
{
    // With plain insert, a definition already registered under this id would stay in place.
    blockDefinitions_.modify(
        [&](BlockDefinitions& definitions) { definitions.insert_or_assign(definition.id(), definition); });
}

} // namespace quorvane
