// SPDX-License-Identifier: GPL-3.0-or-later
// Homes that are not what they seem, in the game's real window under Xvfb,
// each phase a process of its own on a fresh home:
// - no home (HOME relative, unset or the root folder) and no XDG folders:
//   the game plays on folders of this run's own, says that nothing will be
//   kept, and writes nothing under the working folder or at the root;
// - a data folder that cannot be made: the game says so and why, and plays,
//   rather than asking about a second copy;
// - configuration and cache folders whose names are not UTF-8: the player's
//   own preferences are read and written there, and no sibling folder with
//   the bytes replaced appears.
// Screenshots go to <build>/screenshots/homes.
#include "AppLocaleStore.h"
#include "RootNavigationAdapter.h"
#include "support/AccessibleTree.h"
#include "support/GamePhase.h"
#include "support/PhaseHome.h"
#include "support/ProcessEndingMain.h"
#include "support/ShownItems.h"
#include "support/WaitBound.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <unistd.h>

#include <filesystem>

Q_IMPORT_QML_PLUGIN(Quorvane_AppPlugin)

namespace quorvane {
namespace {

namespace fs = std::filesystem;

const QString screenshotFolder = QStringLiteral(QUORVANE_SCREENSHOT_DIR);

// Bytes no UTF-8 text holds, in the folders' names.
const std::string notUtf8 = "\xff\xfe";

QByteArray bytesOf(const fs::path& path)
{
    QFile file(QString::fromStdString(path.string()));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The notice's one paragraph, once it shows; dismissed after.
QString theNotice(testing::GameWindowRun& game, const QString& shot)
{
    if (!testing::waitFor([&] { return game.find("progressNoticeButton") != nullptr; }, "the notice")
        || !game.waitUntilSettled("progressNoticeButton"))
        return {};
    game.screenshot(shot);
    const QStringList texts = testing::readOutNames(game.window(), QStringLiteral("progressNoticeParagraph"));
    game.click("progressNoticeButton");
    return texts.size() == 1 ? texts.first() : texts.join(QLatin1Char('|'));
}

// Started with no home, from the fresh home as its working folder.
class WithoutAHome : public testing::GamePhase {
    Q_OBJECT

public:
    explicit WithoutAHome(QString kind) : kind_(std::move(kind)) {}

private:
    QString kind_;

private slots:
    void initTestCase() { QVERIFY(start(screenshotFolder)); }

    void thePlayerIsToldNothingWillBeKept()
    {
        const QString text = theNotice(*game, QStringLiteral("no-home-")
                                                  + (kind_ == QLatin1String("/") ? QStringLiteral("root") : kind_));
        QVERIFY2(text.startsWith(QLatin1String("The game has no home folder to keep your files in")), qPrintable(text));
        QUORVANE_TRY_VERIFY(!game->find("progressNoticeView"));
    }

    void theRunKeepsItsFilesInFoldersOfItsOwn()
    {
        QVERIFY(game->skipStartupVideo());
        const fs::path config = qgetenv("XDG_CONFIG_HOME").toStdString();
        QVERIFY2(config.string().starts_with(QDir::tempPath().toStdString() + "/quorvane-session-"), config.c_str());
        QUORVANE_TRY_VERIFY(bytesOf(config / "Quorvane/Quorvane.conf").contains("HasSeenStartupMnemonicIntro=true"));
        QVERIFY(fs::exists(fs::path(qgetenv("XDG_DATA_HOME").toStdString()) / "Quorvane/running.lock"));
        for (const fs::path& root : {fs::current_path(), fs::path("/")})
            for (const char* name : {"relhome", ".config/Quorvane", ".cache/Quorvane", ".local/share/Quorvane"})
                QVERIFY2(!fs::exists(fs::symlink_status(root / name)), (root / name).c_str());
    }
};

// Started on a data folder whose parent is a file.
class DataFolderNotMade : public testing::GamePhase {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(start(screenshotFolder)); }

    void thePlayerIsToldWhyAndPlays()
    {
        QVERIFY(!game->find("unlockedFolderNotice"));
        QVERIFY(game->navigation());
        const QString text = theNotice(*game, QStringLiteral("data-folder-not-made"));
        const QString folder = QFile::decodeName(qgetenv("QUORVANE_TEST_UNMADE_FOLDER"));
        QVERIFY2(text.startsWith(QStringLiteral("Nothing can be saved in the folder ") + folder
                                 + QStringLiteral(": it could not be made (Not a directory).")),
                 qPrintable(text));
        QUORVANE_TRY_VERIFY(!game->find("progressNoticeView"));
        QVERIFY(game->click("startButton"));
        QUORVANE_TRY_COMPARE(game->navigation()->screen(), RootNavigationAdapter::Screen::LevelSelection);
    }
};

// Started on configuration and cache folders named with bytes that are not
// UTF-8, the player's preferences there: Czech, music off.
class FoldersNamedInBytes : public testing::GamePhase {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(start(screenshotFolder)); }

