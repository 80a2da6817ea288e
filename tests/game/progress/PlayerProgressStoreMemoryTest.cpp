// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/progress/PlayerProgressStore.h"

#include "game/progress/ProgressTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <fstream>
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
        {
            const PlayerProgressStore store(folder, clock);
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
        // As large as a progress file may be: read once, and refused at the
        // depth no reader steps into.
        {"32 MiB", 32 * MiB, 2 * 32 * MiB},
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

} // namespace
} // namespace quorvane
