// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

namespace quorvane {

// Waits for a condition inside the event loop, testing it about every
// 10 ms, and never sleeps: whatever the GUI thread has to do meanwhile (a
// frame's update request, a queued call, a deferred deletion) runs as soon
// as it is due, as it would in the game alone. QTest::qWaitFor sleeps 10 ms
// between its passes, which held a frame back behind the probe's wait.
// Returns whether the condition held before the time ran out.
bool waitInEventLoop(const std::function<bool()>& condition, int milliseconds);

} // namespace quorvane
