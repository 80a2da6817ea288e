// SPDX-License-Identifier: GPL-3.0-or-later
#include "RootNavigationAdapter.h"

#include "AppLocaleStore.h"
#include "LocalizedResource.h"
#include "TemporarySettings.h"

#pragma push_macro("emit")
#undef emit
#include "game/progress/PlayerProgressStore.h"
#include "game/progress/ScratchFileSystem.h"
#include "game/progress/StoryProgressStore.h"
#pragma pop_macro("emit")
#pragma push_macro("emit")
#undef emit
#include "game/solutions/LevelSolutionCatalog.h"
#pragma pop_macro("emit")
#pragma push_macro("emit")
#undef emit
#include "plugins/DefaultBlocks.h"
#pragma pop_macro("emit")

#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace quorvane {

class RootNavigationAdapterTest : public QObject {
    Q_OBJECT

private:
    testing::TemporarySettings settings;
    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<AppLocaleStore> localeStore;
    std::unique_ptr<LocalizedResource> localizer;

    std::filesystem::path progressFolder() const { return folder->path().toStdString(); }

    WorkspaceModel solution(const std::string& levelID)
    {
        ManualScheduler scheduler;
        SceneViewModel builder(scheduler);
        const DefaultBlocks blocks;
        builder.controller().setBlockDefinitions({blocks.definitionMap().begin(), blocks.definitionMap().end()});
        return *builder.buildReferenceWorkspace(*LevelSolutionCatalog::solutionBlueprint(levelID));
    }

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

private slots:
    void init()
    {
        testing::TemporarySettings::clear();
        QSettings().setValue(QStringLiteral("HasSeenStartupMnemonicIntro"), true);
        QSettings().setValue(QStringLiteral("HasSeenMissionBrief"), true);
        folder = std::make_unique<QTemporaryDir>();
        localeStore = std::make_unique<AppLocaleStore>();
        localeStore->setPreferredLanguageCode(QStringLiteral("en"));
        localizer = std::make_unique<LocalizedResource>(*localeStore);
    }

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
        QCOMPARE(blocksOf(*navigation), solution("ch1-l01").blocks.size());
        QCOMPARE(screens.count(), 1);

        screen->continueAfterCompletion();
        QCOMPARE(navigation->playingLevel().levelID(), QStringLiteral("ch1-l02"));
        QCOMPARE(navigation->gameScreen(), screen.data());
        QCOMPARE(screen->levelID(), QStringLiteral("ch1-l02"));
        QCOMPARE(blocksOf(*navigation), solution("ch1-l03").blocks.size());
        QCOMPARE(screens.count(), 1);

        // Unchanged since it was loaded: the level is left without a question.
        screen->handleBackRequest();
        QCOMPARE(navigation->screen(), RootNavigationAdapter::Screen::LevelSelection);
        QVERIFY(!navigation->gameScreen());
        QTRY_VERIFY(!screen);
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

            navigation->setSelectedChapter(2);
            QCOMPARE(navigation->sceneCache(), first.data());

            (navigation.get()->*action)();
            QVERIFY2(changes.count() == 1, name);
            QVERIFY2(navigation->sceneCache() && navigation->sceneCache() != first.data(), name);
            QCOMPARE(navigation->sceneCache()->buildCount(), 0);
            QVERIFY2(first, name);
            QTRY_VERIFY2(!first, name);
        }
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
