// SPDX-License-Identifier: GPL-3.0-or-later
// The game started, in its real window under Xvfb, on a data folder that is
// not what it should be:
// - no lock can be had on it (what stands in the lock file's place cannot
//   be moved, being a mount point): before reading anything the game
//   says that a second copy could overwrite this one's progress, and only
//   after the player chooses to play is the game made;
// - named pipes stand in place of progress files: the start does not wait
//   for a writer that never comes; they go aside and are named like any
//   damaged file, and the next save writes real files.
// - a damaged progress file deep in long-named folders, in the smallest
//   window the game allows: the notice names where it was kept on one line,
//   cutting the folders in their middle, never the path's start, the folder
//   holding the file or the kept file's own name.
//
// The test binary drives itself: without arguments it is the test ctest runs,
// starting itself with --phase <name> on a fresh home per phase. Screenshots
// go to <build>/screenshots/datafolder.
#include "AppLocaleStore.h"
#include "RootNavigationAdapter.h"
#include "support/AccessibleTree.h"
#include "support/DataFolder.h"
#include "support/GamePhase.h"
#include "support/PhaseHome.h"
#include "support/ProcessEndingMain.h"
#include "support/ShownItems.h"

#pragma push_macro("emit")
#undef emit
#include "game/gamecenter/LocalGameCenter.h"
#include "game/progress/DataFolderLock.h"
#include "game/progress/PlayerProgressStore.h"
#include "game/progress/ScratchFileSystem.h"
#pragma pop_macro("emit")
#include "support/WaitBound.h"

#include <QFile>
#include <QSettings>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <filesystem>
#include <memory>

#include <sys/stat.h>

Q_IMPORT_QML_PLUGIN(Quorvane_AppPlugin)

namespace quorvane {
namespace {

const QString screenshotFolder = QStringLiteral(QUORVANE_SCREENSHOT_DIR);

using testing::dataFolder;
using testing::writeFile;

// --- The phases, each in its own process

// A folder no lock can be had on, in the language of the phase.
class UnlockedFolder : public testing::GamePhase {
    Q_OBJECT

public:
    explicit UnlockedFolder(QString language)
        : language_(std::move(language))
    {
    }

private:
    QString language_;

private slots:
    void initTestCase() { QVERIFY(start(screenshotFolder)); }

    void thePlayerIsToldFirstAndNothingIsReadBeforeTheChoice()
    {
        QVERIFY(game->launch().isUnprotected());
        QVERIFY(!game->launch().anotherCopyRuns());
        QVERIFY(!game->launch().bootstrap());
        QVERIFY(!game->navigation());
        QVERIFY(game->waitUntilSettled("unlockedFolderPlayButton"));
        const QString folder = dataFolder().path();
        const QString expected = language_ == QLatin1String("cs")
            ? QStringLiteral("Quorvane nemohl zamknout svou složku %1, a tak nepozná, jestli ji nepoužívá i jiná kopie "
                             "hry. Pokud poběží druhá kopie, mohou si navzájem přepsat postup. Hraj vždy jen s jednou "
                             "kopií.")
                  .arg(folder)
            : QStringLiteral("Quorvane could not lock its folder %1, so it cannot tell whether another copy of the "
                             "game uses it too. If a second copy runs, the two can overwrite each other's progress. "
                             "Play only one copy at a time.")
                  .arg(folder);
        QCOMPARE(game->find("unlockedFolderText")->property("text").toString(), expected);
        QCOMPARE(game->find("unlockedFolderPlayButton")->property("text").toString(),
                 language_ == QLatin1String("cs") ? QStringLiteral("Přesto hrát") : QStringLiteral("Play anyway"));
        QVERIFY(game->find("unlockedFolderQuitButton"));

        // Drawn, not just made: light glyphs where the text lies.
        const QImage shot = game->screenshot(QStringLiteral("unlocked-folder-") + language_);
        const QRect textRect = testing::sceneRect(game->find("unlockedFolderText")).toRect();
        QVERIFY(QRect(QPoint(0, 0), shot.size()).contains(textRect));
        const int light = testing::lightPixels(shot, textRect);
        QVERIFY2(light > 500, qPrintable(QString::number(light) + " light pixels"));
    }

    void playingOnMakesTheGame()
    {
        QQuickWindow* notice = game->window();
        QVERIFY(game->click("unlockedFolderPlayButton"));
        QUORVANE_TRY_VERIFY(game->navigation());
        QVERIFY(game->window() != notice);
        QVERIFY(testing::waitForExposed(game->window()));
        QVERIFY(game->waitUntilSettled("startButton"));
        // The progress written before the start is read only now.
        QCOMPARE(game->navigation()->completedLevelIDs(), QStringList{QStringLiteral("ch1-l01")});
        QUORVANE_TRY_VERIFY(!notice->isVisible());
        game->screenshot(QStringLiteral("unlocked-folder-game-") + language_);
    }
};

// Named pipes in place of progress files.
class PipesInPlace : public testing::GamePhase {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(start(screenshotFolder));
        QVERIFY(game->navigation());
    }

