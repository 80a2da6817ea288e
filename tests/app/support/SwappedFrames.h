// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QQuickWindow>

#include <functional>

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
    void note();
    void take();

    QQuickWindow& window_;
    mutable QMutex mutex_;
    QList<QImage> frames_;
    QList<double> places_;
    std::function<double()> whereAbouts_;
    double place_ = 0;
    bool taking_ = false;
};

// How far two pictures differ over an area of b and the same area moved by
// `shift` in a: the mean of each channel's difference, 0 to 255.
double meanDifference(const QImage& a, const QImage& b, const QRect& area, QPoint shift = {});

QRgb meanColour(const QImage& image, const QRect& area);

// An item's rectangle in the window, in the frames' pixels.
QRect inPixels(const QRectF& rect, qreal scale);

} // namespace quorvane::testing
