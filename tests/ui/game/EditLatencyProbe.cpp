// SPDX-License-Identifier: GPL-3.0-or-later
// Measures what one value edit costs on the level screen in a real window:
// a level (ch2-l16 unless named) with its reference solution on the composed
// screen, 1280 × 800, motion on, then a series of colour edits made as the
// value picker makes them (undo checkpoint, then the new colour). Per edit it
// prints how long the call held the GUI thread, the longest the GUI thread
// then stayed busy, when the next frame was shown, when the new picture was
// evaluated and the first frame after it. It also prints the resident memory
// before and after the solution is built, and the peak.
//
// A measurement, not a test: run it under Xvfb on the software renderer,
//     xvfb-run -a -s "-screen 0 1920x1200x24" build/tests/ui/game/quorvane_ui_edit_latency_probe [level] [edits]
#include "ui/game/GameScreenAdapter.h"

#include "bridge/BridgeTestSupport.h"
#include "game/levels/GameLevel.h"
#include "game/solutions/LevelSolutionCatalog.h"
#include "localization/L10n.h"
#include "plugins/PluginRegistry.h"
#include "support/ScreenshotRenderer.h"
#include "ui/bridge/QtScheduler.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QQmlContext>
#include <QQuickWindow>
#include <QSurfaceFormat>
#include <QTest>
#include <QTimer>
#include <QtQuick3D/QQuick3D>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quorvane {
namespace {

// A line of /proc/self/status in MiB, e.g. "VmHWM".
double statusMiB(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(line.indexOf(':') + 1).trimmed().split(' ').first().toDouble() / 1024.0;
    return -1;
}

// The screen's texts in English, by key string.
QByteArray englishTexts(const std::string& chapterTitleKey)
{
    const std::string keys[] = {chapterTitleKey, "game_compare_panel_title", "game_compare_panel_subtitle",
                                "game_compare_panel_gizmo", "game_compare_panel_result",
                                "game_compare_panel_reference", "game_compare_panel_label_matched",
                                "game_compare_panel_label_not_matched"};
    QByteArray map = "({";
    for (const std::string& key : keys) {
        QByteArray text = QByteArray::fromStdString(localizedString(key, "en"));
        text.replace("\\", "\\\\").replace("\"", "\\\"").replace("\n", "\\n");
        map += QByteArray::fromStdString(key) + ": \"" + text + "\", ";
    }
    return map + "})";
}

// The CPU time this thread has used, in milliseconds: on a busy machine the
// wall clock also counts the time the thread waited for a core.
double threadCpuMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

void waitMilliseconds(int milliseconds)
{
    QTest::qWait(milliseconds);
}

struct EditTimes {
    double call = 0;         // the adapter calls themselves
    double callCpu = 0;      // the GUI thread's CPU time in them
    double cpuToFrame = 0;   // the GUI thread's CPU time from the edit to the picture's frame
    double longestStall = 0; // the longest the GUI thread answered no timer, from the edit on
    double firstFrame = 0;   // the first frame shown after the edit
    double picture = 0;      // the new picture evaluated
    double pictureFrame = 0; // the first frame shown after that
};

double median(std::vector<double> values)
{
    std::ranges::sort(values);
    return values.empty() ? 0 : values[values.size() / 2];
}

double worst(const std::vector<double>& values)
{
    return values.empty() ? 0 : *std::ranges::max_element(values);
}

int run(const std::string& levelID, int edits)
{
    testing::QuietDiagnostics quiet;
    QtScheduler scheduler;
    SceneViewModel session(scheduler);
    PluginRegistry registry;
    session.controller().setBlockDefinitions(testing::builtInDefinitions());
    registry.registerBlockPlugin(std::make_unique<DefaultBlocks>());
    session.controller().setPaletteConfiguration(PaletteConfiguration{registry.paletteSections()});
    const std::optional<GameLevel> level = GameLevel::lookup(levelID);
    if (!level) {
        std::fprintf(stderr, "no level %s\n", levelID.c_str());
        return 2;
    }
    session.setCurrentLevelIs3D(level->is3D);
    // As the game's navigation installs it.
    session.controller().setUndoCheckpoint(session.undoCheckpointAction());
    session.captureSessionBaseline();
    SessionAdapter sessionAdapter(session);
    GameScreenAdapter screen(sessionAdapter, scheduler, nullptr, nullptr,
                             GameScreenFlow::Callbacks{[](const GameBackNavigationAction&) {}, [] {}, {}, {}, {}, {}});
    // Loaded as completed, so that the solution opens no completion overlay.
    screen.setLevel({level->chapter, level->order, level->id, localizedString(key(level->nameKey), "en"),
                     level->targetGrid, level->is3D},
                    true);
    testing::ScreenshotRenderer renderer;
    renderer.engine().rootContext()->setContextProperty(QStringLiteral("TestScreen"), &screen);

    QElapsedTimer clock;
    clock.start();
    const QByteArray qml = "import QtQuick\nimport Quorvane.UI\nItem { width: 1280; height: 800\n"
                           "  DesktopLayoutView { anchors.fill: parent; screen: TestScreen; reduceMotion: false;"
                           " showAxisGizmo: false\n    texts: "
        + englishTexts("chapter_" + std::to_string(level->chapter) + "_title") + " } }\n";
    if (!renderer.render(qml, QStringLiteral("edit-probe-empty"))) {
        std::fprintf(stderr, "%s\n", qPrintable(renderer.error()));
        return 1;
    }
    waitMilliseconds(3000);
    const double emptyRss = statusMiB("VmRSS:");
    const double emptyPeak = statusMiB("VmHWM:");

    const auto solution = session.buildReferenceWorkspace(*LevelSolutionCatalog::solutionBlueprint(levelID));
    if (!solution) {
        std::fprintf(stderr, "no reference solution for %s\n", levelID.c_str());
        return 1;
    }
    QElapsedTimer buildClock;
    buildClock.start();
    session.recordUndoCheckpoint();
    session.controller().setWorkspace(*solution);
    session.controller().refreshBlockCount();
    session.controller().zoomToFit();
    const double buildCall = buildClock.nsecsElapsed() / 1e6;
    waitMilliseconds(4000);
    const double solvedRss = statusMiB("VmRSS:");
    std::printf("level %s, %zu blocks; building the solution took %.1f ms in the call\n", levelID.c_str(),
                session.controller().workspace().get().blocks.size(), buildCall);
    std::printf("memory: empty level %.0f MiB (peak %.0f), with the solution %.0f MiB (peak %.0f)\n", emptyRss,
                emptyPeak, solvedRss, statusMiB("VmHWM:"));
    renderer.window()->grabWindow().save(QStringLiteral("screenshots/edit-probe-solved.png"));

    std::vector<QString> colorBlocks;
    for (const auto& [id, block] : session.controller().workspace().get().blocks)
        if (session.controller().blockDefinition(block->definitionID())->name() == "Color")
            colorBlocks.push_back(toQString(id));
    if (colorBlocks.empty()) {
        std::fprintf(stderr, "the solution has no Color block\n");
        return 1;
    }

    WorkspaceAdapter& workspace = *sessionAdapter.workspace();
    QQuickWindow& window = *renderer.window();
    // Written on the render thread, read on this one.
    std::atomic<qint64> lastFrame{0};
    QObject::connect(
        &window, &QQuickWindow::frameSwapped, &window, [&] { lastFrame = clock.nsecsElapsed(); },
        Qt::DirectConnection);
    qint64 pictureAt = 0;
    QObject::connect(&sessionAdapter, &SessionAdapter::pictureChanged, &window,
                     [&] { pictureAt = clock.nsecsElapsed(); });
    qint64 lastTick = 0;
    qint64 longestGap = 0;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    ticker.setInterval(1);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longestGap = std::max(longestGap, now - lastTick);
        lastTick = now;
    });
    ticker.start();

    // One action as the player starts it, timed from its start until its
    // picture is on the screen.
    std::vector<EditTimes> times;
    const auto measure = [&](const char* name, int index, const std::function<void()>& action) {
        waitMilliseconds(700);
        pictureAt = 0;
        const double startCpu = threadCpuMilliseconds();
        const qint64 start = clock.nsecsElapsed();
        lastTick = start;
        longestGap = 0;
        action();
        const qint64 called = clock.nsecsElapsed();
        const double calledCpu = threadCpuMilliseconds();
        double frameCpu = 0;
        qint64 firstFrame = 0;
        qint64 pictureFrame = 0;
        QElapsedTimer wait;
        wait.start();
        while (wait.elapsed() < 600) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            const qint64 frame = lastFrame;
            if (!firstFrame && frame > called)
                firstFrame = frame;
            if (pictureAt && !pictureFrame && frame > pictureAt) {
                pictureFrame = frame;
                frameCpu = threadCpuMilliseconds();
            }
        }
        const auto ms = [start](qint64 at) { return at ? (at - start) / 1e6 : -1.0; };
        times.push_back({(called - start) / 1e6, calledCpu - startCpu, frameCpu ? frameCpu - startCpu : -1.0,
                         longestGap / 1e6, ms(firstFrame), ms(pictureAt), ms(pictureFrame)});
        const EditTimes& t = times.back();
        std::printf("%-6s %2d: call %6.2f ms (CPU %6.2f), longest stall %6.2f ms, first frame %6.1f ms, picture "
                    "%6.1f ms, picture frame %6.1f ms (GUI CPU until then %6.2f)\n",
                    name, index, t.call, t.callCpu, t.longestStall, t.firstFrame, t.picture, t.pictureFrame,
                    t.cpuToFrame);
    };
    // The floor: the same wait with nothing done.
    for (int idle = 0; idle < 3; ++idle)
        measure("idle", idle, [] {});
    times.clear();
    const char* colors[] = {"red", "green", "purple", "yellow"};
    for (int edit = 0; edit < edits; ++edit) {
        const QString& block = colorBlocks[static_cast<std::size_t>(edit * 7) % colorBlocks.size()];
        const QString color = QString::fromLatin1(colors[edit % 4]);
        // As the value picker does it.
        measure("colour", edit, [&] {
            workspace.runUndoCheckpoint();
            workspace.setColorValue(block, color);
        });
    }
    for (int step = 0; step < 3; ++step)
        measure("undo", step, [&] { session.undo(); });
    for (int step = 0; step < 3; ++step)
        measure("redo", step, [&] { session.redo(); });
    const auto column = [&](double EditTimes::*field) {
        std::vector<double> values;
        for (const EditTimes& t : times)
            values.push_back(t.*field);
        return values;
    };
    std::printf("median / worst CPU: call %.2f / %.2f ms, until the picture's frame %.2f / %.2f ms\n",
                median(column(&EditTimes::callCpu)), worst(column(&EditTimes::callCpu)),
                median(column(&EditTimes::cpuToFrame)), worst(column(&EditTimes::cpuToFrame)));
    std::printf("median / worst: call %.2f / %.2f ms, stall %.2f / %.2f ms, first frame %.1f / %.1f ms, "
                "picture frame %.1f / %.1f ms\n",
                median(column(&EditTimes::call)), worst(column(&EditTimes::call)),
                median(column(&EditTimes::longestStall)), worst(column(&EditTimes::longestStall)),
                median(column(&EditTimes::firstFrame)), worst(column(&EditTimes::firstFrame)),
                median(column(&EditTimes::pictureFrame)), worst(column(&EditTimes::pictureFrame)));
    std::printf("peak memory %.0f MiB, now %.0f MiB\n", statusMiB("VmHWM:"), statusMiB("VmRSS:"));
    window.grabWindow().save(QStringLiteral("screenshots/edit-probe-edited.png"));
    return 0;
}

} // namespace
} // namespace quorvane

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    QSurfaceFormat::setDefaultFormat(QQuick3D::idealSurfaceFormat());
    const std::string level = argc > 1 ? argv[1] : "ch2-l16";
    const int edits = argc > 2 ? std::atoi(argv[2]) : 12;
    return quorvane::run(level, edits);
}
