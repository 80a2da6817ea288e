// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/effects/PlacementRipple.h"

#include <algorithm>

namespace quorvane {
namespace {

// Each ring starts this much progress after the one before it.
constexpr double phaseStep = 0.17;
// A ring grows to 1.25 times the block's half-size.
constexpr double maxGrowth = 0.25;

double clamp01(double value)
{
    return std::clamp(value, 0.0, 1.0);
}

double smoothstep(double edge0, double edge1, double x)
{
    // edge0 and edge1 must differ, or this divides by zero. With edges 0.62 and 1, x = 0.81 gives
    // s = 0.5 and a result of 0.5.
    const double s = clamp01((x - edge0) / (edge1 - edge0));
    return s * s * (3.0 - 2.0 * s);
}

template <typename Field>
QVector4D packed(double t, Field field)
{
    const auto all = PlacementRipple::rings(t);
    return {float(field(all[0])), float(field(all[1])), float(field(all[2])), 0.0f};
}

} // namespace

double PlacementRipple::progress(double elapsed, double duration)
{
    // Returning first also keeps the division below from meeting a zero duration.
    if (duration <= 0.0)
        return 1.0;
    return clamp01(elapsed / duration);
}

bool PlacementRipple::canDraw(QSizeF viewSize, QSizeF blockSize)
{
    return viewSize.width() > 1.0 && viewSize.height() > 1.0 && blockSize.width() > 1.0 && blockSize.height() > 1.0;
}

double PlacementRipple::globalFade(double t)
{
    // Stays at 1 up to progress 0.62, is 0.5 at 0.81 and reaches 0 at 1.
    return 1.0 - smoothstep(0.62, 1.0, clamp01(t));
}

std::array<PlacementRing, PlacementRipple::ringCount> PlacementRipple::rings(double t)
{
    t = clamp01(t);
    const double fade = globalFade(t);
    std::array<PlacementRing, ringCount> result;
    for (int i = 0; i < ringCount; ++i) {
        // The clamp holds a later ring at its start until its turn: the third waits until t =
        // 0.34, at scale 1 and opacity 0.56. At t = 1 it has only come to 0.66, so it needs the
        // shared fade to vanish.
        const double local = clamp01(t - phaseStep * i);
        const double eased = local * local * (3.0 - 2.0 * local);
        const double remaining = 1.0 - eased;
        // Growth eases out faster than the fade, so rings spread before they vanish.
        const double scaleEase = 1.0 - remaining * remaining;
        // Halfway through a ring, remaining is 0.5, so scaleEase is 0.75 and the scale 1.1875,
        // while the opacity is down to a quarter.
        result[i].scale = 1.0 + maxGrowth * scaleEase;
        result[i].opacity = (1.0 - 0.22 * i) * remaining * remaining * fade;
        result[i].lineHalfWidth = 1.35 - 0.325 * i;
    }
    return result;
}

QVector4D PlacementRipple::ringScales(double t)
{
    return packed(t, [](const PlacementRing& ring) { return ring.scale; });
}

QVector4D PlacementRipple::ringOpacities(double t)
{
    return packed(t, [](const PlacementRing& ring) { return ring.opacity; });
}

QVector4D PlacementRipple::lineHalfWidths()
{
    // The widths depend on the ring's index alone, so any progress would do.
    return packed(0.0, [](const PlacementRing& ring) { return ring.lineHalfWidth; });
}

} // namespace quorvane
