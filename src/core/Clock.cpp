// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Clock.h"

namespace quorvane {

// Reads the system's wall clock and converts its ticks to the nanosecond time points Clock deals
// in.
Clock::TimePoint SystemClock::now() const
{
    return std::chrono::time_point_cast<Duration>(std::chrono::system_clock::now());
}

SystemClock& SystemClock::shared()
{
    static SystemClock clock;
    return clock;
}

} // namespace quorvane
