// SPDX-License-Identifier: GPL-3.0-or-later
#include "RootNavigationAdapter.h"

#include "ReturningPlayer.h"

#pragma push_macro("emit")
#undef emit
#include "game/gamecenter/GameCenterService.h"
#include "game/gamecenter/LocalGameCenter.h"
#pragma pop_macro("emit")
#pragma push_macro("emit")
#undef emit
#include "game/progress/ScratchFileSystem.h"
#include "game/progress/StoryProgressStore.h"
#pragma pop_macro("emit")
#include "support/WaitBound.h"

#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace quorvane {

// The application's music player as the navigation and the level screen call it.
class RecordingMusic : public QObject {
    Q_OBJECT

public:
    QStringList calls;

    Q_INVOKABLE void startBackgroundMusic() { calls.append(QStringLiteral("start")); }
    Q_INVOKABLE void stopBackgroundMusic() { calls.append(QStringLiteral("stop")); }
    Q_INVOKABLE void stopResultLayer() { calls.append(QStringLiteral("stopResult")); }
    Q_INVOKABLE void scheduleResultLayer(int) { calls.append(QStringLiteral("scheduleResult")); }
};

class RootNavigationAdapterTest : public QObject, private testing::ReturningPlayer {
    Q_OBJECT

private:
    // The navigation of a window whose start-up overlays were seen, on the title screen.
    std::unique_ptr<RootNavigationAdapter> makeNavigation()
    {
        auto navigation = std::make_unique<RootNavigationAdapter>(*localizer, nullptr, nullptr, progressFolder());
        navigation->appear();
        return navigation;
    }

    // The level as a click on its tile of chapter 1 hands it on.
    static SelectedLevelData picked(const std::string& levelID, const std::string& levelName)
    {
        return SelectedLevelData(
            Levels::selectedLevel(1, levelID, levelName, GameLevel::lookup(levelID)->targetGrid));
    }

    std::size_t blocksOf(RootNavigationAdapter& navigation)
    {
        return navigation.navigation().model().controller().workspace().get().blocks.size();
    }

    // Level selection, then the level as a click on its tile of chapter 1
    // opens it; the level's screen.
    static GameScreenAdapter* openLevel(RootNavigationAdapter& navigation, const std::string& levelID,
                                        const std::string& levelName)
    {
        navigation.loaded();
        navigation.selectLevel(picked(levelID, levelName));
        return navigation.gameScreen();
    }

    static const GameScreenFlow::State& screenState(GameScreenAdapter& screen) { return screen.flow().state(); }

private slots:
    void init() { resetPlayer(); }

    // A level opens with a screen of its own and its saved workspace; moving
    // on to the next level keeps that screen and loads the next level's
    // session; leaving releases the screen.
    void theLevelScreenLivesFromOpeningToLeaving()
    {
        {
            PlayerProgressStore store(progressFolder());
            store.markCompleted("ch1-l01", solution("ch1-l01"));
            // Not a solution of ch1-l02, so leaving keeps it.
            store.recordSession("ch1-l02", 1, "Pencil Line", solution("ch1-l03"));
        }
        auto navigation = makeNavigation();
        QSignalSpy screens(navigation.get(), &RootNavigationAdapter::gameScreenChanged);
        navigation->loaded();
        QCOMPARE(navigation->screen(), RootNavigationAdapter::Screen::LevelSelection);
        QVERIFY(!navigation->gameScreen());

        navigation->selectLevel(picked("ch1-l01", "The Dot"));
        QPointer<GameScreenAdapter> screen = navigation->gameScreen();
        QVERIFY(screen);
        QCOMPARE(screen->levelID(), QStringLiteral("ch1-l01"));
        QVERIFY(navigation->loadedAsCompleted());
        QVERIFY(!screenState(*screen).completionArmed);
        QCOMPARE(blocksOf(*navigation), solution("ch1-l01").blocks.size());
        QCOMPARE(screens.count(), 1);
        QSignalSpy states(navigation.get(), &RootNavigationAdapter::stateChanged);

        screen->continueAfterCompletion();
        QCOMPARE(states.count(), 1);
        QCOMPARE(navigation->playingLevel().levelID(), QStringLiteral("ch1-l02"));
        QCOMPARE(navigation->gameScreen(), screen.data());
        QCOMPARE(screen->levelID(), QStringLiteral("ch1-l02"));
        QVERIFY(!navigation->loadedAsCompleted());
        QVERIFY(screenState(*screen).completionArmed);
        QCOMPARE(blocksOf(*navigation), solution("ch1-l03").blocks.size());
        QCOMPARE(screens.count(), 1);

        // Unchanged since it was loaded: the level is left without a question.
        screen->handleBackRequest();
        QCOMPARE(navigation->screen(), RootNavigationAdapter::Screen::LevelSelection);
        QVERIFY(!navigation->gameScreen());
        QCOMPARE(screens.count(), 2);
        // It stays until the root view reports its view gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY2(screen, "gone while its view may still read it");
        navigation->releaseLeftGameScreen();
        QUORVANE_TRY_VERIFY(!screen);
        QCOMPARE(PlayerProgressStore(progressFolder()).state().sessionsByLevelID.size(), std::size_t(1));
    }

