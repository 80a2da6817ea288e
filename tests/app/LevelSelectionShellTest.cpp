// SPDX-License-Identifier: GPL-3.0-or-later
#include "AppLocaleStore.h"
#include "LocalizedResource.h"
#include "MusicPlayer.h"
#include "support/ProcessEndingMain.h"
#include "ui/levelselect/SelectedLevelData.h"
#include "ui/pictures/WindowPressGate.h"

#pragma push_macro("emit")
#undef emit
#include "game/levels/GameLevel.h"
#pragma pop_macro("emit")
#include "TemporarySettings.h"
#include "support/ScreenshotRenderer.h"
#include "support/WaitBound.h"

#include <QAccessible>
#include <QDir>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QtQml>
#include <QtQml/qqmlextensionplugin.h>

#include <memory>

// Drives the level selection shell in a real window with mouse clicks, and checks both what it
// shows and what it tells its owner. Before a test function runs, init() clears the settings,
// makes a ShellOwner and renders a small scene in which the shell's properties are bound to that
// owner through the QML singleton Owner. Input flows in when a test writes the owner's fields and
// emits changed(); the shell's signals flow back as counts and a list of overlay reports. Menus
// and dialogs fade, so checks that depend on their being shown or gone poll until the state is
// reached.
Q_IMPORT_QML_PLUGIN(Quorvane_AppPlugin)

namespace quorvane {
namespace {

// What the shell's owner hands it and hears from it.
class ShellOwner : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject* localizer READ localizer CONSTANT)
    Q_PROPERTY(QObject* localeStore READ localeStore CONSTANT)
    Q_PROPERTY(QObject* musicPlayer READ musicPlayer CONSTANT)
    Q_PROPERTY(QVariant continueLevelName MEMBER continueLevelName NOTIFY changed)
    Q_PROPERTY(quorvane::SelectedLevelData continueLevel MEMBER continueLevel NOTIFY changed)
    Q_PROPERTY(int selectedChapter MEMBER selectedChapter NOTIFY changed)

public:
    // Declared before texts, which is built on it: members are initialised in declaration order,
    // so swapping the two would hand texts a store that does not exist yet.
    AppLocaleStore store;
    LocalizedResource texts{store};
    // The track factory makes no track, so the music test rests on the enabled flag and its saved
    // setting alone.
    MusicPlayer music{[](const QString&, QObject*) -> MusicTrack* { return nullptr; }};
    // Invalid until a test sets a name, and while it is, the Continue button stays hidden.
    QVariant continueLevelName;
    SelectedLevelData continueLevel;
    int selectedChapter = 0;
    // Kept in order of arrival, so last() is the overlay state the shell reported most recently
    // and size() shows whether a step caused a further report.
    QList<bool> overlayReports;
    // A count rather than a flag, so that a cancelled reset (0) and a confirmed one (1) can be
    // told from a reset reported twice.
    int resets = 0;
    int continues = 0;

    QObject* localizer() { return &texts; }
    QObject* localeStore() { return &store; }
    QObject* musicPlayer() { return &music; }

    Q_INVOKABLE void reportOverlay(bool visible) { overlayReports.append(visible); }
    Q_INVOKABLE void resetAll() { ++resets; emit heard(); }
    Q_INVOKABLE void continueLast() { ++continues; emit heard(); }

signals:
    // Shared by the three writable properties. Writing one from QML emits it, but a test that
    // assigns the C++ field directly must emit it by hand, or the shell's bindings keep the old
    // value.
    void changed();
    void heard();
};

// Owner and renderer are made anew for each test function, while the temporary settings live as
// long as the test object and are therefore cleared in init().
class LevelSelectionShellTest : public QObject {
    Q_OBJECT

    testing::TemporarySettings settings;
    // Declared before the renderer so that it is also destroyed after it: the scene's bindings
    // read from this object.
    std::unique_ptr<ShellOwner> owner;
    std::unique_ptr<testing::ScreenshotRenderer> renderer;

