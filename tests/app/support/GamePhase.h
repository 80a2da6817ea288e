// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "GameWindowRun.h"

#include <QObject>
#include <QQuickWindow>
#include <QSize>
#include <QString>

#include <memory>

namespace quorvane {
class GameScreenAdapter;
class SceneViewModel;
} // namespace quorvane

namespace quorvane::testing {

// A test object that plays one run of the game in this process. The runners
// that close the window after the checks ask it for its window.
class GamePhase : public QObject {
    Q_OBJECT

public:
    // Null before the game starts, or when its window could not be made.
    QQuickWindow* window() const { return game ? game->window() : nullptr; }

protected:
    std::unique_ptr<GameWindowRun> game;

    // Starts the game, its pictures kept in the folder, and waits until its
    // window shows, at that size when one is given; false when it does not.
    bool start(const QString& screenshotFolder, QSize size = {});

    // The open level's screen and its session.
    GameScreenAdapter* screen() const;
    SceneViewModel& session() const;

    // Lays the level's reference solution on the open level's canvas at
    // once, as one step the player could undo; false unless the level is
    // then solved.
    bool solve(const QString& levelID);

    // From the title, once its Start takes clicks, through the first
    // chapter's board into its first level with the panels in, as a player
    // opens it; fails the running test function when a stage does not come.
    void openFirstLevel();

    // On the open level, once its gameplay shows, drops a Color block from
    // the palette onto the canvas with the mouse, then leaves by Back and
    // "Save and leave" for the board; fails the running test function when
    // a stage does not come.
    void saveABlockOnTheWayOut();

    // The window's close button: the window system asks the window to close.
    void closeWindow() { game->window()->close(); }
    // Whether the window is gone within the shared bound.
    bool windowGoes();
};

} // namespace quorvane::testing
