// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace quorvane {

class GameWindow;

// The level screen measured in its own process: the level opened from its
// slot on the level-select board (click to first frame, click to panels in
// place), frames where nothing changes, and, when the level holds its
// reference solution, one colour edit made as the value picker makes it:
// how long the edit holds the GUI thread, the frames of the transition that
// follows, and, in a second edit, when the changed picture reaches the
// screen. Ends with the process's peak memory (and, if asked, a picture of
// the window). Reports through ProbeReport.
class LevelScreenProbe {
public:
    // withSolution: the home keeps the level's reference solution; without
    // it the level opens empty, the window's floor.
    // screenshot: where the window is saved once measured, or empty.
    LevelScreenProbe(QString levelID, bool withSolution, QString screenshot = {});

    // Zero when every step could be taken.
    int run();

private:
    bool openLevel(GameWindow& game);
    void measureEdits(GameWindow& game);

    QString levelID_;
    bool withSolution_;
    QString screenshot_;
};

} // namespace quorvane
