// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/swarm/SwarmVector.h"

#include <string>

namespace quorvane {

// One picture the swarm gathers into: a PNG asset fitted into a world box.
struct PointCloudPNGShape2D {
    // The asset name, e.g. "swarm/cube" for the resource :/swarm/cube.png.
    std::string pngAssetName;
    // World position of the shape's centre; z is the depth of the whole shape.
    SwarmVector center;
    // Width and height of the world box the image is fitted into, keeping its aspect.
    float boundsWidth = 1;
    float boundsHeight = 1;
    // Counter-clockwise rotation about the z axis.
    float rotationRadians = 0;
    // A pixel belongs to the shape when its alpha exceeds this fraction of opaque.
    float alphaThreshold = 0.5f;

    friend bool operator==(const PointCloudPNGShape2D&, const PointCloudPNGShape2D&) = default;
};

} // namespace quorvane
