// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/session/SceneViewModel.h"

#include <algorithm>
#include <memory>

namespace quorvane {
namespace {

// Where the canvas is assumed to start in the window while its frame is too
// small to be trusted (below the game screen's header).
constexpr double fallbackCanvasTop = 100.0;

} // namespace

// Filters the block registry down to the palette and turns a drag from it into a placed block. A
// drop passes from window to canvas to workspace coordinates, then adds the node, the block and,
// over a socket, the connection. The canvas frame, drop target and viewport are shared session
// state, so they must be current before a drop.
std::vector<BlockDefinition> SceneViewModel::paletteBlockDefinitions() const
{
    const std::optional<std::set<std::string>>& visible = visiblePaletteBlockNames_.get();
    std::vector<BlockDefinition> offered;
    // An empty set offers nothing; only an absent one lifts the filter.
    for (const auto& [id, definition] : controller().blockDefinitions().get())
        if (!visible || visible->contains(definition.name()))
            offered.push_back(definition);
    return offered;
}

void SceneViewModel::addBlockFromPalette(const BlockDefinition& definition, Point dropPoint)
{
    const Rect canvasFrame = canvasGlobalFrame_.get();
    if (!canvasFrame.contains(dropPoint))
        return;
    const std::optional<PaletteDropTarget> target = paletteDropTarget_.get();
    // Taken after the frame test, so a missed drop leaves no undo step, and before the first edit,
    // so the snapshot lacks the new block.
    recordUndoCheckpoint();

    WorkspaceController& editor = controller();
    const Point canvasPoint = hasUsableCanvasFrame()
        ? Point{dropPoint.x - canvasFrame.minX(), dropPoint.y - canvasFrame.minY()}
        : Point{dropPoint.x, dropPoint.y - fallbackCanvasTop};
    const ViewportState viewport = editor.viewport().get();
    // Undoes the viewport's pan, then its zoom: canvas x 130 with offset 30 and scale 2 gives 50.
    const Point position{(canvasPoint.x - viewport.offset.x) / viewport.scale,
                         (canvasPoint.y - viewport.offset.y) / viewport.scale};

    const AnyASTNode node = definition.makeASTNode();
    // The node goes in first because the block refers to it only by id.
    editor.notifyASTNodeChanged(node);
    const Uuid blockID = Uuid::random();
    editor.addBlock(std::make_shared<WorkspaceBlock>(blockID, definition.id(), position, node.id(), std::nullopt,
                                                     std::nullopt));
    setLastAddedBlockID(blockID);

    // Leaving here also skips the clearing write below, which would notify even with no target
    // set.
    if (!target)
        return;
    // A refused connection leaves the block where it was dropped, as a root.
    if (const std::optional<Socket>& output = definition.outputSocket())
        editor.createConnection(blockID, *output, target->parentBlockID, dropTargetSocket(*target));
    setPaletteDropTarget(std::nullopt);
}

// Goes from parent block to definition to input socket; a miss at any step ends in the bare
// socket.
Socket SceneViewModel::dropTargetSocket(const PaletteDropTarget& target) const
{
    const auto parent = controller().workspace().get().block(target.parentBlockID);
    const std::optional<BlockDefinition> definition =
        parent ? controller().blockDefinition(parent->definitionID()) : std::nullopt;
    if (definition) {
        const auto& inputs = definition->inputSockets();
        const auto socket = std::ranges::find(inputs, target.socketID, &Socket::id);
        if (socket != inputs.end())
            return *socket;
    }
    return Socket{target.socketID, SocketType{}, SocketPosition{}, std::nullopt};
}

// Stops at canvas coordinates, without pan or zoom, and unlike a drop has no fallback origin.
std::optional<Point> SceneViewModel::dragPreviewLocationInCanvas() const
{
    const std::optional<Point>& location = dragPreviewLocation_.get();
    if (!location || !hasUsableCanvasFrame())
        return std::nullopt;
    const Rect& canvasFrame = canvasGlobalFrame_.get();
    return Point{location->x - canvasFrame.minX(), location->y - canvasFrame.minY()};
}

} // namespace quorvane
