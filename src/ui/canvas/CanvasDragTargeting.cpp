// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/canvas/CanvasDragTargeting.h"

#include "core/catalogue/BlockDefinition.h"
#include "core/catalogue/SocketType.h"
#include "core/catalogue/TypeValidator.h"
#include "core/workspace/WorkspaceBlock.h"
#include "core/workspace/WorkspaceModel.h"
#include "editor/ViewportState.h"
#include "editor/WorkspaceController.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace quorvane {
namespace {

// Works out which sockets a drag over the canvas could fill, along two paths that share the target
// fields. A placed block's report runs from updateDragInCanvas into updateSocketTargets, which
// relies on the blocks' own hover tests; a palette drag runs from updatePaletteDrag into
// nearestFreeSocket, which reads measured frames and leaves hover state alone. Both paths set the
// accepting and rejecting sets, the active target and the ghost label, while the palette drop
// target is written by the palette path alone. Blocks, definitions and the viewport are read
// afresh from the controller.
double distanceToCentre(Point point, const Rect& frame)
{
    return std::hypot(point.x - frame.midX(), point.y - frame.midY());
}

const Socket* inputSocket(const BlockDefinition& definition, const Uuid& socketID)
{
    const auto& sockets = definition.inputSockets();
    const auto found = std::find_if(sockets.begin(), sockets.end(),
                                    [&](const Socket& socket) { return socket.id == socketID; });
    return found == sockets.end() ? nullptr : &*found;
}

} // namespace

CanvasDragTargeting::CanvasDragTargeting(WorkspaceController& controller)
    : controller_(controller)
{
}

Rect CanvasDragTargeting::trashRect(double canvasWidth)
{
    // Measured from the right edge: a canvas 800 wide gives x = 800 - 56 - 16 = 728, so the square
    // spans 728 to 784 across and 16 to 72 down.
    return {canvasWidth - trashSide - trashInset, trashInset, trashSide, trashSide};
}

bool CanvasDragTargeting::isPointOverTrash(Point point, double canvasWidth) const
{
    if (trashRect(canvasWidth).contains(point))
        return true;
    return isOverPalette_ && isOverPalette_(point);
}

void CanvasDragTargeting::updateDragInCanvas(const DragState& state, std::optional<Point> location,
                                             double canvasWidth)
{
    // Read before the state is overwritten on the next line; afterwards the first report of a drag
    // could not be told from a later one.
    const bool wasIdle = currentDragState_.isIdle();
    currentDragState_ = state;
    const DragState::Dragging* drag = state.drag();
    if (!drag) {
        dragFingerPositionInCanvas_.reset();
        dragOverlayInfo_.reset();
        clearTargets();
        isTrashHighlighted_ = false;
        paletteHighlighted_ = false;
        return;
    }
    // One undo step per drag, taken before the block view's drop edits anything.
    if (wasIdle) {
        if (const auto& checkpoint = controller_.undoCheckpoint().get().action)
            checkpoint();
    }
    const auto dragged = controller_.workspace().get().block(drag->blockID);
    if (!dragged)
        return;
    const Point point = location.value_or(drag->currentPosition);
    dragFingerPositionInCanvas_ = point;

    const bool overPalette = isOverPalette_ && isOverPalette_(point);
    paletteHighlighted_ = overPalette;
    isTrashHighlighted_ = trashRect(canvasWidth).contains(point) || overPalette;

    // A root block's own view follows the pointer; only a block pulled out of
    // a socket needs a copy drawn above the others.
    if (drag->isChildBlock && drag->initialCanvasFrame) {
        const Rect& frame = *drag->initialCanvasFrame;
        const double s = divisor();
        // The offset is a difference of two canvas points, so the viewport offset cancels and only
        // the scale is divided out. With the frame's centre at x = 200, the pointer at 260 and
        // scale 2, the copy moves 30 workspace units, which puts its centre under the pointer.
        dragOverlayInfo_ = DragOverlayInfo{
            .blockID = drag->blockID,
            .initialCanvasFrame = canvasRectToWorkspace(frame),
            .dragOffset = {(drag->currentPosition.x - frame.midX()) / s, (drag->currentPosition.y - frame.midY()) / s},
        };
    }

    const auto& definitions = controller_.blockDefinitions().get();
    const auto definition = definitions.find(dragged->definitionID());
    if (definition == definitions.end()) {
        clearTargets();
        return;
    }
    updateSocketTargets(drag->blockID, nodeTypeOfBlock(*dragged), definition->second.label(), point);
}

