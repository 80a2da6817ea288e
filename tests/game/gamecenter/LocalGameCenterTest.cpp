// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/gamecenter/LocalGameCenter.h"

#include "game/progress/ProgressTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace quorvane {
namespace {

using testing::CapturedLines;
using testing::TemporaryFolder;

// Exercises a store of best times and achievement progress that lives in one JSON file inside a
// folder. A restart is played by constructing another center on the same folder, so that what it
// reports can only have come from the file. A full disk is played by a file size limit that lasts
// for a scope. Captured log lines tell a silent success from a reported failure.
class LocalGameCenterTest : public ::testing::Test {
protected:
    std::filesystem::path file() const { return folder / LocalGameCenter::fileName; }

    TemporaryFolder folder;
    // In place before the test body runs, so that lines logged while a center loads its file are
    // caught as well.
    CapturedLines captured;
};

TEST_F(LocalGameCenterTest, SignsInAsTheLocalPlayerAtOnce)
{
    LocalGameCenter center(folder.path());
    EXPECT_FALSE(center.isAuthenticated());
    int answers = 0;
    center.setAuthenticateHandler([&](std::optional<GameCenterError> error) {
        EXPECT_FALSE(error);
        ++answers;
    });
    // Checked straight after the handler is set, with no event loop run in between: the answer has
    // to come during that call, and exactly once.
    EXPECT_EQ(answers, 1);
    EXPECT_TRUE(center.isAuthenticated());
    EXPECT_EQ(center.alias(), "Local Player");
}

TEST_F(LocalGameCenterTest, KeepsTheBestTimeAndTheHighestProgressAcrossRestarts)
{
    {
        // The inner scope destroys the first center before the second one opens the same folder.
        LocalGameCenter center(folder.path());
        EXPECT_FALSE(center.loadPersonalBest("qv_ch01_l01_time").score);
        // submitScore and reportAchievements return an optional error, so EXPECT_FALSE here means
        // that the call succeeded.
        EXPECT_FALSE(center.submitScore(9000, "qv_ch01_l01_time"));
        // Lower is better for times: 12000 after 9000 is accepted without an error but leaves 9000
        // as the best.
        EXPECT_FALSE(center.submitScore(12000, "qv_ch01_l01_time"));
        EXPECT_FALSE(center.submitScore(4000, "qv_ch02_l16_time"));
        EXPECT_FALSE(center.reportAchievements({{"qv_five_clears", 60, false}, {"qv_first_clear", 100, true}}));
        // Progress works the other way round: 40 after 60 leaves 60.
        EXPECT_FALSE(center.reportAchievements({{"qv_five_clears", 40, false}}));
    }
    LocalGameCenter restarted(folder.path());
    EXPECT_EQ(restarted.loadPersonalBest("qv_ch01_l01_time").score, 9000);
    // Three submissions but two leaderboards, since the second one went to the same board as the
    // first.
    EXPECT_EQ(restarted.bestScores().size(), 2u);
    EXPECT_EQ(restarted.achievements(), (std::map<std::string, double>{{"qv_first_clear", 100}, {"qv_five_clears", 60}}));
    // Neither the first start, with no file in the folder yet, nor the reload logs a line.
    EXPECT_TRUE(captured.lines().empty());
}

// The window redraws the access point and its panel on this signal alone.
TEST_F(LocalGameCenterTest, TellsOfEveryChangeToWhatTheAccessPointShowsAndOfNothingElse)
{
    LocalGameCenter center(folder.path());
    int changes = 0;
    const Subscription counting = center.changed.connect([&] { ++changes; });
    // The steps share one center and run in order, and expectedChanges is a running total. A total
    // equal to the one before means that the step sent no signal: 9500 after 9000 stays at 2, then
    // 8000 moves it to 3.
    const struct {
        const char* step;
        std::function<void()> call;
        int expectedChanges;
    } steps[] = {
        {"shown", [&] { center.setAccessPointActive(true); }, 1},
        {"shown again", [&] { center.setAccessPointActive(true); }, 1},
        {"first time", [&] { (void)center.submitScore(9000, "qv_ch01_l01_time"); }, 2},
        {"slower time", [&] { (void)center.submitScore(9500, "qv_ch01_l01_time"); }, 2},
        {"faster time", [&] { (void)center.submitScore(8000, "qv_ch01_l01_time"); }, 3},
        {"progress", [&] { (void)center.reportAchievements({{"qv_five_clears", 40, false}}); }, 4},
        {"less progress", [&] { (void)center.reportAchievements({{"qv_five_clears", 20, false}}); }, 4},
        {"hidden", [&] { center.setAccessPointActive(false); }, 5},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.step);
        step.call();
        EXPECT_EQ(changes, step.expectedChanges);
    }
    // A time the disk refuses is still the best the panel shows.
    testing::ScopedFileSizeLimit diskFull(1);
    // Submitting returns no error although the file cannot be written, and the sixth signal
    // follows from the value held in memory.
    EXPECT_FALSE(center.submitScore(10, "qv_ch01_l02_time"));
    EXPECT_EQ(changes, 6);
}

