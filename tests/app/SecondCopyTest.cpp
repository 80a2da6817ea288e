// SPDX-License-Identifier: GPL-3.0-or-later
// Two copies of the game on one data folder, in the real window under Xvfb.
// A first copy starts on a fresh home, where a folder stands in the lock
// file's place (it goes aside), and keeps running. A second start on
// the same folder shows only a notice that the game already runs, in the
// game's language (the system's when the preferences file is a named pipe,
// which is never opened to wait), and ends when the player closes it,
// without a single file of the data folder or the preferences changing:
// damaged progress files put there after the first copy started would have
// been moved aside by any read.
// Once the first copy is killed (SIGKILL, so it releases nothing itself), a
// new start runs the game normally and holds the folder in turn.
// A running copy keeps the second out however its lock file fared: one it
// may not open (a player's own file with no rights) goes aside at its start,
// and one deleted or replaced while it plays still keeps the folder its own.
// Its data folder renamed while it plays, a second copy finds a fresh folder
// at the old path and plays there, and the first copy's next save still goes
// to the folder it holds, under its new name: never two games in one folder.
//
// The test binary drives itself: without arguments it is the test ctest runs,
// starting itself with --phase hold|second <language>|after on that home.
#include "RootNavigationAdapter.h"
#include "support/AccessibleTree.h"
#include "support/DataFolder.h"
#include "support/GamePhase.h"
#include "support/ProcessEndingMain.h"
#include "support/ShownItems.h"

#pragma push_macro("emit")
#undef emit
#include "game/progress/DataFolderLock.h"
#include "game/progress/PlayerProgressStore.h"
#pragma pop_macro("emit")
#include "support/WaitBound.h"

#include <QAccessible>
#include <QColor>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QScreen>
#include <QSocketNotifier>
#include <QTest>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

Q_IMPORT_QML_PLUGIN(Quorvane_AppPlugin)

namespace quorvane {
namespace {

const QString screenshotFolder = QStringLiteral(QUORVANE_SCREENSHOT_DIR);

using testing::dataFolder;

// --- The processes the test starts

// The first copy: starts the game, says so on its output and runs until
// killed. Told "save" on its input, it saves its progress (the menu's
// command that unlocks every level does) and answers "saved".
int holdTheFolder()
{
    testing::GameWindowRun game(screenshotFolder);
    if (!game.window() || !game.navigation() || !testing::waitForExposed(game.window()))
        return 1;
    QSocketNotifier commands(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&commands, &QSocketNotifier::activated, [&] {
        char command[64];
        const ssize_t count = ::read(STDIN_FILENO, command, sizeof command);
        if (count <= 0) {
            commands.setEnabled(false);
            return;
        }
        if (QByteArray(command, count).contains("save")) {
            game.navigation()->unlockAllLevels();
            std::puts("saved");
            std::fflush(stdout);
        }
    });
    std::puts("running");
    std::fflush(stdout);
    return QGuiApplication::exec();
}

class SecondStart : public testing::GamePhase {
    Q_OBJECT

public:
    explicit SecondStart(QString language)
        : language_(std::move(language))
    {
    }
    // The player closes the notice.
    void dismiss() { game->click("alreadyRunningButton"); }

private:
    QString language_;

private slots:
    void initTestCase()
    {
        QVERIFY(start(screenshotFolder));
        QVERIFY(game->launch().anotherCopyRuns());
        QVERIFY(!game->launch().bootstrap());
        QVERIFY(!game->navigation());
    }

    void theNoticeSaysTheGameRunsInTheGamesLanguage()
    {
        const QString folder = dataFolder().path();
        const QString expected = language_ == QLatin1String("cs")
            ? QStringLiteral("Quorvane už běží a ukládá postup do složky ") + folder
                + QStringLiteral(". Postup tam může ukládat jen jedna kopie hry, proto se tato zavře a tvých "
                                 "souborů se nedotkne.")
            : QStringLiteral("Quorvane is already running and keeps its progress in ") + folder
                + QStringLiteral(". Only one copy can keep progress there at a time, so this one closes without "
                                 "touching your files.");
        QVERIFY(game->waitUntilSettled("alreadyRunningButton"));
        QQuickItem* text = game->find("alreadyRunningText");
        QVERIFY(text);
        QCOMPARE(text->property("text").toString(), expected);
        QCOMPARE(game->find("alreadyRunningButton")->property("text").toString(), QStringLiteral("OK"));

        // Drawn, not just made: the window's own colour around the panel, and
        // the text's light glyphs inside it, all within the window.
        const QImage shot = game->screenshot(QStringLiteral("second-copy-") + language_);
        QCOMPARE(shot.pixelColor(4, 4), QColor(0x0b, 0x0d, 0x12));
        const QRect textRect = testing::sceneRect(text).toRect();
        QVERIFY(QRect(QPoint(0, 0), shot.size()).contains(textRect));
        const int light = testing::lightPixels(shot, textRect);
        QVERIFY2(light > 500, qPrintable(QString::number(light) + " light pixels"));
    }

