// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the benchmarks like benchmark_main, then prints the ratios between the
// paths that were measured side by side in this run, and last one line per
// goal.
#include "GoalLine.h"

#include <benchmark/benchmark.h>

#include <cmath>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// The console report, plus the mean CPU time of every benchmark that ran:
// each runs on one thread, so the CPU time leaves out whatever else the
// machine runs meanwhile.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred && run.iterations > 0)
                seconds_[run.benchmark_name()] = run.cpu_accumulated_time / static_cast<double>(run.iterations);
    }

    // Not a number when either did not run.
    double ratio(const std::string& slower, const std::string& faster) const
    {
        const auto slow = seconds_.find(slower);
        const auto fast = seconds_.find(faster);
        return slow != seconds_.end() && fast != seconds_.end() ? slow->second / fast->second : std::nan("");
    }

    // goal: how the ratio should compare, e.g. "<= 3x", or empty.
    void printRatio(const char* what, const std::string& slower, const std::string& faster,
                    const char* goal = "") const
    {
        const double value = ratio(slower, faster);
        if (!std::isnan(value))
            std::printf("%-58s %8.1fx  %-9s (%s / %s)\n", what, value, goal, slower.c_str(), faster.c_str());
    }

private:
    std::map<std::string, double> seconds_;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\n");
    for (const char* level : {"ch2_l16", "ch2_l15", "ch1_l13"})
        reporter.printRatio(("per-cell reference / compiled picture, " + std::string(level)).c_str(),
                            std::string("Picture/perCell_") + level, std::string("Picture/compiled_") + level);
    reporter.printRatio("compile + paint / hand-written loop, ch2_l16", "CompiledCells/compileAndPaint_ch2_l16",
                        "HandWrittenHelix");
    reporter.printRatio("paint alone / hand-written loop, ch2_l16", "CompiledCells/paint_ch2_l16",
                        "HandWrittenHelix");
    reporter.printRatio("one edit (checkpoint + edit + picture) / plain copy", "OneEdit/criticalPath", "Copy/plain");
    reporter.printRatio("the same, destroying the snapshot let go / plain copy", "OneEdit/withDisposal", "Copy/plain",
                        "goal <=3x");
    reporter.printRatio("JSON round trip / checkpoint copy", "Copy/jsonRoundTrip", "Copy/checkpoint", "goal >=20x");
    reporter.printRatio("checkpoint copy / plain copy", "Copy/checkpoint", "Copy/plain");
    reporter.printRatio("undo + redo / plain copy", "UndoAndRedo", "Copy/plain");

    // An edit's cost counts the snapshot it lets go: the session destroys
    // it on the same thread, just after.
    using quorvane::GoalLine;
    std::printf("\n");
    for (const GoalLine& goal :
         {GoalLine{"model-edit", reporter.ratio("OneEdit/withDisposal", "Copy/plain"), GoalLine::Bound::AtMost, 3, "x"},
          GoalLine{"json-round-trip", reporter.ratio("Copy/jsonRoundTrip", "Copy/checkpoint"), GoalLine::Bound::AtLeast,
                   20, "x"}})
        std::printf("%s\n", goal.text().c_str());
    return 0;
}