    QQuickItem* item(const char* name) const { return renderer->item(QString::fromLatin1(name)); }
    // A menu fades in and out: its picture is kept once it alone shows.
    void waitForMenuAlone(const char* shown, const char* hidden)
    {
        QUORVANE_TRY_VERIFY(item(shown)->opacity() == 1.0 && !item(hidden)->isVisible());
    }
    // Reads the text as it stands at the call, in the language then in use. An item without a text
    // property gives an empty string.
    QString textOf(const char* name) const { return item(name)->property("text").toString(); }

    // Clicks the middle of a control once it is fully shown; `within`
    // names the dialog it belongs to when several have one of that name.
    void click(const char* name, const char* within = nullptr)
    {
        QQuickItem* control = within ? testing::findItem(*item(within), QString::fromLatin1(name)) : item(name);
        QVERIFY2(control, name);
        // An item's opacity property does not include its ancestors': a menu item in a layer faded
        // to 0.5 still reports 1.0. The parent and grandparent are therefore checked too, while
        // isVisible() already takes ancestors into account.
        QUORVANE_TRY_VERIFY2(control->isVisible() && control->opacity() == 1.0 && control->parentItem()->opacity() == 1.0
                                 && control->parentItem()->parentItem()->opacity() == 1.0,
                             name);
        // As a player can: once the window shows the press before (a press
        // made before is dropped).
        const WindowPressGate& gate = WindowPressGate::of(*renderer->window());
        QUORVANE_TRY_VERIFY2(!gate.awaitsPresentation(), "the window's latest change shown");
        // Mouse events are given in window coordinates, hence the mapping from the control's own.
        // A control 100 by 40 placed unscaled at (10, 20) in the scene is clicked at (60, 40).
        const QPointF centre = control->mapToScene(QPointF(control->width() / 2, control->height() / 2));
        QTest::mouseClick(renderer->window(), Qt::LeftButton, {}, centre.toPoint());
    }
    void save(const char* name)
    {
        // The spy must listen before the update is asked for, or the frame could be swapped
        // unnoticed and the wait would run out.
        QSignalSpy drawn(renderer->window(), &QQuickWindow::frameSwapped);
        renderer->window()->update();
        QVERIFY(testing::waitForSignal(drawn, "a frame for the screenshot"));
        renderer->window()->grabWindow().save(QDir::current().filePath(QStringLiteral("screenshots/levelselect/%1.png").arg(QLatin1String(name))));
    }

private slots:
    void init()
    {
        QVERIFY(settings.isValid());
        // Comes before the owner is made, since a new AppLocaleStore takes up the saved language:
        // Czech chosen in one test would otherwise greet the next one.
        testing::TemporarySettings::clear();
        QVERIFY(QDir::current().mkpath(QStringLiteral("screenshots/levelselect")));
        owner = std::make_unique<ShellOwner>();
        // Static, so the captureless callback below can reach it. The type is registered once per
        // process, but this pointer moves to the new owner in each init().
        static ShellOwner* current = nullptr;
        current = owner.get();
        static const int registered = qmlRegisterSingletonType<ShellOwner>(
            "Quorvane.Test", 1, 0, "Owner", [](QQmlEngine*, QJSEngine*) -> QObject* {
                // The engine would otherwise delete the singleton with itself, and the unique_ptr
                // would then delete it a second time.
                QQmlEngine::setObjectOwnership(current, QQmlEngine::CppOwnership);
                return current;
            });
        Q_UNUSED(registered);
        renderer = std::make_unique<testing::ScreenshotRenderer>();
        // The chapter goes both ways: the shell starts from the owner's value, and its change
        // handler writes a corrected one back. The overlay, reset and continue signals are simply
        // passed on to the owner.
        const QByteArray qml = "import QtQuick\nimport Quorvane.UI\nimport Quorvane.App\nimport Quorvane.Test\n"
                               "Item { width: 1280; height: 860\n"
                               "  LevelSelectSceneCache { id: cache }\n"
                               "  MacLevelSelectionShell { objectName: \"shell\"; anchors.fill: parent; sceneCache: cache\n"
                               "    texts: Owner.localizer.texts; musicPlayer: Owner.musicPlayer; appLocaleStore: Owner.localeStore\n"
                               "    selectedChapter: Owner.selectedChapter; continueLevelName: Owner.continueLevelName\n"
                               "    continueLevel: Owner.continueLevel\n"
                               "    onSelectedChapterChanged: Owner.selectedChapter = selectedChapter\n"
                               "    onOverlayVisibilityChanged: (visible) => Owner.reportOverlay(visible)\n"
                               "    onResetAllProgress: Owner.resetAll()\n"
                               "    onContinueLastSession: Owner.continueLast() } }\n";
        QVERIFY2(renderer->render(qml, QStringLiteral("levelselect/shell")), qPrintable(renderer->error()));
    }

