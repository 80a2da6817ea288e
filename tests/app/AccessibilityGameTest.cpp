// SPDX-License-Identifier: GPL-3.0-or-later
// What the game's real window tells a screen reader and lets a keyboard do,
// read through the accessibility interfaces its items expose, from a first
// launch on: the title's button is hidden under the start-up video and the
// mission brief; in the first level, Undo and Redo with nothing to undo are
// disabled, the axis gizmo's switch is named after its label and the
// canvas's hint tells only what the canvas does; a chapter still to come is
// a disabled tab; the reset, exit and leave questions carry their question,
// and once closed, they and the menu are hidden; a placed Number block says
// its value. Nothing faded out is ever reported shown.
//
// Each layer (menu, question, panel, picker, tutorial) over the board and
// over a level, opened and answered with the keyboard, is all a screen
// reader meets while it shows and keeps the keyboard to itself, on its first
// control; a click where a covered control lies and the level's undo and
// redo shortcuts do nothing meanwhile; answered (the menus by Escape too), it
// hands the keyboard back where it was. Every control Tab comes to (the gizmo's
// switch, the picker's field and swatches among them) is drawn with the focus
// mark, and a question opens with the mark on the answer Space and Return
// press; the level after its tutorial and the board after a level left have
// the keyboard on a control, marked. The reward screen's buttons are offered
// to a screen reader only once drawn, are reached by Tab, the screen opens on
// Next level, and Return presses the marked button. The empty scores panel
// says that no time is kept yet. Leaving with the keyboard, and undo under
// the leave question, save what the player sees.
#include "RootNavigationAdapter.h"
#include "support/AccessibleTree.h"
#include "support/DataFolder.h"
#include "support/GamePhase.h"
#include "support/ProcessEndingMain.h"
#include "support/ShownItems.h"
#include "ui/bridge/SessionAdapter.h"
#include "ui/bridge/UndoAdapter.h"
#include "ui/bridge/WorkspaceAdapter.h"
#include "ui/game/GameScreenAdapter.h"

#include "support/WaitBound.h"

#pragma push_macro("emit")
#undef emit
#include "editor/WorkspaceController.h"
#include "game/progress/PlayerProgressStore.h"
#include "game/solutions/LevelSolutionCatalog.h"
#pragma pop_macro("emit")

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

// Whether the control's edge is ringed differently in the two pictures: most
// pixels of the bands just above and just below it changed. Away from its
// ends, where a neighbour's own ring, coming or going, never reaches.
bool markChanged(const QImage& one, const QImage& other, const QQuickItem* control)
{
    const qreal ratio = one.devicePixelRatio();
    const QRectF edge = sceneRect(control);
    int changed = 0;
    int all = 0;
    for (const qreal y : {edge.top() - 3, edge.bottom() + 2})
        for (qreal x = edge.left() + 12; x <= edge.right() - 12; x += 1) {
            const QPoint pixel(qRound(x * ratio), qRound(y * ratio));
            if (!one.rect().contains(pixel) || !other.rect().contains(pixel))
                continue;
            ++all;
            changed += one.pixel(pixel) != other.pixel(pixel);
        }
    return all > 0 && changed * 2 > all;
}

// What a screen reader is told a layer is: the name of the dialog, pane or
// group that lies in it, or else that holds it.
QString layerName(QQuickItem* layer)
{
    const auto named = [](const QQuickItem* item) {
        QAccessibleInterface* face = accessible(const_cast<QQuickItem*>(item));
        const bool whole = face
            && (face->role() == QAccessible::Dialog || face->role() == QAccessible::Pane
                || face->role() == QAccessible::Grouping);
        return whole ? face->text(QAccessible::Name) : QString();
    };
    QList<QQuickItem*> inside;
    testing::collectShown(layer, [&](const QQuickItem* item) { return !named(item).isEmpty(); }, inside);
    if (!inside.isEmpty())
        return named(inside.first());
    for (const QQuickItem* up = layer; up; up = up->parentItem())
        if (!named(up).isEmpty())
            return named(up);
    return {};
}

