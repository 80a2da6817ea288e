// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Geometry.h"
#include "core/Uuid.h"
#include "core/catalogue/Socket.h"
#include "core/expression/NodeType.h"
#include "editor/DragState.h"
#include "ui/canvas/DragOverlayInfo.h"
#include "core/workspace/SocketTarget.h"

#include <functional>
#include <optional>
#include <string>
#include <unordered_set>

namespace quorvane {

class BlockDefinition;
class WorkspaceBlock;
class WorkspaceController;

// What the workspace canvas shows while something is dragged over it: the
// empty sockets that would take the dragged block (accepting) or refuse it
// (rejecting), the one socket a drop would go to with the dragged block's
// label as a ghost, the trash and palette highlights, the socket a palette
// drop would fill and the floating copy of a block pulled out of a socket.
//
// Every update recomputes the targets from the whole workspace; nothing is
// cached between updates. All points are canvas points. The only writes
// outside this object are the hover fields of the workspace's blocks, left
// as the last placed-block targeting pass set them, and the controller's
// undo checkpoint, run once when a placed block's drag begins.
//
// Single-threaded; the controller must outlive this object.
class CanvasDragTargeting {
public:
    using SocketTargets = std::unordered_set<SocketTarget>;
    // Whether a canvas point lies over the palette; the game screen's holds
    // left of the canvas.
    using PalettePredicate = std::function<bool(Point canvasPoint)>;

    struct PaletteDropTarget {
        Uuid parentBlockID;
        Uuid socketID;

        friend bool operator==(const PaletteDropTarget&, const PaletteDropTarget&) = default;
    };
    struct FreeSocket {
        Uuid blockID;
        Socket socket;
    };

    // The trash zone: a 56-point square 16 points in from the canvas's top
    // right corner.
    static constexpr double trashSide = 56.0;
    static constexpr double trashInset = 16.0;
    // A palette drag aims at a socket whose centre is within this many times
    // the longer side of its frame, even from outside the frame.
    static constexpr double proximityFactor = 0.9;

    explicit CanvasDragTargeting(WorkspaceController& controller);

    void setIsOverPalette(PalettePredicate predicate) { isOverPalette_ = std::move(predicate); }

    static Rect trashRect(double canvasWidth);
    // In the trash zone, or else over the palette when a predicate is set.
    bool isPointOverTrash(Point point, double canvasWidth) const;

    // A placed block's drag report: `location` is the pointer (always given
    // with dragging). Idle clears every highlight and the floating copy. The
    // first dragging report after idle runs the undo checkpoint before
    // anything else. The ghost label is the dragged block's own label, also
    // for a block nested in a socket, whose report travels through its root
    // block's view.
    void updateDragInCanvas(const DragState& state, std::optional<Point> location, double canvasWidth);
    // A palette drag moved, or its definition changed; either absent means
    // the drag is over. Never touches the trash and palette highlights or the
    // floating copy.
    void updatePaletteDrag(std::optional<Point> location, const BlockDefinition* definition);

    // Targeting of a placed block under the point; no node type (the block
    // has no expression node) clears the targets.
    void updateSocketTargets(const Uuid& blockID, std::optional<NodeType> nodeType, const std::string& label,
                             Point point);
    // The nearest free input socket a palette drop at the point would fill;
    // a child block's socket wins over a root block's at equal distance.
    std::optional<FreeSocket> nearestFreeSocket(Point point) const;
    std::optional<NodeType> nodeTypeOfBlock(const WorkspaceBlock& block) const;
    // A canvas rectangle in the zoomed layer's workspace units.
    Rect canvasRectToWorkspace(const Rect& rect) const;
    // The block pulled out of a socket, while one is.
    std::optional<Uuid> draggedChildBlockID() const;

    const DragState& currentDragState() const noexcept { return currentDragState_; }
    const std::optional<Point>& dragFingerPositionInCanvas() const noexcept { return dragFingerPositionInCanvas_; }
    const SocketTargets& acceptingSocketTargets() const noexcept { return accepting_; }
    const SocketTargets& rejectingSocketTargets() const noexcept { return rejecting_; }
    const std::optional<SocketTarget>& activeSocketTarget() const noexcept { return activeSocketTarget_; }
    const std::optional<std::string>& ghostPreviewLabel() const noexcept { return ghostPreviewLabel_; }
    const std::optional<DragOverlayInfo>& dragOverlayInfo() const noexcept { return dragOverlayInfo_; }
    bool isTrashHighlighted() const noexcept { return isTrashHighlighted_; }
    bool paletteHighlighted() const noexcept { return paletteHighlighted_; }
    const std::optional<PaletteDropTarget>& paletteDropTarget() const noexcept { return paletteDropTarget_; }

private:
    void clearTargets();
    double divisor() const;

    WorkspaceController& controller_;
    PalettePredicate isOverPalette_;

    DragState currentDragState_ = DragState::idle();
    std::optional<Point> dragFingerPositionInCanvas_;
    SocketTargets accepting_;
    SocketTargets rejecting_;
    std::optional<SocketTarget> activeSocketTarget_;
    std::optional<std::string> ghostPreviewLabel_;
    std::optional<DragOverlayInfo> dragOverlayInfo_;
    bool isTrashHighlighted_ = false;
    bool paletteHighlighted_ = false;
    std::optional<PaletteDropTarget> paletteDropTarget_;
};

} // namespace quorvane
