// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

namespace quorvane {

// The easing of one step, as the usual cubic Bézier timing curves.
enum class TimingCurve { linear, easeIn, easeOut, easeInEaseOut };

// The eased fraction of a step at progress (0 to 1, clamped).
double easedProgress(TimingCurve curve, double progress);

// A cell's uniform scale over time: from `from`, through each step in turn
// (each to its target over its duration), then held at the last target, or,
// when repeating, the steps run again for ever. A value: the scene shares
// one per transition between all the cells it moves.
struct ScaleAnimation {
    struct Step {
        double to = 1.0;
        double duration = 0.0; // seconds
        TimingCurve curve = TimingCurve::linear;
    };

    double from = 1.0;
    std::vector<Step> steps;
    bool repeatsForever = false;

    // Seconds from start to end of one run of the steps.
    double length() const;
    // The scale `elapsed` seconds after the start; `from` before it.
    double scaleAt(double elapsed) const;

    // Grows a cell from nothing with an overshoot to peakScale; every step
    // runs timeScale times faster (taken as at least 0.25).
    static ScaleAnimation bounce(double peakScale, double timeScale);
    // A beat of an occupied cell up to peakScale and back.
    static ScaleAnimation pulse(double peakScale);
    // The slow breathing of empty wireframes, for ever.
    static ScaleAnimation idleBreathing();
};

} // namespace quorvane
