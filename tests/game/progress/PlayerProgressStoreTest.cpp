// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/progress/PlayerProgressStore.h"

#include "core/JsonWriter.h"
#include "game/progress/ProgressTestSupport.h"
#include "game/progress/SampleWorkspaces.h"
#include "game/progress/WorkspacePersistenceSnapshot.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace quorvane {
namespace {

using namespace std::chrono_literals;
using testing::CapturedLines;
using testing::SampleIDs;
using testing::sampleWorkspace;
using testing::TemporaryFolder;

// Checks when a PlayerProgressStore writes its file, what it holds in memory, and what a second
// store on the same folder reads back. A table of rules runs small steps against a fresh store per
// row and counts the writes; the tests after it cover detached copies, loading, and recovery from
// failed saves, damaged files and values JSON cannot hold. Every store here runs on a manual clock
// that begins at start, so save times and the name of a file kept aside are exact values.
// Workspaces are compared through their encoded bytes, and diagnostics are captured so that a test
// can demand silence or a particular message.
const Clock::TimePoint start = Clock::TimePoint(1736663412s);

std::string bytesOf(const WorkspaceModel& workspace)
{
    return WorkspacePersistenceSnapshot::encodedData(workspace).value_or("<none>");
}

// The state in a form that does not depend on the order of the workspaces' maps.
std::string describe(const PlayerProgressState& state)
{
    std::string text = "solved:";
    for (const std::string& levelID : state.completedLevelIDs)
        text += " " + levelID;
    for (const auto& [levelID, session] : state.sessionsByLevelID) {
        // The time is added as the raw tick count of the clock's time point, so two states that
        // differ only in when a session was saved still describe differently.
        text += "\nsession " + levelID + " " + session.levelID + " " + std::to_string(session.chapter) + " "
            + session.levelName + " " + std::to_string(session.savedAt.timePoint().time_since_epoch().count()) + " "
            + bytesOf(session.workspace);
    }
    for (const auto& [levelID, solution] : state.completedSolutionsByLevelID)
        text += "\nsolution " + levelID + " " + bytesOf(solution);
    return text;
}

// GoogleTest builds a new fixture for each test, so tests share neither files nor clock nor
// captured lines. A store declared in a test body is destroyed before these members, so the folder
// and clock it was given outlive it.
class PlayerProgressStoreTest : public ::testing::Test {
protected:
    std::filesystem::path file() const { return folder / PlayerProgressStore::fileName; }
    // What a restarted game would load.
    PlayerProgressState reloaded() const { return PlayerProgressStore(folder.path(), clock).state(); }

