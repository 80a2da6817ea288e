// SPDX-License-Identifier: GPL-3.0-or-later
#include "QtScheduler.h"

#include <QTimerEvent>

#include <algorithm>
#include <chrono>
#include <limits>
#include <utility>

namespace quorvane {
namespace {

// Whole milliseconds, rounded up so a task never runs before its delay has
// passed, and held within what a Qt timer takes.
int timerMilliseconds(Scheduler::Duration delay)
{
    const auto milliseconds = std::chrono::ceil<std::chrono::milliseconds>(delay).count();
    return static_cast<int>(std::min<decltype(milliseconds)>(milliseconds, std::numeric_limits<int>::max()));
}

} // namespace

QtScheduler::QtScheduler(QObject* parent)
    : QObject(parent)
{
}

// ~QObject removes the queued calls posted to this object and kills its
// timers, so nothing runs after this point.
QtScheduler::~QtScheduler() = default;

void QtScheduler::post(Task task)
{
    // A queued call to this object: ordered with every other posted event,
    // and discarded with the object.
    QMetaObject::invokeMethod(this, std::move(task), Qt::QueuedConnection);
}

void QtScheduler::postDelayed(Duration delay, Task task)
{
    if (delay <= Duration::zero()) {
        post(std::move(task));
        return;
    }
    const int id = startTimer(timerMilliseconds(delay), Qt::PreciseTimer);
    if (id == 0) {
        // No timer to be had: late is better than never.
        qWarning("QtScheduler: no timer available, running the task on the next turn");
        post(std::move(task));
        return;
    }
    timed_.emplace(id, std::move(task));
}

void QtScheduler::timerEvent(QTimerEvent* event)
{
    const auto found = timed_.find(event->timerId());
    if (found == timed_.end()) {
        QObject::timerEvent(event);
        return;
    }
    killTimer(found->first);
    Task task = std::move(found->second);
    timed_.erase(found);
    // Last: the task may destroy this scheduler.
    task();
}

} // namespace quorvane
