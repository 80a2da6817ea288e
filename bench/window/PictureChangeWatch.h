// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QRect>

#include <mutex>
#include <optional>
#include <vector>

class QQuickItem;
class QQuickWindow;

namespace quorvane {

// What one region of the window showed in every frame while armed: a hash
// of its pixels, read back from the frame as the renderer finished drawing
// it, before the swap. Reading costs time of its own, so frame times are
// measured in runs without it. Reads happen on the rendering thread: keep
// the watch as long as the window (a child of it), and disarm it instead.
class PictureChangeWatch : public QObject {
    Q_OBJECT

public:
    struct Sample {
        double readAt = 0; // on the frame log's clock, just before the frame's swap
        std::size_t hash = 0;
    };

    explicit PictureChangeWatch(QQuickWindow* window);

    // Starts watching the item's area of the window, forgetting earlier samples.
    void arm(const QQuickItem* item);
    void disarm();
    std::vector<Sample> samples() const;

private:
    void read();

    QQuickWindow* window_;
    mutable std::mutex mutex_;
    std::optional<QRect> area_; // device pixels, from the bottom left, as the renderer reads
    std::vector<Sample> samples_;
};

} // namespace quorvane
