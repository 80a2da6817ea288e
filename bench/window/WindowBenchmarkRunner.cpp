// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowBenchmarkRunner.h"

#include "BenchHome.h"
#include "FrameLog.h"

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
    const auto found = values.find(key);
    return found == values.end() ? std::nan("") : found->second;
}

void heading(const char* text)
{
    std::printf("\n%s\n", text);
}

// A figure as text; a dash for one not measured.
QString number(double value)
{
    return std::isnan(value) ? QStringLiteral("-") : QString::number(value, 'f', 1);
}

// One figure, with the comparison that gives it meaning after it.
void figure(const char* what, double value, const char* unit, const QString& comparison = {})
{
    std::printf("  %-60s %9s %-3s %s\n", what, qPrintable(number(value)), unit, qPrintable(comparison));
}

QString ratio(double value, double floor, const char* of, const char* goal = "")
{
    if (!(value > 0) || !(floor > 0))
        return {};
    return QStringLiteral("%1x %2 %3").arg(value / floor, 0, 'f', 1).arg(QString::fromLatin1(of),
                                                                          QString::fromLatin1(goal));
}

void frameLine(const char* what, const Values& values, const std::string& key)
{
    std::printf("  %-40s %7s %7s %7s ms %7s ms CPU  (%s frames)\n", what,
                qPrintable(number(valueOf(values, key + ".median"))), qPrintable(number(valueOf(values, key + ".p95"))),
                qPrintable(number(valueOf(values, key + ".worst"))), qPrintable(number(valueOf(values, key + ".cpu"))),
                qPrintable(number(valueOf(values, key + ".frames")).chopped(2)));
}

QString loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll().split(' ').first()) : QString();
}

} // namespace

WindowBenchmarkRunner::WindowBenchmarkRunner(int startupRuns, QDir logFolder, QString only)
    : startupRuns_(std::max(1, startupRuns))
    , logFolder_(std::move(logFolder))
    , only_(std::move(only))
{
}

ProbeReport::Parsed WindowBenchmarkRunner::probe(const QString& name, const QStringList& arguments,
                                                 const BenchHome& home)
{
    if (!name.contains(only_))
        return {};
    std::fprintf(stderr, "window benchmark: %s...\n", qPrintable(name));
    QProcess process;
    QProcessEnvironment environment = home.environment();
    process.setStandardErrorFile(logFolder_.filePath(name + QStringLiteral(".log")), QIODevice::Append);
    environment.insert(QStringLiteral("QUORVANE_BENCH_LAUNCHED_AT"), QString::number(FrameLog::now(), 'f', 6));
    process.setProcessEnvironment(environment);
    process.start(QCoreApplication::applicationFilePath(), arguments);
    const bool finished = process.waitForFinished(300000);
    ProbeReport::Parsed parsed = ProbeReport::parse(process.readAllStandardOutput());
    if (!finished) {
        process.kill();
        process.waitForFinished();
        parsed.failures << QStringLiteral("did not finish within 5 minutes");
    } else if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        parsed.failures << QStringLiteral("ended with %1").arg(process.exitCode());
    }
    for (const QString& failure : parsed.failures)
        std::fprintf(stderr, "window benchmark: %s: %s (see %s)\n", qPrintable(name), qPrintable(failure),
                     qPrintable(logFolder_.filePath(name + QStringLiteral(".log"))));
    failures_ += int(!parsed.failures.isEmpty());
    return parsed;
}

ProbeReport::Parsed WindowBenchmarkRunner::repeated(const QString& name, const QStringList& arguments,
                                                    const BenchHome& home)
{
    std::map<std::string, std::vector<double>> runs;
    ProbeReport::Parsed last;
    for (int run = 0; run < startupRuns_; ++run) {
        last = probe(name, arguments, home);
        for (const auto& [key, value] : last.values)
            runs[key].push_back(value);
    }
    last.values.clear();
    for (auto& [key, values] : runs) {
        std::sort(values.begin(), values.end());
        last.values[key] = values[values.size() / 2];
    }
    return last;
}

