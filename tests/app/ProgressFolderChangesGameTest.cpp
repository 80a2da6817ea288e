// SPDX-License-Identifier: GPL-3.0-or-later
// What happens to the saved progress under a running game, in its real
// window under Xvfb, one fresh home per case; the checks on the files run
// after the game's process ended.
// - The data folder deleted, or renamed, while the player is on the board of
//   a game with two best times, the first clear at 100 %, three tutorials
//   seen and two levels solved: a block placed in the third level and saved
//   on the way out brings every file back where the next start looks, not
//   just the progress file.
// - Renamed while another copy of the game holds a new folder at the old
//   path: the saves follow the renamed folder, and the notice, in English or
//   Czech, says where the progress now is.
// - The progress file replaced while the game runs by a link out of the
//   home, or into a folder another copy holds: the save keeps the link
//   aside, never writes through it, and the notice says where it is.
// - A saved session that cannot open as it was saved (a block that is its
//   own parent): the notice at the start says where the file is kept, and the
//   file keeps its blocks.
// Screenshots go to <build>/screenshots/folderchanges.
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
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <filesystem>
#include <optional>
#include <set>

Q_IMPORT_QML_PLUGIN(Quorvane_AppPlugin)

namespace quorvane {
namespace {

namespace fs = std::filesystem;
using Screen = RootNavigationAdapter::Screen;

const QString screenshotFolder = QStringLiteral(QUORVANE_SCREENSHOT_DIR);

// The four files of a player who solved two levels.
const struct {
    const char* name;
    const char* content;
} playedFiles[] = {
    {PlayerProgressStore::fileName, R"({"completedLevelIDs":["ch1-l01","ch1-l02"]})"},
    {StoryProgressStore::fileName, R"(["ch1-memory-l04"])"},
    {TutorialProgressStore::fileName, R"(["ch1-l01","ch1-l02","ch1-l03"])"},
    {LocalGameCenter::fileName,
     R"({"leaderboards":{"qv_ch01_l01_time":41000,"qv_ch01_l02_time":52000},"achievements":{"qv_first_clear":100.0}})"},
};

// The saved session of ch1-l02 with its one block named as its own parent.
QByteArray selfParentedSession()
{
    QJsonObject progress = QJsonDocument::fromJson(testing::progressWithSession).object();
    QJsonObject sessions = progress.value("sessionsByLevelID").toObject();
    QJsonObject session = sessions.value("ch1-l02").toObject();
    QJsonObject workspace = session.value("workspace").toObject();
    QJsonArray blocks = workspace.value("blocks").toArray();
    QJsonObject block = blocks.at(1).toObject();
    block.insert("_parentBlockID", blocks.at(0));
    blocks.replace(1, block);
    workspace.insert("blocks", blocks);
    session.insert("workspace", workspace);
    sessions.insert("ch1-l02", session);
    progress.insert("sessionsByLevelID", sessions);
    return QJsonDocument(progress).toJson();
}

QString folderPath(const char* name)
{
    return QDir(qEnvironmentVariable("XDG_DATA_HOME")).filePath(QString::fromLatin1(name));
}

// The player's folder goes while they are on the board, then they place a
// block in the third level and save on the way out.
class FolderGoesWhilePlaying : public testing::GamePhase {
    Q_OBJECT

public:
    explicit FolderGoesWhilePlaying(QByteArray fate, QString language)
        : fate_(std::move(fate))
        , language_(std::move(language))
    {
    }

private:
    QByteArray fate_;
    QString language_;
    // Another copy of the game holding the new folder at the old path.
    std::optional<DataFolderLock> otherCopy_;

private slots:
    void initTestCase() { QVERIFY(start(screenshotFolder)); }

