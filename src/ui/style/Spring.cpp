// SPDX-License-Identifier: GPL-3.0-or-later
#include "Spring.h"

#include <QtMath>

#include <cmath>

namespace quorvane {

namespace {

// Settled once the remaining distance is below this fraction of the whole.
constexpr double settledFraction = 0.001;

} // namespace

Spring::Spring()
    : Spring(make<0.5, 1.0>())
{
}

Spring::Spring(double response, double dampingFraction, double blendDuration, QEasingCurve::EasingFunction curve)
    : response_(response)
    , dampingFraction_(dampingFraction)
    , blendDuration_(blendDuration)
    , curve_(curve)
{
}

double Spring::progress(double seconds) const
{
    if (seconds <= 0.0)
        return 0.0;
    const double omega = 2.0 * M_PI / response_;
    const double zeta = dampingFraction_;
    double remaining = 0.0;
    if (zeta < 1.0) {
        const double dampedOmega = omega * std::sqrt(1.0 - zeta * zeta);
        remaining = std::exp(-zeta * omega * seconds)
            * (std::cos(dampedOmega * seconds) + zeta * omega / dampedOmega * std::sin(dampedOmega * seconds));
    } else if (zeta == 1.0) {
        remaining = (1.0 + omega * seconds) * std::exp(-omega * seconds);
    } else {
        const double root = std::sqrt(zeta * zeta - 1.0);
        const double slow = -omega * (zeta - root);
        const double fast = -omega * (zeta + root);
        remaining = (fast * std::exp(slow * seconds) - slow * std::exp(fast * seconds)) / (fast - slow);
    }
    return 1.0 - remaining;
}

double Spring::settlingTime() const
{
    const double omega = 2.0 * M_PI / response_;
    const double zeta = dampingFraction_;
    if (zeta < 1.0) {
        // The oscillation stays inside the envelope exp(-zeta*omega*t) / sqrt(1 - zeta^2).
        return std::log(1.0 / (settledFraction * std::sqrt(1.0 - zeta * zeta))) / (zeta * omega);
    }
    // The slow mode dominates; the factor covers the (1 + omega*t) term of the
    // critical case and the slow mode's weight above 1 when overdamped.
    const double slowRate = omega * (zeta - std::sqrt(zeta * zeta - 1.0));
    return std::log(100.0 / settledFraction) / slowRate;
}

int Spring::durationMilliseconds() const
{
    return qRound(settlingTime() * 1000.0);
}

double Spring::progressAtFraction(double fraction) const
{
    return fraction >= 1.0 ? 1.0 : progress(fraction * settlingTime());
}

QEasingCurve Spring::easing() const
{
    QEasingCurve easing;
    easing.setCustomType(curve_);
    return easing;
}

} // namespace quorvane