void CanvasDragTargeting::updateSocketTargets(const Uuid& blockID, std::optional<NodeType> nodeType,
                                              const std::string& label, Point point)
{
    const WorkspaceModel& workspace = controller_.workspace().get();
    if (!nodeType || !workspace.block(blockID)) {
        clearTargets();
        return;
    }
    const auto& definitions = controller_.blockDefinitions().get();
    // Flattened once ahead of the loop, because the cycle check takes a plain list and may run for
    // several candidate sockets.
    const std::vector<BlockConnection> connections = [&] {
        std::vector<BlockConnection> all;
        all.reserve(workspace.connections.size());
        for (const auto& [id, connection] : workspace.connections)
            all.push_back(connection);
        return all;
    }();

    SocketTargets accepting;
    SocketTargets rejecting;
    std::optional<SocketTarget> best;
    double bestDistance = 0.0;
    for (const auto& [id, block] : workspace.blocks) {
        // updateHover also records hover state on the block, so the loop must visit every other
        // block and not stop at the first hit. The dragged block is skipped before the call and
        // cannot become its own target.
        if (id == blockID || !block->updateHover(point))
            continue;
        const auto hovered = block->updateHoveredSocket(point, workspace.connectedSocketIDs(id));
        if (!hovered)
            continue;
        const auto definition = definitions.find(block->definitionID());
        if (definition == definitions.end())
            continue;
        const Socket* socket = inputSocket(definition->second, *hovered);
        if (!socket)
            continue;
        const SocketTarget target{id, *hovered};
        // The lookup throws for a missing key, so it relies on the hovered socket being one of the
        // block's measured sockets.
        const double distance = distanceToCentre(point, block->blockPosition().get().socketsPositions.at(*hovered));
        // The nearest socket becomes the active target whether it accepts or refuses the block; at
        // equal distance the one visited first stays.
        if (!best || distance < bestDistance) {
            best = target;
            bestDistance = distance;
        }
        // A socket of a fitting type still refuses when plugging the dragged block into this one
        // would close a loop in the connections.
        const bool refused = !accepts(socket->type, *nodeType)
            || TypeValidator::wouldCreateCycle(blockID, id, connections);
        (refused ? rejecting : accepting).insert(target);
    }
    accepting_ = std::move(accepting);
    rejecting_ = std::move(rejecting);
    activeSocketTarget_ = best;
    ghostPreviewLabel_ = best ? std::optional<std::string>(label) : std::nullopt;
}

void CanvasDragTargeting::updatePaletteDrag(std::optional<Point> location, const BlockDefinition* definition)
{
    if (!location || !definition) {
        paletteDropTarget_.reset();
        // A placed block's drag owns the highlights while it lasts.
        if (currentDragState_.isIdle())
            clearTargets();
        return;
    }
    const auto found = nearestFreeSocket(*location);
    if (!found) {
        clearTargets();
        paletteDropTarget_.reset();
        return;
    }
    const SocketTarget target{found->blockID, found->socket.id};
    activeSocketTarget_ = target;
    ghostPreviewLabel_ = definition->label();
    // The type alone decides here: a block still coming from the palette has no connections that
    // could form a cycle. A refusing socket keeps its highlight and ghost label but leaves no drop
    // target.
    if (accepts(found->socket.type, definition->astNode())) {
        accepting_ = {target};
        rejecting_.clear();
        paletteDropTarget_ = PaletteDropTarget{found->blockID, found->socket.id};
    } else {
        accepting_.clear();
        rejecting_ = {target};
        paletteDropTarget_.reset();
    }
}

