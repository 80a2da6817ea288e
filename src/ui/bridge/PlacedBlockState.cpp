// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/bridge/PlacedBlockState.h"

#include "core/catalogue/BlockDefinition.h"
#include "core/workspace/WorkspaceModel.h"
#include "ui/bridge/BlockDisplayValue.h"

#include <algorithm>

namespace quorvane {

// Reduces a document's connections to a map from parent block to its drawable children, then
// builds from that map and the workspace the plain state one placed block shows. The occupancy is
// built first and keeps only ids. placedBlockState copies a block's children out of it, so one
// occupancy serves many blocks, as long as the workspace and definitions it was built from have
// not changed since.
SocketOccupancy::SocketOccupancy(const WorkspaceModel& workspace, const BlockDefinitionMap& definitions)
{
    // The first connection seen for a socket decides, even when its child
    // cannot be drawn; those entries are dropped once every socket is decided.
    std::unordered_map<Uuid, std::vector<std::pair<Uuid, std::optional<Uuid>>>> decided;
    for (const auto& [connectionID, connection] : workspace.connections) {
        auto& sockets = decided[connection.toBlockID];
        const bool taken = std::ranges::any_of(
            sockets, [&](const auto& entry) { return entry.first == connection.toSocketID; });
        if (taken)
            continue;
        const std::shared_ptr<WorkspaceBlock> child = workspace.block(connection.fromBlockID);
        const bool drawable = child && definitions.contains(child->definitionID());
        // A child that cannot be drawn still takes an entry, with no id, so that the socket counts
        // as decided. With connections S to a missing block and then S to B, the second is skipped
        // and S ends up empty.
        sockets.emplace_back(connection.toSocketID,
                             drawable ? std::optional<Uuid>(connection.fromBlockID) : std::nullopt);
    }
    for (auto& [parentID, sockets] : decided) {
        PlacedBlockState::ChildBlocks children;
        for (const auto& [socketID, child] : sockets)
            if (child)
                children.emplace_back(socketID, *child);
        if (children.empty())
            continue;
        // Pairs compare by socket id first. Without the sort, the hash map's order would show in
        // the list, and two equal sets of children could compare as different states.
        std::ranges::sort(children);
        children_.emplace(parentID, std::move(children));
    }
}

const PlacedBlockState::ChildBlocks& SocketOccupancy::childBlocks(const Uuid& blockID) const
{
    static const PlacedBlockState::ChildBlocks none;
    const auto found = children_.find(blockID);
    return found == children_.end() ? none : found->second;
}

PlacedBlockState placedBlockState(const Uuid& blockID, const WorkspaceModel& workspace,
                                  const BlockDefinitionMap& definitions, const SocketOccupancy& occupancy)
{
    const std::shared_ptr<WorkspaceBlock> block = workspace.block(blockID);
    if (!block)
        return {};
    PlacedBlockState state;
    state.exists = true;
    state.definitionID = block->definitionID();
    state.isRootBlock = block->isRootBlock();
    if (const auto definition = definitions.find(block->definitionID()); definition != definitions.end())
        state.displayLabel = displayLabel(definition->second, *block, workspace);
    state.swatchColor = swatchColor(*block, workspace);
    state.childBlocks = occupancy.childBlocks(blockID);
    return state;
}

} // namespace quorvane
