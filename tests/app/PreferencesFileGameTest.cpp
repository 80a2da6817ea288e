// SPDX-License-Identifier: GPL-3.0-or-later
// The preferences file as a link, in the game's real window under Xvfb, on a
// fresh home:
// - a link to a pipe: the game starts (nothing hangs reading it), says where
//   the link was kept, and the first preference it writes (the start-up video
//   seen, once the player skips it) goes to a new regular file, the pipe
//   untouched;
// - a link to the player's own file inside their home is followed: the
//   language and the music chosen in the menu are written through it and
//   are there after a restart, the link still a link;
// - with no home (HOME unset, or the root folder, where a home no one has
//   falls back to) no link is trusted: the same link is kept aside, said,
//   and what it leads to stays as it was;
// - the preferences' half of links made while the game runs: the file
//   replaced by a link out of the home, or into a folder another copy
//   holds, then Music: Off chosen: the link is kept aside and said, what it
//   leads to stays as it was, and a new regular file holds every setting;
// - a file with a NUL byte, or far too large, at start: kept aside whole and
//   said, in the preferences' own words.
// Screenshots go to <build>/screenshots/preferences.
#include "AppLocaleStore.h"
#include "RootNavigationAdapter.h"
#include "support/AccessibleTree.h"
#include "support/GamePhase.h"
#include "support/PhaseHome.h"
#include "support/ProcessEndingMain.h"
#include "support/ShownItems.h"
#include "support/WaitBound.h"

#pragma push_macro("emit")
#undef emit
#include "game/progress/DataFolderLock.h"
#pragma pop_macro("emit")

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <optional>

Q_IMPORT_QML_PLUGIN(Quorvane_AppPlugin)

namespace quorvane {
namespace {

namespace fs = std::filesystem;

const QString screenshotFolder = QStringLiteral(QUORVANE_SCREENSHOT_DIR);

fs::path preferencesFile()
{
    return fs::path(qgetenv("XDG_CONFIG_HOME").toStdString()) / "Quorvane" / "Quorvane.conf";
}

bool isFifo(const fs::path& path)
{
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 && S_ISFIFO(status.st_mode);
}

QByteArray bytesOf(const fs::path& path)
{
    QFile file(QString::fromStdString(path.string()));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The files kept aside beside the preferences file.
QStringList keptAsideFiles()
{
    return QDir(QString::fromStdString(preferencesFile().parent_path().string()))
        .entryList({QStringLiteral("Quorvane.conf.corrupt-*")}, QDir::Files | QDir::System);
}

// The notice names the kept file in the preferences' own words.
void theNoticeNames(testing::GameWindowRun& game, const QString& keptAs, const char* words, const QString& shot)
{
    QUORVANE_TRY_VERIFY(game.find("progressNoticeButton"));
    QVERIFY(game.waitUntilSettled("progressNoticeButton"));
    game.screenshot(shot);
    const QStringList texts = testing::readOutNames(game.window(), QStringLiteral("progressNoticeParagraph"));
    QCOMPARE(texts.size(), 1);
    QVERIFY2(texts.first().contains(keptAs) && texts.first().contains(QLatin1String(words)),
             qPrintable(texts.first()));
    QVERIFY(game.click("progressNoticeButton"));
    QUORVANE_TRY_VERIFY(!game.find("progressNoticeView"));
}

class LinkedToAPipe : public testing::GamePhase {
    Q_OBJECT

public:
    explicit LinkedToAPipe(fs::path pipe) : pipe_(std::move(pipe)) {}

private:
    fs::path pipe_;

private slots:
    void initTestCase() { QVERIFY(start(screenshotFolder)); }

    void thePlayerIsToldWhereTheLinkWasKept()
    {
        const QDir folder(QString::fromStdString(preferencesFile().parent_path().string()));
        const QStringList kept = keptAsideFiles();
        QCOMPARE(kept.size(), 1);
        QCOMPARE(fs::read_symlink(folder.filePath(kept.first()).toStdString()), pipe_);
        theNoticeNames(*game, folder.filePath(kept.first()), "Your preferences could not be read",
                       QStringLiteral("kept-aside-preferences"));
    }

    void theFirstPreferenceWrittenMakesARegularFile()
    {
        // Without its file the game starts as on a first launch.
        QVERIFY(game->skipStartupVideo());
        QUORVANE_TRY_VERIFY(fs::is_regular_file(fs::symlink_status(preferencesFile())));
        QFile file(QString::fromStdString(preferencesFile().string()));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().contains("HasSeenStartupMnemonicIntro=true"));
        QVERIFY(isFifo(pipe_));
    }
};

// The player's own preferences, kept in ~/dotfiles and linked in.
fs::path ownFile(const testing::PhaseHome& home)
{
    return fs::path(home.filePath(QStringLiteral("dotfiles/quorvane.conf")).toStdString());
}

// Chosen in the menu on the first run, found again on the second.
class LinkedToTheirOwnFile : public testing::GamePhase {
    Q_OBJECT

public:
    explicit LinkedToTheirOwnFile(bool again) : again_(again) {}

private:
    bool again_;

private slots:
    void initTestCase() { QVERIFY(start(screenshotFolder)); }

