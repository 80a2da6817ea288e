// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdio>
#include <cstdlib>

namespace quorvane {

// Ends the process with the status once main()'s own objects are gone,
// without the shared libraries' exit-time teardown. Qt 6.4's PulseAudio
// engine, which plays every sound effect, disconnects from the sound server
// at exit while its own thread still polls the connection, and PulseAudio
// now and then aborts the process there: a crash as the player closes the
// game. Nothing of ours waits for that teardown: every file is written and
// synced when it is saved, and settings are synced as their objects go.
[[noreturn]] inline void endProcess(int status)
{
    std::fflush(nullptr);
    std::_Exit(status);
}

} // namespace quorvane
