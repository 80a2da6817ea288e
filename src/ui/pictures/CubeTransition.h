// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <vector>

namespace quorvane {

// The timing of a picture change: the whole picture fades out, the new one
// appears, and the changed cells bounce one after another with gaps that
// shrink from initialStagger to finalStagger. A solid picture (more than one
// layer) runs four times faster, so 4096 cells still settle in a few seconds.
namespace CubeTransition {

inline constexpr double fadeSeconds = 0.12;
inline constexpr double peakScale = 1.18;
inline constexpr double initialStagger = 0.008;
inline constexpr double finalStagger = 0.001;
inline constexpr double idleStagger = 0.032;

double timeScale(int layerCount);

// Seconds from the start of the fade until the last bounced cell settles;
// 0 under reduced motion (the change is immediate), the fade alone without
// bounced cells. The game waits this long before it shows the completion.
double transitionDuration(int layerCount, int bounceCount, bool reduceMotion);

// The start delay of each bounced cell in list order. Cells the scene does
// not hold get none and do not advance the delay, but still count in the
// shrinking of the gap.
std::vector<std::optional<double>> bounceDelays(const std::vector<bool>& held, double initialStagger,
                                                double finalStagger, double timeScale);

} // namespace CubeTransition
} // namespace quorvane
