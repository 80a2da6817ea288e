// SPDX-License-Identifier: GPL-3.0-or-later
// The level-select board as a player arrives at it and changes chapter, in
// the game's real window under Xvfb, from a fresh home with the start-up
// video and mission brief already seen, motion allowed. Every frame the
// window swaps is taken from the screen as it was shown:
// - entering the board (Start from the title, Back from a level, "Back to
//   levels" from a won level's reward screen), no frame shows the board's
//   tabs without its tiles, and every frame before the board's shows the
//   waiting sign over the screen left. On the ways back the board left for
//   the level is out of sight first, its views shrunk to a few pixels, as it
//   is once a level is played a while, so the board met is drawn again at
//   its size;
// - a click on chapter 2's tab slides the selection bar, and the backdrop
//   turns, through frames between the two chapters, not in one jump; and
//   chapter 2's page slides in with its tiles drawn in every frame, its
//   board drawn and warmed up before the slide begins;
// - a press and release where the pointer already rests on the board just
//   entered, with no move before them, act: after the start, Back, "Back to
//   levels", the scores panel, and after a press whose release never came.
// Frames worth looking at go to <build>/screenshots/board-arrival.
#include "RootNavigationAdapter.h"
#include "levelselect/BoardPixels.h"
#include "support/FirstLevelWorkspace.h"
#include "support/FreshHomeRun.h"
#include "support/GamePhase.h"
#include "support/ProcessEndingMain.h"
#include "support/ShownItems.h"
#include "support/SwappedFrames.h"
#include "support/WaitBound.h"
#include "ui/pictures/WindowPressGate.h"

#pragma push_macro("emit")
#undef emit
#include "game/solutions/LevelSolutionCatalog.h"
#pragma pop_macro("emit")

#include <QDir>
#include <QMutex>
#include <QPointer>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalSpy>
#include <QSettings>
#include <QThread>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <memory>

Q_IMPORT_QML_PLUGIN(Quorvane_AppPlugin)

namespace quorvane {
namespace {

using Screen = RootNavigationAdapter::Screen;
using testing::inPixels;
using testing::meanColour;
using testing::meanDifference;
using testing::sceneRect;
using testing::SwappedFrames;

const QString screenshotFolder = QStringLiteral(QUORVANE_SCREENSHOT_DIR);

// Draws slowly, on purpose, each frame that shows a board made but not yet
// warm, as a loaded machine compiling the board's shaders in software does:
// a slide begun over such frames stutters and jumps, one begun after them
// runs as smoothly as the machine allows. The render thread sleeps in each
// such frame, the interface thread waiting for it as it does on a slow
// frame.
class SlowColdBoard : public QObject {
public:
    // Notes, for each such frame, where its page stood in it.
    SlowColdBoard(QQuickWindow& window, QQuickItem* board, std::function<double()> whereAbouts)
        : board_(board)
    {
        // Read while the frame is synchronised, the interface thread waiting.
        connect(&window, &QQuickWindow::afterSynchronizing, this, [this, whereAbouts] {
            cold_ = board_ && board_->property("builtScene").value<QObject*>()
                    && !board_->property("isWarm").toBool();
            if (cold_) {
                QMutexLocker lock(&mutex_);
                places_.append(whereAbouts());
            }
        }, Qt::DirectConnection);
        connect(&window, &QQuickWindow::beforeRendering, this, [this] {
            // A loaded machine's cold frame, drawn on the render thread: the
            // stall is the condition under test, no check waits on it.
            if (cold_)
                QThread::msleep(frameMilliseconds);
        }, Qt::DirectConnection);
    }

    // Where the page stood in each frame drawn slowly.
    QList<double> places() const
    {
        QMutexLocker lock(&mutex_);
        return places_;
    }

    // Longer than the slide, so that a slide over a cold board passes in a
    // frame or two.
    static constexpr int frameMilliseconds = 600;

private:
    QPointer<QQuickItem> board_;
    std::atomic<bool> cold_ = false;
    mutable QMutex mutex_;
    QList<double> places_;
};

// A window that draws no frame while still: its requests for one are
// dropped, as a window nobody moves makes none.
class StillWindow : public QObject {
public:
    explicit StillWindow(QQuickWindow& window)
        : window_(window)
    {
        window.installEventFilter(this);
    }
    void still() { still_ = true; }
    void release()
    {
        still_ = false;
        window_.update();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        return still_ && watched == &window_ && event->type() == QEvent::UpdateRequest;
    }

private:
    QQuickWindow& window_;
    bool still_ = false;
};

// Counts the mouse moves the window is handed while it lives.
class MovesSeen : public QObject {
public:
    explicit MovesSeen(QQuickWindow& window) { window.installEventFilter(this); }
    int count() const { return moves_; }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        moves_ += event->type() == QEvent::MouseMove ? 1 : 0;
        return false;
    }

private:
    int moves_ = 0;
};

class BoardArrival : public testing::GamePhase {
    Q_OBJECT

    std::unique_ptr<SwappedFrames> film;

    RootNavigationAdapter* navigation() const { return game->navigation(); }
    qreal scale() const { return game->window()->devicePixelRatio(); }

    // How far each slot of a settled board stands out from the bare
    // backdrop left of the cubes. A slot shows its tile when it looks as it
    // does settled, much nearer to that than to the bare backdrop.
    void slotContrasts(const QString& way, const QImage& settled, const QRectF& board, double (&contrast)[16])
    {
        const QRect slotZero = testing::slotSquare(board, 0, 1.0);
        const QRect backdropArea(QPoint(8, slotZero.top()), QPoint(slotZero.left() - slotZero.width(), slotZero.bottom()));
        QVERIFY(backdropArea.width() > 8);
        QImage backdropOnly(settled.size(), QImage::Format_RGB32);
        backdropOnly.fill(meanColour(settled, backdropArea));
        for (int index = 0; index < 16; ++index) {
            contrast[index] = meanDifference(settled, backdropOnly, testing::slotSquare(board, index, 1.0));
            QVERIFY2(contrast[index] > 8, qPrintable(QStringLiteral("%1: slot %2 stands out by %3 only when settled")
                                                         .arg(way).arg(index + 1).arg(contrast[index])));
        }
    }

