// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/WorkspaceController.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <utility>

namespace quorvane {

// Carries out the writes to the document and the bookkeeping that goes with them. Adding or
// removing a block edits a copy and stores it through setWorkspace, while moves edit the stored
// document through editInPlace; both routes raise workspaceVersion, and the block's event goes out
// last. Removal first walks from the child over its parent link and connection to the parent's
// definition, socket and node, so that the slot is emptied while those links still exist.
WorkspaceController::WorkspaceController(WorkspaceModel workspace, ViewportState viewport, Size viewportSize,
                                         BlockDefinitions blockDefinitions)
    : workspace_(std::move(workspace))
    , viewport_(viewport)
    , viewportSize_(viewportSize)
    , blockDefinitions_(std::move(blockDefinitions))
{
    // Needs workspace_ to be filled already; without this call blockCount would stay at its
    // initial 0 for a document that starts with blocks.
    refreshBlockCount();
}

// --- Observed state

void WorkspaceController::setWorkspace(WorkspaceModel workspace)
{
    workspace_.set(std::move(workspace));
    addOne(workspaceVersion_);
}

void WorkspaceController::modifyWorkspace(const std::function<void(WorkspaceModel&)>& mutate)
{
    workspace_.modify(mutate);
    addOne(workspaceVersion_);
}

void WorkspaceController::editInPlace(const std::function<void(WorkspaceModel&)>& edit)
{
    workspace_.modifySilently(edit);
    addOne(workspaceVersion_);
}

void WorkspaceController::setViewport(ViewportState viewport)
{
    // Assigned inside modify because set would stay silent when the new viewport equals the stored
    // one.
    viewport_.modify([&](ViewportState& stored) { stored = viewport; });
}

void WorkspaceController::setUndoCheckpoint(std::function<void()> action)
{
    // Two empty holders compare equal, so set would not report clearing a hook that is already
    // empty; modify does.
    undoCheckpoint_.modify([&](UndoCheckpoint& stored) { stored.action = std::move(action); });
}

void WorkspaceController::refreshBlockCount()
{
    blockCount_.set(static_cast<std::int64_t>(workspace_.get().blocks.size()));
}

void WorkspaceController::incrementASTVersion()
{
    addOne(astVersion_);
}

void WorkspaceController::addOne(Observed<std::int64_t>& counter)
{
    counter.modify([](std::int64_t& value) {
        // Checked before the increment, since going past the maximum of a signed integer is
        // undefined behaviour in C++.
        if (value == std::numeric_limits<std::int64_t>::max()) {
            std::fputs("WorkspaceController: counter overflow\n", stderr);
            std::abort();
        }
        ++value;
    });
}

// --- Placing, moving and removing blocks

void WorkspaceController::addBlock(std::shared_ptr<WorkspaceBlock> block)
{
    // Read now because block is moved into the copy below and is null afterwards, while the event
    // still needs the id.
    const Uuid blockID = block->id();
    WorkspaceModel copy = workspace_.get();
    copy.addBlock(std::move(block));
    setWorkspace(std::move(copy));
    refreshBlockCount();
    send(WorkspaceEvent::blockAdded(blockID));
}

void WorkspaceController::moveBlock(const Uuid& blockID, Point newPosition)
{
    editInPlace([&](WorkspaceModel& model) {
        const auto moved = model.block(blockID);
        // The old position must be read before the write below, or the delta would be zero and the
        // children would stay behind. For an unknown id it equals newPosition, which also gives a
        // zero delta.
        const Point old = moved ? moved->position().get() : newPosition;
        model.setBlockPosition(blockID, newPosition);
        // Direct children only; setBlockPosition and moveBlockFromTo carry whole subtrees.
        const WorkspaceModel::Offset delta{newPosition.x - old.x, newPosition.y - old.y};
        for (const auto& child : model.childBlocks(blockID)) {
            const Point position = child->position().get();
            // A block going from (10, 10) to (30, 15) gives the delta (20, 5), so a child at (10,
            // 60) lands on (30, 65).
            child->position().set(Point{position.x + delta.dx, position.y + delta.dy});
        }
    });
    send(WorkspaceEvent::blockMoved(blockID, newPosition));
}

void WorkspaceController::removeBlock(const Uuid& blockID)
{
    removeBlockUsing(blockID, &WorkspaceModel::removeBlockKeepingChildren);
}

void WorkspaceController::removeBlockTree(const Uuid& blockID)
{
    removeBlockUsing(blockID, &WorkspaceModel::removeBlockTree);
}

void WorkspaceController::removeBlockUsing(const Uuid& blockID, void (WorkspaceModel::*remover)(const Uuid&))
{
    WorkspaceModel copy = workspace_.get();
    // Has to run before the remover, which deletes the connection that leads to the parent's slot.
    emptyParentSlot(copy, blockID);
    (copy.*remover)(blockID);
    setWorkspace(std::move(copy));
    refreshBlockCount();
    send(WorkspaceEvent::blockRemoved(blockID));
}

void WorkspaceController::emptyParentSlot(WorkspaceModel& copy, const Uuid& blockID)
{
    const auto child = copy.block(blockID);
    if (!child)
        return;
    const std::optional<Uuid> parentID = child->parentBlockID().get();
    if (!parentID)
        return;
    const auto connections = copy.connectionsInvolvingBlock(blockID);
    // A block's connections include those of its own children, where it is the toBlockID. Testing
    // both ends picks the one in which this block is the child of its recorded parent.
    const auto seat = std::ranges::find_if(connections, [&](const BlockConnection& connection) {
        return connection.fromBlockID == blockID && connection.toBlockID == *parentID;
    });
    if (seat != connections.end())
        emptySlotOfConnection(copy, *seat);
}

void WorkspaceController::emptySlotOfConnection(WorkspaceModel& copy, const BlockConnection& connection)
{
    const auto parent = copy.block(connection.toBlockID);
    const BlockDefinition* definition = parent ? definitionOf(*parent) : nullptr;
    if (!definition)
        return;
    const std::optional<std::size_t> socketIndex = inputSocketIndex(*definition, connection.toSocketID);
    if (!socketIndex)
        return;
    const std::optional<Uuid> parentNodeID = parent->astNodeID().get();
    const std::optional<AnyASTNode> parentNode = parentNodeID ? copy.astNode(*parentNodeID) : std::nullopt;
    if (!parentNode)
        return;
    const Socket& socket = definition->inputSockets()[*socketIndex];
    // The child is addressed by both the socket's position and its index among the input sockets.
    // Without a result, no node is written, astVersion stays and no event is sent.
    const std::optional<AnyASTNode> emptied =
        parentNode->removingChild(socket.position, static_cast<std::int64_t>(*socketIndex));
    if (!emptied)
        return;
    copy.setASTNode(*emptied);
    addOne(astVersion_);
    send(WorkspaceEvent::astNodeChanged(emptied->id()));
}

const BlockDefinition* WorkspaceController::definitionOf(const WorkspaceBlock& block) const
{
    const auto& definitions = blockDefinitions_.get();
    const auto found = definitions.find(block.definitionID());
    // The pointer reaches into the stored table, so it must be used at once and not kept across a
    // change to the definitions.
    return found == definitions.end() ? nullptr : &found->second;
}

std::optional<std::size_t> WorkspaceController::inputSocketIndex(const BlockDefinition& definition,
                                                                 const Uuid& socketID)
{
    const auto& sockets = definition.inputSockets();
    const auto found = std::ranges::find_if(sockets, [&](const Socket& socket) { return socket.id == socketID; });
    if (found == sockets.end())
        return std::nullopt;
    // The index counts from 0 in the definition's own order: the third input socket gives 2.
    return static_cast<std::size_t>(found - sockets.begin());
}

// --- Moving whole subtrees

void WorkspaceController::setBlockPosition(const Uuid& blockID, Point position)
{
    editInPlace([&](WorkspaceModel& model) { model.moveBlockTree(blockID, position, std::nullopt); });
    // A move leaves the number of blocks alone, so this is silent unless the cached count was
    // stale, for example after clearWorkspace.
    refreshBlockCount();
    send(WorkspaceEvent::blockMoved(blockID, position));
}

void WorkspaceController::moveBlockFromTo(const Uuid& blockID, Point from, Point to)
{
    // Both axes must be within the tolerance for the drag to be dropped: a move of (0, 3) still
    // goes through.
    if (std::abs(to.x - from.x) <= moveTolerance && std::abs(to.y - from.y) <= moveTolerance)
        return;
    const auto moved = workspace_.get().block(blockID);
    if (!moved || moved->isChildBlock())
        return;
    // The view moved the block alone during the drag; put it back so the
    // whole subtree moves by the drag's delta in one step.
    editInPlace([&](WorkspaceModel& model) {
        model.setBlockPosition(blockID, from);
        // With from (0, 0) and to (50, 20), a child at (0, 40) ends at (50, 60). Had the block
        // still stood at to, the subtree's delta would be zero.
        model.moveBlockTree(blockID, to, std::nullopt);
    });
    refreshBlockCount();
    send(WorkspaceEvent::blockMoved(blockID, to));
}

} // namespace quorvane