bool isButton(const QQuickItem* item)
{
    return item && item->inherits("QQuickAbstractButton");
}

// A control the keyboard can come to: a button, a field, a switch.
bool takesTab(const QQuickItem* item)
{
    return item && (isButton(item) || item->activeFocusOnTab());
}

// The buttons under the items that a click or a key could still press.
QStringList enabledButtonsIn(const QList<const QQuickItem*>& items)
{
    QStringList enabled;
    for (const QQuickItem* root : items) {
        QList<QQuickItem*> found;
        testing::collectShown(const_cast<QQuickItem*>(root), [](const QQuickItem* item) { return isButton(item); },
                              found);
        for (const QQuickItem* button : found)
            if (button->isEnabled())
                enabled << button->objectName();
    }
    return enabled;
}

class AccessibilityGameTest : public testing::GamePhase {
    Q_OBJECT

    RootNavigationAdapter* navigation() const { return game->navigation(); }
    GameScreenAdapter* screen() const { return navigation()->gameScreen(); }
    WorkspaceAdapter* workspace() const { return screen()->session()->workspace(); }
    // The reward screen's three buttons, whether faded out or not.
    QList<QQuickItem*> rewardButtons() const
    {
        const QStringList names{QStringLiteral("primaryButton"), QStringLiteral("backButton"),
                                QStringLiteral("replayButton")};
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
    }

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

    // What a stray click or key beneath a layer could change: the screen,
    // the chapter, the scores panel, the level's blocks and its history.
    QString stateOfPlay() const
    {
        QStringList state{QString::number(int(navigation()->screen())),
                          QString::number(navigation()->selectedChapter()),
                          game->find("scoresPanelView") ? QStringLiteral("scores") : QString()};
        if (navigation()->screen() == Screen::Playing && screen()) {
            const UndoAdapter* undo = screen()->session()->undo();
            state << QString::number(workspace()->blockCount()) << QString::number(undo->canUndo())
                  << QString::number(undo->canRedo());
        }
        return state.join(QLatin1Char(' '));
    }

    // One Tab (or Shift+Tab) as a keyboard player presses it: the keyboard
    // stays inside the layers when they are given, and a control it comes to
    // is drawn with the focus mark, which it did not carry before.
    bool tab(const QList<const QQuickItem*>& layers, Qt::Key key = Qt::Key_Tab)
    {
        const QQuickItem* from = window()->activeFocusItem();
        const QImage before = game->picture();
        QTest::keyClick(window(), key);
        QQuickItem* focus = window()->activeFocusItem();
        const bool onTop = std::any_of(layers.begin(), layers.end(), [&](const QQuickItem* layer) {
            return layer && (layer == focus || layer->isAncestorOf(focus));
        });
        if (!layers.isEmpty() && focus && !onTop) {
            qWarning() << "Tab took the keyboard under the layer, to" << focus;
            return false;
        }
        if (focus != from && takesTab(focus) && !markChanged(before, game->picture(), focus)) {
            qWarning() << "the keyboard came to" << focus << "and nothing shows it";
            game->screenshot(QStringLiteral("unmarked-") + focus->objectName());
            return false;
        }
        return true;
    }

    // Tabs through the window until the named control has the keyboard;
    // false when it never comes.
    bool tabTo(const QString& name, const QList<const QQuickItem*>& layers)
    {
        for (int stop = 0; stop < 40; ++stop) {
            if (focusName(window()) == name)
                return true;
            if (!tab(layers))
                return false;
        }
        qWarning() << "Tab never came to" << name << "; the keyboard is on" << focusName(window());
        return false;
    }

