// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowBenchmarkRunner.h"

#include "BenchHome.h"
#include "FrameLog.h"
#include "GoalLine.h"
#include "ProbePace.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace quorvane {

namespace {

using Values = std::map<std::string, double>;

// Not a number when the probe did not measure it.
double valueOf(const Values& values, const std::string& key)
{
    // Not-a-number passes through any later subtraction or division, so a figure worked out from a
    // missing one counts as missing too.
    const auto found = values.find(key);
    return found == values.end() ? std::nan("") : found->second;
}

void heading(const char* text)
{
    std::printf("\n%s\n", text);
}

// What each figure printed as not measured measures: a smoke run fails on any.
QStringList& unmeasured()
{
    // One list for the whole process, filled by figure() and frameLine() as they print; run() may
    // therefore read it only after the last section is printed.
    static QStringList figures;
    return figures;
}

// A figure as text; a dash for one not measured.
QString number(double value)
{
    return std::isnan(value) ? QStringLiteral("-") : QString::number(value, 'f', 1);
}

// One figure, with the comparison that gives it meaning after it.
void figure(const char* what, double value, const char* unit, const QString& comparison = {})
{
    // Trimmed because some descriptions start with spaces that indent them under the line above.
    if (std::isnan(value))
        unmeasured() << QString::fromLatin1(what).trimmed();
    std::printf("  %-60s %9s %-3s %s\n", what, qPrintable(number(value)), unit, qPrintable(comparison));
}

QString ratio(double value, double floor, const char* of, const char* goal = "")
{
    // Written as negations so that not-a-number is caught too, since every comparison with it is
    // false. The empty text then leaves the comparison out rather than printing a meaningless
    // factor.
    if (!(value > 0) || !(floor > 0))
        return {};
    // 450 over a floor of 150 gives "3.0x"; simplified() then removes the spaces left over when
    // `of` or `goal` is empty.
    return QStringLiteral("%1x %2 %3")
        .arg(value / floor, 0, 'f', 1)
        .arg(QString::fromLatin1(of), QString::fromLatin1(goal))
        .simplified();
}

void frameLine(const char* what, const Values& values, const std::string& key)
{
    QStringList columns;
    // The order here is the order of the printed columns: these six take places 0 to 5, and the
    // frame count is appended as number 6.
    for (const char* part : {".median", ".p95", ".worst", ".cpu", ".sync", ".render"})
        columns << number(valueOf(values, key + part));
    // The median stands for the whole line, because ProbeReport::add() writes all seven figures of
    // a statistic together. The line is thus listed once as missing, not seven times.
    if (std::isnan(valueOf(values, key + ".median")))
        unmeasured() << QString::fromLatin1(what);
    const double frames = valueOf(values, key + ".frames");
    // The count travels as a floating-point value like every other figure and is turned back into
    // a whole number for printing.
    columns << (std::isnan(frames) ? QStringLiteral("-") : QString::number(int(frames)));
    std::printf("  %-46s %7s %7s %7s ms %6s ms %6s ms %6s ms  (%s frames)\n", what, qPrintable(columns[0]),
                qPrintable(columns[1]), qPrintable(columns[2]), qPrintable(columns[3]), qPrintable(columns[4]),
                qPrintable(columns[5]), qPrintable(columns[6]));
}

QString loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    // The first field is the average over the last minute. Where the file cannot be opened the
    // text is empty and the report goes on.
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll().split(' ').first()) : QString();
}

} // namespace

// At least one run is made: a count given as text that is no number arrives here as zero, and
// repeated() would then launch nothing.
WindowBenchmarkRunner::WindowBenchmarkRunner(int runs, QDir logFolder, QString only, QStringList sessionArguments)
    : runs_(std::max(1, runs))
    , logFolder_(std::move(logFolder))
    , only_(std::move(only))
    , sessionArguments_(std::move(sessionArguments))
{
}

