// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/BlockDragHandling.h"

#include "core/Diagnostics.h"
#include "core/catalogue/TypeValidator.h"
#include "core/workspace/WorkspaceBlock.h"
#include "editor/WorkspaceController.h"

#include <charconv>
#include <string>
#include <vector>

namespace quorvane {
namespace {

// The shortest text that reads back as the same double, whole numbers with a
// trailing ".0", as the diagnostic lines write coordinates: 240.0, 131.5.
std::string coordinateText(double value)
{
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, error == std::errc() ? end : buffer);
    // A point or an exponent already marks the text as a floating value, and the letter n catches
    // "inf" and "nan", so none of these gets a suffix. 240 is first written as "240" and becomes
    // "240.0", while 1e+25 stays as it is.
    if (text.find_first_of(".eEn") == std::string::npos)
        text += ".0";
    return text;
}

std::string pointText(Point point)
{
    return "(" + coordinateText(point.x) + ", " + coordinateText(point.y) + ")";
}

// Gives the centre of the frame after a shift, without changing the frame. A frame centred on
// (100, 40) with an offset of (30, -10) gives (130, 30).
Point centreOf(const Rect& frame, Size offset)
{
    return {frame.midX() + offset.width, frame.midY() + offset.height};
}

// The result points into the definition, so the caller must keep that definition alive while using
// it. An unknown id gives null.
const Socket* inputSocketWithID(const BlockDefinition& definition, const Uuid& socketID)
{
    for (const Socket& socket : definition.inputSockets())
        if (socket.id == socketID)
            return &socket;
    return nullptr;
}

} // namespace

BlockDragHandling::BlockDragHandling(WorkspaceController& controller, Uuid blockID)
    : controller_(controller)
    , blockID_(blockID)
{
}

// Looked up by id on each call instead of being held, so a block that leaves the document during a
// drag shows up as null, which the callers check for.
std::shared_ptr<WorkspaceBlock> BlockDragHandling::block() const
{
    return controller_.workspace().get().block(blockID_);
}

void BlockDragHandling::updateStartLocation()
{
    // Only the first call of a drag records the position. Later calls come after the block has
    // moved live, and taking that position as the start would add the translation twice. ended and
    // cancelled clear it for the next drag.
    if (startLocation_)
        return;
    if (const auto dragged = block())
        startLocation_ = dragged->position().get();
}

void BlockDragHandling::firstStageChanged(bool pressed)
{
    const auto dragged = block();
    // Keeps the frame as it was at the press; a child's reported centre and the release centre are
    // both worked out from it.
    if (pressed && dragged)
        initialCanvasFrame_ = dragged->blockPosition().get().frame;
}

void BlockDragHandling::secondStageChanged(bool pressed, std::optional<DragValue> drag)
{
    const auto dragged = block();
    if (!pressed || !dragged)
        return;
    // Entered once per drag, on the first pressed change that finds the block.
    if (!isDragging_) {
        // A default Rect means no frame has been captured yet, so the current one is taken as the
        // starting frame.
        if (initialCanvasFrame_ == Rect())
            initialCanvasFrame_ = dragged->blockPosition().get().frame;
        // Must be read before the live move below changes the position, since the drop later
        // passes it on as the point the move began from.
        dragStartWorkspacePosition_ = dragged->position().get();
        isDragging_ = true;
    }
    if (!drag)
        return;
    dragOffset_ = drag->translation;
    const Point start = startLocation_.value_or(dragged->position().get());
    const bool isRoot = dragged->isRootBlock();
    // The report comes before the live move: the canvas takes the undo
    // checkpoint on the first one, which must hold the block where it was.
    if (onDragStateChanged_) {
        // A root block reports the pointer's location. A child is not moved live, so its current
        // position is the centre of its starting frame shifted by the translation.
        const Point current = isRoot ? drag->location : centreOf(initialCanvasFrame_, drag->translation);
        onDragStateChanged_(DragState::dragging({.blockID = blockID_,
                                                 .startPosition = start,
                                                 .currentPosition = current,
                                                 .initialCanvasFrame = initialCanvasFrame_,
                                                 .isChildBlock = dragged->isChildBlock()}),
                            drag->location);
    }
    if (isRoot) {
        // Live, without a document write: the drop commits the move.
        const Size moved = controller_.viewport().get().workspaceDistance(drag->translation);
        dragged->position().set({start.x + moved.width, start.y + moved.height});
    }
}

void BlockDragHandling::ended(std::optional<DragValue> drag)
{
    startLocation_.reset();
    if (!hasGeometry_)
        return;
    isDragging_ = false;
    // The release centre and the start are copied out here because resetAndReportIdle clears the
    // fields they come from, and endDrag still needs them.
    const Point releaseCentre = centreOf(initialCanvasFrame_, dragOffset_);
    const std::optional<Point> start = dragStartWorkspacePosition_;
    // The canvas hears the end before the drop edits the document: an edit
    // may take this block's view away (a child leaving its socket, a root
    // block entering one), and a view that is gone reports nothing.
    resetAndReportIdle();
    if (drag)
        endDrag(releaseCentre, drag->location, start);
}

void BlockDragHandling::cancelled()
{
    startLocation_.reset();
    // Idle is reported only if a drag had begun. A press that never became one just has its
    // captured values cleared, as the canvas was told of no drag.
    const bool wasDragging = isDragging_;
    isDragging_ = false;
    if (wasDragging) {
        resetAndReportIdle();
        return;
    }
    dragOffset_ = {};
    initialCanvasFrame_ = {};
    dragStartWorkspacePosition_.reset();
}

