// SPDX-License-Identifier: GPL-3.0-or-later
#include "MediaMusicTrack.h"

#include "ui/feedback/MediaPlayerSafety.h"

#include <algorithm>

namespace quorvane {
namespace {

constexpr int kStallTickMilliseconds = 100;
constexpr int kStallTicks = 5;              // half a second at the end
constexpr qint64 kEndToleranceMilliseconds = 50;
constexpr int kFadeStepMilliseconds = 16; // as often as a display's frames

} // namespace

MediaMusicTrack::MediaMusicTrack(const QUrl& source, QObject* parent)
    : MusicTrack(parent)
{
    player_.setAudioOutput(&output_);
    fade_.setInterval(kFadeStepMilliseconds);
    fade_.setTimerType(Qt::PreciseTimer);
    connect(&fade_, &QTimer::timeout, this, &MediaMusicTrack::stepFade);
    connect(&player_, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::EndOfMedia && !looping_)
            finishOnce();
    });
    reportMediaFailures(player_, this, [this] { emit failed(); });
    stallWatch_.setInterval(kStallTickMilliseconds);
    connect(&stallWatch_, &QTimer::timeout, this, &MediaMusicTrack::checkForStall);
    player_.setSource(source);
}

MediaMusicTrack::~MediaMusicTrack()
{
    clearBeforeDestruction(player_, this);
}

void MediaMusicTrack::play()
{
    hasFinished_ = false;
    lastPosition_ = -1;
    unchangedTicks_ = 0;
    player_.play();
    stallWatch_.start();
}

void MediaMusicTrack::stop()
{
    stallWatch_.stop();
    fade_.stop();
    player_.stop();
}

void MediaMusicTrack::release()
{
    // Silent at once; stopped and deleted once the file is open.
    stallWatch_.stop();
    fade_.stop();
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
    fade_.stop();
    output_.setVolume(volume);
}

void MediaMusicTrack::fadeVolume(float target, int milliseconds)
{
    fadeFrom_ = output_.volume();
    fadeTo_ = target;
    fadeMilliseconds_ = std::max(1, milliseconds);
    fadeClock_.start();
    fade_.start();
}

void MediaMusicTrack::stepFade()
{
    const float progress = std::min(1.0f, float(fadeClock_.elapsed()) / float(fadeMilliseconds_));
    output_.setVolume(fadeFrom_ + (fadeTo_ - fadeFrom_) * progress);
    if (progress >= 1.0f)
        fade_.stop();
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
