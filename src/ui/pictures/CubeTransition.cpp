// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/pictures/CubeTransition.h"

#include "ui/pictures/ScaleAnimation.h"

#include <algorithm>

namespace quorvane::CubeTransition {

// Computes when each cell bounces and how long the whole change lasts. bounceDelays adds up
// shrinking gaps cell by cell, and transitionDuration uses the closed form of the same sum, so a
// change to the gap rule has to be made in both.
double timeScale(int layerCount)
{
    return layerCount > 1 ? 4.0 : 1.0;
}

double transitionDuration(int layerCount, int bounceCount, bool reduceMotion)
{
    if (reduceMotion)
        return 0.0;
    if (bounceCount < 1)
        return fadeSeconds;
    // With s = 1 and n = 3 the gaps are 0.008 and about 0.00567, so the last delay is about 0.0137
    // s. 4096 cells at s = 4 give about 4.6 s.
    const double s = timeScale(layerCount);
    const double n = bounceCount;
    // The delay bounceDelays gives the last of n cells.
    const double lastDelay = bounceCount == 1
                                 ? 0.0
                                 : std::max(0.0, ((n - 1) * initialStagger
                                                  - (initialStagger - finalStagger) * (n - 2) * (n - 1) / (2 * n))
                                                     / s);
    return fadeSeconds + ScaleAnimation::bounce(peakScale, s).length() + lastDelay;
}

std::vector<std::optional<double>> bounceDelays(const std::vector<bool>& held, double initialStagger,
                                                double finalStagger, double timeScale)
{
    // The floor keeps the divisions below away from zero and negative scales.
    const double s = std::max(timeScale, 0.25);
    const double n = double(std::max<std::size_t>(held.size(), 1));
    const double firstGap = initialStagger / s;
    const double slope = (finalStagger - initialStagger) / s;
    std::vector<std::optional<double>> delays;
    delays.reserve(held.size());
    double delay = 0;
    for (std::size_t i = 0; i < held.size(); ++i) {
        if (!held[i]) {
            delays.push_back(std::nullopt);
            continue;
        }
        delays.push_back(delay);
        // The gap depends on the list position i, not on the number of held cells: {held, not
        // held, held} gives 0, none and the first gap.
        delay += firstGap + slope * (double(i) / n);
    }
    return delays;
}

} // namespace quorvane::CubeTransition