// Starts this program again with the given arguments, waits for it and reads its figures from its
// standard output, while its messages go to a log named after the probe. Figures written before a
// failure are still returned, so a caller may get a partial set.
ProbeReport::Parsed WindowBenchmarkRunner::probe(const QString& name, const QStringList& arguments,
                                                 const BenchHome& home)
{
    // An empty filter is contained in every name, so all probes run. One left out returns no
    // figures and no failure, and its lines in the report show dashes.
    if (!name.contains(only_))
        return {};
    // Progress and failures go to stderr, which leaves stdout to the report alone.
    std::fprintf(stderr, "window benchmark: %s...\n", qPrintable(name));
    QProcess process;
    QProcessEnvironment environment = home.environment();
    // Appended, so that the repeated runs of one probe share a log; run() removes the logs of
    // earlier launches first.
    process.setStandardErrorFile(logFolder_.filePath(name + QStringLiteral(".log")), QIODevice::Append);
    // Taken just before the start, since the start-up probe subtracts it from its own readings of
    // the same clock. With a wrapper set, the wrapper's own start therefore counts in those
    // figures.
    environment.insert(QStringLiteral("QUORVANE_BENCH_LAUNCHED_AT"), QString::number(FrameLog::now(), 'f', 6));
    process.setProcessEnvironment(environment);
    // The smoke setting lives in each process separately, so it has to be handed on for the probe
    // to use the same short bounds.
    const QStringList launched = ProbePace::isSmoke() ? arguments + QStringList{QStringLiteral("--smoke")} : arguments;
    // A tool to run each probe under (heaptrack, perf record ...), for finding where a figure goes.
    QStringList wrapper = qEnvironmentVariable("QUORVANE_BENCH_WRAPPER").split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // The first word is the program, and the rest go before this program's path: "perf record"
    // starts perf with "record", this program and then the probe's arguments. The text is split at
    // spaces only, so quotes do not hold a word together.
    if (!wrapper.isEmpty()) {
        const QString program = wrapper.takeFirst();
        process.start(program, wrapper + QStringList{QCoreApplication::applicationFilePath()} + launched);
    } else
        process.start(QCoreApplication::applicationFilePath(), launched);
    // In milliseconds, so five minutes. QProcess collects the output during the wait, so a probe
    // that writes much is not held up by a full pipe.
    const bool finished = process.waitForFinished(300000);
    ProbeReport::Parsed parsed = ProbeReport::parse(process.readAllStandardOutput());
    if (!finished) {
        process.kill();
        // Waits for the killed process to be gone, so that `process` is not destroyed while it
        // still runs.
        process.waitForFinished();
        parsed.failures << QStringLiteral("did not finish within 5 minutes");
    } else if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        // Added after the failures the probe named itself, so the specific reason is printed
        // before the bare exit code.
        parsed.failures << QStringLiteral("ended with %1").arg(process.exitCode());
    }
    for (const QString& failure : parsed.failures)
        std::fprintf(stderr, "window benchmark: %s: %s (see %s)\n", qPrintable(name), qPrintable(failure),
                     qPrintable(logFolder_.filePath(name + QStringLiteral(".log"))));
    // Adds one for each launch that failed, however many messages it left.
    failures_ += int(!parsed.failures.isEmpty());
    return parsed;
}

ProbeReport::Parsed WindowBenchmarkRunner::repeated(const QString& name, const QStringList& arguments,
                                                    const BenchHome& home)
{
    // Collects every run's values by key. A run that did not reach a figure adds nothing to it, so
    // a key may have fewer values than there were runs, and one that no run reached has no entry.
    std::map<std::string, std::vector<double>> runs;
    ProbeReport::Parsed last;
    for (int run = 0; run < runs_; ++run) {
        // A copy of its own each run: no run finds the caches an earlier one filled.
        const BenchHome cold(home);
        last = probe(name, arguments, cold);
        for (const auto& [key, value] : last.values)
            runs[key].push_back(value);
    }
    // Only the values are replaced by medians; the notes and failures stay those of the last run.
    last.values.clear();
    for (auto& [key, values] : runs) {
        std::sort(values.begin(), values.end());
        // Of 12, 10 and 15 the sorted middle at index 1 is 12; of an even number the upper of the
        // two middle values is taken, not their mean. Each key is sorted by itself, so two figures
        // of one result may come from different runs.
        last.values[key] = values[values.size() / 2];
    }
    return last;
}

