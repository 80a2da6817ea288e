// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/navigation/RootNavigation.h"

#include "game/gamecenter/GameCenterService.h"
#include "game/gamecenter/LocalGameCenter.h"
#include "game/progress/DataFolderLock.h"
#include "game/progress/ProgressDataFolder.h"
#include "game/progress/ProgressTestSupport.h"
#include "game/progress/ScratchFileSystem.h"
#include "game/solutions/LevelSolutionCatalog.h"
#include "plugins/DefaultBlocks.h"
#include "ui/game/GameScreenMusic.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>

namespace quorvane {

// For failure messages: the kind and the path.
void PrintTo(const RootNavigation::FileNotice& notice, std::ostream* out)
{
    *out << "{kind " << int(notice.kind) << ", " << notice.path << "}";
}

namespace {

using Kind = GameViewState::Kind;
using Phase = RootNavigation::StartupOverlayPhase;
using testing::TemporaryFolder;

// Holds the flag in memory, so a test can set it before start() and read it afterwards. Resets are
// counted because a cleared flag looks the same as one that was not yet marked.
struct FakeFlag final : StartupFlag {
    bool seen = false;
    int resets = 0;
    bool hasSeen() const override { return seen; }
    void markSeen() override { seen = true; }
    void reset() override { seen = false, ++resets; }
};

// Counts the stops, which tell a test whether a step ended the background music or let it play on;
// the other calls do nothing.
struct FakeMusic final : GameScreenMusic {
    int stops = 0;
    void startBackgroundMusic() override {}
    void stopBackgroundMusic() override { ++stops; }
    void stopResultLayer() override {}
    void scheduleResultLayer(Clock::Duration) override {}
};

// Gives each test a navigation over a temporary folder, with a scheduler whose due work runs when
// the test asks for it. A test usually writes progress through a short-lived store, sets the
// startup flags, calls start(), drives the navigation and then reads the folder back through
// onDisk(). The flags must be set before start(), because appear() chooses the overlay from them.
class RootNavigationTest : public ::testing::Test {
protected:
    // The builder needs the block definitions before solution() can build a workspace from a
    // blueprint.
    RootNavigationTest() { builder.controller().setBlockDefinitions({blocks.definitionMap().begin(), blocks.definitionMap().end()}); }

    // The window's navigation over the folder's progress, appeared once.
    RootNavigation& start(bool withGameCenter = false)
    {
        // The scores get a subfolder of their own, so a test can refuse writes to them while the
        // progress files stay writable. In a test that does not ask for a game center, the
        // navigation is given a null pointer.
        if (withGameCenter)
            gameCenter = std::make_unique<GameCenterService>(std::make_unique<LocalGameCenter>(folder / "scores"));
        // The text function puts "now:" before each key, so a test can tell a name translated at
        // this moment from one stored in a session or one passed in by a click.
        navigation = std::make_unique<RootNavigation>(
            scheduler, RootNavigation::Environment{intro, brief, &music, gameCenter.get(),
                                                   [](L10n text) { return "now:" + std::string(key(text)); },
                                                   folder.path()});
        navigation->appear();
        return *navigation;
    }

    WorkspaceModel solution(const std::string& levelID)
    {
        // The level must be known and have a blueprint, as neither result is checked before it is
        // dereferenced. Many tests store the solution of ch1-l01 under another level's ID, where
        // any workspace with blocks will do.
        return *builder.buildReferenceWorkspace(*LevelSolutionCatalog::solutionBlueprint(levelID));
    }
    // The level as a click on its tile picks it.
    Levels::SelectedLevel level(const std::string& levelID)
    {
        const GameLevel found = *GameLevel::lookup(levelID);
        // The "picked:" prefix marks a name that came with the click, as opposed to the "now:"
        // names the navigation translates itself.
        return Levels::selectedLevel(found.chapter, levelID, "picked:" + levelID, found.targetGrid);
    }
    // The progress as a store reading the file afresh sees it.
    PlayerProgressState onDisk() { return PlayerProgressStore(folder.path()).state(); }

