// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/progress/PlayerProgressStore.h"

#include "core/JsonReader.h"
#include "game/progress/ProgressTestSupport.h"
#include "game/progress/SampleWorkspaces.h"

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include <csignal>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quorvane {
namespace {

using testing::idFor;
using testing::TemporaryFolder;

constexpr const char* levelID = "ch1-l01";

// Save number n holds n % 5 + 1 blocks and a Number node of value n, under
// the name "save <n>", so a file mixing two saves cannot pass as either.
WorkspaceModel workspaceOfSave(long n)
{
    WorkspaceModel workspace;
    for (long block = 0; block <= n % 5; ++block)
        workspace.addBlock(testing::makeBlock(idFor(std::uint8_t(block + 1)), Point{double(block), double(n)}));
    workspace.setASTNode(AnyASTNode(NumberNode{idFor(0xAA), double(n)}));
    return workspace;
}

long saveNumberIn(const PlayerProgressState& state)
{
    const auto found = state.sessionsByLevelID.find(levelID);
    if (found == state.sessionsByLevelID.end())
        return 0;
    return std::stol(found->second.levelName.substr(std::string("save ").size()));
}

// The child's whole life: continue counting from what is on disk, saving
// each new number, until it is killed.
[[noreturn]] void saveUntilKilled(const std::filesystem::path& folder)
{
    ::prctl(PR_SET_PDEATHSIG, SIGKILL); // never outlive a failed test
    PlayerProgressStore store(folder);
    for (long n = saveNumberIn(store.state()) + 1;; ++n)
        store.recordSession(levelID, 1, "save " + std::to_string(n), workspaceOfSave(n));
}

TEST(PlayerProgressStoreKillTest, AKilledSaveLeavesACompleteEarlierOrLaterFile)
{
    TemporaryFolder folder;
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> pauseMicroseconds(0, 30000);

    long lastSave = 0;
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            saveUntilKilled(folder.path());
        std::this_thread::sleep_for(std::chrono::microseconds(pauseMicroseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child ended by itself";

        const auto file = folder / PlayerProgressStore::fileName;
        if (!std::filesystem::exists(file))
            continue; // killed before its first save
        PlayerProgressState state;
        ASSERT_NO_THROW(state = decodeJsonText<PlayerProgressState>(testing::readText(file)));
        const long save = saveNumberIn(state);
        EXPECT_GE(save, lastSave) << "the file went back to an older save";
        const WorkspaceModel& workspace = state.sessionsByLevelID.at(levelID).workspace;
        EXPECT_EQ(long(workspace.blocks.size()), save % 5 + 1);
        EXPECT_EQ(workspace.astNode(idFor(0xAA))->asNumber()->value, double(save));
        lastSave = save;
    }
}

} // namespace
} // namespace quorvane
