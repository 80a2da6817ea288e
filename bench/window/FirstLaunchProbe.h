// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace quorvane {

// A new player's first launch, measured in a fresh process on a home with
// no progress, no settings and cold caches: the start-up video plays out
// over the title, the mission brief's button is pressed as soon as it
// takes a click, and the first level opens with its tutorial. The GUI
// thread's longest wait to answer over all of it, the longest in each
// stage, and how often the video's sink could not start because the GUI
// thread did not answer it. Reports through ProbeReport.
class FirstLaunchProbe {
public:
    // Zero when every step could be taken.
    int run();
};

} // namespace quorvane
