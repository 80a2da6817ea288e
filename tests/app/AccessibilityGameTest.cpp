// SPDX-License-Identifier: GPL-3.0-or-later
// What the game's real window tells a screen reader, read through the
// accessibility interfaces its items expose, from a first launch on: the
// title's button is hidden under the start-up video and the mission brief;
// in the first level, Undo and Redo with nothing to undo are disabled, the
// axis gizmo's switch is named after its label and the canvas's hint tells
// only what the canvas does; a chapter still to come
// is a disabled tab; the reset, exit and leave questions carry their
// question, and once closed, they and the menu are hidden; a placed Number
// block says its value. Nothing faded out is ever reported shown. Each menu,
// question and panel over the board and over a level, opened and answered
// with Tab, Space and Escape alone, is all a screen reader meets while it
// shows, keeps the keyboard to itself, and hands it back where it was.
// The empty scores panel says that no time is kept yet; the reward screen's
// buttons are offered only once they are drawn.
#include "RootNavigationAdapter.h"
#include "support/AccessibleTree.h"
#include "support/GameWindowRun.h"
#include "support/ProcessEndingMain.h"
#include "support/ShownItems.h"
#include "ui/bridge/WorkspaceAdapter.h"
#include "ui/game/GameScreenAdapter.h"

#pragma push_macro("emit")
#undef emit
#include "editor/WorkspaceController.h"
#include "game/solutions/LevelSolutionCatalog.h"
#pragma pop_macro("emit")
#include "support/WaitBound.h"

#include <QAccessible>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <functional>
#include <memory>
#include <set>

Q_IMPORT_QML_PLUGIN(Quorvane_AppPlugin)

namespace quorvane {
namespace {

using Screen = RootNavigationAdapter::Screen;
using testing::centreOf;
using testing::sceneRect;

QAccessibleInterface* accessible(QObject* object)
{
    return object ? QAccessible::queryAccessibleInterface(object) : nullptr;
}

QString focusName(QQuickWindow* window)
{
    const QQuickItem* focus = window->activeFocusItem();
    return focus ? focus->objectName() : QStringLiteral("<none>");
}

QString nameOf(QObject* object)
{
    QAccessibleInterface* face = accessible(object);
    return face ? face->text(QAccessible::Name) : QStringLiteral("<no interface>");
}

bool isHidden(QObject* object)
{
    QAccessibleInterface* face = accessible(object);
    return face && face->state().invisible;
}

bool isDisabled(QObject* object)
{
    QAccessibleInterface* face = accessible(object);
    return face && face->state().disabled;
}

// The elements a screen reader takes as shown while the player sees
// nothing of them: faded out to nothing, or inside something that is.
QStringList shownButHidden(QQuickWindow* window)
{
    QList<QAccessibleInterface*> all;
    testing::collectAccessible(QAccessible::queryAccessibleInterface(window), all);
    QStringList hidden;
    for (QAccessibleInterface* face : all) {
        const auto* item = qobject_cast<const QQuickItem*>(face->object());
        if (item && !face->state().invisible && testing::effectiveOpacity(item) < 0.01)
            hidden << QStringLiteral("%1 \"%2\"").arg(QDebug::toString(item), face->text(QAccessible::Name));
    }
    return hidden;
}

class AccessibilityGameTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::GameWindowRun> game;

    QQuickWindow* window() const { return game->window(); }
    RootNavigationAdapter* navigation() const { return game->navigation(); }
    GameScreenAdapter* screen() const { return navigation()->gameScreen(); }
    // An item of that name whether shown or not.
    QQuickItem* anyItem(const char* name) const
    {
        QList<QQuickItem*> found;
        const std::function<void(QQuickItem*)> visit = [&](QQuickItem* item) {
            for (QQuickItem* child : item->childItems()) {
                if (child->objectName() == QLatin1String(name))
                    found.append(child);
                visit(child);
            }
        };
        visit(game->root());
        return found.isEmpty() ? nullptr : found.first();
    }

    QList<const QQuickItem*> items(const QStringList& names) const
    {
        QList<const QQuickItem*> found;
        for (const QString& name : names)
            found << anyItem(qPrintable(name));
        return found;
    }