    // The board left for a level is kept out of sight once its views have
    // drawn a few frames shrunk. On a level left alone nothing might ask for
    // them, and the board would come back as it was: frames are asked for as
    // a player's moves in the level would, until it is hidden, so that the
    // board met on the way back is drawn again.
    bool boardLeftBehindIsGone() { return game->screenLeftBehindIsGone(QStringLiteral("levelSelectionLoader")); }
    // So with the level left for the board: a level opened while it is still
    // kept would be shown in it, and its screen never appears.
    bool levelLeftBehindIsGone() { return game->screenLeftBehindIsGone(QStringLiteral("gameShellLoader")); }

    bool showsSettledBoard()
    {
        return testing::waitFor([&] { return navigation()->screen() == Screen::LevelSelection; }, "the level selection")
            && game->waitUntilSettled("levelBoard_1") && game->waitUntilSettled("menuButton");
    }

    // Films from the action until the board stands whole, then looks at
    // every frame: each one that shows the board's tabs as they stand at
    // the end (its chrome: the tab row and the menu button) must show the
    // tiles in every slot too. Each frame drawn after the action and before
    // the board's first must show the screen left as it was, in each of the
    // areas given: that screen stays in front while the board is drawn. And
    // above it the waiting sign, in its corner: there the frame must differ
    // from the screen left, in a good part of the sign's square.
    void checkArrival(const QString& way, const std::function<void()>& action, const QImage& left = {},
                      const QList<QRect>& leftAreas = {})
    {
        // Which frames were made once the screen was left: read as each frame
        // is synchronised, the interface thread waiting meanwhile.
        RootNavigationAdapter* const shown = navigation();
        const Screen before = shown->screen();
        film->start([shown, before] { return shown->screen() != before ? 1.0 : 0.0; });
        action();
        QVERIFY2(showsSettledBoard(), qPrintable(way + QStringLiteral(": the board never stood")));
        // Frames until the last one taken shows the settled board.
        const QImage settled = game->screenshot(QStringLiteral("%1-settled").arg(way));
        QVERIFY(testing::waitFor([&] { return film->frames().size() >= 2; }, "two filmed frames"));
        film->stop();

        const QRect tabs = inPixels(sceneRect(game->find("chapterTab_1")).united(sceneRect(game->find("chapterTab_2"))),
                                    scale());
        const QRect menu = inPixels(sceneRect(game->find("menuButton")), scale());
        const QQuickItem* const sign = game->window()->findChild<QQuickItem*>(QStringLiteral("waitingSign"));
        QVERIFY(sign);
        const QRect signSquare = inPixels(sceneRect(sign), scale());
        const QRectF board = QRectF(inPixels(sceneRect(game->find("levelBoard_1")), scale()));
        double contrast[16];
        slotContrasts(way, settled, board, contrast);
        if (QTest::currentTestFailed())
            return;

        int boardFrames = 0, heldFrames = 0, fewestSignPixels = -1;
        QStringList bare, unlike, signless;
        const QList<QImage> frames = film->frames();
        const QList<double> after = film->places();
        for (int at = 0; at < frames.size(); ++at) {
            const QImage& frame = frames[at];
            const bool showsChrome = meanDifference(frame, settled, tabs) < 6 && meanDifference(frame, settled, menu) < 6;
            if (!showsChrome) {
                if (boardFrames > 0 || left.isNull() || after.value(at) == 0)
                    continue;
                ++heldFrames;
                QStringList areas;
                for (int area = 0; area < leftAreas.size(); ++area) {
                    const double difference = meanDifference(frame, left, leftAreas[area]);
                    if (difference >= 6)
                        areas << QStringLiteral("%1 by %2").arg(area + 1).arg(difference, 0, 'f', 1);
                }
                if (!areas.isEmpty()) {
                    if (unlike.size() < 3)
                        frame.save(screenshotFolder + QStringLiteral("/%1-unlike-frame-%2.png").arg(way).arg(at));
                    unlike << QStringLiteral("frame %1 (area %2)").arg(at).arg(areas.join(QStringLiteral(", ")));
                }
                const int signPixels = changedPixels(frame, left, signSquare);
                fewestSignPixels = fewestSignPixels < 0 ? signPixels : std::min(fewestSignPixels, signPixels);
                if (heldFrames == 1)
                    frame.save(screenshotFolder + QStringLiteral("/%1-first-held-frame.png").arg(way));
                if (signPixels < signSquare.width() * signSquare.height() / 20) {
                    if (signless.size() < 3)
                        frame.save(screenshotFolder + QStringLiteral("/%1-signless-frame-%2.png").arg(way).arg(at));
                    signless << QStringLiteral("frame %1 (%2 pixels changed)").arg(at).arg(signPixels);
                }
                continue;
            }
            ++boardFrames;
            if (boardFrames == 1)
                frame.save(screenshotFolder + QStringLiteral("/%1-first-board-frame.png").arg(way));
            QStringList missing;
            for (int index = 0; index < 16; ++index)
                if (meanDifference(frame, settled, testing::slotSquare(board, index, 1.0)) > contrast[index] / 2)
                    missing << QString::number(index + 1);
            if (!missing.isEmpty()) {
                if (bare.size() < 3)
                    frame.save(screenshotFolder + QStringLiteral("/%1-bare-frame-%2.png").arg(way).arg(at));
                bare << QStringLiteral("frame %1 (slots %2)").arg(at).arg(missing.join(u' '));
            }
        }
        QVERIFY2(boardFrames > 0, qPrintable(way + QStringLiteral(": no frame showed the board")));
        QVERIFY2(bare.isEmpty(), qPrintable(QStringLiteral("%1: %2 of %3 frames showed the tabs without the tiles: %4")
                                                .arg(way).arg(bare.size()).arg(frames.size()).arg(bare.join(u", "))));
        if (!left.isNull())
            qInfo() << way << ":" << heldFrames << "frames held the screen left before the board, the sign changing"
                    << fewestSignPixels << "pixels at the fewest";
        QVERIFY2(unlike.isEmpty(),
                 qPrintable(QStringLiteral("%1: %2 of the %3 frames before the board did not show the screen left "
                                           "as it was: %4")
                                .arg(way).arg(unlike.size()).arg(heldFrames).arg(unlike.join(u", "))));
        if (left.isNull())
            return;
        QVERIFY2(heldFrames > 0, qPrintable(way + QStringLiteral(": no frame held the screen left")));
        QVERIFY2(signless.isEmpty(),
                 qPrintable(QStringLiteral("%1: %2 of the %3 frames before the board showed no waiting sign over "
                                           "the screen left: %4")
                                .arg(way).arg(signless.size()).arg(heldFrames).arg(signless.join(u", "))));
    }

