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
// The output is opened only once AudioOutputGate says it opens in time; a
// play asked for before waits, and a sound the gate turns down fails.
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
    QUrl source() const { return source_; }

signals:
    // The file turned out to be no sound the player can decode, or the sound
    // output may not be opened.
    void failed();

private:
    void openOutput();

    QUrl source_;
    QAudioOutput output_;
    QMediaPlayer player_;
    bool outputOpen_ = false;
    bool playWanted_ = false;
    bool released_ = false;
};

} // namespace quorvane