    // Tabs through the window as a keyboard player does until the named
    // control has the keyboard; false when it never comes. Every stop on the
    // way lies inside one of the layers when they are given: what a layer
    // covers takes no key.
    bool tabTo(const QString& name, const QList<const QQuickItem*>& layers)
    {
        for (int stop = 0; stop < 80; ++stop) {
            if (focusName(window()) == name)
                return true;
            QTest::keyClick(window(), Qt::Key_Tab);
            const QQuickItem* focus = window()->activeFocusItem();
            const bool onTop = std::any_of(layers.begin(), layers.end(), [&](const QQuickItem* layer) {
                return layer && (layer == focus || layer->isAncestorOf(focus));
            });
            if (!layers.isEmpty() && focus && !onTop) {
                qWarning() << "Tab took the keyboard under the layer, to" << focus;
                return false;
            }
        }
        qWarning() << "Tab never came to" << name << "; the keyboard is on" << focusName(window());
        return false;
    }

    // A keyboard player's steps: Space on each named control, reached by
    // Tab; ">name" only reaches it; "=name" checks that the keyboard is on
    // it; "Escape" and "Close" (the window's close button) as they say.
    bool play(const QStringList& steps, const QList<const QQuickItem*>& layers = {})
    {
        for (const QString& step : steps) {
            if (step == QLatin1String("Escape")) {
                QTest::keyClick(window(), Qt::Key_Escape);
            } else if (step == QLatin1String("Close")) {
                window()->close();
            } else if (step.startsWith(QLatin1Char('='))) {
                if (focusName(window()) != step.mid(1)) {
                    qWarning() << "the keyboard is on" << focusName(window()) << "instead of" << step.mid(1);
                    return false;
                }
            } else if (!tabTo(step.startsWith(QLatin1Char('>')) ? step.mid(1) : step, layers)) {
                return false;
            } else if (!step.startsWith(QLatin1Char('>'))) {
                QTest::keyClick(window(), Qt::Key_Space);
            }
        }
        return true;
    }

    // One row of a layer table: opened by the keyboard, the layer (the first
    // of `layers`, the others lying above or beside it) is all that a screen
    // reader meets and has the keyboard; answered, it goes, and the keyboard
    // is back on the control that had it, with all it covered offered again.
    void coverAndGiveBack()
    {
        QFETCH(QStringList, opening);
        QFETCH(QStringList, layers);
        QFETCH(QStringList, answering);
        QFETCH(QString, returnsTo);
        QVERIFY(play(opening));
        QVERIFY(game->waitUntilSettled(layers.first()));
        const QQuickItem* layer = game->find(layers.first());
        QUORVANE_TRY_COMPARE(testing::offeredUnder(window(), items(layers)), QStringList());
        QVERIFY2(layer == window()->activeFocusItem() || layer->isAncestorOf(window()->activeFocusItem()),
                 qPrintable(QStringLiteral("the keyboard stayed on ") + focusName(window())));
        game->screenshot(QStringLiteral("covered-by-") + QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-'));

        QVERIFY(play(answering, items(layers)));
        QUORVANE_TRY_VERIFY(!game->find(layers.first()));
        QUORVANE_TRY_COMPARE(focusName(window()), returnsTo);
        QVERIFY2(!isHidden(window()->activeFocusItem()), "the keyboard came back to a control still hidden");
        // Once the layer has faded out.
        QUORVANE_TRY_COMPARE(shownButHidden(window()), QStringList());
    }

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QFAIL("This test needs an X display: run it through the test command, which starts Xvfb.");
        game = std::make_unique<testing::GameWindowRun>(QStringLiteral(QUORVANE_SCREENSHOT_DIR));
        QVERIFY(window());
        QVERIFY(testing::waitForExposed(window()));
    }

    // A failed row leaves open what it opened: it is answered here, so that
    // the next row starts on the board or the level as a player left it.
    void cleanup()
    {
        if (!QTest::currentTestFailed())
            return;
        const char* answers[] = {"dialogCancel", "stayButton", "scoresCloseButton", "menuItem_en", "menuItem_close"};
        for (const char* answer : answers)
            if (game->find(answer) && game->click(answer))
                (void)testing::waitFor([&] { return !game->find(answer); }, "the answered layer to go");
    }