    void theLanguageAndTheMusicGoThroughTheLink()
    {
        QVERIFY(game->click("startButton"));
        QUORVANE_TRY_COMPARE(game->navigation()->screen(), RootNavigationAdapter::Screen::LevelSelection);
        QVERIFY(game->waitUntilSettled("levelBoard_1"));
        AppLocaleStore& language = game->launch().bootstrap()->localeStore();
        if (again_) {
            QCOMPARE(language.preferredLanguageCode(), std::optional<QString>(QStringLiteral("cs")));
            QVERIFY(!game->music().isMusicEnabled());
            game->screenshot(QStringLiteral("linked-preferences-again"));
        } else {
            QCOMPARE(language.preferredLanguageCode(), std::optional<QString>(QStringLiteral("en")));
            QVERIFY(game->music().isMusicEnabled());
            QVERIFY(game->click("menuButton"));
            QVERIFY(game->click("menuItem_language"));
            QVERIFY(game->click("menuItem_cs"));
            QUORVANE_TRY_VERIFY(game->find("mainMenu"));
            // The music's item closes the menu as it turns the music off.
            QVERIFY(game->click("menuItem_music"));
            QUORVANE_TRY_VERIFY(!game->music().isMusicEnabled());
            QUORVANE_TRY_VERIFY(!game->find("mainMenu"));
            QCOMPARE(language.preferredLanguageCode(), std::optional<QString>(QStringLiteral("cs")));
        }
        QVERIFY(!game->find("progressNoticeView"));
    }
};

// The link kept aside where no home is known.
class WithoutAHome : public testing::GamePhase {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(start(screenshotFolder)); }

    void theLinkIsKeptAsideAndSaid()
    {
        const QDir folder(QString::fromStdString(preferencesFile().parent_path().string()));
        const QStringList kept = keptAsideFiles();
        QCOMPARE(kept.size(), 1);
        QVERIFY(fs::is_symlink(folder.filePath(kept.first()).toStdString()));
        theNoticeNames(*game, folder.filePath(kept.first()), "Your preferences could not be read",
                       qEnvironmentVariableIsSet("HOME") ? QStringLiteral("no-home-root")
                                                         : QStringLiteral("no-home-unset"));
    }
};

// The preferences file replaced while the game runs by a link to a file of
// the player's that the game must not write: out of the home, or in a
// folder another copy of the game holds (~/Sync, held here as that copy
// would). The file linked to lies in the home in the second case, where the
// start would follow it: made while the game runs, it waits for the next start.
class LinkedWhileRunning : public testing::GamePhase {
    Q_OBJECT

public:
    explicit LinkedWhileRunning(bool intoAHeldFolder) : intoAHeldFolder_(intoAHeldFolder) {}

private:
    bool intoAHeldFolder_;
    QTemporaryDir outside;
    std::optional<DataFolderLock> otherCopy;

private slots:
    void initTestCase() { QVERIFY(start(screenshotFolder)); }

