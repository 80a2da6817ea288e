// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/catalogue/TypeValidator.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

namespace quorvane {
namespace {

// Judges whether one block may be plugged into another, reading the caller's tables and changing
// nothing. validateConnection goes from each block ID to its definition through definitionOfBlock,
// matches both socket IDs against those definitions, then hands the parent's socket to
// validateSocket and the two blocks to wouldCreateCycle, which searches the connections with
// pathExists. The first check that fails gives the result.
const BlockDefinition* definitionOfBlock(const Uuid& blockID, const ConnectionGraph& workspace,
                                         const TypeValidator::BlockDefinitions& blockDefinitions)
{
    const auto block = workspace.blockDefinitionIDs.find(blockID);
    if (block == workspace.blockDefinitionIDs.end())
        return nullptr;
    const auto definition = blockDefinitions.find(block->second);
    return definition == blockDefinitions.end() ? nullptr : &definition->second;
}

} // namespace

ValidationResult TypeValidator::validateSocket(const Socket& socket, const NodeType& nodeType)
{
    if (!socket.isAvailable())
        return ValidationResult::socketOccupied;
    return accepts(socket.type, nodeType) ? ValidationResult::valid : ValidationResult::invalidType;
}

bool TypeValidator::wouldCreateCycle(const Uuid& a, const Uuid& b, std::span<const BlockConnection> connections)
{
    // pathExists does not compare start with target before walking, so a block offered to itself
    // needs its own test.
    return a == b || pathExists(a, b, connections);
}

// Depth-first walk from parent to child, scanning the whole span for each block taken. With B
// plugged into A and C into B, a search from A for C takes A, adds B, then takes B and finds C.
bool TypeValidator::pathExists(const Uuid& start, const Uuid& target, std::span<const BlockConnection> connections)
{
    // A damaged document can hold a block that is its own ancestor; the
    // visited set keeps the walk finite there and changes nothing on a forest.
    std::unordered_set<Uuid> visited{start};
    std::vector<Uuid> pending{start};
    while (!pending.empty()) {
        // A copy, because pop_back destroys the element and push_back may move the others.
        const Uuid parent = pending.back();
        pending.pop_back();
        for (const BlockConnection& connection : connections) {
            if (connection.toBlockID != parent)
                continue;
            const Uuid& child = connection.fromBlockID;
            // Tested before the visited set, so a start that is its own ancestor is still found
            // when it is also the target.
            if (child == target)
                return true;
            if (visited.insert(child).second)
                pending.push_back(child);
        }
    }
    return false;
}

ValidationResult TypeValidator::validateConnection(const Uuid& fromBlockID, const Uuid& fromSocketID,
                                                   const Uuid& toBlockID, const Uuid& toSocketID,
                                                   const ConnectionGraph& workspace,
                                                   const BlockDefinitions& blockDefinitions, const NodeType& nodeType)
{
    const BlockDefinition* child = definitionOfBlock(fromBlockID, workspace, blockDefinitions);
    const BlockDefinition* parent = definitionOfBlock(toBlockID, workspace, blockDefinitions);
    if (!child || !parent)
        return ValidationResult::invalidType;

    // A block plugs in only by its output socket.
    const auto& output = child->outputSocket();
    if (!output || output->id != fromSocketID)
        return ValidationResult::invalidType;

    const auto& inputs = parent->inputSockets();
    const auto socket = std::find_if(inputs.begin(), inputs.end(),
                                     [&](const Socket& candidate) { return candidate.id == toSocketID; });
    if (socket == inputs.end())
        return ValidationResult::invalidType;

    // The definition's template socket: whether the workspace socket already
    // holds a child is the caller's to read from the connections.
    if (const ValidationResult fit = validateSocket(*socket, nodeType); fit != ValidationResult::valid)
        return fit;

    // The child goes first because the walk descends from it: if B already sits in A, offering A
    // to B finds B below A.
    if (wouldCreateCycle(fromBlockID, toBlockID, workspace.connections))
        return ValidationResult::circularConnection;
    return ValidationResult::valid;
}

} // namespace quorvane
