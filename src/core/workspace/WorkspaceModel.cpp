// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/workspace/WorkspaceModel.h"

#include "core/JsonReader.h"
#include "core/JsonWriter.h"

#include <algorithm>
#include <cassert>
#include <deque>
#include <utility>

namespace quorvane {
namespace {

// Reads the position once and writes both coordinates in one set, so the block is never left moved
// along only one axis.
void translate(WorkspaceBlock& block, WorkspaceModel::Offset offset)
{
    const Point position = block.position().get();
    block.position().set(Point{position.x + offset.dx, position.y + offset.dy});
}

// Matches either end of the connection. The connection query and removeBlockAlone both use this
// test, so what the query lists for a block is also what removing that block erases.
bool involves(const BlockConnection& connection, const Uuid& blockID)
{
    return connection.fromBlockID == blockID || connection.toBlockID == blockID;
}

} // namespace

// --- Queries

std::shared_ptr<WorkspaceBlock> WorkspaceModel::block(const Uuid& blockID) const
{
    // A missing id becomes a null pointer here, and most methods below rely on that for their own
    // missing-block cases. The returned pointer shares ownership, so the block stays alive for the
    // caller even if it leaves the map meanwhile.
    const auto found = blocks.find(blockID);
    return found == blocks.end() ? nullptr : found->second;
}

std::optional<AnyASTNode> WorkspaceModel::astNode(const Uuid& nodeID) const
{
    const auto found = astNodes.find(nodeID);
    if (found == astNodes.end())
        return std::nullopt;
    return found->second;
}

WorkspaceModel::Blocks WorkspaceModel::rootBlocks() const
{
    Blocks roots;
    for (const auto& [key, candidate] : blocks) {
        // Dereferenced without a check, as in the other scans of this map, which is why a null
        // entry must never be stored.
        if (candidate->isRootBlock())
            roots.push_back(candidate);
    }
    return roots;
}

bool WorkspaceModel::isRootBlock(const Uuid& blockID) const
{
    const auto found = block(blockID);
    return found && found->isRootBlock();
}

std::shared_ptr<WorkspaceBlock> WorkspaceModel::parentBlock(const Uuid& blockID) const
{
    const auto child = block(blockID);
    if (!child)
        return nullptr;
    // The link is only an id and may name a block that is no longer in the map; the second lookup
    // then gives null, just as for a missing child.
    const std::optional<Uuid> parentID = child->parentBlockID().get();
    return parentID ? block(*parentID) : nullptr;
}

WorkspaceModel::Blocks WorkspaceModel::childBlocks(const Uuid& blockID) const
{
    Blocks children;
    for (const auto& [key, candidate] : blocks) {
        // Children are found through their own parent links, as no list of them is stored, so
        // every call scans the whole map. A root block's empty optional equals no id and never
        // matches.
        if (candidate->parentBlockID().get() == blockID)
            children.push_back(candidate);
    }
    return children;
}

WorkspaceModel::IDSet WorkspaceModel::descendantBlockIDs(const Uuid& blockID) const
{
    IDSet descendants;
    // The start counts as visited so that a damaged file whose parent links
    // lead back to it neither loops nor lists the block below itself.
    IDSet visited{blockID};
    // Walks breadth first. With B under A and C under B, starting at A queues B, then C, and gives
    // {B, C}. If A also names C as its parent, A turns up as a child of C but is already visited,
    // so the walk ends. Each visited block costs one scan of the map.
    std::deque<Uuid> queue{blockID};
    while (!queue.empty()) {
        const Uuid current = queue.front();
        queue.pop_front();
        for (const auto& candidate : childBlocks(current)) {
            if (!visited.insert(candidate->id()).second)
                continue;
            descendants.insert(candidate->id());
            queue.push_back(candidate->id());
        }
    }
    return descendants;
}

WorkspaceModel::Connections WorkspaceModel::connectionsInvolvingBlock(const Uuid& blockID) const
{
    return filterConnections([&](const BlockConnection& connection) { return involves(connection, blockID); });
}

WorkspaceModel::IDSet WorkspaceModel::connectedSocketIDs(const Uuid& blockID) const
{
    IDSet socketIDs;
    for (const BlockConnection& connection : connectionsInvolvingBlock(blockID)) {
        if (connection.toBlockID == blockID)
            socketIDs.insert(connection.toSocketID);
    }
    return socketIDs;
}

std::vector<AnyASTNode> WorkspaceModel::rootNodes() const
{
    std::vector<AnyASTNode> nodes;
    for (const Uuid& nodeID : rootNodeIDs) {
        // The lookup already returned a copy of the node, so it can be moved into the result.
        if (auto node = astNode(nodeID))
            nodes.push_back(std::move(*node));
    }
    return nodes;
}

WorkspaceModel::Connections
WorkspaceModel::filterConnections(const std::function<bool(const BlockConnection&)>& predicate) const
{
    Connections matching;
    for (const auto& [key, connection] : connections) {
        if (predicate(connection))
            matching.push_back(connection);
    }
    return matching;
}

// --- Edits

void WorkspaceModel::addBlock(std::shared_ptr<WorkspaceBlock> block)
{
    assert(block && "the block map never holds null");
    // The id is taken before the pointer is moved away, so the key does not depend on a parameter
    // that has been given up.
    const Uuid blockID = block->id();
    blocks.insert_or_assign(blockID, std::move(block));
}

std::shared_ptr<WorkspaceBlock> WorkspaceModel::takeBlock(const Uuid& blockID)
{
    // Extracting unlinks the entry and lets the pointer be moved out, so the map's share of
    // ownership passes to the caller. If the caller ignores the result, that share ends there.
    auto node = blocks.extract(blockID);
    return node.empty() ? nullptr : std::move(node.mapped());
}

void WorkspaceModel::addConnection(const BlockConnection& connection)
{
    connections.insert_or_assign(connection.id, connection);
}

void WorkspaceModel::removeConnection(const Uuid& connectionID)
{
    connections.erase(connectionID);
}

void WorkspaceModel::setASTNode(const AnyASTNode& node)
{
    astNodes.insert_or_assign(node.id(), node);
}

void WorkspaceModel::removeASTNode(const Uuid& nodeID)
{
    astNodes.erase(nodeID);
    rootNodeIDs.erase(nodeID);
}

void WorkspaceModel::addRootNodeID(const Uuid& nodeID)
{
    rootNodeIDs.insert(nodeID);
}

void WorkspaceModel::removeRootNodeID(const Uuid& nodeID)
{
    rootNodeIDs.erase(nodeID);
}

void WorkspaceModel::setParent(const Uuid& blockID, std::optional<Uuid> parentID,
                               std::optional<Point> relativePosition)
{
    // The parent id is stored unchecked and may name a missing block or one below this block.
    // Readers cope with both: parentBlock gives null and descendantBlockIDs still ends.
    if (const auto target = block(blockID)) {
        target->parentBlockID().set(parentID);
        target->relativePosition().set(relativePosition);
    }
}

void WorkspaceModel::setBlockPosition(const Uuid& blockID, Point position)
{
    if (const auto target = block(blockID))
        target->position().set(position);
}

void WorkspaceModel::moveBlockTree(const Uuid& blockID, std::optional<Point> target, std::optional<Offset> offset)
{
    const auto moved = block(blockID);
    if (!moved)
        return;
    if (target) {
        // The target becomes an offset before anything moves, so the whole tree shifts rigidly. A
        // block at (10, 20) sent to (50, 5) gives the offset (40, -15), and a child at (12, 60)
        // lands at (52, 45).
        const Point position = moved->position().get();
        offset = Offset{target->x - position.x, target->y - position.y};
    }
    if (!offset)
        return;
    translate(*moved, *offset);
    // The descendant set leaves out the block itself, even on cyclic links, so the block moved
    // above is not moved a second time.
    for (const Uuid& descendantID : descendantBlockIDs(blockID)) {
        if (const auto descendant = block(descendantID))
            translate(*descendant, *offset);
    }
}

bool WorkspaceModel::detachFromParent(const Uuid& blockID)
{
    const auto child = block(blockID);
    if (!child)
        return false;
    // Held as a copy because the link is cleared below, while the connection filter still needs
    // the parent's id afterwards.
    const std::optional<Uuid> parentID = child->parentBlockID().get();
    if (!parentID)
        return false;
    const auto parent = block(*parentID);
    const std::optional<Point> relativePosition = child->relativePosition().get();
    // With the parent at (100, 50) and a relative position of (8, 24), the child is placed at
    // (108, 74). This must use the relative position read above, before it is cleared.
    if (parent && relativePosition) {
        const Point parentPosition = parent->position().get();
        child->position().set(Point{parentPosition.x + relativePosition->x, parentPosition.y + relativePosition->y});
    }
    child->parentBlockID().set(std::nullopt);
    child->relativePosition().set(std::nullopt);
    std::erase_if(connections, [&](const auto& entry) {
        const BlockConnection& connection = entry.second;
        return (connection.fromBlockID == blockID && connection.toBlockID == *parentID)
            || (connection.fromBlockID == *parentID && connection.toBlockID == blockID);
    });
    return true;
}

void WorkspaceModel::removeBlockKeepingChildren(const Uuid& blockID)
{
    // The children are gathered into a list of their own before any link changes. Their links are
    // cleared before the block goes, so none is left naming a removed parent.
    for (const auto& child : childBlocks(blockID)) {
        child->parentBlockID().set(std::nullopt);
        child->relativePosition().set(std::nullopt);
    }
    removeBlockAlone(blockID);
}

void WorkspaceModel::removeBlockTree(const Uuid& blockID)
{
    // The walk gathers the whole subtree first (once per block, so cyclic
    // links end), then removes it below the block before the block itself.
    for (const Uuid& descendantID : descendantBlockIDs(blockID))
        removeBlockAlone(descendantID);
    removeBlockAlone(blockID);
}

void WorkspaceModel::removeBlockAlone(const Uuid& blockID)
{
    // Runs even when no block has this id, so connections that still name it are erased as well.
    std::erase_if(connections, [&](const auto& entry) { return involves(entry.second, blockID); });
    // The node id is stored in the block, so it has to be read before takeBlock drops the block
    // from the map.
    if (const auto removed = block(blockID)) {
        if (const std::optional<Uuid> nodeID = removed->astNodeID().get())
            removeASTNode(*nodeID);
    }
    takeBlock(blockID);
}

bool operator==(const WorkspaceModel& a, const WorkspaceModel& b)
{
    // Equal sizes plus every key of one map being found in the other means the key sets are the
    // same; without the size test, extra blocks in b would go unnoticed. Ids are compared too
    // because a document read from JSON may hold a block under a key that is not its id.
    return a.blocks.size() == b.blocks.size()
        && std::ranges::all_of(a.blocks, [&](const auto& entry) {
               const auto found = b.blocks.find(entry.first);
               return found != b.blocks.end() && found->second->id() == entry.second->id();
           });
}

// --- JSON

WorkspaceModel decodeJson(const JsonReader& json, JsonTag<WorkspaceModel>)
{
    // The four names must match those encodeJson writes. A table added to the model has to be
    // added in both functions, or it is lost on saving and in every copy defined by the JSON form.
    WorkspaceModel model;
    model.blocks = json.required<WorkspaceModel::BlockMap>("blocks");
    model.connections = json.required<WorkspaceModel::ConnectionMap>("connections");
    model.astNodes = json.required<WorkspaceModel::NodeMap>("astNodes");
    model.rootNodeIDs = json.required<WorkspaceModel::IDSet>("rootNodeIDs");
    return model;
}

Json encodeJson(const WorkspaceModel& model)
{
    return JsonObjectWriter()
        .write("blocks", model.blocks)
        .write("connections", model.connections)
        .write("astNodes", model.astNodes)
        .write("rootNodeIDs", model.rootNodeIDs)
        .take();
}

} // namespace quorvane