    void thePlayersOwnPreferencesAreReadAndWritten()
    {
        QVERIFY(!game->find("progressNoticeView"));
        QCOMPARE(game->launch().bootstrap()->localeStore().preferredLanguageCode(),
                 std::optional<QString>(QStringLiteral("cs")));
        QVERIFY(!game->music().isMusicEnabled());
        QVERIFY(game->click("startButton"));
        QUORVANE_TRY_COMPARE(game->navigation()->screen(), RootNavigationAdapter::Screen::LevelSelection);
        QVERIFY(game->waitUntilSettled("levelBoard_1"));
        game->screenshot(QStringLiteral("folders-named-in-bytes"));
        QVERIFY(game->click("menuButton"));
        QVERIFY(game->click("menuItem_music"));
        QUORVANE_TRY_VERIFY(game->music().isMusicEnabled());
    }
};

class SessionFoldersGameTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QFAIL("This test needs an X display: run it through the test command, which starts Xvfb.");
    }

    void aHomeThatIsNoHomeKeepsNothing_data()
    {
        QTest::addColumn<QString>("home");
        QTest::newRow("HOME relative") << QStringLiteral("relhome");
        QTest::newRow("HOME unset") << QStringLiteral("unset");
        QTest::newRow("HOME the root folder") << QStringLiteral("/");
    }
    void aHomeThatIsNoHomeKeepsNothing()
    {
        QFETCH(QString, home);
        testing::PhaseHome fresh;
        QVERIFY(fresh.isValid());
        QCOMPARE(fresh.runPhase({QStringLiteral("no-home"), home}), 0);
        QCOMPARE(QDir(fresh.folder().path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList());
    }

    void aDataFolderThatCannotBeMadeIsToldAsSuch()
    {
        testing::PhaseHome fresh;
        QVERIFY(fresh.seeIntroductions());
        QFile parent(fresh.filePath(QStringLiteral("afile")));
        QVERIFY(parent.open(QIODevice::WriteOnly));
        parent.close();
        QCOMPARE(fresh.runPhase({QStringLiteral("unmade")}), 0);
    }

    void foldersNamedInBytesKeepTheirBytes()
    {
        testing::PhaseHome fresh;
        QVERIFY(fresh.isValid());
        const fs::path home = QFile::encodeName(fresh.folder().path()).toStdString();
        const fs::path file = home / ("config-" + notUtf8) / "Quorvane/Quorvane.conf";
        fs::create_directories(file.parent_path());
        QFile preferences(QString::fromStdString(file.string()));
        {
            // Written through the bytes, not a name Qt would decode.
            const std::string text = "[General]\nHasSeenStartupMnemonicIntro=true\nHasSeenMissionBrief=true\n"
                                     "AppPreferredLanguage=cs\nMusicEnabled=false\n";
            FILE* out = std::fopen(file.c_str(), "w");
            QVERIFY(out);
            QCOMPARE(std::fwrite(text.data(), 1, text.size(), out), text.size());
            std::fclose(out);
        }
        // Qt cannot name these folders to remove them with the home.
        const auto removed = qScopeGuard([&home] {
            std::error_code ignored;
            for (const char* folder : {"config-", "cache-"})
                fs::remove_all(home / (folder + notUtf8), ignored);
        });
        QCOMPARE(fresh.runPhase({QStringLiteral("bytes")}), 0);

        std::string written;
        if (FILE* in = std::fopen(file.c_str(), "r")) {
            char buffer[4096];
            written.assign(buffer, std::fread(buffer, 1, sizeof buffer, in));
            std::fclose(in);
        }
        QVERIFY2(written.find("MusicEnabled=true") != std::string::npos, written.c_str());
        // Nothing beside them with the bytes replaced.
        for (const fs::directory_entry& entry : fs::directory_iterator(home))
            QVERIFY2(entry.path().filename().string().find("\xef\xbf\xbd") == std::string::npos, entry.path().c_str());
    }
};

} // namespace
} // namespace quorvane

static int runTest(int argc, char* argv[])
{
    return quorvane::testing::runPhaseOrTest<quorvane::SessionFoldersGameTest>(
        argc, argv,
        [](int argc, char* argv[]) {
            const QByteArray phase(argv[2]);
            // The fresh home, as the test run named it.
            const QByteArray home = QFileInfo(qEnvironmentVariable("XDG_DATA_HOME")).path().toLocal8Bit();
            if (phase == "no-home" && argc == 4) {
                for (const char* variable : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
                    qunsetenv(variable);
                if (::chdir(home.constData()) != 0)
                    return 1;
                if (QByteArray(argv[3]) == "unset")
                    qunsetenv("HOME");
                else
                    qputenv("HOME", argv[3]);
                return quorvane::testing::playPhase<quorvane::WithoutAHome>(argc, argv, QString::fromLatin1(argv[3]));
            }
            if (phase == "unmade") {
                qputenv("XDG_DATA_HOME", home + "/afile/data");
                qputenv("QUORVANE_TEST_UNMADE_FOLDER", home + "/afile/data/Quorvane");
                return quorvane::testing::playPhase<quorvane::DataFolderNotMade>(argc, argv);
            }
            if (phase == "bytes") {
                qputenv("XDG_CONFIG_HOME", home + "/config-" + QByteArray::fromStdString(quorvane::notUtf8));
                qputenv("XDG_CACHE_HOME", home + "/cache-" + QByteArray::fromStdString(quorvane::notUtf8));
                return quorvane::testing::playPhase<quorvane::FoldersNamedInBytes>(argc, argv);
            }
            return 1;
        },
        3);
}

#include "SessionFoldersGameTest.moc"
QUORVANE_MAIN_ENDING_PROCESS(runTest)
