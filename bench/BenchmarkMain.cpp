// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the benchmarks like benchmark_main, then prints the ratios between the
// paths that were measured side by side in this run, and last one line per
// goal.
#include "GoalLine.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// The console report, plus the CPU time per iteration of every benchmark
// that ran: each runs on one thread, so the CPU time leaves out whatever
// else the machine runs meanwhile. With repetitions a benchmark's figure is
// their median, so that one repetition slowed by the machine's other work
// does not decide a ratio.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred)
                continue;
            const double seconds = run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                repetitions_[run.run_name.str()].push_back(seconds);
            else if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians_[run.run_name.str()] = seconds;
        }
    }

    // Not a number when either did not run.
    double ratio(const std::string& slower, const std::string& faster) const
    {
        return seconds(slower) / seconds(faster);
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
    double seconds(const std::string& name) const
    {
        if (const auto median = medians_.find(name); median != medians_.end())
            return median->second;
        const auto found = repetitions_.find(name);
        if (found == repetitions_.end())
            return std::nan("");
        std::vector<double> times = found->second;
        std::ranges::sort(times);
        const std::size_t middle = times.size() / 2;
        return times.size() % 2 == 1 ? times[middle] : (times[middle - 1] + times[middle]) / 2;
    }

    std::map<std::string, std::vector<double>> repetitions_;
    std::map<std::string, double> medians_;
};

// Each benchmark runs five times unless the command line says otherwise,
// the repetitions of all of them shuffled together, and the console shows
// their statistics. A ratio then compares medians taken over the same
// stretch of time, not two single runs that the rest of the machine may
// have slowed at different moments.
std::vector<char*> withDefaultRepetitions(int argc, char** argv)
{
    static char repetitions[] = "--benchmark_repetitions=5";
    static char interleaving[] = "--benchmark_enable_random_interleaving=true";
    static char aggregates[] = "--benchmark_display_aggregates_only=true";
    std::vector<char*> arguments{argv[0], repetitions, interleaving, aggregates}; // later arguments win
    arguments.insert(arguments.end(), argv + 1, argv + argc);
    arguments.push_back(nullptr);
    return arguments;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<char*> arguments = withDefaultRepetitions(argc, argv);
    int count = static_cast<int>(arguments.size()) - 1;
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data()))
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
