// SPDX-License-Identifier: GPL-3.0-or-later
#include "MediaMusicTrack.h"

#include "ui/feedback/AudioOutputGate.h"
#include "ui/feedback/MediaPlayerSafety.h"

#include <QPointer>

#include <algorithm>
#include <chrono>

namespace quorvane {
namespace {

constexpr int kStallTickMilliseconds = 100;
constexpr int kStallTicks = 5;              // half a second at the end
constexpr qint64 kEndToleranceMilliseconds = 50;
constexpr std::chrono::milliseconds kFadeStep{16}; // as often as a display's frames

// A fade's progress must not jump when the wall clock is set.
class MonotonicClock final : public Clock {
public:
    TimePoint now() const override { return TimePoint(std::chrono::steady_clock::now().time_since_epoch()); }
};

const MonotonicClock& monotonicClock()
{
    static const MonotonicClock clock;
    return clock;
}

} // namespace

MediaMusicTrack::MediaMusicTrack(const QUrl& source, QObject* parent)
    : MediaMusicTrack(source, ownFadeSteps_, monotonicClock(), parent)
{
}

MediaMusicTrack::MediaMusicTrack(const QUrl& source, Scheduler& fadeSteps, const Clock& fadeClock, QObject* parent)
    : MusicTrack(parent)
    , fadeSteps_(fadeSteps)
    , fadeClock_(fadeClock)
{
    connect(&player_, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::EndOfMedia && !looping_)
            finishOnce();
    });
    reportMediaFailures(player_, this, [this] { emit failed(); });
    stallWatch_.setInterval(kStallTickMilliseconds);
    connect(&stallWatch_, &QTimer::timeout, this, &MediaMusicTrack::checkForStall);
    AudioOutputGate::instance().ask(this, [this, source](bool open) {
        // A track let go meanwhile waits only for its deletion.
        if (released_)
            return;
        if (open)
            openOutput(source);
        else
            emit failed();
    });
}

MediaMusicTrack::~MediaMusicTrack()
{
    clearBeforeDestruction(player_, this);
}

void MediaMusicTrack::openOutput(const QUrl& source)
{
    player_.setAudioOutput(&output_);
    player_.setSource(source);
    outputOpen_ = true;
    if (playWanted_)
        startPlaying();
}

void MediaMusicTrack::play()
{
    playWanted_ = true;
    if (outputOpen_)
        startPlaying();
}

void MediaMusicTrack::startPlaying()
{
    hasFinished_ = false;
    lastPosition_ = -1;
    unchangedTicks_ = 0;
    player_.play();
    stallWatch_.start();
}

void MediaMusicTrack::stop()
{
    playWanted_ = false;
    stallWatch_.stop();
    stopFade();
    player_.stop();
}

void MediaMusicTrack::release()
{
    // Silent at once; stopped and deleted once the file is open.
    released_ = true;
    playWanted_ = false;
    stallWatch_.stop();
    stopFade();
    output_.setVolume(0);
    deleteOnceOpen(player_, this);
}

void MediaMusicTrack::setLooping(bool looping)
{
    looping_ = looping;
    player_.setLoops(looping ? QMediaPlayer::Infinite : QMediaPlayer::Once);
}

void MediaMusicTrack::setVolume(float volume)
{
    stopFade();
    output_.setVolume(volume);
}

void MediaMusicTrack::fadeVolume(float target, int milliseconds)
{
    stopFade();
    fadeFrom_ = output_.volume();
    fadeTo_ = target;
    fadeLength_ = std::chrono::milliseconds(std::max(1, milliseconds));
    fadeStart_ = fadeClock_.now();
    scheduleFadeStep();
}

void MediaMusicTrack::scheduleFadeStep()
{
    // The scheduler may outlive the track (a test's): the step checks first.
    fadeSteps_.postDelayed(kFadeStep, [track = QPointer<MediaMusicTrack>(this), generation = fadeGeneration_] {
        if (track && track->fadeGeneration_ == generation)
            track->stepFade();
    });
}

void MediaMusicTrack::stepFade()
{
    const double elapsed = std::chrono::duration<double>(fadeClock_.now() - fadeStart_).count();
    const double progress = std::min(1.0, elapsed / std::chrono::duration<double>(fadeLength_).count());
    output_.setVolume(float(fadeFrom_ + (fadeTo_ - fadeFrom_) * progress));
    if (progress < 1.0)
        scheduleFadeStep();
}

void MediaMusicTrack::checkForStall()
{
    const qint64 duration = player_.duration();
    const qint64 position = player_.position();
    const bool atEnd = duration > 0 && position >= duration - kEndToleranceMilliseconds;
    unchangedTicks_ = (atEnd && position == lastPosition_) ? unchangedTicks_ + 1 : 0;
    lastPosition_ = position;
    if (!looping_ && unchangedTicks_ >= kStallTicks)
        finishOnce();
}

void MediaMusicTrack::finishOnce()
{
    stallWatch_.stop();
    if (hasFinished_)
        return;
    hasFinished_ = true;
    emit finished();
}

} // namespace quorvane