    void aBlockSavedInTheThirdLevelAfterTheFolderWent()
    {
        QVERIFY(game->click("startButton"));
        QUORVANE_TRY_COMPARE(game->navigation()->screen(), Screen::LevelSelection);
        QVERIFY(game->waitUntilSettled("levelBoard_1"));

        QDir data(qEnvironmentVariable("XDG_DATA_HOME"));
        if (fate_ == "deleted")
            QVERIFY(QDir(folderPath("Quorvane")).removeRecursively());
        else
            QVERIFY(data.rename(QStringLiteral("Quorvane"), QStringLiteral("Quorvane renamed")));
        if (fate_ == "renamed-held") {
            QVERIFY(data.mkdir(QStringLiteral("Quorvane")));
            otherCopy_.emplace(folderPath("Quorvane").toStdString());
            QCOMPARE(otherCopy_->state(), DataFolderLock::State::held);
        }

        QVERIFY(game->openLevelFromBoard(1, 2));
        QCOMPARE(game->navigation()->playingLevel().levelID(), QStringLiteral("ch1-l03"));
        saveABlockOnTheWayOut();
        if (QTest::currentTestFailed())
            return;

        if (fate_ != "renamed-held") {
            QVERIFY(game->waitUntilSettled("levelBoard_1"));
            QVERIFY(!game->find("progressNoticeView"));
            return;
        }
        QUORVANE_TRY_VERIFY(game->find("progressNoticeButton"));
        QVERIFY(game->waitUntilSettled("progressNoticeButton"));
        game->screenshot(QStringLiteral("moved-") + language_);
        const QString moved = folderPath("Quorvane renamed");
        const QString expected = language_ == QStringLiteral("cs")
            ? QStringLiteral("Datová složka hry byla za běhu přejmenována a na jejím místě teď používá novou složku "
                             "jiná spuštěná kopie hry. Tvůj postup se od teď ukládá do %1; při příštím spuštění ho "
                             "tam hra hledat nebude, proto ho po zavření druhé kopie přesuň zpět.")
            : QStringLiteral("The game's data folder was renamed while the game ran, and another copy of the game "
                             "now uses a new folder in its place. Your progress is saved in %1 from now on; the next "
                             "start will not look there, so move it back once the other copy has closed.");
        QCOMPARE(testing::readOutNames(game->window(), QStringLiteral("progressNoticeParagraph")),
                 QStringList{expected.arg(moved)});
        QVERIFY(game->click("progressNoticeButton"));
        QUORVANE_TRY_VERIFY(!game->find("progressNoticeView"));
    }
};

// While the player is in the second level, their progress file is replaced
// by a link to another file: one out of the home, or the synced file of
// another copy of the game that holds its folder. They place a block and
// save on the way out.
class LinkMadeWhilePlaying : public testing::GamePhase {
    Q_OBJECT

public:
    LinkMadeWhilePlaying(QByteArray kind, QString target)
        : kind_(std::move(kind))
        , target_(std::move(target))
    {
    }

private:
    QByteArray kind_;
    QString target_;
    std::optional<DataFolderLock> otherCopy_;

private slots:
    void initTestCase()
    {
        if (kind_ == "held") {
            otherCopy_.emplace(fs::path(target_.toStdString()).parent_path());
            QCOMPARE(otherCopy_->state(), DataFolderLock::State::held);
        }
        QVERIFY(start(screenshotFolder));
    }

    void theLinkIsKeptAsideAndTold()
    {
        QVERIFY(game->click("startButton"));
        QUORVANE_TRY_COMPARE(game->navigation()->screen(), Screen::LevelSelection);
        QVERIFY(game->waitUntilSettled("levelBoard_1"));
        QVERIFY(game->openLevelFromBoard(1, 1));
        const fs::path progress = testing::dataFolder().filePath(QStringLiteral("player_progress.json")).toStdString();
        fs::remove(progress);
        fs::create_symlink(target_.toStdString(), progress);
        saveABlockOnTheWayOut();
        if (QTest::currentTestFailed())
            return;

        QUORVANE_TRY_VERIFY(game->find("progressNoticeButton"));
        QVERIFY(game->waitUntilSettled("progressNoticeButton"));
        game->screenshot(QStringLiteral("link-kept-aside-") + QString::fromLatin1(kind_));
        const QStringList kept = testing::dataFolder().entryList({QStringLiteral("player_progress.json.corrupt-*")},
                                                                 QDir::Files | QDir::System);
        QCOMPARE(kept.size(), 1);
        QCOMPARE(testing::readOutNames(game->window(), QStringLiteral("progressNoticeParagraph")),
                 QStringList{QStringLiteral("A link was put in the place of a progress file while the game ran. The "
                                            "game does not write through it: the link was kept, untouched, as %1, and "
                                            "your progress is saved in a file of the game's own. Make such links "
                                            "while the game is closed.")
                                 .arg(testing::dataFolder().filePath(kept.first()))});
        QVERIFY(game->click("progressNoticeButton"));
        QUORVANE_TRY_VERIFY(!game->find("progressNoticeView"));
    }
};

// A saved session that cannot open as it was saved.
class UnopenableSessionAtStart : public testing::GamePhase {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(start(screenshotFolder)); }

