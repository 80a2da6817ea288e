// SPDX-License-Identifier: GPL-3.0-or-later
// Progress kept in a synced folder and linked into the data folder, as a
// player sets it up, in the game's real window under Xvfb on a fresh home:
// the four progress files are links to files in ~/Sync. The game reads
// through them (the first level counts as solved, so the second opens), a
// block is placed in the second level with the mouse and saved on the way
// out, and after the player closes the window every link is still a link,
// the synced progress holds that session, and nothing was kept aside.
// "Reset all progress", clicked in the menu and confirmed, empties the synced
// files through their links rather than cutting them, and the game started
// again finds the board locked. Two games whose data folders both link to
// one synced file never share it: while the first plays, the second shows
// only the notice that the game already runs, naming the synced folder, and
// touches nothing. A progress or score file that is a hard link of the
// synced one is told at start. Screenshots go to <build>/screenshots/links.
#include "RootNavigationAdapter.h"
#include "support/AccessibleTree.h"
#include "support/DataFolder.h"
#include "support/GamePhase.h"
#include "support/PhaseHome.h"
#include "support/ProcessEndingMain.h"
#include "support/ShownItems.h"
#include "support/WaitBound.h"

#pragma push_macro("emit")
#undef emit
#include "game/gamecenter/LocalGameCenter.h"
#include "game/progress/DataFolderLock.h"
#include "game/progress/PlayerProgressStore.h"
#include "game/progress/StoryProgressStore.h"
#include "game/progress/TutorialProgressStore.h"
#pragma pop_macro("emit")

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <set>

Q_IMPORT_QML_PLUGIN(Quorvane_AppPlugin)

namespace quorvane {
namespace {

namespace fs = std::filesystem;
using Screen = RootNavigationAdapter::Screen;

const QString screenshotFolder = QStringLiteral(QUORVANE_SCREENSHOT_DIR);

// Each progress file and what the synced copy holds before the game starts.
const struct {
    const char* name;
    const char* content;
} syncedFiles[] = {
    {PlayerProgressStore::fileName, "{\"completedLevelIDs\":[\"ch1-l01\"]}"},
    {StoryProgressStore::fileName, "[]"},
    // Seen, so that no tutorial stands between the player and the level.
    {TutorialProgressStore::fileName, "[\"ch1-l01\",\"ch1-l02\"]"},
    {LocalGameCenter::fileName, "{\"leaderboards\":{},\"achievements\":{}}"},
};

// The game's runs, each in its own process.
class SavedThroughLinks : public testing::GamePhase {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(start(screenshotFolder)); }

    void aBlockPlacedInTheSecondLevelIsSavedOnTheWayOut()
    {
        QVERIFY(game->click("startButton"));
        QUORVANE_TRY_COMPARE(game->navigation()->screen(), Screen::LevelSelection);
        QVERIFY(game->waitUntilSettled("levelBoard_1"));
        // Open only because the first level's being solved was read through its link.
        QVERIFY(game->openLevelFromBoard(1, 1));
        QCOMPARE(game->navigation()->playingLevel().levelID(), QStringLiteral("ch1-l02"));
        saveABlockOnTheWayOut();
        QVERIFY(game->waitUntilSettled("levelBoard_1"));
        game->screenshot(QStringLiteral("saved-and-left"));
    }
};

bool isSecondLevelOpen(const RootNavigationAdapter& navigation)
{
    return navigation.levelsInChapter(1).at(1).toMap().value(QStringLiteral("isUnlocked")).toBool();
}

// The player resets everything from the board's menu.
class ResetThroughLinks : public testing::GamePhase {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(start(screenshotFolder)); }

    void theMenusResetLocksTheBoard()
    {
        QVERIFY(game->click("startButton"));
        QUORVANE_TRY_COMPARE(game->navigation()->screen(), Screen::LevelSelection);
        QVERIFY(game->waitUntilSettled("levelBoard_1"));
        QVERIFY(isSecondLevelOpen(*game->navigation()));
        QVERIFY(game->click("menuButton"));
        QVERIFY(game->click("menuItem_reset"));
        QVERIFY(game->waitUntilSettled("resetConfirmation"));
        game->screenshot(QStringLiteral("reset-question"));
        QQuickItem* confirm = testing::findShown(game->find("resetConfirmation"), QStringLiteral("dialogConfirm"));
        QVERIFY(confirm);
        game->click(confirm);
        QUORVANE_TRY_VERIFY(game->navigation()->completedLevelIDs().isEmpty());
        QVERIFY(!isSecondLevelOpen(*game->navigation()));
    }
};

