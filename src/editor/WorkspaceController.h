// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Geometry.h"
#include "core/Observed.h"
#include "core/Uuid.h"
#include "core/catalogue/BlockDefinition.h"
#include "core/catalogue/PaletteConfiguration.h"
#include "core/catalogue/TypeValidator.h"
#include "core/expression/AnyASTNode.h"
#include "core/expression/BasicColor.h"
#include "core/workspace/WorkspaceModel.h"
#include "editor/ViewportState.h"
#include "editor/WorkspaceEventPublisher.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace quorvane {

// The one object through which every edit of a workspace passes. It owns the
// document, the viewport, the block definitions of the session and the
// counters the views watch, and announces each edit on its event publisher.
//
// Each edit takes a copy of the document, edits the copy and writes it back
// once. The copy shares the WorkspaceBlock objects with the stored document,
// so a block's own properties (position, parent link) change at once. Edits
// that change no map but the node table (node edits, moves, relinking) are
// made on the stored document instead: writing back such a copy would be a
// silent write of an equal document, and on a large level the copy alone
// costs more than the rest of the edit.
//
// Observation (every property below but the publisher is an Observed):
// - workspace: observers hear a write only when the set of block ids
//   changes (the document's equality). Every write, equal or not, then adds
//   1 to workspaceVersion, which always notifies. Moves, links, connections
//   and node edits therefore reach observers through workspaceVersion,
//   astVersion and the blocks' own properties.
// - viewport and undoCheckpoint: every write notifies.
// - the others: a write of an equal value is silent.
// - The four counters only grow; overflowing one stops the program.
// - blockCount is a cache of the number of blocks, refreshed by the edits
//   that add or remove blocks; whoever replaces the document wholesale
//   (undo, redo, a level load) refreshes it.
//
// Events follow the state change they report, in the order the edit makes
// them; no batch is ever sent. Refusals are false results or no effect,
// never exceptions. Single-threaded, like the whole model.
class WorkspaceController {
public:
    using BlockDefinitions = TypeValidator::BlockDefinitions;

    // The action the session installs to record the state before a user
    // edit. Actions cannot be compared: two holders are equal only when both
    // are empty, and the controller notifies on every write regardless.
    struct UndoCheckpoint {
        std::function<void()> action;

        friend bool operator==(const UndoCheckpoint& a, const UndoCheckpoint& b) noexcept
        {
            return !a.action && !b.action;
        }
    };

    // The canvas size assumed until the canvas reports its own.
    static constexpr Size defaultViewportSize{1000.0, 800.0};

    // blockCount starts as the number of blocks given; every counter and
    // workspaceVersion start at 0 (the initial document is not a write).
    explicit WorkspaceController(WorkspaceModel workspace = {}, ViewportState viewport = {},
                                 Size viewportSize = defaultViewportSize, BlockDefinitions blockDefinitions = {});
    WorkspaceController(const WorkspaceController&) = delete;
    WorkspaceController& operator=(const WorkspaceController&) = delete;

    // --- Observed state. Read and watch through the const properties; write
    // through the setters, which apply the rules above.

    const Observed<WorkspaceModel>& workspace() const noexcept { return workspace_; }
    void setWorkspace(WorkspaceModel workspace);
    // Always notifies observers of workspace, then adds 1 to workspaceVersion.
    void modifyWorkspace(const std::function<void(WorkspaceModel&)>& mutate);

    const Observed<ViewportState>& viewport() const noexcept { return viewport_; }
    void setViewport(ViewportState viewport);

    const Observed<Size>& viewportSize() const noexcept { return viewportSize_; }
    void setViewportSize(Size size) { viewportSize_.set(size); }

    WorkspaceEventPublisher& eventPublisher() noexcept { return eventPublisher_; }

    const Observed<BlockDefinitions>& blockDefinitions() const noexcept { return blockDefinitions_; }
    void setBlockDefinitions(BlockDefinitions definitions) { blockDefinitions_.set(std::move(definitions)); }

    const Observed<PaletteConfiguration>& paletteConfiguration() const noexcept { return paletteConfiguration_; }
    void setPaletteConfiguration(PaletteConfiguration configuration)
    {
        paletteConfiguration_.set(std::move(configuration));
    }

