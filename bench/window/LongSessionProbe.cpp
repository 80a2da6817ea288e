// SPDX-License-Identifier: GPL-3.0-or-later
#include "LongSessionProbe.h"

#include "GameWindow.h"
#include "ProbeReport.h"
#include "RootNavigationAdapter.h"
#include "levelselect/BoardPixels.h"
#include "support/ResidentMemory.h"

#include <QQuickItem>
#include <QQuickWindow>

#include <cmath>
#include <cstdio>
#include <malloc.h>

namespace quorvane {

namespace {

using Screen = RootNavigationAdapter::Screen;

// Drives the game window by clicks and compares memory readings taken at set points of one run.
// run() opens the level selection, warms up, then repeats level visits and tab trips through
// visitLevel and showChapter, and each step waits for its result before the next click. A step
// that fails reports itself through ProbeReport and run() stops with 1, so the later figures are
// left out. The order matters: the warm readings come after both chapters have been shown and
// before the loops, so growth counts only what repetition adds.
QString boardName(int chapter)
{
    return QStringLiteral("levelBoard_%1").arg(chapter);
}

} // namespace

LongSessionProbe::LongSessionProbe(int visits, int tabTrips)
    : visits_(visits)
    , tabTrips_(tabTrips)
{
}

double LongSessionProbe::settledResidentMiB(GameWindow& game)
{
    game.frames().waitForQuiet(0.5, 5);
    return ResidentMemory::currentMiB();
}

double LongSessionProbe::heapInUseMiB()
{
    // Every arena's count: what the game holds, apart from what glibc keeps free.
    const struct mallinfo2 heap = mallinfo2();
    // uordblks counts the blocks in use inside the arenas, hblkhd the large ones malloc maps on
    // their own; without the second, big allocations would be missed. The sum becomes a double
    // before the division, so 1572864 bytes give 1.5, not 1.
    return double(heap.uordblks + heap.hblkhd) / (1024.0 * 1024.0);
}

bool LongSessionProbe::showChapter(GameWindow& game, int chapter)
{
    RootNavigationAdapter* navigation = game.navigation();
    if (navigation->selectedChapter() != chapter) {
        game.click(QStringLiteral("chapterTab_%1").arg(chapter));
        // The selected chapter alone does not show that its page has arrived, so the page's left
        // edge must also lie less than one unit from the scene's: 0.4 passes, 320 keeps waiting.
        // The page is looked up afresh on each check and may be null.
        if (!GameWindow::waitUntil([&] {
                QQuickItem* page = game.find(boardName(chapter));
                return navigation->selectedChapter() == chapter && page
                    && std::abs(page->mapToScene(QPointF(0, 0)).x()) < 1;
            })) {
            ProbeReport::fail(QStringLiteral("chapter %1's board did not come in").arg(chapter));
            return false;
        }
    }
    if (!game.waitUntilSettled(boardName(chapter))) {
        ProbeReport::fail(QStringLiteral("chapter %1's board did not settle").arg(chapter));
        return false;
    }
    return true;
}

bool LongSessionProbe::visitLevel(GameWindow& game, int chapter, int index)
{
    RootNavigationAdapter* navigation = game.navigation();
    if (!showChapter(game, chapter))
        return false;
    // A click the board takes while its first pictures are still drawn is
    // lost: click again, as a player would.
    const QPoint slot = testing::slotCentre(GameWindow::sceneRect(game.find(boardName(chapter))), index);
    // At most ten clicks. The loop ends once the level plays, so no further click lands inside it;
    // the slot's point can be reused because showChapter left the board at rest.
    for (int attempt = 0; attempt < 10 && navigation->screen() != Screen::Playing; ++attempt) {
        game.clickAt(slot);
        GameWindow::waitUntil([&] { return navigation->screen() == Screen::Playing; }, 3000);
    }
    if (navigation->screen() != Screen::Playing || !game.waitUntilSettled(QStringLiteral("canvasPanel"))) {
        ProbeReport::fail(QStringLiteral("slot %1 of chapter %2 did not open").arg(index).arg(chapter));
        return false;
    }
    game.click(QStringLiteral("backButton"));
    // The question about leaving without saving may or may not appear, so the condition itself
    // answers it while polling. Its result is not kept, as the screen is checked again below.
    GameWindow::waitUntil([&] {
        if (game.find(QStringLiteral("leaveWithoutSavingButton")))
            game.click(QStringLiteral("leaveWithoutSavingButton"));
        return navigation->screen() == Screen::LevelSelection;
    });
    // The level's screen stays in front until the board is drawn beneath
    // it, and is then hidden (kept for the next level); a slot clicked
    // before then is not taken.
    const QQuickItem* content = game.find(QStringLiteral("contentView"));
    const auto* shell = content ? content->findChild<QQuickItem*>(QStringLiteral("gameShellLoader")) : nullptr;
    if (navigation->screen() != Screen::LevelSelection || !game.waitUntilSettled(boardName(chapter)) || !shell
        || !GameWindow::waitUntil([&] { return !shell->isVisible(); })) {
        ProbeReport::fail(QStringLiteral("slot %1 of chapter %2 did not lead back").arg(index).arg(chapter));
        return false;
    }
    return true;
}

int LongSessionProbe::run()
{
    GameWindow game;
    if (!game.window() || !game.waitUntilSettled(QStringLiteral("startButton"))) {
        ProbeReport::fail(QStringLiteral("the title screen did not appear"));
        return 1;
    }
    game.click(QStringLiteral("startButton"));
    if (!GameWindow::waitUntil([&] { return game.navigation()->screen() == Screen::LevelSelection; })
        || !showChapter(game, 1)) {
        ProbeReport::fail(QStringLiteral("the level selection did not open"));
        return 1;
    }
    ProbeReport::add("session.board", settledResidentMiB(game));

    // Ends on chapter 1's board, where the later readings are taken too, so like is compared with
    // like.
    if (!visitLevel(game, 1, 0) || !visitLevel(game, 2, 0) || !showChapter(game, 1))
        return 1;
    const double warm = settledResidentMiB(game);
    ProbeReport::add("session.warm", warm);
    ProbeReport::add("session.heapWarm", heapInUseMiB());

    // The same slot every time, so a visit brings in no level that the warm-up has not already
    // opened.
    for (int visit = 0; visit < visits_; ++visit) {
        if (!visitLevel(game, 1, 0))
            return 1;
        if ((visit + 1) % 10 == 0)
            std::fprintf(stderr, "after %d visits: %.1f MiB\n", visit + 1, settledResidentMiB(game));
    }
    ProbeReport::add("session.afterVisits", settledResidentMiB(game));

    // One trip is two tab changes, there and back: five trips make ten changes and end on chapter
    // 1.
    for (int trip = 0; trip < tabTrips_; ++trip) {
        if (!showChapter(game, 2) || !showChapter(game, 1))
            return 1;
        if ((trip + 1) % 10 == 0)
            std::fprintf(stderr, "after %d tab trips: %.1f MiB\n", trip + 1, settledResidentMiB(game));
    }
    // Read once and used twice, so that end and growth agree: 400 warm and 412.5 at the end give
    // 12.5. Growth is negative when memory has been given back.
    const double end = settledResidentMiB(game);
    ProbeReport::add("session.end", end);
    ProbeReport::add("session.heapEnd", heapInUseMiB());
    ProbeReport::add("session.growth", end - warm);
    ProbeReport::addPeakMemory("session.peak");
    return 0;
}

} // namespace quorvane
