// SPDX-License-Identifier: GPL-3.0-or-later
#include "FrameRequestHold.h"

#include <QEvent>

namespace quorvane {

FrameRequestHold::FrameRequestHold(QQuickWindow& window)
    : QObject(&window)
    , window_(&window)
{
    // Rendering begins only for a frame that will be swapped (a frame whose
    // synchronisation changed nothing is not rendered at all).
    connect(&window, &QQuickWindow::beforeRendering, this, [this] { drawing_ = true; }, Qt::DirectConnection);
    connect(&window, &QQuickWindow::frameSwapped, this, [this] { drawing_ = false; }, Qt::DirectConnection);
    // Then, on this thread, the frame held back is asked for again.
    connect(&window, &QQuickWindow::frameSwapped, this, [this] {
            if (!held_ || !window_)
                return;
            held_ = false;
            window_->requestUpdate();
        }, Qt::QueuedConnection);
    window.installEventFilter(this);
}

bool FrameRequestHold::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != window_ || event->type() != QEvent::UpdateRequest || !drawing_)
        return false;
    held_ = true;
    return true;
}

} // namespace quorvane
