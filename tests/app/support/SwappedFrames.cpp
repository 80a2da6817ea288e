// SPDX-License-Identifier: GPL-3.0-or-later
#include "SwappedFrames.h"

#include <QMutexLocker>
#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>

#include <algorithm>
#include <cmath>

namespace quorvane::testing {

// Films a window: while taking is set, each frame that ends is read back through OpenGL and
// stored. For one frame note() runs first and leaves the item's place in the film, then take()
// stores it beside the picture. Direct connections run both on the thread that emits the signals,
// so the mutex guards what they share with the calls made on the interface thread. Each lambda
// holds its own share of the film, which therefore outlives this object while a call is running.
SwappedFrames::SwappedFrames(QQuickWindow& window)
{
    film_->window = &window;
    connect(&window, &QQuickWindow::afterSynchronizing, this, [film = film_] { note(*film); }, Qt::DirectConnection);
    connect(&window, &QQuickWindow::afterFrameEnd, this, [film = film_] { take(*film); }, Qt::DirectConnection);
}

void SwappedFrames::start(std::function<double()> whereAbouts)
{
    QMutexLocker lock(&film_->mutex);
    // Both lists are emptied together, so that places()[i] belongs to frames()[i].
    film_->frames.clear();
    film_->places.clear();
    film_->whereAbouts = std::move(whereAbouts);
    // A frame in flight now was synchronised before the film began, with
    // things as they stand now at the latest: noted so, not with where they
    // stood in the last frame of an earlier film.
    if (film_->whereAbouts)
        film_->place = film_->whereAbouts();
    film_->taking = true;
}

void SwappedFrames::stop()
{
    QMutexLocker lock(&film_->mutex);
    // Frames already kept stay readable until the next start() clears them.
    film_->taking = false;
}

QList<QImage> SwappedFrames::frames() const
{
    QMutexLocker lock(&film_->mutex);
    // A copy made under the lock; frames appended later do not change it.
    return film_->frames;
}

QList<double> SwappedFrames::places() const
{
    QMutexLocker lock(&film_->mutex);
    return film_->places;
}

// On the render thread, the interface thread waiting.
void SwappedFrames::note(Film& film)
{
    QMutexLocker lock(&film.mutex);
    if (film.taking && film.whereAbouts)
        film.place = film.whereAbouts();
}

// On the render thread, its context current.
void SwappedFrames::take(Film& film)
{
    {
        // Held for the check alone: the slow readback below runs unlocked, so frames() on another
        // thread need not wait for it.
        QMutexLocker lock(&film.mutex);
        if (!film.taking)
            return;
    }
    QOpenGLContext* context = QOpenGLContext::currentContext();
    if (!context)
        return;
    // In device pixels: a window of 800 by 600 at a ratio of 1.5 is read as 1200 by 900.
    const QSize size = film.window->size() * film.window->devicePixelRatio();
    QImage frame(size, QImage::Format_RGBA8888);
    QOpenGLExtraFunctions* gl = context->extraFunctions();
    gl->glBindFramebuffer(GL_FRAMEBUFFER, context->defaultFramebufferObject());
    gl->glReadBuffer(GL_BACK);
    // Four bytes a pixel leave no padding at a row's end, so the image's rows lie just as OpenGL
    // writes them.
    gl->glReadPixels(0, 0, size.width(), size.height(), GL_RGBA, GL_UNSIGNED_BYTE, frame.bits());
    // OpenGL gives the bottom row first, so the picture is flipped; RGB32 then drops the alpha.
    frame = frame.mirrored().convertToFormat(QImage::Format_RGB32);
    QMutexLocker lock(&film.mutex);
    film.frames.append(frame);
    if (film.whereAbouts)
        film.places.append(film.place);
}

double meanDifference(const QImage& a, const QImage& b, const QRect& area, QPoint shift)
{
    // In b's coordinates, cut so that both reads stay inside their pictures. With a shift of (0,
    // 10) and two pictures 100 high, rows 0 to 89 of b are compared with rows 10 to 99 of a.
    const QRect within = area.intersected(b.rect()).intersected(a.rect().translated(-shift));
    // Nothing to compare counts as the greatest difference, so that it cannot pass for a match.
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
    // At least 1, so an area outside the image gives black and no division by zero.
    const double count = std::max(1, within.width() * within.height());
    return qRgb(int(red / count), int(green / count), int(blue / count));
}

QRect inPixels(const QRectF& rect, qreal scale)
{
    // Rounds outwards to whole pixels: from 10.4 to 20.2 becomes 10 to 21, 11 pixels wide.
    return QRectF(rect.topLeft() * scale, rect.size() * scale).toAlignedRect();
}

} // namespace quorvane::testing
