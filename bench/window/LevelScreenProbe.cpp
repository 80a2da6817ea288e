// SPDX-License-Identifier: GPL-3.0-or-later
#include "LevelScreenProbe.h"

#include "GameWindow.h"
#include "EventLoopWait.h"
#include "GuiStallMonitor.h"
#include "PictureChangeWatch.h"
#include "ProbeReport.h"
#include "RootNavigationAdapter.h"
#include "ui/bridge/BlockDisplayValue.h"
#include "ui/bridge/WorkspaceAdapter.h"
#include "ui/game/GameScreenAdapter.h"

#pragma push_macro("emit")
#undef emit
#include "game/levels/GameLevel.h"
#pragma pop_macro("emit")

#include <QDebug>
#include <QQuickItem>
#include <QQuickWindow>
#include <QDir>
#include <QFileInfo>
#include <QQmlProperty>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <set>

namespace quorvane {

namespace {

using Screen = RootNavigationAdapter::Screen;

// How long a player holds the button in a click.
constexpr double heldSeconds = 0.1;

// The panels that slide in as a level opens.
const QStringList panelNames{QStringLiteral("palettePanel"), QStringLiteral("canvasPanel"),
                             QStringLiteral("comparePanel")};

// The product of the opacities from item up to, not including, top.
double opacityBelow(const QQuickItem* item, const QQuickItem* top)
{
    double opacity = 1;
    for (; item && item != top; item = item->parentItem())
        opacity *= item->opacity();
    return opacity;
}

bool isBlockView(const QQuickItem* item)
{
    return std::strncmp(item->metaObject()->className(), "BlockView_QMLTYPE", 17) == 0;
}

// How many of the blocks are drawn in full on the canvas: a view of the
// block is shown with nothing inside the canvas's panel fading it, and when
// its tree is drawn through a picture of its own, that picture is shown in
// full too (the tree itself is then hidden from the window).
int blocksShownInFull(QQuickItem* canvasPanel, const std::set<QString>& blockIDs)
{
    if (!canvasPanel || blockIDs.empty())
        return 0;
    std::vector<QQuickItem*> views;
    std::map<const QQuickItem*, const QQuickItem*> pictures;
    std::vector<QQuickItem*> pending{canvasPanel};
    while (!pending.empty()) {
        QQuickItem* item = pending.back();
        pending.pop_back();
        if (!item->isVisible())
            continue;
        if (isBlockView(item))
            views.push_back(item);
        else if (item->inherits("QQuickShaderEffectSource"))
            if (const auto* source = item->property("sourceItem").value<QQuickItem*>())
                pictures[source] = item;
        const QList<QQuickItem*> children = item->childItems();
        pending.insert(pending.end(), children.begin(), children.end());
    }
    const auto inFull = [&](const QQuickItem* item) {
        return GameWindow::isShown(item) && opacityBelow(item, canvasPanel) > 0.999;
    };
    std::set<QString> shown;
    for (const QQuickItem* view : views) {
        if (!inFull(view))
            continue;
        const QQuickItem* tree = view;
        for (const QQuickItem* each = view->parentItem(); each && each != canvasPanel; each = each->parentItem())
            if (isBlockView(each))
                tree = each;
        const auto picture = pictures.find(tree);
        if (picture != pictures.end() && !inFull(picture->second))
            continue;
        const QString id = view->property("blockId").toString();
        if (blockIDs.count(id))
            shown.insert(id);
    }
    return int(shown.size());
}

// Where the panels stand and how opaque they are, as one comparable list.
QList<double> panelPlacement(const GameWindow& game)
{
    QList<double> placement;
    for (const QString& name : panelNames) {
        QQuickItem* panel = game.find(name);
        if (!panel)
            return {};
        const QPointF at = panel->mapToScene(QPointF(0, 0));
        double opacity = 1;
        for (const QQuickItem* each = panel; each; each = each->parentItem())
            opacity *= each->opacity();
        placement << at.x() << at.y() << std::round(opacity * 100);
    }
    return placement;
}

// The view of a placed block among the shown items under root: the item
// naming the block that has a tap area for its value.
QQuickItem* findBlockView(QQuickItem* root, const QString& blockID)
{
    if (!root)
        return nullptr;
    for (QQuickItem* child : root->childItems()) {
        if (!GameWindow::isShown(child))
            continue;
        if (child->property("blockId").toString() == blockID && child->property("valueTapArea").isValid())
            return child;
        if (QQuickItem* found = findBlockView(child, blockID))
            return found;
    }
    return nullptr;
}

} // namespace

LevelScreenProbe::LevelScreenProbe(QString levelID, bool withSolution, QString screenshot, Mode mode)
    : levelID_(std::move(levelID))
    , withSolution_(withSolution)
    , screenshot_(std::move(screenshot))
    , mode_(mode)
{
}

void LevelScreenProbe::stage(const char* name)
{
    if (!journey_)
        return;
    journey_->setStage(QString::fromLatin1(name));
    qInfo("stage %s from %.3f s", name, FrameLog::now());
}

int LevelScreenProbe::finishJourney(GameWindow& game, GuiStallMonitor& stalls)
{
    stage("back");
    const QString board = QStringLiteral("levelBoard_%1").arg(game.navigation()->selectedChapter());
    game.click(QStringLiteral("backButton"));
    GameWindow::waitUntil([&] {
        if (game.find(QStringLiteral("leaveWithoutSavingButton")))
            game.click(QStringLiteral("leaveWithoutSavingButton"));
        return game.navigation()->screen() == Screen::LevelSelection;
    });
    if (game.navigation()->screen() != Screen::LevelSelection || !game.waitUntilSettled(board)) {
        ProbeReport::fail(QStringLiteral("the level did not lead back to the board"));
        return 1;
    }
    game.frames().waitForQuiet(0.5, 5);
    journey_ = nullptr;
    ProbeReport::add("stall.worst", stalls.worstMs());
    for (const char* each : {"startup", "toBoard", "open", "back"})
        ProbeReport::add(std::string("stall.") + each, stalls.worstMs(QString::fromLatin1(each)));
    ProbeReport::note("stall.worstStage", stalls.worstStage());
    // Whether the GUI thread waited on the render thread: in Qt's threaded
    // render loop it waits, at its next synchronisation, for the frame the
    // render thread is still drawing.
    double longestRender = 0;
    double longestSync = 0;
    for (const FrameLog::Frame& frame : game.frames().frames()) {
        longestRender = std::max(longestRender, frame.swapped - frame.syncEnd);
        longestSync = std::max(longestSync, frame.syncEnd - frame.syncStart);
        if (frame.swapped - frame.syncStart > 0.05)
            qInfo("long frame: sync %.3f-%.3f s, swapped %.3f s", frame.syncStart, frame.syncEnd, frame.swapped);
    }
    ProbeReport::add("stall.longestRender", longestRender * 1000);
    ProbeReport::add("stall.longestSync", longestSync * 1000);
    return 0;
}

void LevelScreenProbe::measureIdle(GameWindow& game)
{
    // Whatever still settles after the panels is left to finish; a
    // breathing picture never goes quiet.
    game.frames().waitForQuiet(0.5, 5);
    const int framesBefore = game.frames().count();
    const double cpuBefore = FrameLog::processCpuTime();
    const double before = FrameLog::now();
    waitInEventLoop([] { return false; }, ProbePace::idleMilliseconds());
    const double seconds = FrameLog::now() - before;
    ProbeReport::add("idle.coreShare", (FrameLog::processCpuTime() - cpuBefore) / seconds * 100);
    ProbeReport::add("idle.framesPerSecond", (game.frames().count() - framesBefore) / seconds);
}

int LevelScreenProbe::run()
{
    // Watching from before the window is made: its start-up counts.
    std::optional<GuiStallMonitor> journey;
    if (mode_ == Mode::Journey) {
        journey.emplace();
        journey_ = &*journey;
        stage("startup");
    }
    GameWindow game;
    if (!game.window()) {
        ProbeReport::fail(QStringLiteral("the game's window did not open"));
        return 1;
    }
    if (!openLevel(game))
        return 1;
    if (journey)
        return finishJourney(game, *journey);
    if (mode_ == Mode::Idle) {
        measureIdle(game);
        ProbeReport::addPeakMemory("memory.peak");
        if (!screenshot_.isEmpty() && !game.window()->grabWindow().save(screenshot_))
            ProbeReport::fail(QStringLiteral("could not save ") + screenshot_);
        return 0;
    }
    // Whatever still settles after the panels (a tutorial, a fit of the
    // canvas) is left to finish.
    game.frames().waitForQuiet(0.5, withSolution_ ? 15 : 3);
    ProbeReport::add("idle", FrameStatistics::between(game.frames().forceFrames(61)));
    if (withSolution_)
        measureEdits(game);
    ProbeReport::addPeakMemory("memory.peak");
    if (!screenshot_.isEmpty() && !game.window()->grabWindow().save(screenshot_))
        ProbeReport::fail(QStringLiteral("could not save ") + screenshot_);
    return 0;
}

bool LevelScreenProbe::openLevel(GameWindow& game)
{
    RootNavigationAdapter* navigation = game.navigation();
    if (!game.waitUntilSettled(QStringLiteral("startButton"))) {
        ProbeReport::fail(QStringLiteral("the title screen's button did not appear"));
        return false;
    }
    ProbeReport::addPeakMemory("memory.title");
    stage("toBoard");
    game.click(QStringLiteral("startButton"));
    if (!GameWindow::waitUntil([&] { return navigation->screen() == Screen::LevelSelection; })) {
        ProbeReport::fail(QStringLiteral("the level selection did not open"));
        return false;
    }
    const auto& levels = GameLevel::allLevels();
    const auto level = std::find_if(levels.begin(), levels.end(),
                                    [&](const GameLevel& each) { return QString::fromStdString(each.id) == levelID_; });
    if (level == levels.end()) {
        ProbeReport::fail(QStringLiteral("no level ") + levelID_);
        return false;
    }
    const int chapter = int(level->chapter);
    const int index = int(level->order) - 1;
    const QString board = QStringLiteral("levelBoard_%1").arg(chapter);
    if (!game.waitUntilSettled(board)) {
        ProbeReport::fail(QStringLiteral("the level board did not appear"));
        return false;
    }
    ProbeReport::addPeakMemory("memory.firstBoard");
    if (navigation->selectedChapter() != chapter) {
        game.click(QStringLiteral("chapterTab_%1").arg(chapter));
        if (!GameWindow::waitUntil([&] {
                QQuickItem* page = game.find(board);
                return navigation->selectedChapter() == chapter && page
                    && std::abs(page->mapToScene(QPointF(0, 0)).x()) < 1;
            })
            || !game.waitUntilSettled(board)) {
            ProbeReport::fail(QStringLiteral("the chapter's board did not come in"));
            return false;
        }
    }
    // The board compiles the level screen's shaders in a miniature drawn after
    // its own first frame; a frame that long looks quiet from here. The open
    // is timed from a board done with that, as a player who looked at it
    // finds it: the board says so itself. Read by name, so it is looked for
    // first: a board that no longer says it fails the probe here, at once,
    // instead of every wait for it running out.
    QQuickItem* boardItem = game.find(board);
    const QQmlProperty warm(boardItem, QStringLiteral("isWarm"));
    if (!warm.isValid() || warm.propertyMetaType() != QMetaType::fromType<bool>()) {
        ProbeReport::fail(QStringLiteral("the board %1 has no boolean isWarm to wait on").arg(board));
        return false;
    }
    if (!GameWindow::waitUntil([&] { return warm.read().toBool(); })) {
        ProbeReport::fail(QStringLiteral("the board did not become warm (its warm-up drawn and gone)"));
        return false;
    }
    game.frames().waitForQuiet(0.3, 5);

    // The slot's centre: a 4 by 4 grid in the middle of the board, as the
    // board lays it out.
    const QRectF page = GameWindow::sceneRect(game.find(board));
    const double unit = page.height() / (2 * 3.8125);
    const QPoint slot = QPointF(page.center().x() + (index % 4 - 1.5) * 1.7 * unit,
                                page.center().y() - (1.5 - index / 4) * 1.7 * unit)
                            .toPoint();

    // Each swapped frame, the panels' placement as the GUI thread sees it.
    // Sampled through a context of this function's own: frames queued after
    // it returns are dropped with it.
    std::vector<std::pair<FrameLog::Frame, QList<double>>> placements;
    // The level's blocks, known once its screen is up.
    std::set<QString> blockIDs;
    QObject sampling;
    QObject::connect(game.window(), &QQuickWindow::frameSwapped, &sampling, [&] {
            const std::vector<FrameLog::Frame> frames = game.frames().frames();
            if (frames.empty())
                return;
            QList<double> placement = panelPlacement(game);
            if (!placement.isEmpty())
                placement << blocksShownInFull(game.find(QStringLiteral("canvasPanel")), blockIDs);
            placements.emplace_back(frames.back(), placement);
        }, Qt::QueuedConnection);
    ProbeReport::addPeakMemory("memory.beforeOpen");
    stage("open");
    GuiStallMonitor stalls;
    const double cpuAtClick = FrameLog::processCpuTime();
    const double clicked = game.clickAt(slot);
    if (!GameWindow::waitUntil([&] { return navigation->screen() == Screen::Playing; })) {
        ProbeReport::fail(QStringLiteral("the level did not open from its slot"));
        return false;
    }
    if (GameScreenAdapter* screen = navigation->gameScreen())
        for (const auto& each : screen->session()->session().controller().workspace().get().blocks)
            blockIDs.insert(QString::fromStdString(each.first.toString()));
    // In place: the panels have stood where they end for a second, with
    // every block of the level drawn in full on the canvas, as the GUI
    // thread sees them (it may go for seconds without a frame), and a frame
    // begun since has been swapped and sampled (the render thread may take
    // long over a frame).
    QList<double> seen;
    double lastChange = clicked;
    GameWindow::waitUntil(
        [&] {
            // The blocks as the last swapped frame's sample found them:
            // counting them takes long enough to weigh on every poll.
            QList<double> now = panelPlacement(game);
            if (!now.isEmpty())
                now << (placements.empty() || placements.back().second.isEmpty() ? -1
                                                                                  : placements.back().second.back());
            if (now != seen) {
                seen = now;
                lastChange = FrameLog::now();
            }
            // On a loaded machine the trees may be made only after the
            // panels have stood still for a second: until every block is
            // drawn, the screen is not taken as in place.
            return !now.isEmpty() && now.back() == double(blockIDs.size()) && FrameLog::now() - lastChange > 1.0
                && !placements.empty() && placements.back().first.syncStart >= lastChange;
        },
        std::max(60000, ProbePace::giveUpMilliseconds()));
    QList<double> final = panelPlacement(game);
    if (!final.isEmpty())
        final << blocksShownInFull(game.find(QStringLiteral("canvasPanel")), blockIDs);
    auto arrived = placements.end();
    for (auto each = placements.begin(); each != placements.end(); ++each)
        if (each->second == final && arrived == placements.end())
            arrived = each;
        else if (each->second != final)
            arrived = placements.end();
    if (final.isEmpty() || arrived == placements.end()) {
        QStringList missing;
        for (const QString& name : panelNames)
            if (!game.find(name))
                missing << name;
        ProbeReport::fail(QStringLiteral("the panels did not come to rest (%1 frames seen; not shown: %2)")
                              .arg(placements.size())
                              .arg(missing.join(QStringLiteral(", "))));
        return false;
    }
    if (final.back() != double(blockIDs.size())) {
        ProbeReport::fail(QStringLiteral("only %1 of the level's %2 blocks are drawn in full on the canvas")
                              .arg(final.back())
                              .arg(blockIDs.size()));
        return false;
    }
    if (const auto first = game.frames().firstFrameAfter(clicked))
        ProbeReport::add("open.firstFrame", (first->swapped - clicked) * 1000);
    ProbeReport::add("open.panelsInPlace", (arrived->first.swapped - clicked) * 1000);
    ProbeReport::add("open.cpu", (arrived->first.cpuAtSwap - cpuAtClick) * 1000);
    ProbeReport::add("open.worstGuiStall", stalls.worstMs());
    ProbeReport::addPeakMemory("memory.opened");
    return true;
}

QString LevelScreenProbe::pickerScreenshot() const
{
    if (screenshot_.isEmpty())
        return {};
    const QFileInfo file(screenshot_);
    return file.dir().filePath(file.completeBaseName() + QStringLiteral("-picker.png"));
}

std::optional<LevelScreenProbe::Click> LevelScreenProbe::pickColour(GameWindow& game, const QString& blockID,
                                                                    const QString& colour,
                                                                    const std::function<void()>& beforeClick)
{
    // The block's view on the canvas, and the swatch on it a tap opens the picker from.
    QQuickItem* tapArea = nullptr;
    GameWindow::waitUntil([&] {
        QQuickItem* view = findBlockView(game.find(QStringLiteral("canvasPanel")), blockID);
        tapArea = view ? view->property("valueTapArea").value<QQuickItem*>() : nullptr;
        return tapArea && GameWindow::isShown(tapArea);
    });
    const QRectF windowRect(QPointF(0, 0), game.window()->size());
    if (!tapArea || !windowRect.contains(GameWindow::sceneRect(tapArea))) {
        ProbeReport::fail(QStringLiteral("the Color block's swatch is not in view on the canvas"));
        return std::nullopt;
    }
    game.clickAt(GameWindow::sceneRect(tapArea).center().toPoint());
    const QString swatchName = QStringLiteral("swatch ") + colour;
    if (!game.waitUntilSettled(swatchName) || !windowRect.contains(GameWindow::sceneRect(game.find(swatchName)))) {
        ProbeReport::fail(QStringLiteral("the value picker did not show the swatch ") + colour);
        return std::nullopt;
    }
    game.frames().waitForQuiet(0.5, 10);
    if (beforeClick)
        beforeClick();

    Click click;
    // Watched by itself from here: looking the swatch up by name walks every
    // item of the level, thousands, on the GUI thread between the click and
    // the frame it leads to, which would count in the figures as the game's.
    const QPointer<QQuickItem> swatch = game.find(swatchName);
    const QPoint at = GameWindow::sceneRect(swatch).center().toPoint();
    // Held as a player holds the button, a tenth of a second: the press and
    // its frame are over before the release, which makes the edit, so the
    // edit's figures run from the release (the calls' from the press too).
    double cpuBefore = FrameLog::threadCpuTime();
    const double pressed = game.pressAt(at);
    click.callMs = (FrameLog::now() - pressed) * 1000;
    click.cpuMs = (FrameLog::threadCpuTime() - cpuBefore) * 1000;
    GameWindow::waitUntil([&] { return FrameLog::now() - pressed >= heldSeconds; });
    cpuBefore = FrameLog::threadCpuTime();
    click.at = game.releaseAt(at);
    click.returned = FrameLog::now();
    click.callMs += (click.returned - click.at) * 1000;
    click.cpuMs += (FrameLog::threadCpuTime() - cpuBefore) * 1000;
    if (!GameWindow::waitUntil([&] { return !swatch || !GameWindow::isShown(swatch); })) {
        ProbeReport::fail(QStringLiteral("the value picker stayed open after the swatch's click"));
        return std::nullopt;
    }
    return click;
}

void LevelScreenProbe::measureEdits(GameWindow& game)
{
    GameScreenAdapter* screen = game.navigation()->gameScreen();
    WorkspaceAdapter* workspace = screen ? screen->session()->workspace() : nullptr;
    QQuickItem* picture = game.find(QStringLiteral("resultPicture"));
    if (!workspace || !picture) {
        ProbeReport::fail(QStringLiteral("no workspace or result picture on the level screen"));
        return;
    }
    // The colour block nearest the canvas's top left: the same block every run.
    const WorkspaceModel& model = screen->session()->session().controller().workspace().get();
    QString blockID;
    BasicColor original{};
    std::pair nearest(1e12, 1e12);
    for (const auto& [id, block] : model.blocks) {
        const QString each = QString::fromStdString(id.toString());
        const QPointF at = workspace->blockPosition(each);
        if (workspace->valueEditorKind(each) == QLatin1String("color") && std::pair(at.y(), at.x()) < nearest) {
            blockID = each;
            nearest = {at.y(), at.x()};
            original = swatchColor(*block, model);
        }
    }
    if (blockID.isEmpty()) {
        ProbeReport::fail(QStringLiteral("the level's solution has no colour block"));
        return;
    }
    const auto name = [](BasicColor colour) {
        const std::string_view raw = rawValue(colour);
        return QString::fromLatin1(raw.data(), qsizetype(raw.size()));
    };
    // Three colours other than the solution's: back to it would complete the level.
    std::vector<BasicColor> others;
    for (const BasicColor colour : {BasicColor::white, BasicColor::black, BasicColor::red, BasicColor::blue})
        if (colour != original)
            others.push_back(colour);
    FrameLog& frames = game.frames();

    // Every edit is a player's: the picker opened from the block's swatch,
    // then a click on a colour in it. A first edit leaves the solution, so
    // the next ones go alike from one wrong picture to another; only its
    // click is timed: it also pays for whatever the screen makes on its
    // first change. The picker is kept as a picture.
    frames.waitForQuiet(0.5, 10);
    const std::optional<Click> first = pickColour(game, blockID, name(others[0]), [&] {
        if (!pickerScreenshot().isEmpty() && !game.window()->grabWindow().save(pickerScreenshot()))
            ProbeReport::fail(QStringLiteral("could not save ") + pickerScreenshot());
        frames.waitForQuiet(0.5, 10);
    });
    if (!first)
        return;
    ProbeReport::add("firstEdit.call", first->callMs);
    ProbeReport::add("firstEdit.callCpu", first->cpuMs);
    frames.waitForQuiet(0.5, 10);

    // The GUI thread's share of an edit (the click's press and release,
    // the edit made in the release) and the transition's frames.
    {
        // Watched from just before the click: the picker's opening is not the edit's.
        std::optional<GuiStallMonitor> stalls;
        const std::optional<Click> click = pickColour(game, blockID, name(others[1]), [&] { stalls.emplace(); });
        if (!click)
            return;
        ProbeReport::add("edit.call", click->callMs);
        ProbeReport::add("edit.callCpu", click->cpuMs);
        double free = 0;
        QTimer::singleShot(0, [&] { free = FrameLog::now(); });
        GameWindow::waitUntil([&] { return free > 0; });
        frames.waitForQuiet(0.3, 10);
        std::vector<FrameLog::Frame> transition;
        for (const FrameLog::Frame& frame : frames.frames())
            if (frame.syncStart >= click->at)
                transition.push_back(frame);
        ProbeReport::add("edit.untilFree", (free - click->at) * 1000);
        ProbeReport::add("edit.worstGuiStall", stalls->worstMs());
        if (transition.empty()) {
            ProbeReport::fail(QStringLiteral("no frame followed the edit"));
            return;
        }
        ProbeReport::add("transition.length", (transition.back().swapped - click->at) * 1000);
        ProbeReport::add("transition", FrameStatistics::between(transition));
    }

    // The next edit, to another colour, with the Result picture read back
    // every frame from before the picker opens: the first frame after the
    // click, and the first whose picture is neither the one before the
    // edit nor one seen while the picker (and its dimming) stood over it.
    frames.waitForQuiet(0.5, 10);
    auto* watch = new PictureChangeWatch(game.window());
    watch->setParent(game.window());
    watch->arm(picture);
    frames.forceFrames(2);
    std::set<std::size_t> before;
    const std::optional<Click> click = pickColour(game, blockID, name(others[2]), [&] {
        for (const PictureChangeWatch::Sample& sample : watch->samples())
            before.insert(sample.hash);
    });
    if (!click) {
        watch->disarm();
        return;
    }
    frames.waitForQuiet(0.3, 10);
    watch->disarm();
    if (const auto first = frames.firstFrameAfter(click->at))
        ProbeReport::add("edit.firstFrame", (first->swapped - click->at) * 1000);
    std::vector<PictureChangeWatch::Sample> samples;
    for (const PictureChangeWatch::Sample& sample : watch->samples())
        if (sample.readAt >= click->at)
            samples.push_back(sample);
    const auto changedSample = std::find_if(samples.begin(), samples.end(),
                                            [&](const auto& sample) { return !before.count(sample.hash); });
    if (changedSample == samples.end()) {
        ProbeReport::fail(QStringLiteral("the picture did not change on screen"));
        return;
    }
    auto settled = samples.end();
    while (settled != samples.begin() && std::prev(settled)->hash == samples.back().hash)
        --settled;
    const auto swapAfter = [&](double moment) {
        for (const FrameLog::Frame& frame : frames.frames())
            if (frame.swapped >= moment)
                return frame.swapped;
        return moment;
    };
    ProbeReport::add("picture.firstChange", (swapAfter(changedSample->readAt) - click->at) * 1000);
    ProbeReport::add("picture.settled", (swapAfter(settled->readAt) - click->at) * 1000);
}

} // namespace quorvane
