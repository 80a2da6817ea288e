// SPDX-License-Identifier: GPL-3.0-or-later
// The window's modal layer, in the game's real window under Xvfb, with the
// window's close button, a player's mouse and a screen reader's view:
// - the notice of a damaged file over the title hides the title from the
//   accessibility tree while it shows;
// - a close during a level with unsaved blocks asks above whatever is open
//   there (the tutorial, the scores panel, the value picker): a click on
//   Stay answers it and leaves that open; Save and leave saves and goes;
// - on a full disk: one notice at a time, on screen and to a screen reader
//   (what closing would lose hides the notice of the failed save, which
//   comes back after); the level under the story overlay is hidden from the
//   accessibility tree; what closing would lose comes above the story
//   overlay and each menu and panel of level selection; Return on a notice,
//   a question or the scores panel over the reward screen presses that
//   layer's button, not the reward's Next level.
// While the layer shows, nothing it covers is offered to a screen reader;
// each question and notice takes the keyboard, and once answered the
// keyboard is back on what had it (a header button, the value picker's
// field, a menu's button).
//
// The test binary drives itself: without arguments it is the test ctest runs,
// starting itself with --phase <name> on a fresh home per phase, each phase
// one run of the game in a new process. Screenshots go to
// <build>/screenshots/modal.
#include "RootNavigationAdapter.h"
#include "support/AccessibleTree.h"
#include "support/DataFolder.h"
#include "support/FirstLevelWorkspace.h"
#include "support/GamePhase.h"
#include "support/PhaseHome.h"
#include "support/ProcessEndingMain.h"
#include "support/ShownItems.h"
#include "support/WaitBound.h"

#pragma push_macro("emit")
#undef emit
#include "game/progress/PlayerProgressStore.h"
#include "game/progress/ScratchFileSystem.h"
#include "game/progress/TutorialProgressStore.h"
#include "game/solutions/LevelSolutionCatalog.h"
#pragma pop_macro("emit")

#include <QAccessible>
#include <QProcess>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Quorvane_AppPlugin)

namespace quorvane {
namespace {

const QString screenshotFolder = QStringLiteral(QUORVANE_SCREENSHOT_DIR);
const QString leaveQuestion = QStringLiteral("Save progress before leaving?");
const QString lossTitle = QStringLiteral("Some progress is not saved");

using Screen = RootNavigationAdapter::Screen;
using testing::findShown;
using testing::offeredUnder;
using testing::writeFile;

class Phase : public testing::GamePhase {
    Q_OBJECT

protected:
    QQuickItem* modalLayer() const { return game->find("windowModalLayer"); }

    // What the window showed when a check failed.
    void keepFailure()
    {
        if (QTest::currentTestFailed() && game && game->window()->isVisible())
            game->screenshot(QStringLiteral("failed-") + QString::fromLatin1(QTest::currentTestFunction()));
    }

    // The layer is alone for a screen reader once it has drawn what it covers.
    void onlyTheLayerIsOffered()
    {
        QUORVANE_TRY_COMPARE(offeredUnder(window(), {modalLayer()}), QStringList());
    }

    QString focusName() const
    {
        const QQuickItem* focus = window()->activeFocusItem();
        return focus ? focus->objectName() : QStringLiteral("<none>");
    }

    // What closing would lose, above everything, with the keyboard on its
    // Stay; that keeps the window, and gives the keyboard back.
    void closeAndKeepPlaying(const QString& screenshot)
    {
        const QPointer<QQuickItem> focused = window()->activeFocusItem();
        closeWindow();
        QVERIFY(game->window()->isVisible());
        QUORVANE_TRY_VERIFY(game->find("unsavedAtClose"));
        QVERIFY(game->waitUntilSettled("unsavedAtClose"));
        QVERIFY(testing::readsOutShown(window(), lossTitle));
        onlyTheLayerIsOffered();
        QCOMPARE(focusName(), QStringLiteral("dialogCancel"));
        game->screenshot(screenshot);
        game->click(findShown(game->find("unsavedAtClose"), QStringLiteral("dialogCancel")));
        QUORVANE_TRY_VERIFY(!game->find("unsavedAtClose"));
        QVERIFY(game->window()->isVisible());
        if (focused)
            QUORVANE_TRY_COMPARE(window()->activeFocusItem(), focused.data());
    }
};

// A returning player's level with unsaved blocks, a damaged progress file
// kept aside at start.
class QuestionOnTop : public Phase {
    Q_OBJECT