    const Observed<UndoCheckpoint>& undoCheckpoint() const noexcept { return undoCheckpoint_; }
    // An empty action uninstalls the hook.
    void setUndoCheckpoint(std::function<void()> action);

    const Observed<std::int64_t>& blockCount() const noexcept { return blockCount_; }
    void setBlockCount(std::int64_t count) { blockCount_.set(count); }
    // Sets blockCount to the number of blocks of the document (silent when equal).
    void refreshBlockCount();

    const Observed<std::int64_t>& workspaceVersion() const noexcept { return workspaceVersion_; }
    const Observed<std::int64_t>& astVersion() const noexcept { return astVersion_; }
    // For whoever swaps in a whole document (undo, redo, a level load).
    void incrementASTVersion();
    const Observed<std::int64_t>& userConnectCounter() const noexcept { return userConnectCounter_; }
    const Observed<std::int64_t>& userDisconnectCounter() const noexcept { return userDisconnectCounter_; }

    // --- Viewport. None of these touches the document, a counter or the
    // event channel.

    // Stored only when both sides exceed 1 point; a smaller size keeps the last one.
    void updateViewportSize(Size size);
    void pan(double dx, double dy);
    // Sets the scale, held within the viewport's range (a NaN scale takes
    // the upper limit), so that the workspace point under the canvas point
    // anchor stays there.
    void zoom(double newScale, Point anchor);
    // Offset (0, 0), scale 1; notifies even when already there.
    void resetViewport();
    // Fits the root blocks with their subtrees (padding 100) or, without
    // content, resets.
    void zoomToFit();
    // The workspace rectangle covering the blocks: each block counts with a
    // fixed footprint around its position, widened by the measured frames of
    // the block and its subtree, those moved so that the block's frame sits
    // around its stored position. Nothing for an empty list.
    std::optional<Rect> contentBounds(const WorkspaceModel::Blocks& blocks) const;
    // Centres rect grown by padding on every side in the canvas, at the
    // largest scale (within the range) at which it fits. Notifies observers
    // of viewport twice: the scale, then the offset.
    void fitRect(Rect rect, double padding);

    // --- Placing, moving and removing blocks. No refusals: an unknown id
    // still writes the document and sends the event.

    // Stores the block (replacing one with its id); the caller has stored its
    // node first and connects it afterwards.
    void addBlock(std::shared_ptr<WorkspaceBlock> block);
    // Moves the block and its direct children by the same amount; deeper
    // blocks stay where they are.
    void moveBlock(const Uuid& blockID, Point newPosition);
    // Empties the parent's slot that held the block, then removes the block,
    // its node and connections; its children become root blocks.
    void removeBlock(const Uuid& blockID);
    // As removeBlock, but everything below the block goes with it.
    void removeBlockTree(const Uuid& blockID);

    // --- Connecting and disconnecting blocks

    // Plugs the child block, by its definition's output socket, into an input
    // socket of the parent's definition: records a new connection, links the
    // child to the parent (relative position (0, 0)) and puts the child's
    // node into the parent node's slot. Refusals, checked in this order, each
    // return false and change nothing: an unknown block, the same block, a
    // definition missing, a child socket that is not the output socket, a
    // parent socket that is not an input socket, a socket that already holds
    // a connection (which also prints the connection-state report), a child
    // without a node, and the socket rules. A child still seated elsewhere is
    // taken out first, its old parent's slot emptied. Past the checks the
    // connection and the link are always made; only the node edit can be
    // missing (no node, or no slot for the socket). Each step is printed.
    bool createConnection(const Uuid& childBlockID, const Socket& childSocket, const Uuid& parentBlockID,
                          const Socket& parentSocket);
    // Empties the parent's slot, frees the child where it was drawn (its
    // parent's position plus its relative position) when it still names that
    // parent, and deletes the connection. An unknown id changes nothing.
    void removeConnection(const Uuid& connectionID);
    // Pulls a child block out of its parent's socket (emptying the slot,
    // removing the connection) and leaves it as a root block where it was
    // drawn. False, with nothing changed, for a root block or an unknown id.
    bool detachBlock(const Uuid& blockID);
    // Writes the child's parent link again (relative position (0, 0)) when the
    // socket is an input socket of the parent's definition without a
    // connected node. No connection or node changes.
    bool relinkChildBlock(const Uuid& childBlockID, const Uuid& parentBlockID, const Uuid& socketID);
    // Prints who holds which socket of the parent block, and the connections
    // that already end at the target socket. Changes nothing.
    void debugConnectionState(const Uuid& childBlockID, const Socket& childSocket, const Uuid& parentBlockID,
                              const Socket& targetSocket, const WorkspaceModel::Connections& conflicts) const;

