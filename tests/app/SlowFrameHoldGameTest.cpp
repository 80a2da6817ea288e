// SPDX-License-Identifier: GPL-3.0-or-later
// The window keeps answering while the render thread draws a slow frame, in
// the real game under Xvfb from a fresh home: the level-select board's first
// frame, which compiles its shaders in the software renderer, is drawn while
// the interface thread handles its events, and the board shows whole after
// it. Screenshots go to <build>/screenshots/frame-hold.
#include "RootNavigationAdapter.h"
#include "support/FreshHomeRun.h"
#include "support/GameWindowRun.h"
#include "support/ProcessEndingMain.h"

#include <QQuickWindow>
#include <QSet>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>

Q_IMPORT_QML_PLUGIN(Quorvane_AppPlugin)

namespace quorvane {
namespace {

using Screen = RootNavigationAdapter::Screen;

// Asks the interface thread a question at the end of each frame's rendering
// (just before the frame goes to the software renderer's rasteriser, where
// its shaders are compiled) and notes the frames whose question was answered
// before they were swapped. Frames are counted from 1; the first frame
// synchronised with the board's 3D view is noted too.
class FrameAnswers : public QObject {
public:
    FrameAnswers(QQuickWindow& window, std::function<bool()> boardShown)
    {
        connect(&window, &QQuickWindow::afterAnimating, this, [this, boardShown] {
            if (boardFrame_ == 0 && !boardSynchronising_ && boardShown())
                boardSynchronising_ = true;
        }, Qt::DirectConnection);
        connect(&window, &QQuickWindow::afterRendering, this, [this] {
            const int frame = ++rendered_;
            if (boardSynchronising_.exchange(false))
                boardFrame_ = frame;
            drawing_ = frame;
            QMetaObject::invokeMethod(this, [this, frame] {
                if (drawing_ == frame)
                    answeredWhileDrawing_.insert(frame);
                answered_ = std::max(answered_, frame);
            }, Qt::QueuedConnection);
        }, Qt::DirectConnection);
        connect(&window, &QQuickWindow::frameSwapped, this, [this] { drawing_ = 0; }, Qt::DirectConnection);
    }

    int boardFrame() const { return boardFrame_; }
    bool answered(int frame) const { return answered_ >= frame; }
    bool answeredWhileDrawing(int frame) const { return answeredWhileDrawing_.contains(frame); }

private:
    std::atomic<int> rendered_ = 0;
    std::atomic<int> drawing_ = 0;
    std::atomic<bool> boardSynchronising_ = false;
    std::atomic<int> boardFrame_ = 0;
    int answered_ = 0;
    QSet<int> answeredWhileDrawing_;
};

class BoardFirstFrame : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::GameWindowRun> game;

private slots:
    void theWindowAnswersWhileTheBoardsFirstFrameIsDrawn()
    {
        game = std::make_unique<testing::GameWindowRun>(QStringLiteral(QUORVANE_SCREENSHOT_DIR));
        QVERIFY(game->window());
        RootNavigationAdapter* navigation = game->navigation();
        QVERIFY(navigation);
        QVERIFY(game->waitUntilSettled("startButton"));
        FrameAnswers answers(*game->window(), [this] { return game->find("levelBoardView") != nullptr; });

        QVERIFY(game->click("startButton"));
        QTRY_COMPARE_WITH_TIMEOUT(navigation->screen(), Screen::LevelSelection, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(answers.boardFrame() > 0 && answers.answered(answers.boardFrame()), 60000);
        QVERIFY2(answers.answeredWhileDrawing(answers.boardFrame()),
                 "the interface thread answered only once the board's first frame was swapped");

        QVERIFY(game->waitUntilSettled("levelBoard_1"));
        game->screenshot(QStringLiteral("board"));
    }

public:
    QQuickWindow* window() const { return game ? game->window() : nullptr; }
};

} // namespace
} // namespace quorvane

static int runTest(int argc, char* argv[])
{
    return quorvane::testing::runPhaseOnFreshHome<quorvane::BoardFirstFrame>(argc, argv);
}

#include "SlowFrameHoldGameTest.moc"
QUORVANE_MAIN_ENDING_PROCESS(runTest)
