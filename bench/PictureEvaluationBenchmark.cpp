// SPDX-License-Identifier: GPL-3.0-or-later
// Painting a level's reference solution: the per-cell evaluator against the
// compiled path, on the two largest solid solutions and a flat one as large
// as any (ch1-l13, 48 blocks), and the compiled path against a loop written
// by hand for the helix.
#include "BenchmarkSession.h"
#include "HelixBaseline.h"

#include "core/expression/ConditionProgram.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <optional>
#include <vector>

namespace quorvane {
namespace {

using Cells = std::vector<std::optional<BasicColor>>;

// Every cell of a full picture, x innermost, as the flat paths write them.
bool cellsMatchTarget(const Cells& cells, const ColorGrid& target)
{
    std::size_t cell = 0;
    for (const auto& layer : target)
        for (const auto& row : layer)
            for (const auto& color : row)
                if (cells.at(cell++) != color)
                    return false;
    return true;
}

using PictureEvaluation = ColorGrid (SceneViewModel::*)(const WorkspaceModel&, bool) const;

// The session's picture of the level's reference workspace, by the per-cell
// reference or by the compiled path (compile, paint, build the picture: what
// the session does after an edit).
void Picture(benchmark::State& state, const char* levelID, PictureEvaluation evaluate)
{
    BenchmarkSession bench;
    const GameLevel& level = BenchmarkSession::level(levelID);
    const WorkspaceModel workspace = bench.referenceWorkspace(levelID);
    if ((bench.session().*evaluate)(workspace, level.is3D) != level.targetGrid)
        state.SkipWithError("the picture differs from the target");
    for (auto _ : state)
        benchmark::DoNotOptimize((bench.session().*evaluate)(workspace, level.is3D));
}

// The compiled path into flat cells, the form the hand-written loop
// produces: compiling and painting every time, or painting alone.
void CompiledCells(benchmark::State& state, const char* levelID, bool compileEachTime)
{
    BenchmarkSession bench;
    const GameLevel& level = BenchmarkSession::level(levelID);
    const WorkspaceModel workspace = bench.referenceWorkspace(levelID);
    std::optional<ConditionProgram> program = bench.session().compileColorGrid(workspace, level.is3D);
    if (!program) {
        state.SkipWithError("the rules do not compile");
        return;
    }
    Cells cells(16 * 16 * 16);
    program->paint(cells);
    if (!cellsMatchTarget(cells, level.targetGrid))
        state.SkipWithError("the compiled cells differ from the target");
    for (auto _ : state) {
        if (compileEachTime)
            program = bench.session().compileColorGrid(workspace, level.is3D);
        program->paint(cells);
        benchmark::DoNotOptimize(cells.data());
    }
}

void HandWrittenHelix(benchmark::State& state)
{
    Cells cells(16 * 16 * 16);
    paintHelixDirectly(cells);
    if (!cellsMatchTarget(cells, BenchmarkSession::level("ch2-l16").targetGrid))
        state.SkipWithError("the hand-written helix differs from the target");
    for (auto _ : state) {
        paintHelixDirectly(cells);
        benchmark::DoNotOptimize(cells.data());
    }
}

constexpr PictureEvaluation perCell = &SceneViewModel::evaluateColorGridPerCell;
constexpr PictureEvaluation compiled = &SceneViewModel::evaluateColorGrid;
BENCHMARK_CAPTURE(Picture, perCell_ch2_l16, "ch2-l16", perCell)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Picture, compiled_ch2_l16, "ch2-l16", compiled)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Picture, perCell_ch2_l15, "ch2-l15", perCell)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Picture, compiled_ch2_l15, "ch2-l15", compiled)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Picture, perCell_ch1_l13, "ch1-l13", perCell)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Picture, compiled_ch1_l13, "ch1-l13", compiled)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(CompiledCells, compileAndPaint_ch2_l16, "ch2-l16", true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(CompiledCells, paint_ch2_l16, "ch2-l16", false)->Unit(benchmark::kMicrosecond);
BENCHMARK(HandWrittenHelix)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace quorvane
