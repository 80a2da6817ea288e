// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Scheduler.h"

#include <algorithm>
#include <utility>

namespace quorvane {

// Holds deferred tasks in an unsorted vector and runs them only on request, against a clock it
// owns. Posting stamps a task with its due time and a sequence number that settles ties. Running
// goes through runNextDueBy, whose limit is the current time or the end of an advance.
void ManualScheduler::post(Task task)
{
    postDelayed(Duration::zero(), std::move(task));
}

void ManualScheduler::postDelayed(Duration delay, Task task)
{
    tasks_.push_back(Entry{clock_.now() + std::max(delay, Duration::zero()), nextSequence_++, std::move(task)});
}

std::optional<Clock::TimePoint> ManualScheduler::nextDueTime() const
{
    if (tasks_.empty())
        return std::nullopt;
    return std::min_element(tasks_.begin(), tasks_.end(), [](const Entry& a, const Entry& b) {
               return a.due < b.due;
           })->due;
}

bool ManualScheduler::runNextDueBy(Clock::TimePoint limit)
{
    const auto earliest = std::min_element(tasks_.begin(), tasks_.end(), [](const Entry& a, const Entry& b) {
        return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
    });
    if (earliest == tasks_.end() || earliest->due > limit)
        return false;
    // Taken out of the list before it runs: the task may post more, and a growing vector would
    // invalidate the iterator.
    Entry entry = std::move(*earliest);
    tasks_.erase(earliest);
    if (entry.due > clock_.now())
        clock_.set(entry.due);
    entry.task();
    return true;
}

bool ManualScheduler::runNext()
{
    return runNextDueBy(clock_.now());
}

std::size_t ManualScheduler::runDue()
{
    std::size_t count = 0;
    while (runNext())
        ++count;
    return count;
}

std::size_t ManualScheduler::advance(Duration duration)
{
    // Fixed before the loop: advancing by 10, a task due at 4 that posts another with delay 5 gets
    // both run, at 4 and 9.
    const Clock::TimePoint target = clock_.now() + std::max(duration, Duration::zero());
    std::size_t count = 0;
    while (runNextDueBy(target))
        ++count;
    clock_.set(std::max(clock_.now(), target));
    return count;
}

} // namespace quorvane
