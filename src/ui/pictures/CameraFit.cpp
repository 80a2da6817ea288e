// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/pictures/CameraFit.h"

#include <algorithm>

namespace quorvane {

CameraFit CameraFit::fit(const VoxelBounds& bounds, float paddingScale)
{
    // tan(15°), half the field of view, in single precision as the radius is.
    constexpr float tanHalfFieldOfView = 0.26794916f;
    CameraFit fit;
    fit.target = {(bounds.minX + bounds.maxX) * 0.5, (bounds.minY + bounds.maxY) * 0.5,
                  (bounds.minZ + bounds.maxZ) * 0.5};
    // Each cell is a unit wide, so the box reaches half a cell past its indices.
    fit.radius = std::max({0.5f, float(bounds.maxX - bounds.minX) * 0.5f + 0.5f,
                           float(bounds.maxY - bounds.minY) * 0.5f + 0.5f,
                           float(bounds.maxZ - bounds.minZ) * 0.5f + 0.5f});
    const float distance = fit.radius / tanHalfFieldOfView * paddingScale + 0.45f * fit.radius;
    fit.distance = distance;
    fit.position = {fit.target.x + 0.7 * fit.radius, fit.target.y + 0.6 * fit.radius, fit.target.z + distance};
    return fit;
}

} // namespace quorvane