    void cleanup()
    {
        // The scene goes first because its bindings and handlers still refer to the owner.
        renderer.reset();
        owner.reset();
    }

    // The screen clamps the chapter it was given and reports no menu at first.
    void appearsWithoutAMenuOnAClampedChapter()
    {
        // The owner starts at 0, and the shell's correction to 1 arrives here through the change
        // handler in the scene.
        QCOMPARE(owner->selectedChapter, 1);
        QCOMPARE(owner->overlayReports, QList<bool>{false});
        QVERIFY(!item("continueButton")->isVisible());
        QVERIFY(!item("mainMenu")->isVisible());
        QCOMPARE(textOf("menuButton"), QStringLiteral("Menu"));
        QCOMPARE(item("levels")->property("levelCount").toInt(), 4);
    }

    void musicChoiceFollowsThePlayerAndIsKept()
    {
        click("menuButton");
        QUORVANE_TRY_VERIFY(item("mainMenu")->isVisible());
        QCOMPARE(owner->overlayReports.last(), true);
        QCOMPARE(textOf("menuItem_music"), QStringLiteral("Music: On"));
        waitForMenuAlone("mainMenuLayer", "languageMenuLayer");
        save("main-menu");

        click("menuItem_music");
        QVERIFY(!owner->music.isMusicEnabled());
        QCOMPARE(QSettings().value(MusicPlayer::settingsKey).toBool(), false);
        // Choosing the music item also closes the menu. The flag and the setting are checked right
        // after the click, but the menu may still be fading, so its going is waited for.
        QUORVANE_TRY_VERIFY(!item("mainMenu")->isVisible());
        QCOMPARE(owner->overlayReports.last(), false);

        click("menuButton");
        QUORVANE_TRY_COMPARE(textOf("menuItem_music"), QStringLiteral("Music: Off"));
        click("menuItem_music");
        QVERIFY(owner->music.isMusicEnabled());
        QCOMPARE(QSettings().value(MusicPlayer::settingsKey).toBool(), true);
    }

    // Czech switches every text on screen at once and is remembered.
    void languageMenuSwitchesEveryTextAndIsRemembered()
    {
        click("menuButton");
        click("menuItem_language");
        QUORVANE_TRY_VERIFY(item("languageMenu")->isVisible());
        QCOMPARE(owner->overlayReports.last(), true);
        waitForMenuAlone("languageMenuLayer", "mainMenuLayer");
        save("language-menu");
        click("menuItem_cs");
        QCOMPARE(owner->store.preferredLanguageCode(), std::optional<QString>(QStringLiteral("cs")));
        QCOMPARE(QSettings().value(AppLocaleStore::settingsKey).toString(), QStringLiteral("cs"));

        // Back in the main menu, now in Czech, as is the screen beneath.
        QUORVANE_TRY_VERIFY(item("mainMenu")->isVisible() && !item("languageMenu")->isVisible());
        QCOMPARE(textOf("menuItem_language"), QStringLiteral("Nastavení jazyka"));
        QCOMPARE(textOf("menuItem_close"), QStringLiteral("Zavřít"));
        QCOMPARE(textOf("chapterTitle"), QStringLiteral("Dětský pokoj"));
        waitForMenuAlone("mainMenuLayer", "languageMenuLayer");
        save("main-menu-czech");
        // A second store, made from nothing but the settings, shows that the choice would outlast
        // the running one.
        QCOMPARE(AppLocaleStore().preferredLanguageCode(), std::optional<QString>(QStringLiteral("cs")));

        click("menuItem_close");
        QUORVANE_TRY_VERIFY(!item("mainMenu")->isVisible());
        QCOMPARE(owner->overlayReports.last(), false);
    }

