// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/DragHandler.h"

#include <chrono>
#include <cmath>

namespace quorvane {

// Keeps a press and a drag as two separate values and moves from one to the other as pointer
// events arrive. beginLongPress stores a time and a place, checkLongPress measures both against
// the thresholds, and startDrag uses up the press. After that updateDrag rewrites the drag and
// endDrag hands it out once.
DragHandler::DragHandler(const Clock& clock) noexcept
    : clock_(&clock)
{
}

void DragHandler::beginLongPress(Point point)
{
    press_ = Press{clock_->now(), point};
}

bool DragHandler::checkLongPress(Point point)
{
    if (!press_)
        return false;
    const double elapsedSeconds = std::chrono::duration<double>(clock_->now() - press_->startTime).count();
    const double dx = point.x - press_->startLocation.x;
    const double dy = point.y - press_->startLocation.y;
    const double distance = std::sqrt(dx * dx + dy * dy);
    // With the initial threshold of 5, a press at (0, 0) still holds with the pointer at (3, 4), a
    // distance of exactly 5; at (4, 4), about 5.66, the press and any drag end.
    if (dragThreshold_ < distance) {
        cancel();
        return false;
    }
    return longPressThreshold_ <= elapsedSeconds;
}

void DragHandler::startDrag(Uuid blockID, Point point, std::optional<Rect> initialCanvasFrame, bool isChildBlock)
{
    state_ = DragState::dragging({
        .blockID = blockID,
        .startPosition = point,
        .currentPosition = point,
        .initialCanvasFrame = initialCanvasFrame,
        .isChildBlock = isChildBlock,
    });
    press_.reset();
}

void DragHandler::updateDrag(Point point)
{
    if (const DragState::Dragging* drag = state_.drag()) {
        // drag() gives read-only access, so the move is made on a copy that then replaces the
        // whole state.
        DragState::Dragging moved = *drag;
        moved.currentPosition = point;
        state_ = DragState::dragging(moved);
    }
}

std::optional<DragHandler::DragResult> DragHandler::endDrag()
{
    const DragState::Dragging* drag = state_.drag();
    if (!drag)
        return std::nullopt;
    // Copied out before the state turns idle, because drag points into state_ and that assignment
    // destroys what it points to.
    DragResult result{drag->blockID, drag->currentPosition, drag->initialCanvasFrame, drag->isChildBlock};
    state_ = DragState::idle();
    return result;
}

void DragHandler::cancel() noexcept
{
    state_ = DragState::idle();
    press_.reset();
}

std::optional<Point> DragHandler::currentPosition() const noexcept
{
    if (const auto* drag = state_.drag())
        return drag->currentPosition;
    return std::nullopt;
}

std::optional<Uuid> DragHandler::draggedBlockID() const noexcept
{
    if (const auto* drag = state_.drag())
        return drag->blockID;
    return std::nullopt;
}

std::optional<Rect> DragHandler::initialCanvasFrame() const noexcept
{
    if (const auto* drag = state_.drag())
        return drag->initialCanvasFrame;
    return std::nullopt;
}

bool DragHandler::isChildBlock() const noexcept
{
    const auto* drag = state_.drag();
    return drag && drag->isChildBlock;
}

} // namespace quorvane
