// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/swarm/SwarmVector.h"

#include <array>

namespace quorvane {

// A 4 × 4 matrix in column-major order, as the shader reads it.
using SwarmMatrix = std::array<float, 16>;

SwarmMatrix operator*(const SwarmMatrix& a, const SwarmMatrix& b);

// The swarm's camera: looks at the origin from just in front of the cloud,
// optionally drifting on a slow orbit. Right-handed, depth mapped to -1...1.
struct SwarmCamera {
    // Where the camera stands t seconds after the start.
    static SwarmVector eye(float t, bool orbitEnabled);
    static SwarmMatrix lookAt(SwarmVector eye);
    // 55° vertical field of view, near 0.01, far 50.
    static SwarmMatrix perspective(float aspect);
    // The aspect of a viewport in pixels, never below 0.0001.
    static float aspect(float width, float height);
};

} // namespace quorvane
