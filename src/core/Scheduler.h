// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Clock.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace quorvane {

// "Later, on the main thread": the one way the model defers work. A task never
// runs inside the post call itself; it runs on a later turn of the main loop,
// after the event being handled. Tasks that want to outlive nothing capture
// their owner weakly.
class Scheduler {
public:
    using Task = std::function<void()>;
    using Duration = Clock::Duration;

    virtual ~Scheduler() = default;

    // On the next turn, after tasks posted before it.
    virtual void post(Task task) = 0;
    // Once the delay has passed (a negative delay counts as none).
    virtual void postDelayed(Duration delay, Task task) = 0;
};

// A scheduler for tests: nothing runs until the test says so. Tasks run in
// order of due time, and tasks due at the same time in posting order. Time is
// that of its own ManualClock, which can be handed to the code under test.
class ManualScheduler final : public Scheduler {
public:
    ManualScheduler() = default;
    explicit ManualScheduler(Clock::TimePoint start)
        : clock_(start)
    {
    }

    void post(Task task) override;
    void postDelayed(Duration delay, Task task) override;

    // Runs the earliest task that is due now; false when none is.
    bool runNext();
    // Runs due tasks until none is due, including those they post without
    // delay. Returns how many ran. (A task that always re-posts itself never
    // lets this return.)
    std::size_t runDue();
    // Moves time forward by duration, running every task that falls due on
    // the way with the clock set to the task's due time; the clock ends at
    // the old time plus duration. Returns how many ran.
    std::size_t advance(Duration duration);

    std::size_t pendingCount() const { return tasks_.size(); }
    std::optional<Clock::TimePoint> nextDueTime() const;

    ManualClock& clock() noexcept { return clock_; }
    Clock::TimePoint now() const { return clock_.now(); }

private:
    struct Entry {
        Clock::TimePoint due;
        std::uint64_t sequence;
        Task task;
    };

    // Removes and runs the earliest task due at or before limit.
    bool runNextDueBy(Clock::TimePoint limit);

    ManualClock clock_;
    std::vector<Entry> tasks_; // unordered; the earliest is searched for
    std::uint64_t nextSequence_ = 0;
};

} // namespace quorvane
