// SPDX-License-Identifier: GPL-3.0-or-later
// The window's root view over a navigation made in the test, in the real
// window: which screen and overlay it shows, what each screen is handed, and
// where the screens' reports go. The screens' own signals are raised
// directly, so nothing waits for their animations.
#include "ApplicationWindowLoader.h"
#include "ReturningPlayer.h"
#include "RootNavigationAdapter.h"
#include "support/ProcessEndingMain.h"
#include "support/ShownItems.h"
#include "support/WaitBound.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <memory>

Q_IMPORT_QML_PLUGIN(Quorvane_AppPlugin)

namespace quorvane {
namespace {

using Screen = RootNavigationAdapter::Screen;

class ContentViewTest : public QObject, private testing::ReturningPlayer {
    Q_OBJECT

    std::unique_ptr<RootNavigationAdapter> navigation;
    std::unique_ptr<QQmlApplicationEngine> engine;
    QQuickWindow* window = nullptr;

    // The game's window over the saved progress, as the application opens it.
    void open()
    {
        navigation = std::make_unique<RootNavigationAdapter>(*localizer, nullptr, nullptr, progressFolder());
        engine = std::make_unique<QQmlApplicationEngine>();
        engine->addImportPath(QStringLiteral("qrc:/"));
        engine->setInitialProperties({
            {QStringLiteral("navigation"), QVariant::fromValue(navigation.get())},
            {QStringLiteral("localizer"), QVariant::fromValue(localizer.get())},
            {QStringLiteral("localeStore"), QVariant::fromValue(localeStore.get())},
        });
        engine->load(QUrl(QStringLiteral("qrc:/Quorvane/App/Main.qml")));
        QVERIFY(!engine->rootObjects().isEmpty());
        window = qobject_cast<QQuickWindow*>(engine->rootObjects().first());
        QVERIFY(window);
        // The root window comes hidden: the game sizes it to the screen first.
        window->show();
        QVERIFY(testing::waitForExposed(window));
    }

    QQuickItem* item(const char* name) const { return testing::findShown(window->contentItem(), QString::fromLatin1(name)); }
    // The screen a loader of the root view shows, or null while it shows none.
    QQuickItem* loaded(const char* loaderName) const
    {
        QQuickItem* loader = item(loaderName);
        return loader ? qvariant_cast<QQuickItem*>(loader->property("item")) : nullptr;
    }
    // The title is hidden under a start-up overlay, so that
    // nothing reports it as showing beneath the video or the brief.
    bool titleHiddenUnderOverlay() const
    {
        const auto* loader = window->findChild<QQuickItem*>(QStringLiteral("loadingScreenLoader"));
        return loader && !loader->isVisible();
    }
    // An item of that name inside a screen, shown or not.
    static QQuickItem* named(QQuickItem* screen, const char* name)
    {
        return screen->findChild<QQuickItem*>(QString::fromLatin1(name));
    }
    // Raises a signal of a screen as the screen itself would.
    static void report(QQuickItem* screen, const char* signal, QGenericArgument argument = QGenericArgument())
    {
        QVERIFY(screen);
        QVERIFY2(QMetaObject::invokeMethod(screen, signal, argument), signal);
    }

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QFAIL("This test needs an X display: run it through the test command, which starts Xvfb.");
    }

    void init() { resetPlayer(); }

    void cleanup()
    {
        engine.reset();
        window = nullptr;
        navigation.reset();
    }

