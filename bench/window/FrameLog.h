// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

#include <mutex>
#include <optional>
#include <vector>

class QQuickWindow;

namespace quorvane {

// Every frame of one window, as the render loop reports it: when its
// synchronisation began and ended and when it was swapped onto the screen, with the
// process's CPU time (all threads, the software rasteriser's included) at
// the swap. Recorded on whichever thread renders; read from the GUI thread.
// Times are seconds of the system's monotonic clock, so another process's
// stamps (the launcher's) compare with them.
class FrameLog : public QObject {
    Q_OBJECT

public:
    struct Frame {
        double syncStart = 0;
        double syncEnd = 0; // the GUI thread goes on from here; rendering and the swap follow
        double swapped = 0;
        double cpuAtSwap = 0;
    };

    explicit FrameLog(QQuickWindow* window);

    static double now();
    // CPU seconds of the whole process since it started, and of the calling thread.
    static double processCpuTime();
    static double threadCpuTime();

    // What drew the frames: the OpenGL renderer's name and whether a render
    // thread of its own swaps them; known after the first frame.
    QString renderer() const;
    bool rendersOnItsOwnThread() const;

    std::vector<Frame> frames() const;
    int count() const;
    // The first frame whose synchronisation began at or after the moment:
    // the first that can show what changed then. Null when none yet.
    std::optional<Frame> firstFrameAfter(double moment) const;

    // Renders frames back to back, asking for the next as each is swapped,
    // until count frames have been swapped; returns them.
    std::vector<Frame> forceFrames(int count);
    // Waits until no frame has come for quietSeconds (or until timeout),
    // returning whether it went quiet.
    bool waitForQuiet(double quietSeconds, double timeoutSeconds) const;

private:
    // On the first swap, on the rendering thread, its context current.
    void noteRenderer();

    QQuickWindow* window_;
    mutable std::mutex mutex_;
    std::vector<Frame> frames_;
    double pendingSync_ = 0;
    double pendingSyncEnd_ = 0;
    QString renderer_;
    bool ownThread_ = false;
    bool forcing_ = false;
};

} // namespace quorvane
