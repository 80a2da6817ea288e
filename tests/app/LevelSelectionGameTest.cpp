// SPDX-License-Identifier: GPL-3.0-or-later
// Level selection in the game's real window under Xvfb, on an empty data
// folder with the start-up video and mission brief already seen: the chapter
// 1 board, its clicks, the board after a solved level, chapter 2's board,
// the language and music choices across a restart, the reset, and the exit
// that ends the process with status 0. Each phase runs the game's own
// start-up path in a new process on the same home; screenshots go to
// <build>/screenshots/levelselect.
#include "RootNavigationAdapter.h"
#include "levelselect/BoardPixels.h"
#include "support/DataFolder.h"
#include "support/GamePhase.h"
#include "support/PhaseHome.h"
#include "support/ProcessEndingMain.h"
#include "support/ShownItems.h"

#pragma push_macro("emit")
#undef emit
#include "game/levels/GameLevel.h"
#include "game/solutions/LevelSolutionCatalog.h"
#pragma pop_macro("emit")
#include "support/WaitBound.h"

#include <QTest>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Quorvane_AppPlugin)

namespace quorvane {
namespace {

using testing::countPixels;
using testing::dataFolder;
using testing::findShown;
using testing::isColoured;
using testing::isGold;
using testing::progressFiles;

const QString screenshotFolder = QStringLiteral(QUORVANE_SCREENSHOT_DIR);

using Screen = RootNavigationAdapter::Screen;

// From the title screen to level selection.
bool openLevelSelection(testing::GameWindowRun& game)
{
    if (!game.click("startButton"))
        return false;
    return testing::waitFor([&] { return game.navigation()->screen() == Screen::LevelSelection; },
                            "the level-selection screen")
        && game.waitUntilSettled("levelBoard_1");
}

// Leaves the level being played for level selection, as its back button does.
bool backToLevelSelection(testing::GameWindowRun& game)
{
    GameScreenAdapter* screen = game.navigation()->gameScreen();
    if (!screen)
        return false;
    screen->handleBackRequest();
    return testing::waitFor([&] { return game.navigation()->screen() == Screen::LevelSelection; },
                            "the level-selection screen")
        && game.waitUntilSettled("levelBoard_1");
}

// --- The phases, each in its own process

class FreshBoard : public testing::GamePhase {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(progressFiles().isEmpty(), "the data folder is not empty");
        QVERIFY(start(screenshotFolder));
        QVERIFY(openLevelSelection(*game));
    }

    void chapterOneShowsItsTargetsWithOnlyTheFirstOpen()
    {
        const QImage board = game->screenshot(QStringLiteral("game-chapter1-fresh"));
        for (int index = 0; index < 16; ++index) {
            QVERIFY2(countPixels(board, game->slotSquare(1, index, 0.8), isColoured) > 3,
                     qPrintable(QStringLiteral("slot %1 shows no thumbnail").arg(index + 1)));
            const int lock = countPixels(board, game->slotSquare(1, index, 0.3), isGold);
            QVERIFY2(index == 0 ? lock == 0 : lock > 15, qPrintable(QStringLiteral("slot %1").arg(index + 1)));
        }
    }

    // A locked slot does nothing; level 1 opens.
    void clicksOpenOnlyTheOpenLevel()
    {
        game->clickAt(game->slotCentre(1, 1));
        QCOMPARE(game->navigation()->screen(), Screen::LevelSelection);
        game->clickAt(game->slotCentre(1, 0));
        QUORVANE_TRY_COMPARE(game->navigation()->screen(), Screen::Playing);
        QCOMPARE(game->navigation()->playingLevel().levelID(), QStringLiteral("ch1-l01"));
    }

    // Solved through its reference solution, level 1 wears its badge and level 2 opens.
    void solvingLevelOneOpensLevelTwo()
    {
        QUORVANE_TRY_VERIFY(screen() && screen()->isGameplayUIVisible());
        QVERIFY(solve(QStringLiteral("ch1-l01")));
        QVERIFY(backToLevelSelection(*game));

        const QImage board = game->screenshot(QStringLiteral("game-chapter1-after-level1"));
        const QRect slot = game->slotSquare(1, 0, 1.0);
        const QRect badgeCorner(slot.center().x(), slot.top(), slot.width() / 2, slot.height() / 2);
        QVERIFY2(countPixels(board, badgeCorner, isGold) > 10, "level 1 carries no badge");
        QCOMPARE(countPixels(board, game->slotSquare(1, 1, 0.3), isGold), 0);
        QVERIFY(countPixels(board, game->slotSquare(1, 2, 0.3), isGold) > 15);

        game->clickAt(game->slotCentre(1, 1));
        QUORVANE_TRY_COMPARE(game->navigation()->screen(), Screen::Playing);
        QCOMPARE(game->navigation()->playingLevel().levelID(), QStringLiteral("ch1-l02"));
        QVERIFY(backToLevelSelection(*game));
    }

