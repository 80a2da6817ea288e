// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/WaitBound.h"

#include <QSignalSpy>
#include <QTimer>

namespace quorvane::testing {

// Waits until every timer started before the call with an interval of at
// most `milliseconds` has had its turn, for a test that shows that such a
// timer did nothing. Qt fires a coarse timer at most 5 % late, and timers due
// together fire in the order of their deadlines, so a precise timer started
// now for a little more than that comes after them all, however loaded the
// machine. False only if the marker never fired.
inline bool waitPastTimers(int milliseconds)
{
    QTimer marker;
    marker.setSingleShot(true);
    marker.setTimerType(Qt::PreciseTimer);
    QSignalSpy fired(&marker, &QTimer::timeout);
    marker.start(milliseconds + milliseconds / 20 + 1);
    return fired.wait(milliseconds + waitMilliseconds());
}

} // namespace quorvane::testing
