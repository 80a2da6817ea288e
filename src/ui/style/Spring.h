// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QEasingCurve>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace quorvane {

// A damped spring that carries a value from its start to its target, described
// the way designers tune it: `response` is the period of the undamped
// oscillation in seconds, `dampingFraction` the damping ratio (below 1 it
// overshoots a little, 1 and above it creeps in). Qt animations have no such
// curve, so the spring becomes a fixed-duration animation: `duration` is the
// time until it has settled within a thousandth of the distance, and `easing`
// follows the spring's motion exactly over that time.
//
// Springs are made with make<response, dampingFraction, blendDuration>():
// Qt takes a custom easing curve only as a plain function, so each spring's
// parameters are compiled into a function of its own.
class Spring {
    Q_GADGET
    QML_VALUE_TYPE(spring)
    Q_PROPERTY(double response READ response CONSTANT)
    Q_PROPERTY(double dampingFraction READ dampingFraction CONSTANT)
    Q_PROPERTY(double blendDuration READ blendDuration CONSTANT)
    // Milliseconds, as QML animations take them.
    Q_PROPERTY(int duration READ durationMilliseconds CONSTANT)
    Q_PROPERTY(QEasingCurve easing READ easing CONSTANT)

public:
    // response > 0 and dampingFraction > 0.
    template<double response, double dampingFraction, double blendDuration = 0.0>
    static Spring make();

    // Critically damped, half a second.
    Spring();

    double response() const { return response_; }
    double dampingFraction() const { return dampingFraction_; }
    // How long a new animation takes over from a running one; kept with the
    // spring for callers that blend, not used by the curve.
    double blendDuration() const { return blendDuration_; }

    // Fraction of the distance covered after `seconds`, starting at rest:
    // 0 at the start, tending to 1, above 1 while an underdamped spring overshoots.
    double progress(double seconds) const;
    double settlingTime() const;
    int durationMilliseconds() const;
    // progress() after that fraction of settlingTime(); exactly 1 from 1 on.
    double progressAtFraction(double fraction) const;
    QEasingCurve easing() const;

    friend bool operator==(const Spring&, const Spring&) = default;

private:
    Spring(double response, double dampingFraction, double blendDuration, QEasingCurve::EasingFunction curve);

    template<double response, double dampingFraction>
    static qreal curve(qreal fraction);

    double response_;
    double dampingFraction_;
    double blendDuration_;
    QEasingCurve::EasingFunction curve_;
};

template<double response, double dampingFraction, double blendDuration>
Spring Spring::make()
{
    static_assert(response > 0.0 && dampingFraction > 0.0);
    return Spring(response, dampingFraction, blendDuration, &Spring::curve<response, dampingFraction>);
}

template<double response, double dampingFraction>
qreal Spring::curve(qreal fraction)
{
    static const Spring shape(response, dampingFraction, 0.0, nullptr);
    return shape.progressAtFraction(fraction);
}

} // namespace quorvane
