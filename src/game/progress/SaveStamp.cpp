// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/progress/SaveStamp.h"

#include "game/progress/ReferenceDate.h"

namespace quorvane {

SaveStamp::SaveStamp(Clock::TimePoint time)
    : seconds_(ReferenceDate::secondsSinceReferenceDate(time))
{
}

std::optional<SaveStamp> SaveStamp::fromSecondsSinceReferenceDate(double seconds)
{
    if (!ReferenceDate::timePoint(seconds))
        return std::nullopt;
    return SaveStamp(seconds);
}

Clock::TimePoint SaveStamp::timePoint() const
{
    // Every stamp was checked on the way in, or came from the clock.
    return ReferenceDate::timePoint(seconds_).value_or(Clock::TimePoint{});
}

} // namespace quorvane
