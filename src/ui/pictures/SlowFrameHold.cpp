// SPDX-License-Identifier: GPL-3.0-or-later
#include "SlowFrameHold.h"

#include <QCoreApplication>
#include <QEvent>

#include <atomic>
#include <utility>

namespace quorvane {

struct SlowFrameHold::FrameState {
    // A frame begun on the interface thread (afterAnimating) and not yet
    // synchronised. A grab of the window is synchronised and rendered
    // without being begun so or swapped: it does not count.
    std::atomic<bool> begun{false};
    // The render thread is between the beginning and the end of a frame it
    // can draw. Only such a frame ends (afterFrameEnd), whether or not it is
    // swapped: a frame synchronised outside one (a window of no size) is
    // never waited on.
    std::atomic<bool> inFrame{false};
    // A frame so begun being drawn: from its synchronisation, before the
    // interface thread goes on, to its end. Holding from its rendering only
    // would let a request that comes just after the synchronisation through.
    std::atomic<bool> drawing{false};
    // That frame was swapped: the hold's work is done once it ends.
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

void SlowFrameHold::setEveryFrame(bool everyFrame)
{
    if (everyFrame_ == everyFrame)
        return;
    everyFrame_ = everyFrame;
    if (everyFrame_ && !watching_)
        watch();
    emit everyFrameChanged();
}

void SlowFrameHold::watch()
{
    if (!window_)
        return;
    std::shared_ptr<FrameState> state = state_;
    // A window set again is watched afresh, whatever the one before drew.
    state->begun = false;
    state->swapped = false;
    connections_ << connect(window_, &QQuickWindow::afterAnimating, this, [state] { state->begun = true; },
                            Qt::DirectConnection);
    // The others come from the render thread, if there is one: they touch
    // only the shared state, which outlives this object as long as they run.
    connections_ << connect(
        window_, &QQuickWindow::beforeFrameBegin, window_, [state] { state->inFrame = true; }, Qt::DirectConnection);
    connections_ << connect(
        window_, &QQuickWindow::afterSynchronizing, window_,
        [state] {
            const bool begun = state->begun.exchange(false);
            if (begun && state->inFrame)
                state->drawing = true;
        },
        Qt::DirectConnection);
    connections_ << connect(
        window_, &QQuickWindow::frameSwapped, window_,
        [state] {
            if (state->drawing)
                state->swapped = true;
        },
        Qt::DirectConnection);
    connections_ << connect(
        window_, &QQuickWindow::afterFrameEnd, window_,
        [state] {
            state->inFrame = false;
            if (!state->drawing.exchange(false))
                return;
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [weak = std::weak_ptr<FrameState>(state)] {
                    if (const auto alive = weak.lock(); alive && alive->owner)
                        alive->owner->frameEnded();
                },
                Qt::QueuedConnection);
        },
        Qt::DirectConnection);
    exposed_ = window_->isExposed();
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
    if (window_)
        window_->removeEventFilter(this);
    // The frame held back is asked for now, never lost.
    askHeldFrame();
    if (watching_) {
        watching_ = false;
        emit holdingChanged();
    }
}

void SlowFrameHold::frameEnded()
{
    // The slow frame is on screen: from here on frames come as they always
    // do, or the next one is watched as this one was. A frame that ended
    // unswapped drew nothing: the next one is watched.
    if (state_->swapped && !everyFrame_) {
        stop();
        return;
    }
    state_->swapped = false;
    askHeldFrame();
}

void SlowFrameHold::askHeldFrame()
{
    if (!std::exchange(held_, false) || !window_)
        return;
    // A full frame, which an expose held back needs as much as a request.
    window_->update();
}

bool SlowFrameHold::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != window_)
        return false;
    switch (event->type()) {
    case QEvent::UpdateRequest:
        break;
    case QEvent::Expose: {
        // One that shows or hides the window changes what the render loop
        // draws to: it goes through. One of a window shown before and after
        // only asks for its picture again.
        const bool exposed = window_->isExposed();
        if (!std::exchange(exposed_, exposed) || !exposed)
            return false;
        break;
    }
    default:
        return false;
    }
    if (!state_->drawing)
        return false;
    held_ = true;
    return true;
}

} // namespace quorvane
