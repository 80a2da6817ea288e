// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/session/SceneViewModel.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <variant>

namespace quorvane {
namespace {

// The node a blueprint block starts with: a fresh node of its definition, with
// the blueprint's value when it has one. Nothing when the value does not fit the
// node (a colour on anything but a Color block, a number on anything but a
// Number block).
std::optional<AnyASTNode> makeNode(const BlockDefinition& definition,
                                   const std::optional<WorkspaceBlueprint::Value>& value)
{
    AnyASTNode node = definition.makeASTNode();
    if (!value)
        return node;
    if (const BasicColor* color = std::get_if<BasicColor>(&*value)) {
        const ColorNode* colorNode =
            node.nodeType().kind() == NodeType::Kind::color ? node.asColor() : nullptr;
        if (!colorNode)
            return std::nullopt;
        return AnyASTNode(ColorNode{colorNode->id, *color, colorNode->content});
    }
    const NumberNode* numberNode = node.nodeType().kind() == NodeType::Kind::number ? node.asNumber() : nullptr;
    if (!numberNode)
        return std::nullopt;
    return AnyASTNode(NumberNode{numberNode->id, std::get<double>(*value)});
}

} // namespace

std::optional<WorkspaceModel> SceneViewModel::buildReferenceWorkspace(const WorkspaceBlueprint& blueprint) const
{
    const BlockDefinitions& definitions = controller().blockDefinitions().get();
    std::map<std::string, const BlockDefinition*, std::less<>> definitionByName;
    for (const auto& [id, definition] : definitions)
        definitionByName.try_emplace(definition.name(), &definition);

    // Its own document and counters; only the definitions are the session's,
    // so the reference blocks carry the same definition ids as the player's.
    WorkspaceController reference(WorkspaceModel{}, ViewportState{}, WorkspaceController::defaultViewportSize,
                                  definitions);

    struct MadeBlock {
        Uuid blockID;
        const BlockDefinition* definition;
    };
    std::map<std::string, MadeBlock, std::less<>> blockByKey;
    for (const WorkspaceBlueprint::BlockSpec& blockSpec : blueprint.blocks) {
        const auto named = definitionByName.find(blockSpec.definitionName);
        if (named == definitionByName.end())
            return std::nullopt;
        const BlockDefinition& definition = *named->second;
        const std::optional<AnyASTNode> node = makeNode(definition, blockSpec.value);
        if (!node)
            return std::nullopt;
        reference.notifyASTNodeChanged(*node);
        const Uuid blockID = Uuid::random();
        reference.addBlock(std::make_shared<WorkspaceBlock>(blockID, definition.id(), blockSpec.position, node->id(),
                                                            std::nullopt, std::nullopt));
        // A repeated key names the later block from here on; both blocks stay.
        blockByKey.insert_or_assign(blockSpec.key, MadeBlock{blockID, &definition});
    }

    for (const WorkspaceBlueprint::ConnectionSpec& link : blueprint.connections) {
        const auto child = blockByKey.find(link.fromKey);
        const auto parent = blockByKey.find(link.toKey);
        if (child == blockByKey.end() || parent == blockByKey.end())
            return std::nullopt;
        const std::optional<Socket>& childSocket = child->second.definition->outputSocket();
        const std::vector<Socket>& parentSockets = parent->second.definition->inputSockets();
        if (!childSocket || link.toInputIndex < 0 || static_cast<std::size_t>(link.toInputIndex) >= parentSockets.size())
            return std::nullopt;
        // In list order: a child's own subtree is complete before it is
        // copied into its parent's node.
        if (!reference.createConnection(child->second.blockID, *childSocket, parent->second.blockID,
                                        parentSockets[static_cast<std::size_t>(link.toInputIndex)]))
            return std::nullopt;
    }
    return reference.workspace().get();
}

} // namespace quorvane