    // A window of the game's own: its name as the title, opened in the middle
    // of the screen's free area; a screen reader reads the notice itself,
    // not only its button.
    void theNoticeIsTheGamesTitledCentredAndReadOut()
    {
        QQuickWindow* notice = game->window();
        QCOMPARE(notice->title(), QStringLiteral("Quorvane"));
        const QRect area = notice->screen()->availableGeometry();
        QUORVANE_TRY_VERIFY2(std::abs(notice->geometry().center().x() - area.center().x()) <= 2
                                 && std::abs(notice->geometry().center().y() - area.center().y()) <= 2,
                             qPrintable(QStringLiteral("the notice stands at %1, %2 on a screen of %3 x %4")
                                            .arg(notice->x())
                                            .arg(notice->y())
                                            .arg(area.width())
                                            .arg(area.height())));

        QVERIFY2(testing::readsOutShown(notice, game->find("alreadyRunningText")->property("text").toString()),
                 "the notice's text is not in the accessibility tree");
    }
};

// The start after the first copy was killed: the game itself, which reads the
// damaged files (they go aside and the notice names them) and holds the folder.
class StartAfterKill : public testing::GamePhase {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(start(screenshotFolder));
        QVERIFY(!game->launch().anotherCopyRuns());
        QVERIFY(game->navigation());
    }

    void theGameRunsAndHoldsTheFolder()
    {
        QUORVANE_TRY_VERIFY(game->find("progressNoticeButton"));
        QVERIFY(!game->find("alreadyRunningNotice"));
        QVERIFY(game->waitUntilSettled("progressNoticeButton"));
        game->screenshot(QStringLiteral("after-kill"));
        QCOMPARE(DataFolderLock(dataFolder().path().toStdString()).state(), DataFolderLock::State::heldElsewhere);
    }
};

// --- The test ctest runs

// Waits until the copy says that line on its output.
void waitForLine(QProcess& copy, const QByteArray& line, const char* failure)
{
    QByteArray output("\n");
    while (!output.contains("\n" + line + "\n")) {
        QVERIFY2(copy.waitForReadyRead(testing::waitMilliseconds()), failure);
        output += copy.readAllStandardOutput();
    }
}

// Starts this test binary's first copy on the home, through the launcher if
// any, and waits until it runs the game.
void startFirstCopy(QProcess& first, const QTemporaryDir& home, const QStringList& launcher = {})
{
    testing::GameWindowRun::startOnHome(first, home, {QStringLiteral("--phase"), QStringLiteral("hold")},
                                        QProcess::ForwardedErrorChannel, launcher);
    QVERIFY(first.waitForStarted(testing::waitMilliseconds()));
    waitForLine(first, "running", "the copy did not start");
}

// What starts the game as a player rather than as root, for whom no file's
// rights count: root without the capabilities that override them. Empty when
// this process is no root. Nothing, and why, where the capabilities cannot
// be dropped or the file stays readable without them.
std::optional<QStringList> asPlayer(const QString& forbiddenFile, QString& whyNot)
{
    if (::geteuid() != 0)
        return QStringList();
    const QStringList launcher{QStringLiteral("setpriv"), QStringLiteral("--inh-caps=-all"),
                               QStringLiteral("--bounding-set=-dac_override,-dac_read_search"), QStringLiteral("--")};
    QProcess probe;
    probe.setProcessChannelMode(QProcess::MergedChannels);
    probe.start(launcher.first(), launcher.mid(1) + QStringList{QStringLiteral("true")});
    if (!probe.waitForFinished(testing::waitMilliseconds()) || probe.exitStatus() != QProcess::NormalExit
        || probe.exitCode() != 0) {
        whyNot = QStringLiteral("This machine cannot run the game as root without the right to open any file: ")
            + QString::fromLocal8Bit(probe.readAll()).trimmed() + QLatin1Char(' ') + probe.errorString();
        return std::nullopt;
    }
    probe.start(launcher.first(), launcher.mid(1) + QStringList{QStringLiteral("cat"), forbiddenFile});
    if (!probe.waitForFinished(testing::waitMilliseconds()) || probe.exitStatus() != QProcess::NormalExit
        || probe.exitCode() == 0) {
        whyNot = QStringLiteral("Without its capabilities root still opens a file without rights on this machine");
        return std::nullopt;
    }
    return launcher;
}

// Whether another process holds a lock on the file.
bool isLockedElsewhere(const QString& file)
{
    const int descriptor = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    const bool locked = ::flock(descriptor, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(descriptor);
    return locked;
}

// Each entry under a folder with its bytes and its last change, to the
// nanosecond; a folder's own entry changes when anything is added or removed.
using FolderState = std::map<std::string, std::pair<QByteArray, std::filesystem::file_time_type>>;

FolderState stateOf(const QString& folder)
{
    namespace fs = std::filesystem;
    const fs::path root = folder.toStdString();
    FolderState state;
    state[""] = {{}, fs::last_write_time(root)};
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        QByteArray bytes;
        if (entry.is_regular_file()) {
            QFile file(QString::fromStdString(entry.path().string()));
            if (file.open(QIODevice::ReadOnly))
                bytes = file.readAll();
        }
        state[fs::relative(entry.path(), root).string()] = {bytes, entry.last_write_time()};
    }
    return state;
}

class SecondCopyTest : public QObject {
    Q_OBJECT

private:
    // The space and "$&" keep the folder's name honest: shown as it is, never
    // taken as a replacement pattern.
    QTemporaryDir home{QDir::tempPath() + QStringLiteral("/quorvane two $&-XXXXXX")};
    QProcess first;
    // The first copy of a case of its own.
    QProcess holder;

