// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Geometry.h"

#include <algorithm>

namespace quorvane {

// How the canvas shows the workspace: a workspace point w is drawn at
// offset + w * scale, so a canvas point c is the workspace point
// (c - offset) / scale.
struct ViewportState {
    // The range the controller's zoom and fit keep the scale in. A viewport
    // written whole is taken as it is.
    static constexpr double minimumScale = 0.1;
    static constexpr double maximumScale = 5.0;

    // The smallest scale conversions divide by, so that a degenerate scale
    // still gives finite workspace values.
    static constexpr double smallestDivisor = 0.0001;

    Point offset;       // canvas position of the workspace origin, in canvas points
    double scale = 1.0; // canvas points per workspace unit

    // The canvas point c as a workspace point: (c - offset) / max(scale, smallestDivisor).
    Point workspacePoint(Point canvas) const noexcept
    {
        const double divisor = std::max(scale, smallestDivisor);
        return {(canvas.x - offset.x) / divisor, (canvas.y - offset.y) / divisor};
    }
    // A canvas distance in workspace units, divided as workspacePoint does.
    Size workspaceDistance(Size canvas) const noexcept
    {
        const double divisor = std::max(scale, smallestDivisor);
        return {canvas.width / divisor, canvas.height / divisor};
    }

    // For tests and callers that compare; the controller notifies on every
    // write of its viewport, equal or not.
    friend bool operator==(const ViewportState&, const ViewportState&) = default;
};

} // namespace quorvane
