// SPDX-License-Identifier: GPL-3.0-or-later
#include "FrameRecorder.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickWindow>

namespace quorvane::testing {

FrameRecorder::FrameRecorder(QQuickWindow* window)
    : QObject(window)
    , window_(window)
{
    // Still inside the window's render pass: every draw of the frame is
    // recorded, and the external-commands bracket has them carried out.
    connect(window, &QQuickWindow::afterRenderPassRecording, this, [this] { read(); }, Qt::DirectConnection);
}

void FrameRecorder::arm()
{
    const std::lock_guard lock(mutex_);
    frames_.clear();
    armed_ = true;
}

void FrameRecorder::disarm()
{
    const std::lock_guard lock(mutex_);
    armed_ = false;
}

std::vector<QImage> FrameRecorder::frames() const
{
    const std::lock_guard lock(mutex_);
    return frames_;
}

void FrameRecorder::read()
{
    const std::lock_guard lock(mutex_);
    QOpenGLContext* context = QOpenGLContext::currentContext();
    if (!armed_ || !context)
        return;
    const QSize size = window_->size() * window_->effectiveDevicePixelRatio();
    QImage frame(size, QImage::Format_RGBA8888);
    window_->beginExternalCommands();
    QOpenGLFunctions* gl = context->functions();
    gl->glBindFramebuffer(GL_FRAMEBUFFER, context->defaultFramebufferObject());
    gl->glReadPixels(0, 0, size.width(), size.height(), GL_RGBA, GL_UNSIGNED_BYTE, frame.bits());
    window_->endExternalCommands();
    // GL's rows run from the bottom up.
    frames_.push_back(frame.mirrored());
}

} // namespace quorvane::testing
