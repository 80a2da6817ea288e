// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>

namespace quorvane {

// The wall clock, injected wherever the model reads the time (press
// durations, save stamps) so tests can hold time still or move it on.
class Clock {
public:
    using Duration = std::chrono::nanoseconds;
    using TimePoint = std::chrono::time_point<std::chrono::system_clock, Duration>;

    virtual ~Clock() = default;
    virtual TimePoint now() const = 0;
};

class SystemClock final : public Clock {
public:
    TimePoint now() const override;

    // The process-wide instance, for owners that are not handed a clock.
    static SystemClock& shared();
};

// Time stands still until a test moves it.
class ManualClock final : public Clock {
public:
    ManualClock() = default;
    explicit ManualClock(TimePoint start)
        : now_(start)
    {
    }

    TimePoint now() const override { return now_; }
    void set(TimePoint time) { now_ = time; }
    void advance(Duration duration) { now_ += duration; }

private:
    TimePoint now_{};
};

} // namespace quorvane
