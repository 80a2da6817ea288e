// SPDX-License-Identifier: GPL-3.0-or-later
#include "MusicPlayer.h"

#include "GuardedPreferences.h"
#include "MediaMusicTrack.h"

#include <QFile>

namespace quorvane {
namespace {

// On when nothing usable is stored. INI-backed preferences give back text.
bool readStoredPreference()
{
    const QVariant stored = GuardedPreferences::instance().value(QString::fromLatin1(MusicPlayer::settingsKey));
    if (stored.typeId() == QMetaType::Bool)
        return stored.toBool();
    if (stored.typeId() == QMetaType::QString && (stored == "true" || stored == "false"))
        return stored == "true";
    return true;
}

} // namespace

MusicPlayer::MusicPlayer(QObject* parent)
    : MusicPlayer(&MusicPlayer::loadResourceTrack, parent)
{
}

MusicPlayer::MusicPlayer(TrackLoader load, QObject* parent)
    : QObject(parent)
    , load_(std::move(load))
    , isMusicEnabled_(readStoredPreference())
{
    resultLayerTimer_.setSingleShot(true);
    connect(&resultLayerTimer_, &QTimer::timeout, this, &MusicPlayer::startResultLayer);
}

void MusicPlayer::setMusicEnabled(bool enabled)
{
    const bool changed = enabled != isMusicEnabled_;
    isMusicEnabled_ = enabled;
    if (changed)
        emit isMusicEnabledChanged();
    GuardedPreferences::instance().setValue(QString::fromLatin1(settingsKey), enabled);
    if (enabled)
        startBackgroundMusic();
    else
        stopBackgroundMusic();
}

void MusicPlayer::startBackgroundMusic()
{
    stopResultLayer();
    if (!isMusicEnabled_)
        return;
    MusicTrack* track = load_(QString::fromLatin1(backgroundTracks[static_cast<std::size_t>(currentTrackIndex_)]), this);
    if (!track)
        return;
    // Queued: the next piece starts from the event loop, not inside the
    // finished track's own signal.
    connect(track, &MusicTrack::finished, this, [this, track] { advanceToNextTrack(track); }, Qt::QueuedConnection);
    connect(track, &MusicTrack::failed, this, [this, track] {
        if (backgroundPlayer_ != track)
            return;
        backgroundPlayer_ = nullptr;
        track->release();
        setPlaying(false);
    });
    track->setVolume(0);
    track->play();
    track->fadeVolume(backgroundVolume, backgroundFadeInMilliseconds);

    if (backgroundPlayer_)
        backgroundPlayer_->release();
    backgroundPlayer_ = track;
    setPlaying(true);
}

void MusicPlayer::stopBackgroundMusic()
{
    stopResultLayer();
    if (!backgroundPlayer_)
        return;
    fadeOutAndRelease(backgroundPlayer_, backgroundFadeOutMilliseconds);
    backgroundPlayer_ = nullptr;
    QTimer::singleShot(backgroundFadeOutMilliseconds, this, [this] {
        if (!backgroundPlayer_)
            setPlaying(false);
    });
}

void MusicPlayer::stopResultLayer()
{
    resultLayerTimer_.stop();
    if (!resultLayerPlayer_)
        return;
    fadeOutAndRelease(resultLayerPlayer_, resultLayerFadeOutMilliseconds);
    resultLayerPlayer_ = nullptr;
}

void MusicPlayer::scheduleResultLayer(int delayMilliseconds)
{
    stopResultLayer();
    if (!isMusicEnabled_)
        return;
    resultLayerTimer_.start(std::max(0, delayMilliseconds));
}

void MusicPlayer::startResultLayer()
{
    if (!isMusicEnabled_)
        return;
    if (resultLayerPlayer_) {
        resultLayerPlayer_->rewind();
        resultLayerPlayer_->setLooping(true);
        resultLayerPlayer_->play();
        return;
    }
    MusicTrack* track = load_(QString::fromLatin1(resultLayerTrack), this);
    if (!track)
        return;
    connect(track, &MusicTrack::failed, this, [this, track] {
        if (resultLayerPlayer_ == track)
            resultLayerPlayer_ = nullptr;
        track->release();
    });
    track->setLooping(true);
    track->setVolume(0);
    track->play();
    track->fadeVolume(resultLayerVolume, resultLayerFadeInMilliseconds);
    resultLayerPlayer_ = track;
}

void MusicPlayer::advanceToNextTrack(MusicTrack* finished)
{
    // A piece that ends after it was replaced or stopped starts nothing.
    if (!backgroundPlayer_ || backgroundPlayer_ != finished)
        return;
    currentTrackIndex_ = (currentTrackIndex_ + 1) % static_cast<int>(backgroundTracks.size());
    startBackgroundMusic();
}

void MusicPlayer::setPlaying(bool playing)
{
    if (playing == isPlaying_)
        return;
    isPlaying_ = playing;
    emit isPlayingChanged();
}

void MusicPlayer::fadeOutAndRelease(MusicTrack* track, int milliseconds)
{
    track->fadeVolume(0, milliseconds);
    // Bound to the track: a track deleted meanwhile needs no clean-up.
    QTimer::singleShot(milliseconds, track, [track] { track->release(); });
}

MusicTrack* MusicPlayer::loadResourceTrack(const QString& assetName, QObject* parent)
{
    const QString path = QStringLiteral(":/") + assetName + QStringLiteral(".ogg");
    if (assetName.isEmpty() || !QFile::exists(path))
        return nullptr;
    return new MediaMusicTrack(QUrl(QStringLiteral("qrc") + path), parent);
}

} // namespace quorvane
