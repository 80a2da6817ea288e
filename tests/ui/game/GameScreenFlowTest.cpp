// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/game/GameScreenFlow.h"

#include "game/levels/GameLevel.h"
#include "game/progress/ProgressTestSupport.h"
#include "game/progress/TutorialProgressStore.h"
#include "game/session/SessionTestSupport.h"
#include "game/solutions/LevelSolutionCatalog.h"
#include "ui/game/GameScreenMusic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace quorvane {
namespace {

using namespace std::chrono_literals;

// Writes each call to one list as text, so a test can compare the whole sequence and catch a wrong
// order or an extra call as well as a missing one.
struct RecordingMusic final : GameScreenMusic {
    std::vector<std::string> calls;

    void startBackgroundMusic() override { calls.push_back("start"); }
    void stopBackgroundMusic() override { calls.push_back("stop"); }
    void stopResultLayer() override { calls.push_back("stopResult"); }
    void scheduleResultLayer(Clock::Duration delay) override
    {
        // The delay becomes part of the entry in whole milliseconds, so a delay of 2 s reads
        // "resultAfter2000".
        calls.push_back("resultAfter" + std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(delay).count()));
    }
};

// Builds the selection from the level's own data, with a fixed name. The id must be one that the
// lookup knows, because the result is dereferenced unchecked.
Levels::SelectedLevel levelOf(const std::string& id)
{
    const GameLevel level = *GameLevel::lookup(id);
    return {level.chapter, level.order, level.id, "Name", level.targetGrid, level.is3D};
}

// A screen on ch1-l01 (which has a tutorial) over a session whose workspace
// the test builds; edits are reported to the flow as the adapter does.
class ScreenFixture {
public:
    // Runs after all members below are built, so the flow can already take its level. The baseline
    // is captured before any edit, which makes the untouched screen count as having no unsaved
    // changes. Passing false opens the level as not yet completed, so the first matching picture
    // may complete it. handleAppear is left to each test, since many must arrange the session
    // first.
    ScreenFixture()
    {
        session().setCurrentLevelIs3D(false);
        session().captureSessionBaseline();
        flow.setLevel(levelOf("ch1-l01"), false);
    }

    SceneViewModel& session() { return fixture.session(); }
    ManualScheduler& scheduler() { return fixture.scheduler; }

    // Builds a workspace without putting it in place. The level must have a blueprint from which a
    // workspace can be built, as both results are dereferenced unchecked.
    WorkspaceModel solution(const std::string& levelID = "ch1-l01")
    {
        return *session().buildReferenceWorkspace(*LevelSolutionCatalog::solutionBlueprint(levelID));
    }
    // Puts the solution in place as an edit the player made.
    void solve()
    {
        // The checkpoint comes before the change, so that undo returns to the workspace as it was
        // before this edit.
        session().recordUndoCheckpoint();
        session().controller().setWorkspace(solution());
        // The flow does not hear of the new workspace by itself here; without this call it would
        // not examine the picture.
        flow.handleWorkspaceVersionChange();
    }
    // Empties the workspace as an undoable edit. Its picture no longer matches the target, which
    // is what arms a level opened as completed.
    void breakPicture()
    {
        session().recordUndoCheckpoint();
        session().controller().setWorkspace(WorkspaceModel{});
        flow.handleWorkspaceVersionChange();
    }
    void markTutorialSeen() { tutorials.markSeen("ch1-l01"); }

    testing::SessionFixture fixture;
    testing::TemporaryFolder folder;
    // The store works in the temporary folder, so the folder has to be declared above it. A test
    // can open a second store on the same path to see what was written.
    TutorialProgressStore tutorials{folder.path()};
    RecordingMusic music;
    // Keeps the whole action, not a count, because tests look at its kind and at the workspace it
    // carries.
    std::vector<GameBackNavigationAction> leaves;
    int completions = 0;
    int presentedReports = 0;
    int hintsUsed = 0;
    int continues = 0;
    int replays = 0;
    // Declared last because it is built from the session, scheduler, music and store above, and
    // its callbacks write to the recorders. Members are destroyed in reverse order, so the flow
    // also goes first. The callbacks are matched by position: leave, completed, overlay
    // presentation changed, hint used, continue, replay. All but the first have the same shape, so
    // swapping two would still compile.
    GameScreenFlow flow{session(), scheduler(), music, &tutorials,
                        GameScreenFlow::Callbacks{
                            [this](const GameBackNavigationAction& action) { leaves.push_back(action); },
                            [this] { ++completions; },
                            [this] { ++presentedReports; },
                            [this] { ++hintsUsed; },
                            [this] { ++continues; },
                            [this] { ++replays; },
                        }};
};

