// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace quorvane {

// The orthographic camera over the level board, on the z axis looking down
// -z at the origin.
struct LevelSelectCamera {
    // Half the visible height: the larger side of what is framed, halved,
    // with a quarter of margin.
    double orthographicScale = 0;
    double distance = 0; // the camera's z
    double zNear = 0.1;
    double zFar = 100;
    // Light spilling from what is brighter than the threshold (a colour's
    // luminance, 0 ... 1), spread by the radius in pixels and added at the
    // intensity.
    double bloomIntensity = 0.45;
    double bloomThreshold = 0.95;
    double bloomBlurRadius = 6.0;

    // Frames a width x height area around the origin.
    static LevelSelectCamera make(double width, double height);
};

} // namespace quorvane
