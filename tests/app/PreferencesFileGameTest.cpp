// SPDX-License-Identifier: GPL-3.0-or-later
// A preferences file that is a link to a pipe, in the game's real window
// under Xvfb, on a fresh home: the game starts (nothing hangs reading it),
// says where the link was kept, and the first preference it writes (the
// start-up video seen, once the player skips it) goes to a new regular file,
// the pipe untouched. Screenshots go to <build>/screenshots/preferences.
#include "RootNavigationAdapter.h"
#include "support/AccessibleTree.h"
#include "support/GameWindowRun.h"
#include "support/ProcessEndingMain.h"
#include "support/ShownItems.h"
#include "support/WaitBound.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <sys/stat.h>

#include <filesystem>
#include <memory>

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

class LinkedToAPipe : public QObject {
    Q_OBJECT

public:
    explicit LinkedToAPipe(fs::path pipe) : pipe_(std::move(pipe)) {}
    QQuickWindow* window() const { return game ? game->window() : nullptr; }

private:
    fs::path pipe_;
    std::unique_ptr<testing::GameWindowRun> game;

private slots:
    void initTestCase()
    {
        game = std::make_unique<testing::GameWindowRun>(screenshotFolder);
        QVERIFY(game->window());
        QVERIFY(testing::waitForExposed(game->window()));
    }

    void thePlayerIsToldWhereTheLinkWasKept()
    {
        const QDir folder(QString::fromStdString(preferencesFile().parent_path().string()));
        const QStringList kept = folder.entryList({QStringLiteral("Quorvane.conf.corrupt-*")}, QDir::Files | QDir::System);
        QCOMPARE(kept.size(), 1);
        QCOMPARE(fs::read_symlink(folder.filePath(kept.first()).toStdString()), pipe_);
        QUORVANE_TRY_VERIFY(game->find("progressNoticeButton"));
        QVERIFY(game->waitUntilSettled("progressNoticeButton"));
        game->screenshot(QStringLiteral("kept-aside-preferences"));
        const QStringList texts = testing::readOutNames(game->window(), QStringLiteral("progressNoticeParagraph"));
        QCOMPARE(texts.size(), 1);
        QVERIFY(texts.first().contains(folder.filePath(kept.first())));
        QVERIFY(game->click("progressNoticeButton"));
        QUORVANE_TRY_VERIFY(!game->find("progressNoticeView"));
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

class PreferencesFileGameTest : public QObject {
    Q_OBJECT

private slots:
    void aLinkToAPipeIsKeptAsideAndNeverWrittenThrough()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QFAIL("This test needs an X display: run it through the test command, which starts Xvfb.");
        QTemporaryDir home;
        QVERIFY(home.isValid());
        QCOMPARE(testing::GameWindowRun::runOnHome(home, {QStringLiteral("--phase")}), 0);
    }
};

} // namespace
} // namespace quorvane

static int runTest(int argc, char* argv[])
{
    if (argc == 2 && QByteArray(argv[1]) == "--phase") {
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
    }
    QCoreApplication app(argc, argv);
    quorvane::PreferencesFileGameTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "PreferencesFileGameTest.moc"
QUORVANE_MAIN_ENDING_PROCESS(runTest)