// The game started again after the reset.
class StartedAfterReset : public testing::GamePhase {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(start(screenshotFolder)); }

    void theBoardIsLocked()
    {
        QVERIFY(game->click("startButton"));
        QUORVANE_TRY_COMPARE(game->navigation()->screen(), Screen::LevelSelection);
        QVERIFY(game->waitUntilSettled("levelBoard_1"));
        game->screenshot(QStringLiteral("locked-after-reset"));
        QCOMPARE(game->navigation()->completedLevelIDs(), QStringList());
        QVERIFY(!isSecondLevelOpen(*game->navigation()));
        QVERIFY(!game->find("progressNoticeView"));
    }
};

// A file of the data folder that is a second name of the synced file (a
// hard link): the player is told at start that the next save leaves that
// name behind.
class HardLinkedAtStart : public testing::GamePhase {
    Q_OBJECT

public:
    explicit HardLinkedAtStart(QString fileName)
        : fileName_(std::move(fileName))
    {
    }

private:
    QString fileName_;

private slots:
    void initTestCase() { QVERIFY(start(screenshotFolder)); }

    void theNoticeNamesTheFile()
    {
        QUORVANE_TRY_VERIFY(game->find("progressNoticeButton"));
        QVERIFY(game->waitUntilSettled("progressNoticeButton"));
        game->screenshot(QStringLiteral("hard-linked-at-start-") + fileName_);
        const QString file = testing::dataFolder().filePath(fileName_);
        QCOMPARE(testing::readOutNames(game->window(), QStringLiteral("progressNoticeParagraph")),
                 QStringList{QStringLiteral("The file ") + file
                             + QStringLiteral(" has a second name elsewhere (a hard link). The game saves by replacing "
                                              "the file whole, so from the next save on that other name keeps your "
                                              "progress as it is now. A symbolic link keeps following.")});
        QVERIFY(game->click("progressNoticeButton"));
        QUORVANE_TRY_VERIFY(!game->find("progressNoticeView"));
    }
};

// The first of two games on one synced file: says so on its output once its
// window shows, and plays until killed.
int playOnTheSyncedFile()
{
    testing::GameWindowRun game(screenshotFolder);
    if (!game.window() || !game.navigation() || !testing::waitForExposed(game.window()))
        return 1;
    std::puts("running");
    std::fflush(stdout);
    return QGuiApplication::exec();
}

// The second game started on a data folder of its own whose progress file
// links to the synced file the first one plays on.
class SecondGameOnTheSyncedFile : public testing::GamePhase {
    Q_OBJECT

public:
    explicit SecondGameOnTheSyncedFile(QString syncedFolder)
        : syncedFolder_(std::move(syncedFolder))
    {
    }

private:
    QString syncedFolder_;

private slots:
    void initTestCase()
    {
        QVERIFY(start(screenshotFolder));
        QVERIFY(game->launch().anotherCopyRuns());
        QVERIFY(!game->launch().bootstrap());
    }

    void theNoticeNamesTheSyncedFolder()
    {
        QVERIFY(game->waitUntilSettled("alreadyRunningButton"));
        game->screenshot(QStringLiteral("second-game-on-synced-file"));
        QQuickItem* text = game->find("alreadyRunningText");
        QVERIFY(text);
        QCOMPARE(text->property("text").toString(),
                 QStringLiteral("Quorvane is already running and keeps its progress in ") + syncedFolder_
                     + QStringLiteral(". Only one copy can keep progress there at a time, so this one closes "
                                      "without touching your files."));
    }
};

class LinkedProgressGameTest : public QObject {
    Q_OBJECT

private slots:
    // A fresh home whose four progress files are links into ~/Sync, each
    // synced file holding that text.
    static void linkIntoSync(const testing::PhaseHome& home, const std::map<std::string, QByteArray>& contents)
    {
        QVERIFY(home.seeIntroductions());
        QVERIFY(QDir().mkpath(home.filePath(QStringLiteral("Sync"))));
        for (const auto& file : syncedFiles) {
            QVERIFY(testing::writeFile(QString::fromStdString((sync(home) / file.name).string()),
                                       contents.contains(file.name) ? contents.at(file.name) : QByteArray(file.content)));
            fs::create_symlink(sync(home) / file.name, data(home) / file.name);
        }
    }
    static fs::path data(const testing::PhaseHome& home) { return home.filePath(QStringLiteral("data/Quorvane")).toStdString(); }
    static fs::path sync(const testing::PhaseHome& home) { return home.filePath(QStringLiteral("Sync")).toStdString(); }

