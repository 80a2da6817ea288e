// SPDX-License-Identifier: GPL-3.0-or-later
// Every text of a level's screen fits, in English and then in Czech (chosen
// through the game's own language menu), in the game's real window at its
// smallest size: each text's laid-out lines lie whole inside the window and
// every panel that clips them, none is elided, each is drawn in one of the
// game's font families, and the compare panel's status row keeps its text on
// its own background.
//
// Every caption a player meets lies inside the button that draws it, in both
// languages: the title in its starting form (at launch, and again after a
// reset of all progress) and in its continuing form, the notice of a damaged
// progress file, the mission brief, the tutorial, level selection with its
// control row, menus and the reset question, and a level's screen with its
// header and panels; the title's button keeps its floor width whatever its
// caption. The continuing title and the brief need a home of their
// own: this binary starts itself with --walk continuing|brief <language> on a
// fresh one for each. The screens are kept in <build>/screenshots/textfit.
#include "RootNavigationAdapter.h"
#include "support/DataFolder.h"
#include "support/GamePhase.h"
#include "support/ProcessEndingMain.h"
#include "support/ShownItems.h"
#include "support/WaitBound.h"

#include <QDir>
#include <QProcess>
#include <QQuickItem>
#include <QTemporaryDir>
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

// The name of the level whose session waits: short, so the button is as
// narrow as its label stack's least width allows.
const QString sessionName = QStringLiteral("Rings");

// Keeps the screen as <stage>-<language>; every caption on it that runs past
// the surface it is drawn on, described, or nothing.
QString captionsPast(testing::GameWindowRun& game, const QString& stage, const QString& language)
{
    game.screenshot(stage + u'-' + language);
    const QStringList outside = testing::captionsOutsideTheirControls(game.root());
    return outside.isEmpty() ? QString() : stage + u'-' + language + u'\n' + outside.join(u'\n');
}

// Fails the running test, returning from it, when a caption runs past.
#define VERIFY_CAPTIONS_FIT(game, stage, language)                                                                     \
    do {                                                                                                               \
        const QString past = captionsPast(game, stage, language);                                                      \
        QVERIFY2(past.isEmpty(), qPrintable(past));                                                                    \
    } while (false)

// The title's button keeps its label stack at least 180 wide inside its
// glass, however short its caption; what is wrong with it, or nothing.
QString titleButtonBelowItsFloor(testing::GameWindowRun& game)
{
    const QQuickItem* button = game.find("startButton");
    const auto* stack = button ? button->property("contentItem").value<QQuickItem*>() : nullptr;
    if (!stack)
        return QStringLiteral("the title's button has no label stack");
    const QRectF glass = sceneRect(button);
    const QRectF label = sceneRect(stack);
    if (label.width() >= 180 - 0.5 && glass.contains(label))
        return {};
    return QStringLiteral("the title's label stack lies at %1, %2 wide, in its glass at %3")
        .arg(QDebug::toString(label))
        .arg(label.width())
        .arg(QDebug::toString(glass));
}

#define VERIFY_TITLE_BUTTON_FLOOR(game)                                                                                \
    do {                                                                                                               \
        const QString below = titleButtonBelowItsFloor(game);                                                          \
        QVERIFY2(below.isEmpty(), qPrintable(below));                                                                  \
    } while (false)

// The title once its button can be pressed.
bool titleReady(testing::GameWindowRun& game)
{
    return testing::waitFor(
               [&] {
                   const QQuickItem* start = game.find("startButton");
                   return game.navigation()->startupOverlay() == RootNavigationAdapter::StartupOverlay::None
                       && start && start->isEnabled();
               },
               "the title's Start button to be pressable")
        && game.waitUntilSettled("startButton");
}

class TextFitGameTest : public testing::GamePhase {
    Q_OBJECT

