// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/story/StoryVideoPlayback.h"

#include "support/WaitPastTimers.h"
#include "support/WaitBound.h"

#include <QFile>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <glib.h>

namespace quorvane {
namespace {

// What GStreamer reports as a misuse of its calls (a failed precondition).
QStringList gstreamerCriticals;

// Collects each critical message in the shared list instead of letting GLib print it, so a test
// can compare the list with an empty one and a failure shows the messages themselves.
void recordCritical(const gchar*, GLogLevelFlags, const gchar* message, gpointer)
{
    gstreamerCriticals.append(QString::fromUtf8(message));
}

} // namespace

// Plays videos through a real StoryVideoPlayback and watches one thing above all: how often
// completed is emitted. Each test attaches its spy before start(), since completion can come
// inside that call, and then waits past the relevant timers to catch a second emission.
class StoryVideoPlaybackTest : public QObject {
    Q_OBJECT

private:
    // Fresh per test, so no copy of an earlier test is reused.
    std::unique_ptr<QTemporaryDir> cache_;

    // Builds a playback that is configured but not started. It reads cache_, so init() must have
    // run; a test that wants its own file in the cache writes it there before calling start().
    std::unique_ptr<StoryVideoPlayback> makePlayback(const QString& assetName, bool reduceMotion)
    {
        auto playback = std::make_unique<StoryVideoPlayback>();
        playback->setVideoSource(StoryVideoSource(cache_->path()));
        playback->setAssetName(assetName);
        // Set by name through the property system, so the string must match the declared property.
        // A misspelt name would only create a dynamic property and leave the real setting
        // unchanged.
        playback->setProperty("reduceMotion", reduceMotion);
        return playback;
    }

private slots:
    void initTestCase()
    {
        // GLib picks a handler only if its mask covers all flags of a message. Without the fatal
        // and recursion bits, a critical that carries either of them would bypass recordCritical.
        g_log_set_handler("GStreamer", GLogLevelFlags(G_LOG_LEVEL_CRITICAL | G_LOG_FLAG_FATAL | G_LOG_FLAG_RECURSION),
                          recordCritical, nullptr);
    }

    // Qt Test runs this before every test function and data row. Assigning the new directory
    // destroys the previous one, which also removes its files from disk.
    void init() { cache_ = std::make_unique<QTemporaryDir>(); }

    void theShippedVideoIsCopiedOnceAndThenUsedAsItIs()
    {
        const StoryVideoSource source(cache_->path());
        const auto url = source.resolve(QStringLiteral("mnemonic"));
        // The macro returns from the test on failure, so the dereference below is reached only
        // with a URL.
        QVERIFY(url);
        QFile copy(url->toLocalFile());
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QFile shipped(StoryVideoSource::resourcePath(QStringLiteral("mnemonic")));
        QVERIFY(shipped.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), shipped.readAll());
        copy.close();

