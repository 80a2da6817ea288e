// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the seeds that come from the game itself into a corpus folder: the
// reference workspace of every level, built as a hint builds it, the root
// expressions of each, and one progress file holding a few of them. Run by
// hand when the saved form changes; the hand-made damaged seeds stay as they are:
//   build/tests/fuzz/SeedCorpusWriter tests/fuzz/corpus

#include "core/Clock.h"
#include "core/Diagnostics.h"
#include "core/JsonWriter.h"
#include "core/Scheduler.h"
#include "game/progress/PlayerProgressState.h"
#include "game/session/SceneViewModel.h"
#include "game/solutions/LevelSolutionCatalog.h"
#include "plugins/DefaultBlocks.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

using namespace quorvane;

namespace {

void write(const std::filesystem::path& path, const std::string& text)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path corpus(argv[1]);

    // Building the workspaces prints every connection made.
    const Diagnostics::ScopedSink quiet([](std::string_view) {});
    ManualScheduler scheduler;
    SceneViewModel session(scheduler);
    const DefaultBlocks blocks;
    session.controller().setBlockDefinitions({blocks.definitionMap().begin(), blocks.definitionMap().end()});

    PlayerProgressState progress;
    for (const auto& [levelID, blueprint] : LevelSolutionCatalog::allSolutions()) {
        const std::optional<WorkspaceModel> workspace = session.buildReferenceWorkspace(blueprint);
        if (!workspace) {
            std::fprintf(stderr, "no reference workspace for %s\n", levelID.c_str());
            return 1;
        }
        // Whole workspaces are large: the first and last level of each chapter do.
        if (levelID.ends_with("-l01") || levelID.ends_with("-l16")) {
            const std::string text = encodeJsonText(*workspace);
            write(corpus / "WorkspaceModel" / ("reference-" + levelID + ".json"), text);
            write(corpus / "Exporters" / ("reference-" + levelID + ".json"), text);
        }
        // A Color block's node, with its condition inside, for each rule.
        int rule = 0;
        for (const auto& block : workspace->rootBlocks()) {
            if (const auto node = workspace->astNode(block->astNodeID().get().value_or(Uuid())))
                write(corpus / "ExpressionEnvelope" / ("reference-" + levelID + "-rule" + std::to_string(++rule) + ".json"),
                      encodeJsonText(*node));
        }

        // A few levels are enough for the progress file: each holds whole workspaces.
        if (levelID == "ch1-l01" || levelID == "ch2-l01") {
            progress.completedLevelIDs.insert(levelID);
            progress.completedSolutionsByLevelID.emplace(levelID, *workspace);
        } else if (levelID == "ch1-l02") {
            progress.sessionsByLevelID.emplace(
                levelID, PlayerLastSession{levelID, 1, "level_ch1_l02", *workspace,
                                           SaveStamp(Clock::TimePoint(std::chrono::seconds(1'736'663'412)))});
        }
    }
    write(corpus / "PlayerProgress" / "reference-progress.json", encodeJsonText(progress));
    return 0;
}