    // The pixels of the area that differ from the other picture's by more
    // than a faint shade in some channel.
    static int changedPixels(const QImage& a, const QImage& b, const QRect& area)
    {
        int count = 0;
        const QRect within = area.intersected(a.rect()).intersected(b.rect());
        for (int y = within.top(); y <= within.bottom(); ++y)
            for (int x = within.left(); x <= within.right(); ++x) {
                const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
                const int most = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                           std::abs(qBlue(p) - qBlue(q))});
                count += most > 40 ? 1 : 0;
            }
        return count;
    }

    QRect pixelsOf(const char* name) { return inPixels(sceneRect(game->find(name)), scale()); }

    // From the level just opened back to the board, by its Back button.
    bool leaveForTheBoard()
    {
        if (!readTutorial())
            return false;
        game->click(testing::findShown(game->find("header"), QStringLiteral("backButton")));
        return showsSettledBoard();
    }

    // A press and release at the point where the pointer already rests, as
    // a player clicks without moving; false when a move reached the window
    // with them, which would hide a press that acts only after one. Or a
    // touch tap there, which never has a move before it.
    bool pressWhereThePointerRests(QPoint at, bool touch)
    {
        // A press made before the board is shown would be dropped.
        game->waitUntilShown();
        MovesSeen moves(*game->window());
        if (touch) {
            static QPointingDevice* const screen = QTest::createTouchDevice();
            QTest::touchEvent(game->window(), screen).press(0, at, game->window());
            QTest::touchEvent(game->window(), screen).release(0, at, game->window());
        } else {
            QTest::mousePress(game->window(), Qt::LeftButton, {}, at);
            QTest::mouseRelease(game->window(), Qt::LeftButton, {}, at);
        }
        return moves.count() == 0;
    }

    // The first chapter's board, made but still all but clear under the
    // screen held in front of it, where a search for shown items misses it.
    static const QQuickItem* firstBoardBeneath(const QQuickItem* item)
    {
        if (item->objectName() == QStringLiteral("levelBoard_1"))
            return item;
        for (const QQuickItem* child : item->childItems())
            if (const QQuickItem* board = firstBoardBeneath(child))
                return board;
        return nullptr;
    }

    // A signal declared in QML, whatever its parameters' types are called.
    static QMetaMethod signalNamed(const QObject& object, const char* name)
    {
        const QMetaObject& meta = *object.metaObject();
        for (int i = 0; i < meta.methodCount(); ++i)
            if (meta.method(i).methodType() == QMetaMethod::Signal && meta.method(i).name() == name)
                return meta.method(i);
        return {};
    }

    // The items under a point that could take a press there (a mouse area,
    // a pointer handler), named, from the one drawn on top: what a press
    // that did nothing met.
    QString itemsTakingAPressAt(QPoint point) const
    {
        QStringList found;
        const std::function<void(QQuickItem*)> visit = [&](QQuickItem* item) {
            if (!item->isVisible() || !item->isEnabled())
                return;
            QList<QQuickItem*> children = item->childItems();
            std::stable_sort(children.begin(), children.end(),
                             [](const QQuickItem* a, const QQuickItem* b) { return a->z() < b->z(); });
            for (auto child = children.rbegin(); child != children.rend(); ++child)
                visit(*child);
            const bool takesPresses = item->acceptedMouseButtons() != Qt::NoButton
                || std::ranges::any_of(item->findChildren<QObject*>(QString(), Qt::FindDirectChildrenOnly),
                                       [](const QObject* o) {
                                           return o->inherits("QQuickPointerHandler") && o->property("enabled").toBool();
                                       });
            if (takesPresses && item->contains(item->mapFromScene(point))) {
                const QRectF r = sceneRect(item);
                found << QStringLiteral("%1 \"%2\" at %3,%4 %5x%6")
                             .arg(item->metaObject()->className(), item->objectName())
                             .arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
            }
        };
        visit(game->window()->contentItem());
        return found.mid(0, 6).join(QStringLiteral(", "));
    }

    // A press and release where the pointer rests on the board's first
    // tile open its level; when not, the failure says what the press met.
    void pressAtRestOpensTheLevel(QPoint tile)
    {
        QQuickItem* levels = game->find("levels");
        QVERIFY(levels);
        QSignalSpy tapped(levels, signalNamed(*levels, "tapLevel"));
        QVERIFY(tapped.isValid());
        game->waitUntilShown();
        const QString beneath = itemsTakingAPressAt(tile);
        QVERIFY(pressWhereThePointerRests(tile, false));
        QVERIFY2(testing::waitFor([&] { return navigation()->screen() == Screen::Playing; }, "the level opened"),
                 qPrintable(QStringLiteral("pressed at %1,%2; the board's tap came %3 times; under the press, "
                                           "from the top: %4; a change still to be shown: %5")
                                .arg(tile.x())
                                .arg(tile.y())
                                .arg(tapped.count())
                                .arg(beneath)
                                .arg(WindowPressGate::of(*game->window()).awaitsPresentation())));
    }

    // A press and release where the pointer rests on the board's first
    // tile, just entered, open its level; then back to the board.
    void aPressAtRestOpensTheFirstLevel(QPoint tile)
    {
        QVERIFY(!tile.isNull());
        QUORVANE_TRY_VERIFY(!game->find("contentView")->property("holdsLeftScreen").toBool());
        pressAtRestOpensTheLevel(tile);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(leaveForTheBoard());
    }

    // While the screen left is held in front of the board being drawn, the
    // pointer moves to where the board's first tile comes; that place, or a
    // null point when no screen is held or the board is not made yet.
    QPoint pointerToFirstTileWhileHeld(Screen leaving)
    {
        // The press's work, which leaves the screen, runs once a frame
        // showing the press is on its way.
        if (!testing::waitFor([&] { return navigation()->screen() != leaving; }, "the screen left"))
            return {};
        const QQuickItem* content = game->find("contentView");
        const QQuickItem* board = nullptr;
        const auto held = [&] { return content && content->property("holdsLeftScreen").toBool(); };
        if (!testing::waitFor([&] { return !held() || (board = firstBoardBeneath(game->window()->contentItem())); },
                              "the board beneath the screen held")
            || !held())
            return {};
        // A screen just made is laid out as its first frame is prepared:
        // until then the board stands where the screen's columns have not
        // yet put it. Its place is read once a frame has been synchronised
        // since it was found (the interface thread waits for each).
        const auto synchronised = std::make_shared<std::atomic<int>>(0);
        const QMetaObject::Connection counting = connect(
            game->window(), &QQuickWindow::afterSynchronizing, this, [synchronised] { ++*synchronised; },
            Qt::DirectConnection);
        const auto stopCounting = qScopeGuard([&] { disconnect(counting); });
        if (!testing::waitFor([&] { return !held() || *synchronised > 0; }, "a frame with the board laid out")
            || !held())
            return {};
        const QPoint tile = testing::slotCentre(sceneRect(board), 0);
        QTest::mouseMove(game->window(), tile);
        return tile;
    }

    // A release that never arrives, as when the window system loses it:
    // the press stays unanswered. The next press comes well after it, as a
    // player's would, not as the second half of a double click.
    static void loseRelease()
    {
        QTestPrivate::qtestMouseButtons = Qt::NoButton;
        QTest::lastMouseTimestamp += QTest::mouseDoubleClickInterval;
    }

    // The first level, its tutorial (shown on the first visit) put away.
    bool openFirstLevel()
    {
        return levelLeftBehindIsGone() && game->openLevelFromBoard(1, 0) && readTutorial();
    }
    // The level just opened, its tutorial read through on the first visit.
    bool readTutorial()
    {
        if (!testing::waitFor([&] { return navigation()->gameScreen() && navigation()->gameScreen()->isPanelsVisible(); },
                              "the level's panels"))
            return false;
        if (!tutorialSeen) {
            if (!testing::waitFor([&] { return navigation()->gameScreen()->isTutorialActive(); }, "the tutorial"))
                return false;
            // Each page's button is clicked once it shows: the first comes
            // a moment after the tutorial, on a first launch later still.
            for (int page = 0; page < 10 && navigation()->gameScreen()->isTutorialActive(); ++page)
                if (!testing::waitFor([&] { return game->find("nextButton") || game->find("startButton"); },
                                      "the tutorial's button")
                    || !game->turnTutorialPage())
                    return false;
            tutorialSeen = !navigation()->gameScreen()->isTutorialActive();
        }
        return tutorialSeen && game->waitUntilSettled("header");
    }
    bool tutorialSeen = false;
    // The game started with its start-up video and mission brief to come.
    bool firstLaunch = false;

    // ch1-l01 one colour from solved, fitted into view: saved already, or
    // unsaved so that Back asks first.
    bool layBlocks(bool saved)
    {
        GameScreenAdapter* screen = navigation()->gameScreen();
        const auto unfinished = screen ? testing::firstLevelOneColourAway(screen->session()->session()) : std::nullopt;
        if (!unfinished)
            return false;
        screen->session()->session().applySavedWorkspace(*unfinished, saved);
        QList<QQuickItem*> fit;
        testing::collectShown(
            game->find("header"),
            [](const QQuickItem* item) {
                return item->inherits("QQuickAbstractButton") && item->property("text").toString() == "Fit";
            },
            fit);
        if (fit.size() != 1)
            return false;
        game->click(fit.first());
        return game->waitUntilSettled("canvasPanel") && screen->session()->session().hasUnsavedChanges() == !saved;
    }

