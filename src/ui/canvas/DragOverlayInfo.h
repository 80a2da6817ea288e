// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Geometry.h"
#include "core/Uuid.h"

namespace quorvane {

// The floating copy of a block pulled out of a socket: which block, the
// frame it started from and how far it has moved, both in the zoomed layer's
// workspace units, the space the canvas draws the copy in.
struct DragOverlayInfo {
    Uuid blockID;
    Rect initialCanvasFrame;
    Size dragOffset;

    // Where the copy's centre is drawn: the start frame's centre moved by the offset.
    Point currentCenter() const
    {
        return {initialCanvasFrame.midX() + dragOffset.width, initialCanvasFrame.midY() + dragOffset.height};
    }

    friend bool operator==(const DragOverlayInfo&, const DragOverlayInfo&) = default;
};

} // namespace quorvane
