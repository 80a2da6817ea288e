// SPDX-License-Identifier: GPL-3.0-or-later
// The window keeps answering while a new player's first launch draws what
// it draws for the first time, in the real game under Xvfb on a fresh home:
// the start-up video's first frames, and the first level's, opened from the
// mission brief with no board warmed up before it. The render thread draws
// each of those frames slowly, as a software renderer compiling their
// shaders does, and the interface thread must begin no frame meanwhile (it
// would wait for the slow one and answer nothing, the video's sink
// included, which gives up on it after a second). Each slow frame ends once
// the interface thread has answered a few questions posted to it from the
// render thread, one after the other. Screenshots go to
// <build>/screenshots/first-launch.
#include "RootNavigationAdapter.h"
#include "support/FreshHomeRun.h"
#include "support/GamePhase.h"
#include "support/ProcessEndingMain.h"
#include "support/WaitBound.h"
#include "ui/game/GameScreenAdapter.h"

#include <QDir>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

Q_IMPORT_QML_PLUGIN(Quorvane_AppPlugin)

namespace quorvane {
namespace {

using Overlay = RootNavigationAdapter::StartupOverlay;

// Draws the window's next frames slowly (those begun while `slows` says so),
// each until the interface thread has answered `answersPerFrame` questions
// in a row, and notes any frame the interface thread begins (its animations
// advanced, about to wait for the render thread) while one of them is
// drawn. A question never answered within the shared bound ends the slow
// frames.
class SlowFrames : public QObject {
public:
    static constexpr int answersPerFrame = 3;

    SlowFrames(QQuickWindow& window, int frames, std::function<bool()> slows = [] { return true; })
        : left_(frames)
        , slows_(std::move(slows))
    {
        connect(&window, &QQuickWindow::afterAnimating, this, [this] {
            if (drawing_)
                ++begunWhileDrawn_;
            begun_ = slows_();
        }, Qt::DirectConnection);
        // Only frames begun from now on: one already synchronised was begun
        // before anything the game does from now could hold the next.
        connect(&window, &QQuickWindow::beforeRendering, this, [this] {
            if (left_ <= 0 || !begun_.exchange(false))
                return;
            drawing_ = true;
            for (int each = 0; each < answersPerFrame && left_ > 0; ++each)
                if (!askAndWait())
                    left_ = 0;
            --left_;
            ++slowFrames_;
        }, Qt::DirectConnection);
        connect(&window, &QQuickWindow::frameSwapped, this, [this] { drawing_ = false; }, Qt::DirectConnection);
    }

    bool done() const { return left_ <= 0; }
    int slowFrames() const { return slowFrames_; }
    int begunWhileDrawn() const { return begunWhileDrawn_; }
    bool unanswered() const { return unanswered_; }

private:
    // On the render thread.
    bool askAndWait()
    {
        std::unique_lock lock(mutex_);
        answered_ = false;
        QMetaObject::invokeMethod(this, [this] {
            {
                const std::lock_guard answering(mutex_);
                answered_ = true;
            }
            answer_.notify_all();
        }, Qt::QueuedConnection);
        if (answer_.wait_for(lock, std::chrono::milliseconds(testing::waitMilliseconds()), [this] { return answered_; }))
            return true;
        unanswered_ = true;
        return false;
    }

    std::atomic<int> left_;
    const std::function<bool()> slows_;
    std::atomic<int> slowFrames_ = 0;
    std::atomic<bool> begun_ = false;
    std::atomic<bool> drawing_ = false;
    std::atomic<int> begunWhileDrawn_ = 0;
    std::atomic<bool> unanswered_ = false;
    std::mutex mutex_;
    std::condition_variable answer_;
    bool answered_ = false;
};

class FirstLaunchAnswers : public testing::GamePhase {
    Q_OBJECT

private slots:
    void theWindowAnswersWhileTheVideosFirstFramesAreDrawn()
    {
        QVERIFY(QDir().mkpath(QStringLiteral(QUORVANE_SCREENSHOT_DIR)));
        QVERIFY(start(QStringLiteral(QUORVANE_SCREENSHOT_DIR)));
        if (game->navigation()->startupOverlay() != Overlay::Mnemonic)
            QSKIP("played on the first launch");
        QUORVANE_TRY_VERIFY(game->find("skipButton"));
        SlowFrames slow(*game->window(), 6);
        game->window()->update();
        QUORVANE_TRY_VERIFY(slow.done());
        QVERIFY2(!slow.unanswered(), "the interface thread left a question unanswered while the video's frame was drawn");
        QVERIFY2(slow.begunWhileDrawn() == 0,
                 qPrintable(QStringLiteral("the interface thread began %1 frames, each waiting for the slow one, while "
                                           "the video's %2 slow frames were drawn")
                                .arg(slow.begunWhileDrawn())
                                .arg(slow.slowFrames())));
        game->screenshot(QStringLiteral("video"));
    }

    void theWindowAnswersWhileTheFirstLevelsFirstFramesAreDrawn()
    {
        if (game->navigation()->startupOverlay() != Overlay::Mnemonic)
            QSKIP("played on the first launch");
        QVERIFY(game->skipStartupVideo());
        // A click shows the whole text at once, then the brief offers to begin.
        game->clickAt(QPoint(game->window()->width() / 2, 200));
        QUORVANE_TRY_VERIFY(game->find("beginButton") && game->find("beginButton")->isEnabled());
        // The frames begun from the moment the level opens until its
        // panels are in: those that draw what the level shows first.
        const QQuickItem* content = game->find("contentView");
        QVERIFY(content);
        const auto arrives = [content] { return content->property("levelArrives").toBool(); };
        SlowFrames slow(*game->window(), 6, arrives);
        QVERIFY(game->click("beginButton"));
        QUORVANE_TRY_VERIFY(slow.unanswered() || (slow.slowFrames() > 0 && !arrives()));
        QVERIFY2(!slow.unanswered(), "the interface thread left a question unanswered while the level's frame was drawn");
        QVERIFY2(slow.begunWhileDrawn() == 0,
                 qPrintable(QStringLiteral("the interface thread began %1 frames, each waiting for the slow one, while "
                                           "the first level's %2 slow frames were drawn")
                                .arg(slow.begunWhileDrawn())
                                .arg(slow.slowFrames())));
        QUORVANE_TRY_VERIFY(game->navigation()->gameScreen() && game->navigation()->gameScreen()->isPanelsVisible());
        game->screenshot(QStringLiteral("first-level"));
    }
};

} // namespace
} // namespace quorvane

static int runTest(int argc, char* argv[])
{
    return quorvane::testing::runPhaseOnFreshHome<quorvane::FirstLaunchAnswers>(
        argc, argv,
        {QStringLiteral("theWindowAnswersWhileTheVideosFirstFramesAreDrawn"),
         QStringLiteral("theWindowAnswersWhileTheFirstLevelsFirstFramesAreDrawn")});
}

#include "FirstLaunchAnswersGameTest.moc"
QUORVANE_MAIN_ENDING_PROCESS(runTest)
