// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/progress/PlayerProgressStore.h"

#include "core/Scheduler.h"
#include "game/gamecenter/GameCenterCatalog.h"
#include "game/gamecenter/LocalGameCenter.h"
#include "game/levels/GameLevel.h"
#include "game/progress/ProgressTestSupport.h"
#include "game/progress/StoryProgressStore.h"
#include "game/progress/TutorialProgressStore.h"
#include "game/progress/WorkspacePersistenceSnapshot.h"
#include "game/session/SceneViewModel.h"
#include "game/solutions/LevelSolutionCatalog.h"
#include "plugins/DefaultBlocks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <csignal>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quorvane {
namespace {

using namespace std::chrono_literals;
using testing::TemporaryFolder;

constexpr std::uintmax_t MiB = 1024 * 1024;

// A field of /proc/self/status in bytes ("VmHWM:", the peak resident memory).
std::uintmax_t statusBytes(std::string_view field)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(field))
            return std::stoull(line.substr(field.size())) * 1024;
    }
    return 0;
}

void writeRepeated(const std::filesystem::path& path, char character, std::uintmax_t size)
{
    const std::string chunk(MiB, character);
    std::ofstream stream(path, std::ios::binary | std::ios::trunc);
    for (std::uintmax_t left = size; left > 0; left -= std::min<std::uintmax_t>(left, chunk.size()))
        stream.write(chunk.data(), static_cast<std::streamsize>(std::min<std::uintmax_t>(left, chunk.size())));
}

bool holdsOnly(const std::filesystem::path& path, char character, std::uintmax_t size)
{
    if (std::filesystem::file_size(path) != size)
        return false;
    std::ifstream stream(path, std::ios::binary);
    std::vector<char> chunk(MiB);
    while (stream.read(chunk.data(), static_cast<std::streamsize>(chunk.size())) || stream.gcount() > 0) {
        for (std::streamsize index = 0; index < stream.gcount(); ++index) {
            if (chunk[static_cast<std::size_t>(index)] != character)
                return false;
        }
    }
    return true;
}

struct ChildLoad {
    std::uintmax_t peakGrowth = 0; // bytes of resident memory beyond the child's start
    std::int64_t microseconds = 0; // how long the store took to come
    bool startedEmpty = false;
};

// Creates a store on folder in a child process, the way the game starts, and
// measures how far the child's resident memory rose meanwhile.
ChildLoad loadInChild(const std::filesystem::path& folder, const Clock& clock)
{
    std::array<int, 2> channel{};
    if (::pipe(channel.data()) != 0)
        throw std::runtime_error("no pipe");
    const pid_t child = ::fork();
    if (child == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL); // never outlive a failed test
        ::close(channel[0]);
#if !defined(__SANITIZE_ADDRESS__)
        // A reader that builds the whole nesting fails at a gigabyte instead
        // of taking the machine's memory (the sanitizer reserves far more
        // address space than it uses, so it goes without).
        const rlimit addressSpace{statusBytes("VmSize:") + 1024 * MiB, RLIM_INFINITY};
        ::setrlimit(RLIMIT_AS, &addressSpace);
#endif
        const Diagnostics::ScopedSink quiet([](std::string_view) {});
        ChildLoad result;
        const std::uintmax_t start = statusBytes("VmRSS:");
        const auto started = std::chrono::steady_clock::now();
        {
            const PlayerProgressStore store(folder, clock);
            result.microseconds = std::chrono::duration_cast<std::chrono::microseconds>(
                                      std::chrono::steady_clock::now() - started)
                                      .count();
            result.startedEmpty = store.state().completedLevelIDs.empty() && store.state().sessionsByLevelID.empty()
                && store.state().completedSolutionsByLevelID.empty();
        }
        result.peakGrowth = statusBytes("VmHWM:") - start;
        const bool sent = ::write(channel[1], &result, sizeof result) == sizeof result;
        ::_exit(sent ? 0 : 1);
    }
    ::close(channel[1]);
    ChildLoad result;
    const bool received = ::read(channel[0], &result, sizeof result) == sizeof result;
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(received && WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the loading child failed";
    return result;
}

// A file of nothing but "[" once gave the parser a value to build per byte:
// 50 MB took 4 GB, and a game limited to less was killed at every start
// without the file ever going aside.
TEST(PlayerProgressStoreMemoryTest, AFileOfOpeningBracketsGoesAsideInBoundedMemory)
{
    const struct {
        const char* name;
        std::uintmax_t size;
        std::uintmax_t peakGrowthBelow;
    } cases[] = {
        // Larger than any progress file can be: refused before it is read.
        {"50 MB", 50'000'000, 8 * MiB},
        {"32 MiB", 32 * MiB, 8 * MiB},
        // As large as a progress file may be: read once, and refused at the
        // depth no reader steps into.
        {"the cap", PlayerProgressStore::maxFileBytes, 2 * PlayerProgressStore::maxFileBytes + 8 * MiB},
    };
    const ManualClock clock(Clock::TimePoint(1736663412s)); // 2025-01-12 06:30:12 UTC
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TemporaryFolder folder;
        writeRepeated(folder / PlayerProgressStore::fileName, '[', c.size);

        const ChildLoad load = loadInChild(folder.path(), clock);

        ::testing::Test::RecordProperty(std::string("peakGrowthKiB ") + c.name, std::to_string(load.peakGrowth / 1024));
        EXPECT_LT(load.peakGrowth, c.peakGrowthBelow);
        EXPECT_TRUE(load.startedEmpty);
        ASSERT_EQ(folder.fileNames(), std::vector<std::string>{"player_progress.json.corrupt-20250112T063012Z"});
        EXPECT_TRUE(holdsOnly(folder / "player_progress.json.corrupt-20250112T063012Z", '[', c.size));
    }
}

