// SPDX-License-Identifier: GPL-3.0-or-later
// What one edit and an undo cost on the largest level (the helix of
// "ch2-l16", 256 blocks, measured as the canvas leaves them), as the session
// runs them. BenchmarkMain sets them against the plain copy of the document
// (WorkspaceBenchmark.cpp).
#include "BenchmarkSession.h"

#include <benchmark/benchmark.h>

#include <optional>

namespace quorvane {
namespace {

constexpr const char* helix = "ch2-l16";

// The Number block with the smallest identifier, whose value each edit sets.
std::optional<Uuid> firstNumberBlock(const WorkspaceModel& workspace)
{
    std::optional<Uuid> found;
    for (const auto& [key, block] : workspace.blocks) {
        const std::optional<Uuid> nodeID = block->astNodeID().get();
        const auto node = nodeID ? workspace.astNode(*nodeID) : std::nullopt;
        if (node && node->asNumber() && (!found || block->id() < *found))
            found = block->id();
    }
    return found;
}

// Sets a Number block's value, alternating between two, as the value
// editor commits it: the installed checkpoint first, then the edit, then
// the picture of the new version. Once the history is full every
// checkpoint lets the oldest snapshot go, which the session destroys on the
// scheduler's next turn: outside the measured edit, or inside it.
void OneEdit(benchmark::State& state, bool measureDisposal)
{
    BenchmarkSession bench;
    bench.playReference(helix);
    SceneViewModel& session = bench.session();
    WorkspaceController& controller = session.controller();
    const std::optional<Uuid> number = firstNumberBlock(controller.workspace().get());
    if (!number) {
        state.SkipWithError("the level has no Number block");
        return;
    }
    const WorkspaceModel& workspace = controller.workspace().get();
    const double value = workspace.astNode(*workspace.block(*number)->astNodeID().get())->asNumber()->value;
    if (session.currentCubeColors() != BenchmarkSession::level(helix).targetGrid)
        state.SkipWithError("the picture differs from the target");
    bool changed = false;
    for (auto _ : state) {
        changed = !changed;
        controller.undoCheckpoint().get().action();
        controller.setNumberValue(*number, changed ? value + 1 : value);
        benchmark::DoNotOptimize(session.currentCubeColors());
        if (measureDisposal) {
            bench.scheduler().runDue();
        } else {
            state.PauseTiming();
            bench.scheduler().runDue();
            state.ResumeTiming();
        }
    }
    if (session.undoManager().undoStack().get().empty())
        state.SkipWithError("no checkpoint was recorded");
}

// Undo and redo of one edit: each keeps a copy of the current document.
void UndoAndRedo(benchmark::State& state)
{
    BenchmarkSession bench;
    bench.playReference(helix);
    SceneViewModel& session = bench.session();
    session.recordUndoCheckpoint();
    session.controller().moveBlockFromTo(session.controller().workspace().get().rootBlocks().front()->id(), {0, 0},
                                         {40, 40});
    for (auto _ : state) {
        if (!session.undo() || !session.redo()) {
            state.SkipWithError("the history lost its documents");
            break;
        }
    }
}

BENCHMARK_CAPTURE(OneEdit, criticalPath, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(OneEdit, withDisposal, true)->Unit(benchmark::kMicrosecond);
BENCHMARK(UndoAndRedo)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace quorvane