        // Replaces the copy with a marker that differs from the shipped bytes. A second resolve()
        // that copied again would overwrite it, so finding "kept" afterwards shows that the
        // existing file was left alone.
        QVERIFY(copy.open(QIODevice::WriteOnly | QIODevice::Truncate));
        copy.write("kept");
        copy.close();
        QCOMPARE(source.resolve(QStringLiteral("mnemonic")), url);
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), QByteArray("kept"));
    }

    void aMissingVideoCompletesAtOnceWithoutShowing()
    {
        const auto playback = makePlayback(QStringLiteral("no-such-video"), false);
        QSignalSpy completed(playback.get(), &StoryVideoPlayback::completed);
        playback->start();
        // Read with no event loop in between, so start() itself has to emit the signal when there
        // is no video to play.
        QCOMPARE(completed.count(), 1);
        QVERIFY(!playback->isVisible());
        QVERIFY(!playback->hasPlayer());
        // Finishing a playback that has already completed must not schedule another completion.
        // The wait gives a wrongly started timer time to fire before the count is read again.
        playback->finish();
        QVERIFY(testing::waitPastTimers(StoryVideoPlayback::fadeOutCompletionMs));
        QCOMPARE(completed.count(), 1);
    }

    void playsToTheEndAndCompletesOnce_data()
    {
        QTest::addColumn<bool>("reduceMotion");
        QTest::newRow("with the fade-out") << false;
        QTest::newRow("reduce motion") << true;
    }

    void playsToTheEndAndCompletesOnce()
    {
        QFETCH(bool, reduceMotion);
        const auto playback = makePlayback(QStringLiteral("mnemonic"), reduceMotion);
        QSignalSpy completed(playback.get(), &StoryVideoPlayback::completed);
        playback->start();
        QVERIFY(playback->isVisible());
        QVERIFY(playback->hasPlayer());
        QUORVANE_TRY_COMPARE(completed.count(), 1);
        // The player is already released when the completion is seen, not merely when the playback
        // is destroyed.
        QVERIFY(!playback->hasPlayer());
        // Past the fade-out and the end watch: neither reports again.
        QVERIFY(testing::waitPastTimers(StoryVideoPlayback::endQuietMs));
        QCOMPARE(completed.count(), 1);
    }

    // The first finish() hides the video at once but reports later. The second call falls within
    // that delay and must not lead to a second report.
    void skippingTwiceCompletesOnce()
    {
        const auto playback = makePlayback(QStringLiteral("mnemonic"), false);
        QSignalSpy completed(playback.get(), &StoryVideoPlayback::completed);
        playback->start();
        playback->finish();
        playback->finish();
        QVERIFY(!playback->isVisible());
        QUORVANE_TRY_COMPARE(completed.count(), 1);
        QVERIFY(testing::waitPastTimers(StoryVideoPlayback::fadeOutCompletionMs));
        QCOMPARE(completed.count(), 1);
    }

    void removedDuringTheFadeReportsNothing()
    {
        const auto playback = makePlayback(QStringLiteral("mnemonic"), false);
        QSignalSpy completed(playback.get(), &StoryVideoPlayback::completed);
        playback->start();
        playback->finish();
        // Stopping after finish() cancels the pending completion. Waiting beyond the fade-out time
        // is what makes the zero below meaningful, because a surviving timer would have fired by
        // then.
        playback->stop();
        QVERIFY(testing::waitPastTimers(StoryVideoPlayback::fadeOutCompletionMs));
        QCOMPARE(completed.count(), 0);
    }

    void anUnplayableFileIsReportedAndCompletes()
    {
        // Writes 4096 meaningless bytes where the cached copy of "broken" would lie. As an
        // existing copy is used unchanged, the player is handed this file, and its failure to play
        // must still end in a completion so that the story can go on.
        QFile broken(StoryVideoSource(cache_->path()).cachedFilePath(QStringLiteral("broken")));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write(QByteArray(4096, 'x'));
        broken.close();
        const auto playback = makePlayback(QStringLiteral("broken"), true);
        QSignalSpy completed(playback.get(), &StoryVideoPlayback::completed);
        playback->start();
        QUORVANE_TRY_COMPARE(completed.count(), 1);
    }

    // Shown in a window as the game shows it: with a video sink in the
    // pipeline, a call at the wrong moment makes GStreamer complain.
    void aShownVideoEndsWithoutMisusingTheBackend_data()
    {
        QTest::addColumn<bool>("reduceMotion");
        QTest::addColumn<bool>("skipped");
        QTest::newRow("played out") << false << false;
        QTest::newRow("played out, reduce motion") << true << false;
        QTest::newRow("skipped while playing") << false << true;
    }

    void aShownVideoEndsWithoutMisusingTheBackend()
    {
        QFETCH(bool, reduceMotion);
        QFETCH(bool, skipped);
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport QtMultimedia\n"
                          "Window { width: 320; height: 180; visible: true; VideoOutput { anchors.fill: parent } }",
                          QUrl());
        std::unique_ptr<QObject> root(component.create());
        auto* window = qobject_cast<QQuickWindow*>(root.get());
        QVERIFY2(window, qPrintable(component.errorString()));
        QVERIFY(testing::waitForExposed(window));
        // The list is shared by the whole run, so it is emptied here to count only what this row
        // causes.
        gstreamerCriticals.clear();

        auto playback = makePlayback(QStringLiteral("mnemonic"), reduceMotion);
        // The VideoOutput is the only item declared in the window, hence the first child of its
        // content item.
        playback->setVideoOutput(window->contentItem()->childItems().first());
        QSignalSpy completed(playback.get(), &StoryVideoPlayback::completed);
        playback->start();
        // Becomes null when the player is destroyed, which lets the test observe the deletion
        // after the playback itself is gone.
        const QPointer<QMediaPlayer> player = playback->player();
        if (skipped) {
            // Waits until playback has really advanced, so the skip hits a running pipeline and
            // not one that is still loading.
            QUORVANE_TRY_VERIFY(playback->player()->position() > 0);
            playback->finish();
        }
        QUORVANE_TRY_COMPARE(completed.count(), 1);
        QCOMPARE(gstreamerCriticals, QStringList());
        // The view goes, its video sink with it, and then the player, as in the game.
        delete root.release();
        QCOMPARE(gstreamerCriticals, QStringList());
        playback.reset();
        // The player may outlive its playback for a moment, so its deletion is awaited. Only then
        // does the last comparison cover criticals raised during its teardown.
        QUORVANE_TRY_VERIFY(player.isNull());
        QCOMPARE(gstreamerCriticals, QStringList());
    }

    // The rows pin a tolerance of 50: with a duration of 4000, position 3950 counts as the end and
    // 3949 does not. A zero duration needs its own rule, since 0 >= 0 - 50 would otherwise report
    // the end at the very start.
    void theEndIsThePositionAtTheDuration_data()
    {
        QTest::addColumn<qint64>("position");
        QTest::addColumn<qint64>("duration");
        QTest::addColumn<bool>("atEnd");
        QTest::newRow("start") << qint64(0) << qint64(4000) << false;
        QTest::newRow("just short") << qint64(3949) << qint64(4000) << false;
        QTest::newRow("within the tolerance") << qint64(3950) << qint64(4000) << true;
        QTest::newRow("past it") << qint64(4010) << qint64(4000) << true;
        QTest::newRow("duration unknown") << qint64(0) << qint64(0) << false;
    }

    void theEndIsThePositionAtTheDuration()
    {
        QFETCH(qint64, position);
        QFETCH(qint64, duration);
        QFETCH(bool, atEnd);
        QCOMPARE(StoryVideoPlayback::isPositionAtEnd(position, duration), atEnd);
    }
};

} // namespace quorvane

// Needs a GUI application, because one of the tests opens a QQuickWindow.
QTEST_MAIN(quorvane::StoryVideoPlaybackTest)
#include "StoryVideoPlaybackTest.moc"
