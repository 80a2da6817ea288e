// SPDX-License-Identifier: GPL-3.0-or-later
#include "StoryVideoPlayback.h"

#include "ui/feedback/AudioOutputGate.h"

#include <cstdio>

namespace quorvane {
namespace {

// Qt 6.4's GStreamer player does not ignore a pause when it is not playing:
// at the end of the media it seeks back to the start with a segment that
// GStreamer rejects ("gst_segment_do_seek: assertion 'start <= stop'").
void pauseIfPlaying(QMediaPlayer& player)
{
    if (player.playbackState() == QMediaPlayer::PlayingState)
        player.pause();
}

} // namespace

StoryVideoPlayback::StoryVideoPlayback(QObject* parent)
    : QObject(parent)
{
    endWatch_.setSingleShot(true);
    connect(&endWatch_, &QTimer::timeout, this, [this] {
        if (player_ && isPositionAtEnd(player_->position(), player_->duration()))
            finish();
    });
    completionDelay_.setSingleShot(true);
    connect(&completionDelay_, &QTimer::timeout, this, [this] {
        releasePlayer();
        emit completed();
    });
}

StoryVideoPlayback::~StoryVideoPlayback()
{
    releasePlayer();
    // Deleted later: the video view, going in the same turn, drops its sink first.
    if (releasedPlayer_) {
        releasedPlayer_.release()->deleteLater();
        if (releasedAudio_)
            releasedAudio_.release()->deleteLater();
    }
}

void StoryVideoPlayback::setAssetName(const QString& name)
{
    if (name == assetName_)
        return;
    assetName_ = name;
    emit assetNameChanged();
}

void StoryVideoPlayback::setVideoOutput(QObject* output)
{
    if (output == videoOutput_)
        return;
    videoOutput_ = output;
    if (player_)
        player_->setVideoOutput(output);
    emit videoOutputChanged();
}

bool StoryVideoPlayback::isPositionAtEnd(qint64 position, qint64 duration)
{
    return duration > 0 && position >= duration - endToleranceMs;
}

void StoryVideoPlayback::start()
{
    if (player_ || hasCompleted_ || isDismissing_)
        return;
    const std::optional<QUrl> url = source_.resolve(assetName_);
    if (!url) {
        // Not shipped: the owner goes on as if it had been watched.
        hasCompleted_ = true;
        isDismissing_ = true;
        emit stateChanged();
        emit completed();
        return;
    }
    player_ = std::make_unique<QMediaPlayer>();
    if (videoOutput_)
        player_->setVideoOutput(videoOutput_.data());
    connect(player_.get(), &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::EndOfMedia)
            finish();
        else if (status == QMediaPlayer::InvalidMedia)
            reportFailure(QStringLiteral("invalid media"));
    });
    connect(player_.get(), &QMediaPlayer::errorOccurred, this,
            [this](QMediaPlayer::Error, const QString& message) { reportFailure(message); });
    connect(player_.get(), &QMediaPlayer::positionChanged, this, &StoryVideoPlayback::watchPosition);
    isVisible_ = true;
    emit stateChanged();
    // The picture waits for the gate's answer (at once when the sound output
    // is known to open); without sound the video plays on its own.
    AudioOutputGate::instance().ask(this, [this, showing = player_.get(), source = *url](bool open) {
        // Skipped or gone meanwhile: nothing to start.
        if (player_.get() != showing || isDismissing_)
            return;
        if (open) {
            audio_ = std::make_unique<QAudioOutput>();
            player_->setAudioOutput(audio_.get());
        }
        player_->setSource(source);
        player_->setPosition(0);
        player_->play();
    });
}

void StoryVideoPlayback::watchPosition(qint64 position)
{
    // Restarted on every move, so it fires only once the position has come
    // to rest at the end.
    if (position != lastPosition_ && player_ && isPositionAtEnd(position, player_->duration()))
        endWatch_.start(endQuietMs);
    lastPosition_ = position;
}

void StoryVideoPlayback::reportFailure(const QString& reason)
{
    // A video that cannot be played would otherwise leave a black screen with
    // nothing to end it when there is no skip button.
    std::printf("StoryVideoPlayerView: Failed to play %s (%s)\n", qPrintable(assetName_), qPrintable(reason));
    std::fflush(stdout);
    finish();
}

void StoryVideoPlayback::finish()
{
    if (isDismissing_)
        return;
    isDismissing_ = true;
    endWatch_.stop();
    if (player_)
        pauseIfPlaying(*player_);
    if (reduceMotion_) {
        releasePlayer();
        emit stateChanged();
        emit completed();
        return;
    }
    isVisible_ = false;
    emit stateChanged();
    completionDelay_.start(fadeOutCompletionMs);
}

void StoryVideoPlayback::stop()
{
    // A view removed during its fade-out reports nothing.
    completionDelay_.stop();
    releasePlayer();
}

void StoryVideoPlayback::releasePlayer()
{
    endWatch_.stop();
    if (!player_)
        return;
    player_->disconnect(this);
    pauseIfPlaying(*player_);
    releasedPlayer_ = std::move(player_);
    releasedAudio_ = std::move(audio_);
    emit stateChanged();
}

} // namespace quorvane
