// SPDX-License-Identifier: GPL-3.0-or-later
// Every text of a level's screen fits, in English and then in Czech (chosen
// through the game's own language menu), in the game's real window at its
// smallest size: each text's laid-out lines lie whole inside the window and
// every panel that clips them, none is elided, each is drawn in one of the
// game's font families, and the compare panel's status row keeps its text on
// its own background. The screens are kept in
// <build>/screenshots/textfit.
#include "RootNavigationAdapter.h"
#include "support/GameWindowRun.h"
#include "support/ProcessEndingMain.h"
#include "support/ShownItems.h"
#include "support/WaitBound.h"

#include <QQuickItem>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <memory>

Q_IMPORT_QML_PLUGIN(Quorvane_AppPlugin)

namespace quorvane {
namespace {

using Screen = RootNavigationAdapter::Screen;
using testing::cutTexts;
using testing::drawnText;
using testing::sceneRect;

class TextFitGameTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::GameWindowRun> game;

    QQuickWindow* window() const { return game->window(); }

    // The status row's text tells which language the screen is in.
    void checkTheLevelScreen(const QString& language, const QString& status)
    {
        QVERIFY(game->openLevel("ch1-l04", 1));
        QVERIFY(game->waitUntilSettled("matchStatusText"));
        QCOMPARE(game->find("matchStatusText")->property("text").toString(), status);
        const QStringList cut = cutTexts(game->find("gameScreen"), QRectF(QPointF(0, 0), window()->size()));
        game->screenshot(QStringLiteral("level-") + language);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("\n"))));
        // In the game's own fonts, not whatever the machine's generic families are.
        const QStringList otherFonts = testing::textsOutsideGameFonts(game->find("gameScreen"));
        QVERIFY2(otherFonts.isEmpty(), qPrintable(otherFonts.join(QStringLiteral("\n"))));

        // The status row's text stays on the row's own background.
        QQuickItem* statusText = game->find("matchStatusText");
        QVERIFY2(sceneRect(game->find("matchStatus")).contains(drawnText(statusText)),
                 qPrintable(QStringLiteral("the status text runs off its row: %1 in %2")
                                .arg(QDebug::toString(drawnText(statusText)),
                                     QDebug::toString(sceneRect(game->find("matchStatus"))))));

        QVERIFY(game->click("backButton"));
        QUORVANE_TRY_COMPARE(game->navigation()->screen(), Screen::LevelSelection);
    }

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QFAIL("This test needs an X display: run it through the test command, which starts Xvfb.");
        game = std::make_unique<testing::GameWindowRun>(QStringLiteral(QUORVANE_SCREENSHOT_DIR));
        QVERIFY(window());
        QVERIFY(testing::waitForExposed(window()));
        // The smallest window the game allows.
        window()->resize(window()->minimumSize());
        QUORVANE_TRY_COMPARE(window()->size(), QSize(1024, 700));
    }

    void everyTextFitsInEnglish()
    {
        checkTheLevelScreen(QStringLiteral("en"), QStringLiteral("Build until result matches reference"));
    }

    void everyTextFitsInCzech()
    {
        QVERIFY(game->click("menuButton"));
        QVERIFY(game->click("menuItem_language"));
        QVERIFY(game->click("menuItem_cs"));
        QUORVANE_TRY_VERIFY(game->find("mainMenu"));
        QVERIFY(game->click("menuItem_close"));
        QUORVANE_TRY_VERIFY(!game->find("mainMenu"));
        checkTheLevelScreen(QStringLiteral("cs"), QStringLiteral("Skládej, dokud se výsledek neshoduje s předlohou"));
    }
};

} // namespace
} // namespace quorvane

static int runTest(int argc, char* argv[])
{
    return quorvane::testing::GameWindowRun::execAsReturningPlayer<quorvane::TextFitGameTest>(argc, argv);
}

#include "TextFitGameTest.moc"
QUORVANE_MAIN_ENDING_PROCESS(runTest)