    // The names the screens are handed follow the language at once.
    void aNewLanguageRenamesTheContinueLevel()
    {
        {
            PlayerProgressStore store(progressFolder());
            store.recordSession("ch1-l02", 1, "Pencil Line", solution("ch1-l02"));
        }
        auto navigation = makeNavigation();
        QCOMPARE(navigation->continueLevel().levelName(), QStringLiteral("Pencil Line"));
        QSignalSpy progress(navigation.get(), &RootNavigationAdapter::progressChanged);

        localeStore->setPreferredLanguageCode(QStringLiteral("cs"));

        QVERIFY(progress.count() >= 1);
        QCOMPARE(navigation->continueLevel().levelName(),
                 QString::fromStdString(localizedString("narrative_ch1_l02_title", "cs")));
        QVERIFY(navigation->continueLevel().levelName() != QStringLiteral("Pencil Line"));
        // The Continue button keeps the name saved with the session.
        QCOMPARE(navigation->lastSessionLevelName(), QStringLiteral("Pencil Line"));
    }

    // A saved name comes from a file: its line breaks and runs of spaces
    // would stack it over the button, so the button gets one line.
    void aSavedNameWithLineBreaksIsHandedOnOneLine()
    {
        {
            PlayerProgressStore store(progressFolder());
            store.recordSession("ch1-l02", 1, "Pencil\n\nLine\r\n\t  Two ", solution("ch1-l02"));
        }
        auto navigation = makeNavigation();
        QCOMPARE(navigation->lastSessionLevelName(), QStringLiteral("Pencil Line Two"));
    }

    // The screens are handed a new, empty scene cache exactly when every
    // board must be built afresh; the old cache goes on a later turn.
    void resetsAndUnlockingAllHandANewSceneCache()
    {
        const std::pair<const char*, void (RootNavigationAdapter::*)()> actions[] = {
            {"reset all progress", &RootNavigationAdapter::resetAllProgress},
            {"reset story fragments", &RootNavigationAdapter::resetStoryFragments},
            {"unlock all levels", &RootNavigationAdapter::unlockAllLevels},
        };
        for (const auto& [name, action] : actions) {
            auto navigation = makeNavigation();
            navigation->loaded();
            QPointer<LevelSelectSceneCacheObject> first = navigation->sceneCache();
            QVERIFY2(first && first->builtScene(1, {}), name);
            QSignalSpy changes(navigation.get(), &RootNavigationAdapter::sceneCacheChanged);

            QSignalSpy chapters(navigation.get(), &RootNavigationAdapter::selectedChapterChanged);
            navigation->setSelectedChapter(2);
            navigation->setSelectedChapter(2);
            QCOMPARE(navigation->selectedChapter(), 2);
            QCOMPARE(chapters.count(), 1);
            QCOMPARE(navigation->sceneCache(), first.data());

            (navigation.get()->*action)();
            QVERIFY2(changes.count() == 1, name);
            QVERIFY2(navigation->sceneCache() && navigation->sceneCache() != first.data(), name);
            QCOMPARE(navigation->sceneCache()->buildCount(), 0);
            QVERIFY2(first, name);
            QUORVANE_TRY_VERIFY2(!first, name);
        }
    }

