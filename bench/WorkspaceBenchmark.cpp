// SPDX-License-Identifier: GPL-3.0-or-later
// The work the session does on a whole workspace: copying it for the undo
// history (against the JSON round trip whose document the copy reproduces,
// and against a plain copy, the practical limit), the snapshot bytes behind
// "unsaved changes" (asked when the player leaves a level) and building a
// reference workspace for a hint. All on the largest reference workspace,
// the helix of "ch2-l16".
#include "BenchmarkSession.h"
#include "PlainWorkspaceCopy.h"

#include "game/progress/WorkspacePersistenceSnapshot.h"
#include "core/workspace/WorkspaceCopy.h"
#include "game/solutions/LevelSolutionCatalog.h"

#include <benchmark/benchmark.h>

#include <optional>

namespace quorvane {
namespace {

constexpr const char* largestLevel = "ch2-l16";

using CopyMaker = std::optional<WorkspaceModel> (*)(const WorkspaceModel&);

std::optional<WorkspaceModel> plainCopy(const WorkspaceModel& workspace)
{
    return plainWorkspaceCopy(workspace);
}

// One copy of the workspace with every block measured, as the canvas leaves
// them.
void Copy(benchmark::State& state, CopyMaker copy)
{
    const WorkspaceModel workspace = BenchmarkSession().measuredReferenceWorkspace(largestLevel);
    state.counters["blocks"] = static_cast<double>(workspace.blocks.size());
    if (!copy(workspace))
        state.SkipWithError("the workspace has no copy");
    for (auto _ : state)
        benchmark::DoNotOptimize(copy(workspace));
}

void SnapshotEncoding(benchmark::State& state)
{
    const WorkspaceModel workspace = BenchmarkSession().referenceWorkspace(largestLevel);
    state.counters["blocks"] = static_cast<double>(workspace.blocks.size());
    for (auto _ : state)
        benchmark::DoNotOptimize(WorkspacePersistenceSnapshot::encodedData(workspace));
}

void BuildReferenceWorkspace(benchmark::State& state)
{
    BenchmarkSession bench;
    const WorkspaceBlueprint blueprint = *LevelSolutionCatalog::solutionBlueprint(largestLevel);
    for (auto _ : state)
        benchmark::DoNotOptimize(bench.session().buildReferenceWorkspace(blueprint));
}

BENCHMARK_CAPTURE(Copy, plain, plainCopy)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Copy, checkpoint, &WorkspaceCopy::make)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Copy, jsonRoundTrip, &WorkspaceCopy::jsonRoundTrip)->Unit(benchmark::kMicrosecond);
BENCHMARK(SnapshotEncoding)->Unit(benchmark::kMicrosecond);
BENCHMARK(BuildReferenceWorkspace)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace quorvane
