// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Geometry.h"
#include "core/Uuid.h"

#include <optional>
#include <variant>

namespace quorvane {

// Whether a placed block is being dragged, and if so which, from where, to
// where, from which frame on the canvas and whether it sat in a parent's
// socket when the drag began. All coordinates are canvas points.
class DragState {
public:
    struct Dragging {
        Uuid blockID;
        Point startPosition;
        Point currentPosition;
        std::optional<Rect> initialCanvasFrame; // compared as rectangles (standardized)
        bool isChildBlock = false;

        friend bool operator==(const Dragging&, const Dragging&) = default;
    };

    static DragState idle() noexcept { return DragState(); }
    static DragState dragging(Dragging drag) noexcept { return DragState(drag); }

    bool isIdle() const noexcept { return std::holds_alternative<std::monostate>(value_); }
    // The drag in progress, or null while idle.
    const Dragging* drag() const noexcept { return std::get_if<Dragging>(&value_); }

    friend bool operator==(const DragState&, const DragState&) = default;

private:
    DragState() noexcept = default;
    explicit DragState(Dragging drag) noexcept
        : value_(drag)
    {
    }

    std::variant<std::monostate, Dragging> value_;
};

} // namespace quorvane
