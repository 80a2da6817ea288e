// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/swarm/SwarmConfiguration.h"

#include <algorithm>

namespace quorvane {
namespace {

// Written as "at least floor, else floor" so that NaN, which fails every
// comparison, ends at the floor.
float atLeast(float value, float floor)
{
    return value >= floor ? value : floor;
}

} // namespace

SwarmConfiguration SwarmConfiguration::clamped() const
{
    SwarmConfiguration result = *this;
    result.particleCount = std::max(particleCount, 1);
    result.swarmStrength = atLeast(swarmStrength, 0.05f);
    result.pointScale = atLeast(pointScale, 1.0f);
    if (morphProgress)
        result.morphProgress = std::min(atLeast(*morphProgress, 0.0f), 1.0f);
    result.sourceHoldDuration = atLeast(sourceHoldDuration, 0);
    result.autoMorphPeriod = atLeast(autoMorphPeriod, 0.2f);
    result.oscillationAmplitude = atLeast(oscillationAmplitude, 0);
    result.oscillationDepth = atLeast(oscillationDepth, 0);
    result.transitLift = atLeast(transitLift, 0);
    return result;
}

} // namespace quorvane
