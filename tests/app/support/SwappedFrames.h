// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QQuickWindow>

#include <functional>
#include <memory>

namespace quorvane::testing {

// Every frame the window swaps, read back on the render thread from the
// window's buffer just after the swap (the software renderer keeps it), so
// what is kept is each frame a player saw, one by one.
class SwappedFrames : public QObject {
public:
    explicit SwappedFrames(QQuickWindow& window);

    // With each frame, where an item stood in it: read as the frame is
    // synchronised, the interface thread waiting meanwhile, and read now
    // for a frame in flight as the film starts. Call on the interface thread.
    void start(std::function<double()> whereAbouts = {});
    void stop();
    QList<QImage> frames() const;
    // One for each frame, when started with whereabouts.
    QList<double> places() const;

private:
    // Shared with the render thread's calls, which may still be running as
    // the film goes: each call keeps what it works on alive.
    struct Film {
        QQuickWindow* window = nullptr;
        mutable QMutex mutex;
        QList<QImage> frames;
        QList<double> places;
        std::function<double()> whereAbouts;
        double place = 0;
        bool taking = false;
    };
    static void note(Film& film);
    static void take(Film& film);

    std::shared_ptr<Film> film_ = std::make_shared<Film>();
};

// How far two pictures differ over an area of b and the same area moved by
// `shift` in a: the mean of each channel's difference, 0 to 255.
double meanDifference(const QImage& a, const QImage& b, const QRect& area, QPoint shift = {});

QRgb meanColour(const QImage& image, const QRect& area);

// An item's rectangle in the window, in the frames' pixels.
QRect inPixels(const QRectF& rect, qreal scale);

} // namespace quorvane::testing
