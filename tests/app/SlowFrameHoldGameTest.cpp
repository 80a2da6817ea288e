// SPDX-License-Identifier: GPL-3.0-or-later
// The window keeps answering while the render thread draws a slow frame, in
// the real game under Xvfb from a fresh home: the level-select board's first
// frame, which compiles its shaders in the software renderer, is drawn
// without the interface thread beginning another frame, and so waiting on
// it, even while another window passes over the game again and again and
// the window system asks the game to draw what it uncovers; the board shows
// whole after it. The game plays on an X server of its own, where no other
// test's window lies over it. Screenshots go to <build>/screenshots/frame-hold.
#include "RootNavigationAdapter.h"
#include "support/GamePhase.h"
#include "support/OwnScreenRun.h"
#include "support/ProcessEndingMain.h"
#include "support/WaitBound.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

Q_IMPORT_QML_PLUGIN(Quorvane_AppPlugin)

namespace quorvane {
namespace {

using Screen = RootNavigationAdapter::Screen;

// Notes each frame the interface thread begins (its animations advanced,
// just before it waits for the render thread to synchronise) while the
// board's first frame, the one that compiles its shaders, is being drawn.
// In Qt's threaded render loop such a frame makes the interface thread wait
// until the slow one is swapped. Frames are counted from 1 as they begin
// rendering; the first one synchronised with the board's 3D view is noted.
// Exposes of the window (the window system asking for part of it to be drawn
// again) that come while that frame is drawn are counted too, and
// boardDrawing is called once it begins to be drawn.
// How long the shaders take to compile depends on the machine: on a fast one
// the frame could be swapped before anything passes over the game. So the
// render thread draws the board's first frame only once the interface thread
// has seen a few exposes (or a bound has passed), as a slow machine would.
class FrameAnswers : public QObject {
public:
    FrameAnswers(QQuickWindow& window, std::function<bool()> boardShown, std::function<void()> boardDrawing)
        : window_(window)
    {
        // Before any filter of the window's own, which may keep the event from it.
        qApp->installEventFilter(this);
        connect(&window, &QQuickWindow::afterAnimating, this, [this, boardShown] {
            const int board = boardFrame_;
            if (board != 0 && drawing_ == board)
                begunWhileBoardDrawn_ = true;
            if (board == 0 && !boardSynchronising_ && boardShown())
                boardSynchronising_ = true;
        }, Qt::DirectConnection);
        connect(&window, &QQuickWindow::beforeRendering, this, [this, boardDrawing] {
            const int frame = ++rendered_;
            drawing_ = frame;
            if (boardSynchronising_.exchange(false)) {
                boardFrame_ = frame;
                QMetaObject::invokeMethod(this, boardDrawing, Qt::QueuedConnection);
                std::unique_lock lock(exposing_);
                exposed_.wait_for(lock, std::chrono::milliseconds(testing::waitMilliseconds()),
                                  [this] { return exposesWhileBoardDrawn_ >= slowFrameExposes; });
            }
        }, Qt::DirectConnection);
        connect(&window, &QQuickWindow::frameSwapped, this, [this] {
            swapped_ = drawing_.exchange(0);
        }, Qt::DirectConnection);
    }

    int boardFrame() const { return boardFrame_; }
    bool swapped(int frame) const { return swapped_ >= frame; }
    bool begunWhileBoardDrawn() const { return begunWhileBoardDrawn_; }
    int exposesWhileBoardDrawn() const { return exposesWhileBoardDrawn_; }

    // The board's first frame lasts until the window has answered as many.
    static constexpr int slowFrameExposes = 3;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &window_ && event->type() == QEvent::Expose && boardFrame_ != 0 && drawing_ == boardFrame_) {
            {
                const std::lock_guard lock(exposing_);
                ++exposesWhileBoardDrawn_;
            }
            exposed_.notify_all();
        }
        return false;
    }

private:
    QQuickWindow& window_;
    std::atomic<int> rendered_ = 0;
    std::atomic<int> drawing_ = 0;
    std::atomic<int> swapped_ = 0;
    std::atomic<bool> boardSynchronising_ = false;
    std::atomic<int> boardFrame_ = 0;
    bool begunWhileBoardDrawn_ = false;
    std::mutex exposing_;
    std::condition_variable exposed_;
    std::atomic<int> exposesWhileBoardDrawn_ = 0;
};

// Another program's small window (a notice, a tooltip) shown over the game
// and taken away, again and again: each time the window system asks the game
// to draw again the part it uncovers.
class PassingWindow {
public:
    explicit PassingWindow(const QWindow& over)
    {
        window_.setFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
        window_.setGeometry(QRect(over.mapToGlobal(QPoint(40, 40)), QSize(160, 120)));
        passes_.setInterval(10);
        QObject::connect(&passes_, &QTimer::timeout, &window_, [this] { window_.setVisible(!window_.isVisible()); });
    }

    void start()
    {
        window_.show();
        passes_.start();
    }
    void stop()
    {
        passes_.stop();
        window_.hide();
    }

private:
    QWindow window_;
    QTimer passes_;
};

// Whether an item of that name is under root, shown or not.
bool madeUnder(const QQuickItem* root, const char* name)
{
    for (const QQuickItem* child : root->childItems())
        if (child->objectName() == QLatin1String(name) || madeUnder(child, name))
            return true;
    return false;
}

class BoardFirstFrame : public testing::GamePhase {
    Q_OBJECT

private slots:
    void theWindowAnswersWhileTheBoardsFirstFrameIsDrawn()
    {
        game = std::make_unique<testing::GameWindowRun>(QStringLiteral(QUORVANE_SCREENSHOT_DIR));
        QVERIFY(game->window());
        RootNavigationAdapter* navigation = game->navigation();
        QVERIFY(navigation);
        QVERIFY(game->waitUntilSettled("startButton"));
        // It passes over the game from the board's first frame on until that is swapped.
        PassingWindow passing(*game->window());
        // Made, whether or not it is shown yet: the board is first drawn
        // out of sight, behind the title.
        FrameAnswers answers(
            *game->window(), [this] { return madeUnder(game->root(), "levelBoardView"); },
            [&passing] { passing.start(); });

        QVERIFY(game->click("startButton"));
        QUORVANE_TRY_COMPARE(navigation->screen(), Screen::LevelSelection);
        QUORVANE_TRY_VERIFY(answers.boardFrame() > 0 && answers.swapped(answers.boardFrame()));
        passing.stop();
        QVERIFY2(answers.exposesWhileBoardDrawn() >= FrameAnswers::slowFrameExposes,
                 qPrintable(QStringLiteral("the window answered %1 of the exposes of a window passing over it while "
                                           "the board's first frame was drawn")
                                .arg(answers.exposesWhileBoardDrawn())));
        QVERIFY2(!answers.begunWhileBoardDrawn(),
                 "the interface thread began a frame, and waited for the board's first one, while that was drawn");

        QVERIFY(game->waitUntilSettled("levelBoard_1"));
        game->screenshot(QStringLiteral("board"));
    }
};

} // namespace
} // namespace quorvane

// ctest runs it on a fresh home and a screen of its own, so that what the
// passing window uncovers is the game, not another test's window lying over it.
static int runTest(int argc, char* argv[])
{
    return quorvane::testing::runPhaseOnOwnScreen<quorvane::BoardFirstFrame>(argc, argv);
}

#include "SlowFrameHoldGameTest.moc"
QUORVANE_MAIN_ENDING_PROCESS(runTest)
