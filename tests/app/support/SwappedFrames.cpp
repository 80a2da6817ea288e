// SPDX-License-Identifier: GPL-3.0-or-later
#include "SwappedFrames.h"

#include <QMutexLocker>
#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>

#include <algorithm>
#include <cmath>

namespace quorvane::testing {

SwappedFrames::SwappedFrames(QQuickWindow& window)
    : window_(window)
{
    connect(&window, &QQuickWindow::afterSynchronizing, this, &SwappedFrames::note, Qt::DirectConnection);
    connect(&window, &QQuickWindow::afterFrameEnd, this, &SwappedFrames::take, Qt::DirectConnection);
}

void SwappedFrames::start(std::function<double()> whereAbouts)
{
    QMutexLocker lock(&mutex_);
    frames_.clear();
    places_.clear();
    whereAbouts_ = std::move(whereAbouts);
    // A frame in flight now was synchronised before the film began, with
    // things as they stand now at the latest: noted so, not with where they
    // stood in the last frame of an earlier film.
    if (whereAbouts_)
        place_ = whereAbouts_();
    taking_ = true;
}

void SwappedFrames::stop()
{
    QMutexLocker lock(&mutex_);
    taking_ = false;
}

QList<QImage> SwappedFrames::frames() const
{
    QMutexLocker lock(&mutex_);
    return frames_;
}

QList<double> SwappedFrames::places() const
{
    QMutexLocker lock(&mutex_);
    return places_;
}

// On the render thread, the interface thread waiting.
void SwappedFrames::note()
{
    QMutexLocker lock(&mutex_);
    if (taking_ && whereAbouts_)
        place_ = whereAbouts_();
}

// On the render thread, its context current.
void SwappedFrames::take()
{
    {
        QMutexLocker lock(&mutex_);
        if (!taking_)
            return;
    }
    QOpenGLContext* context = QOpenGLContext::currentContext();
    if (!context)
        return;
    const QSize size = window_.size() * window_.devicePixelRatio();
    QImage frame(size, QImage::Format_RGBA8888);
    QOpenGLExtraFunctions* gl = context->extraFunctions();
    gl->glBindFramebuffer(GL_FRAMEBUFFER, context->defaultFramebufferObject());
    gl->glReadBuffer(GL_BACK);
    gl->glReadPixels(0, 0, size.width(), size.height(), GL_RGBA, GL_UNSIGNED_BYTE, frame.bits());
    frame = frame.mirrored().convertToFormat(QImage::Format_RGB32);
    QMutexLocker lock(&mutex_);
    frames_.append(frame);
    if (whereAbouts_)
        places_.append(place_);
}

double meanDifference(const QImage& a, const QImage& b, const QRect& area, QPoint shift)
{
    const QRect within = area.intersected(b.rect()).intersected(a.rect().translated(-shift));
    if (within.isEmpty())
        return 255;
    double sum = 0;
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x) {
            const QRgb p = a.pixel(x + shift.x(), y + shift.y()), q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    return sum / (3.0 * within.width() * within.height());
}

QRgb meanColour(const QImage& image, const QRect& area)
{
    const QRect within = area.intersected(image.rect());
    double red = 0, green = 0, blue = 0;
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            red += qRed(p);
            green += qGreen(p);
            blue += qBlue(p);
        }
    const double count = std::max(1, within.width() * within.height());
    return qRgb(int(red / count), int(green / count), int(blue / count));
}

QRect inPixels(const QRectF& rect, qreal scale)
{
    return QRectF(rect.topLeft() * scale, rect.size() * scale).toAlignedRect();
}

} // namespace quorvane::testing
