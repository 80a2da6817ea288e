// SPDX-License-Identifier: GPL-3.0-or-later
#include "MediaMusicTrack.h"
#include "MusicPlayer.h"
#include "TemporarySettings.h"
#include "core/Scheduler.h"
#include "support/WaitBound.h"
#include "support/WaitPastTimers.h"
#include "ui/feedback/AudioOutputGate.h"

#include <QAnimationDriver>
#include <QElapsedTimer>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <optional>

namespace quorvane {

// Plays the shipped music for real, into the tests' own sound output, which
// reaches no device: the gate is told to let sound play there. Run with
// QUORVANE_REAL_SOUND_OUTPUT set, it plays into the machine's output as the
// game does, and skips what needs sound when no device answers in time.
class MediaMusicTrackTest : public QObject {
    Q_OBJECT

    static bool onRealOutput() { return qEnvironmentVariableIsSet("QUORVANE_REAL_SOUND_OUTPUT"); }

    // Waits for the gate's answer for the sound output, as a track does.
    static bool outputOpens()
    {
        std::optional<bool> answer;
        QObject context;
        AudioOutputGate::instance().ask(&context, [&answer](bool open) { answer = open; });
        return testing::waitFor([&] { return answer.has_value(); }, "the sound output's check") && *answer;
    }

private slots:
    void initTestCase()
    {
        if (!onRealOutput()) {
            AudioOutputGate::instance().setAnswerBound(testing::waitMilliseconds());
            AudioOutputGate::instance().setPlaysWithoutDevice(true);
        }
    }

    void init()
    {
        const QByteArray test(QTest::currentTestFunction());
        if (test == "musicWithoutSoundDeviceIsStartedOncePerRequest")
            return;
        AudioOutputGate::instance().setPlaysWithoutDevice(!onRealOutput());
        if (!outputOpens())
            QSKIP("no sound device took the output in time");
    }