    // A keyboard player's steps: Space on each named control, reached by
    // Tab; ">name" only reaches it; "=name" checks that the keyboard is on
    // it; "@name" clicks the shown item of that name; "Space", "Return",
    // "Escape" and "Close" (the window's close button) as they say.
    bool play(const QStringList& steps, const QList<const QQuickItem*>& layers = {})
    {
        for (const QString& step : steps) {
            if (step == QLatin1String("Escape")) {
                QTest::keyClick(window(), Qt::Key_Escape);
            } else if (step == QLatin1String("Space")) {
                QTest::keyClick(window(), Qt::Key_Space);
            } else if (step == QLatin1String("Return")) {
                QTest::keyClick(window(), Qt::Key_Return);
            } else if (step == QLatin1String("Close")) {
                window()->close();
            } else if (step.startsWith(QLatin1Char('@'))) {
                if (!game->click(qPrintable(step.mid(1))))
                    return false;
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

    // A screen or layer opens with the keyboard on a control, drawn with the
    // mark: it goes from it as Tab moves on, and comes back with Shift+Tab.
    bool opensMarked(const QList<const QQuickItem*>& layers)
    {
        QQuickItem* first = window()->activeFocusItem();
        if (!takesTab(first)) {
            qWarning() << "the keyboard is on" << first << ", no control";
            return false;
        }
        const QImage marked = game->picture();
        if (!tab(layers))
            return false;
        if (window()->activeFocusItem() == first)
            return true;
        const bool shown = markChanged(marked, game->picture(), first);
        if (!shown)
            qWarning() << "the layer opened on" << first << "and nothing shows it";
        return tab(layers, Qt::Key_Backtab) && shown && window()->activeFocusItem() == first;
    }

    // One row of a layer table: opened, the layer (the first of `layers`,
    // the others lying above or beside it) is all that a screen reader meets
    // and has the keyboard, on its first control (`opensOn`) drawn so; what lies `beside` it,
    // dimmed, takes nothing. A click where the `covered` control lies, and
    // the level's undo and redo shortcuts, change nothing. Answered, it
    // goes, and the keyboard is back on the control that had it, with all
    // it covered offered again.
    void coverAndGiveBack()
    {
        QFETCH(QStringList, opening);
        QFETCH(QStringList, layers);
        QFETCH(QStringList, beside);
        QFETCH(QString, covered);
        QFETCH(QStringList, answering);
        QFETCH(QString, returnsTo);
        QFETCH(QString, opensOn);
        QVERIFY(play(opening));
        QVERIFY(game->waitUntilSettled(layers.first()));
        const QQuickItem* layer = game->find(layers.first());
        QUORVANE_TRY_COMPARE(testing::offeredUnder(window(), items(layers + beside)).join(QLatin1Char('\n')), QString());
        QCOMPARE(enabledButtonsIn(items(beside)), QStringList());
        QVERIFY2(!layerName(game->find(layers.first())).isEmpty(), "a screen reader is not told what the layer is");
        QVERIFY2(layer == window()->activeFocusItem() || layer->isAncestorOf(window()->activeFocusItem()),
                 qPrintable(QStringLiteral("the keyboard stayed on ") + focusName(window())));
        QUORVANE_TRY_COMPARE(focusName(window()), opensOn);
        QVERIFY(opensMarked(items(layers)));
        game->screenshot(QStringLiteral("covered-by-") + QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-'));

        const QString before = stateOfPlay();
        const QQuickItem* beneath = anyItem(qPrintable(covered));
        QVERIFY(beneath);
        game->clickAt(centreOf(beneath));
        game->picture();
        QVERIFY2(game->find(layers.first()), "a click beneath the layer closed it");
        QCOMPARE(stateOfPlay(), before);
        // Each alone: a redo after an undo would hide it.
        for (const Qt::KeyboardModifiers keys : {Qt::KeyboardModifiers(Qt::ControlModifier), Qt::ControlModifier | Qt::ShiftModifier}) {
            QTest::keyClick(window(), Qt::Key_Z, keys);
            QCOMPARE(stateOfPlay(), before);
        }

        QVERIFY(play(answering, items(layers)));
        QUORVANE_TRY_VERIFY(!game->find(layers.first()));
        QUORVANE_TRY_COMPARE(focusName(window()), returnsTo);
        QVERIFY2(!isHidden(window()->activeFocusItem()), "the keyboard came back to a control still hidden");
        // Once the layer has faded out.
        QUORVANE_TRY_COMPARE(shownButHidden(window()), QStringList());
    }

    void layerColumns()
    {
        QTest::addColumn<QStringList>("opening");
        QTest::addColumn<QStringList>("layers");
        QTest::addColumn<QStringList>("beside");
        QTest::addColumn<QString>("covered");
        QTest::addColumn<QStringList>("answering");
        QTest::addColumn<QString>("returnsTo");
        QTest::addColumn<QString>("opensOn");
    }

    // Drags a block of the palette into the middle of the canvas.
    bool place(const char* block)
    {
        const QByteArray name = QByteArray("palette_block_") + block;
        if (!game->waitUntilSettled(name.constData()))
            return false;
        const auto before = workspace()->blockCount();
        game->drag(centreOf(game->find(name.constData())), sceneRect(game->find("workspace_canvas")).center().toPoint(),
                   5);
        return testing::waitFor([&] { return workspace()->blockCount() == before + 1; }, "the block placed");
    }

    // Back on level selection, the level screen hidden (kept for the next
    // level) once the board is drawn beneath it.
    bool backOnTheBoard()
    {
        return testing::waitFor([&] { return navigation()->screen() == Screen::LevelSelection; }, "level selection")
            && game->waitUntilSettled("levelBoard_1")
            && testing::waitFor(
                   [&] {
                       // A still board draws no frame of its own.
                       window()->update();
                       const QQuickItem* shell = anyItem("gameShell");
                       return !shell || !shell->isVisible();
                   },
                   "the level screen to be hidden");
    }

    static std::size_t savedBlocks(const char* levelID)
    {
        const auto saved = PlayerProgressStore(testing::dataFolder().absolutePath().toStdString()).session(levelID);
        return saved ? saved->workspace.blocks.size() : 0;
    }

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QFAIL("This test needs an X display: run it through the test command, which starts Xvfb.");
        QVERIFY(start(QStringLiteral(QUORVANE_SCREENSHOT_DIR)));
        // The keyboard's window, as a player's window is once they look at it.
        window()->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(window(), testing::waitMilliseconds()));
    }

    // A failed row leaves open what it opened: it is answered here, so that
    // the next row starts on the board or the level as a player left it.
    void cleanup()
    {
        if (!QTest::currentTestFailed())
            return;
        const char* answers[] = {"dialogCancel", "stayButton", "scoresCloseButton", "menuItem_en", "menuItem_close",
                                 "doneButton"};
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

        // Begun from the keyboard, marked as Tab comes to it.
        QVERIFY(play({QStringLiteral(">beginButton")}));
        game->screenshot(QStringLiteral("mission-brief-begin-marked"));
        QVERIFY(play({QStringLiteral("Return")}));
        QUORVANE_TRY_COMPARE(navigation()->screen(), Screen::Playing);
    }

    // The first level opens with its tutorial, which takes the keyboard on
    // its Next; its Start gives the keyboard to the level's Back, marked.
    void theTutorialLeavesTheKeyboardOnBack()
    {
        QUORVANE_TRY_VERIFY(screen() && screen()->isPanelsVisible());
        QVERIFY(game->waitUntilSettled("canvasPanel"));
        QUORVANE_TRY_VERIFY(game->find("pageCounter"));
        QUORVANE_TRY_COMPARE(focusName(window()), QStringLiteral("nextButton"));
        QVERIFY(play({"Space", "Space", "Space", "=startButton", "Space"}));
        QUORVANE_TRY_VERIFY(!screen()->isTutorialActive());
        QUORVANE_TRY_COMPARE(focusName(window()), QStringLiteral("backButton"));
        QVERIFY(opensMarked({}));
        game->screenshot(QStringLiteral("level-after-tutorial-back-marked"));
    }

    // With nothing to undo or redo, both are disabled. The gizmo's switch
    // goes by its label, and Tab comes to it, marked: Space flips it.
    void theLevelScreenNamesItsControls()
    {
        QVERIFY(!screen()->isTutorialActive());
        QCOMPARE(nameOf(game->find("undoButton")), QStringLiteral("Undo"));
        QVERIFY2(isDisabled(game->find("undoButton")), "Undo is offered with nothing to undo");
        QCOMPARE(nameOf(game->find("redoButton")), QStringLiteral("Redo"));
        QVERIFY(isDisabled(game->find("redoButton")));

        auto* gizmoSwitch = game->find("gizmoToggle")->property("switchItem").value<QQuickItem*>();
        QCOMPARE(nameOf(gizmoSwitch), QStringLiteral("Axis Gizmo"));
        QVERIFY(accessible(gizmoSwitch)->state().checked);
        QVERIFY(play({">gizmoToggleSwitch"}));
        game->screenshot(QStringLiteral("gizmo-switch-marked"));
        for (const bool shown : {false, true}) {
            QTest::keyClick(window(), Qt::Key_Space);
            QCOMPARE(accessible(gizmoSwitch)->state().checked, shown);
        }
        // The canvas's hint promises only what the canvas does: blocks move
        // by a long press; empty space neither pans nor pinches.
        QCOMPARE(accessible(anyItem("workspace_canvas"))->text(QAccessible::Description),
                 QStringLiteral("Long press blocks to drag and connect"));
        game->screenshot(QStringLiteral("first-level"));
        QCOMPARE(shownButHidden(window()), QStringList());
    }

    // Nothing changed: back leaves at once. The board, never shown before,
    // gives the keyboard to the chapter's tab, marked.
    void backLeavesForTheBoardOnItsTab()
    {
        QVERIFY(game->click("backButton"));
        QUORVANE_TRY_COMPARE(navigation()->screen(), Screen::LevelSelection);
        QVERIFY(backOnTheBoard());
        QUORVANE_TRY_COMPARE(focusName(window()), QStringLiteral("chapterTab_1"));
        QVERIFY(opensMarked({}));
        game->screenshot(QStringLiteral("board-chapter-tab-marked"));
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
    // A question comes with the keyboard on the answer that changes nothing;
    // the access point lies under it, as the board does.
    void theBoardHidesUnderEachMenu_data()
    {
        layerColumns();
        QTest::newRow("main menu") << QStringList{"menuButton"} << QStringList{"mainMenu"} << QStringList()
                                   << "chapterTab_2" << QStringList{"menuItem_close"} << "menuButton"
                                   << "menuItem_language";
        QTest::newRow("main menu left by Escape") << QStringList{"menuButton"} << QStringList{"mainMenu"}
                                                  << QStringList() << "chapterTab_2" << QStringList{"Escape"}
                                                  << "menuButton" << "menuItem_language";
        // A language chosen leads back to the main menu, on its language button.
        QTest::newRow("language menu") << QStringList{"menuButton", "menuItem_language"}
                                       << QStringList{"languageMenu", "mainMenu"} << QStringList() << "chapterTab_2"
                                       << QStringList{"menuItem_en", "=menuItem_language", "menuItem_close"}
                                       << "menuButton" << "menuItem_en";
        // So does Escape, with the language as it was; Escape again closes the main menu.
        QTest::newRow("language menu left by Escape")
            << QStringList{"menuButton", "menuItem_language"} << QStringList{"languageMenu", "mainMenu"}
            << QStringList() << "chapterTab_2" << QStringList{"Escape", "=menuItem_language", "Escape"} << "menuButton"
            << "menuItem_en";
        QTest::newRow("reset question") << QStringList{"menuButton", "menuItem_reset"}
                                        << QStringList{"resetConfirmation"} << QStringList() << "accessPoint"
                                        << QStringList{"=dialogCancel", "Escape"} << "menuButton" << "dialogCancel";
        QTest::newRow("exit question") << QStringList{"menuButton", "menuItem_exit"} << QStringList{"exitConfirmation"}
                                       << QStringList() << "accessPoint" << QStringList{"=dialogCancel", "Return"}
                                       << "menuButton" << "dialogCancel";
        QTest::newRow("scores panel") << QStringList{"accessPoint"} << QStringList{"scoresPanelView"} << QStringList()
                                      << "chapterTab_2" << QStringList{"Escape"} << "accessPoint"
                                      << "scoresCloseButton";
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
        QVERIFY(place("Number"));
        QString number;
        for (const auto& [id, block] : workspace()->controller().workspace().get().blocks)
            number = QString::fromStdString(id.toString());
        QVERIFY(workspace()->setNumberValue(number, 12));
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
    // Back or by the window's close button, the scores panel and the value
    // picker. Undo lies beneath each.
    void theLevelHidesUnderEachLayer_data()
    {
        layerColumns();
        QTest::newRow("question from back") << QStringList{"backButton"} << QStringList{"leaveConfirmation"}
                                            << QStringList() << "undoButton" << QStringList{"stayButton"}
                                            << "backButton" << "saveAndLeaveButton";
        QTest::newRow("question from closing") << QStringList{">undoButton", "Close"}
                                               << QStringList{"leaveConfirmation"} << QStringList() << "undoButton"
                                               << QStringList{"Escape"} << "undoButton" << "saveAndLeaveButton";
        QTest::newRow("scores panel over level") << QStringList{"accessPoint"} << QStringList{"scoresPanelView"}
                                                 << QStringList() << "undoButton"
                                                 << QStringList{"scoresCloseButton"} << "accessPoint"
                                                 << "scoresCloseButton";
        // Opened by a click on the Number's value, on its field; Escape closes it.
        QTest::newRow("value picker") << QStringList{">accessPoint", "@valueLabel"} << QStringList{"valuePicker"}
                                      << QStringList() << "undoButton" << QStringList{"Escape"} << "accessPoint"
                                      << "numberField";
    }
    void theLevelHidesUnderEachLayer()
    {
        QCOMPARE(navigation()->screen(), Screen::Playing);
        coverAndGiveBack();
        QCOMPARE(navigation()->screen(), Screen::Playing);
        QVERIFY(window()->isVisible());
        QVERIFY(!isHidden(game->find("undoButton")));
    }

    // Undo and redo under the leave question would change a workspace the
    // question hides behind its picture of it: Save and leave saves what
    // the player saw.
    void undoUnderTheLeaveQuestionChangesNothing()
    {
        QVERIFY(game->click("backButton"));
        QVERIFY(game->waitUntilSettled("saveAndLeaveButton"));
        QTest::keyClick(window(), Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(window(), Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(game->click("saveAndLeaveButton"));
        QUORVANE_TRY_COMPARE(navigation()->screen(), Screen::LevelSelection);
        QCOMPARE(savedBlocks("ch1-l04"), std::size_t(1));
        QVERIFY(backOnTheBoard());
    }

    // Back with a saved session and one more block: the question opens with
    // the mark on Save and leave, which Space then presses; Tab moves the
    // mark to the answer it would press instead. Back on the board, the
    // keyboard is on one of its controls, marked.
    void leavingByKeyboardSavesTheMarkedAnswer()
    {
        QVERIFY(game->openLevel("ch1-l04", 1));
        QUORVANE_TRY_COMPARE(int(workspace()->blockCount()), 1);
        QVERIFY(place("Number"));
        QVERIFY(play({"backButton"}));
        QVERIFY(game->waitUntilSettled("saveAndLeaveButton"));
        QCOMPARE(focusName(window()), QStringLiteral("saveAndLeaveButton"));
        QVERIFY(opensMarked(items({"leaveConfirmation"})));
        game->screenshot(QStringLiteral("leave-question-marked"));
        QVERIFY(play({"Space"}));
        QUORVANE_TRY_COMPARE(navigation()->screen(), Screen::LevelSelection);
        QCOMPARE(savedBlocks("ch1-l04"), std::size_t(2));
        QVERIFY(backOnTheBoard());
        // The board has the keyboard back, on a control drawn so.
        QUORVANE_TRY_VERIFY2(takesTab(window()->activeFocusItem()) && window()->activeFocusItem()->isVisible(),
                             qPrintable(QStringLiteral("the keyboard is on ") + focusName(window())));
        QVERIFY(opensMarked({}));
        game->screenshot(QStringLiteral("board-after-save-and-leave-marked"));
    }

    // The first level again, its tutorial seen, with a block to undo.
    void theFirstLevelWithABlock()
    {
        QVERIFY(game->openLevel("ch1-l01", 1));
        QVERIFY(place("Color"));
    }

    // The tutorial, opened from the header, lies over the level: the header
    // and the side panels, dimmed, take nothing.
    void theFirstLevelHidesUnderItsTutorial_data()
    {
        layerColumns();
        QTest::newRow("tutorial") << QStringList{"tutorialButton"} << QStringList{"tutorialOverlay", "accessPoint"}
                                  << QStringList{"header", "palettePanel", "comparePanel"} << "undoButton"
                                  << QStringList{"=nextButton", "Space", "Space", "Space", "=startButton", "Return"}
                                  << "tutorialButton" << "nextButton";
    }
    void theFirstLevelHidesUnderItsTutorial() { coverAndGiveBack(); }

    // The colour picker opens with the keyboard on its first swatch; the
    // swatch Tab comes to is marked, and Space gives the block that colour.
    void aColourIsChosenByKeyboard()
    {
        QString color;
        for (const auto& [id, block] : workspace()->controller().workspace().get().blocks)
            color = QString::fromStdString(id.toString());
        QQuickItem* swatch = testing::findShown(game->find("canvasPanel"), QStringLiteral("colorSwatch"));
        QVERIFY(swatch);
        game->click(swatch);
        QVERIFY(game->waitUntilSettled("swatch red"));
        const QList<const QQuickItem*> picker = items({"valuePicker"});
        QUORVANE_TRY_COMPARE(focusName(window()), QStringLiteral("swatch red"));
        QVERIFY(opensMarked(picker));
        QVERIFY(play({">swatch orange"}, picker));
        game->screenshot(QStringLiteral("colour-swatch-marked"));
        const QColor orange = game->find("swatch orange")->property("modelData").toMap().value("color").value<QColor>();
        QVERIFY(orange.isValid());
        QVERIFY(workspace()->swatchColor(color) != orange);
        QVERIFY(play({"Space"}));
        QUORVANE_TRY_VERIFY(!game->find("valuePicker"));
        QCOMPARE(workspace()->swatchColor(color), orange);
    }

    // The reward screen reveals its buttons last: in no frame before they
    // are drawn is any of them offered to a screen reader as showing, and
    // once drawn each is. It opens with the keyboard on Next level, marked;
    // its three buttons and the access point take Tab, each marked; the
    // level's shortcuts do nothing. Return presses the marked button: the
    // access point opens the scores, Back to levels leaves for the board.
    void theRewardAnswersTheKeyboard()
    {
        QVERIFY(screen());
        SceneViewModel& session = screen()->session()->session();
        const auto solution = session.buildReferenceWorkspace(*LevelSolutionCatalog::solutionBlueprint("ch1-l01"));
        QVERIFY(solution);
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
        // Whoever swaps in a whole document counts its blocks.
        session.controller().refreshBlockCount();
        QUORVANE_TRY_VERIFY(screen()->isCompletionOverlayPresented());
        QQuickItem* reward = game->find("completionOverlay");
        QVERIFY(reward);
        QUORVANE_TRY_VERIFY(testing::findShown(reward, QStringLiteral("replayButton")));
        QVERIFY(game->waitUntilSettled("completionOverlay"));
        const bool settled = game->waitUntilSettled("primaryButton") && game->waitUntilSettled("replayButton");
        disconnect(connection);
        QVERIFY(settled);
        game->screenshot(QStringLiteral("reward-screen"));
        QVERIFY2(undrawnFrames > 0, "no frame showed the reward screen before its buttons");
        QVERIFY2(offeredUndrawn.isEmpty(),
                 qPrintable(QStringLiteral("offered as showing before drawn: ") + offeredUndrawn.join(QStringLiteral(", "))));
        QCOMPARE(rewardButtons().size(), 3);
        for (QQuickItem* button : rewardButtons())
            QVERIFY2(!isHidden(button), qPrintable(button->objectName() + QStringLiteral(" is drawn but hidden from a screen reader")));
        const QList<const QQuickItem*> layers{reward, game->find("accessPoint")};
        QUORVANE_TRY_COMPARE(testing::offeredUnder(window(), layers), QStringList());

        // (A click anywhere on it is its Next level.)
        const QString before = stateOfPlay();
        QTest::keyClick(window(), Qt::Key_Z, Qt::ControlModifier);
        game->picture();
        QVERIFY(screen()->isCompletionOverlayPresented());
        QCOMPARE(stateOfPlay(), before);

        QUORVANE_TRY_COMPARE(focusName(window()), QStringLiteral("primaryButton"));
        QVERIFY(opensMarked(layers));
        game->screenshot(QStringLiteral("reward-next-level-marked"));
        QVERIFY(play({">backButton", ">replayButton", ">accessPoint"}, layers));
        game->screenshot(QStringLiteral("reward-access-point-marked"));
        QVERIFY(play({"Return"}));
        QUORVANE_TRY_VERIFY2(game->find("scoresPanelView"), "Return on the marked access point did not open the scores");
        QVERIFY(play({"Escape"}));
        QUORVANE_TRY_VERIFY(!game->find("scoresPanelView"));
        QUORVANE_TRY_COMPARE(focusName(window()), QStringLiteral("accessPoint"));
        QVERIFY(screen()->isCompletionOverlayPresented());

        QVERIFY(play({">backButton"}, layers));
        game->screenshot(QStringLiteral("reward-back-to-levels-marked"));
        QVERIFY(play({"Return"}));
        QVERIFY(backOnTheBoard());
    }

    // Left alone, the ring stays on Next level: Return goes on from the
    // reward of the next level solved as it does from its Next level.
    void returnOnAFreshRewardGoesOn()
    {
        QVERIFY(game->openLevel("ch1-l02", 1));
        QVERIFY(solve(QStringLiteral("ch1-l02")));
        QUORVANE_TRY_VERIFY(testing::findShown(game->find("completionOverlay"), QStringLiteral("primaryButton")));
        QVERIFY(game->waitUntilSettled("primaryButton"));
        QUORVANE_TRY_COMPARE(focusName(window()), QStringLiteral("primaryButton"));
        QVERIFY(play({"Return"}));
        QUORVANE_TRY_VERIFY2(!testing::findShown(game->find("completionOverlay"), QStringLiteral("replayButton")),
                             "Return did not go on from the reward");
        QCOMPARE(navigation()->screen(), Screen::Playing);
        QVERIFY(navigation()->playingLevel().levelID() != QStringLiteral("ch1-l02")
                || screen()->isCompletionOverlayPresented());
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
