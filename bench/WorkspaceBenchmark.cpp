// SPDX-License-Identifier: GPL-3.0-or-later
// The other work the session does on a whole workspace: the snapshot bytes
// behind "unsaved changes", the JSON round trip behind every undo
// checkpoint, and building a reference workspace for a hint. All on the
// largest reference workspace, the helix of "ch2-l16".
#include "BenchmarkSession.h"

#include "game/progress/WorkspacePersistenceSnapshot.h"
#include "game/solutions/LevelSolutionCatalog.h"

#include <benchmark/benchmark.h>

namespace quorvane {
namespace {

constexpr const char* largestLevel = "ch2-l16";

void SnapshotEncoding(benchmark::State& state)
{
    const WorkspaceModel workspace = BenchmarkSession().referenceWorkspace(largestLevel);
    state.counters["blocks"] = static_cast<double>(workspace.blocks.size());
    for (auto _ : state)
        benchmark::DoNotOptimize(WorkspacePersistenceSnapshot::encodedData(workspace));
}

void JsonRoundTrip(benchmark::State& state)
{
    const WorkspaceModel workspace = BenchmarkSession().referenceWorkspace(largestLevel);
    if (!SceneViewModel::jsonRoundTrip(workspace))
        state.SkipWithError("the workspace has no JSON form");
    for (auto _ : state)
        benchmark::DoNotOptimize(SceneViewModel::jsonRoundTrip(workspace));
}

void BuildReferenceWorkspace(benchmark::State& state)
{
    BenchmarkSession bench;
    const WorkspaceBlueprint blueprint = *LevelSolutionCatalog::solutionBlueprint(largestLevel);
    for (auto _ : state)
        benchmark::DoNotOptimize(bench.session().buildReferenceWorkspace(blueprint));
}

BENCHMARK(SnapshotEncoding)->Unit(benchmark::kMicrosecond);
BENCHMARK(JsonRoundTrip)->Unit(benchmark::kMicrosecond);
BENCHMARK(BuildReferenceWorkspace)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace quorvane
