// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickWindow>

#include <atomic>

namespace quorvane {

// Keeps the interface thread from waiting on the render thread. In Qt's
// threaded render loop, a frame asked for while the render thread draws the
// previous one makes the interface thread wait, at that frame's
// synchronisation, until the drawing is done; a software renderer's first
// frames of new content (seconds, compiling shaders) would leave the window
// answering nothing meanwhile. So a frame asked for while one is being drawn
// (begun rendering, not yet swapped) is asked for again once that one is
// swapped: animations step and events are handled in between, and the
// frames come as fast as the render thread draws them.
// Lives on the interface thread, as the window's child.
class FrameRequestHold : public QObject {
public:
    explicit FrameRequestHold(QQuickWindow& window);

    // Whether a frame asked for is being held back now.
    bool holding() const noexcept { return held_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QQuickWindow> window_;
    // Set on the render thread as a frame begins rendering, cleared as it is swapped.
    std::atomic<bool> drawing_ = false;
    bool held_ = false;
};

} // namespace quorvane
