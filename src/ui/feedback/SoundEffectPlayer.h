// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QObject>
#include <QUrl>

namespace quorvane {

// One short sound, decoded once and rewound for every later play. It plays
// through the media player rather than QSoundEffect: Qt 6.4's own PulseAudio
// stream, which QSoundEffect writes to, aborts the game at times (a null
// stream asked for its free space, the sound server's main loop corrupted),
// while the media player hands the sound to GStreamer's PulseAudio sink.
class SoundEffectPlayer : public QObject {
    Q_OBJECT

public:
    explicit SoundEffectPlayer(const QUrl& source, QObject* parent = nullptr);
    ~SoundEffectPlayer() override;

    // From the start, also when it is still playing: a sound is restarted,
    // never layered over itself.
    void playFromStart();

    // Silent at once; deleted now, or once its file is open.
    void release();

    bool isLoaded() const;
    bool isPlaying() const { return player_.playbackState() == QMediaPlayer::PlayingState; }
    QUrl source() const { return player_.source(); }

signals:
    // The file turned out to be no sound the player can decode.
    void failed();

private:
    QAudioOutput output_;
    QMediaPlayer player_;
};

} // namespace quorvane
