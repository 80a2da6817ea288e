// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Geometry.h"

namespace quorvane {

// How the canvas shows the workspace: a workspace point w is drawn at
// offset + w * scale, so a canvas point c is the workspace point
// (c - offset) / scale.
struct ViewportState {
    // The range the controller's zoom and fit keep the scale in. A viewport
    // written whole is taken as it is.
    static constexpr double minimumScale = 0.1;
    static constexpr double maximumScale = 5.0;

    Point offset;       // canvas position of the workspace origin, in canvas points
    double scale = 1.0; // canvas points per workspace unit

    // For tests and callers that compare; the controller notifies on every
    // write of its viewport, equal or not.
    friend bool operator==(const ViewportState&, const ViewportState&) = default;
};

} // namespace quorvane
