// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/pictures/ScaleAnimation.h"

#include <algorithm>
#include <cmath>

namespace quorvane {
namespace {

// Computes a scale at a given moment from a start value and a list of timed steps. scaleAt() folds
// repeating time into one run, finds the step under way and blends from the previous target to
// that step's own, using easedProgress(). Nothing is stored between calls, so moments may be asked
// for in any order.
struct ControlPoints {
    double x1, y1, x2, y2;
};

ControlPoints controlPoints(TimingCurve curve)
{
    switch (curve) {
    case TimingCurve::easeIn:
        return {0.42, 0.0, 1.0, 1.0};
    case TimingCurve::easeOut:
        return {0.0, 0.0, 0.58, 1.0};
    case TimingCurve::easeInEaseOut:
        return {0.42, 0.0, 0.58, 1.0};
    case TimingCurve::linear:
        break;
    }
    return {0.0, 0.0, 1.0, 1.0};
}

// One coordinate of a cubic Bézier with its ends fixed at 0 and 1, hence no term for the start
// point.
double bezier(double t, double p1, double p2)
{
    const double u = 1.0 - t;
    return 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t;
}

} // namespace

double easedProgress(TimingCurve curve, double progress)
{
    const double x = std::clamp(progress, 0.0, 1.0);
    // The ends return exactly 0 or 1, free of bisection error.
    if (curve == TimingCurve::linear || x == 0.0 || x == 1.0)
        return x;
    const ControlPoints p = controlPoints(curve);
    // x(t) rises monotonically for these curves: bisect for the t that gives x.
    double low = 0.0;
    double high = 1.0;
    // Forty halvings narrow t to about 1e-12.
    for (int i = 0; i < 40; ++i) {
        const double mid = (low + high) / 2;
        (bezier(mid, p.x1, p.x2) < x ? low : high) = mid;
    }
    return bezier((low + high) / 2, p.y1, p.y2);
}

double ScaleAnimation::length() const
{
    double total = 0;
    for (const Step& step : steps)
        total += step.duration;
    return total;
}

double ScaleAnimation::scaleAt(double elapsed) const
{
    if (elapsed < 0 || steps.empty())
        return from;
    const double total = length();
    // A zero total would make fmod return NaN.
    if (repeatsForever && total > 0)
        elapsed = std::fmod(elapsed, total);
    double start = from;
    for (const Step& step : steps) {
        // The strict test passes over zero-length steps without dividing by zero. For pulse(1.2)
        // at 0.10 s, 0.03 s of the second step's 0.06 has gone: halfway from 1.2 to 0.96, so 1.08.
        if (elapsed < step.duration)
            return start + (step.to - start) * easedProgress(step.curve, elapsed / step.duration);
        elapsed -= step.duration;
        start = step.to;
    }
    return start;
}

ScaleAnimation ScaleAnimation::bounce(double peakScale, double timeScale)
{
    // Keeps the divisions finite; at the floor the first step lasts 0.1 s.
    const double s = std::max(timeScale, 0.25);
    return {0.01,
            {{1.0, 0.025 / s, TimingCurve::easeOut},
             {peakScale, 0.02 / s, TimingCurve::easeOut},
             {0.96, 0.02 / s, TimingCurve::easeInEaseOut},
             {1.0, 0.02 / s, TimingCurve::easeInEaseOut}},
            false};
}

ScaleAnimation ScaleAnimation::pulse(double peakScale)
{
    return {1.0,
            {{peakScale, 0.07, TimingCurve::easeOut},
             {0.96, 0.06, TimingCurve::easeInEaseOut},
             {1.0, 0.06, TimingCurve::easeInEaseOut}},
            false};
}

ScaleAnimation ScaleAnimation::idleBreathing()
{
    // Ends at its starting scale, so the repeat shows no jump.
    return {1.0, {{1.04, 0.85, TimingCurve::easeInEaseOut}, {1.0, 0.85, TimingCurve::easeInEaseOut}}, true};
}

} // namespace quorvane
