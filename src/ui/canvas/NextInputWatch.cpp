// SPDX-License-Identifier: GPL-3.0-or-later
#include "NextInputWatch.h"

#include <QEvent>
#include <QTimer>

namespace quorvane {

// Races an event filter on the window against a zero-delay timer and signals once per arming. Both
// triggers test the armed flag, which the winner clears.
NextInputWatch::NextInputWatch(QObject* parent)
    : QObject(parent)
{
}

void NextInputWatch::setWindow(QWindow* window)
{
    if (window == window_)
        return;
    if (window_ && armed_)
        window_->removeEventFilter(this);
    window_ = window;
    if (window_ && armed_)
        window_->installEventFilter(this);
    emit windowChanged();
}

void NextInputWatch::arm()
{
    if (armed_)
        return;
    armed_ = true;
    if (window_)
        window_->installEventFilter(this);
    QTimer::singleShot(0, this, [this] {
        if (armed_)
            reach();
    });
}

bool NextInputWatch::eventFilter(QObject* watched, QEvent* event)
{
    if (armed_ && watched == window_ && event->isInputEvent())
        reach();
    // False lets the event go on to the window, so watching does not swallow input.
    return false;
}

void NextInputWatch::reach()
{
    // Disarmed before the signal, so a slot may arm again at once.
    armed_ = false;
    if (window_)
        window_->removeEventFilter(this);
    emit reached();
}

} // namespace quorvane