    // The status row's text tells which language the screen is in.
    void checkTheLevelScreen(const QString& language, const QString& status)
    {
        QVERIFY(game->openLevel("ch1-l04", 1));
        QVERIFY(game->waitUntilSettled("matchStatusText"));
        QCOMPARE(game->find("matchStatusText")->property("text").toString(), status);
        const QStringList cut = cutTexts(game->find("gameScreen"), QRectF(QPointF(0, 0), window()->size()));
        VERIFY_CAPTIONS_FIT(*game, QStringLiteral("level"), language);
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

    // Level selection, its main menu and its language menu, back to the board.
    void checkTheBoardAndMenus(const QString& language)
    {
        QVERIFY(game->waitUntilSettled("menuButton"));
        VERIFY_CAPTIONS_FIT(*game, QStringLiteral("board"), language);
        QVERIFY(game->click("menuButton"));
        QVERIFY(game->waitUntilSettled("menuItem_close"));
        VERIFY_CAPTIONS_FIT(*game, QStringLiteral("menu"), language);
        QVERIFY(game->click("menuItem_language"));
        QVERIFY(game->waitUntilSettled("menuItem_cs"));
        VERIFY_CAPTIONS_FIT(*game, QStringLiteral("language-menu"), language);
        QVERIFY(game->click(language == QStringLiteral("cs") ? "menuItem_cs" : "menuItem_en"));
        QVERIFY(game->click("menuItem_close"));
        QUORVANE_TRY_VERIFY(!game->find("mainMenu"));
    }

    // A walk in a process of its own on a fresh home; its output is this test's.
    static void walk(const QString& kind, const QString& language)
    {
        QTemporaryDir home;
        QVERIFY(home.isValid());
        QVERIFY(QDir().mkpath(home.filePath(QStringLiteral("config/Quorvane"))));
        QByteArray preferences = "[General]\nAppPreferredLanguage=" + language.toLatin1() + '\n';
        if (kind == QStringLiteral("continuing")) {
            preferences += "HasSeenStartupMnemonicIntro=true\nHasSeenMissionBrief=true\n";
            // A solved level and a waiting session; the tutorial file damaged,
            // so the game names where it kept it before the title.
            QVERIFY(QDir().mkpath(home.filePath(QStringLiteral("data/Quorvane"))));
            QByteArray progress(testing::progressWithSession);
            progress.replace("\"levelName\":\"\"", "\"levelName\":\"" + sessionName.toUtf8() + '"');
            QVERIFY(testing::writeFile(home.filePath(QStringLiteral("data/Quorvane/player_progress.json")), progress));
            QVERIFY(testing::writeFile(home.filePath(QStringLiteral("data/Quorvane/tutorial_progress.json")), "{\"se"));
        } else {
            // Less motion: the brief stands typed at once.
            QVERIFY(testing::writeFile(home.filePath(QStringLiteral("config/kdeglobals")),
                                       "[KDE]\nAnimationDurationFactor=0\n"));
        }
        QVERIFY(testing::writeFile(home.filePath(QStringLiteral("config/Quorvane/Quorvane.conf")), preferences));
        QCOMPARE(testing::GameWindowRun::runOnHome(home, {QStringLiteral("--walk"), kind, language}), 0);
    }

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QFAIL("This test needs an X display: run it through the test command, which starts Xvfb.");
        QVERIFY(start(QStringLiteral(QUORVANE_SCREENSHOT_DIR)));
        // The smallest window the game allows.
        window()->resize(window()->minimumSize());
        QUORVANE_TRY_COMPARE(window()->size(), QSize(1024, 700));
    }

    void theTitleAndBoardFitInEnglish()
    {
        QVERIFY(titleReady(*game));
        VERIFY_CAPTIONS_FIT(*game, QStringLiteral("title-start"), QStringLiteral("en"));
        VERIFY_TITLE_BUTTON_FLOOR(*game);
        game->click(game->find("startButton"));
        QUORVANE_TRY_COMPARE(game->navigation()->screen(), Screen::LevelSelection);
        checkTheBoardAndMenus(QStringLiteral("en"));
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

    // After a reset of all progress the title comes again, now in Czech.
    void theBoardAndTitleFitInCzech()
    {
        checkTheBoardAndMenus(QStringLiteral("cs"));
        QVERIFY(game->click("menuButton"));
        QVERIFY(game->click("menuItem_reset"));
        QVERIFY(game->waitUntilSettled("dialogConfirm"));
        VERIFY_CAPTIONS_FIT(*game, QStringLiteral("reset-question"), QStringLiteral("cs"));
        QVERIFY(game->click("dialogConfirm"));
        QUORVANE_TRY_COMPARE(game->navigation()->screen(), Screen::Loading);
        QVERIFY(titleReady(*game));
        VERIFY_CAPTIONS_FIT(*game, QStringLiteral("title-start"), QStringLiteral("cs"));
        VERIFY_TITLE_BUTTON_FLOOR(*game);
    }

    void theContinuingTitleFitsInEnglish() { walk(QStringLiteral("continuing"), QStringLiteral("en")); }
    void theContinuingTitleFitsInCzech() { walk(QStringLiteral("continuing"), QStringLiteral("cs")); }
    void theMissionBriefFitsInEnglish() { walk(QStringLiteral("brief"), QStringLiteral("en")); }
    void theMissionBriefFitsInCzech() { walk(QStringLiteral("brief"), QStringLiteral("cs")); }
};

// --- The walks on a home of their own

// A walk through the game in one language, in the smallest window it allows.
class Walk : public testing::GamePhase {
    Q_OBJECT

public:
    explicit Walk(QString language) : language(std::move(language)) {}

protected:
    QString language;