    QString path(const char* relative) const { return home.filePath(QString::fromLatin1(relative)); }
    // The game's data folder in that home (this process has its own).
    QDir gameFolder() const { return QDir(path("data/Quorvane")); }

    // A player's file with no rights in place of the lock file, or what becomes
    // of the lock file while the first copy plays.
    enum class LockFileFate { unopenable, deleted, replaced };

    static void writeFile(const QString& file, const QByteArray& bytes)
    {
        QVERIFY(QDir().mkpath(QFileInfo(file).path()));
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(out.write(bytes), bytes.size());
    }

    // Straight to the title screen, in the chosen language if any.
    static void writePreferences(const QTemporaryDir& on, const QString& chosenLanguage)
    {
        QByteArray preferences("[General]\nHasSeenStartupMnemonicIntro=true\nHasSeenMissionBrief=true\n");
        if (!chosenLanguage.isEmpty())
            preferences += "AppPreferredLanguage=" + chosenLanguage.toLatin1() + '\n';
        writeFile(on.filePath(QStringLiteral("config/Quorvane/Quorvane.conf")), preferences);
    }

    // Its exit code; -1 when it did not end by itself.
    int runPhase(const QStringList& arguments)
    {
        return testing::GameWindowRun::runOnHome(home, QStringList{QStringLiteral("--phase")} + arguments);
    }

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QFAIL("This test needs an X display: run it through the test command, which starts Xvfb.");
        QVERIFY(home.isValid());
        writePreferences(home, {});
        // A folder where the lock file belongs could never be locked, and
        // once let both copies run: it goes aside and the lock is taken.
        QVERIFY(gameFolder().mkpath(QStringLiteral("running.lock/left")));

        startFirstCopy(first, home);
        if (QTest::currentTestFailed())
            return;

        QVERIFY(QFileInfo(gameFolder().filePath(QString::fromLatin1(DataFolderLock::fileName))).isFile());
        const QStringList keptAside = gameFolder().entryList({QStringLiteral("running.lock.corrupt-*")}, QDir::Dirs);
        QCOMPARE(keptAside.size(), 1);
        QVERIFY(gameFolder().exists(keptAside.first() + QStringLiteral("/left")));
        // Read only at start: the first copy never sees these, and any later
        // start that reads them moves them aside.
        for (const char* name : {"player_progress.json", "story_progress.json", "tutorial_progress.json",
                                 "game_center.json"})
            writeFile(gameFolder().filePath(QString::fromLatin1(name)), "{\"damaged");
    }