    void shippedPiecesPlayToTheirEnd_data()
    {
        QTest::addColumn<QString>("name");
        for (const char* name : {"music/DozodavUvavove", "music/DozodavUvavove2", "music/chapter1_result_layer"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    void shippedPiecesPlayToTheirEnd()
    {
        QFETCH(QString, name);
        std::unique_ptr<MusicTrack> track(MusicPlayer::loadResourceTrack(name, nullptr));
        QVERIFY(track);
        QSignalSpy finished(track.get(), &MusicTrack::finished);
        QSignalSpy failed(track.get(), &MusicTrack::failed);
        track->play();
        // The end is seen by the media backend or by the stall watch.
        QUORVANE_TRY_COMPARE(finished.count(), 1);
        QCOMPARE(failed.count(), 0);
    }

    // While any animation runs on Qt's animation clock, the game's window
    // draws a frame at every tick of it: a fade of the music's volume must
    // not, or the whole window is drawn again for as long as a sound fades.
    void aVolumeFadeLeavesTheAnimationClockAlone()
    {
        QAnimationDriver clock; // stands in for the window's
        clock.install();
        QSignalSpy started(&clock, &QAnimationDriver::started);
        QPointer<MediaMusicTrack> track(
            static_cast<MediaMusicTrack*>(MusicPlayer::loadResourceTrack(QStringLiteral("music/DozodavUvavove"), nullptr)));
        QVERIFY(track);
        track->setVolume(0.0f);
        track->fadeVolume(0.6f, 200);
        QVERIFY(track->volume() < 0.6f);
        QUORVANE_TRY_VERIFY(qAbs(track->volume() - 0.6f) < 1e-4f);
        QCOMPARE(started.count(), 0);
        clock.uninstall();
        track->release();
        QUORVANE_TRY_VERIFY(track.isNull());
    }

    // A fade is heard as a glide, not a cut: on a manual clock, the volume
    // moves at every step, one way, between its ends, until the step at or
    // past the fade's length puts it on its target.
    void aFadeGlidesAtEveryStep_data()
    {
        QTest::addColumn<float>("from");
        QTest::addColumn<float>("to");
        QTest::addColumn<int>("milliseconds");
        QTest::newRow("in") << 0.0f << 0.6f << 400;
        QTest::newRow("out") << 0.8f << 0.0f << 1000;
    }

    void aFadeGlidesAtEveryStep()
    {
        QFETCH(float, from);
        QFETCH(float, to);
        QFETCH(int, milliseconds);
        ManualScheduler steps;
        MediaMusicTrack track(QUrl(), steps, steps.clock());
        track.setVolume(from);
        track.fadeVolume(to, milliseconds);
        QCOMPARE(track.volume(), from);
        const int stepsWanted = (milliseconds + 15) / 16; // one every 16 ms
        float last = from;
        int step = 0;
        while (const std::optional<Clock::TimePoint> due = steps.nextDueTime()) {
            QVERIFY2(step < stepsWanted, "the fade goes on past its length");
            steps.advance(*due - steps.now());
            ++step;
            const float volume = track.volume();
            const QByteArray course = QByteArray::number(last) + " to " + QByteArray::number(volume) + " at step "
                + QByteArray::number(step);
            QVERIFY2(to > from ? volume > last : volume < last, course.constData());
            QVERIFY2(std::min(from, to) <= volume && volume <= std::max(from, to), course.constData());
            last = volume;
        }
        QCOMPARE(step, stepsWanted);
        QCOMPARE(last, to);
    }

    // With no sound device the music is not started at all: the player is
    // silent at once, and nothing starts it again (not the end of a piece
    // playing to no one, nor a timer) until the game asks for music anew.
    void musicWithoutSoundDeviceIsStartedOncePerRequest()
    {
        AudioOutputGate::instance().setPlaysWithoutDevice(false);
        if (outputOpens())
            QSKIP("a sound device answers here");
        testing::TemporarySettings settings;
        int loads = 0;
        MusicPlayer music([&loads](const QString& name, QObject* parent) {
            ++loads;
            return MusicPlayer::loadResourceTrack(name, parent);
        });
        for (int request = 1; request <= 2; ++request) {
            music.startBackgroundMusic();
            QCOMPARE(loads, request);
            QUORVANE_TRY_VERIFY(!music.isPlaying());
            QVERIFY(!music.backgroundPlayer());
            if (request == 1) {
                // Past the end a piece playing to no one would have had.
                QVERIFY(testing::waitPastTimers(8000));
                QCOMPARE(loads, 1);
            }
        }
    }

    // Destroying the media player while it still opens its file crashes the
    // backend: a track released then waits for the file, and then goes.
    void aTrackReleasedWhileOpeningGoesOnceOpen()
    {
        QPointer<MediaMusicTrack> track(
            static_cast<MediaMusicTrack*>(MusicPlayer::loadResourceTrack(QStringLiteral("music/DozodavUvavove"), nullptr)));
        QVERIFY(track);
        track->play();
        const bool opening = track->player().mediaStatus() == QMediaPlayer::LoadingMedia;
        track->release();
        if (opening) {
            // The backend's status reports arrive as queued events: none has been handled yet.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(track);
        }
        QUORVANE_TRY_VERIFY(track.isNull());
    }

    // As the background music goes from piece to piece: each track that
    // ends is let go as the next one starts opening, several chains at once
    // while the event loop is busy, as it is while the game draws. Without a
    // sound device Qt 6.4's GStreamer player left a stopped player's decoder
    // to be torn down inside the player's own destructor, whose pad-removed
    // callback then ran on the half-destroyed player and crashed the game.
    void tracksReleasedAtTheirEndAllGo()
    {
        constexpr int chains = 6;
        constexpr int releasesWanted = 60;
        int released = 0;
        QList<QPointer<MusicTrack>> tracks;
        std::function<void(MusicTrack*)> next = [&](MusicTrack* ended) {
            if (released >= releasesWanted)
                return;
            MusicTrack* track = MusicPlayer::loadResourceTrack(QStringLiteral("music/chapter1_result_layer"), nullptr);
            QVERIFY(track);
            tracks.append(track);
            connect(track, &MusicTrack::finished, this, [&, track] { next(track); }, Qt::QueuedConnection);
            track->play();
            if (ended) {
                ++released;
                ended->release();
            }
        };
        QTimer busy;
        connect(&busy, &QTimer::timeout, this, [] {
            QElapsedTimer spent;
            spent.start();
            while (spent.elapsed() < 25) {
            }
        });
        busy.start(30);
        for (int i = 0; i < chains; ++i)
            next(nullptr);
        // Each release waited for in turn: the whole run takes minutes.
        while (released < releasesWanted) {
            const int before = released;
            QVERIFY(testing::waitFor([&] { return released > before; }, "the next track to end and go"));
        }
        busy.stop();
        // The last of each chain still plays: they go the same way.
        for (const QPointer<MusicTrack>& track : std::as_const(tracks))
            if (track)
                track->release();
        QUORVANE_TRY_VERIFY(std::ranges::all_of(tracks, [](const auto& track) { return track.isNull(); }));
    }
};

} // namespace quorvane

QTEST_GUILESS_MAIN(quorvane::MediaMusicTrackTest)
#include "MediaMusicTrackTest.moc"
