// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Scheduler.h"

#include <QObject>

#include <unordered_map>

namespace quorvane {

// The model's scheduler on the Qt event loop of the thread it lives in (the
// main thread; the model is single-threaded).
//
// - post(): the task runs on a later turn of the loop, after the events and
//   tasks already queued, never inside the post call itself.
// - postDelayed(): a precise timer per task, so tasks run in order of due
//   time; a delay of zero or less is a post().
// - Destroying the scheduler drops every task not yet run (queued calls and
//   timers die with it). A task may destroy the scheduler that runs it.
class QtScheduler final : public QObject, public Scheduler {
    Q_OBJECT

public:
    explicit QtScheduler(QObject* parent = nullptr);
    ~QtScheduler() override;

    void post(Task task) override;
    void postDelayed(Duration delay, Task task) override;

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    std::unordered_map<int, Task> timed_; // timer id -> its task
};

} // namespace quorvane
