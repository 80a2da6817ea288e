// SPDX-License-Identifier: GPL-3.0-or-later
// Leaving the game, in its real window under Xvfb, from each screen a player
// leaves it from: the title, the level-select board (by closing the window,
// and through the menu's Exit and its confirmation), a level being played
// and the board after leaving a level. Each is a new process on a fresh home, started the way the game
// starts and ended by its own event loop; whatever it prints must hold no
// script error, as views that read objects already gone would print.
#include "RootNavigationAdapter.h"
#include "support/GameWindowRun.h"
#include "support/ProcessEndingMain.h"
#include "support/ShownItems.h"
#include "support/WaitBound.h"

#include <QTest>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Quorvane_AppPlugin)

namespace quorvane {
namespace {

using testing::findShown;
using Screen = RootNavigationAdapter::Screen;

// Brings the game to the screen the player leaves from; false when it
// does not get there.
class Visit : public QObject {
    Q_OBJECT

public:
    Visit(testing::GameWindowRun& game, QByteArray screen) : game(game), screen(std::move(screen)) {}

private:
    testing::GameWindowRun& game;
    QByteArray screen;

private slots:
    void reachTheScreen()
    {
        QUORVANE_TRY_VERIFY(game.find("startButton") && game.find("startButton")->isEnabled());
        QVERIFY(game.waitUntilSettled("startButton"));
        if (screen == "title")
            return;
        QVERIFY(game.click("startButton"));
        QUORVANE_TRY_COMPARE(game.navigation()->screen(), Screen::LevelSelection);
        QVERIFY(game.waitUntilSettled("levelBoard_1"));
        if (screen == "board")
            return;
        if (screen == "exitQuestion") {
            QVERIFY(game.click("menuButton"));
            QVERIFY(game.click("menuItem_exit"));
            QUORVANE_TRY_VERIFY(findShown(game.find("exitConfirmation"), QStringLiteral("dialogConfirm")));
            QVERIFY(game.waitUntilSettled("exitConfirmation"));
            return;
        }
        QVERIFY(game.openLevelFromBoard(1, 0));
        QUORVANE_TRY_VERIFY(game.navigation()->gameScreen()
                                && game.navigation()->gameScreen()->isGameplayUIVisible());
        QVERIFY(game.waitUntilSettled("canvasPanel"));
        if (screen == "level")
            return;
        // The first level opens with its tutorial, which holds the level
        // beneath it until it is read through.
        while (game.navigation()->gameScreen()->isTutorialActive())
            QVERIFY(game.turnTutorialPage());
        // Back to the board: the level screen goes while the player stays.
        game.click(findShown(game.find("header"), QStringLiteral("backButton")));
        if (QQuickItem* leave = game.find("saveAndLeaveButton"))
            game.click(leave);
        QUORVANE_TRY_COMPARE(game.navigation()->screen(), Screen::LevelSelection);
        QUORVANE_TRY_VERIFY(!game.find("gameShell"));
        QVERIFY(game.waitUntilSettled("levelBoard_1"));
    }
};

// The test ctest runs: one process a way out.
class GameExitTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QFAIL("This test needs an X display: run it through the test command, which starts Xvfb.");
    }

    void leavingPrintsNoScriptError_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::newRow("title, window closed") << QStringLiteral("title");
        QTest::newRow("board, window closed") << QStringLiteral("board");
        QTest::newRow("board, Exit confirmed") << QStringLiteral("exitQuestion");
        QTest::newRow("level, window closed") << QStringLiteral("level");
        QTest::newRow("board after a level, window closed") << QStringLiteral("boardAfterLevel");
    }

    void leavingPrintsNoScriptError()
    {
        QFETCH(QString, screen);
        QTemporaryDir home;
        QVERIFY(home.isValid());
        QProcess process;
        testing::GameWindowRun::startOnHome(process, home, {QStringLiteral("--leave-from"), screen},
                                            QProcess::MergedChannels);
        QVERIFY(process.waitForStarted(testing::waitMilliseconds()));
        if (!process.waitForFinished(testing::phaseWaitMilliseconds())) {
            process.kill();
            process.waitForFinished();
            QFAIL(qPrintable(QStringLiteral("the game did not end; it printed:\n")
                             + QString::fromLocal8Bit(process.readAllStandardOutput())));
        }
        const QString output = QString::fromLocal8Bit(process.readAllStandardOutput());
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QVERIFY2(process.exitCode() == 0, qPrintable(output));
        for (const char* error : {"TypeError", "ReferenceError", "Cannot read property", "Error:", "Internal error"})
            QVERIFY2(!output.contains(QLatin1String(error)), qPrintable(output));
    }
};

} // namespace
} // namespace quorvane

static int runTest(int argc, char* argv[])
{
    if (argc == 3 && QByteArray(argv[1]) == "--leave-from") {
        QGuiApplication app(argc, argv);
        quorvane::testing::GameWindowRun::prepareApplication();
        quorvane::testing::GameWindowRun::skipIntroductions();
        int status = 0;
        {
            quorvane::testing::GameWindowRun game(QString{});
            if (!game.window())
                return 2;
            const QByteArray screen = argv[2];
            quorvane::Visit visit(game, screen);
            char* arguments[] = {argv[0]};
            if (QTest::qExec(&visit, 1, arguments) != 0)
                return 3;
            // The player's last act comes from within the game's event loop.
            QTimer::singleShot(0, game.window(), [&] {
                if (screen == "exitQuestion")
                    game.click(quorvane::testing::findShown(game.find("exitConfirmation"), QStringLiteral("dialogConfirm")));
                else
                    game.window()->close();
            });
            status = QGuiApplication::exec();
        }
        return status;
    }
    QCoreApplication app(argc, argv);
    quorvane::GameExitTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "GameExitTest.moc"
QUORVANE_MAIN_ENDING_PROCESS(runTest)
