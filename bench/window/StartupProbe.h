// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace quorvane {

// Start-up measured in a fresh process, from the moment the launcher
// started it (QUORVANE_BENCH_LAUNCHED_AT, seconds on the frame log's clock):
// - Bare: a bare Qt Quick window of the game window's size, its first frame,
//   frames where nothing changes and its peak memory: the floor.
// - Title: the game to the first frame of its title screen, to the moment
//   its Start button takes a click and to the first frame showing it whole.
// - Continue: the game to the first frame of the level its title and then
//   its level selection offer to continue, each button clicked as soon as
//   it can be.
// Reports through ProbeReport.
class StartupProbe {
public:
    enum class Kind { Bare, Title, Continue };

    explicit StartupProbe(Kind kind) : kind_(kind) {}

    // Zero when every step could be taken.
    int run();

private:
    int runBare(double launchedAt);
    int runGame(double launchedAt);

    Kind kind_;
};

} // namespace quorvane
