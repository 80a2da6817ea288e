// SPDX-License-Identifier: GPL-3.0-or-later
// The game on the smallest screen it is made for, 1024 x 700, in its real
// window under an X server of that size: the window opens within the screen,
// and a new player reaches every button of the way in (the video's Skip,
// the brief's Begin, after a restart the title's Start) and sees the level
// board's top row of slots whole. Two processes on one fresh home;
// screenshots go to <build>/screenshots/small-screen.
#include "RootNavigationAdapter.h"
#include "levelselect/BoardPixels.h"
#include "support/GamePhase.h"
#include "support/PhaseHome.h"
#include "support/ProcessEndingMain.h"
#include "support/ShownItems.h"
#include "support/WaitBound.h"

#include <QScreen>

#include <algorithm>
#include <cmath>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Quorvane_AppPlugin)

namespace quorvane {
namespace {

using testing::sceneRect;
using Screen = RootNavigationAdapter::Screen;

const QString screenshotFolder = QStringLiteral(QUORVANE_SCREENSHOT_DIR);

// The window and the parts of it a player must reach, on the screen.
class OnScreen : public testing::GamePhase {
    Q_OBJECT

public:
    explicit OnScreen(QByteArray phase) : phase(std::move(phase)) {}

private:
    QByteArray phase;

    // Where the item lies on the screen, in the screen's coordinates.
    QRect onScreen(const QQuickItem* item) const
    {
        const QRectF rect = sceneRect(item);
        return QRectF(game->window()->mapToGlobal(rect.topLeft().toPoint()), rect.size()).toAlignedRect();
    }

    // Waits until the item shows, then checks that all of it lies on the screen.
    void reachable(const char* name)
    {
        QVERIFY2(game->waitUntilSettled(name), name);
        const QRect screen = game->window()->screen()->geometry();
        QVERIFY2(screen.contains(onScreen(game->find(name))),
                 qPrintable(QStringLiteral("%1 lies at (%2, %3) %4 x %5, beyond the screen")
                                .arg(QLatin1String(name))
                                .arg(onScreen(game->find(name)).x())
                                .arg(onScreen(game->find(name)).y())
                                .arg(onScreen(game->find(name)).width())
                                .arg(onScreen(game->find(name)).height())));
    }

private slots:
    void cleanup()
    {
        if (QTest::currentTestFailed() && game && game->window())
            game->screenshot(phase + QStringLiteral("-failed-") + QString::fromLatin1(QTest::currentTestFunction()));
    }

    void theWindowFitsTheScreen()
    {
        QVERIFY(start(screenshotFolder));
        QCOMPARE(game->window()->screen()->size(), QSize(1024, 700));
        const QRect frame = game->window()->frameGeometry();
        QVERIFY2(game->window()->screen()->availableGeometry().contains(frame),
                 qPrintable(QStringLiteral("the window takes (%1, %2) %3 x %4")
                                .arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())));
    }

    void theWayInIsWithinReach()
    {
        if (phase == "first") {
            reachable("skipButton");
            game->screenshot(QStringLiteral("1-startup-video"));
            QVERIFY(game->skipStartupVideo());
            // A click shows the whole text at once, then the brief offers to begin.
            game->clickAt(QPoint(game->window()->width() / 2, 200));
            QUORVANE_TRY_VERIFY(game->find("beginButton") && game->find("beginButton")->isEnabled());
            reachable("beginButton");
            game->screenshot(QStringLiteral("2-mission-brief"));
            QVERIFY(game->click("beginButton"));
            QUORVANE_TRY_COMPARE(game->navigation()->screen(), Screen::Playing);
            QUORVANE_TRY_VERIFY(game->navigation()->gameScreen()
                                    && game->navigation()->gameScreen()->isGameplayUIVisible());
            QVERIFY(game->waitUntilSettled("canvasPanel"));
            return;
        }
        QUORVANE_TRY_VERIFY(game->find("startButton") && game->find("startButton")->isEnabled());
        reachable("startButton");
        game->screenshot(QStringLiteral("3-title"));
        QVERIFY(game->click("startButton"));
        QUORVANE_TRY_COMPARE(game->navigation()->screen(), Screen::LevelSelection);
    }