    // Reset asks first; cancelling changes nothing, confirming tells the owner once.
    void resetAsksBeforeTellingTheOwner()
    {
        click("menuButton");
        click("menuItem_reset");
        QUORVANE_TRY_VERIFY(item("resetConfirmation")->isVisible());
        // Taken with the question already open, so the comparison after the cancel covers just its
        // closing, which must add no report.
        const int reports = owner->overlayReports.size();
        save("reset-confirmation");
        // The exit question has a dialogCancel of its own, so the search is limited to this
        // dialog.
        click("dialogCancel", "resetConfirmation");
        QUORVANE_TRY_VERIFY(!item("resetConfirmation")->isVisible());
        QCOMPARE(owner->resets, 0);
        QCOMPARE(owner->overlayReports.size(), reports);

        click("menuButton");
        click("menuItem_reset");
        QUORVANE_TRY_VERIFY(item("resetConfirmation")->isVisible());
        click("dialogConfirm", "resetConfirmation");
        // The count runs over both rounds: the cancelled one left it at 0, so 1 means the
        // confirmation was heard.
        QUORVANE_TRY_COMPARE(owner->resets, 1);
        QVERIFY(!item("resetConfirmation")->isVisible());
        QUORVANE_TRY_VERIFY(!item("mainMenu")->isVisible());
    }

    // Exit closes the window as its close button does (the game ends with
    // its last window), so the game's own care at close applies.
    void exitAsksBeforeQuitting()
    {
        // Establishes that the window is up, so that its being hidden at the end can be put down
        // to the confirmed exit.
        QVERIFY(renderer->window()->isVisible());
        click("menuButton");
        click("menuItem_exit");
        QUORVANE_TRY_VERIFY(item("exitConfirmation")->isVisible());
        click("dialogCancel", "exitConfirmation");
        QUORVANE_TRY_VERIFY(!item("exitConfirmation")->isVisible());
        QVERIFY(renderer->window()->isVisible());

        click("menuButton");
        click("menuItem_exit");
        QUORVANE_TRY_VERIFY(item("exitConfirmation")->isVisible());
        click("dialogConfirm", "exitConfirmation");
        QUORVANE_TRY_VERIFY(!renderer->window()->isVisible());
    }