    // Members are destroyed in reverse order: the navigation goes first, while the game center,
    // music, flags and scheduler it was given still exist, and the folder goes last.
    TemporaryFolder folder;
    ManualScheduler scheduler;
    DefaultBlocks blocks;
    SceneViewModel builder{scheduler};
    FakeFlag intro, brief;
    FakeMusic music;
    std::unique_ptr<GameCenterService> gameCenter;
    std::unique_ptr<RootNavigation> navigation;
};

// With both flags unseen, the game state stays at loading while the overlays run. introFinished()
// marks the first flag and moves on to the brief; briefFinished() marks the second and opens
// ch1-l01 directly, without passing through level selection.
TEST_F(RootNavigationTest, AFirstLaunchPlaysTheVideoThenTheBriefThenOpensChapterOnesFirstLevel)
{
    RootNavigation& nav = start();
    EXPECT_EQ(nav.gameState(), GameViewState::loading());
    EXPECT_EQ(nav.startupOverlayPhase(), Phase::mnemonic);
    EXPECT_TRUE(nav.isFirstLaunch());
    // This controller belongs to the navigation and not to the fixture's builder, so its
    // definitions show that the navigation installed them itself.
    EXPECT_FALSE(nav.model().controller().blockDefinitions().get().empty());

    // The title screen's button changes nothing under an overlay.
    nav.loaded();
    EXPECT_EQ(nav.gameState(), GameViewState::loading());

    nav.introFinished();
    EXPECT_TRUE(intro.seen);
    EXPECT_EQ(nav.startupOverlayPhase(), Phase::missionBrief);
    nav.briefFinished();
    EXPECT_TRUE(brief.seen);
    EXPECT_EQ(nav.startupOverlayPhase(), std::nullopt);
    ASSERT_EQ(nav.gameState().kind, Kind::playing);
    EXPECT_EQ(nav.gameState().level->levelID, "ch1-l01");
    EXPECT_EQ(nav.gameState().level->levelName, "now:narrative_ch1_l01_title");
    EXPECT_EQ(nav.selectedChapter(), 1);
}

TEST_F(RootNavigationTest, TheOverlaysFollowTheFlags)
{
    struct Case {
        const char* name;
        bool introSeen, briefSeen;
        std::optional<Phase> overlay; // after appearing
        Kind afterIntroOrLoaded;      // after the video ends, or the title button when no overlay
    };
    // The video's flag alone decides whether an overlay comes up at all, which is why an unseen
    // brief in the first row shows nothing. The brief's flag matters once the video ends: if it is
    // already seen, the level opens at once.
    const Case cases[] = {
        {"video seen: neither overlay, even with the brief unseen", true, false, std::nullopt, Kind::levelSelection},
        {"both seen", true, true, std::nullopt, Kind::levelSelection},
        {"brief already seen: the level opens after the video", false, true, Phase::mnemonic, Kind::playing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both flags are set again for each row, since a finished video marks its flag as seen and
        // would change the next row's start.
        intro.seen = c.introSeen;
        brief.seen = c.briefSeen;
        RootNavigation& nav = start();
        EXPECT_EQ(nav.startupOverlayPhase(), c.overlay);
        if (c.overlay)
            nav.introFinished();
        else
            nav.loaded();
        EXPECT_EQ(nav.gameState().kind, c.afterIntroOrLoaded);
        EXPECT_EQ(nav.startupOverlayPhase(), std::nullopt);
    }
}

TEST_F(RootNavigationTest, TheSavedSessionPicksTheChapterAndTheContinueLevel)
{
    {
        PlayerProgressStore store(folder.path());
        // recordSession() writes the file by itself, and the store is gone before start(), so the
        // navigation learns of the session from disk alone. The workspace is borrowed from
        // ch1-l01, as this test looks at names and chapters, not at blocks.
        store.recordSession("ch2-l03", 2, "Stored name", solution("ch1-l01"));
    }
    intro.seen = brief.seen = true;
    RootNavigation& nav = start();

    EXPECT_EQ(nav.selectedChapter(), 2);
    // The session keeps its stored name for display, while continueLevel() translates the title
    // again, so the two differ here.
    EXPECT_EQ(nav.lastSessionLevelName(), "Stored name");
    ASSERT_TRUE(nav.continueLevel());
    EXPECT_EQ(nav.continueLevel()->levelName, "now:narrative_ch2_l03_title");

    // Continuing opens it even though it is locked, in the current language.
    nav.loaded();
    // Moves away from the session's chapter, so that the 2 expected at the end must come from
    // continuing.
    nav.setSelectedChapter(1);
    nav.continueLastSession();
    ASSERT_EQ(nav.gameState().kind, Kind::playing);
    const Levels::SelectedLevel& opened = *nav.gameState().level;
    EXPECT_EQ(opened.levelID, "ch2-l03");
    EXPECT_EQ(opened.chapter, 2);
    EXPECT_EQ(opened.levelOrder, 3);
    EXPECT_EQ(opened.levelName, "now:narrative_ch2_l03_title");
    EXPECT_TRUE(opened.is3D);
    // The picture comes from the level's own definition and not from the session.
    EXPECT_EQ(opened.imageData, GameLevel::lookup("ch2-l03")->targetGrid);
    EXPECT_EQ(nav.selectedChapter(), 2);
}

TEST_F(RootNavigationTest, ASessionOfAnUnknownLevelOffersNoContinueButStillPicksTheChapter)
{
    {
        PlayerProgressStore store(folder.path());
        // Stores a level ID that cannot be found. The chapter number in the session is used
        // without looking the level up, whereas the offer to continue needs the level itself.
        store.recordSession("ch3-l01", 3, "Gone", solution("ch1-l01"));
    }
    intro.seen = brief.seen = true;
    RootNavigation& nav = start();

    EXPECT_EQ(nav.selectedChapter(), 3);
    EXPECT_EQ(nav.continueLevel(), std::nullopt);
    EXPECT_EQ(nav.lastSessionLevelName(), std::nullopt);
    nav.loaded();
    // With nothing to continue the call has no effect, and level selection stays in view.
    nav.continueLastSession();
    EXPECT_EQ(nav.gameState(), GameViewState::levelSelection());
}

TEST_F(RootNavigationTest, SelectingALockedLevelChangesNothing)
{
    intro.seen = brief.seen = true;
    RootNavigation& nav = start();
    nav.loaded();

    // Nothing is solved yet, so ch2-l01 is locked. The chapter must stay at 1 as well, which shows
    // that the refusal comes before any state changes. The first level of chapter 1 is open
    // without any progress.
    nav.selectLevel(level("ch2-l01"));
    EXPECT_EQ(nav.gameState(), GameViewState::levelSelection());
    EXPECT_EQ(nav.selectedChapter(), 1);

    nav.selectLevel(level("ch1-l01"));
    EXPECT_EQ(nav.gameState(), GameViewState::playing(level("ch1-l01")));
}

TEST_F(RootNavigationTest, LoadingALevelPrefersTheSessionThenTheSolutionThenNothing)
{
    // Built from a different solution than the one stored as completed for ch1-l02, so that the
    // block count can show which of the two was loaded.
    const WorkspaceModel sessionWorkspace = solution("ch1-l02");
    {
        PlayerProgressStore store(folder.path());
        store.markCompleted("ch1-l01", solution("ch1-l01"));
        store.markCompleted("ch1-l02", solution("ch1-l01"));
        store.recordSession("ch1-l02", 1, "Second", sessionWorkspace);
        // Solved by "unlock all", without a solution; and a solution kept
        // for a level that is not solved.
        store.state().completedLevelIDs.insert("ch1-l04");
        store.state().completedSolutionsByLevelID.emplace("ch1-l05", solution("ch1-l01"));
        // Edits made through state() go past the store's own recording methods, so they need an
        // explicit save() before the navigation reads the file.
        store.save();
    }
    intro.seen = brief.seen = true;
    RootNavigation& nav = start();
    const auto blockCount = [&] { return nav.model().controller().workspace().get().blocks.size(); };

    struct Case {
        const char* levelID;
        std::size_t blocks;
        bool loadedAsCompleted;
        bool is3D;
    };
    // ch1-l02 has both a session and a solution; the session wins and the level does not count as
    // loaded completed. A stored solution is used only for a level that is also marked solved:
    // ch1-l04 has the mark without a solution and ch1-l05 the reverse, so both open empty. Empty
    // levels follow filled ones in the list, so blocks left over from the row before would show.
    const Case cases[] = {
        {"ch1-l02", sessionWorkspace.blocks.size(), false, false},
        {"ch2-l01", 0, false, true},
        {"ch1-l01", solution("ch1-l01").blocks.size(), true, false},
        {"ch1-l03", 0, false, false},
        {"ch1-l04", 0, false, false},
        {"ch1-l05", 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levelID);
        // Asked before loadLevel(), so the answer has to come from the saved progress and not from
        // what the workspace holds.
        EXPECT_EQ(nav.loadedAsCompleted(c.levelID), c.loadedAsCompleted);
        nav.loadLevel(level(c.levelID));
        EXPECT_EQ(blockCount(), c.blocks);
        EXPECT_EQ(nav.model().currentLevelIs3D().get(), c.is3D);
        // What was loaded counts as unchanged.
        EXPECT_FALSE(nav.model().hasUnsavedChanges());
    }
}

// The palette is the level's own in chapter 1; in chapter 2 it grows with
// the number of solved levels, also when the level being played is solved.
TEST_F(RootNavigationTest, ThePaletteFollowsTheLevelAndTheSolvedLevels)
{
    {
        PlayerProgressStore store(folder.path());
        // Three solved levels put chapter 2 just below the point where power_of_two appears.
        for (const char* levelID : {"ch1-l01", "ch1-l02", "ch1-l03"})
            store.markCompleted(levelID, solution("ch1-l01"));
    }
    intro.seen = brief.seen = true;
    RootNavigation& nav = start();
    // The visible names are optional; an unset value reads as an empty set here.
    const auto shown = [&] { return nav.model().visiblePaletteBlockNames().get().value_or(std::set<std::string>{}); };

    nav.loadLevel(level("ch1-l02"));
    // An exact comparison, so a block that leaks in from the general growth of the palette would
    // fail it.
    EXPECT_EQ(shown(), (std::set<std::string>{"Color", "Equals", "Variable X", "Variable Y"}));

    // A chapter-2 session copied in from elsewhere, continued with three levels solved.
    nav.progressStore().recordSession("ch2-l02", 2, "Copied", solution("ch1-l01"));
    nav.loaded();
    nav.continueLastSession();
    ASSERT_EQ(nav.gameState().level->levelID, "ch2-l02");
    nav.loadLevel(*nav.gameState().level);
    EXPECT_TRUE(shown().contains("Variable Z"));
    EXPECT_FALSE(shown().contains("power_of_two"));

    nav.levelCompleted();
    // The completion raises the number of solved levels from three to four, and the palette must
    // grow without another loadLevel(). Pi still being hidden shows that the palette did not
    // simply open up completely.
    EXPECT_TRUE(shown().contains("power_of_two"));
    EXPECT_FALSE(shown().contains("Pi"));
}

// The canvas runs the controller's checkpoint before each of its edits; the
// window installs it, so Undo brings back what the edit changed.
TEST_F(RootNavigationTest, AnEditOfAnOpenedLevelCanBeUndone)
{
    {
        PlayerProgressStore store(folder.path());
        store.markCompleted("ch1-l01", solution("ch1-l01"));
    }
    intro.seen = brief.seen = true;
    RootNavigation& nav = start();
    nav.loaded();
    nav.selectLevel(level("ch1-l01"));
    nav.loadLevel(level("ch1-l01"));
    WorkspaceController& controller = nav.model().controller();
    const std::size_t solved = solution("ch1-l01").blocks.size();
    ASSERT_EQ(controller.workspace().get().blocks.size(), solved);

    // The action is fetched through the controller, as the canvas would get it. The assertion
    // stops the test if no action was installed, since there would be nothing to call.
    const auto checkpoint = controller.undoCheckpoint().get().action;
    ASSERT_TRUE(checkpoint);
    checkpoint();
    // Removing the first root tree leaves no blocks, so the solution of ch1-l01 is a single tree
    // and the undo has to bring back all of it. The checkpoint must be taken before this edit,
    // because it keeps the state that undo returns to.
    controller.removeBlockTree(controller.workspace().get().rootBlocks().front()->id());
    ASSERT_TRUE(controller.workspace().get().blocks.empty());

    EXPECT_TRUE(nav.model().undo());
    EXPECT_EQ(controller.workspace().get().blocks.size(), solved);
}

TEST_F(RootNavigationTest, CompletingALevelSavesItsSolutionAndReportsTheScore)
{
    intro.seen = brief.seen = true;
    RootNavigation& nav = start(true);
    nav.loaded();
    nav.selectLevel(level("ch1-l01"));
    nav.loadLevel(level("ch1-l01"));
    nav.gameplayPresented();
    // Set after loadLevel(), which would otherwise replace it, and before levelCompleted(), which
    // saves the workspace it finds as the level's solution.
    nav.model().controller().setWorkspace(solution("ch1-l01"));

    nav.levelCompleted();

    const PlayerProgressState saved = onDisk();
    EXPECT_EQ(saved.completedLevelIDs, std::set<std::string>{"ch1-l01"});
    ASSERT_TRUE(saved.completedSolutionsByLevelID.contains("ch1-l01"));
    EXPECT_EQ(saved.completedSolutionsByLevelID.at("ch1-l01").blocks.size(), solution("ch1-l01").blocks.size());
    EXPECT_EQ(nav.justCompletedLevelID(), "ch1-l01");
    // The report runs later and is kept: the signed-in player's first time
    // and first solved level.
    EXPECT_EQ(nav.lastGameCenterSubmissionResult(), std::nullopt);
    // The submission waits in the scheduler, so the result is empty until this call and present
    // after it. Completing the level itself does not wait for the report.
    scheduler.runDue();
    ASSERT_NE(nav.lastGameCenterSubmissionResult(), std::nullopt);
    EXPECT_EQ(nav.lastGameCenterSubmissionResult()->kind, GameCenterSubmissionResult::Kind::submittedNewBest);
    // Opens the scores folder anew at each call, so the checks see what was written and not what
    // the running service remembers.
    const auto scores = [&] { return LocalGameCenter(folder / "scores"); };
    EXPECT_TRUE(scores().bestScores().contains("qv_ch01_l01_time"));
    EXPECT_EQ(scores().achievements().at("qv_first_clear"), 100.0);
    EXPECT_FALSE(scores().achievements().contains("qv_story_reader"));

    // A story fragment read counts toward its achievement.
    nav.storyFragmentSeen("ch1-memory-l04");
    // The story achievement is reported through the scheduler too, so it reaches the folder only
    // after this call.
    scheduler.runDue();
    ASSERT_TRUE(scores().achievements().contains("qv_story_reader"));
    EXPECT_GT(scores().achievements().at("qv_story_reader"), 0.0);
}

// A report that comes back after the player moved on is still kept; every
// new start of play, and leaving, forgets it, so the level screen never shows
// the last level's outcome for another attempt.
TEST_F(RootNavigationTest, EveryNewStartForgetsTheLastScoreReport)
{
    using Step = std::function<void(RootNavigation&)>;
    // Each row has two steps: one before the report comes in and one that should clear it. Rows
    // that act from level selection leave the level first, so their report arrives when the player
    // is already outside.
    const Step nothing = [](RootNavigation&) {};
    const Step leave = [](RootNavigation& nav) { nav.backToLevelSelect(GameBackNavigationAction::leaveWithoutSaving()); };
    struct Case {
        const char* name;
        Step beforeTheReport;
        Step action;
    };
    const Case cases[] = {
        {"next level", nothing, [](RootNavigation& nav) { nav.completionContinue(); }},
        {"replay", nothing, [](RootNavigation& nav) { nav.replayLevel(); }},
        {"shown again", nothing, [](RootNavigation& nav) { nav.gameplayPresented(); }},
        {"back to level selection", nothing, leave},
        {"a level chosen", leave, [this](RootNavigation& nav) { nav.selectLevel(level("ch1-l01")); }},
        {"the last session continued",
         [this](RootNavigation& nav) {
             // Saves a session on the way out, because continueLastSession() would have nothing to
             // open otherwise.
             nav.backToLevelSelect(GameBackNavigationAction::saveAndLeave(solution("ch1-l02")));
         },
         [](RootNavigation& nav) { nav.continueLastSession(); }},
        {"all progress reset", leave, [](RootNavigation& nav) { nav.resetAllProgress(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        intro.seen = brief.seen = true;
        // The folder is shared by all rows, so later ones start with ch1-l01 already solved. The
        // test therefore asks only that some result arrived, not that it was a new best. The row
        // that resets all progress comes last.
        RootNavigation& nav = start(true);
        nav.loaded();
        nav.selectLevel(level("ch1-l01"));
        nav.gameplayPresented();
        nav.model().controller().setWorkspace(solution("ch1-l01"));
        nav.levelCompleted();
        c.beforeTheReport(nav);
        scheduler.runDue();
        // Proves that the report is kept even after leaving; without a result here, the check
        // after the action would pass for the wrong reason.
        ASSERT_NE(nav.lastGameCenterSubmissionResult(), std::nullopt);

        c.action(nav);

        EXPECT_EQ(nav.lastGameCenterSubmissionResult(), std::nullopt);
    }
}

// Unlocking everything and forgetting the story each touch only their own
// part of the progress, on disk as well.
TEST_F(RootNavigationTest, UnlockingAllAndResettingTheStoryKeepTheRest)
{
    {
        PlayerProgressStore store(folder.path());
        store.markCompleted("ch1-l01", solution("ch1-l01"));
        store.recordSession("ch1-l03", 1, "Kept", solution("ch1-l01"));
    }
    intro.seen = brief.seen = true;
    RootNavigation& nav = start();
    nav.storyFragmentSeen("ch1-memory-l04");

    nav.unlockAllLevels();
    const PlayerProgressState unlocked = onDisk();
    // Thirty-two is two chapters of sixteen levels, the last being ch2-l16.
    EXPECT_EQ(unlocked.completedLevelIDs.size(), 32u);
    EXPECT_TRUE(unlocked.completedLevelIDs.contains("ch2-l16"));
    EXPECT_TRUE(unlocked.sessionsByLevelID.contains("ch1-l03"));
    EXPECT_TRUE(unlocked.completedSolutionsByLevelID.contains("ch1-l01"));
    EXPECT_EQ(StoryProgressStore(folder.path()).seenFragmentIDs(), std::set<std::string>{"ch1-memory-l04"});

    nav.resetStoryFragments();
    EXPECT_TRUE(nav.storyStore().seenFragmentIDs().empty());
    EXPECT_TRUE(StoryProgressStore(folder.path()).seenFragmentIDs().empty());
    // The memory that follows ch1-l04 is unseen again, so the button offers to continue to it and
    // not to the next level.
    EXPECT_EQ(nav.completionPrimaryButtonLabel("ch1-l04"), L10n::commonContinue);
    EXPECT_EQ(onDisk().completedLevelIDs.size(), 32u);
    EXPECT_TRUE(onDisk().sessionsByLevelID.contains("ch1-l03"));
}

// On a read-only data folder the solved level and the seen tutorial stay in
// the game and the player is told why they were not saved; once the folder
// takes writes, the next save of any store writes every store that lagged
// and says so once.
TEST_F(RootNavigationTest, AFailedSaveIsToldKeptInMemoryAndCaughtUpByTheNextSave)
{
    intro.seen = brief.seen = true;
    testing::ScratchFileSystem disk(folder.path(), 256 * 1024);
    if (!disk.unavailable().empty())
        GTEST_SKIP() << "This machine cannot give the test a folder of its own: " << disk.unavailable();
    // Made read-only before start(), so no store gets a successful write in before the failures
    // begin.
    ASSERT_TRUE(disk.setReadOnly(true));
    RootNavigation& nav = start();
    nav.loaded();
    nav.selectLevel(level("ch1-l01"));
    // This mark cannot be written either, so together with the completed level two stores lag
    // behind the disk.
    nav.tutorialStore().markSeen("ch1-l01");
    nav.model().controller().setWorkspace(solution("ch1-l01"));
    nav.levelCompleted();

    EXPECT_EQ(nav.progressStore().state().completedLevelIDs, std::set<std::string>{"ch1-l01"});
    EXPECT_TRUE(GameLevel::isUnlocked("ch1-l02", nav.progressStore().state().completedLevelIDs));
    ASSERT_TRUE(nav.saveStatus().notice());
    EXPECT_EQ(nav.saveStatus().notice()->kind, ProgressSaveStatus::Notice::Kind::saveFailed);
    ASSERT_TRUE(nav.saveStatus().notice()->failure);
    EXPECT_EQ(nav.saveStatus().notice()->failure->reason, SaveFailure::Reason::permissionDenied);
    // The failure names the folder and not the single file, as it is the folder that takes no
    // writes.
    EXPECT_EQ(nav.saveStatus().notice()->failure->path, folder.path());
    EXPECT_TRUE(folder.fileNames().empty());
    // Clears the failure notice, so the one expected later has to be new.
    nav.saveStatus().dismiss();

    ASSERT_TRUE(disk.setReadOnly(false));
    // Changes a third store that has not failed before. Its successful save must carry the waiting
    // progress and tutorial along, although nothing touches those two again.
    nav.storyFragmentSeen("ch1-memory-l04");

    EXPECT_EQ(onDisk().completedLevelIDs, std::set<std::string>{"ch1-l01"});
    EXPECT_EQ(TutorialProgressStore(folder.path()).seenLevelIDs(), std::set<std::string>{"ch1-l01"});
    EXPECT_EQ(nav.saveStatus().notice(),
              (ProgressSaveStatus::Notice{ProgressSaveStatus::Notice::Kind::savedAgain, std::nullopt}));
    EXPECT_FALSE(nav.saveStatus().isFailing());
}

// A best time earned while only the scores' folder refuses writes: the time
// is kept and told as unsaved; other stores saving fine do not make it
// "saved again"; the first write the scores' folder takes does.
TEST_F(RootNavigationTest, AScoreTheDiskRefusedStaysPendingAndOnlyItsWriteMakesItSavedAgain)
{
    using Notice = ProgressSaveStatus::Notice;
    intro.seen = brief.seen = true;
    // The folder has to exist before the scratch file system is set up on it. The progress files
    // in the folder above stay writable.
    std::filesystem::create_directory(folder / "scores");
    testing::ScratchFileSystem disk(folder / "scores", 64 * 1024);
    if (!disk.unavailable().empty())
        GTEST_SKIP() << "This machine cannot give the test a folder of its own: " << disk.unavailable();
    ASSERT_TRUE(disk.setReadOnly(true));
    RootNavigation& nav = start(true);
    nav.loaded();
    nav.selectLevel(level("ch1-l01"));
    nav.gameplayPresented();
    nav.model().controller().setWorkspace(solution("ch1-l01"));
    nav.levelCompleted();
    // The progress itself was saved without trouble. The refusal can show only after the scheduler
    // has run the report that writes the scores.
    ASSERT_FALSE(nav.saveStatus().notice());
    scheduler.runDue();

    ASSERT_NE(nav.lastGameCenterSubmissionResult(), std::nullopt);
    // The player still gets the new best, since the result describes the submission and not
    // whether the disk took it.
    EXPECT_EQ(nav.lastGameCenterSubmissionResult()->kind, GameCenterSubmissionResult::Kind::submittedNewBest);
    ASSERT_TRUE(nav.saveStatus().notice());
    EXPECT_EQ(nav.saveStatus().notice()->kind, Notice::Kind::saveFailed);
    EXPECT_EQ(nav.saveStatus().notice()->failure->reason, SaveFailure::Reason::permissionDenied);
    EXPECT_TRUE(nav.hasFailedSave());
    nav.saveStatus().dismiss();
    // This save succeeds in the writable folder, but the scores are still refused. So there must
    // be neither a "saved again" nor a repeated failure notice, and hasFailedSave() stays true.
    nav.tutorialStore().markSeen("ch1-l02");
    EXPECT_EQ(nav.saveStatus().notice(), std::nullopt);
    EXPECT_TRUE(nav.hasFailedSave());

    ASSERT_TRUE(disk.setReadOnly(false));
    // The change concerns the tutorials, yet the save also gives the waiting scores another try,
    // and this time their folder accepts them.
    nav.tutorialStore().markSeen("ch1-l03");

    EXPECT_EQ(nav.saveStatus().notice(), (Notice{Notice::Kind::savedAgain, std::nullopt}));
    EXPECT_FALSE(nav.hasFailedSave());
    const LocalGameCenter scores(folder / "scores");
    EXPECT_TRUE(scores.bestScores().contains("qv_ch01_l01_time"));
    EXPECT_EQ(scores.achievements().at("qv_first_clear"), 100.0);
}

// Forgetting the story on a read-only folder once looked done and could be
// called saved: the file stays, so the failure is told, the game goes on
// with the story forgotten, and the folder's next write forgets it on disk.
TEST_F(RootNavigationTest, AStoryResetTheDiskRefusesIsToldAndKeptUntilWritten)
{
    using Notice = ProgressSaveStatus::Notice;
    intro.seen = brief.seen = true;
    testing::ScratchFileSystem disk(folder.path(), 64 * 1024);
    if (!disk.unavailable().empty())
        GTEST_SKIP() << "This machine cannot give the test a folder of its own: " << disk.unavailable();
    // Written while the folder still takes writes, so there is a fragment on disk for the refused
    // reset to leave behind.
    testing::writeText(folder / StoryProgressStore::fileName, R"(["ch1-memory-l04"])");
    ASSERT_TRUE(disk.setReadOnly(true));
    RootNavigation& nav = start();
    ASSERT_EQ(nav.storyStore().seenFragmentIDs(), std::set<std::string>{"ch1-memory-l04"});

    nav.resetStoryFragments();

    EXPECT_TRUE(nav.storyStore().seenFragmentIDs().empty());
    // With the story forgotten in memory, every fragment after ch1-l04 is offered again, just as
    // if the file were gone.
    EXPECT_EQ(nav.completionStoryFragments("ch1-l04").size(), StoryFragment::fragmentsAfterLevel("ch1-l04").size());
    ASSERT_TRUE(nav.saveStatus().notice());
    EXPECT_EQ(nav.saveStatus().notice()->kind, Notice::Kind::saveFailed);
    EXPECT_EQ(nav.saveStatus().notice()->failure->reason, SaveFailure::Reason::permissionDenied);
    EXPECT_TRUE(nav.hasFailedSave());

    ASSERT_TRUE(disk.setReadOnly(false));
    // Writes what is pending without any new change by the player. Opening a fresh store below
    // confirms that the old fragment does not come back from the file.
    nav.retryFailedSaves();

    EXPECT_EQ(nav.saveStatus().notice(), (Notice{Notice::Kind::savedAgain, std::nullopt}));
    EXPECT_TRUE(StoryProgressStore(folder.path()).seenFragmentIDs().empty());
}

// The data folder deleted or renamed under a game that played two levels
// (two best times, the first clear at 100 %) and saw three tutorials: the
// next save writes every file back where the next start looks, not just the
// one saved. Renamed while another copy holds a new folder at the old path,
// the saves follow the renamed folder and the player is told where it is.
TEST_F(RootNavigationTest, ADataFolderDeletedOrRenamedWhileTheGameRunsGetsEveryFileBack)
{
    namespace fs = std::filesystem;
    using Notice = RootNavigation::FileNotice;
    // The first two fates leave the old path free, so saving can create the folder there again. In
    // the third the path is taken by someone else, and the saves must go to the renamed folder.
    enum class Fate { deleted, renamed, renamedWhileAnotherCopyTakesThePath };
    const struct {
        const char* name;
        Fate fate;
    } cases[] = {
        {"deleted", Fate::deleted},
        {"renamed", Fate::renamed},
        {"renamed while another copy takes the old path", Fate::renamedWhileAnotherCopyTakesThePath},
    };
    intro.seen = brief.seen = true;
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        TemporaryFolder home;
        // Points the data folder lookup at a temporary home. It must be in place before locate()
        // runs and stay until the end of the pass.
        testing::ScopedEnvironmentVariable dataHome("XDG_DATA_HOME", home.path().string());
        const fs::path named = home / ProgressDataFolder::folderName;
        const fs::path moved = home / "Quorvane renamed";
        DataFolderLock lock(ProgressDataFolder::locate());
        ASSERT_EQ(lock.state(), DataFolderLock::State::held);
        // From here on, stores without a path of their own work in the folder this lock holds.
        // That is why the game center is built without a path and the navigation gets nullopt: a
        // fixed path would bypass the behaviour under test.
        ProgressDataFolder::follow(lock);
        gameCenter = std::make_unique<GameCenterService>(std::make_unique<LocalGameCenter>());
        // A local object, not the fixture's navigation, so that it is destroyed at the end of each
        // pass, before the lock and the temporary home declared above it.
        RootNavigation nav(scheduler, RootNavigation::Environment{intro, brief, &music, gameCenter.get(),
                                                                  [](L10n text) { return std::string(key(text)); },
                                                                  std::nullopt});
        nav.appear();
        nav.loaded();
        // Plays each level in full. The scheduler runs inside the loop so that both times and the
        // first clear are on disk before the folder disappears; otherwise the scores could be
        // written later simply because they were still due.
        for (const char* levelID : {"ch1-l01", "ch1-l02"}) {
            nav.selectLevel(level(levelID));
            nav.loadLevel(level(levelID));
            nav.gameplayPresented();
            nav.tutorialStore().markSeen(levelID);
            nav.model().controller().setWorkspace(solution(levelID));
            nav.levelCompleted();
            scheduler.runDue();
            nav.completionContinue();
        }
        nav.tutorialStore().markSeen("ch1-l03");
        nav.storyFragmentSeen("ch1-memory-l04");

        std::optional<DataFolderLock> otherCopy;
        if (entry.fate == Fate::deleted)
            fs::remove_all(named);
        else
            fs::rename(named, moved);
        if (entry.fate == Fate::renamedWhileAnotherCopyTakesThePath) {
            fs::create_directory(named);
            // Holding a lock on the new folder is what makes it another copy's. An empty folder
            // alone would not show that the old path is in use.
            otherCopy.emplace(named);
        }
        nav.selectLevel(level("ch1-l03"));
        nav.loadLevel(level("ch1-l03"));
        nav.gameplayPresented();
        // The first save since the folder went away. It changes only the session of ch1-l03, yet
        // the scores, tutorials and story below must all be there again.
        nav.backToLevelSelect(GameBackNavigationAction::saveAndLeave(solution("ch1-l01")));

        // Where the next start would look if the old path is free, and the renamed folder if
        // another copy holds it.
        const fs::path savedIn = entry.fate == Fate::renamedWhileAnotherCopyTakesThePath ? moved : named;
        const PlayerProgressState progress = PlayerProgressStore(savedIn).state();
        EXPECT_EQ(progress.completedLevelIDs, (std::set<std::string>{"ch1-l01", "ch1-l02"}));
        EXPECT_TRUE(progress.sessionsByLevelID.contains("ch1-l03"));
        const LocalGameCenter scores(savedIn);
        EXPECT_TRUE(scores.bestScores().contains("qv_ch01_l01_time"));
        EXPECT_TRUE(scores.bestScores().contains("qv_ch01_l02_time"));
        EXPECT_EQ(scores.achievements().at("qv_first_clear"), 100.0);
        EXPECT_EQ(TutorialProgressStore(savedIn).seenLevelIDs(),
                  (std::set<std::string>{"ch1-l01", "ch1-l02", "ch1-l03"}));
        EXPECT_EQ(StoryProgressStore(savedIn).seenFragmentIDs(), std::set<std::string>{"ch1-memory-l04"});
        // A notice is due only when the progress ended up somewhere the player would not expect.
        // If the files are back at the usual path there is nothing to tell.
        if (entry.fate == Fate::renamedWhileAnotherCopyTakesThePath)
            EXPECT_EQ(nav.fileNotices(), (std::vector<Notice>{{Notice::Kind::progressMoved, moved}}));
        else
            EXPECT_TRUE(nav.fileNotices().empty());
        otherCopy.reset();
        // Ends the following before the lock goes out of scope, so the next pass can follow its
        // own lock. The other copy's lock is released first.
        ProgressDataFolder::unfollow(&lock);
    }
}

// A link put in the place of a progress file while the game runs, into a
// folder another copy holds, is kept aside, not written through, and told.
TEST_F(RootNavigationTest, ALinkMadeWhileTheGameRunsIsToldOnce)
{
    namespace fs = std::filesystem;
    using Notice = RootNavigation::FileNotice;
    intro.seen = brief.seen = true;
    testing::ScopedEnvironmentVariable home("HOME", folder.path().string());
    const fs::path sync = folder / "Sync";
    fs::create_directory(sync);
    testing::writeText(sync / "p.json", R"({"completedLevelIDs":["ch1-l01","ch1-l02","ch1-l03"]})");
    // Marks Sync as held by another copy for the rest of the test; this is what the navigation has
    // to respect when it meets the link.
    const DataFolderLock otherCopy(sync);
    RootNavigation& nav = start();
    nav.loaded();

    // The link takes the name of the progress file. Creating it would fail if that file existed,
    // so nothing may have been written there by the start so far.
    fs::create_symlink(sync / "p.json", folder / PlayerProgressStore::fileName);
    nav.unlockAllLevels();
    // The second save finds no link any more and must not add a second notice; the list below
    // holds exactly one.
    nav.unlockAllLevels();

    // The other copy's file still has its three levels. Had the save gone through the link, it
    // would list every level.
    EXPECT_EQ(testing::readText(sync / "p.json"), R"({"completedLevelIDs":["ch1-l01","ch1-l02","ch1-l03"]})");
    ASSERT_TRUE(nav.progressStore().linkKeptAsideWhileRunning());
    EXPECT_EQ(nav.fileNotices(),
              (std::vector<Notice>{{Notice::Kind::linkKeptAside, *nav.progressStore().linkKeptAsideWhileRunning()}}));
    nav.dismissFileNotices();
    EXPECT_TRUE(nav.fileNotices().empty());
}

// Sessions that cannot open as saved are dropped at the start, the file as
// it was kept aside and told; the sound session beside them stays.
TEST_F(RootNavigationTest, SessionsThatCannotOpenAsSavedAreKeptAsideAndToldAtTheStart)
{
    namespace fs = std::filesystem;
    using Notice = RootNavigation::FileNotice;
    intro.seen = brief.seen = true;
    {
        PlayerProgressStore store(folder.path());
        store.markCompleted("ch1-l01", solution("ch1-l01"));
        store.recordSession("ch1-l02", 1, "Second", solution("ch1-l01"));
        WorkspaceModel looped = solution("ch1-l01");
        const Uuid first = looped.blocks.begin()->first;
        // Makes a block its own parent. Such a loop has no root to begin from, so the session
        // cannot open as it was saved.
        looped.setParent(first, first, Point{});
        store.recordSession("ch1-l03", 1, "Third", looped);
    }
    // Read before start(), because the start rewrites the file. The copy kept aside must match
    // this text exactly.
    const std::string before = testing::readText(folder / PlayerProgressStore::fileName);

    RootNavigation& nav = start();

    ASSERT_EQ(nav.fileNotices().size(), 1u);
    const Notice& notice = nav.fileNotices().front();
    EXPECT_EQ(notice.kind, Notice::Kind::sessionsKeptAside);
    EXPECT_EQ(testing::readText(notice.path), before);
    // The copy lies beside the progress file, where the player can find it.
    EXPECT_EQ(notice.path.parent_path(), folder.path());
    const PlayerProgressState now = onDisk();
    EXPECT_TRUE(now.sessionsByLevelID.contains("ch1-l02"));
    // Just the looped session is gone. The other session and the solved level must survive the
    // rewriting of the file.
    EXPECT_FALSE(now.sessionsByLevelID.contains("ch1-l03"));
    EXPECT_EQ(now.completedLevelIDs, std::set<std::string>{"ch1-l01"});
}

TEST_F(RootNavigationTest, ContinuingAfterCompletionGoesOnOrBackAtTheEnd)
{
    intro.seen = brief.seen = true;
    {
        PlayerProgressStore store(folder.path());
        // Solving ch1-l15 is enough to open ch1-l16, so the test need not solve the levels before
        // it.
        store.markCompleted("ch1-l15", solution("ch1-l01"));
    }
    RootNavigation& nav = start();
    nav.loaded();

    nav.selectLevel(level("ch1-l16"));
    nav.levelCompleted();
    nav.completionContinue();
    ASSERT_EQ(nav.gameState().kind, Kind::playing);
    EXPECT_EQ(nav.gameState().level->levelID, "ch2-l01");
    EXPECT_EQ(nav.selectedChapter(), 2);
    // Going straight on to the next level keeps the music playing, even across the change of
    // chapter.
    EXPECT_EQ(music.stops, 0);
    EXPECT_EQ(nav.justCompletedLevelID(), std::nullopt);

    nav.backToLevelSelect(GameBackNavigationAction::leaveWithoutSaving());
    // Leaving has just stopped the music, so the count starts again for the part about the last
    // level.
    music.stops = 0;
    nav.selectLevel(level("ch2-l16")); // locked: ignored
    EXPECT_EQ(nav.gameState(), GameViewState::levelSelection());
    nav.unlockAllLevels();
    nav.selectLevel(level("ch2-l16"));
    // Puts blocks into the workspace, so that finding it empty at the end shows it was cleared.
    nav.model().controller().setWorkspace(solution("ch1-l01"));
    nav.levelCompleted();
    nav.completionContinue();
    // ch2-l16 has no level after it, so continuing returns to level selection, keeps chapter 2 and
    // stops the music once.
    EXPECT_EQ(nav.gameState(), GameViewState::levelSelection());
    EXPECT_EQ(nav.selectedChapter(), 2);
    EXPECT_EQ(music.stops, 1);
    EXPECT_EQ(nav.justCompletedLevelID(), std::nullopt);
    EXPECT_TRUE(nav.model().controller().workspace().get().blocks.empty());
}

TEST_F(RootNavigationTest, LeavingALevelSavesDiscardsOrKeepsItsSession)
{
    intro.seen = brief.seen = true;
    // A chapter-2 level, so that the chapter saved with the session tells.
    const WorkspaceModel older = solution("ch1-l01");
    {
        PlayerProgressStore store(folder.path());
        store.recordSession("ch2-l03", 2, "Older", older);
    }
    RootNavigation& nav = start();
    nav.loaded();
    // ch2-l03 is locked at first, and selectLevel() would ignore it. Unlocking keeps the stored
    // session.
    nav.unlockAllLevels();
    const auto play = [&] { nav.selectLevel(level("ch2-l03")); };
    const auto shownBlocks = [&] { return nav.model().controller().workspace().get().blocks.size(); };

    play();
    nav.backToLevelSelect(GameBackNavigationAction::leaveWithoutSaving());
    // Leaving without saving keeps the older session; it neither updates nor removes it.
    EXPECT_EQ(onDisk().sessionsByLevelID.at("ch2-l03").levelName, "Older");
    EXPECT_EQ(nav.gameState(), GameViewState::levelSelection());

    play();
    nav.model().controller().setWorkspace(solution("ch1-l02"));
    nav.backToLevelSelect(GameBackNavigationAction::saveAndLeave(solution("ch1-l02")));
    const PlayerLastSession saved = onDisk().sessionsByLevelID.at("ch2-l03");
    // The name is the one the level was picked with, so the whole entry was replaced and not only
    // its workspace.
    EXPECT_EQ(saved.levelName, "picked:ch2-l03");
    EXPECT_EQ(saved.chapter, 2);
    EXPECT_EQ(saved.workspace.blocks.size(), solution("ch1-l02").blocks.size());
    // The level's workspace does not follow the player out.
    EXPECT_EQ(shownBlocks(), 0u);
    EXPECT_FALSE(nav.model().hasUnsavedChanges());

    play();
    nav.backToLevelSelect(GameBackNavigationAction::discardAndLeave());
    // Discarding removes the stored session itself, not merely the changes made since it was
    // loaded.
    EXPECT_TRUE(onDisk().sessionsByLevelID.empty());

    // Discarding again, with no session left, writes nothing.
    testing::WriteCounter writes(folder / PlayerProgressStore::fileName);
    play();
    // Only the leaving is counted; selecting the level happens before, so a write it might cause
    // would not blur the result.
    writes.run([&] { nav.backToLevelSelect(GameBackNavigationAction::discardAndLeave()); });
    EXPECT_EQ(writes.count(), 0);
    // One stop for each of the four departures so far: without saving, saving, and discarding
    // twice.
    EXPECT_EQ(music.stops, 4);

    // Leaving from the completion overlay forgets the completion.
    play();
    nav.levelCompleted();
    nav.backToLevelSelect(GameBackNavigationAction::discardAndLeave());
    EXPECT_EQ(nav.justCompletedLevelID(), std::nullopt);
}

TEST_F(RootNavigationTest, TheCompletionButtonSaysContinueWhenFragmentsWaitOrAtTheLastLevel)
{
    intro.seen = brief.seen = true;
    RootNavigation& nav = start();
    const std::pair<const char*, L10n> cases[] = {
        {"ch1-l01", L10n::commonNextLevel},
        {"ch1-l04", L10n::commonContinue}, // a memory follows it
        {"ch2-l16", L10n::commonContinue},
    };
    for (const auto& [levelID, label] : cases) {
        SCOPED_TRACE(levelID);
        EXPECT_EQ(nav.completionPrimaryButtonLabel(levelID), label);
    }
    // Once the memory is seen nothing waits after ch1-l04, so the label changes to the next level.
    // The label therefore depends on the story progress and not on the level alone.
    nav.storyFragmentSeen("ch1-memory-l04");
    EXPECT_EQ(nav.completionPrimaryButtonLabel("ch1-l04"), L10n::commonNextLevel);
}

TEST_F(RootNavigationTest, TheAttemptsSourceFollowsWhatWasLoaded)
{
    intro.seen = brief.seen = true;
    {
        PlayerProgressStore store(folder.path());
        store.markCompleted("ch1-l01", solution("ch1-l01"));
        store.markCompleted("ch1-l02", solution("ch1-l01"));
        store.recordSession("ch1-l02", 1, "Second", solution("ch1-l01"));
    }
    RootNavigation& nav = start(true);
    nav.loaded();
    const std::pair<const char*, LevelAttemptSource> cases[] = {
        {"ch1-l02", LevelAttemptSource::restoredSession}, // completed, but a session waits
        {"ch1-l01", LevelAttemptSource::completedReplay},
        {"ch1-l03", LevelAttemptSource::fresh},
    };
    for (const auto& [levelID, source] : cases) {
        SCOPED_TRACE(levelID);
        nav.selectLevel(level(levelID));
        nav.gameplayPresented();
        // Guards the accesses below, which need an attempt that gameplayPresented() has started.
        ASSERT_TRUE(gameCenter->attemptTracker().currentAttempt());
        EXPECT_EQ(gameCenter->attemptTracker().currentAttempt()->source, source);
        // A hint or the shown solution keeps the attempt off the leaderboard.
        nav.hintUsed();
        EXPECT_TRUE(gameCenter->attemptTracker().currentAttempt()->usedHint);
        // The two marks are separate: a hint must not count as the shown solution.
        EXPECT_FALSE(gameCenter->attemptTracker().currentAttempt()->usedDebugSolution);
        nav.debugSolutionLoaded();
        EXPECT_TRUE(gameCenter->attemptTracker().currentAttempt()->usedDebugSolution);
        // A replay begins a new attempt from an empty start. Its source is fresh even for ch1-l02,
        // which was restored from a session, the hint mark is gone, and the stored session is
        // removed from disk.
        nav.replayLevel();
        EXPECT_EQ(gameCenter->attemptTracker().currentAttempt()->source, LevelAttemptSource::fresh);
        EXPECT_FALSE(gameCenter->attemptTracker().currentAttempt()->usedHint);
        EXPECT_FALSE(onDisk().sessionsByLevelID.contains(levelID));
    }
}

TEST_F(RootNavigationTest, ResettingAllProgressLandsOnAFirstLaunchTitleWithoutOverlays)
{
    // Builds up progress of every kind first: a solved level, a story fragment, a tutorial mark,
    // unlocked levels and a saved session. Each of them has to be gone after the reset.
    RootNavigation& nav = start();
    nav.introFinished();
    nav.briefFinished();
    nav.model().controller().setWorkspace(solution("ch1-l01"));
    nav.levelCompleted();
    nav.storyFragmentSeen("ch1-memory-l04");
    nav.completionContinue();
    nav.tutorialStore().markSeen("ch1-l02");
    // Chapter 2 open, one of its levels left with a saved session, its page shown.
    nav.unlockAllLevels();
    nav.backToLevelSelect(GameBackNavigationAction::leaveWithoutSaving());
    nav.selectLevel(level("ch2-l05"));
    nav.backToLevelSelect(GameBackNavigationAction::saveAndLeave(solution("ch1-l02")));
    // These two checks make sure the state differs from a first launch; without them the
    // expectations after the reset could hold without any reset.
    ASSERT_EQ(nav.selectedChapter(), 2);
    ASSERT_NE(nav.continueLevel(), std::nullopt);
    const int generation = nav.sceneCacheGeneration();

    nav.resetAllProgress();

    EXPECT_EQ(nav.gameState(), GameViewState::loading());
    EXPECT_EQ(nav.selectedChapter(), 1);
    EXPECT_TRUE(nav.isFirstLaunch());
    EXPECT_EQ(nav.continueLevel(), std::nullopt);
    EXPECT_EQ(nav.lastSessionLevelName(), std::nullopt);
    EXPECT_TRUE(nav.storyStore().seenFragmentIDs().empty());
    EXPECT_TRUE(nav.tutorialStore().seenLevelIDs().empty());
    EXPECT_EQ(intro.resets, 1);
    EXPECT_EQ(brief.resets, 1);
    // The number must grow, so that anything still tied to the earlier generation can be told from
    // what comes after the reset.
    EXPECT_GT(nav.sceneCacheGeneration(), generation);
    // The reset removes the files and does not write empty ones in their place.
    EXPECT_TRUE(folder.fileNames().empty());
    // The overlays wait for the next launch.
    nav.appear();
    // Both flags are unseen again, but appear() must not start the overlays a second time in the
    // same run.
    EXPECT_EQ(nav.startupOverlayPhase(), std::nullopt);
    nav.loaded();
    EXPECT_EQ(nav.gameState(), GameViewState::levelSelection());
    // Only chapter 1's first level is open again.
    nav.selectLevel(level("ch2-l05"));
    EXPECT_EQ(nav.gameState(), GameViewState::levelSelection());
    EXPECT_EQ(nav.selectedChapter(), 1);
}

TEST_F(RootNavigationTest, TheAccessPointShowsOnlyWhereItMay)
{
    RootNavigation& nav = start(true);
    // Asks the service each time, so every check sees the wish as it stands after the step just
    // taken.
    const auto shown = [&] { return gameCenter->desiredAccessPointVisibility(); };
    EXPECT_FALSE(shown()); // under the video
    nav.introFinished();
    nav.briefFinished();
    EXPECT_TRUE(shown()); // playing
    nav.backToLevelSelect(GameBackNavigationAction::leaveWithoutSaving());
    EXPECT_TRUE(shown());
    // An overlay on top of level selection hides the access point, and closing it brings the point
    // back without any change of the game state.
    nav.setLevelSelectionOverlayVisible(true);
    EXPECT_FALSE(shown());
    nav.setLevelSelectionOverlayVisible(false);
    EXPECT_TRUE(shown());
    nav.resetAllProgress();
    EXPECT_FALSE(shown()); // the title screen
}

} // namespace
} // namespace quorvane