// The fullest progress a player can make: every level solved, and left
// unfinished, with its own reference workspace (the largest a level's
// solution takes); every story fragment and tutorial seen; a time on every
// leaderboard and every achievement complete. Each file must be read back
// whole, a few times below its cap, or a player's real progress would one day
// be refused as too large.
TEST(PlayerProgressStoreMemoryTest, TheFullestProgressIsReadBackFarBelowEachFilesCap)
{
    TemporaryFolder folder;
    ManualScheduler scheduler;
    DefaultBlocks blocks;
    SceneViewModel builder{scheduler};
    builder.controller().setBlockDefinitions({blocks.definitionMap().begin(), blocks.definitionMap().end()});
    std::vector<AchievementReport> complete;
    {
        PlayerProgressStore progress(folder.path());
        StoryProgressStore story(folder.path());
        TutorialProgressStore tutorials(folder.path());
        LocalGameCenter scores(folder.path());
        PlayerProgressState& state = progress.state();
        for (const GameLevel& level : GameLevel::allLevels()) {
            const auto blueprint = LevelSolutionCatalog::solutionBlueprint(level.id);
            ASSERT_TRUE(blueprint) << level.id;
            const auto workspace = builder.buildReferenceWorkspace(*blueprint);
            ASSERT_TRUE(workspace) << level.id;
            state.completedLevelIDs.insert(level.id);
            state.completedSolutionsByLevelID.insert_or_assign(level.id,
                                                               WorkspacePersistenceSnapshot::detachedCopy(*workspace));
            state.sessionsByLevelID.insert_or_assign(
                level.id, PlayerLastSession{level.id, level.chapter, std::string(100, 'n'),
                                            WorkspacePersistenceSnapshot::detachedCopy(*workspace), SaveStamp()});
            tutorials.markSeen(level.id);
            if (const auto leaderboard = GameCenterCatalog::leaderboardIdentifier(level.id))
                ASSERT_FALSE(scores.submitScore(std::numeric_limits<std::int64_t>::max(), *leaderboard));
        }
        progress.save();
        for (const StoryFragment& fragment : StoryFragment::catalogue())
            story.markSeen(fragment.id);
        for (const auto& achievement : GameCenterCatalog::achievementProgress(GameCenterCatalog::allLevelIDs(),
                                                                              GameCenterCatalog::storyFragmentIDs()))
            complete.push_back({achievement.identifier, 100, true});
        ASSERT_FALSE(scores.reportAchievements(complete));
    }

    const struct {
        const char* file;
        std::size_t cap;
    } files[] = {
        {PlayerProgressStore::fileName, PlayerProgressStore::maxFileBytes},
        {StoryProgressStore::fileName, StoryProgressStore::maxFileBytes},
        {TutorialProgressStore::fileName, TutorialProgressStore::maxFileBytes},
        {LocalGameCenter::fileName, LocalGameCenter::maxFileBytes},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.file);
        const std::uintmax_t size = std::filesystem::file_size(folder / file.file);
        ::testing::Test::RecordProperty(std::string("fullestBytes ") + file.file, std::to_string(size));
        std::cout << "The fullest " << file.file << ": " << size << " bytes, cap " << file.cap << std::endl;
        EXPECT_LE(3 * size, file.cap) << size << " bytes";
    }
    const testing::CapturedLines captured;
    EXPECT_EQ(PlayerProgressStore(folder.path()).state().sessionsByLevelID.size(), GameLevel::allLevels().size());
    EXPECT_EQ(StoryProgressStore(folder.path()).seenFragmentIDs().size(), StoryFragment::catalogue().size());
    EXPECT_EQ(TutorialProgressStore(folder.path()).seenLevelIDs().size(), GameLevel::allLevels().size());
    EXPECT_EQ(LocalGameCenter(folder.path()).achievements().size(), complete.size());
    EXPECT_TRUE(captured.lines().empty()) << captured.lines().front();
}

// The costliest file the cap lets through: a valid document of exactly the
// cap's size made of the smallest values that each cost a node of their own.
// A 32 MiB cap once let such a file take about 1 GB and ten seconds before
// the window came.
TEST(PlayerProgressStoreMemoryTest, TheCostliestFileUnderTheCapStartsInLittleMemory)
{
    TemporaryFolder folder;
    const std::size_t cap = PlayerProgressStore::maxFileBytes;
    std::string text = R"({"completedLevelIDs":[],"padding":[)";
    while (text.size() + 4 <= cap)
        text += text.back() == '[' ? "{}" : ",{}";
    text += "]}";
    text.resize(cap, ' ');
    testing::writeText(folder / PlayerProgressStore::fileName, text);
    ASSERT_EQ(std::filesystem::file_size(folder / PlayerProgressStore::fileName), cap);

    const ChildLoad load = loadInChild(folder.path(), SystemClock::shared());

    ::testing::Test::RecordProperty("peakGrowthKiB", std::to_string(load.peakGrowth / 1024));
    ::testing::Test::RecordProperty("startMicroseconds", std::to_string(load.microseconds));
    std::cout << "A start on the costliest accepted file (" << cap << " bytes): peak growth "
              << load.peakGrowth / 1024 << " KiB, " << load.microseconds / 1000 << " ms" << std::endl;
#if !defined(__SANITIZE_ADDRESS__)
    // About 23 bytes per byte of such a file: at the old cap of 32 MiB the
    // start took 750 MB.
    EXPECT_LT(load.peakGrowth, 400 * MiB);
#endif
}

} // namespace
} // namespace quorvane
