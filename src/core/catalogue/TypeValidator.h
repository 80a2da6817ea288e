// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Uuid.h"
#include "core/catalogue/BlockDefinition.h"
#include "core/catalogue/ConnectionGraph.h"
#include "core/catalogue/Socket.h"
#include "core/catalogue/ValidationResult.h"
#include "core/expression/NodeType.h"
#include "core/workspace/BlockConnection.h"

#include <span>
#include <unordered_map>

namespace quorvane {

// The socket rules: whether a block may be plugged into a socket of another.
// Pure functions of their arguments. A missing block, definition or socket is
// reported as invalidType, indistinguishable from a kind the socket refuses.
class TypeValidator {
public:
    using BlockDefinitions = std::unordered_map<Uuid, BlockDefinition>;

    // socketOccupied when the socket holds a node, whatever its kind; else
    // valid or invalidType by the acceptance table.
    static ValidationResult validateSocket(const Socket& socket, const NodeType& nodeType);

    // Whether plugging block a into a socket of block b closes a cycle: b is
    // a itself or lies below it.
    static bool wouldCreateCycle(const Uuid& a, const Uuid& b, std::span<const BlockConnection> connections);

    // Whether target lies below start (start itself is not compared). Ends on
    // any connection table, including a damaged one in which a block is its
    // own ancestor.
    static bool pathExists(const Uuid& start, const Uuid& target, std::span<const BlockConnection> connections);

    // Plugging fromBlockID by its socket fromSocketID into the socket
    // toSocketID of toBlockID, the child's node being of kind nodeType. The
    // checks run in a fixed order and the first that decides wins: blocks,
    // definitions, the child's output socket, the parent's input socket,
    // occupancy of that (template) socket, its type, and only then the cycle
    // test, so a block offered to itself with an unfitting kind is invalidType.
    static ValidationResult validateConnection(const Uuid& fromBlockID, const Uuid& fromSocketID,
                                               const Uuid& toBlockID, const Uuid& toSocketID,
                                               const ConnectionGraph& workspace,
                                               const BlockDefinitions& blockDefinitions, const NodeType& nodeType);
};

} // namespace quorvane
