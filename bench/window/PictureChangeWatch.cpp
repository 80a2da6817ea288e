// SPDX-License-Identifier: GPL-3.0-or-later
#include "PictureChangeWatch.h"

#include "FrameLog.h"

#include <QByteArray>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickItem>
#include <QQuickWindow>

#include <string_view>

namespace quorvane {

// Records how an item's area of a Qt Quick window looks from frame to frame, by reading its pixels
// back through OpenGL and hashing them. arm() turns the item's scene rectangle into framebuffer
// pixels and starts a fresh series, to which read(), called on the rendering thread, adds until
// disarm(). The mutex guards the area and the samples, which both threads use.
PictureChangeWatch::PictureChangeWatch(QQuickWindow* window)
    : window_(window)
{
    // Still inside the window's render pass: every draw of the frame is
    // recorded, and the external-commands bracket has them carried out.
    connect(window, &QQuickWindow::afterRenderPassRecording, this, [this] { read(); }, Qt::DirectConnection);
}

void PictureChangeWatch::arm(const QQuickItem* item)
{
    const double ratio = window_->effectiveDevicePixelRatio();
    const QRectF scene = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    const QRect pixels((scene.topLeft() * ratio).toPoint(), (scene.size() * ratio).toSize());
    const int windowHeight = int(window_->height() * ratio);
    const std::lock_guard lock(mutex_);
    // OpenGL counts rows from the bottom, Qt from the top. QRect's bottom() is the last row
    // inside: in a window 600 high, an item at 100 and 50 high has bottom 149, giving 450.
    area_ = QRect(pixels.x(), windowHeight - pixels.bottom() - 1, pixels.width(), pixels.height());
    samples_.clear();
}

void PictureChangeWatch::disarm()
{
    const std::lock_guard lock(mutex_);
    area_.reset();
}

std::vector<PictureChangeWatch::Sample> PictureChangeWatch::samples() const
{
    const std::lock_guard lock(mutex_);
    return samples_;
}

void PictureChangeWatch::read()
{
    // Held throughout: once disarm() returns, no read is under way.
    const std::lock_guard lock(mutex_);
    if (!area_ || area_->isEmpty())
        return;
    window_->beginExternalCommands();
    QOpenGLContext* context = QOpenGLContext::currentContext();
    QByteArray pixels(area_->width() * area_->height() * 4, '\0');
    if (context) {
        QOpenGLFunctions* gl = context->functions();
        gl->glBindFramebuffer(GL_FRAMEBUFFER, context->defaultFramebufferObject());
        gl->glReadPixels(area_->x(), area_->y(), area_->width(), area_->height(), GL_RGBA, GL_UNSIGNED_BYTE,
                         pixels.data());
    }
    window_->endExternalCommands();
    // Without a current context nothing was read, and hashing the zeroed buffer would pass for a
    // picture, so no sample is added.
    if (context)
        samples_.push_back(
            {FrameLog::now(), std::hash<std::string_view>{}(std::string_view(pixels.constData(), pixels.size()))});
}

} // namespace quorvane
