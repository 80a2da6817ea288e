// SPDX-License-Identifier: GPL-3.0-or-later
#include "MediaMusicTrack.h"
#include "MusicPlayer.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

namespace quorvane {

// Plays the shipped music for real; needs an audio device (the test command's
// null sink) and skips without one.
class MediaMusicTrackTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        if (QMediaDevices::audioOutputs().isEmpty())
            QSKIP("no audio output (start a PulseAudio null sink)");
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
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 30000);
        QCOMPARE(failed.count(), 0);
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
        QTRY_VERIFY_WITH_TIMEOUT(track.isNull(), 10000);
    }
};

} // namespace quorvane

QTEST_GUILESS_MAIN(quorvane::MediaMusicTrackTest)
#include "MediaMusicTrackTest.moc"
