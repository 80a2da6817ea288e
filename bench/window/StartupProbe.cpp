// SPDX-License-Identifier: GPL-3.0-or-later
#include "StartupProbe.h"

#include "GameWindow.h"
#include "ProbeReport.h"
#include "RootNavigationAdapter.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>

namespace quorvane {

namespace {

using Screen = RootNavigationAdapter::Screen;

// The game window's size and colour, with nothing in it.
constexpr const char* bareWindow = R"(
import QtQuick
Window { width: 1280; height: 800; visible: true; color: "#0b0d12" }
)";

bool waitForFirstFrame(FrameLog& frames, double launchedAt, const char* key)
{
    if (!GameWindow::waitUntil([&] { return frames.count() > 0; })) {
        ProbeReport::fail(QStringLiteral("no first frame"));
        return false;
    }
    ProbeReport::add(key, (frames.frames().front().swapped - launchedAt) * 1000);
    ProbeReport::add(std::string(key) + "Cpu", frames.frames().front().cpuAtSwap * 1000);
    return true;
}

// Clicks the named button as soon as it is shown and enabled; the moment
// of the click, or zero.
double clickWhenReady(GameWindow& game, const QString& name)
{
    if (!GameWindow::waitUntil([&] {
            QQuickItem* item = game.find(name);
            return item && item->isEnabled();
        })) {
        ProbeReport::fail(name + QStringLiteral(" did not appear"));
        return 0;
    }
    return game.click(name);
}

// The title's Start button: the moment it takes a click (its staged reveal
// over) and the first frame that shows it whole, its fade and growth done.
bool measureStartButton(GameWindow& game, double launchedAt)
{
    QQuickItem* button = nullptr;
    if (!GameWindow::waitUntil([&] {
            button = game.find(QStringLiteral("startButton"));
            return button && button->isEnabled();
        })) {
        ProbeReport::fail(QStringLiteral("the Start button did not become usable"));
        return false;
    }
    const double usable = FrameLog::now();
    double whole = 0;
    const auto look = [&] {
        if (whole == 0 && button->opacity() >= 1 && button->scale() >= 1) {
            whole = FrameLog::now();
            // The frame showing it may be the last the animation asks for.
            game.window()->update();
        }
    };
    QObject watching; // ends the connections before `whole` goes
    QObject::connect(button, &QQuickItem::opacityChanged, &watching, look);
    QObject::connect(button, &QQuickItem::scaleChanged, &watching, look);
    look();
    if (!GameWindow::waitUntil([&] { return whole > 0 && game.frames().firstFrameAfter(whole); })) {
        ProbeReport::fail(QStringLiteral("the Start button was never shown whole"));
        return false;
    }
    const FrameLog::Frame shown = *game.frames().firstFrameAfter(whole);
    ProbeReport::add("startup.startUsable", (usable - launchedAt) * 1000);
    ProbeReport::add("startup.startShown", (shown.swapped - launchedAt) * 1000);
    ProbeReport::add("startup.startShownCpu", shown.cpuAtSwap * 1000);
    return true;
}

} // namespace

int StartupProbe::run()
{
    const double launchedAt = qEnvironmentVariable("QUORVANE_BENCH_LAUNCHED_AT").toDouble();
    if (launchedAt <= 0) {
        ProbeReport::fail(QStringLiteral("QUORVANE_BENCH_LAUNCHED_AT is not set"));
        return 1;
    }
    return kind_ == Kind::Bare ? runBare(launchedAt) : runGame(launchedAt);
}

int StartupProbe::runBare(double launchedAt)
{
    QQmlApplicationEngine engine;
    engine.loadData(bareWindow);
    auto* window = engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    if (!window) {
        ProbeReport::fail(QStringLiteral("the bare window did not open"));
        return 1;
    }
    FrameLog frames(window);
    if (!waitForFirstFrame(frames, launchedAt, "startup.firstFrame"))
        return 1;
    ProbeReport::note("renderer", frames.renderer());
    ProbeReport::note("renderLoop", frames.rendersOnItsOwnThread() ? QStringLiteral("threaded") : QStringLiteral("basic"));
    frames.waitForQuiet(0.5, 5);
    ProbeReport::add("idle", FrameStatistics::between(frames.forceFrames(61)));
    ProbeReport::addPeakMemory("memory.peak");
    return 0;
}

int StartupProbe::runGame(double launchedAt)
{
    GameWindow game;
    if (!game.window()) {
        ProbeReport::fail(QStringLiteral("the game's window did not open"));
        return 1;
    }
    if (!waitForFirstFrame(game.frames(), launchedAt, "startup.firstFrame"))
        return 1;
    if (kind_ == Kind::Title)
        return measureStartButton(game, launchedAt) ? 0 : 1;
    if (clickWhenReady(game, QStringLiteral("startButton")) <= 0)
        return 1;
    if (!GameWindow::waitUntil([&] { return game.navigation()->screen() == Screen::LevelSelection; })) {
        ProbeReport::fail(QStringLiteral("the level selection did not open"));
        return 1;
    }
    const double levelSelection = FrameLog::now();
    // The moment the navigation last reported the level's screen with its
    // game screen: the shell is made in that same call, so the first frame
    // begun after it shows the level.
    double playing = 0;
    const auto follow = [&] {
        if (game.navigation()->screen() == Screen::Playing && game.navigation()->gameScreen())
            playing = FrameLog::now();
    };
    QObject following; // ends the connections before `playing` goes
    QObject::connect(game.navigation(), &RootNavigationAdapter::stateChanged, &following, follow);
    QObject::connect(game.navigation(), &RootNavigationAdapter::gameScreenChanged, &following, follow);
    const double clicked = clickWhenReady(game, QStringLiteral("continueButton"));
    if (clicked <= 0)
        return 1;
    if (!GameWindow::waitUntil([&] { return playing > 0 && game.frames().firstFrameAfter(playing); })) {
        ProbeReport::fail(QStringLiteral("Continue did not open the level"));
        return 1;
    }
    const FrameLog::Frame shown = *game.frames().firstFrameAfter(playing);
    ProbeReport::add("startup.continueClickedAt", (clicked - launchedAt) * 1000);
    ProbeReport::add("startup.levelSelectionAt", (levelSelection - launchedAt) * 1000);
    ProbeReport::add("startup.levelFirstFrame", (shown.swapped - launchedAt) * 1000);
    ProbeReport::add("startup.levelFirstFrameCpu", shown.cpuAtSwap * 1000);
    return 0;
}

} // namespace quorvane
