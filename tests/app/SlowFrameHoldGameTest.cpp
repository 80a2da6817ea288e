// SPDX-License-Identifier: GPL-3.0-or-later
// The window keeps answering while the render thread draws a slow frame, in
// the real game under Xvfb from a fresh home: the level-select board's first
// frame, which compiles its shaders in the software renderer, is drawn
// without the interface thread beginning another frame, and so waiting on
// it; the board shows whole after it. Screenshots go to <build>/screenshots/frame-hold.
#include "RootNavigationAdapter.h"
#include "support/FreshHomeRun.h"
#include "support/GameWindowRun.h"
#include "support/ProcessEndingMain.h"
#include "support/WaitBound.h"

#include <QQuickWindow>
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

// Notes each frame the interface thread begins (its animations advanced,
// just before it waits for the render thread to synchronise) while the
// board's first frame, the one that compiles its shaders, is being drawn.
// In Qt's threaded render loop such a frame makes the interface thread wait
// until the slow one is swapped. Frames are counted from 1 as they begin
// rendering; the first one synchronised with the board's 3D view is noted.
class FrameAnswers : public QObject {
public:
    FrameAnswers(QQuickWindow& window, std::function<bool()> boardShown)
    {
        connect(&window, &QQuickWindow::afterAnimating, this, [this, boardShown] {
            const int board = boardFrame_;
            if (board != 0 && drawing_ == board)
                begunWhileBoardDrawn_ = true;
            if (board == 0 && !boardSynchronising_ && boardShown())
                boardSynchronising_ = true;
        }, Qt::DirectConnection);
        connect(&window, &QQuickWindow::beforeRendering, this, [this] {
            const int frame = ++rendered_;
            if (boardSynchronising_.exchange(false))
                boardFrame_ = frame;
            drawing_ = frame;
        }, Qt::DirectConnection);
        connect(&window, &QQuickWindow::frameSwapped, this, [this] {
            swapped_ = drawing_.exchange(0);
        }, Qt::DirectConnection);
    }

    int boardFrame() const { return boardFrame_; }
    bool swapped(int frame) const { return swapped_ >= frame; }
    bool begunWhileBoardDrawn() const { return begunWhileBoardDrawn_; }

private:
    std::atomic<int> rendered_ = 0;
    std::atomic<int> drawing_ = 0;
    std::atomic<int> swapped_ = 0;
    std::atomic<bool> boardSynchronising_ = false;
    std::atomic<int> boardFrame_ = 0;
    bool begunWhileBoardDrawn_ = false;
};

// Whether an item of that name is under root, shown or not.
bool madeUnder(const QQuickItem* root, const char* name)
{
    for (const QQuickItem* child : root->childItems())
        if (child->objectName() == QLatin1String(name) || madeUnder(child, name))
            return true;
    return false;
}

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
        // Made, whether or not it is shown yet: the board is first drawn
        // out of sight, behind the title.
        FrameAnswers answers(*game->window(), [this] { return madeUnder(game->root(), "levelBoardView"); });

        QVERIFY(game->click("startButton"));
        QUORVANE_TRY_COMPARE(navigation->screen(), Screen::LevelSelection);
        QUORVANE_TRY_VERIFY(answers.boardFrame() > 0 && answers.swapped(answers.boardFrame()));
        QVERIFY2(!answers.begunWhileBoardDrawn(),
                 "the interface thread began a frame, and waited for the board's first one, while that was drawn");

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