// ScreenFixture stays a separate base so that table tests can also create a fresh screen for each
// case, outside the test framework's own fixture.
class GameScreenFlowTest : public ::testing::Test, public ScreenFixture {};

// The restored picture is the one already shown, so the content version stays 0 and there is no
// transition to wait for. The overlay is up when handleAppear returns, without the scheduler being
// run.
TEST_F(GameScreenFlowTest, aRestoredMatchingSessionCompletesAsTheScreenAppears)
{
    session().applySavedWorkspace(solution(), true);
    flow.handleAppear();

    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(flow.state().isCompletionOverlayPresented);
    EXPECT_EQ(flow.state().levelCompleteHapticTrigger, 1);
    EXPECT_EQ(flow.state().resultContentVersion, 0);
    // The background music starts with the screen and stops as the overlay opens; the result layer
    // is then scheduled 2 s later.
    EXPECT_EQ(music.calls, (std::vector<std::string>{"start", "stop", "resultAfter2000"}));
    EXPECT_EQ(presentedReports, 1);
}

// The level's music starts as the screen appears, not once its panels have
// slid in: the media backend was readied at start-up.
TEST_F(GameScreenFlowTest, theMusicStartsAsTheScreenAppears)
{
    markTutorialSeen();
    flow.handleAppear();
    EXPECT_EQ(music.calls, (std::vector<std::string>{"start"}));
    // Ten seconds is well past the 500 ms entrance, so a second start tied to the panels would
    // show up here.
    scheduler().advance(10s);
    EXPECT_EQ(music.calls, (std::vector<std::string>{"start"}));
}

