// SPDX-License-Identifier: GPL-3.0-or-later
// Texts the game did not write itself, in its real window under Xvfb: a saved
// session whose level name holds markup and an image on this test's
// listener, and a data folder whose path holds markup, named by the notice
// about a damaged file. Every one shows as written, every text shown is plain,
// and no request of the game's QML engine reaches the listener.
#include "RootNavigationAdapter.h"
#include "support/AccessibleTree.h"
#include "support/DataFolder.h"
#include "support/GamePhase.h"
#include "support/ProcessEndingMain.h"
#include "support/ShownItems.h"
#include "support/WaitBound.h"

#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <memory>

Q_IMPORT_QML_PLUGIN(Quorvane_AppPlugin)

namespace quorvane {
namespace {

const QString screenshotFolder = QStringLiteral(QUORVANE_SCREENSHOT_DIR);

// Below the temporary home: as markup, "<i>" would start italics and "&amp;"
// would read "&".
const QString markedUpDataHome = QStringLiteral("<i>saved</i> &amp; kept");

using testing::progressWithSession;

// The shown text items under root (Text and TextEdit) whose format is not
// plain, by their text.
QStringList textsNotPlain(QQuickItem* root)
{
    QList<QQuickItem*> texts;
    testing::collectShown(
        root, [](const QQuickItem* item) { return item->inherits("QQuickText") || item->inherits("QQuickTextEdit"); },
        texts);
    QStringList found;
    for (const QQuickItem* text : texts)
        if (text->property("textFormat").toInt() != Qt::PlainText)
            found.append(text->property("text").toString());
    return found;
}

class SavedTextWindowTest : public testing::GamePhase {
    Q_OBJECT

private:
    // Stands for any server: whatever the game's engine fetched would connect here.
    QTcpServer listener;
    QString savedName;
    QQuickItem* item(const char* name) { return game->find(QString::fromLatin1(name)); }

    bool listenerWasReached()
    {
        listener.waitForNewConnection(0);
        return listener.hasPendingConnections();
    }

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QFAIL("This test needs an X display: run it through the test command, which starts Xvfb.");
        QVERIFY(listener.listen(QHostAddress::LocalHost));
        savedName = QStringLiteral("Level 2<img src=\"http://127.0.0.1:%1/probe.png\"> <b>bold</b> &amp; more")
                        .arg(listener.serverPort());

        QVERIFY(testing::dataFolder().absolutePath().contains(markedUpDataHome));
        QVERIFY(QDir().mkpath(testing::dataFolder().absolutePath()));
        QJsonObject progress = QJsonDocument::fromJson(progressWithSession).object();
        QJsonObject sessions = progress.value("sessionsByLevelID").toObject();
        QJsonObject session = sessions.value("ch1-l02").toObject();
        session.insert("levelName", savedName);
        sessions.insert("ch1-l02", session);
        progress.insert("sessionsByLevelID", sessions);
        QFile progressFile(testing::dataFolder().filePath(QStringLiteral("player_progress.json")));
        QVERIFY(progressFile.open(QIODevice::WriteOnly));
        progressFile.write(QJsonDocument(progress).toJson());
        progressFile.close();
        QFile damaged(testing::dataFolder().filePath(QStringLiteral("tutorial_progress.json")));
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write("{\"seen");
        damaged.close();

        QVERIFY(start(screenshotFolder));
    }

    void theNoticeNamesTheKeptFileAsWritten()
    {
        QUORVANE_TRY_VERIFY(item("progressNoticeButton"));
        const QStringList kept = testing::dataFolder().entryList({QStringLiteral("tutorial_progress.json.corrupt-*")});
        QCOMPARE(kept.size(), 1);
        const QString path = testing::dataFolder().filePath(kept.first());
        // Drawn with its folders cut if the line must be, its name whole and
        // as written; read out in full.
        QList<QQuickItem*> naming;
        testing::collectShown(
            item("progressNoticeView"),
            [&](const QQuickItem* text) {
                return text->property("text").toString().endsWith(QLatin1Char('/') + kept.first());
            },
            naming);
        QCOMPARE(naming.size(), 1);
        QCOMPARE(naming.first()->property("textFormat").toInt(), int(Qt::PlainText));
        const QStringList readOut = testing::readOutNames(game->window(), QStringLiteral("progressNoticeParagraph"));
        QVERIFY2(readOut.size() == 1 && readOut.first().contains(path), qPrintable(readOut.join(QLatin1Char('|'))));
        QCOMPARE(textsNotPlain(game->root()), QStringList());
        QVERIFY(game->waitUntilSettled("progressNoticeButton"));
        game->screenshot(QStringLiteral("saved-text-1-notice"));

        game->click(item("progressNoticeButton"));
        QUORVANE_TRY_VERIFY(!item("progressNoticeView"));
    }

    void theTitleScreenShowsTheSavedNameAsWritten()
    {
        QUORVANE_TRY_VERIFY(item("startButton") && item("startButton")->isEnabled());
        QQuickItem* name = item("startButtonLevelName");
        QVERIFY(name);
        QCOMPARE(name->property("text").toString(), savedName);
        QCOMPARE(name->property("textFormat").toInt(), int(Qt::PlainText));
        QCOMPARE(textsNotPlain(game->root()), QStringList());
        QVERIFY(game->waitUntilSettled("startButton"));
        game->screenshot(QStringLiteral("saved-text-2-title"));

        game->click(item("startButton"));
        QUORVANE_TRY_COMPARE(game->navigation()->screen(), RootNavigationAdapter::Screen::LevelSelection);
    }

    void theContinueButtonShowsTheSavedNameAsWritten()
    {
        QUORVANE_TRY_VERIFY(item("continueButton"));
        QQuickItem* label = item("continueButton")->property("contentItem").value<QQuickItem*>();
        QVERIFY(label);
        QCOMPARE(label->property("text").toString(), QStringLiteral("Continue ") + savedName);
        QCOMPARE(label->property("textFormat").toInt(), int(Qt::PlainText));
        QVERIFY(game->waitUntilSettled("continueButton"));
        QCOMPARE(textsNotPlain(game->root()), QStringList());
        game->screenshot(QStringLiteral("saved-text-3-level-selection"));
    }

    // An address the engine is asked for directly, as an image would be.
    // Its loads run in order, so it also comes after any the texts above
    // could have asked for.
    void theGamesEngineReachesNoServer()
    {
        QQmlEngine* engine = qmlEngine(game->window());
        QVERIFY(engine);
        QQmlComponent component(engine);
        component.setData(QStringLiteral("import QtQuick\nImage { source: \"http://127.0.0.1:%1/direct.png\" }")
                              .arg(listener.serverPort())
                              .toUtf8(),
                          QUrl());
        const std::unique_ptr<QObject> image(component.create());
        QVERIFY2(image, qPrintable(component.errorString()));
        QUORVANE_TRY_VERIFY(image->property("status").toInt() == 3 /* Image.Error */ || listenerWasReached());
        QVERIFY2(!listenerWasReached(), "a request of the game's engine reached the listener");
    }
};

} // namespace
} // namespace quorvane

static int runTest(int argc, char* argv[])
{
    // A fresh home whose data folder's path holds markup.
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath(quorvane::markedUpDataHome)));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral("config"))));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(home.filePath(QStringLiteral("cache"))));
    QGuiApplication app(argc, argv);
    quorvane::testing::GameWindowRun::prepareApplication();
    quorvane::testing::GameWindowRun::skipIntroductions();
    quorvane::SavedTextWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "SavedTextWindowTest.moc"
QUORVANE_MAIN_ENDING_PROCESS(runTest)
