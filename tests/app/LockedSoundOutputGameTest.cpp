// SPDX-License-Identifier: GPL-3.0-or-later
// The game on a machine whose sound output never opens: JACK's registry in
// /dev/shm left locked by a client that died while it opened it, so that
// GStreamer's JACK sink blocks for good as it starts. In the game's real
// window under Xvfb, from a first launch on a fresh home: the start-up video
// plays without sound, once the wait for the output is given up, and is
// skipped; the first level opens without music,
// its tutorial follows the mouse page by page, blocks dropped on its canvas
// land (each would play a sound), the level is left, and the window closes.
// Screenshots go to <build>/screenshots/locked-sound. Skipped where no
// private /dev/shm can be mounted or JACK is not installed.
#include "MusicPlayer.h"
#include "RootNavigationAdapter.h"
#include "support/CanvasBuilder.h"
#include "support/GamePhase.h"
#include "support/PhaseHome.h"
#include "support/LockedJackRegistry.h"
#include "support/ProcessEndingMain.h"
#include "support/ShownItems.h"
#include "support/WaitBound.h"
#include "ui/feedback/AudioOutputGate.h"
#include "ui/game/GameScreenAdapter.h"
#include "ui/story/StoryVideoPlayback.h"

#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>
#include <memory>

Q_IMPORT_QML_PLUGIN(Quorvane_AppPlugin)

namespace quorvane {
namespace {

const QString screenshotFolder = QStringLiteral(QUORVANE_SCREENSHOT_DIR);

// The phase's exit status when the locked registry cannot be made here.
constexpr int phaseSkipped = 77;

class WithoutSoundOutput : public testing::GamePhase {
    Q_OBJECT

private:

    QQuickItem* item(const char* name) const { return game->find(name); }

private slots:
    void initTestCase() { QVERIFY(start(screenshotFolder)); }

    // It starts once the gate has given up on the output, without sound.
    void theStartupVideoPlaysSilentAndIsSkipped()
    {
        QUORVANE_TRY_VERIFY(item("skipButton"));
        const auto* playback = game->window()->findChild<StoryVideoPlayback*>();
        QVERIFY(playback);
        QUORVANE_TRY_VERIFY(playback->player() && playback->player()->position() > 0);
        QVERIFY(AudioOutputGate::instance().isStalled());
        QVERIFY(game->waitUntilSettled(QStringLiteral("skipButton")));
        game->screenshot(QStringLiteral("01-startup-video"));
        QVERIFY(game->skipStartupVideo());
    }

    void theFirstLevelOpensWithoutMusic()
    {
        QUORVANE_TRY_VERIFY(item("missionBrief"));
        // A click shows the whole text at once, then the brief offers to begin.
        QTest::mouseClick(game->window(), Qt::LeftButton, {}, QPoint(game->window()->width() / 2, 200));
        QUORVANE_TRY_VERIFY(item("beginButton") && item("beginButton")->isEnabled());
        QVERIFY(game->waitUntilSettled(QStringLiteral("beginButton")));
        game->click(item("beginButton"));
        QUORVANE_TRY_COMPARE(game->navigation()->screen(), RootNavigationAdapter::Screen::Playing);
        QUORVANE_TRY_VERIFY(!game->music().isPlaying());
        QVERIFY(!game->music().backgroundPlayer());
    }

    void theTutorialFollowsTheMouse()
    {
        const auto tutorialOpen = [this] {
            const GameScreenAdapter* screen = game->navigation()->gameScreen();
            return screen && screen->isTutorialActive();
        };
        QUORVANE_TRY_VERIFY(tutorialOpen());
        QVERIFY(game->waitUntilSettled(QStringLiteral("nextButton")));
        game->screenshot(QStringLiteral("02-tutorial-without-sound"));
        for (int page = 0; page < 10 && tutorialOpen(); ++page) {
            QUORVANE_TRY_VERIFY(item("nextButton") || item("startButton"));
            QVERIFY(game->turnTutorialPage());
        }
        QUORVANE_TRY_VERIFY(!tutorialOpen());
        QUORVANE_TRY_VERIFY(game->navigation()->gameScreen()->isPanelsVisible());
        QVERIFY(game->waitUntilSettled(QStringLiteral("comparePanel")));
    }

    // Placing and connecting blocks plays their sounds, or would.
    void blocksAreBuiltWithoutSound()
    {
        testing::CanvasBuilder hand(*game);
        QQuickItem* canvas = item("canvasPanel");
        QVERIFY(canvas);
        const QPoint free = canvas->mapToScene(QPointF(canvas->width() * 0.3, canvas->height() * 0.3)).toPoint();
        QUORVANE_TRY_VERIFY(item("palette_block_Color"));
        QVERIFY(hand.dropFromPalette(QStringLiteral("Color"), free));
        QUORVANE_TRY_VERIFY(!hand.emptySockets().isEmpty());
        QVERIFY(hand.dropIntoFirstSocket(QStringLiteral("Equals")));
        QCOMPARE(hand.blockCount(), std::size_t(2));
        game->screenshot(QStringLiteral("03-level-without-sound"));
    }

    // Saved on the way out, so that the window closes without a question.
    void theLevelIsLeft()
    {
        game->click(testing::findShown(item("header"), QStringLiteral("backButton")));
        QUORVANE_TRY_VERIFY(item("saveAndLeaveButton"));
        QVERIFY(game->waitUntilSettled(QStringLiteral("saveAndLeaveButton")));
        game->click(item("saveAndLeaveButton"));
        QUORVANE_TRY_COMPARE(game->navigation()->screen(), RootNavigationAdapter::Screen::LevelSelection);
    }
};

class LockedSoundOutputGameTest : public QObject {
    Q_OBJECT

private slots:
    void theGamePlaysOnWithoutSound()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QFAIL("This test needs an X display: run it through the test command, which starts Xvfb.");
        testing::PhaseHome home;
        QVERIFY(home.isValid());
        const int status = home.runPhase({});
        if (status == phaseSkipped)
            QSKIP("no locked JACK registry can be made here (see the output above)");
        QCOMPARE(status, 0);
    }
};

} // namespace
} // namespace quorvane

static int runTest(int argc, char* argv[])
{
    const auto phase = [](int argc, char* argv[]) {
        const quorvane::testing::LockedJackRegistry registry;
        if (!registry.unavailable().empty()) {
            std::printf("No locked JACK registry: %s\n", registry.unavailable().c_str());
            return quorvane::phaseSkipped;
        }
        // JACK's sink first, where the tests' own settings rank it out: the
        // sink GStreamer tries is the one that never answers.
        qputenv("GST_PLUGIN_FEATURE_RANK", "jackaudiosink:MAX,pulsesink:NONE,alsasink:NONE,osssink:NONE,oss4sink:NONE");
        QGuiApplication app(argc, argv);
        quorvane::testing::GameWindowRun::prepareApplication();
        quorvane::WithoutSoundOutput test;
        return quorvane::testing::GameWindowRun::execThenClose(test, argv[0]);
    };
    return quorvane::testing::runPhaseOrTest<quorvane::LockedSoundOutputGameTest>(argc, argv, phase, 2);
}

#include "LockedSoundOutputGameTest.moc"
QUORVANE_MAIN_ENDING_PROCESS(runTest)
