// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Clock.h"

#include <compare>
#include <optional>

namespace quorvane {

// The moment a progress file says something was saved, held as the file
// holds it: seconds, with fraction, since 2001-01-01 00:00:00 UTC
// (ReferenceDate). The seconds are kept exactly as read rather than as the
// clock's nanoseconds, which cannot hold every such number: a file that is
// loaded and saved again, any number of times, writes the same number back.
class SaveStamp {
public:
    // The reference date itself.
    SaveStamp() = default;
    // The clock's moment, to the nearest number the seconds can hold.
    explicit SaveStamp(Clock::TimePoint time);

    // Nothing when the seconds are not finite or name a moment the clock
    // cannot hold (about 292 years either side of 1970).
    static std::optional<SaveStamp> fromSecondsSinceReferenceDate(double seconds);

    double secondsSinceReferenceDate() const noexcept { return seconds_; }
    // The nearest moment the clock can hold.
    Clock::TimePoint timePoint() const;

    friend bool operator==(const SaveStamp&, const SaveStamp&) = default;
    friend std::partial_ordering operator<=>(const SaveStamp&, const SaveStamp&) = default;

private:
    explicit SaveStamp(double seconds) noexcept
        : seconds_(seconds)
    {
    }

    double seconds_ = 0.0;
};

} // namespace quorvane
