// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace quorvane {

class GameWindow;
class GuiStallMonitor;

// The level screen measured in its own process: the level opened from its
// slot on the level-select board (click to first frame, click to panels in
// place), frames where nothing changes, and, when the level holds its
// reference solution, colour edits made as a player makes them, by clicks
// on the block's swatch and in the value picker: how long the click holds
// the GUI thread, the frames of the transition that follows, and, in a
// further edit, when the first frame and the changed picture reach the
// screen. Ends with the process's peak memory (and, if asked, a picture of
// the window). Reports through ProbeReport.
class LevelScreenProbe {
public:
    enum class Mode {
        // Everything above.
        Measure,
        // Only the level left open, as a player leaves it: the process's
        // CPU time over ten seconds (ProbePace), as a share of one core, and
        // the frames drawn meanwhile.
        Idle,
        // How long the window goes without answering (GuiStallMonitor),
        // from the start through the title, the board, the level's opening
        // and the way back to the board: the longest of each stage.
        Journey,
    };

    // withSolution: the home keeps the level's reference solution; without
    // it the level opens empty, the window's floor.
    // screenshot: where the window is saved once measured, or empty.
    LevelScreenProbe(QString levelID, bool withSolution, QString screenshot = {}, Mode mode = Mode::Measure);

    // Zero when every step could be taken.
    int run();

private:
    // A click's moment (its release, where the edit is made), when the call
    // delivering the release returned, and the GUI thread's time and CPU
    // time delivering the press and the release together.
    struct Click {
        double at = 0;
        double returned = 0;
        double callMs = 0;
        double cpuMs = 0;
    };

    // From the open level back to the board; then the stalls are reported.
    int finishJourney(GameWindow& game, GuiStallMonitor& stalls);
    bool openLevel(GameWindow& game);
    // Names what the journey's stall monitor, if any, now watches.
    void stage(const char* name);
    void measureIdle(GameWindow& game);
    void measureEdits(GameWindow& game);
    // Opens the value picker from the block's swatch on the canvas, waits
    // for it to stand still, runs beforeClick, then clicks the colour's
    // swatch in it and waits for the picker to go. Empty, with a failure
    // reported, when a step could not be taken.
    std::optional<Click> pickColour(GameWindow& game, const QString& blockID, const QString& colour,
                                    const std::function<void()>& beforeClick);
    // Beside the window's picture: the picker open over the level.
    QString pickerScreenshot() const;

    QString levelID_;
    bool withSolution_;
    QString screenshot_;
    Mode mode_;
    GuiStallMonitor* journey_ = nullptr;
};

} // namespace quorvane