// Clears the fields before calling out, so a callback that leads back into this object finds no
// values left from the finished drag.
void BlockDragHandling::resetAndReportIdle()
{
    dragOffset_ = {};
    initialCanvasFrame_ = {};
    dragStartWorkspacePosition_.reset();
    if (onDragStateChanged_)
        onDragStateChanged_(DragState::idle(), std::nullopt);
}

// Settles the drop by the first case that fits: the trash, then a socket, then the open canvas.
// The trash comes first, so a drop point over both the trash and a socket never reaches the socket
// search.
void BlockDragHandling::endDrag(Point releaseCentre, std::optional<Point> pointer, std::optional<Point> start)
{
    const auto dragged = block();
    if (!dragged)
        return;
    const Point dropPoint = pointer.value_or(releaseCentre);
    if (isOverTrash_ && onDroppedOnTrash_ && isOverTrash_(dropPoint)) {
        onDroppedOnTrash_(blockID_);
        return;
    }

    const std::optional<Target> target = findHoveredSocket(*dragged, dropPoint);
    if (!target) {
        // A child dropped on no socket leaves its parent. A root block was already moved live, so
        // its current position is the end of the move and only the two end points are handed to
        // the controller.
        if (dragged->isChildBlock())
            extractToCanvas(*dragged, releaseCentre);
        else if (start)
            controller_.moveBlockFromTo(blockID_, *start, dragged->position().get());
        return;
    }
    connect(*dragged, *target);
}

std::optional<BlockDragHandling::Target> BlockDragHandling::findHoveredSocket(const WorkspaceBlock& dragged,
                                                                              Point point) const
{
    // A copy of the table: the hover marks notify observers, which may edit.
    const WorkspaceModel workspace = controller_.workspace().get();
    const std::optional<Uuid> parentID = dragged.parentBlockID().get();
    for (const auto& [candidateID, candidate] : workspace.blocks) {
        // Skipping the parent means that a child released over its own parent finds no target
        // there and is taken out to the canvas, unless another block's socket lies under the
        // point. For a root block the empty parent id matches no candidate.
        if (candidateID == dragged.id() || candidateID == parentID)
            continue;
        const std::optional<Uuid> socketID =
            candidate->updateHoveredSocket(point, workspace.connectedSocketIDs(candidateID));
        // The first hit ends the search, so where sockets of several blocks overlap, map order
        // decides which one is used.
        if (socketID)
            return Target{candidate, *socketID};
    }
    return std::nullopt;
}

void BlockDragHandling::extractToCanvas(WorkspaceBlock& dragged, Point releaseCentre)
{
    Diagnostics::print("📤 BlockView.endDrag - extracting child block " + dragged.id().shortString()
                       + " to canvas at position " + pointText(releaseCentre));
    // Detaching comes first so that the release point, written afterwards, is the position that
    // stands. That point is in canvas coordinates and has to be converted before it is stored.
    controller_.detachBlock(blockID_);
    const Point position = controller_.viewport().get().workspacePoint(releaseCentre);
    dragged.position().set(position);
    controller_.moveBlock(blockID_, position);
}

// Does all its checks before the first edit, so a drop refused by any of them leaves the block's
// present parent link and connections as they were.
void BlockDragHandling::connect(WorkspaceBlock& dragged, const Target& target)
{
    const std::optional<BlockDefinition> draggedDefinition = controller_.blockDefinition(dragged.definitionID());
    if (!draggedDefinition || !draggedDefinition->outputSocket())
        return;
    const WorkspaceModel& workspace = controller_.workspace().get();
    // The target was found in a copy of the document, and observers of the hover marks may have
    // edited the real one since, so the block is looked up again.
    const auto targetBlock = workspace.block(target.block->id());
    if (!targetBlock)
        return;
    const std::optional<BlockDefinition> targetDefinition = controller_.blockDefinition(targetBlock->definitionID());
    if (!targetDefinition)
        return;
    const Socket* targetSocket = inputSocketWithID(*targetDefinition, target.socketID);
    const std::optional<Uuid> nodeID = dragged.astNodeID().get();
    if (!targetSocket || !nodeID)
        return;
    const std::optional<AnyASTNode> node = workspace.astNode(*nodeID);
    if (!node)
        return;

    Diagnostics::print("✅ BlockView.endDrag - found hovered socket: blockID=" + targetBlock->id().toString()
                       + ", socketID=" + targetSocket->id.toString());
    // The predicate accepts everything, which turns the connection map into the plain list the
    // cycle check takes. The link to the present parent is still in it, as detaching happens
    // later.
    const std::vector<BlockConnection> connections = workspace.filterConnections([](const BlockConnection&) {
        return true;
    });
    if (TypeValidator::validateSocket(*targetSocket, node->nodeType()) != ValidationResult::valid
        || TypeValidator::wouldCreateCycle(blockID_, targetBlock->id(), connections))
        return;

    // The old link goes before the new one is made, so the block is not plugged into two parents
    // at once.
    if (const std::optional<Uuid> parentID = dragged.parentBlockID().get()) {
        Diagnostics::print("🔄 BlockView.endDrag - extracting block " + dragged.id().shortString() + " from parent "
                           + parentID->shortString());
        controller_.detachBlock(blockID_);
    }
    // Copies: the controller's edits replace the document the references above point into.
    const Socket outputSocket = *draggedDefinition->outputSocket();
    const Socket inputSocket = *targetSocket;
    const Uuid targetID = targetBlock->id();
    const bool connected = controller_.createConnection(blockID_, outputSocket, targetID, inputSocket);
    Diagnostics::print(std::string("🔗 BlockView.endDrag - createConnection result: ")
                       + (connected ? "true" : "false") + ", fromBlock: " + dragged.id().shortString()
                       + ", toBlock: " + targetID.shortString() + ", toSocket: " + inputSocket.id.shortString());
}

} // namespace quorvane