    // What each row opens, and a part of it that stays open after Stay.
    QString opened_;

    // The value labels of the canvas's Number blocks.
    QQuickItem* firstNumberValue() const
    {
        QList<QQuickItem*> labels;
        testing::collectShown(game->find("canvasPanel"), QStringLiteral("valueLabel"), labels);
        for (QQuickItem* label : labels) {
            bool isNumber = false;
            if (!label->childItems().isEmpty())
                label->childItems().first()->property("text").toString().toDouble(&isNumber);
            if (isNumber)
                return label;
        }
        return nullptr;
    }

    // Opens the row's panel, picker or overlay; the item that shows it.
    QQuickItem* open(const QString& what)
    {
        if (what == "tutorial") {
            game->click(findShown(game->find("header"), QStringLiteral("tutorialButton")));
            return testing::waitFor([&] { return game->find("pageCounter"); }, "the tutorial's page counter") ? game->find("pageCounter")
                                                                                      : nullptr;
        }
        if (what == "scores panel") {
            if (!game->click("accessPoint") || !game->waitUntilSettled("scoresPanel"))
                return nullptr;
            return game->find("scoresPanel");
        }
        QQuickItem* value = firstNumberValue();
        if (!value)
            return nullptr;
        game->click(value);
        return game->waitUntilSettled("numberField") ? game->find("numberField") : nullptr;
    }

    bool close(const QString& what)
    {
        if (what == "tutorial") {
            while (game->find("nextButton"))
                if (!game->click("nextButton"))
                    return false;
            return game->click("startButton") && testing::waitFor([&] { return !game->find("pageCounter"); }, "the tutorial to end");
        }
        // Gone, not only faded: a panel on its way out still takes clicks.
        const char* button = what == "scores panel" ? "scoresCloseButton" : "doneButton";
        const QString view = what == "scores panel" ? QStringLiteral("scoresPanelView") : QStringLiteral("numberField");
        return game->click(button)
            && testing::waitFor([&] { return !game->window()->findChild<QQuickItem*>(view); }, "the overlay to go");
    }

private slots:
    void initTestCase() { QVERIFY(start(screenshotFolder)); }
    void cleanup() { keepFailure(); }

    // The notice of the kept-aside file covers the title: its button is no
    // element a screen reader may offer meanwhile.
    void theNoticeOverTheTitleHidesIt()
    {
        QUORVANE_TRY_VERIFY(game->find("progressNoticeButton"));
        QVERIFY(game->waitUntilSettled("progressNoticeButton"));
        // The title goes on revealing its button beneath.
        const auto* title = game->window()->findChild<QQuickItem*>(QStringLiteral("loadingScreen"));
        QVERIFY(title);
        QUORVANE_TRY_VERIFY(title->property("showButton").toBool());
        onlyTheLayerIsOffered();
        QVERIFY(!testing::readsOutShown(window(), QStringLiteral("Start game")));
        QCOMPARE(focusName(), QStringLiteral("progressNoticeButton"));
        game->screenshot(QStringLiteral("notice-over-title"));
        // Answered from the keyboard.
        QTest::keyClick(window(), Qt::Key_Space);
        QUORVANE_TRY_VERIFY(!game->find("progressNoticeView"));
        QUORVANE_TRY_VERIFY(testing::readsOutShown(window(), QStringLiteral("Start game")));
    }

    void aLevelWithUnsavedBlocks()
    {
        openFirstLevel();
        // Its checks return from it alone.
        if (QTest::currentTestFailed())
            return;
        const auto unfinished = testing::firstLevelOneColourAway(session());
        QVERIFY(unfinished);
        // Put in as a level load puts a saved session, counted and fitted into
        // view, but with the level's empty start still its baseline.
        session().applySavedWorkspace(*unfinished, false);
        QUORVANE_TRY_VERIFY(session().hasUnsavedChanges());
        // Fit, as a player brings the blocks into view for the picker.
        QList<QQuickItem*> fit;
        testing::collectShown(
            game->find("header"),
            [](const QQuickItem* item) {
                return item->inherits("QQuickAbstractButton") && item->property("text").toString() == "Fit";
            },
            fit);
        QCOMPARE(fit.size(), 1);
        game->click(fit.first());
        QUORVANE_TRY_VERIFY(firstNumberValue()
                    && testing::sceneRect(game->find("canvasPanel")).contains(testing::sceneRect(firstNumberValue())));
    }