    void choosingMusicOffWritesANewFileAndNeverThroughTheLink()
    {
        QVERIFY(game->click("startButton"));
        QUORVANE_TRY_COMPARE(game->navigation()->screen(), RootNavigationAdapter::Screen::LevelSelection);
        QVERIFY(game->waitUntilSettled("levelBoard_1"));
        QVERIFY(game->music().isMusicEnabled());

        fs::path target = fs::path(outside.path().toStdString()) / "other.conf";
        if (intoAHeldFolder_) {
            const fs::path synced = fs::path(qgetenv("HOME").toStdString()) / "Sync";
            fs::create_directories(synced);
            otherCopy.emplace(synced);
            QCOMPARE(otherCopy->state(), DataFolderLock::State::held);
            target = synced / "p.conf";
        }
        const QByteArray theirs("[General]\nMusicEnabled=true\nAppPreferredLanguage=cs\n");
        QFile other(QString::fromStdString(target.string()));
        QVERIFY(other.open(QIODevice::WriteOnly));
        QCOMPARE(other.write(theirs), theirs.size());
        other.close();
        // Put in place in one step, as a player's tool would.
        const fs::path link = preferencesFile().parent_path() / "link.new";
        fs::create_symlink(target, link);
        fs::rename(link, preferencesFile());

        QVERIFY(game->click("menuButton"));
        QVERIFY(game->click("menuItem_music"));
        QUORVANE_TRY_VERIFY(!game->music().isMusicEnabled());

        QCOMPARE(bytesOf(target), theirs);
        const QStringList kept = keptAsideFiles();
        QCOMPARE(kept.size(), 1);
        const fs::path keptAs = preferencesFile().parent_path() / kept.first().toStdString();
        QCOMPARE(fs::read_symlink(keptAs), target);
        theNoticeNames(*game, QString::fromStdString(keptAs.string()), "was replaced",
                       intoAHeldFolder_ ? QStringLiteral("linked-while-running-held")
                                        : QStringLiteral("linked-while-running-outside"));

        QVERIFY(fs::is_regular_file(fs::symlink_status(preferencesFile())));
        const QByteArray own = bytesOf(preferencesFile());
        for (const char* line : {"MusicEnabled=false", "HasSeenStartupMnemonicIntro=true", "HasSeenMissionBrief=true",
                                 "AppPreferredLanguage=en"})
            QVERIFY2(own.contains(line), own.constData());
    }
};

// A preferences file that holds a NUL byte, or is far too large, at start.
class DamagedAtStart : public testing::GamePhase {
    Q_OBJECT

public:
    explicit DamagedAtStart(qint64 size) : size_(size) {}

private:
    qint64 size_;

private slots:
    void initTestCase() { QVERIFY(start(screenshotFolder)); }

    void itIsKeptAsideWholeAndSaid()
    {
        const QStringList kept = keptAsideFiles();
        QCOMPARE(kept.size(), 1);
        const fs::path keptAs = preferencesFile().parent_path() / kept.first().toStdString();
        QCOMPARE(qint64(fs::file_size(keptAs)), size_);
        theNoticeNames(*game, QString::fromStdString(keptAs.string()), "Your preferences could not be read",
                       QStringLiteral("damaged-preferences"));
        QVERIFY(game->skipStartupVideo());
        QUORVANE_TRY_VERIFY(bytesOf(preferencesFile()).contains("HasSeenStartupMnemonicIntro=true"));
    }
};

class PreferencesFileGameTest : public QObject {
    Q_OBJECT

    // The preferences file a link to the player's own file in the home,
    // which says the introductions were seen, in English, music on.
    static void linkToOwnFile(const testing::PhaseHome& home)
    {
        QVERIFY(home.isValid());
        QVERIFY(QDir().mkpath(home.filePath(QStringLiteral("dotfiles"))));
        QVERIFY(QDir().mkpath(home.filePath(QStringLiteral("config/Quorvane"))));
        QFile own(QString::fromStdString(ownFile(home).string()));
        QVERIFY(own.open(QIODevice::WriteOnly));
        own.write("[General]\nHasSeenStartupMnemonicIntro=true\nHasSeenMissionBrief=true\nAppPreferredLanguage=en\n");
        own.close();
        fs::create_symlink(ownFile(home), home.filePath(QStringLiteral("config/Quorvane/Quorvane.conf")).toStdString());
    }
    static QByteArray ownText(const testing::PhaseHome& home)
    {
        QFile own(QString::fromStdString(ownFile(home).string()));
        return own.open(QIODevice::ReadOnly) ? own.readAll() : QByteArray();
    }

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QFAIL("This test needs an X display: run it through the test command, which starts Xvfb.");
    }

    void aLinkToAPipeIsKeptAsideAndNeverWrittenThrough()
    {
        testing::PhaseHome home;
        QVERIFY(home.isValid());
        QCOMPARE(home.runPhase({QStringLiteral("pipe")}), 0);
    }

    void aLinkToThePlayersOwnFileInTheirHomeIsFollowed()
    {
        testing::PhaseHome home;
        linkToOwnFile(home);
        const fs::path link = home.filePath(QStringLiteral("config/Quorvane/Quorvane.conf")).toStdString();
        for (const char* phase : {"own", "own-again"}) {
            QCOMPARE(home.runPhase({QString::fromLatin1(phase)}), 0);
            QVERIFY(fs::is_symlink(link));
            QCOMPARE(fs::read_symlink(link), ownFile(home));
            const QByteArray text = ownText(home);
            QVERIFY2(text.contains("AppPreferredLanguage=cs") && text.contains("MusicEnabled=false"), text.constData());
            QCOMPARE(QDir(home.filePath(QStringLiteral("config/Quorvane")))
                         .entryList({QStringLiteral("*corrupt*")}, QDir::AllEntries | QDir::System),
                     QStringList());
        }
    }