    // --- Nodes, values and definitions

    // Stores the node under its id (insert or replace).
    void notifyASTNodeChanged(const AnyASTNode& node);
    // Removes the node and its root entry; blocks keep naming it.
    void removeASTNode(const Uuid& nodeID);
    // False, with nothing changed, unless the block carries a Number node and
    // the value is finite (a value without a JSON form would make every later
    // save and undo checkpoint fail). An equal value still counts as an edit.
    bool setNumberValue(const Uuid& blockID, double value);
    // False, with nothing changed, unless the block carries a Color node.
    // The node keeps its id and its condition.
    bool setColorValue(const Uuid& blockID, BasicColor color);
    // Empties the document. blockCount and the counters stay as they are.
    void clearWorkspace();
    std::optional<BlockDefinition> blockDefinition(const Uuid& definitionID) const;
    // Stores the definition under its id, replacing one; always notifies.
    void registerBlockDefinition(const BlockDefinition& definition);

    // --- Moving whole subtrees

    // Puts the block at position and moves every block below it by the same
    // amount. An unknown id still writes the document and sends blockMoved.
    void setBlockPosition(const Uuid& blockID, Point position);
    // Commits the drag of a root block: the block goes back to from, then it
    // and its whole subtree move by to - from. Ignored (no write, no event)
    // for a move of at most moveTolerance on both axes, an unknown id or a
    // block that sits in a socket.
    void moveBlockFromTo(const Uuid& blockID, Point from, Point to);

    static constexpr double moveTolerance = 0.0001;

private:
    // Empties the slot of the parent's node that holds the block when the
    // block, its connection to its parent, the parent, its definition, the
    // socket and the parent's node are all found; then adds 1 to astVersion
    // and sends astNodeChanged. Works on copy, which the caller writes back.
    void emptyParentSlot(WorkspaceModel& copy, const Uuid& blockID);
    // The same, starting from the connection that seats the child.
    void emptySlotOfConnection(WorkspaceModel& copy, const BlockConnection& connection);
    // The edit made on the stored document, which notifies no observer of
    // workspace, then workspaceVersion's step. Only for edits that keep the
    // blocks and their keys (the document's equality), that is for which
    // setWorkspace of an edited copy would be silent as well.
    void editInPlace(const std::function<void(WorkspaceModel&)>& edit);
    void removeBlockUsing(const Uuid& blockID, void (WorkspaceModel::*remover)(const Uuid&));
    const BlockDefinition* definitionOf(const WorkspaceBlock& block) const;
    // The place of the socket among the definition's input sockets.
    static std::optional<std::size_t> inputSocketIndex(const BlockDefinition& definition, const Uuid& socketID);
    // The node of the block when it is of the kind; nothing otherwise.
    std::optional<AnyASTNode> nodeOfBlock(const Uuid& blockID, NodeType::Kind kind) const;
    void send(const WorkspaceEvent& event) { eventPublisher_.send(event); }
    // In place, so observers always hear it; overflow stops the program.
    static void addOne(Observed<std::int64_t>& counter);

    Observed<WorkspaceModel> workspace_;
    Observed<ViewportState> viewport_;
    Observed<Size> viewportSize_;
    WorkspaceEventPublisher eventPublisher_;
    Observed<BlockDefinitions> blockDefinitions_;
    Observed<PaletteConfiguration> paletteConfiguration_;
    Observed<UndoCheckpoint> undoCheckpoint_;
    Observed<std::int64_t> blockCount_{0};
    Observed<std::int64_t> workspaceVersion_{0};
    Observed<std::int64_t> astVersion_{0};
    Observed<std::int64_t> userConnectCounter_{0};
    Observed<std::int64_t> userDisconnectCounter_{0};
};

} // namespace quorvane