    // With every level unlocked, chapter 2's board shows its solids.
    void chapterTwoShowsItsSolidsOnceUnlocked()
    {
        game->navigation()->unlockAllLevels();
        QVERIFY(game->click("chapterTab_2"));
        QUORVANE_TRY_COMPARE(game->navigation()->selectedChapter(), 2);
        QUORVANE_TRY_VERIFY(game->find("levelBoard_2") && qAbs(game->find("levelBoard_2")->mapToScene(QPointF(0, 0)).x()) < 1);
        QVERIFY(game->waitUntilSettled("levelBoard_2"));
        // Every level now counts as solved: each slot shows its solid and its badge.
        const QImage board = game->screenshot(QStringLiteral("game-chapter2-unlocked"));
        for (int index = 0; index < 16; ++index) {
            const QRect slot = game->slotSquare(2, index, 1.0);
            QVERIFY(countPixels(board, game->slotSquare(2, index, 0.8), isColoured) > 20);
            QVERIFY(countPixels(board, QRect(slot.center().x() + slot.width() / 4, slot.top(), slot.width() / 4,
                                             slot.height() / 4), isGold) > 10);
        }
        QVERIFY(game->click("chapterTab_1"));
        QUORVANE_TRY_COMPARE(game->navigation()->selectedChapter(), 1);
        QUORVANE_TRY_VERIFY(game->find("levelBoard_1") && qAbs(game->find("levelBoard_1")->mapToScene(QPointF(0, 0)).x()) < 1);
    }

    // Music off and Czech, both kept for the next run; the texts of the
    // board, the menus and a level switch at once.
    void musicAndLanguageChoices()
    {
        QVERIFY(game->click("menuButton"));
        QVERIFY(game->click("menuItem_music"));
        QUORVANE_TRY_VERIFY(!game->music().isMusicEnabled());

        QVERIFY(game->click("menuButton"));
        QVERIFY(game->click("menuItem_language"));
        QVERIFY(game->click("menuItem_cs"));
        QUORVANE_TRY_VERIFY(game->find("mainMenu") && game->find("menuItem_language"));
        QUORVANE_TRY_COMPARE(game->find("menuItem_language")->property("text").toString(), QStringLiteral("Nastavení jazyka"));
        QCOMPARE(game->find("menuItem_music")->property("text").toString(), QStringLiteral("Hudba: Vypnuto"));
        // Kept once the language menu has faded out and the main menu in.
        QUORVANE_TRY_VERIFY(game->find("mainMenuLayer") && game->find("mainMenuLayer")->opacity() == 1.0
                            && !game->find("languageMenuLayer"));
        game->screenshot(QStringLiteral("game-menu-czech"));
        QVERIFY(game->click("menuItem_close"));
        QUORVANE_TRY_VERIFY(!game->find("mainMenu"));
        // The board, hidden under the menu, comes back in Czech.
        QUORVANE_TRY_VERIFY(game->find("chapterTitle"));
        QCOMPARE(game->find("chapterTitle")->property("text").toString(), QStringLiteral("Dětský pokoj"));

        game->clickAt(game->slotCentre(1, 0));
        QUORVANE_TRY_COMPARE(game->navigation()->screen(), Screen::Playing);
        QCOMPARE(game->navigation()->playingLevel().levelName(), QStringLiteral("Tečka"));
        QVERIFY(game->waitUntilSettled("levelNameText"));
        QCOMPARE(game->find("levelNameText")->property("text").toString(), QStringLiteral("Tečka"));
        game->screenshot(QStringLiteral("game-level-czech"));
        QVERIFY(backToLevelSelection(*game));
    }
};

class Restart : public testing::GamePhase {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(start(screenshotFolder));
        QVERIFY(openLevelSelection(*game));
    }

