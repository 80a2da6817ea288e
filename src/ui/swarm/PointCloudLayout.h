// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/swarm/SwarmVector.h"

#include <array>
#include <optional>

namespace quorvane {

// Places shapes over the swarm view: turns rectangles on screen (in the same
// coordinates as the swarm's own rectangle, y growing downward) into world
// centres and sizes, with world y growing upward.
struct PointCloudLayout {
    struct Rect {
        double x = 0;
        double y = 0;
        double width = 0;
        double height = 0;
    };

    // The swarm view's rectangle on screen.
    Rect swarmRect;
    // The world size the whole swarm rectangle stands for.
    std::array<float, 2> baseScale{1, 1};
    // The world point at the middle of the swarm rectangle.
    SwarmVector baseCenter;

    // The world centre of `rect`; z is `depth` or the base centre's. Without a
    // swarm rectangle of positive size, the base centre.
    SwarmVector normalizedCenter(std::optional<float> depth, const Rect& rect) const;
    // The world size of `rect`; (0, 0) without a swarm rectangle of positive size.
    std::array<float, 2> normalizedScale(const Rect& rect) const;

private:
    bool hasArea() const { return swarmRect.width > 0 && swarmRect.height > 0; }
};

} // namespace quorvane
