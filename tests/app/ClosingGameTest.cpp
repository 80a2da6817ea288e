// SPDX-License-Identifier: GPL-3.0-or-later
// Closing the game's window, in its real window under Xvfb, as a player does
// with the window's close button:
// - during a level with unsaved blocks the game asks as its Back button
//   does; each answer does what it says (saved and gone, gone without a
//   save, or the level stays on screen);
// - a save that failed is tried once more at close: with space back on the
//   disk the solved level reaches the file as the window goes; with the disk
//   still full the player is told what would be lost (in Czech here), may
//   keep playing, and closing again asks again before it goes.
//
// The test binary drives itself: without arguments it is the test ctest runs,
// starting itself with --phase <name> on a fresh home per phase, each phase
// one run of the game in a new process. Screenshots go to
// <build>/screenshots/closing.
#include "RootNavigationAdapter.h"
#include "support/DataFolder.h"
#include "support/FirstLevelWorkspace.h"
#include "support/GamePhase.h"
#include "support/PhaseHome.h"
#include "support/ProcessEndingMain.h"
#include "support/ShownItems.h"

#pragma push_macro("emit")
#undef emit
#include "game/gamecenter/LocalGameCenter.h"
#include "game/progress/PlayerProgressStore.h"
#include "game/progress/ScratchFileSystem.h"
#include "game/progress/TutorialProgressStore.h"
#include "game/solutions/LevelSolutionCatalog.h"
#pragma pop_macro("emit")
#include "support/WaitBound.h"

#include <QFile>
#include <QSettings>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Quorvane_AppPlugin)

namespace quorvane {
namespace {

const QString screenshotFolder = QStringLiteral(QUORVANE_SCREENSHOT_DIR);

using Screen = RootNavigationAdapter::Screen;
using testing::writeFile;
using testing::findShown;

// The progress as the next start of the game reads it.
PlayerProgressStore progressOnDisk()
{
    return PlayerProgressStore(testing::dataFolder().absolutePath().toStdString());
}

// One run of the game, first level open, its tutorial seen beforehand.
class Phase : public testing::GamePhase {
    Q_OBJECT

protected:
    // From the title through the board, as a player opens it: no save on the way.
    void startOnFirstLevel()
    {
        QVERIFY(start(screenshotFolder));
        openFirstLevel();
    }

    // A close is refused or let through at once: one let through has hidden the window.
    bool windowStays() const { return game->window()->isVisible(); }
};

// The leave question, asked by the window's close, and each answer.
class CloseDuringALevel : public Phase {
    Q_OBJECT

public:
    explicit CloseDuringALevel(QByteArray answer) : answer_(std::move(answer)) {}

private:
    QByteArray answer_;

    QQuickItem* question() const { return game->find("saveAndLeaveButton"); }

    void closeAndSeeTheQuestion(const QString& screenshot)
    {
        closeWindow();
        QVERIFY(windowStays());
        QUORVANE_TRY_VERIFY(question());
        QVERIFY(game->waitUntilSettled("saveAndLeaveButton"));
        game->screenshot(screenshot);
        QCOMPARE(game->navigation()->screen(), Screen::Playing);
    }

private slots:
    void initTestCase() { startOnFirstLevel(); }

    void closingWithUnsavedBlocksAsksFirst()
    {
        const auto unfinished = testing::firstLevelOneColourAway(session());
        QVERIFY(unfinished);
        // Put in as a level load puts a saved session, counted and fitted into
        // view, but with the level's empty start still its baseline.
        session().applySavedWorkspace(*unfinished, false);
        QUORVANE_TRY_VERIFY(session().hasUnsavedChanges());
        closeAndSeeTheQuestion(QStringLiteral("question-") + QString::fromLatin1(answer_));
    }

