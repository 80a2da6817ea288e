// SPDX-License-Identifier: GPL-3.0-or-later
// What the game's real window tells a screen reader, read through the
// accessibility interfaces its items expose, from a first launch on: the
// title's button is hidden under the start-up video and the mission brief;
// in the first level, Undo and Redo with nothing to undo are disabled, the
// axis gizmo's switch is named after its label and the canvas's hint tells
// only what the canvas does; a chapter still to come
// is a disabled tab; the reset, exit and leave questions carry their
// question, and once closed, they and the menu are hidden; a placed Number
// block says its value. Nothing faded out is ever reported shown.
#include "RootNavigationAdapter.h"
#include "support/AccessibleTree.h"
#include "support/GameWindowRun.h"
#include "support/ProcessEndingMain.h"
#include "support/ShownItems.h"
#include "ui/bridge/WorkspaceAdapter.h"
#include "ui/game/GameScreenAdapter.h"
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

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QFAIL("This test needs an X display: run it through the test command, which starts Xvfb.");
        game = std::make_unique<testing::GameWindowRun>(QStringLiteral(QUORVANE_SCREENSHOT_DIR));
        QVERIFY(window());
        QVERIFY(testing::waitForExposed(window()));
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
        QCOMPARE(shownButHidden(window()), QStringList());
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