    void eachPipeIsKeptAsideAndNamed()
    {
        QUORVANE_TRY_VERIFY(game->find("progressNoticeButton"));
        QVERIFY(game->waitUntilSettled("progressNoticeButton"));
        game->screenshot(QStringLiteral("pipes-kept-aside"));
        const QStringList progress = dataFolder().entryList({QStringLiteral("player_progress.json.corrupt-*")},
                                                            QDir::System | QDir::Files);
        const QStringList scores = dataFolder().entryList({QStringLiteral("game_center.json.corrupt-*")},
                                                          QDir::System | QDir::Files);
        QCOMPARE(progress.size(), 1);
        QCOMPARE(scores.size(), 1);
        const QString sentence = QStringLiteral("Some saved progress could not be read. It was kept, untouched, as %1 "
                                                "so that nothing is lost; the game starts without it.");
        QCOMPARE(testing::readOutNames(game->window(), QStringLiteral("progressNoticeParagraph")),
                 (QStringList{sentence.arg(dataFolder().filePath(progress.first())),
                                                       sentence.arg(dataFolder().filePath(scores.first()))}));
        struct stat status {};
        QCOMPARE(::lstat(QFile::encodeName(dataFolder().filePath(progress.first())).constData(), &status), 0);
        QVERIFY(S_ISFIFO(status.st_mode));
        QVERIFY(game->click("progressNoticeButton"));
        QUORVANE_TRY_VERIFY(!game->find("progressNoticeView"));
    }

    void theNextSaveWritesARealFile()
    {
        // The menu's command that unlocks every level saves the progress.
        game->navigation()->unlockAllLevels();
        QVERIFY(std::filesystem::is_regular_file(
            std::filesystem::path(dataFolder().filePath(QString::fromLatin1(PlayerProgressStore::fileName)).toStdString())));
        QCOMPARE(PlayerProgressStore(dataFolder().path().toStdString()).state().completedLevelIDs.size(), 32u);
    }
};

// A damaged progress file in a data folder deep in long-named folders.
class DeepFolder : public testing::GamePhase {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        game = std::make_unique<testing::GameWindowRun>(screenshotFolder);
        QVERIFY(game->window());
        game->window()->resize(game->window()->minimumSize());
        QVERIFY(testing::waitForExposed(game->window()));
        QUORVANE_TRY_COMPARE(game->window()->size(), QSize(1024, 700));
    }

    void theKeptFileIsNamedWhole()
    {
        QUORVANE_TRY_VERIFY(game->find("progressNoticeButton"));
        QVERIFY(game->waitUntilSettled("progressNoticeButton"));
        game->screenshot(QStringLiteral("deep-folder-kept-aside"));
        const QStringList kept = dataFolder().entryList({QStringLiteral("player_progress.json.corrupt-*")});
        QCOMPARE(kept.size(), 1);

        // The line the game wrote is the line drawn (the text cut nothing
        // more of it), in full on one line within the panel: the folders'
        // middle gave way; the path's start, the folder holding the file and
        // the kept file's name are whole.
        const QQuickItem* path = game->find("noticePath");
        QVERIFY(path);
        const QString shown = path->property("text").toString();
        QVERIFY2(shown.endsWith(QStringLiteral("/Quorvane/") + kept.first()), qPrintable(shown));
        QVERIFY2(shown.contains(QStringLiteral("…")) && shown.startsWith(dataFolder().path().left(8)),
                 qPrintable(shown));
        QVERIFY2(!path->property("truncated").toBool(), "the line cuts what it was given");
        QCOMPARE(path->property("lineCount").toInt(), 1);
        QCOMPARE(path->property("textFormat").toInt(), 0); // Text.PlainText
        QVERIFY2(path->property("contentWidth").toDouble() <= path->width() + 0.5,
                 qPrintable(QString::number(path->property("contentWidth").toDouble())));
        QVERIFY(testing::sceneRect(game->find("progressNoticePanel")).contains(testing::sceneRect(path)));
        // Read out, the path is whole.
        const QString sentence = QStringLiteral("Some saved progress could not be read. It was kept, untouched, as %1 "
                                                "so that nothing is lost; the game starts without it.");
        QCOMPARE(testing::readOutNames(game->window(), QStringLiteral("progressNoticeParagraph")),
                 QStringList{sentence.arg(dataFolder().filePath(kept.first()))});
        QVERIFY(game->click("progressNoticeButton"));
        QUORVANE_TRY_VERIFY(!game->find("progressNoticeView"));
    }
};

