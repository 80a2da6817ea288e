// SPDX-License-Identifier: GPL-3.0-or-later
#include "GameWindowRun.h"

#include "ShownItems.h"
#include "ui/feedback/AudioOutputGate.h"
#include "ui/game/GameScreenAdapter.h"

#pragma push_macro("emit")
#undef emit
#include "game/levels/GameLevel.h"
#pragma pop_macro("emit")
#include "levelselect/BoardPixels.h"
#include "support/WaitBound.h"
#include "ui/pictures/WindowPressGate.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QGuiApplication>
#include <QPointer>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

namespace quorvane::testing {

// Runs the game's window inside the test process and plays it with made-up mouse and wheel events.
// Construction loads the game into the engine; after that, items are found by name, and a click or
// drag first waits for the window to show its latest change. Longer moves, such as opening a level
// or turning a tutorial page, are built from these clicks and from waits on the navigation state.
// The static helpers stand apart from a run: some set up the application beforehand, others start
// this binary again as a child process on a home of its own.
GameWindowRun::GameWindowRun(QString screenshotFolder)
    : screenshotFolder_(std::move(screenshotFolder))
    , launch_(QuorvaneAppBootstrap::processEnvironment(), {})
{
    launch_.load(engine_);
}

QQuickItem* GameWindowRun::find(const QString& name) const
{
    return findShown(root(), name);
}

bool GameWindowRun::waitUntilShown()
{
    const WindowPressGate& gate = WindowPressGate::of(*window());
    return waitFor([&] { return !gate.awaitsPresentation(); }, "the window's latest change shown");
}

// The wait's result is not looked at: the click is sent even when the wait runs out.
void GameWindowRun::clickAt(QPoint point)
{
    waitUntilShown();
    QTest::mouseClick(window(), Qt::LeftButton, {}, point);
}

void GameWindowRun::click(const QQuickItem* item)
{
    clickAt(centreOf(item));
}

bool GameWindowRun::click(const char* name)
{
    if (!waitUntilSettled(name))
        return false;
    // Looked up again after the wait, so that the click goes to the item shown now.
    click(find(name));
    return true;
}

// Multiplying before dividing spreads the rounding: from x 0 to 10 in 4 steps the moves land on 3,
// 5, 8 and 10. The last move reaches the end point, so the release happens where the pointer
// already is.
void GameWindowRun::drag(QPoint from, QPoint to, int steps, Qt::MouseButton button,
                         Qt::KeyboardModifiers modifiers)
{
    waitUntilShown();
    QTest::mousePress(window(), button, modifiers, from);
    // The moves as QTest::mouseMove makes them, with the keys held.
    for (int i = 1; i <= steps; ++i)
        QTest::mouseEvent(QTest::MouseMove, window(), Qt::NoButton, modifiers, from + (to - from) * i / steps);
    QTest::mouseRelease(window(), button, modifiers, to);
}

// Sent straight to the window, without the wait that clicks make, because QTest's mouse functions
// have no wheel and the caller sets the timestamp.
void GameWindowRun::wheel(QPointF at, QPoint angleDelta, ulong timestamp)
{
    QWheelEvent event(at, window()->mapToGlobal(at), QPoint(), angleDelta, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    event.setTimestamp(timestamp);
    QGuiApplication::sendEvent(window(), &event);
}

bool GameWindowRun::openLevel(const char* levelID, int chapter)
{
    using Screen = RootNavigationAdapter::Screen;
    RootNavigationAdapter* navigation = this->navigation();
    const auto titleReady = [&] {
        const QQuickItem* start = find("startButton");
        return navigation->startupOverlay() == RootNavigationAdapter::StartupOverlay::None && start
            && start->isEnabled();
    };
    // A run already on level selection skips the title and its Start button.
    if (navigation->screen() != Screen::LevelSelection) {
        if (!waitFor(titleReady, "the title screen's Start button"))
            return false;
        click(find("startButton"));
    }
    if (!waitFor([&] { return navigation->screen() == Screen::LevelSelection; }, "the level-selection screen"))
        return false;
    // Looked up after the navigation, so an unknown level returns false with the level-selection
    // screen open.
    const std::optional<GameLevel> level = GameLevel::lookup(levelID);
    if (!level)
        return false;
    navigation->unlockAllLevels();
    navigation->selectLevel(SelectedLevelData(navigation->navigation().makeSelectedLevel(*level, chapter)));
    return waitFor(
               [&] {
                   return navigation->screen() == Screen::Playing && navigation->gameScreen()
                       && navigation->gameScreen()->isPanelsVisible();
               },
               "the level's panels")
        && waitUntilSettled("canvasPanel") && waitUntilSettled("palettePanel") && waitUntilSettled("comparePanel");
}

bool GameWindowRun::screenLeftBehindIsGone(const QString& loaderName)
{
    // A name that matches no loader gives false at once, without waiting.
    const QQuickItem* loader = window()->findChild<QQuickItem*>(loaderName);
    return loader && waitFor(
        [&] {
            window()->update();
            // A screen kept for later (the level's) is hidden instead.
            return !loader->property("item").value<QObject*>()
                || (!loader->isVisible() && !loader->property("retiring").toBool());
        },
        "the screen left behind gone");
}

QRectF GameWindowRun::boardPixels(int chapter) const
{
    const QQuickItem* board = find(QStringLiteral("levelBoard_%1").arg(chapter));
    if (!board)
        return {};
    // Scene units times the pixel ratio: at a ratio of 2, a board at (100, 50) of size 400 by 300
    // becomes (200, 100) and 800 by 600.
    const qreal scale = window()->devicePixelRatio();
    const QRectF rect = sceneRect(board);
    return QRectF(rect.topLeft() * scale, rect.size() * scale);
}

// In device pixels, so it is meant for reading a picture; mouse clicks take scene coordinates, as
// openLevelFromBoard() does.
QPoint GameWindowRun::slotCentre(int chapter, int index) const
{
    return testing::slotCentre(boardPixels(chapter), index);
}

QRect GameWindowRun::slotSquare(int chapter, int index, double fraction) const
{
    return testing::slotSquare(boardPixels(chapter), index, fraction);
}

bool GameWindowRun::openLevelFromBoard(int chapter, int index)
{
    const QString name = QStringLiteral("levelBoard_%1").arg(chapter);
    if (!find(name))
        return false;
    const auto playing = [&] { return navigation()->screen() == RootNavigationAdapter::Screen::Playing; };
    // A click the board takes while it still settles is lost: click again
    // every few seconds, for as long as the wait bound allows, each time
    // where the slot stands then. Just after a resize the board's place may
    // still await the window's next frame, which lays the screen out anew.
    const QDeadlineTimer deadline(waitMilliseconds());
    // The deadline is checked between clicks, so the last three-second wait may run past it.
    while (!playing() && !deadline.hasExpired()) {
        const QQuickItem* board = find(name);
        // Without a board there is nothing to click; the check after the loop still decides by the
        // screen reached.
        if (!board)
            break;
        clickAt(testing::slotCentre(sceneRect(board), index));
        (void)QTest::qWaitFor(playing, 3000);
    }
    if (!playing())
        reportNeverCame("the level opened from its slot on the board");
    return playing();
}

bool GameWindowRun::skipStartupVideo()
{
    // A button that never settles is no failure here, and it is looked up once more because the
    // video may end in between.
    if (waitUntilSettled(QStringLiteral("skipButton")))
        if (const QQuickItem* skip = find(QStringLiteral("skipButton")))
            click(skip);
    return waitFor([&] { return find(QStringLiteral("missionBrief")) != nullptr; }, "the mission brief");
}

bool GameWindowRun::turnTutorialPage()
{
    const char* name = find("startButton") ? "startButton" : "nextButton";
    // Climbs from the button to the nearest ancestor with a pageLabel property. The QPointer turns
    // null if that item is destroyed when the tutorial ends, which the check below counts as
    // closed.
    QPointer<QQuickItem> overlay = find(name);
    while (overlay && !overlay->property("pageLabel").isValid())
        overlay = overlay->parentItem();
    if (!overlay)
        return false;
    // Read before the click, to have something to compare the next page with.
    const QString page = overlay->property("pageLabel").toString();
    const auto open = [&] {
        const GameScreenAdapter* screen = navigation()->gameScreen();
        return screen && screen->isTutorialActive() && overlay;
    };
    // Where the button stands once the level's panels and the page have
    // come in, as a player clicks it: the page slides in with the centre
    // panel, and a click at where it was on the way lands beside it.
    if (!click(name))
        return false;
    // The order matters: open() confirms that the overlay still exists before its label is read.
    return waitFor([&] { return !open() || overlay->property("pageLabel").toString() != page; },
                   "the tutorial's next page");
}

bool GameWindowRun::waitUntilSettled(const QString& name)
{
    // Far outside any scene, so the first look cannot count as still. An item seen at y 40, 12, 0
    // and 0 is at rest on the fourth look. Only its top left corner is compared, so a change of
    // size alone goes unnoticed.
    QPointF last(-1e9, -1e9);
    const QByteArray what = "'" + name.toUtf8() + "' shown and at rest";
    return waitFor(
        [&] {
            QQuickItem* item = find(name);
            if (!item)
                return false;
            const QPointF now = item->mapToScene(QPointF(0, 0));
            const bool still = now == last;
            last = now;
            return still && effectiveOpacity(item) > 0.99;
        },
        what.constData());
}

QImage GameWindowRun::picture()
{
    QSignalSpy frames(window(), &QQuickWindow::frameSwapped);
    // Counted, not waited for one by one: a frame may come before a wait
    // begins, and a window with nothing to change draws no other.
    for (int i = 0; i < 3; ++i) {
        window()->update();
        // The passes end at one, two and three swaps in total, so two swaps during the first wait
        // let the second pass through at once.
        if (!waitFor([&] { return frames.count() > i; }, "a frame of the window for the screenshot"))
            break;
    }
    // One or two frames are accepted; only none fails the test. qFail records the failure without
    // leaving the function, so the grab below still runs.
    if (frames.isEmpty())
        QTest::qFail("the window drew no frame for the screenshot", __FILE__, __LINE__);
    return window()->grabWindow();
}

QImage GameWindowRun::screenshot(const QString& name)
{
    const QImage image = picture();
    const QString file = screenshotFolder_ + QLatin1Char('/') + name + QStringLiteral(".png");
    // mkpath also succeeds when the folder is already there. After a failure the picture is still
    // returned, with the test marked as failed.
    if (!QDir().mkpath(screenshotFolder_) || !image.save(file))
        QTest::qFail(qPrintable(QStringLiteral("the screenshot could not be kept as ") + file), __FILE__, __LINE__);
    return image;
}

void GameWindowRun::prepareApplication()
{
    // The tests' own sound output reaches no device: the game's sounds play
    // there, as they would on a device, rather than not at all.
    AudioOutputGate::instance().setPlaysWithoutDevice(true);
    QGuiApplication::setApplicationName(QStringLiteral("Quorvane"));
    QGuiApplication::setOrganizationName(QStringLiteral("Quorvane"));
    ApplicationWindowLoader::prepareGraphics();
}

void GameWindowRun::skipIntroductions()
{
    // A default QSettings picks its file by the organization and application names, so
    // prepareApplication() has to run first.
    QSettings().setValue(QStringLiteral("HasSeenStartupMnemonicIntro"), true);
    QSettings().setValue(QStringLiteral("HasSeenMissionBrief"), true);
}

} // namespace quorvane::testing

namespace quorvane::testing {

void GameWindowRun::startOnHome(QProcess& process, const QTemporaryDir& home, const QStringList& arguments,
                                QProcess::ProcessChannelMode channels, const QStringList& launcher)
{
    // Starts from this process's whole environment, so that the child keeps settings such as
    // DISPLAY; the three folders are then replaced.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
    // Under a test host's mark the game would skip its own start-up.
    environment.remove(QString::fromLatin1(AppRuntimeConfiguration::testHostKey));
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(channels);
    if (launcher.isEmpty()) {
        // Returns without waiting for the child: the caller keeps both the process and the home
        // alive until it ends.
        process.start(QCoreApplication::applicationFilePath(), arguments);
        return;
    }
    // A launcher of "prog -a" with the argument --phase runs as: prog -a, this binary, --phase.
    process.start(launcher.first(),
                  launcher.mid(1) + QStringList{QCoreApplication::applicationFilePath()} + arguments);
}

int GameWindowRun::runOnHome(const QTemporaryDir& home, const QStringList& arguments, const QStringList& launcher)
{
    QProcess process;
    startOnHome(process, home, arguments, QProcess::ForwardedChannels, launcher);
    // The checks run in order and stop at the first that fails. Returning early destroys the
    // process object, which kills a child still running.
    if (!process.waitForStarted(waitMilliseconds()) || !process.waitForFinished(phaseWaitMilliseconds())
        || process.exitStatus() != QProcess::NormalExit)
        return -1;
    return process.exitCode();
}

} // namespace quorvane::testing