    // What the title screen and level selection are handed at start-up:
    // "first launch" means nothing solved yet, whatever sessions exist.
    void theTitleAndLevelSelectionAreHandedTheSavedProgress_data()
    {
        QTest::addColumn<QStringList>("solved");
        QTest::addColumn<QString>("sessionLevel");
        QTest::addColumn<int>("sessionChapter");
        QTest::addColumn<bool>("firstLaunch");
        QTest::addColumn<QString>("sessionName");
        QTest::addColumn<QString>("continueLevelID");
        QTest::addColumn<int>("chapter");

        QTest::newRow("nothing saved") << QStringList() << QString() << 0 << true << QString() << QString() << 1;
        QTest::newRow("a session, nothing solved")
            << QStringList() << QStringLiteral("ch1-l01") << 1 << true << QStringLiteral("Stored ch1-l01")
            << QStringLiteral("ch1-l01") << 1;
        QTest::newRow("solved, no session")
            << QStringList{QStringLiteral("ch1-l01")} << QString() << 0 << false << QString() << QString() << 1;
        QTest::newRow("solved, a session in chapter 2")
            << chapterOneUpTo(16) << QStringLiteral("ch2-l03") << 2 << false << QStringLiteral("Stored ch2-l03")
            << QStringLiteral("ch2-l03") << 2;
        QTest::newRow("a session of a level the game no longer has")
            << QStringList{QStringLiteral("ch1-l01")} << QStringLiteral("ch3-l01") << 3 << false << QString()
            << QString() << 3;
    }
    void theTitleAndLevelSelectionAreHandedTheSavedProgress()
    {
        QFETCH(QStringList, solved);
        QFETCH(QString, sessionLevel);
        QFETCH(int, sessionChapter);
        saveProgress(solved, sessionLevel, sessionChapter, QStringLiteral("Stored ") + sessionLevel);

        auto navigation = makeNavigation();

        QCOMPARE(navigation->screen(), RootNavigationAdapter::Screen::Loading);
        QTEST(navigation->isFirstLaunch(), "firstLaunch");
        QTEST(navigation->lastSessionLevelName(), "sessionName");
        QTEST(navigation->property("continueLevelName").toString(), "sessionName");
        QTEST(navigation->continueLevel().levelID(), "continueLevelID");
        QTEST(navigation->selectedChapter(), "chapter");
        QCOMPARE(navigation->completedLevelIDs(), solved);
    }

    // A first launch: the video, then the brief, each announced as it comes,
    // then chapter 1's first level, even when a copied-in session had picked
    // another chapter.
    void theStartupOverlaysAreAnnouncedInTurn()
    {
        QSettings().remove(QStringLiteral("HasSeenStartupMnemonicIntro"));
        QSettings().remove(QStringLiteral("HasSeenMissionBrief"));
        saveProgress({}, QStringLiteral("ch2-l03"), 2, QStringLiteral("Copied"));
        using Overlay = RootNavigationAdapter::StartupOverlay;
        RootNavigationAdapter navigation(*localizer, nullptr, nullptr, progressFolder());
        QSignalSpy states(&navigation, &RootNavigationAdapter::stateChanged);
        QSignalSpy chapters(&navigation, &RootNavigationAdapter::selectedChapterChanged);

        navigation.appear();
        QCOMPARE(navigation.startupOverlay(), Overlay::Mnemonic);
        QCOMPARE(navigation.screen(), RootNavigationAdapter::Screen::Loading);
        QCOMPARE(navigation.selectedChapter(), 2);
        QCOMPARE(states.count(), 1);
        QCOMPARE(chapters.count(), 1);

        // The title's button waits under an overlay.
        navigation.loaded();
        QCOMPARE(navigation.screen(), RootNavigationAdapter::Screen::Loading);
        QCOMPARE(states.count(), 1);

        navigation.introFinished();
        QCOMPARE(navigation.startupOverlay(), Overlay::MissionBrief);
        QCOMPARE(navigation.screen(), RootNavigationAdapter::Screen::Loading);
        QCOMPARE(states.count(), 2);
        QCOMPARE(QSettings().value(QStringLiteral("HasSeenStartupMnemonicIntro")).toBool(), true);
        QVERIFY(!QSettings().value(QStringLiteral("HasSeenMissionBrief")).toBool());

        navigation.briefFinished();
        QCOMPARE(navigation.startupOverlay(), Overlay::None);
        QCOMPARE(navigation.screen(), RootNavigationAdapter::Screen::Playing);
        QCOMPARE(navigation.playingLevel().levelID(), QStringLiteral("ch1-l01"));
        QVERIFY(navigation.gameScreen());
        QCOMPARE(navigation.gameScreen()->levelID(), QStringLiteral("ch1-l01"));
        QCOMPARE(navigation.selectedChapter(), 1);
        QCOMPARE(chapters.count(), 2);
        QCOMPARE(states.count(), 3);
        QCOMPARE(QSettings().value(QStringLiteral("HasSeenMissionBrief")).toBool(), true);
    }