int WindowBenchmarkRunner::run()
{
    // Only logs and pictures lying directly in the folder go. Without this the probes' messages
    // would be added to those of an earlier launch.
    for (const QString& old : logFolder_.entryList({QStringLiteral("*.log"), QStringLiteral("*.png")}, QDir::Files))
        logFolder_.remove(old);
    // The homes decide what each probe finds: nothing kept in the plain one, a session to continue
    // for the title and continue probes, and a level's reference solution in the others.
    // repeated() hands its probes copies, so these serve several probes unchanged.
    BenchHome plain;
    BenchHome continuing;
    continuing.keepUnfinishedSession("ch2-l16");
    BenchHome helix;
    helix.keepReferenceSolution("ch2-l16");
    BenchHome first;
    first.keepReferenceSolution("ch1-l01");

    const auto probing = [](const char* kind, QStringList more = {}) {
        return QStringList{QStringLiteral("--probe"), QString::fromLatin1(kind)} + more;
    };
    // Each level probe leaves a picture of the window it measured beside its log.
    const auto level = [&](const char* id, QStringList more = {}) {
        // Any further argument adds "-empty" to the name, which keeps the solved and the empty
        // ch2-l16 from sharing a picture.
        const QString name = QStringLiteral("level-%1%2.png")
                                 .arg(QString::fromLatin1(id), more.isEmpty() ? QString() : QStringLiteral("-empty"));
        return probing("level", QStringList{QStringLiteral("--level"), QString::fromLatin1(id),
                                            QStringLiteral("--screenshot"), logFolder_.filePath(name)}
                                    + more);
    };
    // Kept whole rather than reduced to its values, because the report's heading takes the
    // renderer and the render loop from its notes.
    const ProbeReport::Parsed bare = repeated(QStringLiteral("bare-window"), probing("bare"), plain);
    Results results;
    results.bare = bare.values;
    results.title = repeated(QStringLiteral("title"), probing("title"), continuing).values;
    results.resumed = repeated(QStringLiteral("continue"), probing("continue"), continuing).values;
    results.large = repeated(QStringLiteral("level-ch2-l16"), level("ch2-l16"), helix).values;
    results.small = repeated(QStringLiteral("level-ch1-l01"), level("ch1-l01"), first).values;
    results.empty = repeated(QStringLiteral("level-empty"), level("ch2-l16", {QStringLiteral("--empty")}), plain).values;
    BenchHome still;
    still.keepReferenceSolution("ch2-l01");
    // Built without level(), which would end the picture's name in "-empty" for both idle probes.
    results.idleEmpty = repeated(QStringLiteral("idle-ch2-l01-empty"),
                                 probing("level", {QStringLiteral("--level"), QStringLiteral("ch2-l01"),
                                                   QStringLiteral("--empty"), QStringLiteral("--idle"),
                                                   QStringLiteral("--screenshot"),
                                                   logFolder_.filePath(QStringLiteral("idle-ch2-l01-empty.png"))}),
                                 plain)
                             .values;
    results.idleStill = repeated(QStringLiteral("idle-ch2-l01-solved"),
                                 probing("level", {QStringLiteral("--level"), QStringLiteral("ch2-l01"),
                                                   QStringLiteral("--idle"), QStringLiteral("--screenshot"),
                                                   logFolder_.filePath(QStringLiteral("idle-ch2-l01-solved.png"))}),
                                 still)
                             .values;
    // Kept whole as well: its note names the stage of the worst stall.
    const ProbeReport::Parsed journey = repeated(QStringLiteral("journey"), probing("journey"), helix);
    results.journey = journey.values;
    // Once: its many minutes are spent on one session, not three.
    results.session = probe(QStringLiteral("session"), probing("session", sessionArguments_), plain).values;
    results.firstLaunch = repeated(QStringLiteral("first-launch"), probing("first-launch"), plain).values;
    // ch1-l01 opens with its solution, which the probe changes before it leaves.
    results.presses = repeated(QStringLiteral("presses"), probing("presses"), first).values;
    results.worstStallStage = journey.notes.count("stall.worstStage") ? journey.notes.at("stall.worstStage") : QString();

    const auto note = [&](const char* key) {
        return bare.notes.count(key) ? bare.notes.at(key) : QStringLiteral("unknown");
    };
    // Printed only once every probe has ended, so the load shown is the one at the end of the
    // measuring.
    std::printf("\nThe game's window: 1280 x 800 under Xvfb; renderer %s (%s render loop); %d cores; load %s;\n"
                "every figure the median of %d runs, each probe in a process of its own\n"
                "(CPU: the process's CPU time over the same span, every thread and the rasteriser's included)\n",
                qPrintable(note("renderer")), qPrintable(note("renderLoop")), QThread::idealThreadCount(),
                qPrintable(loadAverage()), runs_);
    printStartup(results);
    printOpening(results);
    printFrames(results);
    printEdit(results);
    printMemory(results);
    printIdle(results);
    printStalls(results);
    printSession(results);
    printFirstLaunch(results);
    printPresses(results);
    printGoals(results);
    // A smoke run judges no figure, but wants every one: a probe that no
    // longer reaches what it measures, or leaves a figure out, fails it.
    if (ProbePace::isSmoke() && only_.isEmpty() && !unmeasured().isEmpty()) {
        // Stdout may be buffered while stderr is not, so the report is written out first to keep
        // this line after it.
        std::fflush(stdout);
        std::fprintf(stderr, "window benchmark: not measured: %s\n", qPrintable(unmeasured().join(QStringLiteral("; "))));
        ++failures_;
    }
    // Failed probes and, in a smoke run, missing figures decide the exit code. A missed goal is
    // only printed and does not change it.
    return failures_ == 0 ? 0 : 1;
}

