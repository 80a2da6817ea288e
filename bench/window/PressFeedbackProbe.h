// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace quorvane {

// How soon a press shows that it was taken: from the click to the first
// frame in which the pixels where the answer shows have changed (read back
// from each frame as it is drawn), for Start (the button), a chapter tab
// (the tab), Menu (the button), a level's tile (the waiting sign's corner)
// and "Save and leave" (the question), in that order in one session on a
// home with a level to continue. Reports through ProbeReport.
class PressFeedbackProbe {
public:
    // Zero when every step could be taken.
    int run();
};

} // namespace quorvane