    // Every link still leads to its synced file, nothing was kept aside,
    // and no temporary file is left on either side.
    static void linksStay(const testing::PhaseHome& home)
    {
        for (const auto& file : syncedFiles) {
            QVERIFY2(fs::is_symlink(data(home) / file.name), file.name);
            QCOMPARE(fs::read_symlink(data(home) / file.name), sync(home) / file.name);
            QVERIFY2(fs::is_regular_file(fs::symlink_status(sync(home) / file.name)), file.name);
        }
        const QStringList everyEntry{QStringLiteral("*")};
        const auto entries = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
        QCOMPARE(QDir(QString::fromStdString(sync(home).string())).entryList(everyEntry, entries, QDir::Name).size(), 4);
        QCOMPARE(QDir(QString::fromStdString(data(home).string()))
                     .entryList({QStringLiteral("*corrupt*"), QStringLiteral(".*tmp*")}, entries),
                 QStringList());
    }

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QFAIL("This test needs an X display: run it through the test command, which starts Xvfb.");
    }

    void progressLinkedToASyncedFolderIsWrittenThereAndTheLinksStay()
    {
        testing::PhaseHome home;
        linkIntoSync(home, {});
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(home.runPhase({QStringLiteral("save")}), 0);

        linksStay(home);
        const PlayerProgressState progress = PlayerProgressStore(sync(home)).state();
        QCOMPARE(progress.completedLevelIDs, std::set<std::string>{"ch1-l01"});
        QCOMPARE(progress.sessionsByLevelID.size(), std::size_t(1));
        QCOMPARE(progress.sessionsByLevelID.at("ch1-l02").workspace.blocks.size(), std::size_t(1));
    }

    // Once a reset deleted what a link led to, or the link itself, the next
    // start read the old progress back or wrote a file beside the synced one.
    void aResetThroughTheLinksEmptiesTheSyncedFilesAndKeepsTheLinks()
    {
        testing::PhaseHome home;
        linkIntoSync(home, {{StoryProgressStore::fileName, "[\"ch1-l01\"]"}});
        if (QTest::currentTestFailed())
            return;
        const QByteArray scores = syncedFiles[3].content;
        for (const char* phase : {"reset", "restarted"}) {
            QCOMPARE(home.runPhase({QString::fromLatin1(phase)}), 0);
            linksStay(home);
            const PlayerProgressState progress = PlayerProgressStore(sync(home)).state();
            QVERIFY(progress.completedLevelIDs.empty());
            QVERIFY(progress.sessionsByLevelID.empty());
            QVERIFY(progress.completedSolutionsByLevelID.empty());
            QVERIFY(StoryProgressStore(sync(home)).seenFragmentIDs().empty());
            QVERIFY(TutorialProgressStore(sync(home)).seenLevelIDs().empty());
            // The scores are no progress a reset forgets.
            QFile scoreFile(QString::fromStdString((sync(home) / LocalGameCenter::fileName).string()));
            QVERIFY(scoreFile.open(QIODevice::ReadOnly));
            QCOMPARE(scoreFile.readAll(), scores);
        }
    }

    // The progress, and the scores, which the game reads apart from it.
    void aHardLinkedFileIsToldAtStart_data()
    {
        QTest::addColumn<int>("file");
        QTest::newRow("progress") << 0;
        QTest::newRow("scores") << 3;
    }
    void aHardLinkedFileIsToldAtStart()
    {
        QFETCH(int, file);
        const auto& linked = syncedFiles[file];
        testing::PhaseHome home;
        QVERIFY(home.seeIntroductions("AppPreferredLanguage=en\n"));
        QVERIFY(QDir().mkpath(home.filePath(QStringLiteral("Sync"))));
        const fs::path synced = sync(home) / linked.name;
        QVERIFY(testing::writeFile(QString::fromStdString(synced.string()), linked.content));
        fs::create_hard_link(synced, data(home) / linked.name);
        QCOMPARE(home.runPhase({QStringLiteral("hard-link"), QString::fromLatin1(linked.name)}), 0);
    }

    // Once both games played and each saved over the other's progress
    // unseen: the last save won.
    void twoGamesOnOneSyncedFileNeverShareIt()
    {
        QTemporaryDir home;
        const testing::PhaseHome firstGame(home.filePath(QStringLiteral("first-XXXXXX")));
        const testing::PhaseHome secondGame(home.filePath(QStringLiteral("second-XXXXXX")));
        QVERIFY(home.isValid() && firstGame.isValid() && secondGame.isValid());
        const fs::path synced = fs::path(home.filePath(QStringLiteral("Sync")).toStdString()) / PlayerProgressStore::fileName;
        fs::create_directories(synced.parent_path());
        QVERIFY(testing::writeFile(QString::fromStdString(synced.string()), syncedFiles[0].content));
        for (const testing::PhaseHome* game : {&firstGame, &secondGame}) {
            QVERIFY(game->seeIntroductions("AppPreferredLanguage=en\n"));
            fs::create_symlink(synced, data(*game) / PlayerProgressStore::fileName);
        }
        const QStringList onHome{home.path()};

        QProcess first;
        testing::GameWindowRun::startOnHome(first, firstGame.folder(),
                                            QStringList{QStringLiteral("--phase"), QStringLiteral("play-synced")} + onHome,
                                            QProcess::ForwardedErrorChannel);
        const auto stop = qScopeGuard([&] {
            first.kill();
            first.waitForFinished();
        });
        QByteArray output;
        while (!output.contains("running\n")) {
            QVERIFY2(first.waitForReadyRead(testing::waitMilliseconds()), "the first game did not start");
            output += first.readAllStandardOutput();
        }

        QCOMPARE(secondGame.runPhase(QStringList{QStringLiteral("second-synced")} + onHome), 0);
        QCOMPARE(first.state(), QProcess::Running);
        QFile file(QString::fromStdString(synced.string()));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray(syncedFiles[0].content));
        const fs::path link = data(secondGame) / PlayerProgressStore::fileName;
        QVERIFY(fs::is_symlink(link));
        QCOMPARE(fs::read_symlink(link), synced);
        QCOMPARE(QDir(QString::fromStdString(data(secondGame).string()))
                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                 (QStringList{QString::fromLatin1(PlayerProgressStore::fileName),
                              QString::fromLatin1(DataFolderLock::fileName)}));
    }
};

} // namespace
} // namespace quorvane