    void theNoticeSaysWhereTheFileIsKept()
    {
        QUORVANE_TRY_VERIFY(game->find("progressNoticeButton"));
        QVERIFY(game->waitUntilSettled("progressNoticeButton"));
        game->screenshot(QStringLiteral("session-kept-aside"));
        const QStringList kept = testing::dataFolder().entryList({QStringLiteral("player_progress.json.corrupt-*")},
                                                                 QDir::Files);
        QCOMPARE(kept.size(), 1);
        QCOMPARE(testing::readOutNames(game->window(), QStringLiteral("progressNoticeParagraph")),
                 QStringList{QStringLiteral("Some unfinished level could not be opened as it was saved, so the game "
                                            "does not show it. The progress file as it was is kept, untouched, as %1; "
                                            "the rest of your progress is here.")
                                 .arg(testing::dataFolder().filePath(kept.first()))});
        QVERIFY(game->click("progressNoticeButton"));
        QUORVANE_TRY_VERIFY(!game->find("progressNoticeView"));
        // The level solved stays; the session that could not open is not offered.
        QCOMPARE(game->navigation()->completedLevelIDs(), QStringList{QStringLiteral("ch1-l01")});
        QCOMPARE(game->navigation()->lastSessionLevelName(), QString());
    }
};

class ProgressFolderChangesGameTest : public QObject {
    Q_OBJECT

    static QByteArray readFile(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QFAIL("This test needs an X display: run it through the test command, which starts Xvfb.");
    }

    // Once only the progress file came back: the best times, the first
    // clear and the tutorials seen were gone at the next start.
    void everyFileIsSavedWhereTheNextStartLooks_data()
    {
        QTest::addColumn<QString>("fate");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("savedIn");
        QTest::newRow("deleted") << QStringLiteral("deleted") << QStringLiteral("en") << QStringLiteral("Quorvane");
        QTest::newRow("renamed") << QStringLiteral("renamed") << QStringLiteral("en") << QStringLiteral("Quorvane");
        QTest::newRow("renamed, another copy at the old path")
            << QStringLiteral("renamed-held") << QStringLiteral("en") << QStringLiteral("Quorvane renamed");
        QTest::newRow("renamed, another copy at the old path, in Czech")
            << QStringLiteral("renamed-held") << QStringLiteral("cs") << QStringLiteral("Quorvane renamed");
    }

    void everyFileIsSavedWhereTheNextStartLooks()
    {
        QFETCH(QString, fate);
        QFETCH(QString, language);
        QFETCH(QString, savedIn);
        testing::PhaseHome home;
        QVERIFY(home.seeIntroductions("AppPreferredLanguage=" + language.toLatin1() + "\n"));
        for (const auto& file : playedFiles)
            QVERIFY(testing::writeFile(home.filePath(QStringLiteral("data/Quorvane/")) + QString::fromLatin1(file.name),
                                       file.content));
        QCOMPARE(home.runPhase({QStringLiteral("folder"), fate, language}), 0);

        const fs::path folder = home.filePath(QStringLiteral("data/") + savedIn).toStdString();
        const PlayerProgressState progress = PlayerProgressStore(folder).state();
        QCOMPARE(progress.completedLevelIDs, (std::set<std::string>{"ch1-l01", "ch1-l02"}));
        QVERIFY(progress.sessionsByLevelID.contains("ch1-l03"));
        const LocalGameCenter scores(folder);
        QCOMPARE(scores.bestScores().size(), std::size_t(2));
        QCOMPARE(scores.achievements().at("qv_first_clear"), 100.0);
        QCOMPARE(TutorialProgressStore(folder).seenLevelIDs(),
                 (std::set<std::string>{"ch1-l01", "ch1-l02", "ch1-l03"}));
        QCOMPARE(StoryProgressStore(folder).seenFragmentIDs(), std::set<std::string>{"ch1-memory-l04"});
    }

