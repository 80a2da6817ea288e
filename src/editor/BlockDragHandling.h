// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Geometry.h"
#include "core/Uuid.h"
#include "editor/DragState.h"

#include <functional>
#include <memory>
#include <optional>

namespace quorvane {

class WorkspaceBlock;
class WorkspaceController;

// The press-and-drag of one placed block and what its release does: delete
// it over the trash, plug it into the free socket under the pointer, pull a
// child out of its socket onto the canvas, or keep a moved root block where
// it was dropped. The block's view feeds it the gesture's values; every
// document change goes through the controller.
//
// The gesture is a long press followed by a drag. Its values come in two
// stages: the first while the press is held (pressed is whether the press is
// still on), the second once the long press has succeeded, with a drag value
// as soon as the pointer has moved far enough.
//
// Coordinates: frames, drag values and the trash test are canvas points; the
// block's position and the start positions are workspace points (see
// ViewportState). The block is looked up by id at every step, so a block
// removed during the drag makes the steps that need it do nothing.
//
// Single-threaded; the controller must outlive this object.
class BlockDragHandling {
public:
    struct DragValue {
        Size translation; // since the press, canvas points
        Point location;   // the pointer, canvas point
    };

    // Each may be empty. Without either trash callback no drop deletes;
    // without the drag-state callback nothing is reported.
    using DragStateCallback = std::function<void(const DragState& state, std::optional<Point> location)>;
    using TrashTest = std::function<bool(Point canvasPoint)>;
    using TrashDrop = std::function<void(const Uuid& blockID)>;

    BlockDragHandling(WorkspaceController& controller, Uuid blockID);

    const Uuid& blockID() const noexcept { return blockID_; }
    void setBlockID(Uuid blockID) { blockID_ = blockID; }

    void setOnDragStateChanged(DragStateCallback callback) { onDragStateChanged_ = std::move(callback); }
    void setIsOverTrash(TrashTest test) { isOverTrash_ = std::move(test); }
    void setOnDroppedOnTrash(TrashDrop drop) { onDroppedOnTrash_ = std::move(drop); }

    // The view's drag state, read by the view to draw the block.
    bool isDragging() const noexcept { return isDragging_; }
    Size dragOffset() const noexcept { return dragOffset_; }
    Rect initialCanvasFrame() const noexcept { return initialCanvasFrame_; }
    std::optional<Point> dragStartWorkspacePosition() const noexcept { return dragStartWorkspacePosition_; }
    std::optional<Point> startLocation() const noexcept { return startLocation_; }

    // The view has measured the block once; until then a release changes nothing.
    void recordGeometry() noexcept { hasGeometry_ = true; }
    bool hasGeometry() const noexcept { return hasGeometry_; }

    // --- The gesture's handlers, in the order the view calls them for one update.

    // Captures the block's position at the gesture's first update.
    void updateStartLocation();
    void firstStageChanged(bool pressed);
    void secondStageChanged(bool pressed, std::optional<DragValue> drag);
    // The end of a gesture that reached the second stage; drag is its last
    // drag value, if any. Resets the drag state, reports idle, then resolves
    // the drop (endDrag) when there is a drag value.
    void ended(std::optional<DragValue> drag);
    // The gesture stopped without an end value (a press released or moved
    // away too early, or taken by the system): forgets the start location,
    // and a drag in progress ends without a drop, reporting idle, so that
    // the canvas never keeps showing a drag that is over.
    void cancelled();

    // Resolves a release: releaseCentre and pointer are canvas points, start
    // is the block's workspace position when the drag began.
    void endDrag(Point releaseCentre, std::optional<Point> pointer, std::optional<Point> start);

private:
    struct Target {
        std::shared_ptr<WorkspaceBlock> block;
        Uuid socketID;
    };

    std::shared_ptr<WorkspaceBlock> block() const;
    // The first block, other than the dragged one and its parent, with a free
    // socket under the point; leaves the hover marks of the search behind.
    std::optional<Target> findHoveredSocket(const WorkspaceBlock& dragged, Point point) const;
    void extractToCanvas(WorkspaceBlock& dragged, Point releaseCentre);
    void connect(WorkspaceBlock& dragged, const Target& target);
    void resetAndReportIdle();

    WorkspaceController& controller_;
    Uuid blockID_;
    DragStateCallback onDragStateChanged_;
    TrashTest isOverTrash_;
    TrashDrop onDroppedOnTrash_;

    std::optional<Point> startLocation_;
    bool isDragging_ = false;
    Size dragOffset_;
    Rect initialCanvasFrame_;
    std::optional<Point> dragStartWorkspacePosition_;
    bool hasGeometry_ = false;
};

} // namespace quorvane