    // The dimmed backdrop takes a click over the Continue button beneath it:
    // the menu stays and the button hears nothing. The menu's hint says so,
    // in both languages: only its options lead out of it.
    void backdropClickKeepsTheMenuAndReachesNothingBeneath()
    {
        owner->continueLevelName = QStringLiteral("Pencil Line");
        emit owner->changed();
        // Works out the rectangle anew at each call, so the wait below follows the row while it is
        // still being laid out.
        const auto sceneRectOf = [&](const char* name) {
            return item(name)->mapRectToScene(QRectF(0, 0, item(name)->width(), item(name)->height()));
        };
        // The row makes room for the button beside the menu button.
        QUORVANE_TRY_VERIFY(item("continueButton")->isVisible()
                            && sceneRectOf("menuButton").right() < sceneRectOf("continueButton").left());
        // Kept from before the menu opens, to aim at the button's place once the backdrop covers
        // it.
        const QRectF beneath = sceneRectOf("continueButton");
        // What assistive technology hears of the menu's panel.
        const auto hint = [&](const char* menu) {
            // Searched for within the given menu, because both menus have a panel of this name. If
            // the panel or its accessible interface is missing, the hint is empty and the
            // comparison fails.
            QQuickItem* panel = testing::findItem(*item(menu), QStringLiteral("menuPanel"));
            QAccessibleInterface* accessible = panel ? QAccessible::queryAccessibleInterface(panel) : nullptr;
            return accessible ? accessible->text(QAccessible::Description) : QString();
        };

        click("menuButton");
        // The clicks that follow go straight to window positions and skip the waiting in click(),
        // so the menu's layer has to be all but opaque first.
        QUORVANE_TRY_VERIFY(item("mainMenu")->isVisible() && item("mainMenu")->parentItem()->opacity() > 0.99);
        QTest::mouseClick(renderer->window(), Qt::LeftButton, {}, beneath.center().toPoint());
        // A second spot far from any control, eight pixels in from the left and bottom edges: in a
        // window 860 high, that is (8, 852).
        QTest::mouseClick(renderer->window(), Qt::LeftButton, {}, QPoint(8, renderer->window()->height() - 8));
        QCOMPARE(owner->continues, 0);
        QVERIFY(item("mainMenu")->isVisible());
        QCOMPARE(owner->overlayReports.last(), true);
        save("main-menu-backdrop-clicked");
        QCOMPARE(hint("mainMenu"), QStringLiteral("Choose an option to leave the menu"));

        click("menuItem_language");
        QUORVANE_TRY_VERIFY(item("languageMenu")->isVisible() && item("languageMenu")->parentItem()->opacity() > 0.99);
        QTest::mouseClick(renderer->window(), Qt::LeftButton, {}, beneath.center().toPoint());
        QVERIFY(item("languageMenu")->isVisible());
        QCOMPARE(hint("languageMenu"), QStringLiteral("Choose an option to leave the menu"));
        click("menuItem_cs");
        QUORVANE_TRY_VERIFY(item("mainMenu")->isVisible() && item("mainMenu")->parentItem()->opacity() > 0.99);
        QCOMPARE(hint("mainMenu"), QStringLiteral("Menu opustíte výběrem jedné z možností"));
        // Still 0 after the click made over the language menu as well.
        QCOMPARE(owner->continues, 0);
    }

    // When the level to continue goes away, an open main menu closes with it.
    void theMainMenuClosesWhenTheContinueLevelGoes()
    {
        // Here the level itself is set and the name left unset, so the menu's closing hangs on
        // continueLevel alone.
        owner->continueLevel = SelectedLevelData(
            Levels::selectedLevel(1, "ch1-l02", "Pencil Line", GameLevel::lookup("ch1-l02")->targetGrid));
        emit owner->changed();
        click("menuButton");
        QUORVANE_TRY_VERIFY(item("mainMenu")->isVisible());

        // A default-constructed value stands for no level to continue.
        owner->continueLevel = SelectedLevelData();
        emit owner->changed();
        QUORVANE_TRY_VERIFY(!item("mainMenu")->isVisible());
        QCOMPARE(owner->overlayReports.last(), false);
    }

    void continueButtonNamesTheUnfinishedLevel()
    {
        owner->continueLevelName = QStringLiteral("Pencil Line");
        emit owner->changed();
        QUORVANE_TRY_VERIFY(item("continueButton")->isVisible());
        QCOMPARE(textOf("continueButton"), QStringLiteral("Continue Pencil Line"));
        save("continue-button");
        click("continueButton");
        QUORVANE_TRY_COMPARE(owner->continues, 1);
    }
};

} // namespace
} // namespace quorvane

static int runTest(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    // Returns a failure instead of skipping, so a run without a display cannot pass for a
    // successful one.
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        qWarning("This test needs an X display: run it through the test command, which starts Xvfb.");
        return 1;
    }
    // Made after the application object and so destroyed before it.
    quorvane::LevelSelectionShellTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "LevelSelectionShellTest.moc"
QUORVANE_MAIN_ENDING_PROCESS(runTest)
