// SPDX-License-Identifier: GPL-3.0-or-later
// A new player's first launch, in the real game under Xvfb on a fresh home:
// what it draws for the first time keeps the window answering. The start-up
// video's first frames are drawn slowly by the render thread, as a software
// renderer compiling their shaders does, and the interface thread must begin
// no frame meanwhile (it would wait for the slow one and answer nothing, the
// video's sink included, which gives up on it after a second); each slow
// frame ends once the interface thread has answered a few questions posted
// to it from the render thread, one after the other. The first level, which
// opens from the mission brief with no board before it, has its look drawn
// out of sight while the brief shows, so that its shaders are compiled
// before it opens. Screenshots go to <build>/screenshots/first-launch.
#include "RootNavigationAdapter.h"
#include "levelselect/ItemsDrawnInWindow.h"
#include "support/FreshHomeRun.h"
#include "support/GamePhase.h"
#include "support/ProcessEndingMain.h"
#include "support/ShownItems.h"
#include "support/WaitBound.h"
#include "ui/bridge/PictureGrid.h"
#include "ui/levelselect/SelectedLevelData.h"

#include <QDir>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

Q_IMPORT_QML_PLUGIN(Quorvane_AppPlugin)

namespace quorvane {
namespace {

using Overlay = RootNavigationAdapter::StartupOverlay;

// Draws the window's next frames slowly, each until the interface thread has
// answered `answersPerFrame` questions in a row, and notes any frame the
// interface thread begins (its animations advanced, about to wait for the
// render thread) while one of them is drawn. A question never answered
// within the shared bound ends the slow frames.
class SlowFrames : public QObject {
public:
    static constexpr int answersPerFrame = 3;

    SlowFrames(QQuickWindow& window, int frames)
        : left_(frames)
    {
        connect(&window, &QQuickWindow::afterAnimating, this, [this] {
            if (drawing_)
                ++begunWhileDrawn_;
        }, Qt::DirectConnection);
        connect(&window, &QQuickWindow::beforeRendering, this, [this] {
            if (left_ <= 0)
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
    std::atomic<int> slowFrames_ = 0;
    std::atomic<bool> drawing_ = false;
    std::atomic<int> begunWhileDrawn_ = 0;
    std::atomic<bool> unanswered_ = false;
    std::mutex mutex_;
    std::condition_variable answer_;
    bool answered_ = false;
};

class FirstLaunchFrames : public testing::GamePhase {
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

    // Drawn once the brief's own first frame is, in at least two frames (a
    // frame under way when it came does not count), with the level's own
    // picture, wholly outside the window, and taken away before the level
    // opens.
    void theFirstLevelsLookIsDrawnOutOfSightWhileTheBriefShows()
    {
        if (game->navigation()->startupOverlay() != Overlay::Mnemonic)
            QSKIP("played on the first launch");
        const PictureGrid picture = game->navigation()->pendingStartupLevel().imageData();
        QVERIFY(picture.layerCount() > 0);

        int briefFramesBefore = 0;
        int framesWithLook = 0;
        int framesWithOtherPicture = 0;
        QStringList seenInWindow;
        QQuickWindow& window = *game->window();
        QObject watching;
        connect(&window, &QQuickWindow::afterAnimating, &watching, [&] {
            const QQuickItem* holder = testing::findMade(game->root(), QStringLiteral("firstLevelWarmUp"));
            auto* look = holder && holder->isVisible() ? holder->property("item").value<QQuickItem*>() : nullptr;
            if (!look) {
                if (framesWithLook == 0 && game->find("missionBrief"))
                    ++briefFramesBefore;
                return;
            }
            ++framesWithLook;
            if (!(look->property("colors").value<PictureGrid>() == picture))
                ++framesWithOtherPicture;
            seenInWindow << testing::itemsDrawnInWindow(*look, window.size());
        });
        QVERIFY(game->skipStartupVideo());
        const auto lookGone = [&] {
            const QQuickItem* holder = testing::findMade(game->root(), QStringLiteral("firstLevelWarmUp"));
            return framesWithLook > 0 && !(holder && holder->isVisible());
        };
        QUORVANE_TRY_VERIFY(lookGone());
        QVERIFY2(briefFramesBefore >= 1, "the level's look came in the brief's first frame: the brief waited for it");
        QVERIFY2(framesWithLook >= 2, qPrintable(QString::number(framesWithLook)));
        QCOMPARE(framesWithOtherPicture, 0);
        seenInWindow.removeDuplicates();
        QVERIFY2(seenInWindow.isEmpty(), qPrintable(seenInWindow.join(u", ")));
        QVERIFY(game->waitUntilSettled("beginButton"));
        game->screenshot(QStringLiteral("brief"));

        QUORVANE_TRY_VERIFY(game->find("beginButton") && game->find("beginButton")->isEnabled());
        QVERIFY(game->click("beginButton"));
        QUORVANE_TRY_VERIFY(game->navigation()->gameScreen() != nullptr);
        QCOMPARE(game->navigation()->playingLevel().imageData(), picture);
    }
};

} // namespace
} // namespace quorvane

static int runTest(int argc, char* argv[])
{
    return quorvane::testing::runPhaseOnFreshHome<quorvane::FirstLaunchFrames>(
        argc, argv,
        {QStringLiteral("theWindowAnswersWhileTheVideosFirstFramesAreDrawn"),
         QStringLiteral("theFirstLevelsLookIsDrawnOutOfSightWhileTheBriefShows")});
}

#include "FirstLaunchFramesGameTest.moc"
QUORVANE_MAIN_ENDING_PROCESS(runTest)
