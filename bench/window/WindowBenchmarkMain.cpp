// SPDX-License-Identifier: GPL-3.0-or-later
// The game's window measured under a real (virtual) display: start-up,
// opening a level, frame times, one edit's way to the screen and peak
// memory. Run without arguments it launches every probe in a process of its
// own and prints the figures; the probes are this program again:
//   --probe bare | title | continue | journey | first-launch | presses
//   --probe session [--visits <count>] [--tab-trips <count>]
//   --probe level [--level <level id>] [--empty] [--idle] [--screenshot <file>]
// With --smoke it runs every probe once, briefly, and fails when one did not
// measure; the tests run it so (tests/bench). Otherwise it measures and is
// not a test.
#include "ApplicationWindowLoader.h"
#include "FirstLaunchProbe.h"
#include "LevelScreenProbe.h"
#include "LongSessionProbe.h"
#include "PressFeedbackProbe.h"
#include "ProbePace.h"
#include "StartupProbe.h"
#include "WindowBenchmarkRunner.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>

Q_IMPORT_QML_PLUGIN(Quorvane_AppPlugin)

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Quorvane"));
    QGuiApplication::setOrganizationName(QStringLiteral("Quorvane"));
    QCommandLineParser parser;
    // Probes are named by one option: Qt takes a few plain words (such as
    // -title) for itself.
    const QCommandLineOption probe(QStringLiteral("probe"),
                                   QStringLiteral("Run one probe here: bare, title, continue, journey, first-launch, presses, level or session."),
                                   QStringLiteral("probe"));
    const QCommandLineOption level(QStringLiteral("level"), QStringLiteral("With --probe level: the level."),
                                   QStringLiteral("level id"), QStringLiteral("ch2-l16"));
    const QCommandLineOption empty(QStringLiteral("empty"), QStringLiteral("With --probe level: open it empty."));
    const QCommandLineOption idle(QStringLiteral("idle"),
                                  QStringLiteral("With --probe level: only leave it open, and measure the CPU it takes."));
    const QCommandLineOption screenshot(QStringLiteral("screenshot"),
                                        QStringLiteral("With --probe level: save the window there once measured."),
                                        QStringLiteral("file"));
    const QCommandLineOption visits(QStringLiteral("visits"), QStringLiteral("With --probe session: level visits."),
                                    QStringLiteral("count"), QStringLiteral("50"));
    const QCommandLineOption tabTrips(QStringLiteral("tab-trips"),
                                      QStringLiteral("With --probe session: chapter-tab round trips."),
                                      QStringLiteral("count"), QStringLiteral("30"));
    const QCommandLineOption runs(QStringLiteral("runs"), QStringLiteral("Runs of each probe to take the medians of."),
                                  QStringLiteral("count"), QStringLiteral("3"));
    const QCommandLineOption only(QStringLiteral("only"),
                                  QStringLiteral("Launch only the probes whose names contain this text."),
                                  QStringLiteral("text"));
    const QCommandLineOption logs(QStringLiteral("log-dir"), QStringLiteral("Where the probes' messages go."),
                                  QStringLiteral("folder"), QDir::currentPath());
    const QCommandLineOption smoke(
        QStringLiteral("smoke"),
        QStringLiteral("Run each probe once, briefly, and fail when any figure was not measured; no goal is judged."));
    parser.addOptions({probe, level, empty, idle, screenshot, visits, tabTrips, runs, only, logs, smoke});
    parser.addHelpOption();
    parser.process(app);
    quorvane::ProbePace::setSmoke(parser.isSet(smoke));

    if (parser.isSet(probe)) {
        if (qEnvironmentVariableIsEmpty("DISPLAY")) {
            std::fprintf(stderr, "The window benchmarks need an X display: run them under xvfb-run.\n");
            return 2;
        }
        quorvane::ApplicationWindowLoader::prepareGraphics();
        using Kind = quorvane::StartupProbe::Kind;
        const QString kind = parser.value(probe);
        using Mode = quorvane::LevelScreenProbe::Mode;
        if (kind == QLatin1String("level"))
            return quorvane::LevelScreenProbe(parser.value(level), !parser.isSet(empty), parser.value(screenshot),
                                              parser.isSet(idle) ? Mode::Idle : Mode::Measure)
                .run();
        if (kind == QLatin1String("journey"))
            return quorvane::LevelScreenProbe(parser.value(level), !parser.isSet(empty), {}, Mode::Journey).run();
        if (kind == QLatin1String("session"))
            return quorvane::LongSessionProbe(parser.value(visits).toInt(), parser.value(tabTrips).toInt()).run();
        if (kind == QLatin1String("presses"))
            return quorvane::PressFeedbackProbe().run();
        if (kind == QLatin1String("first-launch"))
            return quorvane::FirstLaunchProbe().run();
        if (kind == QLatin1String("bare"))
            return quorvane::StartupProbe(Kind::Bare).run();
        if (kind == QLatin1String("title"))
            return quorvane::StartupProbe(Kind::Title).run();
        if (kind == QLatin1String("continue"))
            return quorvane::StartupProbe(Kind::Continue).run();
        std::fprintf(stderr, "No probe %s.\n", qPrintable(kind));
        return 2;
    }
    QDir folder(parser.value(logs));
    folder.mkpath(QStringLiteral("."));
    QStringList session;
    for (const QCommandLineOption* each : {&visits, &tabTrips})
        if (parser.isSet(*each) || parser.isSet(smoke))
            session << QStringLiteral("--") + each->names().constFirst()
                    << (parser.isSet(*each) ? parser.value(*each) : QStringLiteral("1"));
    const int runCount = parser.isSet(smoke) ? 1 : parser.value(runs).toInt();
    return quorvane::WindowBenchmarkRunner(runCount, folder, parser.value(only), session).run();
}