// A solving edit changes the shown picture, so the overlay waits for the
// result view's report of that picture's transition.
TEST_F(GameScreenFlowTest, aSolvingEditWaitsForItsPicturesTransition)
{
    struct Case {
        const char* name;
        // Each pair is a reported content version and the length of that picture's transition,
        // passed to scheduleCompletion in order.
        std::vector<std::pair<int, Clock::Duration>> reports;
        Clock::Duration waited;
        bool presented;
    };
    const std::vector<Case> cases{
        {"no report yet", {}, 10s, false},
        {"another version's report", {{2, 0s}}, 10s, false},
        {"reduced motion: no transition", {{1, 0s}}, 0s, true},
        {"before the transition ends", {{1, 500ms}}, 499ms, false},
        {"once the transition ends", {{1, 500ms}}, 500ms, true},
        {"a second report restarts the wait", {{1, 500ms}, {1, 500ms}}, 500ms, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::SessionFixture localFixture;
        RecordingMusic localMusic;
        int localCompletions = 0;
        // Built by hand with no tutorial store and only the completion callback set, so each case
        // starts from content version 0 and nothing but the reports decides when the overlay
        // opens.
        GameScreenFlow local(localFixture.session(), localFixture.scheduler, localMusic, nullptr,
                             {{}, [&] { ++localCompletions; }, {}, {}, {}, {}});
        localFixture.session().setCurrentLevelIs3D(false);
        local.setLevel(levelOf("ch1-l01"), false);
        local.handleAppear();
        localFixture.controller().setWorkspace(
            *localFixture.session().buildReferenceWorkspace(*LevelSolutionCatalog::solutionBlueprint("ch1-l01")));
        local.handleWorkspaceVersionChange();
        // Completion is counted at the edit itself; only the overlay waits. The pending version is
        // 1 because this is the first picture change, which is why a report for version 2 presents
        // nothing.
        ASSERT_EQ(localCompletions, 1);
        ASSERT_EQ(local.state().pendingCompletionContentVersion, 1);

        for (const auto& [version, transition] : c.reports)
            local.scheduleCompletion(version, transition);
        // Work due now runs before time moves, so a zero transition presents with no wait. A 500
        // ms transition is still closed at 499 ms and open at 500 ms.
        localFixture.scheduler.runDue();
        localFixture.scheduler.advance(c.waited);

        EXPECT_EQ(local.state().isCompletionOverlayPresented, c.presented);
        // One tick even when two reports came in: the second replaces the first wait and does not
        // add another presentation.
        EXPECT_EQ(local.state().levelCompleteHapticTrigger, c.presented ? 1 : 0);
        // The pending version is cleared by presenting, so exactly one of the two holds at the end
        // of each case.
        EXPECT_EQ(local.state().pendingCompletionContentVersion.has_value(), !c.presented);
    }
}

TEST_F(GameScreenFlowTest, presentingTwiceChangesNothing)
{
    session().applySavedWorkspace(solution(), true);
    flow.handleAppear();
    music.calls.clear();

    // handleAppear has already opened the overlay, so this call must neither tick again nor stop
    // the music and schedule the result layer anew.
    flow.presentCompletion();

    EXPECT_EQ(flow.state().levelCompleteHapticTrigger, 1);
    EXPECT_TRUE(music.calls.empty());
}

// Opening with true leaves completion unarmed. A matching picture is then ignored until one that
// does not match has been seen, so reopening a solved level does not count as solving it again.
TEST_F(GameScreenFlowTest, aLevelOpenedAsCompletedWaitsForAMismatchFirst)
{
    session().applySavedWorkspace(solution(), true);
    flow.setLevel(levelOf("ch1-l01"), true);
    flow.handleAppear();
    // Puts the same solution in place once more: the picture still matches and no mismatch has
    // come between, so nothing is counted.
    solve();
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(flow.state().completionArmed);

    breakPicture();
    EXPECT_TRUE(flow.state().completionArmed);
    solve();
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(flow.state().hasLogicalCompletion);
}

// The Result view only follows a raised content version: the first edit
// after opening a solved level must raise it like any later one.
TEST_F(GameScreenFlowTest, aLevelOpenedAsCompletedShowsItsFirstChangedPicture)
{
    session().applySavedWorkspace(solution(), true);
    flow.setLevel(levelOf("ch1-l01"), true);
    flow.handleAppear();
    EXPECT_EQ(flow.state().resultContentVersion, 0);
    EXPECT_EQ(completions, 0);

    breakPicture();
    EXPECT_EQ(flow.state().resultContentVersion, 1);
    EXPECT_TRUE(flow.state().completionArmed);
}

// Once a completion is counted, the shown result is frozen: later edits raise no version and
// replace neither the previous grid nor the bounce list. No transition was reported, so this holds
// while the overlay is still waiting.
TEST_F(GameScreenFlowTest, afterCompletionNewPicturesAreNotExamined)
{
    flow.handleAppear();
    solve();
    // Taken as a copy, so it keeps the values from before the two edits below.
    const auto before = flow.state();

    breakPicture();
    solve();

    EXPECT_EQ(completions, 1);
    EXPECT_EQ(flow.state().resultContentVersion, before.resultContentVersion);
    EXPECT_EQ(flow.state().previousResultGrid, before.previousResultGrid);
    EXPECT_EQ(flow.state().resultBounceCoordinates, before.resultBounceCoordinates);
}

// Back has three ways to leave or ask. An untouched workspace leaves without saving, a changed one
// asks first, and one whose picture matches the target is discarded without a question, even
// though it may differ from the baseline.
TEST_F(GameScreenFlowTest, backLeavesByWhatTheWorkspaceHolds)
{
    using Kind = GameBackNavigationAction::Kind;
    struct Case {
        const char* name;
        std::function<void(ScreenFixture&)> arrange;
        // Empty when the request must not leave the screen.
        std::optional<Kind> left;
        bool asks;
    };
    const std::vector<Case> cases{
        {"nothing changed", [](ScreenFixture&) {}, Kind::leaveWithoutSaving, false},
        {"unsaved changes", [](ScreenFixture& t) { t.fixture.place("Color", {100, 100}); }, std::nullopt, true},
        {"a matching picture never registered",
         [](ScreenFixture& t) {
             // The match is there but unarmed, so no completion was counted. Back must judge by
             // the picture itself and not by the completion flag.
             t.session().applySavedWorkspace(t.solution(), true);
             t.flow.setLevel(levelOf("ch1-l01"), true);
         },
         Kind::discardAndLeave, false},
        {"a solved level", [](ScreenFixture& t) { t.solve(); }, Kind::discardAndLeave, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScreenFixture t;
        t.flow.handleAppear();
        c.arrange(t);

        t.flow.handleBackRequest();
        // The second request comes through the header to cover that path too. It must neither
        // leave twice nor close a question that is already open.
        t.flow.handleHeaderEvent(GameHeaderEvent::didTapBack); // a second request is ignored

        EXPECT_EQ(t.flow.state().isBackConfirmationPresented, c.asks);
        // Fatal on failure, because front() below needs an action to be there.
        ASSERT_EQ(t.leaves.size(), c.left ? 1u : 0u);
        if (c.left) {
            EXPECT_EQ(t.leaves.front().kind, *c.left);
        }
    }
}

TEST_F(GameScreenFlowTest, theLeaveConfirmationAnswers)
{
    flow.handleAppear();
    fixture.place("Color", {100, 100});
    flow.handleBackRequest();

    // Staying closes the question and reports nothing; the next back request can ask again.
    flow.dismissBackConfirmation();
    EXPECT_FALSE(flow.state().isBackConfirmationPresented);
    EXPECT_TRUE(leaves.empty());

    flow.handleBackRequest();
    fixture.place("Color", {300, 100}); // the workspace of the moment of the click counts
    flow.confirmSaveAndLeave();
    // The level is already being left, so this second answer must be ignored; otherwise two
    // actions would be recorded.
    flow.confirmDiscardAndLeave();

    ASSERT_EQ(leaves.size(), 1u);
    EXPECT_EQ(leaves.front().kind, GameBackNavigationAction::Kind::saveAndLeave);
    // One block was placed before the question and one while it was open. Two blocks show that the
    // workspace is taken at the confirmation, not when the question was asked.
    EXPECT_EQ(leaves.front().workspace->blocks.size(), 2u);
    EXPECT_TRUE(flow.state().isLeavingLevel);
    EXPECT_FALSE(flow.state().isBackConfirmationPresented);
}

// Every way off the screen or out of the completion overlay: what it does to
// the music (the result layer must never outlive the overlay), which of the
// shell's callbacks it calls and the state it leaves.
TEST_F(GameScreenFlowTest, eachExitStopsTheResultMusicAndReportsOnce)
{
    using Kind = GameBackNavigationAction::Kind;
    // A fatal assertion in here returns from the lambda only, and requires it to return void.
    const auto solved = [](ScreenFixture& t) {
        t.session().applySavedWorkspace(t.solution(), true);
        t.flow.handleAppear();
        ASSERT_TRUE(t.flow.state().isCompletionOverlayPresented);
    };
    const auto asking = [](ScreenFixture& t) {
        t.flow.handleAppear();
        t.fixture.place("Color", {100, 100});
        t.flow.handleBackRequest();
        ASSERT_TRUE(t.flow.state().isBackConfirmationPresented);
    };
    struct Case {
        const char* name;
        std::function<void(ScreenFixture&)> arrange;
        std::function<void(ScreenFixture&)> exit;
        // The exact calls made by the exit alone, in order; an empty list means the music is left
        // as it is.
        std::vector<std::string> music;
        int continues;
        int replays;
        std::optional<Kind> left;
        // Stays true for the next level and for back from the overlay: the flow leaves the overlay
        // up while the shell moves on. Replay and a level change close it themselves.
        bool overlayAfter;
        bool leavingAfter;
    };
    // Leaving stops only the result layer. The background music starts again just where play goes
    // on in this screen, after a replay or a level change, and staying touches no music because no
    // result layer was scheduled.
    const std::vector<Case> cases{
        {"next level", solved, [](ScreenFixture& t) { t.flow.continueAfterCompletion(); }, {"stopResult"}, 1, 0,
         std::nullopt, true, false},
        {"back to levels from the overlay", solved, [](ScreenFixture& t) { t.flow.handleBackRequest(); },
         {"stopResult"}, 0, 0, Kind::discardAndLeave, true, true},
        {"replay", solved, [](ScreenFixture& t) { t.flow.replayLevel(); }, {"stopResult", "start"}, 0, 1,
         std::nullopt, false, false},
        {"the shell opens the next level", solved,
         [](ScreenFixture& t) { t.flow.handleLevelChange(levelOf("ch1-l02"), false); }, {"stopResult", "start"}, 0,
         0, std::nullopt, false, false},
        {"save and leave", asking, [](ScreenFixture& t) { t.flow.confirmSaveAndLeave(); }, {"stopResult"}, 0, 0,
         Kind::saveAndLeave, false, true},
        {"leave without saving", asking, [](ScreenFixture& t) { t.flow.confirmDiscardAndLeave(); }, {"stopResult"},
         0, 0, Kind::discardAndLeave, false, true},
        {"stay", asking, [](ScreenFixture& t) { t.flow.dismissBackConfirmation(); }, {}, 0, 0, std::nullopt, false,
         false},
        {"back with nothing changed", [](ScreenFixture& t) { t.flow.handleAppear(); },
         [](ScreenFixture& t) { t.flow.handleBackRequest(); }, {"stopResult"}, 0, 0, Kind::leaveWithoutSaving, false,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScreenFixture t;
        t.markTutorialSeen();
        c.arrange(t);
        // Drops the calls made while arranging, such as the start on appearing, so the comparison
        // covers the exit only.
        t.music.calls.clear();

        c.exit(t);

        EXPECT_EQ(t.music.calls, c.music);
        EXPECT_EQ(t.continues, c.continues);
        EXPECT_EQ(t.replays, c.replays);
        ASSERT_EQ(t.leaves.size(), c.left ? 1u : 0u);
        if (c.left) {
            EXPECT_EQ(t.leaves.front().kind, *c.left);
        }
        EXPECT_EQ(t.flow.state().isCompletionOverlayPresented, c.overlayAfter);
        EXPECT_EQ(t.flow.state().isLeavingLevel, c.leavingAfter);
        EXPECT_FALSE(t.flow.state().isBackConfirmationPresented);
    }
}

TEST_F(GameScreenFlowTest, undoRestoresTheWorkspaceAndClearsTheHint)
{
    flow.handleAppear();
    // With no checkpoint recorded, undo changes nothing and must not create a step to redo.
    flow.handleHeaderEvent(GameHeaderEvent::undo);
    EXPECT_TRUE(session().controller().workspace().get().blocks.empty());
    EXPECT_FALSE(session().undoManager().canRedo());

    solve();
    // Set by hand so that the undo below has a hint to clear.
    session().setActiveHint(HintResult::addColorBlock());
    const auto blocks = session().controller().workspace().get().blocks.size();
    ASSERT_GT(blocks, 0u);
    // Undo and redo change the workspace without the fixture's edit helpers, so from here the flow
    // is told through the version signal.
    const Subscription following = session().controller().workspaceVersion().didChange().connect([this] { flow.handleWorkspaceVersionChange(); });

    flow.handleHeaderEvent(GameHeaderEvent::undo);
    EXPECT_TRUE(session().controller().workspace().get().blocks.empty());
    // The block count is published apart from the workspace, so both are checked after undo and
    // again after redo.
    EXPECT_EQ(session().controller().blockCount().get(), 0);
    EXPECT_FALSE(session().activeHint().get().has_value());

    flow.handleHeaderEvent(GameHeaderEvent::redo);
    EXPECT_EQ(session().controller().workspace().get().blocks.size(), blocks);
    EXPECT_EQ(session().controller().blockCount().get(), static_cast<std::int64_t>(blocks));
}

// One tap takes a scale of 1.0 to 1.1 or 0.9. At the ends of the range, 5.0 and 0.1, a tap outward
// leaves the scale where it is.
TEST_F(GameScreenFlowTest, zoomStaysWithinTheControllersRange)
{
    struct Case {
        double scale;
        GameHeaderEvent event;
        double expected;
    };
    for (const Case& c : {Case{1.0, GameHeaderEvent::didTapZoomPlus, 1.1}, Case{1.0, GameHeaderEvent::didTapZoomMinus, 0.9},
                          Case{5.0, GameHeaderEvent::didTapZoomPlus, 5.0}, Case{0.1, GameHeaderEvent::didTapZoomMinus, 0.1}}) {
        SCOPED_TRACE(c.scale);
        // The scale given is absolute, so the cases can share one session: the second starts at
        // 1.0 again although the first ended at 1.1.
        session().controller().zoom(c.scale, {0, 0});
        flow.handleHeaderEvent(c.event);
        EXPECT_NEAR(session().controller().viewport().get().scale, c.expected, 1e-9);
    }
}

// The zoom buttons zoom about the middle of the canvas, wherever the canvas
// sits in the window; a canvas not yet measured counts as one point square.
TEST_F(GameScreenFlowTest, zoomButtonsKeepTheCanvasCentreInPlace)
{
    struct Case {
        const char* name;
        Rect canvas;
        GameHeaderEvent event;
        // In the canvas's own coordinates, without its place in the window: an 800 by 600 canvas
        // at (500, 200) has its centre at (400, 300), not (900, 500).
        Point centre;
    };
    for (const Case& c : {Case{"zoom in", Rect{{500, 200}, {800, 600}}, GameHeaderEvent::didTapZoomPlus, {400, 300}},
                          Case{"zoom out", Rect{{500, 200}, {800, 600}}, GameHeaderEvent::didTapZoomMinus, {400, 300}},
                          Case{"unmeasured canvas", Rect{{0, 0}, {0, 0}}, GameHeaderEvent::didTapZoomPlus, {0.5, 0.5}}}) {
        SCOPED_TRACE(c.name);
        ScreenFixture t;
        t.session().setCanvasGlobalFrame(c.canvas);
        t.session().controller().zoom(2.0, {37, 11}); // a scale and an offset of some earlier zoom
        // The workspace point under the centre is taken before and after the tap. If it is the
        // same, the zoom was made about the centre, whatever the new scale is.
        const Point before = t.session().controller().viewport().get().workspacePoint(c.centre);

        t.flow.handleHeaderEvent(c.event);

        const Point after = t.session().controller().viewport().get().workspacePoint(c.centre);
        EXPECT_NEAR(after.x, before.x, 1e-9);
        EXPECT_NEAR(after.y, before.y, 1e-9);
    }
}

TEST_F(GameScreenFlowTest, replayReArmsAndAStaleDelayPresentsNothing)
{
    flow.handleAppear();
    solve();
    // The solving edit was the first picture change, so its version is 1 and this report starts a
    // 500 ms wait.
    flow.scheduleCompletion(1, 500ms);
    music.calls.clear();

    flow.replayLevel();
    // One second passes the end of that wait. A delay still alive after the replay would open the
    // overlay here, tick the haptic and add more music calls.
    scheduler().advance(1s);

    EXPECT_FALSE(flow.state().isCompletionOverlayPresented);
    EXPECT_FALSE(flow.state().hasLogicalCompletion);
    EXPECT_TRUE(flow.state().completionArmed);
    EXPECT_EQ(flow.state().levelCompleteHapticTrigger, 0);
    EXPECT_EQ(music.calls, (std::vector<std::string>{"stopResult", "start"}));
    // The replay also settles the session, so going back right after it has nothing to ask about.
    EXPECT_FALSE(session().hasUnsavedChanges());
    EXPECT_EQ(replays, 1);
}

// A changed picture bounces every cell of its own shape, from the front
// corner on: a flat level's one layer, a solid level's sixteen, and again
// one after going back to a flat level.
TEST_F(GameScreenFlowTest, aChangedPictureBouncesEveryCellOfItsOwnShape)
{
    struct Step {
        const char* level;
        bool is3D;
        // A flat level has 16 × 16 = 256 cells and a solid one 16 × 16 × 16 = 4096.
        std::size_t cells;
        // The front layer of a solid level is z = 15, so its list runs from there back to z = 0; a
        // flat level has only z = 0.
        VoxelCoordinate first;
        VoxelCoordinate last;
    };
    const Step steps[] = {
        {"ch1-l01", false, 256, {0, 0, 0}, {15, 15, 0}},
        {"ch2-l16", true, 4096, {0, 0, 15}, {15, 15, 0}},
        {"ch1-l02", false, 256, {0, 0, 0}, {15, 15, 0}},
    };
    flow.handleAppear();
    // All steps run on one flow, so a bounce list kept from the shape before would have the wrong
    // size. The session's 3D mark is set before the level change in each step.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.level);
        session().setCurrentLevelIs3D(step.is3D);
        flow.handleLevelChange(levelOf(step.level), false);
        breakPicture();
        // Read after the workspace is emptied, so that only the following edit is measured. That
        // edit uses the first level's solution on every step; it needs to change the picture, not
        // to solve the level.
        const int version = flow.state().resultContentVersion;
        solve();
        ASSERT_EQ(flow.state().resultContentVersion, version + 1);
        const std::vector<VoxelCoordinate>& cells = flow.state().resultBounceCoordinates;
        ASSERT_EQ(cells.size(), step.cells);
        EXPECT_EQ(cells.front(), step.first);
        EXPECT_EQ(cells.back(), step.last);
    }
}

TEST_F(GameScreenFlowTest, aLevelChangeClosesTheOverlayAndClearsTheSession)
{
    session().applySavedWorkspace(solution(), true);
    flow.handleAppear();
    session().setActiveHint(HintResult::addColorBlock());
    session().setDragPreviewLocation(Point{3, 4});

    // The new level is opened as completed, so completion must end up unarmed here, unlike after a
    // replay.
    flow.handleLevelChange(levelOf("ch1-l02"), true);

    EXPECT_FALSE(flow.state().isCompletionOverlayPresented);
    EXPECT_FALSE(flow.state().hasLogicalCompletion);
    EXPECT_FALSE(flow.state().completionArmed);
    EXPECT_FALSE(session().activeHint().get().has_value());
    EXPECT_FALSE(session().dragPreviewLocation().get().has_value());
    // The callback fires when the overlay opens and again when it closes, hence two.
    EXPECT_EQ(presentedReports, 2);
}

// A new screen takes the session as the level played before left it: the
// hint and drag of that level must not show on the new level's palette and
// canvas as they first appear.
TEST_F(GameScreenFlowTest, aNewScreenStartsWithoutTheSessionsMarksOfTheLevelBefore)
{
    flow.handleAppear();
    session().setActiveHint(HintResult::addColorBlock());
    session().setDragPreviewLocation(Point{3, 4});

    GameScreenFlow next(session(), scheduler(), music, &tutorials, {});
    // The marks must be gone once the level is set. handleAppear is not called on the new flow,
    // since clearing them there would be too late for the first frame.
    next.setLevel(levelOf("ch1-l14"), false);

    EXPECT_FALSE(session().activeHint().get().has_value());
    EXPECT_FALSE(session().dragPreviewLocation().get().has_value());
}

TEST_F(GameScreenFlowTest, theTutorialOpensAfterTheEntranceOnlyWhenUnseen)
{
    struct Case {
        const char* name;
        bool seen;
        bool reduceMotion;
        // The entrance takes 500 ms, so 499 ms is too early and 500 ms is enough; with reduced
        // motion there is nothing to wait for.
        Clock::Duration waited;
        bool open;
    };
    for (const Case& c : {Case{"unseen, before the entrance ends", false, false, 499ms, false},
                          Case{"unseen, after the entrance", false, false, 500ms, true},
                          Case{"unseen, reduced motion", false, true, 0s, true},
                          Case{"seen", true, false, 1s, false}}) {
        SCOPED_TRACE(c.name);
        ScreenFixture t;
        if (c.seen)
            t.markTutorialSeen();
        // Set before the screen appears, because appearing decides how long the tutorial waits.
        t.flow.setReduceMotion(c.reduceMotion);
        t.flow.handleAppear();
        // The panels come in at once; the views animate the slide.
        EXPECT_TRUE(t.flow.state().isGameplayUIVisible);
        EXPECT_TRUE(t.flow.state().isPanelsVisible);
        t.scheduler().advance(c.waited);
        EXPECT_EQ(t.flow.state().isTutorialActive, c.open);
    }
}

// Moving on to another level on the shown screen opens that level's
// tutorial, unless it was seen, on the turn after the change.
TEST_F(GameScreenFlowTest, aLevelChangeOpensTheNewLevelsTutorialOnTheNextTurn)
{
    struct Case {
        const char* name;
        const char* levelID;
        bool open;
    };
    for (const Case& c : {Case{"an unseen tutorial", "ch2-l01", true}, Case{"a seen tutorial", "ch1-l01", false},
                          Case{"a level without one", "ch1-l02", false}}) {
        SCOPED_TRACE(c.name);
        ScreenFixture t;
        t.markTutorialSeen();
        t.flow.handleAppear();
        // Lets the entrance of the first level pass, so that a tutorial opening later can only
        // come from the level change.
        t.scheduler().advance(1s);
        ASSERT_FALSE(t.flow.state().isTutorialActive);

        t.flow.handleLevelChange(levelOf(c.levelID), false);
        EXPECT_FALSE(t.flow.state().isTutorialActive);
        // Runs what is due without moving the clock: after a level change the tutorial waits one
        // turn, not the 500 ms of the entrance.
        t.scheduler().runDue();

        EXPECT_EQ(t.flow.state().isTutorialActive, c.open);
        // Having a tutorial does not depend on having seen it: ch1-l01 still has one although it
        // is marked and does not open.
        EXPECT_EQ(t.flow.hasTutorial(), std::string(c.levelID) != "ch1-l02");
    }
}

TEST_F(GameScreenFlowTest, dismissingTheTutorialMarksItSeen)
{
    flow.handleHeaderEvent(GameHeaderEvent::didTapTutorial);
    flow.dismissTutorial();
    EXPECT_FALSE(flow.state().isTutorialActive);
    // A new store on the same folder finds the mark, so dismissing wrote it to the folder and did
    // not just keep it in memory.
    EXPECT_TRUE(TutorialProgressStore(folder.path()).seenLevelIDs().contains("ch1-l01"));

    // The level played is the one marked, not the first.
    ScreenFixture solid;
    solid.flow.setLevel(levelOf("ch2-l01"), false);
    solid.flow.handleHeaderEvent(GameHeaderEvent::didTapTutorial);
    solid.flow.dismissTutorial();
    // Compares the whole set, so a mark on ch1-l01, the level this screen was first given, would
    // fail too.
    EXPECT_EQ(TutorialProgressStore(solid.folder.path()).seenLevelIDs(), (std::set<std::string>{"ch2-l01"}));
}

TEST_F(GameScreenFlowTest, transientMarksExpireUnlessReplaced)
{
    session().setActiveHint(HintResult::structureLooksGood());
    flow.handleHintChanged();
    // The flow removes this kind of hint 2.5 s after being told of it; the hint set next gets no
    // such limit.
    scheduler().advance(2500ms);
    EXPECT_FALSE(session().activeHint().get().has_value()) << "an all-correct hint goes";

    session().setActiveHint(HintResult::addColorBlock());
    flow.handleHintChanged();
    scheduler().advance(10s);
    EXPECT_TRUE(session().activeHint().get().has_value()) << "other hints stay";

    const Uuid first = Uuid::random();
    const Uuid second = Uuid::random();
    session().setLastAddedBlockID(first);
    flow.handleLastAddedBlockChanged();
    scheduler().advance(400ms);
    session().setLastAddedBlockID(second);
    flow.handleLastAddedBlockChanged();
    // The clock is now 600 ms past the first mark but only 200 ms past the second. An expiry still
    // running for the first block would clear the newer mark here; 400 ms later the second one's
    // own time is up.
    scheduler().advance(200ms);
    EXPECT_EQ(session().lastAddedBlockID().get(), second) << "a newer block keeps its mark";
    scheduler().advance(400ms);
    EXPECT_FALSE(session().lastAddedBlockID().get().has_value());
}

TEST_F(GameScreenFlowTest, theHintCommandReportsBeforeAsking)
{
    flow.handleAppear();
    flow.handleHeaderEvent(GameHeaderEvent::didTapHint);
    EXPECT_EQ(hintsUsed, 1);
    // The workspace is empty, and asking still gives a hint.
    EXPECT_TRUE(session().activeHint().get().has_value());
}

// The hint compares the workspace with the solution of the level played:
// another level's solution is no solution here.
TEST_F(GameScreenFlowTest, theHintJudgesByTheLevelPlayed)
{
    struct Case {
        const char* name;
        const char* workspaceSolving;
        bool allCorrect;
    };
    for (const Case& c : {Case{"its own solution", "ch1-l02", true}, Case{"the first level's", "ch1-l01", false}}) {
        SCOPED_TRACE(c.name);
        ScreenFixture t;
        t.flow.setLevel(levelOf("ch1-l02"), false);
        t.flow.handleAppear();
        // The flow is not told of this change. The hint reads the workspace when asked, and no
        // completion comes in between.
        t.session().controller().setWorkspace(t.solution(c.workspaceSolving));

        t.flow.handleHeaderEvent(GameHeaderEvent::didTapHint);

        ASSERT_TRUE(t.session().activeHint().get().has_value());
        // The same kind of workspace, a complete solution, gets opposite answers; only the level
        // it belongs to differs.
        EXPECT_EQ(t.session().activeHint().get()->kind == HintResult::Kind::allCorrect, c.allCorrect);
    }
}

// Every completion, a replayed level's too, raises the counter the
// completion's haptic tick and sting follow, and schedules the result layer.
TEST_F(GameScreenFlowTest, eachCompletionRaisesTheCompletionCounterAgain)
{
    session().applySavedWorkspace(solution(), true);
    flow.handleAppear();
    ASSERT_EQ(flow.state().levelCompleteHapticTrigger, 1);

    // A replay closes the overlay but keeps the counter, so the next completion takes it from 1 to
    // 2. Were it reset, the second completion would give 1 again and followers would see no rise.
    flow.replayLevel();
    breakPicture();
    solve();
    // The version is read from the state because the edits since the replay have moved it on; a
    // fixed number could name a picture that is not the pending one.
    flow.scheduleCompletion(flow.state().resultContentVersion, 0s);
    scheduler().runDue();

    EXPECT_TRUE(flow.state().isCompletionOverlayPresented);
    EXPECT_EQ(flow.state().levelCompleteHapticTrigger, 2);
    EXPECT_EQ(completions, 2);
    // Counted over the whole log, which is not cleared in this test: one entry for each of the two
    // completions.
    EXPECT_EQ(std::count(music.calls.begin(), music.calls.end(), "resultAfter2000"), 2);
}

} // namespace
} // namespace quorvane