    // The title offers to continue only once a level is solved and a session
    // waits; the button leads to level selection.
    void theTitleOffersToStartOrToContinue_data()
    {
        QTest::addColumn<QStringList>("solved");
        QTest::addColumn<QString>("sessionLevel");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("levelName");
        QTest::addColumn<QString>("spoken");

        QTest::newRow("nothing saved") << QStringList() << QString() << QStringLiteral("Start Game") << QString()
                                       << QStringLiteral("Start game");
        QTest::newRow("a session, nothing solved")
            << QStringList() << QStringLiteral("ch1-l01") << QStringLiteral("Start Game") << QString()
            << QStringLiteral("Start game");
        QTest::newRow("solved, no session") << QStringList{QStringLiteral("ch1-l01")} << QString()
                                            << QStringLiteral("Start Game") << QString() << QStringLiteral("Start game");
        QTest::newRow("solved, a session")
            << QStringList{QStringLiteral("ch1-l01")} << QStringLiteral("ch1-l02") << QStringLiteral("Continue")
            << QStringLiteral("Stored ch1-l02") << QStringLiteral("Continue playing Stored ch1-l02");
    }
    void theTitleOffersToStartOrToContinue()
    {
        QFETCH(QStringList, solved);
        QFETCH(QString, sessionLevel);
        saveProgress(solved, sessionLevel, 1, QStringLiteral("Stored ") + sessionLevel);
        open();

        QQuickItem* title = loaded("loadingScreenLoader");
        QVERIFY(title);
        QVERIFY(!loaded("levelSelectionLoader"));
        QVERIFY(named(title, "startButtonCaption"));
        QTEST(named(title, "startButtonCaption")->property("text").toString(), "caption");
        QFETCH(QString, levelName);
        QQuickItem* name = named(title, "startButtonLevelName");
        QVERIFY(name);
        QCOMPARE(name->isVisible(), !levelName.isEmpty());
        if (!levelName.isEmpty())
            QCOMPARE(name->property("text").toString(), levelName);
        QTEST(title->property("buttonAccessibleName").toString(), "spoken");

        // The button, once revealed, leads to level selection.
        QQuickItem* button = named(title, "startButton");
        QVERIFY(button);
        QUORVANE_TRY_VERIFY(button->isEnabled() && testing::effectiveOpacity(button) == 1.0);
        QTest::mouseClick(window, Qt::LeftButton, {}, testing::centreOf(button));
        // Once a frame showing the press is on its way.
        QUORVANE_TRY_COMPARE(navigation->screen(), Screen::LevelSelection);
        QUORVANE_TRY_VERIFY(loaded("levelSelectionLoader"));
        // The title stays in front until the board is drawn beneath it.
        QUORVANE_TRY_VERIFY(!loaded("loadingScreenLoader"));
    }

    // A first launch: the video above the title, then the brief, each
    // reporting its end to the navigation, then chapter 1's first level.
    void theStartupOverlaysShowAboveTheTitleInTurn()
    {
        testing::TemporarySettings::clear();
        open();
        QVERIFY(titleHiddenUnderOverlay());
        QVERIFY(loaded("startupVideo"));
        QVERIFY(!loaded("missionBrief"));

        report(loaded("startupVideo"), "complete");
        QCOMPARE(navigation->startupOverlay(), RootNavigationAdapter::StartupOverlay::MissionBrief);
        QVERIFY(!loaded("startupVideo"));
        QVERIFY(loaded("missionBrief"));
        QVERIFY(titleHiddenUnderOverlay());

        report(loaded("missionBrief"), "begin");
        QCOMPARE(navigation->startupOverlay(), RootNavigationAdapter::StartupOverlay::None);
        QCOMPARE(navigation->screen(), Screen::Playing);
        QVERIFY(!loaded("missionBrief"));
        QVERIFY(!loaded("loadingScreenLoader"));
        QQuickItem* shell = loaded("gameShellLoader");
        QVERIFY(shell);
        QCOMPARE(qvariant_cast<GameScreenAdapter*>(shell->property("screen")), navigation->gameScreen());
        QCOMPARE(navigation->gameScreen()->levelID(), QStringLiteral("ch1-l01"));
    }