    // A solved level shown with its solution is handed to the screen as
    // solved, whether it opens from level selection or follows the level
    // just finished, so showing it does not complete it again; an unsolved
    // level is handed over armed.
    void aSolvedLevelIsHandedOverAsSolved()
    {
        {
            PlayerProgressStore store(progressFolder());
            store.markCompleted("ch1-l01", solution("ch1-l01"));
            store.markCompleted("ch1-l02", solution("ch1-l02"));
        }
        auto navigation = makeNavigation();
        GameScreenAdapter* screen = openLevel(*navigation, "ch1-l01", "The Dot");
        QVERIFY(screen);
        QVERIFY(navigation->loadedAsCompleted());
        QVERIFY(!screenState(*screen).completionArmed);
        screen->handleAppear();
        QVERIFY(!screen->hasLogicalCompletion());
        QVERIFY(!screen->isCompletionOverlayPresented());

        const struct {
            const char* levelID;
            bool solved;
        } following[] = {{"ch1-l02", true}, {"ch1-l03", false}};
        for (const auto& next : following) {
            screen->continueAfterCompletion();
            QCOMPARE(navigation->gameScreen(), screen);
            QCOMPARE(screen->levelID(), QString::fromLatin1(next.levelID));
            QCOMPARE(navigation->loadedAsCompleted(), next.solved);
            QCOMPARE(screenState(*screen).completionArmed, !next.solved);
            // The edit of the level's load reaches the screen on a queued call.
            QCoreApplication::sendPostedEvents();
            QVERIFY2(!screen->hasLogicalCompletion(), next.levelID);
        }
        QCOMPARE(navigation->navigation().justCompletedLevelID(), std::nullopt);
    }

    // "Next level" from chapter 1's last level moves on to chapter 2 in the
    // same screen and opens that level's tutorial.
    void nextLevelIntoChapterTwoOpensItsTutorial()
    {
        saveProgress(chapterOneUpTo(15));
        auto navigation = makeNavigation();
        GameScreenAdapter* screen = openLevel(*navigation, "ch1-l16", "Last of chapter 1");
        QVERIFY(screen);
        // The entrance's own tutorial check runs at once, so only the move
        // to the next level can open the tutorial below.
        screen->setReduceMotion(true);
        screen->handleAppear();
        QSignalSpy chapters(navigation.get(), &RootNavigationAdapter::selectedChapterChanged);

        screen->continueAfterCompletion();

        QCOMPARE(navigation->playingLevel().levelID(), QStringLiteral("ch2-l01"));
        QCOMPARE(navigation->gameScreen(), screen);
        QCOMPARE(screen->levelID(), QStringLiteral("ch2-l01"));
        QCOMPARE(screen->chapter(), 2);
        QCOMPARE(navigation->selectedChapter(), 2);
        QCOMPARE(chapters.count(), 1);
        QUORVANE_TRY_VERIFY(screen->isTutorialActive());
    }

