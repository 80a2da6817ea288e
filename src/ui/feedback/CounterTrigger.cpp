// SPDX-License-Identifier: GPL-3.0-or-later
#include "CounterTrigger.h"

namespace quorvane {

// Turns counter writes into at most one queued reaction, which compares the counter with the last
// value handled and fires from there.
CounterTrigger::CounterTrigger(QObject* parent)
    : QObject(parent)
{
}

void CounterTrigger::setTrigger(int value)
{
    if (value == trigger_)
        return;
    trigger_ = value;
    emit triggerChanged();
    if (beingCreated_ || reactionQueued_)
        return;
    reactionQueued_ = true;
    QMetaObject::invokeMethod(this, &CounterTrigger::react, Qt::QueuedConnection);
}

void CounterTrigger::classBegin()
{
    beingCreated_ = true;
}

void CounterTrigger::componentComplete()
{
    beingCreated_ = false;
    lastSeen_ = trigger_;
}

void CounterTrigger::react()
{
    // Cleared before firing, so a handler that raises the counter again can queue another
    // reaction.
    reactionQueued_ = false;
    if (trigger_ == lastSeen_)
        return;
    lastSeen_ = trigger_;
    if (trigger_ >= 1)
        emit fired();
}

} // namespace quorvane