std::optional<CanvasDragTargeting::FreeSocket> CanvasDragTargeting::nearestFreeSocket(Point point) const
{
    struct Candidate {
        FreeSocket free;
        double distance;
    };
    const WorkspaceModel& workspace = controller_.workspace().get();
    const auto& definitions = controller_.blockDefinitions().get();
    std::vector<Candidate> childCandidates;
    std::vector<Candidate> rootCandidates;
    for (const auto& [id, block] : workspace.blocks) {
        const BlockPosition& measured = block->blockPosition().get();
        const auto definition = definitions.find(block->definitionID());
        // The point must lie inside the block's own frame, so the wider reach around a socket does
        // not extend beyond its block.
        if (!measured.frame.contains(point) || definition == definitions.end())
            continue;
        const auto occupied = workspace.connectedSocketIDs(id);
        for (const auto& [socketID, frame] : measured.socketsPositions) {
            const double distance = distanceToCentre(point, frame);
            // For a 40 by 20 socket the reach is 0.9 * 40 = 36 points from its centre.
            const bool near = frame.contains(point)
                || distance <= proximityFactor * std::max(frame.width(), frame.height());
            const Socket* socket = near ? inputSocket(definition->second, socketID) : nullptr;
            if (!socket || occupied.contains(socketID))
                continue;
            (block->isChildBlock() ? childCandidates : rootCandidates)
                .push_back({FreeSocket{id, *socket}, distance});
        }
    }
    // Child candidates go first and the search below replaces its best only on a strictly smaller
    // distance. A child and a root socket both 10 away give the child's; a root socket at 9 wins
    // over it.
    childCandidates.insert(childCandidates.end(), rootCandidates.begin(), rootCandidates.end());
    const Candidate* best = nullptr;
    for (const Candidate& candidate : childCandidates) {
        if (!best || candidate.distance < best->distance)
            best = &candidate;
    }
    return best ? std::optional<FreeSocket>(best->free) : std::nullopt;
}

std::optional<NodeType> CanvasDragTargeting::nodeTypeOfBlock(const WorkspaceBlock& block) const
{
    const auto& nodeID = block.astNodeID().get();
    if (!nodeID)
        return std::nullopt;
    const auto node = controller_.workspace().get().astNode(*nodeID);
    return node ? std::optional<NodeType>(node->nodeType()) : std::nullopt;
}

// The offset is in canvas points, so it is subtracted before dividing. With offset 100 and scale
// 2, x = 300 becomes 100 and a width of 80 becomes 40.
Rect CanvasDragTargeting::canvasRectToWorkspace(const Rect& rect) const
{
    const Point offset = controller_.viewport().get().offset;
    const double s = divisor();
    return {(rect.origin.x - offset.x) / s, (rect.origin.y - offset.y) / s, rect.size.width / s,
            rect.size.height / s};
}

std::optional<Uuid> CanvasDragTargeting::draggedChildBlockID() const
{
    const DragState::Dragging* drag = currentDragState_.drag();
    return drag && drag->isChildBlock ? std::optional<Uuid>(drag->blockID) : std::nullopt;
}

// Leaves the palette drop target alone; updatePaletteDrag resets that itself wherever it calls
// this.
void CanvasDragTargeting::clearTargets()
{
    accepting_.clear();
    rejecting_.clear();
    activeSocketTarget_.reset();
    ghostPreviewLabel_.reset();
}

// The lower bound keeps a zero or tiny scale from making the workspace coordinates infinite or
// huge.
double CanvasDragTargeting::divisor() const
{
    return std::max(controller_.viewport().get().scale, ViewportState::smallestDivisor);
}

} // namespace quorvane