    void choicesSurvivedTheRestart()
    {
        QVERIFY(!game->music().isMusicEnabled());
        QUORVANE_TRY_VERIFY(game->find("chapterTitle"));
        QCOMPARE(game->find("chapterTitle")->property("text").toString(), QStringLiteral("Dětský pokoj"));
        QVERIFY(game->click("menuButton"));
        QUORVANE_TRY_VERIFY(game->find("menuItem_music"));
        QCOMPARE(game->find("menuItem_music")->property("text").toString(), QStringLiteral("Hudba: Vypnuto"));
        QVERIFY(game->click("menuItem_close"));
        QUORVANE_TRY_VERIFY(!game->find("mainMenu"));
    }

    // A confirmed reset empties the progress files; the board locks again.
    void resetRelocksTheBoard()
    {
        QVERIFY(!progressFiles().isEmpty());
        QVERIFY(game->click("menuButton"));
        QVERIFY(game->click("menuItem_reset"));
        QVERIFY(game->waitUntilSettled("resetConfirmation"));
        game->screenshot(QStringLiteral("game-reset-question"));
        QQuickItem* confirm = testing_findIn("resetConfirmation", "dialogConfirm");
        QVERIFY(confirm);
        game->clickAt(confirm->mapToScene(QPointF(confirm->width() / 2, confirm->height() / 2)).toPoint());
        QUORVANE_TRY_COMPARE(game->navigation()->screen(), Screen::Loading);
        QCOMPARE(progressFiles(), QStringList());

        QVERIFY(openLevelSelection(*game));
        const QImage board = game->screenshot(QStringLiteral("game-chapter1-after-reset"));
        QCOMPARE(countPixels(board, game->slotSquare(1, 0, 0.3), isGold), 0);
        QVERIFY(countPixels(board, game->slotSquare(1, 1, 0.3), isGold) > 15);
    }

private:
    QQuickItem* testing_findIn(const char* dialog, const char* name)
    {
        return findShown(game->find(dialog), QString::fromLatin1(name));
    }
};

// --- The test ctest runs

class LevelSelectionGameTest : public QObject {
    Q_OBJECT

    testing::PhaseHome home;

    int runPhase(const QString& phase) { return home.runPhase({phase}); }

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QFAIL("This test needs an X display: run it through the test command, which starts Xvfb.");
        QVERIFY(home.isValid());
    }

    void freshBoardClicksSolvingAndChoices() { QCOMPARE(runPhase(QStringLiteral("fresh")), 0); }
    void restartKeepsTheChoicesAndResetRelocks() { QCOMPARE(runPhase(QStringLiteral("restart")), 0); }
    void confirmedExitEndsTheGameWithStatusZero() { QCOMPARE(runPhase(QStringLiteral("exit")), 0); }
};

// The exit phase: the game's own event loop, a player's clicks on the menu,
// Exit and its confirmation; the process's status is the event loop's.
void driveExit(testing::GameWindowRun& game)
{
    auto* timer = new QTimer(game.window());
    auto step = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, game.window(), [&game, step, timer] {
        const char* names[] = {"startButton", "menuButton", "menuItem_exit", "exitConfirmation"};
        if (*step < 3) {
            if (game.waitUntilSettled(names[*step]) && game.click(names[*step]))
                ++*step;
            return;
        }
        if (QQuickItem* confirm = findShown(game.find("exitConfirmation"), QStringLiteral("dialogConfirm"))) {
            timer->stop();
            game.click(confirm);
        }
    });
    timer->start(200);
}

} // namespace
} // namespace quorvane

static int runTest(int argc, char* argv[])
{
    return quorvane::testing::runPhaseOrTest<quorvane::LevelSelectionGameTest>(argc, argv, [](int argc, char* argv[]) {
        QGuiApplication app(argc, argv);
        quorvane::testing::GameWindowRun::prepareApplication();
        quorvane::testing::GameWindowRun::skipIntroductions();
        char* arguments[] = {argv[0]};
        const QByteArray phase = argv[2];
        if (phase == "exit") {
            quorvane::testing::GameWindowRun game(quorvane::screenshotFolder);
            if (!game.window())
                return 2;
            quorvane::driveExit(game);
            return QGuiApplication::exec();
        }
        if (phase == "fresh") {
            quorvane::FreshBoard test;
            return QTest::qExec(&test, 1, arguments);
        }
        quorvane::Restart test;
        return QTest::qExec(&test, 1, arguments);
    });
}

#include "LevelSelectionGameTest.moc"
QUORVANE_MAIN_ENDING_PROCESS(runTest)
