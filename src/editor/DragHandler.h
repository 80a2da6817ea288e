// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Clock.h"
#include "core/Geometry.h"
#include "core/Uuid.h"
#include "editor/DragState.h"

#include <optional>

namespace quorvane {

// Turns the pointer events of the workspace canvas into DragState changes and
// decides when a press has become a long press. The drag (state) and the
// press are independent: a press survives the end of a drag, and a drag ends
// when the pointer wanders off a press (see checkLongPress).
class DragHandler {
public:
    // What endDrag hands back; the start position is not part of it.
    struct DragResult {
        Uuid blockID;
        Point finalPosition;
        std::optional<Rect> initialCanvasFrame;
        bool isChildBlock = false;

        friend bool operator==(const DragResult&, const DragResult&) = default;
    };

    // The clock must outlive the handler.
    explicit DragHandler(const Clock& clock = SystemClock::shared()) noexcept;

    const DragState& state() const noexcept { return state_; }

    // Seconds a press must last to be long (0.3 to begin with).
    double longPressThreshold() const noexcept { return longPressThreshold_; }
    void setLongPressThreshold(double seconds) noexcept { longPressThreshold_ = seconds; }
    // Canvas points the pointer may move during a press before the press is
    // given up (5.0 to begin with).
    double dragThreshold() const noexcept { return dragThreshold_; }
    void setDragThreshold(double points) noexcept { dragThreshold_ = points; }

    // Records a press at the point, now, replacing any earlier press. The
    // drag is not touched.
    void beginLongPress(Point point);
    // Asked while the pointer is held at point. False without a press. A
    // pointer farther than dragThreshold from the press gives the press up
    // and ends any drag (false). Otherwise whether the press has lasted at
    // least longPressThreshold. Both limits are inclusive on the side of the press.
    bool checkLongPress(Point point);
    // Starts (or replaces) a drag at the point and clears any press.
    void startDrag(Uuid blockID, Point point, std::optional<Rect> initialCanvasFrame, bool isChildBlock);
    // Moves the drag's current position; does nothing while idle.
    void updateDrag(Point point);
    // Ends the drag; nothing while idle. The press is not touched.
    std::optional<DragResult> endDrag();
    // Idle, no press, whatever the state.
    void cancel() noexcept;

    // Views into the drag in progress; nothing (false) while idle.
    std::optional<Point> currentPosition() const noexcept;
    std::optional<Uuid> draggedBlockID() const noexcept;
    std::optional<Rect> initialCanvasFrame() const noexcept;
    bool isChildBlock() const noexcept;

private:
    struct Press {
        Clock::TimePoint startTime;
        Point startLocation;
    };

    const Clock* clock_;
    DragState state_ = DragState::idle();
    double longPressThreshold_ = 0.3;
    double dragThreshold_ = 5.0;
    std::optional<Press> press_;
};

} // namespace quorvane