    void cleanupTestCase()
    {
        first.kill();
        first.waitForFinished();
    }

    void aSecondStartSaysSoAndTouchesNothing_data()
    {
        QTest::addColumn<QString>("systemLanguage");
        QTest::addColumn<QString>("chosenLanguage");
        QTest::addColumn<QString>("shownLanguage");
        QTest::addColumn<bool>("preferencesAPipe");
        QTest::newRow("the system's language") << QStringLiteral("cs") << QString() << QStringLiteral("cs") << false;
        QTest::newRow("the player's choice first") << QStringLiteral("cs") << QStringLiteral("en")
                                                   << QStringLiteral("en") << false;
        // Read before anything is guarded, it would hold the notice forever.
        QTest::newRow("preferences a named pipe") << QStringLiteral("cs") << QStringLiteral("en")
                                                  << QStringLiteral("cs") << true;
    }

    void aSecondStartSaysSoAndTouchesNothing()
    {
        QFETCH(QString, systemLanguage);
        QFETCH(QString, chosenLanguage);
        QFETCH(QString, shownLanguage);
        QFETCH(bool, preferencesAPipe);
        writePreferences(home, chosenLanguage);
        const QByteArray preferencesFile = QFile::encodeName(path("config/Quorvane/Quorvane.conf"));
        // Never left for the next case, whose writing would wait on it.
        const auto noPipeLeft = qScopeGuard([&] {
            if (preferencesAPipe)
                ::unlink(preferencesFile.constData());
        });
        if (preferencesAPipe) {
            QCOMPARE(::unlink(preferencesFile.constData()), 0);
            QCOMPARE(::mkfifo(preferencesFile.constData(), 0600), 0);
        }
        qputenv("LANGUAGE", systemLanguage.toLatin1());
        // The game's own folder there: the sound server's client makes its
        // own beside it whenever the first copy gets to it.
        const FolderState data = stateOf(path("data")), preferences = stateOf(path("config/Quorvane"));

        QCOMPARE(runPhase({QStringLiteral("second"), shownLanguage}), 0);

        QVERIFY(stateOf(path("data")) == data);
        QVERIFY(stateOf(path("config/Quorvane")) == preferences);
        QCOMPARE(first.state(), QProcess::Running);
    }

    void afterTheFirstIsKilledANewStartRunsNormally()
    {
        first.kill();
        QVERIFY(first.waitForFinished(testing::waitMilliseconds()));
        QCOMPARE(first.exitStatus(), QProcess::CrashExit);

        QCOMPARE(runPhase({QStringLiteral("after")}), 0);
        QCOMPARE(gameFolder().entryList({QStringLiteral("player_progress.json.corrupt-*")}).size(), 1);
    }

    // Once a lock file the game could not open was taken for a read-only
    // folder, and a lock file deleted while playing let the next copy lock a
    // new one: either way both copies played, and the last to save erased
    // the other's progress.
    void theFirstCopyKeepsTheFolderWhateverBecomesOfItsLockFile_data()
    {
        QTest::addColumn<LockFileFate>("fate");
        QTest::newRow("a lock file the game may not open") << LockFileFate::unopenable;
        QTest::newRow("deleted while playing") << LockFileFate::deleted;
        QTest::newRow("replaced while playing") << LockFileFate::replaced;
    }

