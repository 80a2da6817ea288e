// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Geometry.h"

namespace quorvane {

// Where a block dropped on the canvas may lie: wholly in view, at least
// `margin` in from every edge so that the canvas's rounded corners cut none
// of it.
struct CanvasPlacement {
    static constexpr double margin = 12.0;

    // How far a block's frame, in canvas points, must move to lie in a canvas
    // of that size; zero when it already does. A frame too large for the
    // canvas keeps its top left corner in view.
    static Size shiftIntoView(const Rect& frame, Size canvasSize);
};

} // namespace quorvane