    TemporaryFolder folder;
    ManualClock clock{start};
    CapturedLines captured;
};

// --- The rules of each operation, with the writes each step makes.

using Step = std::function<void(PlayerProgressStore&, ManualClock&)>;

// One row of the table test. Setup brings the store to a starting point, steps are the calls under
// test, and check looks at the state in memory afterwards.
struct StoreRule {
    const char* name;
    std::vector<Step> setup;   // not counted
    std::vector<Step> steps;   // each step's write counted
    int expectedWrites;
    std::function<void(const PlayerProgressState&)> check;
};

// The clock moves before the save, so the first counted record is stamped start + 10s and the
// second start + 20s. The workspace comes from a function called when the step runs, so two
// records with the same source still pass separately built workspaces, and equality has to be
// found by content.
Step record(const char* levelID, std::int64_t chapter, const char* name, std::function<WorkspaceModel()> workspace)
{
    return [=](PlayerProgressStore& store, ManualClock& clock) {
        clock.advance(10s);
        store.recordSession(levelID, chapter, name, workspace());
    };
}

// Unlike record, this leaves the clock alone: no row checks a time after solving.
Step complete(const char* levelID, std::function<WorkspaceModel()> workspace)
{
    return [=](PlayerProgressStore& store, ManualClock&) { store.markCompleted(levelID, workspace()); };
}

Step clear(const char* levelID)
{
    return [=](PlayerProgressStore& store, ManualClock&) { store.clearSession(levelID); };
}

WorkspaceModel sample() { return sampleWorkspace(); }
// The same value built in reverse order, for the row that expects map order not to count as a
// change.
WorkspaceModel sampleReversed() { return sampleWorkspace(3.0, true); }
WorkspaceModel otherSample() { return sampleWorkspace(4.0); }
WorkspaceModel empty() { return WorkspaceModel{}; }

// at() throws when the level has no session, so a missing entry fails the test rather than
// comparing against a default time.
Clock::TimePoint savedAt(const PlayerProgressState& state, const char* levelID)
{
    return state.sessionsByLevelID.at(levelID).savedAt.timePoint();
}

// Each row gets its own folder, clock and store, so no row depends on the ones before it.
TEST_F(PlayerProgressStoreTest, EachOperationWritesExactlyWhenItsRulesSay)
{
    const StoreRule rules[] = {
        {"an empty workspace for a level without a session", {}, {record("ch1-l01", 1, "A", empty)}, 0,
         [](const PlayerProgressState& s) { EXPECT_TRUE(s.sessionsByLevelID.empty()); }},
        {"an empty workspace removes the level's session", {record("ch1-l01", 1, "A", sample)},
         {record("ch1-l01", 1, "A", empty)}, 1,
         [](const PlayerProgressState& s) { EXPECT_TRUE(s.sessionsByLevelID.empty()); }},
        {"the same workspace twice writes once and keeps the first time", {},
         {record("ch1-l01", 1, "A", sample), record("ch1-l01", 1, "A", sample)}, 1,
         [](const PlayerProgressState& s) { EXPECT_EQ(savedAt(s, "ch1-l01"), start + 10s); }},
        {"the same content from maps of another order writes once", {},
         {record("ch1-l01", 1, "A", sample), record("ch1-l01", 1, "A", sampleReversed)}, 1,
         [](const PlayerProgressState& s) { EXPECT_EQ(savedAt(s, "ch1-l01"), start + 10s); }},
        {"another level name rewrites and renews the time", {},
         {record("ch1-l01", 1, "A", sample), record("ch1-l01", 1, "B", sample)}, 2,
         [](const PlayerProgressState& s) {
             EXPECT_EQ(s.sessionsByLevelID.at("ch1-l01").levelName, "B");
             // Two counted records at 10 seconds each: 10 + 10 = 20. A store that renamed the
             // session but kept its first time would give start + 10s here.
             EXPECT_EQ(savedAt(s, "ch1-l01"), start + 20s);
         }},
        {"another chapter rewrites", {}, {record("ch1-l01", 1, "A", sample), record("ch1-l01", 2, "A", sample)}, 2,
         [](const PlayerProgressState& s) { EXPECT_EQ(s.sessionsByLevelID.at("ch1-l01").chapter, 2); }},
        {"another value rewrites", {}, {record("ch1-l01", 1, "A", sample), record("ch1-l01", 1, "A", otherSample)}, 2,
         [](const PlayerProgressState& s) {
             EXPECT_EQ(bytesOf(s.sessionsByLevelID.at("ch1-l01").workspace), bytesOf(otherSample()));
         }},
        {"clearing a session writes", {record("ch1-l01", 1, "A", sample)}, {clear("ch1-l01")}, 1,
         [](const PlayerProgressState& s) { EXPECT_TRUE(s.sessionsByLevelID.empty()); }},
        {"clearing a level without a session does not", {record("ch1-l01", 1, "A", sample)}, {clear("ch1-l02")}, 0,
         [](const PlayerProgressState& s) { EXPECT_EQ(s.sessionsByLevelID.size(), 1u); }},
        {"solving stores the solution and drops the session", {record("ch1-l01", 1, "A", otherSample)},
         {complete("ch1-l01", sample)}, 1,
         [](const PlayerProgressState& s) {
             EXPECT_EQ(s.completedLevelIDs, std::set<std::string>{"ch1-l01"});
             // The unfinished session held otherSample, so finding sample here shows that the
             // solution comes from the workspace passed to markCompleted and not from the recorded
             // session.
             EXPECT_EQ(bytesOf(s.completedSolutionsByLevelID.at("ch1-l01")), bytesOf(sample()));
             EXPECT_TRUE(s.sessionsByLevelID.empty());
         }},
        {"solving with an empty workspace removes the earlier solution",
         {complete("ch1-l01", sample), record("ch1-l01", 1, "A", sample)}, {complete("ch1-l01", empty)}, 1,
         [](const PlayerProgressState& s) {
             EXPECT_EQ(s.completedLevelIDs, std::set<std::string>{"ch1-l01"});
             // The setup solves first and records afterwards, so both a solution and a session
             // exist when the empty workspace arrives. Both must go while the level stays solved.
             EXPECT_TRUE(s.completedSolutionsByLevelID.empty());
             EXPECT_TRUE(s.sessionsByLevelID.empty());
         }},
        {"solving again with an equal solution still writes", {},
         {complete("ch1-l01", sample), complete("ch1-l01", sample)}, 2, [](const PlayerProgressState&) {}},
    };
    for (const StoreRule& rule : rules) {
        SCOPED_TRACE(rule.name);
        TemporaryFolder caseFolder;
        ManualClock caseClock{start};
        PlayerProgressStore store(caseFolder.path(), caseClock);
        for (const Step& step : rule.setup)
            step(store, caseClock);
        // Setup steps may have moved the clock. Going back to start keeps the expected times
        // independent of how many records the setup made.
        caseClock.set(start);

        // Created after the setup, so the counter covers the steps alone.
        testing::WriteCounter writes(caseFolder / PlayerProgressStore::fileName);
        for (const Step& step : rule.steps)
            writes.run([&] { step(store, caseClock); });

        EXPECT_EQ(writes.count(), rule.expectedWrites);
        rule.check(store.state());
    }
    // Checked once after the loop: a diagnostic from any row would show up here.
    EXPECT_TRUE(captured.lines().empty());
}

// --- Detached copies

TEST_F(PlayerProgressStoreTest, StoredWorkspacesShareNoBlockWithTheEditorOrTheCaller)
{
    PlayerProgressStore store(folder.path(), clock);
    WorkspaceModel live = sampleWorkspace();
    store.recordSession("ch1-l01", 1, "A", live);
    // A different level from the session's on purpose: solving ch1-l01 would drop the session that
    // the checks below need.
    store.markCompleted("ch1-l02", live);
    // Must be taken before the edits below, as it is the reference for what the store should still
    // hold.
    const std::string stored = bytesOf(live);

    live.setBlockPosition(SampleIDs::colorBlock(), Point{-1, -1});
    auto handedOut = store.session("ch1-l01");
    ASSERT_TRUE(handedOut.has_value());
    handedOut->workspace.setBlockPosition(SampleIDs::colorBlock(), Point{-2, -2});
    // Edits the result of latestSession in place. If it shared a block with the store, the move to
    // (-3, -3) would show in the stored session checked next.
    store.latestSession()->workspace.setBlockPosition(SampleIDs::colorBlock(), Point{-3, -3});

    EXPECT_EQ(bytesOf(store.state().sessionsByLevelID.at("ch1-l01").workspace), stored);
    EXPECT_EQ(bytesOf(store.state().completedSolutionsByLevelID.at("ch1-l02")), stored);
    EXPECT_EQ(bytesOf(store.session("ch1-l01")->workspace), stored);
}

// The saves run against level order: ch2-l05 is saved at start and ch1-l03 one second later.
// Picking the highest level ID or chapter would return ch2-l05; only the save time gives ch1-l03.
TEST_F(PlayerProgressStoreTest, LatestSessionIsTheOneSavedLast)
{
    PlayerProgressStore store(folder.path(), clock);
    EXPECT_FALSE(store.latestSession().has_value());

    store.recordSession("ch2-l05", 2, "Later level, earlier save", sampleWorkspace());
    // Without this step both sessions would carry the same time and neither would be the latest.
    clock.advance(1s);
    store.recordSession("ch1-l03", 1, "Earlier level, later save", sampleWorkspace());

    EXPECT_EQ(store.latestSession()->levelID, "ch1-l03");
    // A new store has only the file to go by, so this shows that the save times survive writing
    // and reading.
    EXPECT_EQ(PlayerProgressStore(folder.path(), clock).latestSession()->levelID, "ch1-l03");
}

// --- Loading

TEST_F(PlayerProgressStoreTest, NoFileIsTheEmptyStateWithoutAMessage)
{
    PlayerProgressStore store(folder.path(), clock);

    EXPECT_EQ(describe(store.state()), describe(PlayerProgressState{}));
    EXPECT_TRUE(captured.lines().empty());
    // Opening a store must not create the file; that is left to the first save.
    EXPECT_FALSE(std::filesystem::exists(file()));
}

// The file holds two sessions, one of them empty, and two solutions, one for a level that is not
// in the solved set. One of each must remain after loading.
TEST_F(PlayerProgressStoreTest, LoadingDropsEmptyAndOrphanedEntriesButLeavesTheFileUntilTheNextSave)
{
    PlayerProgressState onDisk;
    onDisk.completedLevelIDs = {"ch1-l01"};
    const SaveStamp stamp(start);
    onDisk.sessionsByLevelID.emplace("ch1-l02", PlayerLastSession{"ch1-l02", 1, "Kept", sampleWorkspace(), stamp});
    onDisk.sessionsByLevelID.emplace("ch1-l03", PlayerLastSession{"ch1-l03", 1, "Empty", WorkspaceModel{}, stamp});
    onDisk.completedSolutionsByLevelID.emplace("ch1-l01", sampleWorkspace());
    onDisk.completedSolutionsByLevelID.emplace("ch1-l04", sampleWorkspace()); // not solved
    // A saved hover state is the editor's business only.
    onDisk.sessionsByLevelID.at("ch1-l02").workspace.block(SampleIDs::colorBlock())->isHovered().set(true);
    // Kept as text so that the end of the test can compare the file byte for byte and catch a load
    // that rewrites it.
    const std::string written = encodeJsonText(onDisk);
    testing::writeText(file(), written);

    PlayerProgressStore store(folder.path(), clock);

    EXPECT_EQ(store.state().completedLevelIDs, std::set<std::string>{"ch1-l01"});
    ASSERT_EQ(store.state().sessionsByLevelID.size(), 1u);
    const PlayerLastSession& kept = store.state().sessionsByLevelID.at("ch1-l02");
    EXPECT_EQ(kept.levelName, "Kept");
    EXPECT_EQ(kept.savedAt, stamp);
    EXPECT_FALSE(kept.workspace.block(SampleIDs::colorBlock())->isHovered().get());
    EXPECT_EQ(bytesOf(kept.workspace), bytesOf(sampleWorkspace()));
    EXPECT_EQ(store.state().completedSolutionsByLevelID.size(), 1u);
    EXPECT_TRUE(store.state().completedSolutionsByLevelID.contains("ch1-l01"));
    EXPECT_EQ(testing::readText(file()), written);
    EXPECT_TRUE(captured.lines().empty());
}

// The older layout has a single session under "lastSession" at the top level. Loading files it
// under its own level ID, and saving then uses the map alone.
TEST_F(PlayerProgressStoreTest, TheLegacySessionIsWrittenBackUnderTheSessionMap)
{
    testing::writeText(file(), R"({"lastSession":)" + encodeJsonText(PlayerLastSession{
                                   "ch1-l07", 1, "Old", sampleWorkspace(), SaveStamp(start)}) + "}");
    PlayerProgressStore store(folder.path(), clock);
    ASSERT_TRUE(store.session("ch1-l07").has_value());

    // Nothing has changed since loading, so an explicit save is what brings the file into the
    // newer layout.
    store.save();

    const std::string saved = testing::readText(file());
    EXPECT_EQ(saved.find("lastSession"), std::string::npos);
    EXPECT_EQ(reloaded().sessionsByLevelID.at("ch1-l07").levelName, "Old");
}

// --- Failures, and the faults mended around them

TEST_F(PlayerProgressStoreTest, ASaveAfterLoadingWritesTheLoadedSessionsTimeBackUnchanged)
{
    // A time a nanosecond clock cannot hold exactly, as another program may have written it.
    std::string onDisk = R"({"sessionsByLevelID":{"ch1-l02":)"
        + encodeJsonText(PlayerLastSession{"ch1-l02", 1, "Kept", sampleWorkspace(), SaveStamp(start)}) + "}}";
    const std::string stamp = R"("savedAt":)";
    const std::size_t at = onDisk.find(stamp);
    ASSERT_NE(at, std::string::npos);
    // Replaces everything from the key up to the next closing brace. This relies on savedAt being
    // the last member of the session object, so that brace is the one closing the session.
    onDisk.replace(at, onDisk.find('}', at) - at, stamp + "700000000.1");
    testing::writeText(file(), onDisk);

    PlayerProgressStore store(folder.path(), clock);
    // Solves a level other than the loaded session's, so the file is rewritten while that session
    // stays in it.
    store.markCompleted("ch1-l01", sampleWorkspace());

    const std::string saved = testing::readText(file());
    // The brace is part of the searched text, so the number must end right after .1; a value
    // rounded on the way, such as 700000000.10000002, would not match.
    EXPECT_NE(saved.find(R"("savedAt":700000000.1})"), std::string::npos) << saved;
}

TEST_F(PlayerProgressStoreTest, AnUnreadableFileIsKeptAsideAndNotOverwritten)
{
    // The text stops in the middle of a session, as a truncated file would, although the solved
    // levels before it are complete.
    const std::string damaged = R"({"completedLevelIDs":["ch1-l01","ch1-l02"],"sessionsByLevelID":{"ch1-l03":)";
    testing::writeText(file(), damaged);

    PlayerProgressStore store(folder.path(), clock);
    store.markCompleted("ch1-l01", sampleWorkspace());

    // The damaged file also listed ch1-l02. Its absence shows that the store began empty instead
    // of salvaging the readable part.
    EXPECT_EQ(store.state().completedLevelIDs, std::set<std::string>{"ch1-l01"});
    ASSERT_FALSE(captured.lines().empty());
    EXPECT_TRUE(captured.lines()[0].starts_with("PlayerProgressStore: Failed to load progress (Data corrupted"))
        << captured.lines()[0];
    EXPECT_TRUE(captured.lines()[0].ends_with(")."));
    // The clock has not moved, so the name of the kept file can be worked out from start.
    const std::string keptName = ProgressFile::corruptFileName(PlayerProgressStore::fileName, start);
    EXPECT_EQ(testing::readText(folder / keptName), damaged);
    EXPECT_EQ(folder.fileNames(), (std::vector<std::string>{PlayerProgressStore::fileName, keptName}));
}

TEST_F(PlayerProgressStoreTest, ASaveThatFailedIsRetriedEvenWhenNothingChangedSince)
{
    PlayerProgressStore store(folder.path(), clock);
    store.recordSession("ch1-l01", 1, "A", sampleWorkspace());
    const std::string before = testing::readText(file());
    {
        // 4.25 makes the file one byte longer than the disk allows.
        testing::ScopedFileSizeLimit diskFull(before.size());
        // The limit is lifted when this block ends, so the repeated call below can write again.
        store.recordSession("ch1-l01", 1, "A", sampleWorkspace(4.25));
    }
    ASSERT_EQ(captured.lines().size(), 1u);
    EXPECT_TRUE(captured.lines()[0].starts_with("PlayerProgressStore: Failed to save progress (")) << captured.lines()[0];
    // The failed write must leave the previous file whole, neither truncated nor partly replaced.
    EXPECT_EQ(testing::readText(file()), before);

    // The same content again: unchanged in memory, but the file is behind.
    store.recordSession("ch1-l01", 1, "A", sampleWorkspace(4.25));

    // Normally an equal workspace causes no write. Reading 4.25 back from disk shows that an
    // earlier failed save overrides that shortcut.
    EXPECT_EQ(bytesOf(reloaded().sessionsByLevelID.at("ch1-l01").workspace), bytesOf(sampleWorkspace(4.25)));
}

TEST_F(PlayerProgressStoreTest, AClearedSessionIsRetriedAfterAFailedSave)
{
    PlayerProgressStore store(folder.path(), clock);
    store.recordSession("ch1-l01", 1, "A", sampleWorkspace());
    {
        // Eight bytes are too few for the progress file, so this save must fail.
        testing::ScopedFileSizeLimit diskFull(8);
        store.clearSession("ch1-l01");
    }
    // Shows that the first clear did not reach the disk, so the empty result at the end can only
    // come from the second call.
    ASSERT_TRUE(reloaded().sessionsByLevelID.contains("ch1-l01"));

    // Clearing a level without a session usually writes nothing, but here the file is still behind
    // and has to be brought up to date.
    store.clearSession("ch1-l01");

    EXPECT_TRUE(reloaded().sessionsByLevelID.empty());
}

// JSON has no form for NaN or infinity. Since a save writes the state as a whole, one such value
// left in memory would make each later save fail too.
TEST_F(PlayerProgressStoreTest, AWorkspaceWithoutAJsonFormIsRefusedAndDoesNotPoisonLaterSaves)
{
    PlayerProgressStore store(folder.path(), clock);
    store.recordSession("ch1-l01", 1, "A", sampleWorkspace(1.0));
    store.markCompleted("ch1-l02", sampleWorkspace(2.0));
    // Drops anything logged so far, so the count below covers just the three calls that follow.
    captured.clear();

    store.recordSession("ch1-l01", 1, "A", sampleWorkspace(NAN));
    store.markCompleted("ch1-l02", sampleWorkspace(INFINITY));
    // An ordinary save after the two refusals. It succeeds only if neither bad workspace stayed in
    // the state.
    store.recordSession("ch1-l05", 1, "E", sampleWorkspace(5.0));

    // One line for each refused call and none for ch1-l05.
    ASSERT_EQ(captured.lines().size(), 2u);
    for (const std::string& line : captured.lines())
        EXPECT_TRUE(line.starts_with("PlayerProgressStore: Failed to save progress (Cannot encode value")) << line;
    const PlayerProgressState onDisk = reloaded();
    // The refused calls must leave the earlier entries in place: 1.0 for the session and 2.0 for
    // the solution, not missing entries.
    EXPECT_EQ(bytesOf(onDisk.sessionsByLevelID.at("ch1-l01").workspace), bytesOf(sampleWorkspace(1.0)));
    EXPECT_EQ(bytesOf(onDisk.completedSolutionsByLevelID.at("ch1-l02")), bytesOf(sampleWorkspace(2.0)));
    EXPECT_TRUE(onDisk.sessionsByLevelID.contains("ch1-l05"));
}

TEST_F(PlayerProgressStoreTest, ResetForgetsEverythingAndReportsOnlyARealDeleteFailure)
{
    PlayerProgressStore store(folder.path(), clock);
    store.markCompleted("ch1-l01", sampleWorkspace());

    store.reset();
    EXPECT_TRUE(store.state().completedLevelIDs.empty());
    EXPECT_FALSE(std::filesystem::exists(file()));
    store.reset(); // no file: nothing to say
    EXPECT_TRUE(captured.lines().empty());

    store.markCompleted("ch1-l01", sampleWorkspace());
    std::filesystem::remove(file());
    // Puts a non-empty directory where the file was, which an ordinary file removal cannot delete.
    // The file has to be removed first, because a directory cannot be created over it.
    std::filesystem::create_directories(file() / "occupied");
    store.reset();

    // The state in memory is emptied even though the deletion failed.
    EXPECT_TRUE(store.state().completedLevelIDs.empty());
    ASSERT_EQ(captured.lines().size(), 1u);
    EXPECT_TRUE(captured.lines()[0].starts_with("PlayerProgressStore: Failed to delete file (")) << captured.lines()[0];
}

} // namespace
} // namespace quorvane
