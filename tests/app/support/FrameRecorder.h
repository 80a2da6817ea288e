// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QObject>

#include <mutex>
#include <vector>

class QQuickWindow;

namespace quorvane::testing {

// Every frame the window draws while armed, read back as the renderer
// finishes it, before its swap: what a player saw, frame by frame, where a
// screenshot shows only the moment it is taken. Reads happen on the
// rendering thread; keep the recorder as long as the window (a child of it).
class FrameRecorder : public QObject {
public:
    explicit FrameRecorder(QQuickWindow* window);

    // Starts recording, forgetting earlier frames.
    void arm();
    // Stops recording; once it returns, no frame is being read.
    void disarm();
    std::vector<QImage> frames() const;

private:
    void read();

    QQuickWindow* window_;
    mutable std::mutex mutex_;
    bool armed_ = false;
    std::vector<QImage> frames_;
};

} // namespace quorvane::testing