static int runTest(int argc, char* argv[])
{
    return quorvane::testing::runPhaseOrTest<quorvane::LinkedProgressGameTest>(argc, argv, [](int argc, char* argv[]) {
        // Two games on one home, each on a data folder of its own in it.
        const QByteArray phase(argv[2]);
        if (phase == "play-synced" || phase == "second-synced") {
            qputenv("HOME", argv[3]);
            QGuiApplication app(argc, argv);
            quorvane::testing::GameWindowRun::prepareApplication();
            if (phase == "play-synced")
                return quorvane::playOnTheSyncedFile();
            quorvane::SecondGameOnTheSyncedFile test(QString::fromLocal8Bit(argv[3]) + QStringLiteral("/Sync"));
            return quorvane::testing::GameWindowRun::execThenClose(test, argv[0]);
        }
        // The fresh home is the player's home too, so ~/Sync lies inside it.
        qputenv("HOME", QFileInfo(qEnvironmentVariable("XDG_DATA_HOME")).path().toLocal8Bit());
        QGuiApplication app(argc, argv);
        quorvane::testing::GameWindowRun::prepareApplication();
        if (phase == "save") {
            quorvane::SavedThroughLinks test;
            return quorvane::testing::GameWindowRun::execThenClose(test, argv[0]);
        }
        if (phase == "hard-link" && argc == 4) {
            quorvane::HardLinkedAtStart test(QString::fromLatin1(argv[3]));
            return quorvane::testing::GameWindowRun::execThenClose(test, argv[0]);
        }
        if (phase == "reset") {
            quorvane::ResetThroughLinks test;
            return quorvane::testing::GameWindowRun::execThenClose(test, argv[0]);
        }
        // The reset forgot the introductions too; seen again, straight to the title.
        quorvane::testing::GameWindowRun::skipIntroductions();
        quorvane::StartedAfterReset test;
        return quorvane::testing::GameWindowRun::execThenClose(test, argv[0]);
    });
}

#include "LinkedProgressGameTest.moc"
QUORVANE_MAIN_ENDING_PROCESS(runTest)
