// SPDX-License-Identifier: GPL-3.0-or-later
// A saved session whose level name is far longer than any level's, in the
// game's real window under Xvfb, one fresh home per name: the title screen's
// Continue button and, on the board, the Continue button keep to their
// places on one line, the board's beside the Menu button, never over it.
// Screenshots go to <build>/screenshots/names.
#include "RootNavigationAdapter.h"
#include "support/DataFolder.h"
#include "support/GamePhase.h"
#include "support/PhaseHome.h"
#include "support/ProcessEndingMain.h"
#include "support/ShownItems.h"
#include "support/WaitBound.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <memory>

Q_IMPORT_QML_PLUGIN(Quorvane_AppPlugin)

namespace quorvane {
namespace {

const QString screenshotFolder = QStringLiteral(QUORVANE_SCREENSHOT_DIR);

using Screen = RootNavigationAdapter::Screen;
using testing::sceneRect;

using testing::progressWithSession;

QString savedName(const QByteArray& kind)
{
    if (kind == "wide")
        return QString(100000, QLatin1Char('W'));
    // Line after line: each break would stack another line of the name.
    return QStringLiteral("Level\n").repeated(2000);
}

class LongName : public testing::GamePhase {
    Q_OBJECT

public:
    explicit LongName(QByteArray kind) : kind_(std::move(kind)) {}

private:
    QByteArray kind_;

    QRectF windowRect() const { return QRectF(0, 0, game->window()->width(), game->window()->height()); }

    // One line of the caption's height at most, inside the window.
    void checkOneLineInside(const char* buttonName, const char* textName)
    {
        const QQuickItem* button = game->find(buttonName);
        QVERIFY(button);
        QVERIFY2(windowRect().contains(sceneRect(button)), buttonName);
        const QQuickItem* text = testing::findShown(game->root(), QString::fromLatin1(textName));
        QVERIFY(text);
        QCOMPARE(text->property("lineCount").toInt(), 1);
        QVERIFY2(windowRect().contains(sceneRect(text)), textName);
        QVERIFY(text->property("truncated").toBool());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(QDir().mkpath(testing::dataFolder().absolutePath()));
        QJsonObject progress = QJsonDocument::fromJson(progressWithSession).object();
        QJsonObject sessions = progress.value("sessionsByLevelID").toObject();
        QJsonObject session = sessions.value("ch1-l02").toObject();
        session.insert("levelName", savedName(kind_));
        sessions.insert("ch1-l02", session);
        progress.insert("sessionsByLevelID", sessions);
        QFile file(testing::dataFolder().filePath(QStringLiteral("player_progress.json")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(progress).toJson());
        file.close();

        QVERIFY(start(screenshotFolder));
    }

    void theTitleKeepsTheNameToOneLineInItsButton()
    {
        QUORVANE_TRY_VERIFY(game->find("startButton") && game->find("startButton")->isEnabled());
        QVERIFY(game->waitUntilSettled("startButton"));
        game->screenshot(QStringLiteral("title-") + QString::fromLatin1(kind_));
        checkOneLineInside("startButton", "startButtonLevelName");
        // The title's picture stays drawn above it.
        QVERIFY(game->find("projectTitle"));
        QVERIFY(!sceneRect(game->find("projectTitle")).intersects(sceneRect(game->find("startButton"))));
    }

    void theBoardsContinueButtonStaysBesideTheMenu()
    {
        QVERIFY(game->click("startButton"));
        QUORVANE_TRY_COMPARE(game->navigation()->screen(), Screen::LevelSelection);
        QVERIFY(game->waitUntilSettled("continueButton"));
        game->screenshot(QStringLiteral("board-") + QString::fromLatin1(kind_));
        const QQuickItem* continueButton = game->find("continueButton");
        QVERIFY(windowRect().contains(sceneRect(continueButton)));
        QVERIFY(!sceneRect(continueButton).intersects(sceneRect(game->find("menuButton"))));
        QVERIFY(continueButton->height() < 60);
        // The menu still answers a click where it is drawn.
        QVERIFY(game->click("menuButton"));
        QUORVANE_TRY_VERIFY(game->find("mainMenu") && game->find("mainMenu")->opacity() > 0);
    }
};

class LongSavedNameTest : public QObject {
    Q_OBJECT

private slots:
    void aLongSavedNameKeepsItsPlace_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("a hundred thousand characters") << QStringLiteral("wide");
        QTest::newRow("two thousand line breaks") << QStringLiteral("tall");
    }
    void aLongSavedNameKeepsItsPlace()
    {
        QFETCH(QString, kind);
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QFAIL("This test needs an X display: run it through the test command, which starts Xvfb.");
        testing::PhaseHome home;
        QVERIFY(home.seeIntroductions());
        QCOMPARE(home.runPhase({kind}), 0);
    }
};

} // namespace
} // namespace quorvane

static int runTest(int argc, char* argv[])
{
    return quorvane::testing::runPhaseOrTest<quorvane::LongSavedNameTest>(argc, argv, [](int argc, char* argv[]) {
        QGuiApplication app(argc, argv);
        quorvane::testing::GameWindowRun::prepareApplication();
        quorvane::LongName test(argv[2]);
        return quorvane::testing::GameWindowRun::execThenClose(test, argv[0]);
    });
}

#include "LongSavedNameTest.moc"
QUORVANE_MAIN_ENDING_PROCESS(runTest)