    void startInTheSmallestWindow()
    {
        QVERIFY(start(QStringLiteral(QUORVANE_SCREENSHOT_DIR)));
        window()->resize(window()->minimumSize());
        QUORVANE_TRY_COMPARE(window()->size(), QSize(1024, 700));
    }
};

// A returning player with a saved session: the notice of the damaged
// tutorial file, the continuing title, level selection with its Continue
// button, and the saved level opened from it.
class ContinuingWalk : public Walk {
    Q_OBJECT

public:
    using Walk::Walk;

private slots:
    void initTestCase() { startInTheSmallestWindow(); }

    void theNoticeFits()
    {
        QVERIFY(game->waitUntilSettled("progressNoticeButton"));
        VERIFY_CAPTIONS_FIT(*game, QStringLiteral("notice"), language);
        QVERIFY(game->click("progressNoticeButton"));
        QUORVANE_TRY_VERIFY(!game->find("progressNoticeView"));
    }

    void theContinuingTitleFits()
    {
        QVERIFY(titleReady(*game));
        QCOMPARE(game->find("startButtonLevelName")->property("text").toString(), sessionName);
        VERIFY_CAPTIONS_FIT(*game, QStringLiteral("title-continue"), language);
        VERIFY_TITLE_BUTTON_FLOOR(*game);
        QVERIFY(game->click("startButton"));
        QUORVANE_TRY_COMPARE(game->navigation()->screen(), Screen::LevelSelection);
    }

    void theBoardAndTheSavedLevelFit()
    {
        QVERIFY(game->waitUntilSettled("continueButton"));
        VERIFY_CAPTIONS_FIT(*game, QStringLiteral("board-continue"), language);
        QVERIFY(game->click("continueButton"));
        QUORVANE_TRY_COMPARE(game->navigation()->screen(), Screen::Playing);
        QVERIFY(game->waitUntilSettled("canvasPanel"));
        QVERIFY(game->waitUntilSettled("hintButton"));
        VERIFY_CAPTIONS_FIT(*game, QStringLiteral("level-continue"), language);
    }
};

// A first launch: the start-up video skipped, the mission brief, and the
// first level's tutorial that follows it.
class BriefWalk : public Walk {
    Q_OBJECT

public:
    using Walk::Walk;

private slots:
    void initTestCase() { startInTheSmallestWindow(); }

    void theBriefAndTheTutorialFit()
    {
        QVERIFY(game->skipStartupVideo());
        QVERIFY(game->waitUntilSettled("beginButton"));
        VERIFY_CAPTIONS_FIT(*game, QStringLiteral("brief"), language);
        QVERIFY(game->click("beginButton"));
        QVERIFY(game->waitUntilSettled("nextButton"));
        VERIFY_CAPTIONS_FIT(*game, QStringLiteral("tutorial"), language);
    }
};

} // namespace
} // namespace quorvane

static int runTest(int argc, char* argv[])
{
    using quorvane::testing::GameWindowRun;
    if (argc == 4 && QByteArray(argv[1]) == "--walk") {
        QGuiApplication app(argc, argv);
        GameWindowRun::prepareApplication();
        const QString language = QString::fromLatin1(argv[3]);
        if (QByteArray(argv[2]) == "continuing") {
            quorvane::ContinuingWalk test(language);
            return GameWindowRun::execThenClose(test, argv[0]);
        }
        quorvane::BriefWalk test(language);
        return GameWindowRun::execThenClose(test, argv[0]);
    }
    return GameWindowRun::execAsReturningPlayer<quorvane::TextFitGameTest>(argc, argv);
}

#include "TextFitGameTest.moc"
QUORVANE_MAIN_ENDING_PROCESS(runTest)
