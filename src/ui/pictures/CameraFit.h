// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/pictures/VoxelBounds.h"

namespace quorvane {

struct ScenePoint {
    double x = 0;
    double y = 0;
    double z = 0;

    friend bool operator==(const ScenePoint&, const ScenePoint&) = default;
};

// Where the picture's camera stands: above, right of and in front of the
// centre of the bounds, far enough that a 30° view holds the whole box with
// paddingScale to spare. The scene fits once, when it is made; later pictures
// are seen from the same place.
struct CameraFit {
    static constexpr double fieldOfViewDegrees = 30.0;

    ScenePoint target;   // the centre of the bounds, looked at
    ScenePoint position;
    float radius = 0.5f;
    double distance = 0;

    static CameraFit fit(const VoxelBounds& bounds, float paddingScale);
};

} // namespace quorvane