void WindowBenchmarkRunner::printStartup(const Results& results) const
{
    heading("Start-up, from process start");
    const double bare = valueOf(results.bare, "startup.firstFrame");
    const double bareCpu = valueOf(results.bare, "startup.firstFrameCpu");
    // Relies on the probes' naming: the CPU time of a figure is reported under the same key with
    // "Cpu" added, as in startup.firstFrame and startup.firstFrameCpu.
    const auto line = [&](const char* what, const Values& values, const std::string& key) {
        const double wall = valueOf(values, key);
        const double cpu = valueOf(values, key + "Cpu");
        figure(what, wall, "ms",
               QStringLiteral("%1 the bare window's; CPU %2 ms, %3").arg(ratio(wall, bare, ""), number(cpu),
                                                                         ratio(cpu, bareCpu, "")));
    };
    figure("bare Qt Quick window: first frame", bare, "ms", QStringLiteral("CPU %1 ms").arg(number(bareCpu)));
    line("the game: first frame of the title screen (goal <= 2x)", results.title, "startup.firstFrame");
    figure("the game: the Start button takes a click (its reveal over)", valueOf(results.title, "startup.startUsable"),
           "ms", ratio(valueOf(results.title, "startup.startUsable"), bare, "the bare window's"));
    const double shown = valueOf(results.title, "startup.startShown");
    figure("the game: first frame showing the Start button whole", shown, "ms",
           QStringLiteral("%1; CPU %2 ms, %3")
               .arg(ratio(shown, bare, "the bare window's"),
                    number(valueOf(results.title, "startup.startShownCpu")),
                    ratio(valueOf(results.title, "startup.startShownCpu"), bareCpu, "")));
    line("the game: first frame of a level opened by Continue", results.resumed, "startup.levelFirstFrame");
    figure("  of which: until Continue is clicked (each button once shown)",
           valueOf(results.resumed, "startup.continueClickedAt"), "ms");
    // Both times count from the launch, so their difference is the opening alone: 2400 ms less
    // 1900 ms gives 500 ms. It is the difference of two medians, each taken by itself, and counts
    // as not measured when either is missing.
    figure("  and: click on Continue to the level's first frame",
           valueOf(results.resumed, "startup.levelFirstFrame") - valueOf(results.resumed, "startup.continueClickedAt"),
           "ms");
}