    // A reset from a chapter-2 page hands the title a first launch and
    // level selection chapter 1, with nothing left to continue.
    void aResetHandsTheTitleAFirstLaunchOnChapterOne()
    {
        saveProgress(chapterOneUpTo(16), QStringLiteral("ch2-l03"), 2, QStringLiteral("Stored"));
        auto navigation = makeNavigation();
        navigation->loaded();
        QCOMPARE(navigation->selectedChapter(), 2);
        QSignalSpy states(navigation.get(), &RootNavigationAdapter::stateChanged);
        QSignalSpy chapters(navigation.get(), &RootNavigationAdapter::selectedChapterChanged);
        QSignalSpy progress(navigation.get(), &RootNavigationAdapter::progressChanged);

        navigation->resetAllProgress();

        QCOMPARE(navigation->screen(), RootNavigationAdapter::Screen::Loading);
        QCOMPARE(states.count(), 1);
        QCOMPARE(navigation->selectedChapter(), 1);
        QCOMPARE(chapters.count(), 1);
        QVERIFY(progress.count() >= 1);
        QVERIFY(navigation->isFirstLaunch());
        QCOMPARE(navigation->lastSessionLevelName(), QString());
        QVERIFY(!navigation->continueLevel().isValid());
        QCOMPARE(navigation->completedLevelIDs(), QStringList());
        QCOMPARE(QSettings().value(QStringLiteral("HasSeenStartupMnemonicIntro")), QVariant(false));
        QCOMPARE(QSettings().value(QStringLiteral("HasSeenMissionBrief")), QVariant(false));
        QCOMPARE(navigation->startupOverlay(), RootNavigationAdapter::StartupOverlay::None);
    }

    // The completion overlay's texts for the level being played, and the
    // progress the boards read, follow the story and the solved levels.
    void theLevelScreenIsHandedItsCompletionTextsAndTheProgress()
    {
        saveProgress(chapterOneUpTo(3));
        auto navigation = makeNavigation();
        GameScreenAdapter* screen = openLevel(*navigation, "ch1-l04", "Four");
        QVERIFY(screen);
        // A memory follows this level.
        QCOMPARE(navigation->completionPrimaryButtonLabelKey(), QStringLiteral("common_continue"));
        QCOMPARE(navigation->completionStoryFragmentIDs(), QStringList{QStringLiteral("ch1-memory-l04")});
        QSignalSpy progress(navigation.get(), &RootNavigationAdapter::progressChanged);

        // Solved on the screen: the level counts as solved at once.
        screen->handleAppear();
        navigation->navigation().model().controller().setWorkspace(solution("ch1-l04"));
        QUORVANE_TRY_VERIFY(screen->hasLogicalCompletion());
        QVERIFY(progress.count() >= 1);
        QCOMPARE(navigation->completedLevelIDs(), chapterOneUpTo(4));

        progress.clear();
        navigation->storyFragmentSeen(QStringLiteral("ch1-memory-l04"));
        QVERIFY(progress.count() >= 1);
        QCOMPARE(navigation->seenStoryFragmentIDs(), QStringList{QStringLiteral("ch1-memory-l04")});
        QCOMPARE(navigation->completionStoryFragmentIDs(), QStringList());
        QCOMPARE(navigation->completionPrimaryButtonLabelKey(), QStringLiteral("common_next_level"));
    }

