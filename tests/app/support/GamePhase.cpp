// SPDX-License-Identifier: GPL-3.0-or-later
#include "GamePhase.h"

#include "RootNavigationAdapter.h"
#include "support/CanvasBuilder.h"
#include "support/ShownItems.h"
#include "ui/bridge/SessionAdapter.h"
#include "ui/game/GameScreenAdapter.h"
#include "support/WaitBound.h"

#pragma push_macro("emit")
#undef emit
#include "game/session/SceneViewModel.h"
#include "game/solutions/LevelSolutionCatalog.h"
#pragma pop_macro("emit")

#include <QTest>

namespace quorvane::testing {

// Plays one run of the game for a test object, from its window's first showing to its closing.
// start() creates the run that the other helpers reach through, so it has to succeed before they
// are called. The helpers act on the game and then wait for the screen or window state that proves
// the step worked. Those that return bool leave the verdict to the caller, while the void ones
// fail the test function themselves.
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

// Needs an open level: the screen is dereferenced here without the null check that solve() makes.
SceneViewModel& GamePhase::session() const
{
    return screen()->session()->session();
}

bool GamePhase::solve(const QString& levelID)
{
    GameScreenAdapter* const shown = screen();
    if (!shown)
        return false;
    SceneViewModel& level = shown->session()->session();
    const auto blueprint = LevelSolutionCatalog::solutionBlueprint(levelID.toStdString());
    const auto solution = blueprint ? level.buildReferenceWorkspace(*blueprint) : std::nullopt;
    if (!solution)
        return false;
    // Taken before the workspace is replaced, so that undo leads back to what the player had.
    level.recordUndoCheckpoint();
    level.controller().setWorkspace(*solution);
    // Whoever swaps in a whole document counts its blocks: the canvas
    // shows them only then.
    level.controller().refreshBlockCount();
    return waitFor([&] { return shown->isCompletionOverlayPresented(); }, "the level's completion");
}

// A failed check returns from this helper only; the calling test function runs on unless it looks
// at QTest::currentTestFailed().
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

void GamePhase::saveABlockOnTheWayOut()
{
    QUORVANE_TRY_VERIFY(screen() && screen()->isGameplayUIVisible());
    CanvasBuilder hand(*game);
    QUORVANE_TRY_VERIFY(game->find("canvasPanel"));
    QQuickItem* canvas = game->find("canvasPanel");
    // On a canvas of 1000 by 600 this is the point (300, 180) from its corner, turned into scene
    // coordinates for the mouse.
    const QPoint free = canvas->mapToScene(QPointF(canvas->width() * 0.3, canvas->height() * 0.3)).toPoint();
    QUORVANE_TRY_VERIFY(game->find("palette_block_Color"));
    QVERIFY(hand.dropFromPalette(QStringLiteral("Color"), free));
    game->click(findShown(game->find("header"), QStringLiteral("backButton")));
    QUORVANE_TRY_VERIFY(game->find("saveAndLeaveButton"));
    QVERIFY(game->click("saveAndLeaveButton"));
    QUORVANE_TRY_COMPARE(game->navigation()->screen(), RootNavigationAdapter::Screen::LevelSelection);
}

bool GamePhase::windowGoes()
{
    return waitFor([&] { return !game->window()->isVisible(); }, "the window to close");
}

} // namespace quorvane::testing