// A best time earned on a full disk was once dropped. It stays pending in
// memory, each write tells the observer, and the first write the disk takes
// brings the file up to date.
TEST_F(LocalGameCenterTest, WhatTheDiskRefusesStaysPendingUntilAWriteSucceeds)
{
    LocalGameCenter center(folder.path());
    std::vector<bool> writes; // true for each write that succeeded
    // The observer receives an empty optional for a write that worked, hence the negation.
    center.setSaveObserver([&](const std::optional<SaveFailure>& failure) { writes.push_back(!failure); });
    // One good write has to come first, so that there is a file whose size and text the steps
    // below can be held against.
    ASSERT_FALSE(center.submitScore(9000, "qv_ch01_l01_time"));
    const std::string before = testing::readText(file());
    {
        // The limit equals the present size of the file, so text that has grown by one more entry
        // no longer fits.
        testing::ScopedFileSizeLimit diskFull(before.size());
        EXPECT_FALSE(center.submitScore(8000, "qv_ch01_l02_time"));
        EXPECT_FALSE(center.reportAchievements({{"qv_first_clear", 100, true}}));
        // A retry under the same limit fails too and leaves the save pending.
        center.retryFailedSave();
        EXPECT_TRUE(center.hasFailedSave());
    }
    // The running center answers from memory, while the file still holds its old text in full. A
    // second center on the folder therefore knows nothing of the 8000.
    EXPECT_EQ(center.loadPersonalBest("qv_ch01_l02_time").score, 8000);
    EXPECT_EQ(testing::readText(file()), before);
    EXPECT_FALSE(LocalGameCenter(folder.path()).loadPersonalBest("qv_ch01_l02_time").score);

    // The limit ended with the block above, so this retry goes through.
    center.retryFailedSave();

    EXPECT_FALSE(center.hasFailedSave());
    // One entry per write: the first submission, then the refused submission, report and retry,
    // and last the retry that worked.
    EXPECT_EQ(writes, (std::vector<bool>{true, false, false, false, true}));
    LocalGameCenter restarted(folder.path());
    EXPECT_EQ(restarted.loadPersonalBest("qv_ch01_l02_time").score, 8000);
    // A single successful write brings over both pending changes, the time and the achievement.
    EXPECT_EQ(restarted.achievements().at("qv_first_clear"), 100.0);
    // One line for each of the three refused writes; the two that succeeded log nothing.
    ASSERT_EQ(captured.lines().size(), 3u);
    EXPECT_TRUE(captured.lines()[0].starts_with("LocalGameCenter: Failed to save scores (")) << captured.lines()[0];
}