    void theCloseQuestionComesOnTop_data()
    {
        QTest::addColumn<QString>("what");
        QTest::newRow("tutorial") << QStringLiteral("tutorial");
        QTest::newRow("scores panel") << QStringLiteral("scores panel");
        QTest::newRow("value picker") << QStringLiteral("value picker");
    }
    void theCloseQuestionComesOnTop()
    {
        QFETCH(QString, what);
        QPointer<QQuickItem> opened = open(what);
        QVERIFY2(opened, qPrintable(what + QStringLiteral(" does not open")));
        const QPointer<QQuickItem> focused = window()->activeFocusItem();
        QVERIFY2(focused, "nothing has the keyboard before the question");

        closeWindow();
        QVERIFY(game->window()->isVisible());
        QUORVANE_TRY_VERIFY(game->find("stayButton"));
        QVERIFY(game->waitUntilSettled("stayButton"));
        QVERIFY(testing::readsOutShown(window(), leaveQuestion));
        onlyTheLayerIsOffered();
        game->screenshot(QStringLiteral("question-over-") + QString(what).replace(' ', '-'));

        // Stay, as a player clicks it: the question goes, what was open stays.
        QVERIFY(game->click("stayButton"));
        QUORVANE_TRY_VERIFY2(!game->find("stayButton"), "the click on Stay did not reach the question");
        QVERIFY(game->window()->isVisible());
        QCOMPARE(game->navigation()->screen(), Screen::Playing);
        QUORVANE_TRY_VERIFY(opened && testing::isShown(opened));
        QUORVANE_TRY_COMPARE(window()->activeFocusItem(), focused.data());
        QVERIFY(close(what));
    }

    // Save and leave over the scores panel saves the level and closes.
    void saveAndLeaveOverThePanelSavesAndGoes()
    {
        QVERIFY(open(QStringLiteral("scores panel")));
        closeWindow();
        QUORVANE_TRY_VERIFY(game->find("saveAndLeaveButton"));
        QVERIFY(game->waitUntilSettled("saveAndLeaveButton"));
        QVERIFY(game->click("saveAndLeaveButton"));
        QVERIFY(windowGoes());
        const auto saved =
            PlayerProgressStore(testing::dataFolder().absolutePath().toStdString()).session("ch1-l01");
        QVERIFY(saved);
        QVERIFY(!saved->workspace.rootBlocks().empty());
    }
};

// The first level solved on a full disk.
class NoticesOnAFullDisk : public Phase {
    Q_OBJECT

    QQuickItem* completion() const { return game->find("completionOverlay"); }

private slots:
    void initTestCase()
    {
        QVERIFY(start(screenshotFolder));
        openFirstLevel();
    }
    void cleanup() { keepFailure(); }

