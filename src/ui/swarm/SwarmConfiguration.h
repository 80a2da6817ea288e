// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/swarm/PointCloudPNGShape2D.h"

#include <array>
#include <optional>

namespace quorvane {

// What the swarm shows: the view's inputs, and after clamped() the renderer's
// copy of them.
struct SwarmConfiguration {
    int particleCount = 4000;
    float swarmStrength = 1;
    float pointScale = 1;
    bool transparentBackground = false;
    bool cameraOrbitEnabled = false;
    // Without a source shape the target serves for both, and the other way
    // round; with neither the particles gather into two spirals.
    std::optional<PointCloudPNGShape2D> sourceShape;
    std::optional<PointCloudPNGShape2D> targetShape;
    // 0 at the source formation, 1 at the target; absent lets time drive the
    // morph: sourceHoldDuration seconds of rest, then autoMorphPeriod of transit.
    std::optional<float> morphProgress;
    float sourceHoldDuration = 0;
    float autoMorphPeriod = 1;
    float oscillationAmplitude = 0;
    float oscillationDepth = 0;
    float transitLift = 0;
    // Red, green, blue, alpha, each 0 to 1.
    std::array<double, 4> backgroundColor{0, 0, 0, 1};

    // The copy the renderer works with: every number raised to its floor
    // (NaN fails the test and takes the floor too), morphProgress kept in 0...1.
    SwarmConfiguration clamped() const;

    friend bool operator==(const SwarmConfiguration&, const SwarmConfiguration&) = default;
};

} // namespace quorvane