TEST_F(LocalGameCenterTest, ABrokenFileIsMovedAsideAndTheScoresStartEmpty)
{
    // The first rows break the syntax, the shape or the type. Among the range cases,
    // 18446744073709551615 is 2^64 - 1, which a plain cast to a signed 64-bit integer would turn
    // into -1, and 9223372036854775808 is one more than that type can hold. Times with a fraction
    // are refused, not rounded.
    const char* broken[] = {
        "not json",
        "[1, 2]",
        R"({"leaderboards": {"qv_ch01_l01_time": "fast"}})",
        R"({"leaderboards": {"qv_ch01_l01_time": 1.5}})",
        R"({"achievements": {"qv_first_clear": 140}})",
        R"({"achievements": []})",
        // Numbers out of their field's range, which must never be read as another number.
        R"({"leaderboards": {"qv_ch01_l01_time": 18446744073709551615}})",
        R"({"leaderboards": {"qv_ch01_l01_time": 9223372036854775808}})",
        R"({"leaderboards": {"qv_ch01_l01_time": -1}})",
        R"({"leaderboards": {"qv_ch01_l01_time": -9223372036854775808}})",
        R"({"leaderboards": {"qv_ch01_l01_time": 1e19}})",
        R"({"leaderboards": {"qv_ch01_l01_time": 0.5}})",
        R"({"leaderboards": {"qv_ch01_l01_time": null}})",
        R"({"leaderboards": {"qv_ch01_l01_time": true}})",
        R"({"achievements": {"qv_first_clear": -0.5}})",
        R"({"achievements": {"qv_first_clear": 100.000001}})",
        R"({"achievements": {"qv_first_clear": 18446744073709551615}})",
        R"({"achievements": {"qv_first_clear": "50"}})",
    };
    for (const char* text : broken) {
        SCOPED_TRACE(text);
        // A folder for each text, because the file moved aside stays there and would upset the
        // count of files for the next text.
        TemporaryFolder own;
        // The captured lines run on through the whole loop, so each round looks only at those
        // added since this point.
        const std::size_t linesBefore = captured.lines().size();
        testing::writeText(own / LocalGameCenter::fileName, text);
        LocalGameCenter center(own.path());
        EXPECT_TRUE(center.bestScores().empty());
        EXPECT_TRUE(center.achievements().empty());
        // The failure, then where the file was kept.
        ASSERT_EQ(captured.lines().size(), linesBefore + 2);
        EXPECT_TRUE(captured.lines()[linesBefore].starts_with("LocalGameCenter: Failed to load scores ("))
            << captured.lines()[linesBefore];
        // A single file with a new name shows that the broken one was renamed, not copied, and its
        // text must be unchanged.
        ASSERT_EQ(own.fileNames().size(), 1u);
        EXPECT_TRUE(own.fileNames()[0].starts_with("game_center.json.corrupt-"));
        EXPECT_EQ(testing::readText(own / own.fileNames()[0]), text);

        // The next time saved holds only what was played since.
        ASSERT_FALSE(center.submitScore(5000, "qv_ch01_l01_time"));
        // Read back through a new center, which shows that a valid file now stands under the usual
        // name.
        EXPECT_EQ(LocalGameCenter(own.path()).bestScores(),
                  (std::map<std::string, std::int64_t>{{"qv_ch01_l01_time", 5000}}));
    }
}

TEST_F(LocalGameCenterTest, NumbersAtTheEdgesOfTheirRangeAreKeptExactly)
{
    // 9223372036854775807 is the largest signed 64-bit value; passing it through a double would
    // round it up by one. 4.0 counts as a whole number, unlike the 1.5 refused above. Progress may
    // be exactly 0 or exactly 100.
    testing::writeText(file(), R"({"leaderboards": {"qv_zero": 0, "qv_largest": 9223372036854775807, "qv_whole": 4.0},
                                   "achievements": {"qv_none": 0, "qv_all": 100, "qv_third": 33.3}})");
    {
        LocalGameCenter center(folder.path());
        // Saves the whole file again, with nothing changed.
        ASSERT_FALSE(center.reportAchievements({}));
    }
    // By now the numbers have been read, written out and read again, so a loss in either direction
    // would show.
    LocalGameCenter restarted(folder.path());
    EXPECT_EQ(restarted.bestScores(), (std::map<std::string, std::int64_t>{
                                          {"qv_zero", 0}, {"qv_largest", 9223372036854775807}, {"qv_whole", 4}}));
    EXPECT_EQ(restarted.achievements(),
              (std::map<std::string, double>{{"qv_none", 0}, {"qv_all", 100}, {"qv_third", 33.3}}));
    // A logged line would mean that one of these values had been taken for a broken file.
    EXPECT_TRUE(captured.lines().empty());
}

} // namespace
} // namespace quorvane