    // The preferences' half of the links made while the game runs.
    void preferencesLinkedWhileTheGameRuns_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("preferences linked out of the home") << QStringLiteral("outside");
        QTest::newRow("preferences linked into a folder another copy holds") << QStringLiteral("held");
    }
    void preferencesLinkedWhileTheGameRuns()
    {
        QFETCH(QString, kind);
        testing::PhaseHome home;
        QVERIFY(home.seeIntroductions("AppPreferredLanguage=en\n"));
        QCOMPARE(home.runPhase({QStringLiteral("linked-while-running"), kind}), 0);
    }

    void aDamagedOrHugeFileIsKeptAsideAtStart_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("a NUL byte") << QByteArray("[General]\nHasSeenStartupMnemonicIntro=true\nMusic") + '\0' + "Enabled=false\n";
        QByteArray huge("[General]\nHasSeenStartupMnemonicIntro=true\n");
        huge += QByteArray(50 * 1024 * 1024, ';');
        QTest::newRow("50 MB") << huge;
    }
    void aDamagedOrHugeFileIsKeptAsideAtStart()
    {
        QFETCH(QByteArray, content);
        testing::PhaseHome home;
        QVERIFY(home.isValid());
        QVERIFY(QDir().mkpath(home.filePath(QStringLiteral("config/Quorvane"))));
        QFile file(home.filePath(QStringLiteral("config/Quorvane/Quorvane.conf")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(content), content.size());
        file.close();
        QCOMPARE(home.runPhase({QStringLiteral("damaged"), QString::number(content.size())}), 0);
    }

    void withoutAHomeNoLinkIsTrusted_data()
    {
        QTest::addColumn<QString>("home");
        QTest::newRow("HOME unset") << QStringLiteral("unset");
        QTest::newRow("HOME the root folder") << QStringLiteral("/");
    }
    void withoutAHomeNoLinkIsTrusted()
    {
        QFETCH(QString, home);
        testing::PhaseHome fresh;
        linkToOwnFile(fresh);
        const QByteArray before = ownText(fresh);
        QCOMPARE(fresh.runPhase({QStringLiteral("no-home"), home}), 0);
        QCOMPARE(ownText(fresh), before);
    }
};

} // namespace
} // namespace quorvane

static int runTest(int argc, char* argv[])
{
    return quorvane::testing::runPhaseOrTest<quorvane::PreferencesFileGameTest>(argc, argv, [](int argc, char* argv[]) {
        const QByteArray phase(argv[2]);
        if (phase == "own" || phase == "own-again") {
            // The fresh home is the player's home too, so ~/dotfiles lies inside it.
            qputenv("HOME", QFileInfo(qEnvironmentVariable("XDG_DATA_HOME")).path().toLocal8Bit());
            return quorvane::testing::playPhase<quorvane::LinkedToTheirOwnFile>(argc, argv, phase == "own-again");
        }
        if (phase == "linked-while-running" && argc == 4) {
            // The fresh home is the player's home, so ~/Sync lies inside it.
            qputenv("HOME", QFileInfo(qEnvironmentVariable("XDG_DATA_HOME")).path().toLocal8Bit());
            return quorvane::testing::playPhase<quorvane::LinkedWhileRunning>(argc, argv, QByteArray(argv[3]) == "held");
        }
        if (phase == "damaged" && argc == 4) {
            return quorvane::testing::playPhase<quorvane::DamagedAtStart>(argc, argv, QByteArray(argv[3]).toLongLong());
        }
        if (phase == "no-home" && argc == 4) {
            if (QByteArray(argv[3]) == "unset")
                qunsetenv("HOME");
            else
                qputenv("HOME", argv[3]);
            return quorvane::testing::playPhase<quorvane::WithoutAHome>(argc, argv);
        }
        QGuiApplication app(argc, argv);
        quorvane::testing::GameWindowRun::prepareApplication();
        QTemporaryDir elsewhere;
        const std::filesystem::path pipe = std::filesystem::path(elsewhere.path().toStdString()) / "pipe";
        const std::filesystem::path file = quorvane::preferencesFile();
        std::error_code error;
        std::filesystem::create_directories(file.parent_path(), error);
        if (error || ::mkfifo(pipe.c_str(), 0600) != 0)
            return 1;
        std::filesystem::create_symlink(pipe, file, error);
        if (error)
            return 1;
        quorvane::LinkedToAPipe test(pipe);
        return quorvane::testing::GameWindowRun::execThenClose(test, argv[0]);
    });
}

#include "PreferencesFileGameTest.moc"
QUORVANE_MAIN_ENDING_PROCESS(runTest)
