// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/progress/ReferenceDate.h"

#include <chrono>
#include <cmath>
#include <limits>

namespace quorvane {

double ReferenceDate::secondsSinceReferenceDate(Clock::TimePoint time)
{
    const auto sinceUnixEpoch = std::chrono::duration<double>(time.time_since_epoch());
    return sinceUnixEpoch.count() - unixOffsetSeconds;
}

std::optional<Clock::TimePoint> ReferenceDate::timePoint(double secondsSinceReferenceDate)
{
    const double nanoseconds = (secondsSinceReferenceDate + unixOffsetSeconds) * 1e9;
    // The limits as doubles round up to 2^63, which itself does not fit, so
    // the upper bound is exclusive.
    constexpr double lowest = static_cast<double>(std::numeric_limits<Clock::Duration::rep>::min());
    constexpr double highest = static_cast<double>(std::numeric_limits<Clock::Duration::rep>::max());
    if (!std::isfinite(nanoseconds) || nanoseconds < lowest || nanoseconds >= highest)
        return std::nullopt;
    return Clock::TimePoint(Clock::Duration(static_cast<Clock::Duration::rep>(std::llround(nanoseconds))));
}

} // namespace quorvane
