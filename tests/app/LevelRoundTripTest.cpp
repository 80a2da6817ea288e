// SPDX-License-Identifier: GPL-3.0-or-later
// A level opened from the board and left again, over and over, in the game's
// real window under Xvfb: each leaving destroys the board's 3D views while
// the window keeps drawing, each return makes them anew. The game must live
// through every round and show the board whole each time. Screenshots of a
// failure go to <build>/screenshots/roundtrip.
#include "RootNavigationAdapter.h"
#include "levelselect/BoardPixels.h"
#include "support/DataFolder.h"
#include "support/FreshHomeRun.h"
#include "support/GameWindowRun.h"
#include "support/ProcessEndingMain.h"

#pragma push_macro("emit")
#undef emit
#include "game/progress/TutorialProgressStore.h"
#pragma pop_macro("emit")

#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Quorvane_AppPlugin)

namespace quorvane {
namespace {

using testing::countPixels;
using testing::dataFolder;
using testing::isColoured;
using testing::isGold;

const QString screenshotFolder = QStringLiteral(QUORVANE_SCREENSHOT_DIR);

using Screen = RootNavigationAdapter::Screen;

// Enough rounds that a teardown racing the drawing, which struck about one
// leaving in three, would all but surely strike.
constexpr int rounds = 12;

class RoundTrips : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::GameWindowRun> game;

    QRect slotSquare(int index, double fraction) const
    {
        const QQuickItem* board = game->find("levelBoard_1");
        if (!board)
            return {};
        const qreal scale = game->window()->devicePixelRatio();
        const QRectF rect = board->mapRectToScene(QRectF(0, 0, board->width(), board->height()));
        return testing::slotSquare(QRectF(rect.topLeft() * scale, rect.size() * scale), index, fraction);
    }

    bool showsBoard()
    {
        return QTest::qWaitFor([&] { return game->navigation()->screen() == Screen::LevelSelection; }, 10000)
            && game->waitUntilSettled("levelBoard_1");
    }

private slots:
    void cleanup()
    {
        if (QTest::currentTestFailed() && game && game->window())
            game->screenshot(QStringLiteral("failed-") + QString::fromLatin1(QTest::currentTestFunction()));
    }

    void initTestCase()
    {
        // The level's tutorial was read on an earlier visit.
        TutorialProgressStore(dataFolder().absolutePath().toStdString()).markSeen("ch1-l01");
        game = std::make_unique<testing::GameWindowRun>(screenshotFolder);
        QVERIFY(game->window());
        QVERIFY(QTest::qWaitForWindowExposed(game->window()));
        QVERIFY(game->click("startButton"));
        QVERIFY(showsBoard());
    }

    void theBoardSurvivesEveryRound()
    {
        for (int round = 1; round <= rounds; ++round) {
            game->clickAt(slotSquare(0, 0.2).center());
            QTRY_COMPARE_WITH_TIMEOUT(game->navigation()->screen(), Screen::Playing, 10000);
            QVERIFY(game->waitUntilSettled(QStringLiteral("comparePanel")));
            game->navigation()->gameScreen()->handleBackRequest();
            QVERIFY2(showsBoard(), qPrintable(QStringLiteral("round %1 did not come back to the board").arg(round)));
            const QImage board = game->window()->grabWindow();
            // Level 1's thumbnail, and level 2 under its lock.
            QVERIFY2(countPixels(board, slotSquare(0, 0.8), isColoured) > 3,
                     qPrintable(QStringLiteral("round %1: level 1 shows no thumbnail").arg(round)));
            QVERIFY2(countPixels(board, slotSquare(1, 0.3), isGold) > 15,
                     qPrintable(QStringLiteral("round %1: level 2 shows no lock").arg(round)));
        }
    }
};

} // namespace
} // namespace quorvane

static int runTest(int argc, char* argv[])
{
    return quorvane::testing::runPhaseOnFreshHome<quorvane::RoundTrips>(argc, argv);
}

#include "LevelRoundTripTest.moc"
QUORVANE_MAIN_ENDING_PROCESS(runTest)