    // The failed save's notice comes over the story overlay; a close then
    // tells what would be lost, alone: the notice waits under nothing, hidden
    // from the eye and the screen reader, and comes back after.
    void oneNoticeAtATime()
    {
        const auto solution = session().buildReferenceWorkspace(*LevelSolutionCatalog::solutionBlueprint("ch1-l01"));
        QVERIFY(solution);
        session().recordUndoCheckpoint();
        session().controller().setWorkspace(*solution);
        // Whoever swaps in a whole document counts its blocks.
        session().controller().refreshBlockCount();
        QUORVANE_TRY_VERIFY(screen()->isCompletionOverlayPresented());
        QUORVANE_TRY_VERIFY(game->find("progressNoticeButton"));
        QVERIFY(game->waitUntilSettled("progressNoticeButton"));
        onlyTheLayerIsOffered();
        const QStringList notice = testing::readOutNames(window(), QStringLiteral("progressNoticeParagraph"));
        QCOMPARE(notice.size(), 1);

        closeWindow();
        QVERIFY(game->window()->isVisible());
        QUORVANE_TRY_VERIFY(game->find("unsavedAtClose"));
        QVERIFY(game->waitUntilSettled("unsavedAtClose"));
        QVERIFY2(!game->find("progressNoticeView"), "the notice of the failed save shows with what closing would lose");
        QCOMPARE(testing::readOutNames(window(), QStringLiteral("progressNoticeParagraph")), QStringList());
        QVERIFY(!testing::readsOutShown(window(), notice.first()));
        QVERIFY(testing::readsOutShown(window(), lossTitle));
        onlyTheLayerIsOffered();
        game->screenshot(QStringLiteral("one-notice-at-a-time"));

        game->click(findShown(game->find("unsavedAtClose"), QStringLiteral("dialogCancel")));
        QUORVANE_TRY_VERIFY(!game->find("unsavedAtClose"));
        QUORVANE_TRY_VERIFY(game->find("progressNoticeButton"));
        QVERIFY(game->waitUntilSettled("progressNoticeButton"));
        QCOMPARE(testing::readOutNames(window(), QStringLiteral("progressNoticeParagraph")), notice);
        QVERIFY(game->click("progressNoticeButton"));
        QUORVANE_TRY_VERIFY(!game->find("progressNoticeView"));
    }

    // The story overlay covers the level: none of the level's controls is
    // offered; what closing would lose comes above the overlay.
    void theStoryOverlayHidesTheLevel()
    {
        QVERIFY(completion());
        QUORVANE_TRY_COMPARE(offeredUnder(window(), {completion(), game->find("accessPoint")}), QStringList());
        closeAndKeepPlaying(QStringLiteral("loss-over-story"));
        QVERIFY(screen()->isCompletionOverlayPresented());
        // Its buttons come once the reward's swarm has played.
        QUORVANE_TRY_VERIFY(findShown(completion(), QStringLiteral("backButton")));
        QVERIFY(game->waitUntilSettled("completionOverlay"));
        game->click(findShown(completion(), QStringLiteral("backButton")));
        QUORVANE_TRY_COMPARE(game->navigation()->screen(), Screen::LevelSelection);
        QVERIFY(game->waitUntilSettled("levelBoard_1"));
    }

    void theLossComesAboveEachMenu_data()
    {
        QTest::addColumn<QStringList>("opening");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("closing");
        QTest::newRow("main menu") << QStringList{QStringLiteral("menuButton")} << QStringLiteral("mainMenu")
                                   << QStringList{QStringLiteral("menuItem_close")};
        QTest::newRow("language menu") << QStringList{QStringLiteral("menuButton"), QStringLiteral("menuItem_language")}
                                       << QStringLiteral("languageMenu")
                                       << QStringList{QStringLiteral("menuItem_en"), QStringLiteral("menuItem_close")};
        QTest::newRow("scores panel") << QStringList{QStringLiteral("accessPoint")} << QStringLiteral("scoresPanel")
                                      << QStringList{QStringLiteral("scoresCloseButton")};
    }
    void theLossComesAboveEachMenu()
    {
        QFETCH(QStringList, opening);
        QFETCH(QString, shown);
        QFETCH(QStringList, closing);
        for (const QString& button : opening)
            QVERIFY(game->click(qPrintable(button)));
        QVERIFY(game->waitUntilSettled(shown));
        QVERIFY2(window()->activeFocusItem(), "the menu or panel does not have the keyboard");
        closeAndKeepPlaying(QStringLiteral("loss-over-") + shown);
        QUORVANE_TRY_VERIFY(game->find(shown));
        for (const QString& button : closing)
            QVERIFY(game->click(qPrintable(button)));
        QUORVANE_TRY_VERIFY(!game->find(shown));
    }

    // Close anyway closes.
    void closingAnywayGoes()
    {
        closeWindow();
        QUORVANE_TRY_VERIFY(game->find("unsavedAtClose"));
        QVERIFY(game->waitUntilSettled("unsavedAtClose"));
        game->click(findShown(game->find("unsavedAtClose"), QStringLiteral("dialogConfirm")));
        QVERIFY(windowGoes());
    }
};

// The first level solved on a full disk: Return on a layer over its reward
// screen (the notice of the failed save, what closing would lose, the
// scores panel) presses that layer's button, never the reward's Next level
// beneath it.
class ReturnOverTheReward : public Phase {
    Q_OBJECT