int WindowBenchmarkRunner::run()
{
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
    const auto level = [&](const char* id, QStringList more = {}) {
        return probing("level", QStringList{QStringLiteral("--level"), QString::fromLatin1(id)} + more);
    };
    const ProbeReport::Parsed bare = repeated(QStringLiteral("bare-window"), probing("bare"), plain);
    const Values title = repeated(QStringLiteral("title"), probing("title"), continuing).values;
    const Values resumed = repeated(QStringLiteral("continue"), probing("continue"), continuing).values;
    const Values large = probe(QStringLiteral("level-ch2-l16"), level("ch2-l16"), helix).values;
    const Values small = probe(QStringLiteral("level-ch1-l01"), level("ch1-l01"), first).values;
    const Values empty = probe(QStringLiteral("level-empty"), level("ch2-l16", {QStringLiteral("--empty")}), plain).values;
    const Values& floor = bare.values;

    std::printf("\nThe game's window: 1280 x 800 under Xvfb; renderer %s (%s render loop); %d cores; load %s\n",
                qPrintable(bare.notes.count("renderer") ? bare.notes.at("renderer") : QStringLiteral("unknown")),
                qPrintable(bare.notes.count("renderLoop") ? bare.notes.at("renderLoop") : QStringLiteral("unknown")),
                QThread::idealThreadCount(), qPrintable(loadAverage()));

    heading(qPrintable(QStringLiteral("Start-up, from process start (median of %1 runs)").arg(startupRuns_)));
    const double bareStart = valueOf(floor, "startup.firstFrame");
    figure("bare Qt Quick window: first frame", bareStart, "ms");
    figure("the game: first frame of the title screen", valueOf(title, "startup.firstFrame"), "ms",
           ratio(valueOf(title, "startup.firstFrame"), bareStart, "the bare window"));
    figure("the game: first frame of a level opened by Continue", valueOf(resumed, "startup.levelFirstFrame"), "ms",
           ratio(valueOf(resumed, "startup.levelFirstFrame"), bareStart, "the bare window"));
    figure("  of which: Continue clicked (buttons clicked once shown)", valueOf(resumed, "startup.continueClickedAt"),
           "ms");
    figure("  click on Continue to the level's first frame",
           valueOf(resumed, "startup.levelFirstFrame") - valueOf(resumed, "startup.continueClickedAt"), "ms");

    heading("Opening a level from its slot (click to ...)");
    for (const auto& [name, values] : {std::pair("ch2-l16 (256 blocks)", &large), std::pair("ch1-l01", &small),
                                       std::pair("ch2-l16, empty", &empty)}) {
        figure(qPrintable(QStringLiteral("%1: first frame").arg(QString::fromLatin1(name))),
               valueOf(*values, "open.firstFrame"), "ms");
        figure(qPrintable(QStringLiteral("%1: panels in place").arg(QString::fromLatin1(name))),
               valueOf(*values, "open.panelsInPlace"), "ms",
               values == &large ? QStringLiteral("goal <= 1000 ms") : QString());
        figure(qPrintable(QStringLiteral("%1: longest GUI-thread stall").arg(QString::fromLatin1(name))),
               valueOf(*values, "open.worstGuiStall"), "ms");
    }

    heading("Frame times                                median     p95   worst");
    frameLine("bare window, nothing changes", floor, "idle");
    frameLine("empty level (the floor), redrawn", empty, "idle");
    frameLine("ch1-l01 solved, nothing changes", small, "idle");
    frameLine("ch2-l16 solved, nothing changes", large, "idle");
    frameLine("ch1-l01: the transition after an edit", small, "transition");
    frameLine("ch2-l16: the transition after an edit", large, "transition");
    figure("ch2-l16 frame where nothing changes / bare window (median)", valueOf(large, "idle.median"), "ms",
           ratio(valueOf(large, "idle.median"), valueOf(floor, "idle.median"), "", "goal <= 2x"));
    figure("the same, CPU per frame / bare window's", valueOf(large, "idle.cpu"), "ms",
           ratio(valueOf(large, "idle.cpu"), valueOf(floor, "idle.cpu"), ""));
    figure("ch2-l16 frame where nothing changes / empty level (median)", valueOf(large, "idle.median"), "ms",
           ratio(valueOf(large, "idle.median"), valueOf(empty, "idle.median"), ""));
    figure("ch2-l16 transition frame / empty level (median)", valueOf(large, "transition.median"), "ms",
           ratio(valueOf(large, "transition.median"), valueOf(empty, "idle.median"), ""));
    figure("the same, CPU per frame / empty level's", valueOf(large, "transition.cpu"), "ms",
           ratio(valueOf(large, "transition.cpu"), valueOf(empty, "idle.cpu"), ""));
    figure("ch2-l16 transition frame / empty level (p95)", valueOf(large, "transition.p95"), "ms",
           ratio(valueOf(large, "transition.p95"), valueOf(empty, "idle.p95"), ""));
    figure("ch2-l16 transition frame / empty level (worst)", valueOf(large, "transition.worst"), "ms",
           ratio(valueOf(large, "transition.worst"), valueOf(empty, "idle.worst"), ""));

    heading("One colour edit on ch2-l16 (ch1-l01 in brackets)");
    const auto both = [&](const char* what, const std::string& key, const char* goal = "") {
        figure(what, valueOf(large, key), "ms",
               QStringLiteral("(%1 ms) %2").arg(number(valueOf(small, key)), QString::fromLatin1(goal)));
    };
    both("the edit's call on the GUI thread", "edit.call", "goal < 5 ms");
    both("the edit and its queued work, until the GUI thread is free", "edit.untilFree");
    both("longest GUI-thread stall during the transition", "edit.worstGuiStall");
    both("edit to the first frame after it", "edit.firstFrame");
    both("edit to the first frame showing a changed picture", "picture.firstChange", "goal <= 50 ms");
    both("edit to the picture's last change (the designed fade included)", "picture.settled");
    both("edit to the transition's last frame", "transition.length");

    heading("Peak resident memory");
    figure("bare Qt Quick window", valueOf(floor, "memory.peak"), "MiB");
    figure("the game, ch2-l16 opened empty", valueOf(empty, "memory.peak"), "MiB");
    figure("the game, playing ch1-l01", valueOf(small, "memory.peak"), "MiB");
    figure("the game, playing ch2-l16", valueOf(large, "memory.peak"), "MiB", QStringLiteral("goal < 300 MiB"));
    std::printf("\n");
    return failures_ == 0 ? 0 : 1;
}

} // namespace quorvane