void WindowBenchmarkRunner::printOpening(const Results& results) const
{
    heading("Opening a level from its slot, from the click");
    // Pointers, so that the maps are not copied and the loop can tell by address which level it is
    // printing.
    for (const auto& [name, values] : {std::pair("ch2-l16 (256 blocks)", &results.large),
                                       std::pair("ch1-l01", &results.small), std::pair("ch2-l16, empty", &results.empty)}) {
        const QString level = QString::fromLatin1(name);
        figure(qPrintable(level + QStringLiteral(": first frame")), valueOf(*values, "open.firstFrame"), "ms");
        // The goal is set for the large level alone, so its text is shown on that line only.
        figure(qPrintable(level + QStringLiteral(": panels in place")), valueOf(*values, "open.panelsInPlace"), "ms",
               QStringLiteral("CPU %1 ms  %2")
                   .arg(number(valueOf(*values, "open.cpu")),
                        values == &results.large ? QStringLiteral("goal <= 1000 ms") : QString()));
        figure(qPrintable(level + QStringLiteral(": longest GUI-thread stall")), valueOf(*values, "open.worstGuiStall"),
               "ms");
    }
}

void WindowBenchmarkRunner::printFrames(const Results& results) const
{
    heading("Frame times (swap to swap)                        median     p95   worst  CPU, sync, render per frame");
    frameLine("bare window, nothing changes", results.bare, "idle");
    frameLine("empty level, redrawn (its picture breathes)", results.empty, "idle");
    frameLine("ch1-l01 solved, nothing changes", results.small, "idle");
    frameLine("ch2-l16 solved, nothing changes", results.large, "idle");
    frameLine("ch1-l01: the transition after an edit", results.small, "transition");
    frameLine("ch2-l16: the transition after an edit", results.large, "transition");
    const Values& large = results.large;
    // Each ratio by frame length and by CPU per frame: under Xvfb a cheap
    // frame waits for the render loop's 60 Hz pace, so only CPU tells cost,
    // and the goal is set on it.
    const auto compare = [&](const char* what, const std::string& key, const Values& floor, const std::string& floorKey,
                             const char* goal = "") {
        // The figure itself is the large level's CPU time per frame; the frame length appears only
        // as a ratio. With 3.0 ms against a floor of 1.5 ms the line says 2.0x.
        figure(what, valueOf(large, key + ".cpu"), "ms",
               QStringLiteral("CPU per frame %1, frame length %2")
                   .arg(ratio(valueOf(large, key + ".cpu"), valueOf(floor, floorKey + ".cpu"), "", goal),
                        ratio(valueOf(large, key + ".median"), valueOf(floor, floorKey + ".median"), "")));
    };
    // The floors rise step by step: the bare window shows what the whole game adds, the empty
    // level what the blocks add, and the unchanged level what the transition adds.
    compare("ch2-l16 unchanged / bare window", "idle", results.bare, "idle");
    compare("ch2-l16 unchanged / empty level", "idle", results.empty, "idle");
    compare("ch2-l16 transition / ch2-l16 unchanged", "transition", large, "idle");
    compare("ch2-l16 transition / empty level", "transition", results.empty, "idle");
    // The slow frames are compared apart from the medians above, which would hide a few long ones.
    figure("ch2-l16 transition / empty level, p95", valueOf(large, "transition.p95"), "ms",
           ratio(valueOf(large, "transition.p95"), valueOf(results.empty, "idle.p95"), ""));
    figure("ch2-l16 transition / empty level, worst", valueOf(large, "transition.worst"), "ms",
           ratio(valueOf(large, "transition.worst"), valueOf(results.empty, "idle.worst"), ""));
}

void WindowBenchmarkRunner::printEdit(const Results& results) const
{
    heading("Colour edits on ch2-l16 (ch1-l01 in brackets), each a click on a swatch in the value picker");
    // Only the large level's value goes through figure() as the measured one. A missing value for
    // the small level shows as a dash in the brackets and is not listed as unmeasured.
    const auto both = [&](const char* what, const std::string& key, const char* goal = "") {
        figure(what, valueOf(results.large, key), "ms",
               QStringLiteral("(%1 ms) %2").arg(number(valueOf(results.small, key)), QString::fromLatin1(goal)));
    };
    both("the first edit after opening: the click on the GUI thread", "firstEdit.call");
    both("  its CPU time", "firstEdit.callCpu");
    both("a later edit: its click on the GUI thread", "edit.call", "goal < 5 ms");
    both("  its CPU time", "edit.callCpu");
    both("the click and its queued work, until the GUI thread is free", "edit.untilFree");
    both("longest GUI-thread stall during the transition", "edit.worstGuiStall");
    both("click to the transition's last frame", "transition.length");
    std::printf("  A further edit, the Result picture read back from every frame:\n");
    both("click to the first frame after it", "edit.firstFrame");
    both("click to the first frame showing a changed picture", "picture.firstChange", "goal <= 50 ms");
    both("click to the picture's last change (its designed fade too)", "picture.settled");
}

