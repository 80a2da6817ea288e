// SPDX-License-Identifier: GPL-3.0-or-later
#include "SlowFrameHold.h"

#include <QCoreApplication>
#include <QEvent>

#include <atomic>

namespace quorvane {

struct SlowFrameHold::FrameState {
    // A frame begun on the interface thread (afterAnimating) and not yet
    // synchronised; the frame just synchronised was one so begun. A frame
    // whose synchronisation changed nothing is not rendered at all, and a
    // grab of the window is synchronised and rendered without being begun
    // so or swapped: neither counts.
    std::atomic<bool> begun{false};
    std::atomic<bool> synchronised{false};
    // Such a frame being drawn: from its rendering to its swap.
    std::atomic<bool> drawing{false};
    std::atomic<bool> swapped{false};
    // Only touched on the interface thread; null once the hold is gone.
    SlowFrameHold* owner = nullptr;
};

SlowFrameHold::SlowFrameHold(QObject* parent)
    : QObject(parent)
    , state_(std::make_shared<FrameState>())
{
    state_->owner = this;
}

SlowFrameHold::~SlowFrameHold()
{
    state_->owner = nullptr;
    stop();
}

void SlowFrameHold::setWindow(QQuickWindow* window)
{
    if (window_ == window)
        return;
    stop();
    window_ = window;
    watch();
    emit windowChanged();
}

void SlowFrameHold::watch()
{
    if (!window_)
        return;
    std::shared_ptr<FrameState> state = state_;
    connections_ << connect(window_, &QQuickWindow::afterAnimating, this, [state] { state->begun = true; },
                            Qt::DirectConnection);
    // The others come from the render thread, if there is one: they touch
    // only the shared state, which outlives this object as long as they run.
    connections_ << connect(
        window_, &QQuickWindow::afterSynchronizing, window_,
        [state] { state->synchronised = state->begun.exchange(false); }, Qt::DirectConnection);
    connections_ << connect(
        window_, &QQuickWindow::beforeRendering, window_,
        [state] { state->drawing = state->synchronised.exchange(false); }, Qt::DirectConnection);
    connections_ << connect(
        window_, &QQuickWindow::frameSwapped, window_,
        [state] {
            if (!state->drawing.exchange(false))
                return;
            state->swapped = true;
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [weak = std::weak_ptr<FrameState>(state)] {
                    if (const auto alive = weak.lock(); alive && alive->owner)
                        alive->owner->frameSwapped();
                },
                Qt::QueuedConnection);
        },
        Qt::DirectConnection);
    window_->installEventFilter(this);
    watching_ = true;
    emit holdingChanged();
}

void SlowFrameHold::stop()
{
    for (const QMetaObject::Connection& each : std::as_const(connections_))
        QObject::disconnect(each);
    connections_.clear();
    state_->drawing = false;
    if (window_) {
        window_->removeEventFilter(this);
        // The frame held back is asked for now, never lost.
        if (held_)
            QCoreApplication::postEvent(window_, new QEvent(QEvent::UpdateRequest));
    }
    held_ = false;
    if (watching_) {
        watching_ = false;
        emit holdingChanged();
    }
}

void SlowFrameHold::frameSwapped()
{
    // The slow frame is on screen: from here on frames come as they always do.
    if (state_->swapped)
        stop();
}

bool SlowFrameHold::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != window_ || event->type() != QEvent::UpdateRequest || !state_->drawing)
        return false;
    held_ = true;
    return true;
}

} // namespace quorvane