    void theFirstCopyKeepsTheFolderWhateverBecomesOfItsLockFile()
    {
        QFETCH(LockFileFate, fate);
        QTemporaryDir caseHome;
        QVERIFY(caseHome.isValid());
        // Ended before its home goes, whatever the outcome.
        const auto endHolder = qScopeGuard([this] {
            holder.kill();
            holder.waitForFinished(testing::waitMilliseconds());
        });
        // English whatever language earlier cases left the system in.
        writePreferences(caseHome, QStringLiteral("en"));
        const QDir folder(caseHome.filePath(QStringLiteral("data/Quorvane")));
        const QString lockFile = folder.filePath(QString::fromLatin1(DataFolderLock::fileName));
        QStringList launcher;
        if (fate == LockFileFate::unopenable) {
            writeFile(lockFile, {});
            QVERIFY(QFile::setPermissions(lockFile, {}));
            QString whyNot;
            const std::optional<QStringList> player = asPlayer(lockFile, whyNot);
            if (!player)
                QSKIP(qPrintable(whyNot));
            launcher = *player;
        }

        startFirstCopy(holder, caseHome, launcher);
        if (QTest::currentTestFailed())
            return;
        switch (fate) {
        case LockFileFate::unopenable: {
            // Kept aside as it was, and the folder held through a new file.
            const QStringList kept = folder.entryList({QStringLiteral("running.lock.corrupt-*")}, QDir::Files);
            QCOMPARE(kept.size(), 1);
            QVERIFY(std::filesystem::status(folder.filePath(kept.first()).toStdString()).permissions()
                    == std::filesystem::perms::none);
            QVERIFY(isLockedElsewhere(lockFile));
            break;
        }
        case LockFileFate::deleted:
            QVERIFY(QFile::remove(lockFile));
            break;
        case LockFileFate::replaced:
            QVERIFY(QFile::remove(lockFile));
            writeFile(lockFile, {});
            break;
        }
        const FolderState data = stateOf(caseHome.filePath(QStringLiteral("data")));

        QCOMPARE(testing::GameWindowRun::runOnHome(caseHome, {QStringLiteral("--phase"), QStringLiteral("second"),
                                                              QStringLiteral("en")},
                                                   launcher),
                 0);
        QVERIFY(stateOf(caseHome.filePath(QStringLiteral("data"))) == data);
        QCOMPARE(holder.state(), QProcess::Running);
    }

    // Once the first copy found its folder by name at every save: renamed
    // away, the name led to the second copy's new folder, and both saved
    // there.
    void aDataFolderRenamedWhileTheGameRunsKeepsItsSaves()
    {
        QTemporaryDir caseHome;
        QVERIFY(caseHome.isValid());
        QProcess second;
        const auto endCopies = qScopeGuard([&] {
            for (QProcess* copy : {&holder, &second}) {
                copy->kill();
                copy->waitForFinished(testing::waitMilliseconds());
            }
        });
        writePreferences(caseHome, QStringLiteral("en"));
        QDir data(caseHome.filePath(QStringLiteral("data")));
        startFirstCopy(holder, caseHome);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(data.rename(QStringLiteral("Quorvane"), QStringLiteral("Quorvane renamed")));

        // A full game on a folder of its own.
        startFirstCopy(second, caseHome);
        if (QTest::currentTestFailed())
            return;
        holder.write("save\n");
        waitForLine(holder, "saved", "the first copy did not save");
        if (QTest::currentTestFailed())
            return;

        const auto solvedIn = [&](const char* folder) {
            return PlayerProgressStore(data.filePath(QString::fromLatin1(folder)).toStdString())
                .state()
                .completedLevelIDs.size();
        };
        QCOMPARE(solvedIn("Quorvane renamed"), 32u);
        QVERIFY2(solvedIn("Quorvane") == 0, "the first copy saved into the second copy's folder");
        // Each folder held by its own copy still.
        for (const char* folder : {"Quorvane", "Quorvane renamed"})
            QCOMPARE(DataFolderLock(data.filePath(QString::fromLatin1(folder)).toStdString()).state(),
                     DataFolderLock::State::heldElsewhere);
        QCOMPARE(holder.state(), QProcess::Running);
        QCOMPARE(second.state(), QProcess::Running);
    }
};

} // namespace
} // namespace quorvane

static int runTest(int argc, char* argv[])
{
    if (argc >= 3 && QByteArray(argv[1]) == "--phase") {
        QGuiApplication app(argc, argv);
        // As when a screen reader is running.
        QAccessible::setActive(true);
        quorvane::testing::GameWindowRun::prepareApplication();
        const QByteArray phase(argv[2]);
        if (phase == "hold")
            return quorvane::holdTheFolder();
        char* arguments[] = {argv[0]};
        // After the checks the player closes the window, and the process must
        // end by itself: closing the last window quits.
        const auto runThenClose = [&](auto& test, auto close) {
            const int failures = QTest::qExec(&test, 1, arguments);
            if (failures || !test.window())
                return failures + 1;
            QTimer::singleShot(0, test.window(), close);
            return failures + QGuiApplication::exec();
        };
        if (phase == "second" && argc == 4) {
            quorvane::SecondStart test{QString::fromLatin1(argv[3])};
            return runThenClose(test, [&] { test.dismiss(); });
        }
        quorvane::StartAfterKill test;
        return runThenClose(test, [&] { test.window()->close(); });
    }
    QCoreApplication app(argc, argv);
    quorvane::SecondCopyTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "SecondCopyTest.moc"
QUORVANE_MAIN_ENDING_PROCESS(runTest)
