// SPDX-License-Identifier: GPL-3.0-or-later
#include "FrameLog.h"

#include "EventLoopWait.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickWindow>
#include <QThread>

#include <ctime>

namespace quorvane {

namespace {

// Joins whole seconds and nanoseconds into one double: 2 s and 500000000 ns give 2.5.
double clockSeconds(clockid_t clock)
{
    timespec time{};
    clock_gettime(clock, &time);
    return double(time.tv_sec) + double(time.tv_nsec) * 1e-9;
}

} // namespace

double FrameLog::now()
{
    return clockSeconds(CLOCK_MONOTONIC);
}

double FrameLog::processCpuTime()
{
    return clockSeconds(CLOCK_PROCESS_CPUTIME_ID);
}

double FrameLog::threadCpuTime()
{
    return clockSeconds(CLOCK_THREAD_CPUTIME_ID);
}

FrameLog::FrameLog(QQuickWindow* window)
    : window_(window)
{
    // Direct: stamped on the thread that renders, at the moment it happens.
    connect(
        window, &QQuickWindow::beforeSynchronizing, this,
        [this] {
            // The stamp waits in a pending field until the swap, when the frame's record is put
            // together. The lock is needed because the GUI thread may be reading the log
            // meanwhile.
            const std::lock_guard lock(mutex_);
            pendingSync_ = now();
        },
        Qt::DirectConnection);
    connect(
        window, &QQuickWindow::afterSynchronizing, this,
        [this] {
            const std::lock_guard lock(mutex_);
            pendingSyncEnd_ = now();
        },
        Qt::DirectConnection);
    connect(
        window, &QQuickWindow::frameSwapped, this,
        [this] {
            // Both clocks are read before the lock is taken, so waiting for a reader of the log
            // does not lengthen the frame.
            const double swapped = now();
            const double cpu = processCpuTime();
            const std::lock_guard lock(mutex_);
            // Called with mutex_ already held, and the mutex is not recursive: noteRenderer() must
            // not lock it again.
            if (frames_.empty())
                noteRenderer();
            frames_.push_back({pendingSync_, pendingSyncEnd_, swapped, cpu});
        },
        Qt::DirectConnection);
    // Queued to the GUI thread: the next frame is asked for there.
    connect(window, &QQuickWindow::frameSwapped, this, [this] {
        // Runs on the GUI thread like forceFrames(), so forcing_ needs no lock.
        if (forcing_)
            window_->update();
    }, Qt::QueuedConnection);
}

void FrameLog::noteRenderer()
{
    // thread() is the thread this object lives on; a swap signalled from another one means a
    // separate render thread.
    ownThread_ = QThread::currentThread() != thread();
    // Without a current OpenGL context the name stays empty.
    if (QOpenGLContext* context = QOpenGLContext::currentContext())
        renderer_ = QString::fromLatin1(
            reinterpret_cast<const char*>(context->functions()->glGetString(GL_RENDERER)));
}

QString FrameLog::renderer() const
{
    const std::lock_guard lock(mutex_);
    return renderer_;
}

bool FrameLog::rendersOnItsOwnThread() const
{
    const std::lock_guard lock(mutex_);
    return ownThread_;
}

std::vector<FrameLog::Frame> FrameLog::frames() const
{
    const std::lock_guard lock(mutex_);
    return frames_;
}

int FrameLog::count() const
{
    const std::lock_guard lock(mutex_);
    return int(frames_.size());
}

std::optional<FrameLog::Frame> FrameLog::firstFrameAfter(double moment) const
{
    const std::lock_guard lock(mutex_);
    for (const Frame& frame : frames_)
        if (frame.syncStart >= moment)
            return frame;
    return std::nullopt;
}

std::vector<FrameLog::Frame> FrameLog::forceFrames(int count)
{
    // Frames are only ever appended, so this count stays the index of the first new frame.
    const int first = this->count();
    forcing_ = true;
    // Starts the chain; the queued slot in the constructor asks for each further frame.
    window_->update();
    // A window that stops drawing ends the run with the frames it gave.
    (void)waitInEventLoop([&] { return this->count() >= first + count; }, 120000);
    forcing_ = false;
    const std::lock_guard lock(mutex_);
    // May hold more than count frames, when others are swapped before the wait looks again, or
    // fewer after a timeout.
    return {frames_.begin() + first, frames_.end()};
}

bool FrameLog::waitForQuiet(double quietSeconds, double timeoutSeconds) const
{
    const double start = now();
    return waitInEventLoop(
        [&] {
            const std::lock_guard lock(mutex_);
            // Quiet is counted from the call at the earliest: with the last swap 3 s ago and
            // quietSeconds 0.5, it still waits 0.5 s.
            const double last = frames_.empty() ? start : std::max(start, frames_.back().swapped);
            return now() - last >= quietSeconds;
        },
        int(timeoutSeconds * 1000));
}

} // namespace quorvane
