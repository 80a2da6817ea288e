// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/levelselect/LevelSelectCamera.h"

#include <algorithm>

namespace quorvane {

LevelSelectCamera LevelSelectCamera::make(double width, double height)
{
    const double side = std::max(width, height);
    LevelSelectCamera camera;
    camera.orthographicScale = side * 0.5 * 1.25;
    // Single precision, as the scene's node positions are stored.
    camera.distance = double(float(side) * 6.0f + 1.6f);
    return camera;
}

} // namespace quorvane