    // The title screen lies under the start-up video and then the mission
    // brief; its button is no element a screen reader may offer meanwhile.
    // The brief of a first launch leads straight into the first level.
    void theTitlesButtonIsHiddenUnderTheIntroductions()
    {
        QUORVANE_TRY_VERIFY(game->find("skipButton"));
        // The title goes on revealing its button beneath.
        QUORVANE_TRY_VERIFY(anyItem("loadingScreen") && anyItem("loadingScreen")->property("showButton").toBool());
        QCOMPARE(nameOf(anyItem("startButton")), QStringLiteral("Start game"));
        QVERIFY2(isHidden(anyItem("startButton")), "the title's button is offered under the start-up video");
        QVERIFY(!testing::readsOutShown(window(), QStringLiteral("Start game")));
        QCOMPARE(shownButHidden(window()), QStringList());

        QVERIFY(game->skipStartupVideo());
        QVERIFY(game->waitUntilSettled("beginButton"));
        QVERIFY2(isHidden(anyItem("startButton")), "the title's button is offered under the mission brief");
        QVERIFY(!testing::readsOutShown(window(), QStringLiteral("Start game")));
        QCOMPARE(shownButHidden(window()), QStringList());
        game->screenshot(QStringLiteral("mission-brief"));

        QVERIFY(game->click("beginButton"));
        QUORVANE_TRY_COMPARE(navigation()->screen(), Screen::Playing);
    }

    // Nothing to undo or redo yet: both are disabled. The gizmo's switch
    // goes by its label.
    void theLevelScreenNamesItsControls()
    {
        QUORVANE_TRY_VERIFY(screen() && screen()->isPanelsVisible());
        // The first level opens with its tutorial, the side panels dimmed.
        QVERIFY(game->waitUntilSettled("canvasPanel"));
        QCOMPARE(nameOf(game->find("undoButton")), QStringLiteral("Undo"));
        QVERIFY2(isDisabled(game->find("undoButton")), "Undo is offered with nothing to undo");
        QCOMPARE(nameOf(game->find("redoButton")), QStringLiteral("Redo"));
        QVERIFY(isDisabled(game->find("redoButton")));

        auto* gizmoSwitch = game->find("gizmoToggle")->property("switchItem").value<QQuickItem*>();
        QCOMPARE(nameOf(gizmoSwitch), QStringLiteral("Axis Gizmo"));
        QVERIFY(accessible(gizmoSwitch)->state().checked);
        // The canvas's hint promises only what the canvas does: blocks move
        // by a long press; empty space neither pans nor pinches.
        QCOMPARE(accessible(anyItem("workspace_canvas"))->text(QAccessible::Description),
                 QStringLiteral("Long press blocks to drag and connect"));
        game->screenshot(QStringLiteral("first-level"));
        QCOMPARE(shownButHidden(window()), QStringList());

        // Nothing changed: back leaves at once.
        QVERIFY(game->click("backButton"));
        QUORVANE_TRY_COMPARE(navigation()->screen(), Screen::LevelSelection);
    }

    void aChapterStillToComeIsADisabledTab()
    {
        QVERIFY(game->waitUntilSettled("chapterTab_1"));
        QVERIFY(!isDisabled(game->find("chapterTab_1")));
        QVERIFY(!isDisabled(game->find("chapterTab_2")));
        QVERIFY2(isDisabled(game->find("chapterTab_3")), "a chapter to come is offered as an enabled tab");
        QVERIFY(isDisabled(game->find("chapterTab_4")));
    }

    // Each question carries its own text, not only its buttons; closed, the
    // menu and the questions are hidden.
    void theQuestionsSayWhatTheyAsk_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("question");
        QTest::newRow("reset") << "menuItem_reset" << "resetConfirmation" << "Reset saved progress?";
        QTest::newRow("exit") << "menuItem_exit" << "exitConfirmation" << "Exit Quorvane?";
    }

    void theQuestionsSayWhatTheyAsk()
    {
        QFETCH(QString, item);
        QFETCH(QString, dialog);
        QFETCH(QString, question);
        QVERIFY(!testing::readsOutShown(window(), question));
        QVERIFY(game->click("menuButton"));
        QVERIFY(game->click(qPrintable(item)));
        QVERIFY(game->waitUntilSettled(qPrintable(dialog)));
        QCOMPARE(nameOf(game->find(qPrintable(dialog))), question);
        QVERIFY2(testing::readsOutShown(window(), question), "the question is not in the accessibility tree");
        game->screenshot(dialog);

        QVERIFY(game->click("dialogCancel"));
        QUORVANE_TRY_VERIFY(!game->find(qPrintable(dialog)));
        QUORVANE_TRY_VERIFY(!testing::readsOutShown(window(), question));
        QUORVANE_TRY_VERIFY2(!testing::readsOutShown(window(), QStringLiteral("Reset saved progress")),
                             "the closed menu is still offered");
        // Once the menu has faded out: its items, hidden from the first
        // step of the fade, say nothing of its panel.
        QUORVANE_TRY_VERIFY2(shownButHidden(window()).isEmpty(),
                             qPrintable(shownButHidden(window()).join(QStringLiteral(", "))));
    }