    void theAnswerIsKept()
    {
        if (answer_ == "stay") {
            QVERIFY(game->click("stayButton"));
            QUORVANE_TRY_VERIFY(!question());
            QVERIFY(windowStays());
            QCOMPARE(game->navigation()->screen(), Screen::Playing);
            game->screenshot(QStringLiteral("stayed"));
            // Staying forgets the close: the next close asks again, and
            // leaving by Back afterwards keeps the window.
            closeAndSeeTheQuestion(QStringLiteral("question-again"));
            QVERIFY(game->click("stayButton"));
            QUORVANE_TRY_VERIFY(!question());
            game->click(findShown(game->find("header"), QStringLiteral("backButton")));
            QUORVANE_TRY_VERIFY(question());
            QVERIFY(game->click("saveAndLeaveButton"));
            QUORVANE_TRY_COMPARE(game->navigation()->screen(), Screen::LevelSelection);
            QVERIFY(game->waitUntilSettled("levelBoard_1"));
            QVERIFY(windowStays());
            QVERIFY(progressOnDisk().session("ch1-l01"));
            // Nothing left to ask about: the window goes.
            closeWindow();
            QVERIFY(windowGoes());
            return;
        }
        QVERIFY(game->click(answer_ == "save" ? "saveAndLeaveButton" : "leaveWithoutSavingButton"));
        QVERIFY(windowGoes());
        const auto saved = progressOnDisk().session("ch1-l01");
        if (answer_ == "save") {
            QVERIFY(saved);
            QVERIFY(!saved->workspace.rootBlocks().empty());
        } else {
            QVERIFY(!saved);
        }
    }
};

// Solves the first level on a full disk; the notice of the failed save is
// read and dismissed.
class SolvedOnAFullDisk : public Phase {
    Q_OBJECT

public:
    SolvedOnAFullDisk(testing::ScratchFileSystem& disk, bool spaceComesBack)
        : disk_(disk)
        , spaceComesBack_(spaceComesBack)
    {
    }

private:
    testing::ScratchFileSystem& disk_;
    bool spaceComesBack_;

    QQuickItem* lossNotice() const { return findShown(game->find("unsavedAtClose"), QStringLiteral("dialogConfirm")); }

private slots:
    void initTestCase() { startOnFirstLevel(); }

    void theLevelIsSolvedButNotSaved()
    {
        const auto solution = session().buildReferenceWorkspace(*LevelSolutionCatalog::solutionBlueprint("ch1-l01"));
        QVERIFY(solution);
        session().recordUndoCheckpoint();
        session().controller().setWorkspace(*solution);
        // Whoever swaps in a whole document counts its blocks.
        session().controller().refreshBlockCount();
        QUORVANE_TRY_VERIFY(screen()->isCompletionOverlayPresented());
        QUORVANE_TRY_VERIFY(game->find("progressNoticeButton"));
        QVERIFY(game->waitUntilSettled("progressNoticeButton"));
        QVERIFY(game->click("progressNoticeButton"));
        QUORVANE_TRY_VERIFY(!game->find("progressNoticeView"));
        QVERIFY(progressOnDisk().state().completedLevelIDs.empty());
        // The level's best time is earned on the full disk too, and waits.
        QUORVANE_TRY_VERIFY(game->navigation()->navigation().saveStatus().isFailing(LocalGameCenter::fileName));
    }

    void theCloseTriesTheSaveOnceMore()
    {
        if (spaceComesBack_) {
            QVERIFY(disk_.release());
            closeWindow();
            QVERIFY(windowGoes());
            QCOMPARE(progressOnDisk().state().completedLevelIDs, std::set<std::string>{"ch1-l01"});
            QVERIFY(LocalGameCenter(testing::dataFolder().absolutePath().toStdString())
                        .bestScores()
                        .contains("qv_ch01_l01_time"));
            return;
        }
        closeWindow();
        QVERIFY(windowStays());
        QUORVANE_TRY_VERIFY(lossNotice());
        QVERIFY(game->waitUntilSettled("unsavedAtClose"));
        game->screenshot(QStringLiteral("unsaved-at-close-czech"));
        QCOMPARE(findShown(game->find("unsavedAtClose"), QStringLiteral("dialogTitle"))->property("text").toString(),
                 QStringLiteral("Část postupu není uložená"));
        QCOMPARE(findShown(game->find("unsavedAtClose"), QStringLiteral("dialogMessage"))->property("text").toString(),
                 QStringLiteral("Hra se při zavírání pokusila uložit ještě jednou a disk to stále nepřijímá. Když ji "
                                "teď zavřeš, ztratí se:\n• vyřešené úrovně a uložená rozdělaná práce od posledního "
                                "úspěšného uložení\n• nejlepší časy a úspěchy získané od posledního úspěšného "
                                "uložení"));

        // Keep playing: the game stays as it was.
        game->click(findShown(game->find("unsavedAtClose"), QStringLiteral("dialogCancel")));
        QUORVANE_TRY_VERIFY(!game->find("unsavedAtClose"));
        QVERIFY(windowStays());
        QCOMPARE(game->navigation()->completedLevelIDs(), QStringList{QStringLiteral("ch1-l01")});

        // A later close tries again and asks again; only then does it go.
        closeWindow();
        QVERIFY(windowStays());
        QUORVANE_TRY_VERIFY(lossNotice());
        QVERIFY(game->waitUntilSettled("unsavedAtClose"));
        game->click(lossNotice());
        QVERIFY(windowGoes());
        QVERIFY(progressOnDisk().state().completedLevelIDs.empty());
    }
};

// --- The test ctest runs

class ClosingGameTest : public QObject {
    Q_OBJECT

private:
    void runPhase(const QString& phase)
    {
        testing::PhaseHome home;
        QVERIFY(home.seeIntroductions());
        QCOMPARE(home.runPhase({phase}), 0);
    }

