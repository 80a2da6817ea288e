// SPDX-License-Identifier: GPL-3.0-or-later
#include "FirstLaunchProbe.h"

#include "GameWindow.h"
#include "GuiStallMonitor.h"
#include "ProbeReport.h"
#include "RootNavigationAdapter.h"

#include <QDir>
#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>

#include <atomic>
#include <utility>
#include <memory>

namespace quorvane {

namespace {

using Screen = RootNavigationAdapter::Screen;
using Overlay = RootNavigationAdapter::StartupOverlay;

// The stages, each named in the stall log as it begins.
constexpr const char* startingStage = "start-up";
constexpr const char* videoStage = "video";
constexpr const char* briefStage = "brief";
constexpr const char* levelStage = "first level";

// What the video sink says each time it gave up on a GUI thread that did
// not answer within its second: the picture stays black.
std::atomic<int> blockedSinkStarts = 0;
QtMessageHandler passedOn = nullptr;

void countBlockedSinks(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.contains(QLatin1String("main thread blocked")))
        ++blockedSinkStarts;
    passedOn(type, context, message);
}

// The home the launcher gave is a returning player's: the progress and the
// settings go, so that the game starts as on a new player's machine.
void forgetThePlayer()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    QDir(data + QStringLiteral("/Quorvane")).removeRecursively();
    QFile::remove(config + QStringLiteral("/Quorvane/Quorvane.conf"));
}

} // namespace

int FirstLaunchProbe::run()
{
    forgetThePlayer();
    passedOn = qInstallMessageHandler(countBlockedSinks);
    GuiStallMonitor stalls;
    stalls.setStage(QString::fromLatin1(startingStage));
    GameWindow game;
    if (!game.window()) {
        ProbeReport::fail(QStringLiteral("the game's window did not open"));
        return 1;
    }
    RootNavigationAdapter* navigation = game.navigation();
    const auto report = [&] {
        for (const auto& [stage, key] : {std::pair(startingStage, "startup"), std::pair(videoStage, "video"),
                                         std::pair(briefStage, "brief"), std::pair(levelStage, "firstLevel")})
            ProbeReport::add(std::string("firstLaunch.stall.") + key, stalls.worstMs(QString::fromLatin1(stage)));
        ProbeReport::add("firstLaunch.stall.worst", stalls.worstMs());
        ProbeReport::note("firstLaunch.stall.worstStage", stalls.worstStage());
        ProbeReport::add("firstLaunch.blockedVideoSinks", blockedSinkStarts);
    };
    if (!GameWindow::waitUntil([&] { return game.frames().count() > 0; }, 60000)) {
        ProbeReport::fail(QStringLiteral("no first frame"));
        return 1;
    }
    stalls.setStage(QString::fromLatin1(videoStage));
    if (navigation->startupOverlay() != Overlay::Mnemonic) {
        ProbeReport::fail(QStringLiteral("the start-up video did not play on a first launch"));
        return 1;
    }
    // The player watches it to its end.
    if (!GameWindow::waitUntil([&] { return navigation->startupOverlay() != Overlay::Mnemonic; }, 120000)) {
        report();
        ProbeReport::fail(QStringLiteral("the start-up video never ended"));
        return 1;
    }
    stalls.setStage(QString::fromLatin1(briefStage));
    if (!GameWindow::waitUntil(
            [&] {
                QQuickItem* begin = game.find(QStringLiteral("beginButton"));
                return begin && begin->isEnabled();
            },
            60000)) {
        report();
        ProbeReport::fail(QStringLiteral("the mission brief's button did not appear"));
        return 1;
    }
    game.click(QStringLiteral("beginButton"));
    stalls.setStage(QString::fromLatin1(levelStage));
    if (!GameWindow::waitUntil(
            [&] { return navigation->screen() == Screen::Playing && navigation->gameScreen() != nullptr; }, 60000)) {
        report();
        ProbeReport::fail(QStringLiteral("the first level did not open"));
        return 1;
    }
    const double playing = FrameLog::now();
    if (!GameWindow::waitUntil([&] { return game.frames().firstFrameAfter(playing).has_value(); }, 60000)) {
        report();
        ProbeReport::fail(QStringLiteral("the first level was never drawn"));
        return 1;
    }
    // Its entrance and the tutorial's: the first seconds the player plays.
    game.frames().waitForQuiet(1.0, 5);
    report();
    return 0;
}

} // namespace quorvane