    // Every slot of the top row shows its whole cube: its top edge lies
    // inside the page that shows the board, which cuts what lies beyond it.
    void theBoardsTopRowIsWhole()
    {
        if (phase == "first")
            QSKIP("the board shows after the restart");
        QVERIFY(game->waitUntilSettled("levelBoard_1"));
        QVERIFY(game->waitUntilSettled("menuButton"));
        const QImage board = game->screenshot(QStringLiteral("4-board"));
        const qreal scale = game->window()->devicePixelRatio();
        const QRectF boardRect = sceneRect(game->find("levelBoard_1"));
        const QRectF page(boardRect.topLeft() * scale, boardRect.size() * scale);
        const int pageTop = int(std::max(0.0, sceneRect(game->find("chapterPager")).top() * scale));
        // The locked slots of the top row: their glass cubes stand out of the backdrop.
        for (int index = 1; index < 4; ++index) {
            const QRect slot = testing::slotSquare(page, index, 1.0);
            const QRect gap = testing::slotSquare(page, index, 1.0).translated(-slot.width(), 0);
            const auto meanValue = [&](int y, int left, int right) {
                double sum = 0;
                for (int x = left; x <= right; ++x)
                    sum += board.pixelColor(x, y).valueF();
                return sum / (right - left + 1);
            };
            // The first row, from the page's top edge down, where the cube differs
            // from the backdrop beside it (between this slot and the one before):
            // its lit top edge is lighter, its face may be darker.
            int cubeTop = -1;
            for (int y = pageTop; y < slot.center().y() && cubeTop < 0; ++y) {
                const double cube = meanValue(y, slot.center().x() - slot.width() / 6, slot.center().x() + slot.width() / 6);
                const double beside = meanValue(y, gap.center().x() - slot.width() / 8, gap.center().x() + slot.width() / 8);
                if (std::abs(cube - beside) > 0.03)
                    cubeTop = y;
            }
            QVERIFY2(cubeTop > pageTop + 2,
                     qPrintable(QStringLiteral("slot %1's cube starts at row %2, where the page showing the board "
                                               "begins (%3): its top is cut")
                                    .arg(index + 1).arg(cubeTop).arg(pageTop)));
        }
    }
};

// --- The test ctest runs

class SmallScreenTest : public QObject {
    Q_OBJECT

    testing::PhaseHome home;

    void runPhase(const QString& phase)
    {
        if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
            QSKIP("Xvfb is not installed: it starts the small screen");
        QCOMPARE(home.runPhase({phase}, {QStringLiteral(QUORVANE_ON_OWN_DISPLAY), QStringLiteral("--screen"),
                                         QStringLiteral("1024x700x24")}),
                 0);
    }

private slots:
    void initTestCase() { QVERIFY(home.isValid()); }
    void aNewPlayerReachesSkipAndBegin() { runPhase(QStringLiteral("first")); }
    void afterARestartStartAndTheBoardShowWhole() { runPhase(QStringLiteral("restart")); }
};

} // namespace
} // namespace quorvane

static int runTest(int argc, char* argv[])
{
    return quorvane::testing::runPhaseOrTest<quorvane::SmallScreenTest>(argc, argv, [](int argc, char* argv[]) {
        QGuiApplication app(argc, argv);
        // The small screen's own server, whatever the test command started.
        quorvane::testing::GameWindowRun::prepareApplication();
        // Closed after the checks as a player closes it; the game's event loop ends by itself.
        quorvane::OnScreen test(argv[2]);
        return quorvane::testing::GameWindowRun::execThenClose(test, argv[0]);
    });
}

#include "SmallScreenTest.moc"
QUORVANE_MAIN_ENDING_PROCESS(runTest)
