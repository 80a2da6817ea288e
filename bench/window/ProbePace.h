// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace quorvane {

// How long the probes give their steps, the same in the launcher and in
// every probe it starts. A benchmark run gives up on a step after 20 s and
// leaves a level idle for 10 s. A smoke run, which only shows that every
// probe still reaches what it measures, is a test: it gives up only after
// the tests' wait bound (QUORVANE_TEST_WAIT_SECONDS), so a loaded machine
// does not fail it, and leaves a level idle for a second.
class ProbePace {
public:
    static void setSmoke(bool smoke);
    static bool isSmoke();

    // How long a probe waits for a step before it reports it did not come.
    static int giveUpMilliseconds();
    // How long the idle probes watch the level left open.
    static int idleMilliseconds();
};

} // namespace quorvane