    // Brings the row's layer over the reward, the keyboard on the button
    // Return should press; the name of the item that shows the layer.
    QString bringLayer(const QString& layer)
    {
        // The notice comes as the level is solved, before the reward has
        // come in beneath it; the others once the reward stands whole.
        if (layer != "notice") {
            QQuickItem* const completion = game->find("completionOverlay");
            if (!completion
                || !testing::waitFor([&] { return findShown(completion, QStringLiteral("backButton")); },
                                     "the reward's buttons")
                || !game->waitUntilSettled("completionOverlay"))
                return {};
        }
        if (layer == "notice") {
            if (!testing::waitFor([&] { return game->find("progressNoticeButton"); }, "the notice of the failed save")
                || !game->waitUntilSettled("progressNoticeButton"))
                return {};
            return QStringLiteral("progressNoticeView");
        }
        if (layer == "loss") {
            closeWindow();
            if (!testing::waitFor([&] { return game->find("unsavedAtClose"); }, "what closing would lose")
                || !game->waitUntilSettled("unsavedAtClose"))
                return {};
            return QStringLiteral("unsavedAtClose");
        }
        if (!game->click("accessPoint") || !game->waitUntilSettled("scoresPanel"))
            return {};
        // Its close button, reached by Tab as a player reaches it.
        if (layer == "close button")
            for (int tab = 0; tab < 20 && focusName() != QStringLiteral("scoresCloseButton"); ++tab)
                QTest::keyClick(window(), Qt::Key_Tab);
        return QStringLiteral("scoresPanelView");
    }

private slots:
    void initTestCase()
    {
        QVERIFY(start(screenshotFolder));
        // The window a player types into: the reward's Return is the
        // window's shortcut, which only the active window's keys reach.
        game->window()->requestActivate();
        QUORVANE_TRY_COMPARE(QGuiApplication::focusWindow(), static_cast<QWindow*>(game->window()));
        openFirstLevel();
        QVERIFY(!QTest::currentTestFailed());
        QVERIFY(solve(QStringLiteral("ch1-l01")));
    }
    void cleanup() { keepFailure(); }

    // With the keyboard on a button of the layer, or on the scores panel as
    // it opens, where Return has no button to press.
    void returnPressesTheLayersButton_data()
    {
        QTest::addColumn<QString>("layer");
        // Which button the keyboard is on; empty for none.
        QTest::addColumn<QString>("button");
        QTest::newRow("notice of the failed save") << QStringLiteral("notice") << QStringLiteral("progressNoticeButton");
        QTest::newRow("what closing would lose") << QStringLiteral("loss") << QStringLiteral("dialogCancel");
        QTest::newRow("scores panel") << QStringLiteral("panel") << QString();
        QTest::newRow("scores panel's close button") << QStringLiteral("close button")
                                                     << QStringLiteral("scoresCloseButton");
    }
    void returnPressesTheLayersButton()
    {
        QFETCH(QString, layer);
        QFETCH(QString, button);
        const QString shown = bringLayer(layer);
        QVERIFY2(!shown.isEmpty(), qPrintable(QStringLiteral("the %1 did not come over the reward").arg(layer)));
        if (!button.isEmpty())
            QCOMPARE(focusName(), button);
        game->screenshot(QStringLiteral("return-over-the-reward-") + QString(layer).replace(u' ', u'-'));

        QTest::keyClick(window(), Qt::Key_Return);
        if (!button.isEmpty())
            QUORVANE_TRY_VERIFY2(!window()->findChild<QQuickItem*>(shown),
                                 qPrintable(QStringLiteral("Return did not press the %1's button").arg(layer)));
        QVERIFY(window()->isVisible());
        // The reward stays as it was: its Next level neither begun nor done.
        QCOMPARE(game->navigation()->screen(), Screen::Playing);
        QCOMPARE(game->navigation()->playingLevel().levelID(), QStringLiteral("ch1-l01"));
        QVERIFY(screen()->isCompletionOverlayPresented());
        const QQuickItem* reward = window()->findChild<QQuickItem*>(QStringLiteral("rewardStage"));
        QVERIFY2(reward && reward->property("shown").toBool(), "the reward screen went");
        const QObject* rewardView = reward->property("item").value<QObject*>();
        QVERIFY(rewardView);
        QVERIFY2(!rewardView->property("isDismissing").toBool(), "the reward screen took Return for its Next level");
        if (button.isEmpty()) {
            QTest::keyClick(window(), Qt::Key_Escape);
            QUORVANE_TRY_VERIFY(!window()->findChild<QQuickItem*>(shown));
        }
    }
};

// --- The test ctest runs

class ModalLayerGameTest : public QObject {
    Q_OBJECT