    // Over the board: the two menus, the two questions and the scores panel.
    void theBoardHidesUnderEachMenu_data()
    {
        QTest::addColumn<QStringList>("opening");
        QTest::addColumn<QStringList>("layers");
        QTest::addColumn<QStringList>("answering");
        QTest::addColumn<QString>("returnsTo");
        QTest::newRow("main menu") << QStringList{"menuButton"} << QStringList{"mainMenu"}
                                   << QStringList{"menuItem_close"} << "menuButton";
        // A language chosen leads back to the main menu, on its language button.
        QTest::newRow("language menu") << QStringList{"menuButton", "menuItem_language"}
                                       << QStringList{"languageMenu", "mainMenu"}
                                       << QStringList{"menuItem_en", "=menuItem_language", "menuItem_close"}
                                       << "menuButton";
        // The access point stands above the questions, not under them. A
        // question comes with the keyboard on the answer that changes nothing.
        QTest::newRow("reset question") << QStringList{"menuButton", "menuItem_reset"}
                                        << QStringList{"resetConfirmation", "accessPoint"}
                                        << QStringList{"=dialogCancel", "Escape"} << "menuButton";
        QTest::newRow("exit question") << QStringList{"menuButton", "menuItem_exit"}
                                       << QStringList{"exitConfirmation", "accessPoint"}
                                       << QStringList{"=dialogCancel", "dialogCancel"} << "menuButton";
        QTest::newRow("scores panel") << QStringList{"accessPoint"} << QStringList{"scoresPanelView"}
                                      << QStringList{"Escape"} << "accessPoint";
    }
    void theBoardHidesUnderEachMenu()
    {
        QVERIFY(game->waitUntilSettled("chapterTab_1"));
        coverAndGiveBack();
        QVERIFY(!isHidden(game->find("chapterTab_1")));
    }

    // With no level solved yet, the scores panel says so, to the eye and to
    // a screen reader alike.
    void theEmptyScoresPanelSaysSo()
    {
        QVERIFY(game->click("accessPoint"));
        QVERIFY(game->waitUntilSettled("scoresNoTimes"));
        QVERIFY2(testing::readsOutShown(window(), QStringLiteral("No best times yet: solve a level to set one.")),
                 "the panel's word on the missing times is not in the accessibility tree");
        QTest::keyClick(window(), Qt::Key_Escape);
        QUORVANE_TRY_VERIFY(!game->find("scoresPanelView"));
    }

    // A Number block given a value says that value; leaving with the change
    // asks first, and says what it asks.
    void aPlacedNumberSaysItsValue()
    {
        QVERIFY(game->openLevel("ch1-l04", 1));
        QVERIFY(game->waitUntilSettled("palette_block_Number"));
        WorkspaceAdapter* workspace = screen()->session()->workspace();
        const auto before = workspace->blockCount();
        game->drag(centreOf(game->find("palette_block_Number")),
                   sceneRect(game->find("workspace_canvas")).center().toPoint(), 5);
        QUORVANE_TRY_COMPARE(workspace->blockCount(), before + 1);
        QString number;
        for (const auto& [id, block] : workspace->controller().workspace().get().blocks)
            number = QString::fromStdString(id.toString());
        QVERIFY(workspace->setNumberValue(number, 12));
        const QString view = QStringLiteral("block ") + number;
        QVERIFY(game->waitUntilSettled(view));
        QCOMPARE(nameOf(game->find(view)), QStringLiteral("Number block"));
        QUORVANE_TRY_COMPARE(accessible(game->find(view))->text(QAccessible::Description), QStringLiteral("Quorvane: 12"));
        QVERIFY(!isDisabled(game->find("undoButton")));

        QVERIFY(game->click("backButton"));
        QVERIFY(game->waitUntilSettled("leaveConfirmation"));
        QVERIFY2(testing::readsOutShown(window(), QStringLiteral("Save progress before leaving?")),
                 "the leave question is not in the accessibility tree");
        game->screenshot(QStringLiteral("leave-question"));
        QVERIFY(game->click("stayButton"));
        QUORVANE_TRY_VERIFY(!testing::readsOutShown(window(), QStringLiteral("Save progress before leaving?")));
    }