    // Once the save wrote through a link made while the game ran: into
    // another copy's synced file, which lost two solved levels unseen.
    void aLinkMadeWhileTheGameRunsIsNeverWrittenThrough_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("out of the home") << QStringLiteral("outside");
        QTest::newRow("into a folder another copy holds") << QStringLiteral("held");
    }

    void aLinkMadeWhileTheGameRunsIsNeverWrittenThrough()
    {
        QFETCH(QString, kind);
        testing::PhaseHome home;
        QTemporaryDir outside;
        QVERIFY(outside.isValid());
        QVERIFY(home.seeIntroductions("AppPreferredLanguage=en\n"));
        const QString data = home.filePath(QStringLiteral("data/Quorvane/"));
        QVERIFY(testing::writeFile(data + QStringLiteral("player_progress.json"),
                                   R"({"completedLevelIDs":["ch1-l01"]})"));
        QVERIFY(testing::writeFile(data + QStringLiteral("tutorial_progress.json"), R"(["ch1-l01","ch1-l02"])"));
        const QString target = kind == QStringLiteral("held") ? home.filePath(QStringLiteral("Sync/p.json"))
                                                              : outside.filePath(QStringLiteral("p.json"));
        QVERIFY(QDir().mkpath(QFileInfo(target).path()));
        const QByteArray theirs = R"({"completedLevelIDs":["ch1-l01","ch1-l02","ch1-l03"]})";
        QVERIFY(testing::writeFile(target, theirs));

        QCOMPARE(home.runPhase({QStringLiteral("link"), kind, target}), 0);

        QCOMPARE(readFile(target), theirs);
        const fs::path progress = (data + QStringLiteral("player_progress.json")).toStdString();
        QVERIFY(fs::is_regular_file(fs::symlink_status(progress)));
        const PlayerProgressState saved = PlayerProgressStore(progress.parent_path()).state();
        QCOMPARE(saved.completedLevelIDs, std::set<std::string>{"ch1-l01"});
        QVERIFY(saved.sessionsByLevelID.contains("ch1-l02"));
    }

    void aSessionThatCannotOpenIsKeptAsideAndTold()
    {
        testing::PhaseHome home;
        QVERIFY(home.seeIntroductions("AppPreferredLanguage=en\n"));
        const QString progress = home.filePath(QStringLiteral("data/Quorvane/player_progress.json"));
        const QByteArray saved = selfParentedSession();
        QVERIFY(testing::writeFile(progress, saved));
        QCOMPARE(home.runPhase({QStringLiteral("session"), QString(), QString()}), 0);

        const QStringList kept = QDir(home.filePath(QStringLiteral("data/Quorvane")))
                                     .entryList({QStringLiteral("player_progress.json.corrupt-*")}, QDir::Files);
        QCOMPARE(kept.size(), 1);
        QCOMPARE(readFile(home.filePath(QStringLiteral("data/Quorvane/")) + kept.first()),
                 saved);
        QVERIFY(PlayerProgressStore(fs::path(progress.toStdString()).parent_path()).state().sessionsByLevelID.empty());
    }
};

} // namespace
} // namespace quorvane

static int runTest(int argc, char* argv[])
{
    return quorvane::testing::runPhaseOrTest<quorvane::ProgressFolderChangesGameTest>(
        argc, argv,
        [](int argc, char* argv[]) {
            // The fresh home is the player's home, so ~/Sync lies inside it.
            qputenv("HOME", QFileInfo(qEnvironmentVariable("XDG_DATA_HOME")).path().toLocal8Bit());
            QGuiApplication app(argc, argv);
            quorvane::testing::GameWindowRun::prepareApplication();
            if (QByteArray(argv[2]) == "link") {
                quorvane::LinkMadeWhilePlaying test(argv[3], QString::fromLocal8Bit(argv[4]));
                return quorvane::testing::GameWindowRun::execThenClose(test, argv[0]);
            }
            if (QByteArray(argv[2]) == "session") {
                quorvane::UnopenableSessionAtStart test;
                return quorvane::testing::GameWindowRun::execThenClose(test, argv[0]);
            }
            quorvane::FolderGoesWhilePlaying test(argv[3], QString::fromLatin1(argv[4]));
            return quorvane::testing::GameWindowRun::execThenClose(test, argv[0]);
        },
        5);
}

#include "ProgressFolderChangesGameTest.moc"
QUORVANE_MAIN_ENDING_PROCESS(runTest)