private slots:
    void initTestCase()
    {
        // The first launch's phase runs after the other and keeps its pictures.
        if (QSettings().value(QStringLiteral("HasSeenMissionBrief")).toBool())
            QDir(screenshotFolder).removeRecursively();
        QVERIFY(QDir().mkpath(screenshotFolder));
        QVERIFY(start(screenshotFolder));
        film = std::make_unique<SwappedFrames>(*game->window());
        firstLaunch = navigation()->startupOverlay() != RootNavigationAdapter::StartupOverlay::None;
    }

    void init()
    {
        const bool firstLaunchTest = QByteArray(QTest::currentTestFunction()) == "theFirstLevelAfterTheBrief";
        if (firstLaunchTest != firstLaunch)
            QSKIP("played in the other phase");
    }

    void cleanup()
    {
        film->stop();
        if (QTest::currentTestFailed() && game && game->window())
            game->screenshot(QStringLiteral("failed-") + QString::fromLatin1(QTest::currentTestFunction()));
    }

    // Start on the title; meanwhile the pointer goes where the board's
    // first tile comes, over the title held in front. Once the board is in
    // front, a press and release there, with no move before them, open the
    // level.
    void startFromTheTitle()
    {
        QVERIFY(game->waitUntilSettled("startButton"));
        QUORVANE_TRY_VERIFY(game->find("startButton")->isEnabled());
        QPoint tile;
        const QImage title = game->screenshot(QStringLiteral("start-left"));
        checkArrival(QStringLiteral("start"), [&] {
            game->click(game->find("startButton"));
            tile = pointerToFirstTileWhileHeld(Screen::Loading);
        }, title);
        if (QTest::currentTestFailed())
            return;
        aPressAtRestOpensTheFirstLevel(tile);
    }

    // A level left with blocks on its canvas: by Back at once (the blocks
    // already saved), or by Save and leave on the question Back asks; or by
    // Back once the window was made smaller while the level played, the
    // board kept behind it out of sight meanwhile. Until the board is drawn
    // (at the window's size), the level stays in front as the player left
    // it, its palette and its blocks on the canvas.
    void backFromALevel_data()
    {
        QTest::addColumn<bool>("asked");
        QTest::addColumn<QSize>("resizedTo");
        QTest::newRow("back") << false << QSize();
        QTest::newRow("save and leave") << true << QSize();
        QTest::newRow("back after a resize") << false << game->window()->minimumSize();
    }
    void backFromALevel()
    {
        QFETCH(bool, asked);
        QFETCH(QSize, resizedTo);
        QVERIFY(openFirstLevel());
        QVERIFY(layBlocks(!asked));
        QVERIFY(boardLeftBehindIsGone());
        const QSize size = game->window()->size();
        const auto restoreSize = qScopeGuard([&] {
            if (game->window()->size() != size) {
                game->window()->resize(size);
                QUORVANE_TRY_COMPARE(game->window()->size(), size);
            }
        });
        if (resizedTo.isValid()) {
            game->window()->resize(resizedTo);
            QUORVANE_TRY_COMPARE(game->window()->size(), resizedTo);
            QVERIFY(game->waitUntilSettled("canvasPanel"));
        }
        QQuickItem* back = testing::findShown(game->find("header"), QStringLiteral("backButton"));
        QVERIFY(back);
        const QString way = asked ? QStringLiteral("save-and-leave")
                                  : (resizedTo.isValid() ? QStringLiteral("back-resized") : QStringLiteral("back"));
        const QImage left = game->screenshot(way + QStringLiteral("-left"));
        const QList<QRect> areas{pixelsOf("palettePanel"), pixelsOf("canvasPanel")};
        if (asked) {
            game->click(back);
            QUORVANE_TRY_VERIFY(game->find("saveAndLeaveButton"));
            QVERIFY(game->waitUntilSettled("saveAndLeaveButton"));
            back = game->find("saveAndLeaveButton");
        }
        checkArrival(way, [&] { game->click(back); }, left, areas);
    }

    // A first launch: the start-up video skipped, the brief begun, which
    // opens the first level and its tutorial with no board made yet; the
    // level left with its blocks saved. That level, as the player left it,
    // stays in front until the board is drawn: never the title screen or
    // the brief, the screens shown before it.
    void theFirstLevelAfterTheBrief()
    {
        QVERIFY(game->skipStartupVideo());
        // A click shows the whole text at once, then the brief offers to begin.
        game->clickAt(QPoint(game->window()->width() / 2, 200));
        QUORVANE_TRY_VERIFY(game->find("beginButton") && game->find("beginButton")->isEnabled());
        QVERIFY(game->click("beginButton"));
        QUORVANE_TRY_COMPARE(navigation()->screen(), Screen::Playing);
        QVERIFY(readTutorial());
        QVERIFY(layBlocks(true));
        QQuickItem* back = testing::findShown(game->find("header"), QStringLiteral("backButton"));
        QVERIFY(back);
        const QImage left = game->screenshot(QStringLiteral("after-the-brief-left"));
        checkArrival(QStringLiteral("after-the-brief"), [&] { game->click(back); }, left,
                     {pixelsOf("palettePanel"), pixelsOf("canvasPanel")});
    }

    // The reward screen stays in front until the board is drawn, never the
    // level beneath it. Meanwhile the pointer goes where the board's first
    // tile comes; once the board is in front, a press and release there,
    // with no move before them, open the level.
    void backToLevelsFromTheRewardScreen()
    {
        QVERIFY(openFirstLevel());
        QVERIFY(solve(QStringLiteral("ch1-l01")));
        QQuickItem* back = nullptr;
        QUORVANE_TRY_VERIFY(game->find("completionOverlay")
                                     && (back = testing::findShown(game->find("completionOverlay"),
                                                                   QStringLiteral("backButton")))
                                     && back->isEnabled() && testing::effectiveOpacity(back) > 0.99);
        QVERIFY(game->waitUntilSettled("completionOverlay"));
        QVERIFY(boardLeftBehindIsGone());
        const QImage left = game->screenshot(QStringLiteral("back-to-levels-left"));
        QPoint tile;
        checkArrival(QStringLiteral("back-to-levels"), [&] {
            game->click(back);
            tile = pointerToFirstTileWhileHeld(Screen::Playing);
        }, left, {pixelsOf("illustration")});
        if (QTest::currentTestFailed())
            return;
        aPressAtRestOpensTheFirstLevel(tile);
    }

    // While the level left stays in front, a click where a tile will be, or
    // a press there released once the board shows, opens nothing.
    void aClickOnTheHeldScreenDoesNothing_data()
    {
        QTest::addColumn<bool>("releasedAfter");
        QTest::newRow("click") << false;
        QTest::newRow("press released after") << true;
    }
    void aClickOnTheHeldScreenDoesNothing()
    {
        QFETCH(bool, releasedAfter);
        QVERIFY(showsSettledBoard());
        const QPoint tile = testing::slotCentre(sceneRect(game->find("levelBoard_1")), 0);
        QVERIFY(openFirstLevel());
        QQuickItem* back = testing::findShown(game->find("header"), QStringLiteral("backButton"));
        QVERIFY(back);
        QVERIFY(boardLeftBehindIsGone());
        const QQuickItem* content = game->find("contentView");
        QVERIFY(content);
        game->click(back);
        QCOMPARE(navigation()->screen(), Screen::LevelSelection);
        QVERIFY2(content->property("holdsLeftScreen").toBool(), "the level left was not held in front");
        if (releasedAfter) {
            QTest::mousePress(game->window(), Qt::LeftButton, {}, tile);
            QVERIFY(showsSettledBoard());
            QTest::mouseRelease(game->window(), Qt::LeftButton, {}, tile);
        } else {
            // Clicked again and again where the tile will be, for as long as
            // the level is held in front, as an impatient player does.
            int clicks = 0;
            QVERIFY(testing::waitFor(
                [&] {
                    if (!content->property("holdsLeftScreen").toBool() || navigation()->screen() != Screen::LevelSelection)
                        return true;
                    QTest::mouseClick(game->window(), Qt::LeftButton, {}, tile);
                    ++clicks;
                    return false;
                },
                "the end of the hold"));
            qInfo() << clicks << "clicks on the held level";
            QCOMPARE(navigation()->screen(), Screen::LevelSelection);
            QVERIFY(showsSettledBoard());
        }
        QCOMPARE(navigation()->screen(), Screen::LevelSelection);
        // Once the board is in front, a click where the pointer already is
        // opens the level.
        pressAtRestOpensTheLevel(tile);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(leaveForTheBoard());
    }

    // The pointer rests where the board will have a tile or its Menu button
    // while the board comes: after a level (Back, the pointer moved over the
    // level held in front) or under the scores panel (closed by Escape). A
    // press and release there, with no move before them, acts at once, as a
    // touch tap does. The start of the game and "Back to levels" are checked
    // so where they are entered, in startFromTheTitle and
    // backToLevelsFromTheRewardScreen.
    void aPressWhereThePointerRestsActs_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("onTile");
        QTest::addColumn<bool>("touch");
        QTest::newRow("back, tile") << QStringLiteral("back") << true << false;
        QTest::newRow("back, menu") << QStringLiteral("back") << false << false;
        QTest::newRow("scores closed, tile") << QStringLiteral("scores") << true << false;
        QTest::newRow("scores closed, menu") << QStringLiteral("scores") << false << false;
        QTest::newRow("back, tile tapped") << QStringLiteral("back") << true << true;
    }
    void aPressWhereThePointerRestsActs()
    {
        QFETCH(QString, way);
        QFETCH(bool, onTile);
        QFETCH(bool, touch);
        QVERIFY(showsSettledBoard());
        const QPoint target = onTile ? testing::slotCentre(sceneRect(game->find("levelBoard_1")), 0)
                                     : testing::centreOf(game->find("menuButton"));
        const QQuickItem* content = game->find("contentView");
        QVERIFY(content);
        if (way == QStringLiteral("scores")) {
            QVERIFY(game->click("accessPoint"));
            QVERIFY(game->waitUntilSettled("scoresPanel"));
            QTest::mouseMove(game->window(), target);
            QTest::keyClick(game->window(), Qt::Key_Escape);
            QUORVANE_TRY_VERIFY(!game->find("scoresPanelView"));
        } else {
            QVERIFY(openFirstLevel());
            QQuickItem* leave = testing::findShown(game->find("header"), QStringLiteral("backButton"));
            QVERIFY(leave);
            QVERIFY(boardLeftBehindIsGone());
            game->click(leave);
            QVERIFY2(content->property("holdsLeftScreen").toBool(), "the level left was not held in front");
            QTest::mouseMove(game->window(), target);
        }
        QVERIFY(showsSettledBoard());
        QUORVANE_TRY_VERIFY(!content->property("holdsLeftScreen").toBool());
        QVERIFY(pressWhereThePointerRests(target, touch));
        if (onTile) {
            QUORVANE_TRY_COMPARE(navigation()->screen(), Screen::Playing);
            QVERIFY(leaveForTheBoard());
        } else {
            QUORVANE_TRY_VERIFY(game->find("menuItem_close"));
            QVERIFY(game->click("menuItem_close"));
            QUORVANE_TRY_VERIFY(!game->find("menuItem_close"));
        }
    }

    // A press whose release never arrives (the window system lost it) on
    // the level held in front of the board, or on the board's Menu button;
    // the pointer then rests where the first tile is. Once the board is in
    // front, the next press and release there, with no move before them,
    // open the level: the first press's grab does not outlive it.
    void aPressAfterALostReleaseActs_data()
    {
        QTest::addColumn<bool>("onHeldScreen");
        QTest::newRow("on the held screen") << true;
        QTest::newRow("on the menu button") << false;
    }
    void aPressAfterALostReleaseActs()
    {
        QFETCH(bool, onHeldScreen);
        QVERIFY(showsSettledBoard());
        const QPoint tile = testing::slotCentre(sceneRect(game->find("levelBoard_1")), 0);
        const QQuickItem* content = game->find("contentView");
        QVERIFY(content);
        if (onHeldScreen) {
            QVERIFY(openFirstLevel());
            QQuickItem* back = testing::findShown(game->find("header"), QStringLiteral("backButton"));
            QVERIFY(back);
            QVERIFY(boardLeftBehindIsGone());
            game->click(back);
            QVERIFY2(content->property("holdsLeftScreen").toBool(), "the level left was not held in front");
            QTest::mousePress(game->window(), Qt::LeftButton, {}, tile);
        } else {
            QTest::mousePress(game->window(), Qt::LeftButton, {}, testing::centreOf(game->find("menuButton")));
            QTest::mouseMove(game->window(), tile);
        }
        loseRelease();
        QVERIFY(showsSettledBoard());
        QUORVANE_TRY_VERIFY(!content->property("holdsLeftScreen").toBool());
        game->screenshot(QStringLiteral("after-a-lost-release-%1").arg(onHeldScreen ? "held" : "menu"));
        pressAtRestOpensTheLevel(tile);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(leaveForTheBoard());
        QVERIFY2(!game->find("menuItem_close"), "the menu opened");
    }

    // A level opened as soon as the level left is hidden: the window draws
    // no frame after the first that shows the board, so the tile is clicked
    // in the frame the level screen was first drawn hidden. The level
    // screen, kept, shows the level opened whole: its palette and its canvas.
    void aLevelOpenedAsSoonAsTheLevelLeftIsHidden()
    {
        QVERIFY(openFirstLevel());
        QQuickItem* back = testing::findShown(game->find("header"), QStringLiteral("backButton"));
        QVERIFY(back);
        QVERIFY(boardLeftBehindIsGone());
        QQuickItem* content = game->find("contentView");
        const QQuickItem* loader = game->window()->findChild<QQuickItem*>(QStringLiteral("gameShellLoader"));
        QVERIFY(content && loader);
        const QPointer<QObject> left = loader->property("item").value<QObject*>();
        QVERIFY(left);
        const QPointer<GameScreenAdapter> leftScreen = navigation()->gameScreen();

        StillWindow still(*game->window());
        game->click(back);
        // The soonest a player can open the next level: a press made before the
        // board was shown is dropped, so the tile is clicked once the first frame
        // showing the board is drawn, with the window stilled before its next.
        QVERIFY(testing::waitFor([&] { return !content->property("holdsLeftScreen").toBool(); },
                                 "the end of the hold"));
        QVERIFY(game->waitUntilShown());
        still.still();
        QVERIFY(!loader->isVisible());
        QVERIFY(game->openLevelFromBoard(1, 0));
        still.release();

        QVERIFY(testing::waitFor(
            [&] {
                return loader->isVisible() && loader->property("item").value<QObject*>() == left
                    && navigation()->gameScreen() && navigation()->gameScreen() != leftScreen
                    && navigation()->gameScreen()->isPanelsVisible();
            },
            "the level's panels in the level screen kept"));
        QVERIFY(game->waitUntilSettled("palettePanel"));
        QVERIFY(game->waitUntilSettled("canvasPanel"));
        game->screenshot(QStringLiteral("opened-as-soon-as-the-level-left-was-hidden"));
        // The screen left is released once the level screen shows the next.
        QUORVANE_TRY_VERIFY(!leftScreen);
        back = testing::findShown(game->find("header"), QStringLiteral("backButton"));
        QVERIFY(back);
        game->click(back);
        QVERIFY(showsSettledBoard());
    }

    // The selection bar and the backdrop seen between chapter 1's and
    // chapter 2's, in frames of their own.
    void aChapterTabSlidesToItsPage()
    {
        QVERIFY(showsSettledBoard());
        QQuickItem* bar = game->find("selectionBar");
        QVERIFY(bar);
        const QRect barFrom = inPixels(sceneRect(bar), scale());
        const int barRow = barFrom.center().y();
        const double fromX = barFrom.left();
        const double toX = inPixels(sceneRect(game->find("chapterTab_2")), scale()).left();
        const QPoint backdropPoint(4, game->window()->height() * scale() - 4);

        const QImage before = game->screenshot(QStringLiteral("slide-before"));
        // Where chapter 2's page stands in each frame, its left edge in pixels.
        const QPointer<QQuickItem> page = game->find("chapterPage_2");
        QVERIFY(page);
        const qreal pixels = scale();
        const auto place = [page, pixels] { return page ? page->mapToScene(QPointF(0, 0)).x() * pixels : 0.0; };
        const double placeBefore = place();
        SlowColdBoard slowBoard(*game->window(), game->find("levelBoard_2"), place);
        film->start(place);
        QVERIFY(game->click("chapterTab_2"));
        QUORVANE_TRY_VERIFY(game->find("levelBoard_2")
                                     && std::abs(game->find("levelBoard_2")->mapToScene(QPointF(0, 0)).x()) < 1
                                     && std::abs(sceneRect(bar).left() * scale() - toX) < 1);
        QVERIFY(game->waitUntilSettled("levelBoard_2"));
        const QImage after = game->screenshot(QStringLiteral("slide-after"));
        film->stop();

        // The board was made, drawn and warmed up in frames of its own, its
        // page still out of view: none of them showed the page on its way.
        const QList<double> coldPlaces = slowBoard.places();
        QVERIFY2(!coldPlaces.isEmpty(), "chapter 2's board was warm before its tab was clicked");
        QStringList moving;
        for (double at : coldPlaces)
            if (std::abs(at - placeBefore) >= 1)
                moving << QString::number(at);
        QVERIFY2(moving.isEmpty(), qPrintable(QStringLiteral("chapter 2's page slid in while its board was not yet warm: "
                                                             "%1 of its %2 cold frames showed the page on its way (at %3)")
                                                  .arg(moving.size()).arg(coldPlaces.size()).arg(moving.join(u", "))));
        const QRgb backdropFrom = before.pixel(backdropPoint), backdropTo = after.pixel(backdropPoint);
        // The channel in which the two chapters' backdrops differ most.
        const int channelShift = [&] {
            int best = 0, shift = 0;
            for (int each : {16, 8, 0}) {
                const int difference = std::abs(int((backdropFrom >> each) & 0xff) - int((backdropTo >> each) & 0xff));
                if (difference > best) {
                    best = difference;
                    shift = each;
                }
            }
            return best >= 6 ? shift : -1;
        }();
        QVERIFY2(channelShift >= 0, "the two chapters' backdrops look alike here");
        const auto channel = [&](QRgb pixel) { return double((pixel >> channelShift) & 0xff); };
        // The bar's left end in a frame: the first pixel of its row, across
        // the tab row, that stands out from the backdrop just above it. Its
        // colour turns from one chapter's accent to the other's on the way,
        // through shades of neither.
        const auto barLeft = [&](const QImage& frame) -> double {
            const int from = std::min(barFrom.left(), int(toX)) - 8;
            const int above = barRow - 4;
            for (int x = std::max(from, 0); x < frame.width(); ++x) {
                const QColor bar(frame.pixel(x, barRow)), backdrop(frame.pixel(x, above));
                if (std::abs(bar.red() - backdrop.red()) + std::abs(bar.green() - backdrop.green())
                        + std::abs(bar.blue() - backdrop.blue()) > 120)
                    return x;
            }
            return -1;
        };
        // Strictly between, by more than the margin.
        const auto between = [](double value, double a, double b, double margin) {
            return value > std::min(a, b) + margin && value < std::max(a, b) - margin;
        };
        int barBetween = 0, backdropBetween = 0, saved = 0;
        QStringList seen;
        const QList<QImage> slide = film->frames();
        for (const QImage& frame : slide) {
            seen << QStringLiteral("%1/%2").arg(barLeft(frame)).arg(channel(frame.pixel(backdropPoint)));
            const bool barMoving = between(barLeft(frame), fromX, toX, 2);
            const bool backdropTurning = between(channel(frame.pixel(backdropPoint)), channel(backdropFrom),
                                                 channel(backdropTo), 0);
            barBetween += barMoving ? 1 : 0;
            backdropBetween += backdropTurning ? 1 : 0;
            if ((barMoving || backdropTurning) && saved < 4)
                frame.save(screenshotFolder + QStringLiteral("/slide-between-%1.png").arg(saved++));
        }
        qInfo() << "bar from" << fromX << "to" << toX << "backdrop from" << channel(backdropFrom) << "to"
                << channel(backdropTo) << "; in each frame:" << seen.join(u' ');
        // A loaded machine draws only a few frames in the slide's half
        // second, one of them at least; a jump draws none between.
        QVERIFY2(barBetween >= 1, qPrintable(QStringLiteral("the selection bar was seen between the tabs in %1 of %2 frames")
                                                 .arg(barBetween).arg(film->frames().size())));
        QVERIFY2(backdropBetween >= 1, qPrintable(QStringLiteral("the backdrop was seen between the chapters' in %1 of %2 frames")
                                                      .arg(backdropBetween).arg(film->frames().size())));

        // Chapter 2's page as it slides in: every slot of it wholly inside
        // the pager shows its tile, as the settled page does, moved to where
        // the page stood in that frame. A page that began to slide before
        // its board was drawn, or before its warm-up was done (whose frames
        // are the slowest), comes in bare or in a jump.
        const QRectF board = QRectF(inPixels(sceneRect(game->find("levelBoard_2")), pixels));
        const QRect pager = inPixels(sceneRect(game->find("chapterPager")), pixels);
        const double settledPlace = page->mapToScene(QPointF(0, 0)).x() * pixels;
        double contrast[16];
        slotContrasts(QStringLiteral("slide"), after, board, contrast);
        if (QTest::currentTestFailed())
            return;
        const QList<double> places = film->places();
        QCOMPARE(places.size(), slide.size());
        int framesWithSlots = 0;
        QStringList bare;
        for (int at = 0; at < slide.size(); ++at) {
            const QPoint shift(qRound(places[at] - settledPlace), 0);
            if (shift.x() == 0)
                continue;
            QStringList shown, missing;
            for (int index = 0; index < 16; ++index) {
                const QRect slot = testing::slotSquare(board, index, 1.0);
                if (!pager.contains(slot.translated(shift)))
                    continue;
                shown << QString::number(index + 1);
                if (meanDifference(slide[at], after, slot, shift) > contrast[index] / 2)
                    missing << QString::number(index + 1);
            }
            if (shown.isEmpty())
                continue;
            ++framesWithSlots;
            if (!missing.isEmpty()) {
                if (bare.size() < 3)
                    slide[at].save(screenshotFolder + QStringLiteral("/slide-bare-frame-%1.png").arg(at));
                bare << QStringLiteral("frame %1 (page at %2, slots %3)").arg(at).arg(shift.x()).arg(missing.join(u' '));
            }
        }
        QVERIFY2(framesWithSlots >= 1,
                 qPrintable(QStringLiteral("no frame of %1 showed a whole slot of chapter 2's page sliding in")
                                .arg(slide.size())));
        QVERIFY2(bare.isEmpty(), qPrintable(QStringLiteral("%1 of %2 frames showed chapter 2's page sliding in without its tiles: %3")
                                                .arg(bare.size()).arg(framesWithSlots).arg(bare.join(u", "))));
    }
};

} // namespace
} // namespace quorvane

static int runTest(int argc, char* argv[])
{
    return quorvane::testing::runPhaseOnFreshHome<quorvane::BoardArrival>(argc, argv,
                                                                        {QStringLiteral("theFirstLevelAfterTheBrief")});
}

#include "BoardArrivalGameTest.moc"
QUORVANE_MAIN_ENDING_PROCESS(runTest)
