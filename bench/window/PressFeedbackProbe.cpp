// SPDX-License-Identifier: GPL-3.0-or-later
#include "PressFeedbackProbe.h"

#include "GameWindow.h"
#include "PictureChangeWatch.h"
#include "ProbeReport.h"
#include "RootNavigationAdapter.h"
#include "ui/bridge/BlockDisplayValue.h"
#include "ui/game/GameScreenAdapter.h"

#include <QQuickItem>
#include <QQuickWindow>

#include <functional>

namespace quorvane {

namespace {

using Screen = RootNavigationAdapter::Screen;

// Any item of that name under root, shown or not.
QQuickItem* madeUnder(QQuickItem* root, const QString& name)
{
    // A null root ends the search like a name that is not there; measure() turns the null it is
    // then handed into a reported failure.
    if (!root)
        return nullptr;
    // Depth first: a child is compared before its own children are searched, and its whole subtree
    // before the next sibling, so the first match in that order wins when a name occurs twice.
    for (QQuickItem* child : root->childItems()) {
        if (child->objectName() == name)
            return child;
        if (QQuickItem* found = madeUnder(child, name))
            return found;
    }
    return nullptr;
}

// Clicks, then waits for the first frame whose pixels over `where` differ
// from those of the last frame before the click; reports the time between
// as key, in ms. The window is left to go quiet first, so that nothing but
// the press changes them.
bool measure(GameWindow& game, PictureChangeWatch& watch, const std::string& key, const QQuickItem* where,
             const std::function<double()>& click)
{
    // The item is looked up by the caller before the call, so a lookup that found nothing arrives
    // here as null and is reported under the figure's key instead of being watched.
    if (!where) {
        ProbeReport::fail(QString::fromStdString(key) + QStringLiteral(": nothing to watch"));
        return false;
    }
    game.frames().waitForQuiet(0.3, 5);
    watch.arm(where);
    // A window gone quiet draws nothing by itself, so a frame is asked for; without it there might
    // be no sample to compare the later ones with.
    game.window()->update();
    if (!GameWindow::waitUntil([&] { return !watch.samples().empty(); })) {
        ProbeReport::fail(QString::fromStdString(key) + QStringLiteral(": no frame before the click"));
        return false;
    }
    // The newest sample is the baseline. It has to be read before the click, since any frame after
    // it may already show the answer.
    const std::size_t before = watch.samples().back().hash;
    const double clicked = click();
    double changed = 0;
    // The result of the wait is not needed: `changed` stays zero when time runs out. Samples are
    // searched from the oldest each time, and those read before the click are passed over. With a
    // click at 12.000 s and a differing frame read at 12.030 s, the figure is 30 ms.
    GameWindow::waitUntil([&] {
        for (const PictureChangeWatch::Sample& sample : watch.samples())
            if (sample.readAt > clicked && sample.hash != before) {
                changed = sample.readAt;
                return true;
            }
        return false;
    });
    // Disarmed before either outcome is reported, so that a failed step does not leave the watch
    // running.
    watch.disarm();
    if (changed == 0) {
        ProbeReport::fail(QString::fromStdString(key) + QStringLiteral(": nothing changed after the click"));
        return false;
    }
    ProbeReport::add(key, (changed - clicked) * 1000);
    return true;
}

bool settle(GameWindow& game, const char* name)
{
    if (game.waitUntilSettled(QString::fromLatin1(name)))
        return true;
    ProbeReport::fail(QStringLiteral("%1 did not settle").arg(QString::fromLatin1(name)));
    return false;
}

// One colour of the open level changed, as a player's edit: Back then asks.
bool changeOneColour(RootNavigationAdapter& navigation)
{
    GameScreenAdapter* screen = navigation.gameScreen();
    if (!screen)
        return false;
    SceneViewModel& session = screen->session()->session();
    WorkspaceController& controller = session.controller();
    const WorkspaceModel& workspace = controller.workspace().get();
    session.recordUndoCheckpoint();
    // Stops at the first block that accepts a colour, so one edit is made at most. White turns
    // black and any other colour turns white, so the new colour differs from the one the block
    // had. With no block accepting, the caller reports the failure.
    for (const auto& [id, block] : workspace.blocks) {
        const BasicColor colour = swatchColor(*block, workspace);
        if (controller.setColorValue(id, colour == BasicColor::white ? BasicColor::black : BasicColor::white))
            return true;
    }
    return false;
}

} // namespace

int PressFeedbackProbe::run()
{
    GameWindow game;
    // Has to come before the navigation is dereferenced below.
    if (!game.window()) {
        ProbeReport::fail(QStringLiteral("the game's window did not open"));
        return 1;
    }
    RootNavigationAdapter& navigation = *game.navigation();
    auto* watch = new PictureChangeWatch(game.window()); // the window's child: it outlives every frame
    // Makes the click without performing it: measure() calls it only once its baseline frame is
    // in. The name is captured by value because the parameter is gone by then.
    const auto clickOn = [&](const QString& name) { return [&game, name] { return game.click(name); }; };

    // The order of the chain matters: `||` stops at the first step that fails, and the button is
    // looked up only after it has settled.
    if (!settle(game, "startButton")
        || !measure(game, *watch, "press.start", game.find(QStringLiteral("startButton")),
                    clickOn(QStringLiteral("startButton")))
        || !settle(game, "levelBoard_1"))
        return 1;
    if (!measure(game, *watch, "press.chapterTab", game.find(QStringLiteral("chapterTab_2")),
                 clickOn(QStringLiteral("chapterTab_2")))
        || !settle(game, "levelBoard_2"))
        return 1;
    // Not measured: it only leads back to the first chapter, whose board the menu and tile steps
    // below expect.
    game.click(QStringLiteral("chapterTab_1"));
    if (!settle(game, "levelBoard_1") || !settle(game, "menuButton")
        || !measure(game, *watch, "press.menu", game.find(QStringLiteral("menuButton")),
                    clickOn(QStringLiteral("menuButton")))
        || !settle(game, "menuItem_close"))
        return 1;
    game.click(QStringLiteral("menuItem_close"));
    if (!settle(game, "levelBoard_1"))
        return 1;
    // The first slot, where the board lays it out.
    const QRectF page = GameWindow::sceneRect(game.find(QStringLiteral("levelBoard_1")));
    // The page is 7.625 units high, and the slot's centre lies 2.55 units left of and above the
    // page's centre. A page 610 high gives a unit of 80 and an offset of 204, so a centre at (640,
    // 400) puts the click at (436, 196).
    const double unit = page.height() / (2 * 3.8125);
    const QPoint slot = QPointF(page.center().x() - 1.5 * 1.7 * unit, page.center().y() - 1.5 * 1.7 * unit).toPoint();
    // The sign appears only in answer to the click, so it is looked up beforehand whether it is
    // shown or not.
    if (!measure(game, *watch, "press.tile", madeUnder(game.window()->contentItem(), QStringLiteral("waitingSign")),
                 [&] { return game.clickAt(slot); }))
        return 1;
    if (!GameWindow::waitUntil([&] { return navigation.screen() == Screen::Playing && navigation.gameScreen(); })
        || !settle(game, "canvasPanel")) {
        ProbeReport::fail(QStringLiteral("the level did not open from its tile"));
        return 1;
    }
    if (!changeOneColour(navigation) || !settle(game, "backButton")) {
        ProbeReport::fail(QStringLiteral("the level could not be changed"));
        return 1;
    }
    game.click(QStringLiteral("backButton"));
    // The question's panel is watched, not the button clicked, because the answer to this press is
    // that the question goes away.
    if (!settle(game, "saveAndLeaveButton")
        || !measure(game, *watch, "press.saveAndLeave", game.find(QStringLiteral("leaveQuestionPanel")),
                    clickOn(QStringLiteral("saveAndLeaveButton"))))
        return 1;
    // A changed picture alone does not prove that the level was left, so the navigation is asked
    // as well.
    if (!GameWindow::waitUntil([&] { return navigation.screen() == Screen::LevelSelection; })) {
        ProbeReport::fail(QStringLiteral("Save and leave did not leave the level"));
        return 1;
    }
    return 0;
}

} // namespace quorvane