void WindowBenchmarkRunner::printMemory(const Results& results) const
{
    heading("Peak resident memory");
    // The floor for the lines below. Each of these four peaks comes from a probe in its own
    // process, so none contains another's memory.
    figure("bare Qt Quick window", valueOf(results.bare, "memory.peak"), "MiB");
    figure("the game, ch2-l16 opened empty", valueOf(results.empty, "memory.peak"), "MiB");
    figure("the game, playing ch1-l01", valueOf(results.small, "memory.peak"), "MiB");
    figure("the game, playing ch2-l16", valueOf(results.large, "memory.peak"), "MiB", QStringLiteral("goal <= 300 MiB"));
    // Where the peak was reached: the title screen and the board, opening, or the edits.
    figure("  of which: up to the title's Start button", valueOf(results.large, "memory.title"), "MiB");
    figure("  up to the first chapter's board", valueOf(results.large, "memory.firstBoard"), "MiB");
    figure("  up to the click on its slot", valueOf(results.large, "memory.beforeOpen"), "MiB");
    figure("  until its panels stood in place", valueOf(results.large, "memory.opened"), "MiB");
}

void WindowBenchmarkRunner::printIdle(const Results& results) const
{
    // The length is asked of ProbePace, so the line stays true in a smoke run, which says 1 s
    // instead of 10 s.
    std::printf("\nch2-l01 left open for %d s, nothing forced: the process's CPU as a share of one core\n",
                ProbePace::idleMilliseconds() / 1000);
    // The frame rate is part of the comparison text, so only a missing CPU share counts as not
    // measured.
    const auto line = [](const char* what, const Values& values, const QString& goal) {
        figure(what, valueOf(values, "idle.coreShare"), "%",
               QStringLiteral("%1 frames a second  %2").arg(number(valueOf(values, "idle.framesPerSecond")), goal));
    };
    line("nothing placed, its picture breathing", results.idleEmpty, QStringLiteral("goal <= 25 %"));
    line("its solution in place, nothing moving", results.idleStill, QStringLiteral("goal <= 5 %"));
}

void WindowBenchmarkRunner::printStalls(const Results& results) const
{
    heading("The GUI thread's longest wait to answer (an event posted every 10 ms), cold home");
    figure("start-up to the title", valueOf(results.journey, "stall.startup"), "ms");
    figure("the title to the board", valueOf(results.journey, "stall.toBoard"), "ms");
    figure("opening ch2-l16 from its slot", valueOf(results.journey, "stall.open"), "ms");
    figure("back to the board", valueOf(results.journey, "stall.back"), "ms");
    figure("  the longest frame the render thread drew meanwhile", valueOf(results.journey, "stall.longestRender"), "ms");
    figure("  the longest synchronisation of a frame", valueOf(results.journey, "stall.longestSync"), "ms");
    // The figure is a median over the runs but the stage is the last run's, so the two need not
    // belong together; the text in brackets says so.
    figure("the longest of all", valueOf(results.journey, "stall.worst"), "ms",
           QStringLiteral("(in the last run: %1) goal <= 250 ms").arg(results.worstStallStage));
}

void WindowBenchmarkRunner::printSession(const Results& results) const
{
    heading("A long session: resident memory, each figure once the window has gone quiet");
    figure("the first chapter's board", valueOf(results.session, "session.board"), "MiB");
    figure("after the warm-up (a visit to each chapter and the visited levels)",
           valueOf(results.session, "session.warm"), "MiB");
    figure("after 50 level visits", valueOf(results.session, "session.afterVisits"), "MiB");
    // The growth in the comparison is a figure the probe reports itself, and the one that
    // printGoals() judges; it is not worked out from the lines here.
    figure("at the end, after 30 chapter-tab round trips more", valueOf(results.session, "session.end"), "MiB",
           QStringLiteral("%1 MiB over the warm-up  goal <= 30 MiB").arg(number(valueOf(results.session, "session.growth"))));
    figure("peak", valueOf(results.session, "session.peak"), "MiB");
    figure("the heap malloc counts in use, after the warm-up", valueOf(results.session, "session.heapWarm"), "MiB");
    figure("  and at the end", valueOf(results.session, "session.heapEnd"), "MiB");
}

