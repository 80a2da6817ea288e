// SPDX-License-Identifier: GPL-3.0-or-later
#include "GamePhase.h"

#include "RootNavigationAdapter.h"
#include "ui/bridge/SessionAdapter.h"
#include "ui/game/GameScreenAdapter.h"
#include "support/WaitBound.h"

#include <QTest>

namespace quorvane::testing {

bool GamePhase::start(const QString& screenshotFolder, QSize size)
{
    game = std::make_unique<GameWindowRun>(screenshotFolder);
    if (!game->window())
        return false;
    if (!size.isEmpty())
        game->window()->resize(size);
    return waitForExposed(game->window())
        && (size.isEmpty() || waitFor([&] { return game->window()->size() == size; }, "the window's size"));
}

GameScreenAdapter* GamePhase::screen() const
{
    return game->navigation()->gameScreen();
}

SceneViewModel& GamePhase::session() const
{
    return screen()->session()->session();
}

void GamePhase::openFirstLevel()
{
    QUORVANE_TRY_VERIFY(game->find("startButton") && game->find("startButton")->isEnabled());
    QVERIFY(game->click("startButton"));
    QUORVANE_TRY_COMPARE(game->navigation()->screen(), RootNavigationAdapter::Screen::LevelSelection);
    QVERIFY(game->waitUntilSettled("levelBoard_1"));
    QVERIFY(game->openLevelFromBoard(1, 0));
    QUORVANE_TRY_VERIFY(screen() && screen()->isPanelsVisible());
    QVERIFY(game->waitUntilSettled("canvasPanel"));
}

bool GamePhase::windowGoes()
{
    return waitFor([&] { return !game->window()->isVisible(); }, "the window to close");
}

} // namespace quorvane::testing
