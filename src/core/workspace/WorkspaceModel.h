// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Geometry.h"
#include "core/JsonFwd.h"
#include "core/Uuid.h"
#include "core/expression/AnyASTNode.h"
#include "core/workspace/BlockConnection.h"
#include "core/workspace/WorkspaceBlock.h"

#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace quorvane {

// The editable document of one level: placed blocks, the connections that
// plug blocks into sockets of other blocks, the expression nodes built for the
// blocks, and the node ids marked as expression roots.
//
// A plain value, except that `blocks` holds shared WorkspaceBlock objects: a
// plain copy shares them with the original, so a block property written
// through one copy shows in the other. A copy that shares nothing is what
// writing the document to JSON and reading it back gives (WorkspaceCopy).
//
// Every edit applies exactly one step and checks nothing across the tables:
// keeping blocks, connections and node slots consistent is the workspace
// controller's job. An id that is not present gives null, false, an empty
// collection or no change; nothing is ever reported as an error.
//
// Root blocks are not stored: they are the blocks without a parentBlockID.
// rootNodeIDs is a separate set that no edit keeps in step with the parent
// links; only addRootNodeID adds to it.
//
// The maps have no order of their own; "map order" below is whatever order
// they yield at the moment, and callers that need a stable order sort.
struct WorkspaceModel {
    using BlockMap = std::unordered_map<Uuid, std::shared_ptr<WorkspaceBlock>>;
    using ConnectionMap = std::unordered_map<Uuid, BlockConnection>;
    using NodeMap = std::unordered_map<Uuid, AnyASTNode>;
    using IDSet = std::unordered_set<Uuid>;
    using Blocks = std::vector<std::shared_ptr<WorkspaceBlock>>;
    using Connections = std::vector<BlockConnection>;

    // A distance to move blocks by, in workspace units.
    struct Offset {
        double dx = 0.0;
        double dy = 0.0;
    };

    BlockMap blocks;           // keyed by the block's id; never holds null
    ConnectionMap connections; // keyed by the connection's id
    NodeMap astNodes;          // keyed by the node's id
    IDSet rootNodeIDs;

    // --- Queries

    std::shared_ptr<WorkspaceBlock> block(const Uuid& blockID) const;
    std::optional<AnyASTNode> astNode(const Uuid& nodeID) const;
    // Blocks without a parent, in map order.
    Blocks rootBlocks() const;
    // The block exists and has no parent.
    bool isRootBlock(const Uuid& blockID) const;
    // Null when the block is missing, has no parent, or its parent is missing.
    std::shared_ptr<WorkspaceBlock> parentBlock(const Uuid& blockID) const;
    // Direct children, in map order.
    Blocks childBlocks(const Uuid& blockID) const;
    // Every block below the block (children, their children, ...), without
    // the block itself. Ends on parent links that form a cycle, as a damaged
    // file may hold: each block is visited once.
    IDSet descendantBlockIDs(const Uuid& blockID) const;
    // Connections whose child or parent is the block, in map order.
    Connections connectionsInvolvingBlock(const Uuid& blockID) const;
    // The block's own sockets that hold a child (not the parent's socket the
    // block itself sits in).
    IDSet connectedSocketIDs(const Uuid& blockID) const;
    // The nodes named by rootNodeIDs, in the set's order; ids without a node are skipped.
    std::vector<AnyASTNode> rootNodes() const;
    Connections filterConnections(const std::function<bool(const BlockConnection&)>& predicate) const;

    // --- Edits. Block properties are written through their observed setters,
    // so a write of an unchanged value notifies no one.

    // Stores the block under its id, replacing any block with that id.
    void addBlock(std::shared_ptr<WorkspaceBlock> block);
    // Removes the block and hands it back; null when there was none.
    std::shared_ptr<WorkspaceBlock> takeBlock(const Uuid& blockID);
    void addConnection(const BlockConnection& connection);
    void removeConnection(const Uuid& connectionID);
    void setASTNode(const AnyASTNode& node);
    // Removes the node and the id from rootNodeIDs (each whether or not the other is there).
    void removeASTNode(const Uuid& nodeID);
    void addRootNodeID(const Uuid& nodeID);
    void removeRootNodeID(const Uuid& nodeID);
    // Writes parentBlockID, then relativePosition (none clears them). Nothing else.
    void setParent(const Uuid& blockID, std::optional<Uuid> parentID, std::optional<Point> relativePosition);
    // Moves the block alone; its children stay where they are.
    void setBlockPosition(const Uuid& blockID, Point position);
    // Moves the block and every block below it by one offset: target minus
    // the block's position when a target is given (it wins over an offset),
    // else the offset; with neither, nothing moves. relativePosition stays.
    void moveBlockTree(const Uuid& blockID, std::optional<Point> target, std::optional<Offset> offset);
    // Makes a child block a root block: it stands at its parent's position
    // plus its relative position when both exist (else it keeps its own
    // position), loses its parent link and every connection between it and
    // that parent (its links to its own children stay). False, with nothing
    // changed, when the block is missing or has no parent.
    bool detachFromParent(const Uuid& blockID);
    // Removes the block, its node (and root entry) and every connection naming
    // it; its children stay, as root blocks at their own positions.
    void removeBlockKeepingChildren(const Uuid& blockID);
    // Removes the block and everything below it, with their nodes, root
    // entries and connections. Ends on cyclic parent links.
    void removeBlockTree(const Uuid& blockID);

    // Equal when both hold blocks with the same ids under the same keys;
    // positions, connections, nodes and root ids play no part.
    friend bool operator==(const WorkspaceModel& a, const WorkspaceModel& b);

private:
    // The step both removers share: the block's connections, its node (and
    // root entry), then the block itself.
    void removeBlockAlone(const Uuid& blockID);
};

// {"blocks", "connections", "astNodes", "rootNodeIDs"}, all four written and
// required. The three maps are flat [id, value, id, value, ...] arrays and
// rootNodeIDs an array of ids. Reading checks nothing across entries (a map
// key need not match its value's id) and always makes new block objects.
WorkspaceModel decodeJson(const JsonReader& json, JsonTag<WorkspaceModel>);
Json encodeJson(const WorkspaceModel& model);

} // namespace quorvane
