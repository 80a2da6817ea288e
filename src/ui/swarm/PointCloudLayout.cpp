// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/swarm/PointCloudLayout.h"

namespace quorvane {

// Maps screen rectangles linearly into the world: a centre by its place within swarmRect, a size
// by its share of it.
SwarmVector PointCloudLayout::normalizedCenter(std::optional<float> depth, const Rect& rect) const
{
    SwarmVector center{baseCenter.x, baseCenter.y, depth.value_or(baseCenter.z)};
    if (!hasArea())
        return center;
    const double nx = (rect.x + rect.width / 2 - swarmRect.x) / swarmRect.width;
    const double ny = (rect.y + rect.height / 2 - swarmRect.y) / swarmRect.height;
    // With nx = 0.75 and a world 4 wide, x moves by 0.5 * 4 * 0.5 = 1 to the right of the base
    // centre.
    center.x += float(2 * nx - 1) * baseScale[0] * 0.5f;
    center.y += float(1 - 2 * ny) * baseScale[1] * 0.5f;
    return center;
}

std::array<float, 2> PointCloudLayout::normalizedScale(const Rect& rect) const
{
    if (!hasArea())
        return {0, 0};
    return {float(rect.width / swarmRect.width) * baseScale[0], float(rect.height / swarmRect.height) * baseScale[1]};
}

} // namespace quorvane
