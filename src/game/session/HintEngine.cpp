// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/session/HintEngine.h"

#include "game/session/BlockReadingOrder.h"

#include <cstddef>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

namespace quorvane {
namespace {

// A reference block and the player block it is compared with.
struct BlockPair {
    Uuid reference;
    Uuid player;

    friend auto operator<=>(const BlockPair&, const BlockPair&) = default;
};

// Root blocks whose registered definition makes a Color node, in reading order.
WorkspaceModel::Blocks colorRootsInReadingOrder(const WorkspaceModel& workspace,
                                                const HintEngine::BlockDefinitions& definitions)
{
    WorkspaceModel::Blocks roots = workspace.rootBlocks();
    std::erase_if(roots, [&](const std::shared_ptr<WorkspaceBlock>& root) {
        const auto definition = definitions.find(root->definitionID());
        return definition == definitions.end() || definition->second.astNode() != NodeType::color();
    });
    sortBlocksInReadingOrder(roots);
    return roots;
}

// The colour of the block's Color node; nothing when the block has no node,
// the node is missing from the workspace or is not a Color node.
std::optional<BasicColor> selectedColorOf(const WorkspaceBlock& block, const WorkspaceModel& workspace)
{
    const std::optional<Uuid>& nodeID = block.astNodeID().get();
    if (!nodeID)
        return std::nullopt;
    const std::optional<AnyASTNode> node = workspace.astNode(*nodeID);
    if (!node || node->nodeType() != NodeType::color())
        return std::nullopt;
    const ColorNode* colorNode = node->asColor();
    if (!colorNode)
        return std::nullopt;
    return colorNode->selectedColor;
}

// The block plugged into that socket of the block; null when the socket is
// empty or names a block that is missing. Should a damaged document hold
// several connections into the socket, the first in map order counts.
std::shared_ptr<WorkspaceBlock> childInSocket(const WorkspaceModel& workspace, const Uuid& blockID,
                                              const Uuid& socketID)
{
    for (const BlockConnection& connection : workspace.connectionsInvolvingBlock(blockID)) {
        if (HintEngine::connectionTargetsSocket(connection, blockID, socketID))
            return workspace.block(connection.fromBlockID);
    }
    return nullptr;
}

std::optional<std::string_view> definitionName(const HintEngine::BlockDefinitions& definitions,
                                               const Uuid& definitionID)
{
    const auto definition = definitions.find(definitionID);
    if (definition == definitions.end())
        return std::nullopt;
    return definition->second.name();
}

} // namespace

HintResult HintEngine::hintStructural(const WorkspaceModel& player, const WorkspaceModel& reference,
                                      const BlockDefinitions& definitions)
{
    // Every reference rule needs its own player rule of the same colour
    // before any socket is looked at.
    const WorkspaceModel::Blocks playerRoots = colorRootsInReadingOrder(player, definitions);
    UsedBlockIDs used;
    std::vector<BlockPair> queue;
    for (const std::shared_ptr<WorkspaceBlock>& referenceRoot : colorRootsInReadingOrder(reference, definitions)) {
        const std::optional<BasicColor> color = selectedColorOf(*referenceRoot, reference);
        if (!color)
            continue;
        const std::shared_ptr<WorkspaceBlock> partner = findMatchingColorRoot(playerRoots, used, player, *color);
        if (!partner)
            return HintResult::addColorBlock();
        used.insert(partner->id());
        queue.push_back({referenceRoot->id(), partner->id()});
    }

    // Breadth first over all rules at once, so a missing top-level block in
    // a later rule is reported before a deep one in the first.
    std::vector<BlockPair> visited;
    std::set<BlockPair> walked;
    for (std::size_t index = 0; index < queue.size(); ++index) {
        const BlockPair pair = queue[index]; // a copy: the walk appends to the queue
        if (!walked.insert(pair).second)
            continue;
        visited.push_back(pair);
        const std::shared_ptr<WorkspaceBlock> referenceBlock = reference.block(pair.reference);
        const std::shared_ptr<WorkspaceBlock> playerBlock = player.block(pair.player);
        if (!referenceBlock || !playerBlock)
            continue;
        const auto definition = definitions.find(referenceBlock->definitionID());
        if (definition == definitions.end())
            continue;
        for (const Socket& socket : definition->second.inputSockets()) {
            const SocketTarget target{playerBlock->id(), socket.id};
            const std::shared_ptr<WorkspaceBlock> referenceChild =
                childInSocket(reference, referenceBlock->id(), socket.id);
            // Whatever the player put where the solution has nothing is left alone.
            if (!referenceChild)
                continue;
            const std::shared_ptr<WorkspaceBlock> playerChild = childInSocket(player, playerBlock->id(), socket.id);
            const std::optional<std::string_view> expectedName =
                definitionName(definitions, referenceChild->definitionID());
            if (!playerChild)
                return HintResult::connectBlock(expectedName, target);
            if (playerChild->definitionID() != referenceChild->definitionID())
                return HintResult::needsBlock(expectedName, target);
            queue.push_back({referenceChild->id(), playerChild->id()});
        }
    }

    // The structure matches; now the values, in the same order.
    for (const BlockPair& pair : visited) {
        const std::shared_ptr<WorkspaceBlock> referenceBlock = reference.block(pair.reference);
        const std::shared_ptr<WorkspaceBlock> playerBlock = player.block(pair.player);
        if (!referenceBlock || !playerBlock)
            continue;
        if (std::optional<HintResult> hint = hintValueCheck(*referenceBlock, *playerBlock, reference, player))
            return std::move(*hint);
    }
    return HintResult::structureLooksGood();
}

std::shared_ptr<WorkspaceBlock> HintEngine::findMatchingColorRoot(const WorkspaceModel::Blocks& candidates,
                                                                  const UsedBlockIDs& used,
                                                                  const WorkspaceModel& workspace, BasicColor color)
{
    for (const std::shared_ptr<WorkspaceBlock>& candidate : candidates) {
        if (used.contains(candidate->id()))
            continue;
        if (selectedColorOf(*candidate, workspace) == color)
            return candidate;
    }
    return nullptr;
}

bool HintEngine::connectionTargetsSocket(const BlockConnection& connection, const Uuid& blockID,
                                         const Uuid& socketID)
{
    return connection.toBlockID == blockID && connection.toSocketID == socketID;
}

} // namespace quorvane