    void runPhase(const QString& phase)
    {
        testing::PhaseHome home;
        QVERIFY(home.seeIntroductions());
        // Each phase walks every panel, menu and overlay in turn: twice a
        // phase's usual bound.
        QProcess run;
        testing::GameWindowRun::startOnHome(run, home.folder(), {QStringLiteral("--phase"), phase});
        QVERIFY(run.waitForStarted(testing::waitMilliseconds()));
        QVERIFY2(run.waitForFinished(2 * testing::phaseWaitMilliseconds()), "the phase did not end");
        QCOMPARE(run.exitStatus(), QProcess::NormalExit);
        QCOMPARE(run.exitCode(), 0);
    }

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QFAIL("This test needs an X display: run it through the test command, which starts Xvfb.");
    }

    void theQuestionComesOnTop() { runPhase(QStringLiteral("question")); }

    void noticesOnAFullDisk_data()
    {
        QTest::addColumn<QString>("phase");
        QTest::newRow("one at a time") << QStringLiteral("full");
        QTest::newRow("return over the reward") << QStringLiteral("return");
    }
    void noticesOnAFullDisk()
    {
        QFETCH(QString, phase);
        QTemporaryDir probe;
        const testing::ScratchFileSystem disk(probe.path().toStdString(), 64 * 1024);
        if (!disk.unavailable().empty())
            QSKIP("This machine cannot give the game a data folder that fails writes.");
        runPhase(phase);
    }
};

// One phase, in this process: its data folder prepared before the game starts.
int runPhase(int argc, char* argv[])
{
    const QByteArray phase = argv[2];
    const std::filesystem::path folder = std::filesystem::path(qgetenv("XDG_DATA_HOME").toStdString()) / "Quorvane";
    const auto seed = [&](const char* name, const QByteArray& content) {
        return writeFile(QString::fromStdString((folder / name).string()), content);
    };
    char* arguments[] = {argv[0]};
    if (phase == "question") {
        QGuiApplication app(argc, argv);
        // As when a screen reader is running.
        QAccessible::setActive(true);
        testing::GameWindowRun::prepareApplication();
        if (!seed(TutorialProgressStore::fileName, "[\"ch1-l01\"]") || !seed(PlayerProgressStore::fileName, "{"))
            return 1;
        QuestionOnTop test;
        return QTest::qExec(&test, 1, arguments);
    }
    // Before any thread starts, so the whole game sees this folder.
    testing::ScratchFileSystem disk(folder, 256 * 1024);
    if (!disk.unavailable().empty()) {
        qWarning("no data folder of the test's own: %s", disk.unavailable().c_str());
        return 1;
    }
    QGuiApplication app(argc, argv);
    QAccessible::setActive(true);
    testing::GameWindowRun::prepareApplication();
    // The tutorial was seen, so solving the level is the first save.
    if (!seed(TutorialProgressStore::fileName, "[\"ch1-l01\"]") || !disk.fill())
        return 1;
    if (phase == "return") {
        ReturnOverTheReward test;
        return QTest::qExec(&test, 1, arguments);
    }
    NoticesOnAFullDisk test;
    return QTest::qExec(&test, 1, arguments);
}

} // namespace
} // namespace quorvane

static int runTest(int argc, char* argv[])
{
    return quorvane::testing::runPhaseOrTest<quorvane::ModalLayerGameTest>(argc, argv, quorvane::runPhase);
}

#include "ModalLayerGameTest.moc"
QUORVANE_MAIN_ENDING_PROCESS(runTest)