    // Level selection is handed the saved progress, and its reports (paging,
    // menus, continuing, choosing, resetting) reach the navigation.
    void levelSelectionIsHandedTheProgressAndReportsBack()
    {
        const QStringList chapterOne = chapterOneUpTo(16);
        saveProgress(chapterOne, QStringLiteral("ch2-l03"), 2, QStringLiteral("Stored ch2-l03"));
        open();
        report(loaded("loadingScreenLoader"), "loaded");
        QUORVANE_TRY_VERIFY(loaded("levelSelectionLoader"));
        QQuickItem* shell = loaded("levelSelectionLoader");
        QCOMPARE(shell->property("selectedChapter").toInt(), 2);
        QCOMPARE(shell->property("continueLevelName").toString(), QStringLiteral("Stored ch2-l03"));
        QCOMPARE(shell->property("continueLevel").value<SelectedLevelData>().levelID(), QStringLiteral("ch2-l03"));
        QCOMPARE(shell->property("completedLevelIDs").toStringList(), chapterOne);
        QCOMPARE(shell->property("seenStoryFragmentIDs").toStringList(), QStringList());

        shell->setProperty("selectedChapter", 1);
        QCOMPARE(navigation->selectedChapter(), 1);
        report(shell, "overlayVisibilityChanged", Q_ARG(bool, true));
        QVERIFY(!navigation->isAccessPointVisible());
        report(shell, "overlayVisibilityChanged", Q_ARG(bool, false));
        QVERIFY(navigation->isAccessPointVisible());
        report(shell, "overlayVisibilityChanged", Q_ARG(bool, true));

        report(shell, "continueLastSession");
        QUORVANE_TRY_COMPARE(navigation->screen(), Screen::Playing);
        QCOMPARE(navigation->playingLevel().levelID(), QStringLiteral("ch2-l03"));
        // Level selection, gone, reports no menu left on screen.
        QVERIFY(!navigation->navigation().isLevelSelectionOverlayVisible());
        navigation->gameScreen()->handleBackRequest();
        QUORVANE_TRY_VERIFY(loaded("levelSelectionLoader"));
        shell = loaded("levelSelectionLoader");

        const SelectedLevelData chosen(
            Levels::selectedLevel(2, "ch2-l01", "Picked", GameLevel::lookup("ch2-l01")->targetGrid));
        // A tile of the board picks it.
        report(named(shell, "levels"), "tapLevel", Q_ARG(quorvane::SelectedLevelData, chosen));
        QUORVANE_TRY_COMPARE(navigation->playingLevel().levelID(), QStringLiteral("ch2-l01"));
        QCOMPARE(navigation->playingLevel().levelName(), QStringLiteral("Picked"));
        navigation->gameScreen()->handleBackRequest();
        QUORVANE_TRY_VERIFY(loaded("levelSelectionLoader"));

        report(loaded("levelSelectionLoader"), "resetAllProgress");
        QCOMPARE(navigation->screen(), Screen::Loading);
        QVERIFY(loaded("loadingScreenLoader"));
        QCOMPARE(named(loaded("loadingScreenLoader"), "startButtonCaption")->property("text").toString(),
                 QStringLiteral("Start Game"));
    }

    // The level's shell is handed the completion overlay's texts and passes
    // them to the level screen; a story fragment read reaches the navigation.
    void theGameShellIsHandedTheCompletionTexts()
    {
        saveProgress(chapterOneUpTo(3));
        open();
        report(loaded("loadingScreenLoader"), "loaded");
        QUORVANE_TRY_VERIFY(loaded("levelSelectionLoader"));
        const SelectedLevelData chosen(
            Levels::selectedLevel(1, "ch1-l04", "Four", GameLevel::lookup("ch1-l04")->targetGrid));
        report(loaded("levelSelectionLoader"), "selectLevel", Q_ARG(quorvane::SelectedLevelData, chosen));
        QUORVANE_TRY_VERIFY(loaded("gameShellLoader"));
        QQuickItem* shell = loaded("gameShellLoader");
        QQuickItem* layout = shell->childItems().value(0);
        QVERIFY(layout);
        for (QQuickItem* each : {shell, layout}) {
            QCOMPARE(each->property("completionPrimaryButtonLabelKey").toString(), QStringLiteral("common_continue"));
            QCOMPARE(each->property("completionStoryFragmentIDs").toStringList(),
                     QStringList{QStringLiteral("ch1-memory-l04")});
        }

        report(layout, "storyFragmentSeen", Q_ARG(QString, QStringLiteral("ch1-memory-l04")));
        QCOMPARE(navigation->seenStoryFragmentIDs(), QStringList{QStringLiteral("ch1-memory-l04")});
        for (QQuickItem* each : {shell, layout}) {
            QCOMPARE(each->property("completionPrimaryButtonLabelKey").toString(), QStringLiteral("common_next_level"));
            QCOMPARE(each->property("completionStoryFragmentIDs").toStringList(), QStringList());
        }
    }
};

} // namespace
} // namespace quorvane

static int runTest(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    quorvane::ApplicationWindowLoader::prepareGraphics();
    quorvane::ContentViewTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ContentViewTest.moc"
QUORVANE_MAIN_ENDING_PROCESS(runTest)
