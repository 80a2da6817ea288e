// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/progress/ReferenceDate.h"

#include <cmath>
#include <cstdint>

namespace quorvane {
namespace {

constexpr std::int64_t nanosecondsPerSecond = 1'000'000'000;
constexpr std::int64_t unixOffsetWholeSeconds = 978'307'200;
static_assert(static_cast<double>(unixOffsetWholeSeconds) == ReferenceDate::unixOffsetSeconds);

} // namespace

double ReferenceDate::secondsSinceReferenceDate(Clock::TimePoint time)
{
    // Whole seconds and nanoseconds apart, so that the offset comes off
    // exactly and little is rounded: a nanosecond count near today already
    // loses digits as a double. Both parts take the result's sign, so that a
    // moment just before 2001 is not a difference of two rounded numbers.
    const std::int64_t count = time.time_since_epoch().count();
    std::int64_t seconds = count / nanosecondsPerSecond - unixOffsetWholeSeconds;
    std::int64_t nanoseconds = count % nanosecondsPerSecond;
    // (Before 1970 both parts are negative already.)
    if (seconds < 0 && nanoseconds > 0) {
        ++seconds;
        nanoseconds -= nanosecondsPerSecond;
    }
    return static_cast<double>(seconds) + static_cast<double>(nanoseconds) / 1e9;
}

std::optional<Clock::TimePoint> ReferenceDate::timePoint(double secondsSinceReferenceDate)
{
    if (!std::isfinite(secondsSinceReferenceDate))
        return std::nullopt;
    // Beyond any nanosecond count the clock holds, yet small enough to convert.
    constexpr double beyondTheClock = 1e11;
    const double whole = std::trunc(secondsSinceReferenceDate);
    if (std::abs(whole) > beyondTheClock)
        return std::nullopt;
    // Taking off the whole part is exact; only the fraction is rounded, to
    // the nearest nanosecond.
    const auto fraction = static_cast<std::int64_t>(std::llround((secondsSinceReferenceDate - whole) * 1e9));
    std::int64_t count = 0;
    if (__builtin_mul_overflow(static_cast<std::int64_t>(whole) + unixOffsetWholeSeconds, nanosecondsPerSecond, &count)
        || __builtin_add_overflow(count, fraction, &count))
        return std::nullopt;
    return Clock::TimePoint(Clock::Duration(count));
}

} // namespace quorvane