    // Over the level with the unsaved Number: the leave question, asked by
    // Back or by the window's close button, and the scores panel.
    void theLevelHidesUnderEachLayer_data()
    {
        QTest::addColumn<QStringList>("opening");
        QTest::addColumn<QStringList>("layers");
        QTest::addColumn<QStringList>("answering");
        QTest::addColumn<QString>("returnsTo");
        QTest::newRow("question from back") << QStringList{"backButton"} << QStringList{"leaveConfirmation"}
                                            << QStringList{"stayButton"} << "backButton";
        QTest::newRow("question from closing") << QStringList{">undoButton", "Close"}
                                               << QStringList{"leaveConfirmation"} << QStringList{"Escape"}
                                               << "undoButton";
        QTest::newRow("scores panel over level") << QStringList{"accessPoint"} << QStringList{"scoresPanelView"}
                                                 << QStringList{"scoresCloseButton"} << "accessPoint";
    }
    void theLevelHidesUnderEachLayer()
    {
        QCOMPARE(navigation()->screen(), Screen::Playing);
        coverAndGiveBack();
        QCOMPARE(navigation()->screen(), Screen::Playing);
        QVERIFY(window()->isVisible());
        QVERIFY(!isHidden(game->find("undoButton")));
    }

    // The reward screen reveals its buttons last: in no frame before they
    // are drawn is any of them offered to a screen reader as showing, and
    // once drawn each is.
    void theRewardScreensButtonsAreOfferedOnceDrawn()
    {
        // The level's reference solution, put in as a level load does.
        SceneViewModel& session = screen()->session()->session();
        const auto blueprint = LevelSolutionCatalog::solutionBlueprint("ch1-l04");
        const auto solution = blueprint ? session.buildReferenceWorkspace(*blueprint) : std::nullopt;
        QVERIFY(solution);

        const QStringList names{QStringLiteral("primaryButton"), QStringLiteral("backButton"),
                                QStringLiteral("replayButton")};
        // Whether faded out or not.
        const auto rewardButtons = [&] {
            QList<QQuickItem*> found;
            const std::function<void(QQuickItem*)> visit = [&](QQuickItem* item) {
                for (QQuickItem* child : item->childItems()) {
                    if (!child->isVisible())
                        continue;
                    if (names.contains(child->objectName()))
                        found.append(child);
                    visit(child);
                }
            };
            if (QQuickItem* overlay = anyItem("completionOverlay"))
                visit(overlay);
            return found;
        };
        // Looked at as each frame is prepared.
        QStringList offeredUndrawn;
        int undrawnFrames = 0;
        const auto connection = connect(window(), &QQuickWindow::afterAnimating, this, [&] {
            if (!anyItem("completionOverlay"))
                return;
            for (QQuickItem* button : rewardButtons()) {
                if (testing::effectiveOpacity(button) >= 0.01)
                    continue;
                ++undrawnFrames;
                if (!isHidden(button) && !offeredUndrawn.contains(button->objectName()))
                    offeredUndrawn << button->objectName();
            }
        });
        session.recordUndoCheckpoint();
        session.controller().setWorkspace(*solution);
        QUORVANE_TRY_VERIFY(screen()->isCompletionOverlayPresented());
        QUORVANE_TRY_VERIFY(rewardButtons().size() == 3);
        const bool settled = game->waitUntilSettled("primaryButton");
        disconnect(connection);
        QVERIFY(settled);
        game->screenshot(QStringLiteral("reward-screen"));
        QVERIFY2(undrawnFrames > 0, "no frame showed the reward screen before its buttons");
        QVERIFY2(offeredUndrawn.isEmpty(),
                 qPrintable(QStringLiteral("offered as showing before drawn: ") + offeredUndrawn.join(QStringLiteral(", "))));
        for (QQuickItem* button : rewardButtons())
            QVERIFY2(!isHidden(button), qPrintable(button->objectName() + QStringLiteral(" is drawn but hidden from a screen reader")));
    }
};

} // namespace
} // namespace quorvane

static int runTest(int argc, char* argv[])
{
    // A fresh home: the game starts as on its first launch.
    QTemporaryDir home;
    for (const char* variable : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
        qputenv(variable, QFile::encodeName(home.filePath(QString::fromLatin1(variable))));
    QGuiApplication app(argc, argv);
    // As when a screen reader is running.
    QAccessible::setActive(true);
    quorvane::testing::GameWindowRun::prepareApplication();
    quorvane::AccessibilityGameTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "AccessibilityGameTest.moc"
QUORVANE_MAIN_ENDING_PROCESS(runTest)