    bool hasScratchDisk()
    {
        QTemporaryDir probe;
        const testing::ScratchFileSystem disk(probe.path().toStdString(), 64 * 1024);
        if (!disk.unavailable().empty())
            qWarning("no data folder that fails writes: %s", disk.unavailable().c_str());
        return disk.unavailable().empty();
    }

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QFAIL("This test needs an X display: run it through the test command, which starts Xvfb.");
    }

    void closingDuringALevelAsks_data()
    {
        QTest::addColumn<QString>("phase");
        QTest::newRow("save and leave") << QStringLiteral("save");
        QTest::newRow("leave without saving") << QStringLiteral("discard");
        QTest::newRow("stay") << QStringLiteral("stay");
    }
    void closingDuringALevelAsks()
    {
        QFETCH(QString, phase);
        runPhase(phase);
    }

    void aFailedSaveIsTriedAgainAtClose_data()
    {
        QTest::addColumn<QString>("phase");
        QTest::newRow("space came back") << QStringLiteral("space-back");
        QTest::newRow("still full") << QStringLiteral("still-full");
    }
    void aFailedSaveIsTriedAgainAtClose()
    {
        QFETCH(QString, phase);
        if (!hasScratchDisk())
            QSKIP("This machine cannot give the game a data folder that fails writes.");
        runPhase(phase);
    }
};

// One phase, in this process: its data folder prepared before the game starts.
int runPhase(int argc, char* argv[])
{
    const QByteArray phase = argv[2];
    const std::filesystem::path folder = std::filesystem::path(qgetenv("XDG_DATA_HOME").toStdString()) / "Quorvane";
    const auto seedTutorialSeen = [&] {
        return writeFile(QString::fromStdString((folder / TutorialProgressStore::fileName).string()), "[\"ch1-l01\"]");
    };
    char* arguments[] = {argv[0]};
    if (phase == "save" || phase == "discard" || phase == "stay") {
        QGuiApplication app(argc, argv);
        testing::GameWindowRun::prepareApplication();
        if (!seedTutorialSeen())
            return 1;
        CloseDuringALevel test(phase);
        return QTest::qExec(&test, 1, arguments);
    }
    // Before any thread starts, so the whole game sees this folder.
    testing::ScratchFileSystem disk(folder, 256 * 1024);
    if (!disk.unavailable().empty()) {
        qWarning("no data folder of the test's own: %s", disk.unavailable().c_str());
        return 1;
    }
    QGuiApplication app(argc, argv);
    testing::GameWindowRun::prepareApplication();
    const bool spaceComesBack = phase == "space-back";
    if (!spaceComesBack)
        QSettings().setValue(QString::fromLatin1(AppLocaleStore::settingsKey), QStringLiteral("cs"));
    if (!seedTutorialSeen() || !disk.fill())
        return 1;
    SolvedOnAFullDisk test(disk, spaceComesBack);
    return QTest::qExec(&test, 1, arguments);
}

} // namespace
} // namespace quorvane

static int runTest(int argc, char* argv[])
{
    return quorvane::testing::runPhaseOrTest<quorvane::ClosingGameTest>(argc, argv, quorvane::runPhase);
}

#include "ClosingGameTest.moc"
QUORVANE_MAIN_ENDING_PROCESS(runTest)
