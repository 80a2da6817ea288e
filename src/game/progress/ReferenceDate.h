// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Clock.h"

#include <optional>

namespace quorvane {

// The progress files stamp a save as seconds, with fraction, since the
// reference date 2001-01-01 00:00:00 UTC, so that files written by earlier
// versions of the game read back to the same moment.
struct ReferenceDate {
    // Seconds from 1970-01-01 to the reference date.
    static constexpr double unixOffsetSeconds = 978307200.0;

    // The moment's seconds since the reference date, to within a unit in the
    // last place of the double.
    static double secondsSinceReferenceDate(Clock::TimePoint time);
    // The nearest nanosecond; nothing when the seconds are not finite or the
    // moment lies outside the clock's range (about 292 years either side of 1970).
    static std::optional<Clock::TimePoint> timePoint(double secondsSinceReferenceDate);
};

} // namespace quorvane