void WindowBenchmarkRunner::printFirstLaunch(const Results& results) const
{
    heading("A new player's first launch, cold home: the GUI thread's longest wait to answer");
    const Values& first = results.firstLaunch;
    figure("start-up to the title's first frame", valueOf(first, "firstLaunch.stall.startup"), "ms");
    figure("the start-up video, played out", valueOf(first, "firstLaunch.stall.video"), "ms");
    figure("the mission brief", valueOf(first, "firstLaunch.stall.brief"), "ms");
    figure("the first level and its tutorial", valueOf(first, "firstLaunch.stall.firstLevel"), "ms");
    figure("the longest of all", valueOf(first, "firstLaunch.stall.worst"), "ms", QStringLiteral("goal < 500 ms"));
    // A count, not a time. Zero is a measured value here; only a missing key prints a dash.
    figure("the video's sink gave up on the GUI thread", valueOf(first, "firstLaunch.blockedVideoSinks"), "times");
}

void WindowBenchmarkRunner::printPresses(const Results& results) const
{
    heading("From a click to the first frame showing that it was taken (where the answer shows)");
    // The probe takes these steps in this order and stops at the first that fails, so when every
    // run stops at the same press, that line and those after it show dashes.
    const Values& presses = results.presses;
    figure("Start (the button darkens, the waiting sign comes)", valueOf(presses, "press.start"), "ms");
    figure("a chapter tab (it lights up)", valueOf(presses, "press.chapterTab"), "ms");
    figure("Menu (the button darkens)", valueOf(presses, "press.menu"), "ms");
    figure("a level's tile (the waiting sign comes)", valueOf(presses, "press.tile"), "ms");
    figure("Save and leave (the question goes)", valueOf(presses, "press.saveAndLeave"), "ms");
}

void WindowBenchmarkRunner::printGoals(const Results& results) const
{
    using Bound = GoalLine::Bound;
    // A floor that is missing or zero gives not-a-number rather than a division by it. A title
    // frame at 320 ms over a bare one at 160 ms gives 2, which is still within the bound of at
    // most 2.
    const auto per = [](double value, double floor) { return floor > 0 ? value / floor : std::nan(""); };
    std::printf("\n");
    // The limits are written a second time as goal texts in the sections above, with "<=" for
    // AtMost and "<" for Below; a changed goal has to be changed in both places. The values go in
    // unrounded, so a figure just over its limit may look equal to it in the section's one
    // decimal.
    for (const GoalLine& goal : {
             GoalLine{"open-ch2-l16", valueOf(results.large, "open.panelsInPlace"), Bound::AtMost, 1000, " ms"},
             GoalLine{"edit-to-screen", valueOf(results.large, "picture.firstChange"), Bound::AtMost, 50, " ms"},
             GoalLine{"start-title-first-frame",
                      per(valueOf(results.title, "startup.firstFrame"), valueOf(results.bare, "startup.firstFrame")),
                      Bound::AtMost, 2, "x"},
             GoalLine{"memory-ch2-l16", valueOf(results.large, "memory.peak"), Bound::AtMost, 300, " MiB"},
             GoalLine{"edit-call", valueOf(results.large, "edit.call"), Bound::Below, 5, " ms"},
             GoalLine{"idle-cpu-empty-level", valueOf(results.idleEmpty, "idle.coreShare"), Bound::AtMost, 25,
                      " % of a core"},
             GoalLine{"idle-cpu-still-level", valueOf(results.idleStill, "idle.coreShare"), Bound::AtMost, 5,
                      " % of a core"},
             GoalLine{"longest-stall", valueOf(results.journey, "stall.worst"), Bound::AtMost, 250, " ms"},
             GoalLine{"first-launch-stall", valueOf(results.firstLaunch, "firstLaunch.stall.worst"), Bound::Below, 500,
                      " ms"},
             GoalLine{"memory-long-session", valueOf(results.session, "session.growth"), Bound::AtMost, 30, " MiB"},
         })
        std::printf("%s\n", goal.text().c_str());
}

} // namespace quorvane