    // The level screen is handed the outcome of the score report: a time
    // posts only for an attempt without a hint.
    void theLevelScreenIsHandedTheScoreReport_data()
    {
        QTest::addColumn<bool>("hint");
        QTest::addColumn<QString>("statusLine");
        QTest::newRow("solved alone") << false << QStringLiteral("New personal best");
        QTest::newRow("solved after a hint") << true << QStringLiteral("Leaderboard skipped for this attempt");
    }
    void theLevelScreenIsHandedTheScoreReport()
    {
        QFETCH(bool, hint);
        GameCenterService scores(std::make_unique<LocalGameCenter>(progressFolder() / "scores"));
        RootNavigationAdapter navigation(*localizer, nullptr, &scores, progressFolder());
        navigation.appear();
        GameScreenAdapter* screen = openLevel(navigation, "ch1-l01", "The Dot");
        QVERIFY(screen);
        screen->handleAppear();
        if (hint)
            screen->handleHeaderEvent(GameScreenAdapter::HeaderEvent::DidTapHint);
        QCOMPARE(screen->gameCenterStatusLine(), QString());

        navigation.navigation().model().controller().setWorkspace(solution("ch1-l01"));

        QFETCH(QString, statusLine);
        QUORVANE_TRY_COMPARE(screen->gameCenterStatusLine(), statusLine);

        // Playing it again starts a new attempt, without the last outcome.
        screen->replayLevel();
        QCOMPARE(screen->gameCenterStatusLine(), QString());
    }

    // A menu open on level selection hides the score service's access point;
    // each change is announced once.
    void menusOnLevelSelectionHideTheAccessPoint()
    {
        GameCenterService scores(std::make_unique<LocalGameCenter>(progressFolder() / "scores"));
        RootNavigationAdapter navigation(*localizer, nullptr, &scores, progressFolder());
        navigation.appear();
        QVERIFY(!navigation.isAccessPointVisible());
        navigation.loaded();
        QVERIFY(navigation.isAccessPointVisible());
        QVERIFY(scores.desiredAccessPointVisibility());
        QSignalSpy states(&navigation, &RootNavigationAdapter::stateChanged);

        navigation.setLevelSelectionOverlayVisible(true);
        navigation.setLevelSelectionOverlayVisible(true);
        QVERIFY(!navigation.isAccessPointVisible());
        QVERIFY(!scores.desiredAccessPointVisibility());
        QCOMPARE(states.count(), 1);

        navigation.setLevelSelectionOverlayVisible(false);
        QVERIFY(navigation.isAccessPointVisible());
        QVERIFY(scores.desiredAccessPointVisibility());
        QCOMPARE(states.count(), 2);
    }

    // The music plays while a level is open and stops when the player
    // leaves, and what the player chose to keep is saved as handed over.
    void theMusicPlaysWhileALevelIsOpenAndTheSavedSessionIsKept()
    {
        RecordingMusic music;
        RootNavigationAdapter navigation(*localizer, &music, nullptr, progressFolder());
        navigation.appear();
        GameScreenAdapter* screen = openLevel(navigation, "ch1-l01", "The Dot");
        QVERIFY(screen);
        screen->handleAppear();
        QCOMPARE(music.calls, QStringList{QStringLiteral("start")});

        navigation.navigation().model().controller().setWorkspace(solution("ch1-l02"));
        music.calls.clear();
        screen->handleBackRequest();
        QVERIFY(screen->isBackConfirmationPresented());
        QVERIFY(!music.calls.contains(QStringLiteral("stop")));
        screen->confirmSaveAndLeave();

        QCOMPARE(navigation.screen(), RootNavigationAdapter::Screen::LevelSelection);
        QCOMPARE(music.calls.count(QStringLiteral("stop")), 1);
        const PlayerProgressState saved = PlayerProgressStore(progressFolder()).state();
        QVERIFY(saved.sessionsByLevelID.contains("ch1-l01"));
        QCOMPARE(saved.sessionsByLevelID.at("ch1-l01").levelName, std::string("The Dot"));
        QCOMPARE(saved.sessionsByLevelID.at("ch1-l01").workspace.blocks.size(), solution("ch1-l02").blocks.size());
        QCOMPARE(navigation.lastSessionLevelName(), QStringLiteral("The Dot"));
        QCOMPARE(navigation.continueLevel().levelID(), QStringLiteral("ch1-l01"));
    }