// --- The test ctest runs

class UnusualDataFolderGameTest : public QObject {
    Q_OBJECT

private:
    // Runs the phase on a fresh home whose start-up video and mission brief
    // were seen; its exit code must be 0, within the time.
    void runPhase(const QStringList& arguments)
    {
        testing::PhaseHome home;
        runPhaseOn(home, arguments);
    }

    void runPhaseOn(const testing::PhaseHome& home, const QStringList& arguments)
    {
        QVERIFY(home.seeIntroductions());
        QCOMPARE(home.runPhase(arguments), 0);
    }

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QFAIL("This test needs an X display: run it through the test command, which starts Xvfb.");
    }

    void aFolderThatCannotBeLocked_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << QStringLiteral("en");
        QTest::newRow("Czech") << QStringLiteral("cs");
    }

    void aFolderThatCannotBeLocked()
    {
        QTemporaryDir probe;
        const testing::ScratchFileSystem disk(probe.path().toStdString(), 64 * 1024);
        if (!disk.unavailable().empty())
            QSKIP(qPrintable(QStringLiteral("This machine cannot give the game a data folder of its own: ")
                             + QString::fromStdString(disk.unavailable())));
        QFETCH(QString, language);
        runPhase({QStringLiteral("unlocked"), language});
    }

    // Once a start waited for ever, with no window, for a writer to come.
    void pipesInPlaceOfProgressFiles() { runPhase({QStringLiteral("pipes")}); }

    void aDamagedFileDeepInLongNamedFolders()
    {
        QTemporaryDir outer;
        const QString deep = outer.filePath(QStringLiteral("a rather long folder name where the player keeps games/"
                                                           "and one folder deeper/and deeper still"));
        QVERIFY(QDir().mkpath(deep));
        const testing::PhaseHome home(deep + QStringLiteral("/home-XXXXXX"));
        runPhaseOn(home, {QStringLiteral("deep")});
    }
};

// One phase, in this process: its data folder prepared before the game starts.
int runPhase(int argc, char* argv[])
{
    const QByteArray phase = argv[2];
    const std::filesystem::path folder = std::filesystem::path(qgetenv("XDG_DATA_HOME").toStdString()) / "Quorvane";
    if (phase == "pipes") {
        QGuiApplication app(argc, argv);
        testing::GameWindowRun::prepareApplication();
        for (const char* name : {PlayerProgressStore::fileName, LocalGameCenter::fileName})
            if (::mkfifo((folder / name).c_str(), 0600) != 0)
                return 1;
        PipesInPlace test;
        return testing::GameWindowRun::execThenClose(test, argv[0]);
    }
    if (phase == "deep") {
        QGuiApplication app(argc, argv);
        testing::GameWindowRun::prepareApplication();
        if (!writeFile(QString::fromStdString((folder / PlayerProgressStore::fileName).string()),
                       "{\"completedLevelIDs\":"))
            return 1;
        DeepFolder test;
        return testing::GameWindowRun::execThenClose(test, argv[0]);
    }
    // Before any thread starts, so the whole game sees this folder: a mount
    // point in the lock file's place cannot be moved, for any user.
    testing::ScratchFileSystem disk(folder, 256 * 1024);
    if (!disk.unavailable().empty()) {
        qWarning("no data folder of the test's own: %s", disk.unavailable().c_str());
        return 1;
    }
    {
        PlayerProgressStore progress(folder);
        progress.state().completedLevelIDs = {"ch1-l01"};
        progress.save();
    }
    std::error_code error;
    std::filesystem::create_directory(folder / DataFolderLock::fileName, error);
    const testing::ScratchFileSystem inPlace(folder / DataFolderLock::fileName, 64 * 1024);
    if (error || !inPlace.unavailable().empty())
        return 1;
    QGuiApplication app(argc, argv);
    testing::GameWindowRun::prepareApplication();
    if (argc == 4)
        QSettings().setValue(QString::fromLatin1(AppLocaleStore::settingsKey), QString::fromLatin1(argv[3]));
    UnlockedFolder test{QString::fromLatin1(argc == 4 ? argv[3] : "en")};
    return testing::GameWindowRun::execThenClose(test, argv[0]);
}

} // namespace
} // namespace quorvane

static int runTest(int argc, char* argv[])
{
    return quorvane::testing::runPhaseOrTest<quorvane::UnusualDataFolderGameTest>(argc, argv, quorvane::runPhase);
}

#include "UnusualDataFolderGameTest.moc"
QUORVANE_MAIN_ENDING_PROCESS(runTest)
