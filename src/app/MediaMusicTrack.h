// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MusicTrack.h"
#include "core/Clock.h"
#include "core/Scheduler.h"
#include "ui/bridge/QtScheduler.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>

namespace quorvane {

// A music file played through QMediaPlayer. The media backend sometimes never
// reports the end of a file, so a track that sits at its end without moving
// for half a second counts as finished as well.
//
// A volume fade steps on a timer of its own, not on Qt's animation clock:
// while any animation runs, the window draws a frame at every tick of that
// clock, and a sound's fade would redraw the whole window in software for
// its whole length. Its steps and the time it reads come from a scheduler
// and a clock: by default a Qt timer and the monotonic clock, in tests a
// ManualScheduler and its clock, so a fade's course can be followed step by
// step.
//
// The player opens the sound output only once AudioOutputGate says that it
// opens in time; until then a play() waits. When it says no, the track
// fails: it stays silent and plays nothing later.
class MediaMusicTrack final : public MusicTrack {
    Q_OBJECT

public:
    explicit MediaMusicTrack(const QUrl& source, QObject* parent = nullptr);
    // Both must outlive the track.
    MediaMusicTrack(const QUrl& source, Scheduler& fadeSteps, const Clock& fadeClock, QObject* parent = nullptr);
    ~MediaMusicTrack() override;

    void play() override;
    void stop() override;
    void rewind() override { player_.setPosition(0); }
    void setLooping(bool looping) override;
    void setVolume(float volume) override;
    void fadeVolume(float target, int milliseconds) override;
    // Qt 6.4's GStreamer player crashes when it is destroyed while it is
    // still opening its file (its type finding calls back into the deleted
    // player), so a track released then goes only once the file is open.
    void release() override;

    float volume() const { return output_.volume(); }
    QMediaPlayer& player() { return player_; }

private:
    void openOutput(const QUrl& source);
    void startPlaying();
    void checkForStall();
    void finishOnce();
    void stopFade() { ++fadeGeneration_; }
    void scheduleFadeStep();
    void stepFade();

    QAudioOutput output_;
    QMediaPlayer player_;
    QtScheduler ownFadeSteps_;
    Scheduler& fadeSteps_;
    const Clock& fadeClock_;
    // A step scheduled for an earlier fade, or before a stop, sees a newer
    // generation and does nothing.
    quint64 fadeGeneration_ = 0;
    Clock::TimePoint fadeStart_{};
    Clock::Duration fadeLength_{1};
    float fadeFrom_ = 0;
    float fadeTo_ = 0;
    QTimer stallWatch_;
    qint64 lastPosition_ = -1;
    int unchangedTicks_ = 0;
    bool looping_ = false;
    bool hasFinished_ = false;
    bool outputOpen_ = false;
    bool playWanted_ = false;
    bool released_ = false;
};

} // namespace quorvane