    // An unreadable progress file is kept aside and named to the player once.
    void anUnreadableProgressFileIsReportedOnce()
    {
        QFile damaged(folder->filePath(QString::fromLatin1(PlayerProgressStore::fileName)));
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write("{\"completedLevelIDs\": [");
        damaged.close();

        auto navigation = makeNavigation();
        QCOMPARE(navigation->keptAsideFiles().size(), 1);
        const QString kept = navigation->keptAsideFiles().first();
        QVERIFY2(kept.contains(QStringLiteral("player_progress.json.corrupt-")), qPrintable(kept));
        QVERIFY(QFile::exists(kept));
        QVERIFY(navigation->isFirstLaunch());

        QSignalSpy notice(navigation.get(), &RootNavigationAdapter::progressNoticeChanged);
        navigation->dismissProgressNotice();
        navigation->dismissProgressNotice();
        QCOMPARE(notice.count(), 1);
        QVERIFY(navigation->keptAsideFiles().isEmpty());
    }

    // In a read-only folder a damaged file stays where it is, and the player
    // is told that too.
    void anUnreadableFileThatCannotBeMovedIsNamedAsLeftUntouched()
    {
        testing::ScratchFileSystem disk(progressFolder(), 64 * 1024);
        if (!disk.unavailable().empty())
            QSKIP(qPrintable(QStringLiteral("This machine cannot give the test a folder of its own: ")
                             + QString::fromStdString(disk.unavailable())));
        const QString story = folder->filePath(QString::fromLatin1(StoryProgressStore::fileName));
        const QByteArray content = "[\"ch1-memory";
        QFile damaged(story);
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write(content);
        damaged.close();
        QVERIFY(disk.setReadOnly(true));

        auto navigation = makeNavigation();
        QCOMPARE(navigation->untouchedFiles(), QStringList{story});
        QVERIFY(navigation->keptAsideFiles().isEmpty());
        QVERIFY(navigation->hasProgressNotice());
        navigation->dismissProgressNotice();
        QVERIFY(!navigation->hasProgressNotice());
        QVERIFY(navigation->untouchedFiles().isEmpty());
        QVERIFY(damaged.open(QIODevice::ReadOnly));
        QCOMPARE(damaged.readAll(), content);
    }

    // What saving came to, as the notice's text key and the text for its "%1".
    void aSaveNoticeNamesItsTextAndWhereToLook_data()
    {
        QTest::addColumn<int>("reason");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("argument");
        using Reason = SaveFailure::Reason;
        QTest::newRow("permission") << int(Reason::permissionDenied)
                                    << "progress_save_failed_permission" << "/data/Quorvane";
        QTest::newRow("no space") << int(Reason::noSpace) << "progress_save_failed_no_space" << "/data/Quorvane";
        QTest::newRow("damaged file") << int(Reason::unreadableFileKept) << "progress_save_failed_damaged_file"
                                      << "/data/Quorvane";
        QTest::newRow("other") << int(Reason::other) << "progress_save_failed_other" << "the system's words";
    }

    void aSaveNoticeNamesItsTextAndWhereToLook()
    {
        QFETCH(int, reason);
        QFETCH(QString, key);
        QFETCH(QString, argument);
        auto navigation = makeNavigation();
        QSignalSpy notice(navigation.get(), &RootNavigationAdapter::progressNoticeChanged);
        ProgressSaveStatus& status = navigation->navigation().saveStatus();

        status.record("player_progress.json",
                      SaveFailure{SaveFailure::Reason(reason), "the system's words", "/data/Quorvane"});
        QCOMPARE(notice.count(), 1);
        QVERIFY(navigation->hasProgressNotice());
        QCOMPARE(navigation->saveNoticeKey(), key);
        QCOMPARE(navigation->saveNoticeArgument(), argument);

        status.record("player_progress.json", std::nullopt);
        QCOMPARE(navigation->saveNoticeKey(), QStringLiteral("progress_saved_again"));
        QCOMPARE(navigation->saveNoticeArgument(), QString());
        navigation->dismissProgressNotice();
        QVERIFY(!navigation->hasProgressNotice());
        QCOMPARE(navigation->saveNoticeKey(), QString());
    }
};

} // namespace quorvane

QTEST_MAIN(quorvane::RootNavigationAdapterTest)
#include "RootNavigationAdapterTest.moc"
